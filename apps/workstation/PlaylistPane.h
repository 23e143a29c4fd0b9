#pragma once

#include <QWidget>

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class PlaylistTreeModel;
class QComboBox;
class QLabel;
class QMenu;
class Station;
class QMimeData;
class QTreeView;

namespace pelk::oxa::ui::base {
class Oxa_FlattenProxyModel;
}

// A playlist chooser over the chosen playlist's stories and items, shown as one flat list through the
// library's flatten proxy over a tree model.
class PlaylistPane : public QWidget
{
    Q_OBJECT

public:
    // Each shown playlist counts as an open view with the library's playlist view manager.
    // The pane shows the station's playlists; the station must outlive it.
    PlaylistPane(Station& station, const QString& title, int initialPlaylist, QWidget* parent = nullptr);
    ~PlaylistPane() override;

    // The chooser's index-th playlist, chosen as the operator would (through the playlist hub).
    void showPlaylist(int index);
    // What the pane's requests to the playlist hub carry, so that it knows its own; 0 (the default):
    // the pane opens its choices itself.
    void setOpenFlags(long flags);
    // Shows the playlist (null: none) and counts the view with the playlist view manager.
    void openPlaylist(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist);

    // Puts the selected nodes on the clipboard as records.
    void copySelection();
    // Creates copies of the clipboard's records at the current position: after the current item, or
    // into the current story (stories after the current row's story).
    void paste();
    // Deletes the selected stories and items from the playlist.
    void deleteSelection();
    // Creates copies of dropped records where the drop line shows them: above or below the flat row
    // at, or on it (an invalid index: below the last row). Returns how many records arrived.
    enum class DropPosition
    {
        Above,
        Below,
        On,
        End
    };
    int dropRecords(const QMimeData* data, const QModelIndex& at, DropPosition position);
    // The selected item whose own actions the menus offer (null when the current row is no item).
    com::pelk::automation::news::framework::playlist::IItem currentItem() const;
    // The context menu of the row at pos of the view's viewport: copy, paste, delete and the item's
    // own actions. The caller owns it.
    QMenu* contextMenu(const QPoint& pos);
    QTreeView* view() const { return m_view; }
    PlaylistTreeModel* model() const { return m_model.get(); }
    pelk::oxa::ui::base::Oxa_FlattenProxyModel* flatModel() const { return m_flat; }
    // The tree model's index of a row of the flat list.
    QModelIndex treeIndex(const QModelIndex& flatIndex) const;

Q_SIGNALS:
    void activated(PlaylistPane* pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The station deleted the playlist: the chooser no longer offers it, and a pane that showed it
    // lets go of it and says so.
    void forgetPlaylist(const com::pelk::automation::news::framework::AutomationID& id);

    Station& m_station;
    boost::shared_ptr<PlaylistTreeModel> m_model;
    pelk::oxa::ui::base::Oxa_FlattenProxyModel* m_flat;
    QTreeView* m_view;
    QComboBox* m_chooser = nullptr;
    QLabel* m_notice = nullptr; // what became of the playlist shown last
    std::vector<com::pelk::automation::news::framework::playlist::IPlaylist> m_playlists;
    long m_openFlags = 0;
    com::pelk::automation::news::framework::playlist::IItem m_announced;
};
