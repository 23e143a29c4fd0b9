#pragma once

#include <QMainWindow>

#include <memory>

namespace pelk::oxa::ui::message {
class Oxa_Alert;
}

// The workstation's main window: two playlist panes, the alert list, the station's status and the menus.
class PlaylistPane;
class QTreeWidget;

class WorkstationWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit WorkstationWindow(QWidget* parent = nullptr);
    ~WorkstationWindow() override;

    void injectFault(const QString& kind);
    PlaylistPane* pane(int which) const;
    QTreeWidget* alertList() const;

    // The layout options: apply them to the window, or capture the window's layout into them.
    void applyOptions();
    void captureOptions();

private:
    void appendAlert(const pelk::oxa::ui::message::Oxa_Alert& alert);

    struct Impl;
    std::unique_ptr<Impl> d;
};
