#pragma once

#include <QWidget>

#include <boost/shared_ptr.hpp>

class PlaylistTreeModel;
class QComboBox;
class Station;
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

    void showPlaylist(int index);

    // Puts the selected nodes on the clipboard as records.
    void copySelection();
    // Creates copies of the clipboard's records at the current position.
    void paste();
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
    boost::shared_ptr<PlaylistTreeModel> m_model;
    pelk::oxa::ui::base::Oxa_FlattenProxyModel* m_flat;
    QTreeView* m_view;
    QComboBox* m_chooser = nullptr;
};
