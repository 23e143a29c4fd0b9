#pragma once

#include <QMainWindow>

#include <memory>

namespace pelk::oxa::ui::message {
class Oxa_Alert;
}
namespace pelk::oxa::ui::module {
struct Oxa_ModuleView;
}

// The workstation's main window: two flat playlist panes, the side panels, the alert window, the
// inventory explorer, the station's status and the menus.
class AlertPane;
class InventoryExplorerPanel;
class ItemDetailsView;
class ChannelGroupsWindow;
class ColumnFitter;
class PlaylistPane;
class QTreeView;
class Station;
class StationSidePanel;

class WorkstationWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The window and everything in it run on the station handed in, which must outlive the window.
    explicit WorkstationWindow(Station& station, QWidget* parent = nullptr);
    ~WorkstationWindow() override;

    Station& station() const;
    void injectFault(const QString& kind);
    PlaylistPane* pane(int which) const;
    QTreeView* alertList() const;
    AlertPane* alertPane() const;
    StationSidePanel* sidePanel() const;
    // The Channel Groups window, made at the first call.
    ChannelGroupsWindow* channelGroupsWindow();
    void showChannelGroups();
    InventoryExplorerPanel* inventoryPanel() const;
    ItemDetailsView* itemView() const;
    ColumnFitter* inventoryColumns() const;

    // What Help > About says: the program's and Qt's versions and the station.
    QString aboutText() const;

    // Shows a loaded module's view in a dock of its own, or as a tab beside the inventory; the window
    // takes the widget. The dock's place is the one the operator left it in, when there is one.
    void addModuleView(const pelk::oxa::ui::module::Oxa_ModuleView& view);

    // The layout options: apply them to the window, or capture the window's layout into them.
    void applyOptions();
    void captureOptions();

private:
    // The constructor's set-up steps, in the order it runs them.
    void setUpAlertView();
    void setUpPanes();
    void setUpMenus();
    void setUpHelp();
    void setUpColumns();
    void setUpClocks();
    void setUpChannels();
    void setUpInventory();
    void setUpItemView();
    void setUpChannelGroups();
    void setUpWindowLayout();
    void setUpOptions();

    void placeOnScreen();
    void captureWindowLayout();

    class PaneViews;
    struct Impl;
    std::unique_ptr<Impl> d;
};
