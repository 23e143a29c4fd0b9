#pragma once

#include "PlaylistPasteJob.h"

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"

#include <QAbstractItemModel>

#include <memory>

namespace com::pelk::automation::news::framework::playlist {
class ModelChangeEvent;
}

class QMimeData;
class Station;

// A playlist's stories and items as a tree, each row a wrapper from the library's node cache. Drags
// and drops carry the library's record list; drops create copies in this playlist.
class PlaylistTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column
    {
        SlugColumn,
        ChannelColumn,
        DurationColumn,
        StatusColumn,
        ColumnCount
    };

    // Nodes are made and taken back through the station, which must outlive the model.
    explicit PlaylistTreeModel(Station& station, QObject* parent = nullptr);
    ~PlaylistTreeModel() override;

    void setPlaylist(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist);
    com::pelk::automation::news::framework::playlist::IPlaylist playlist() const;
    com::pelk::automation::news::framework::playlist::IPlaylistNode nodeAt(const QModelIndex& index) const;
    // Re-reads the playlist's structure from the framework.
    void reload();

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // Whether changes the framework reported still wait to be applied (they are, a slice per turn of
    // the event loop).
    bool hasWaitingChanges() const;

    // A change the framework reports for a node of this playlist: the node's wrapper refreshes what the
    // change names and the node's row repaints.
    void applyModelChangeEvent(const com::pelk::automation::news::framework::playlist::ModelChangeEvent& event);

    // Where records pasted or dropped at row of parent go: into the story dropped on, or after the
    // item dropped on; stories after the story of the row (at row of the playlist for the top level).
    PlaylistPasteJob::Target pasteTarget(const QModelIndex& parent, int row) const;
    // How pastes make nodes, and how they show their progress (by default they only let the event
    // loop turn between their steps).
    void setPasteNodes(PlaylistPasteJob::Nodes nodes);
    void setPasteProgress(PlaylistPasteJob::Progress progress);
    // Creates copies of the records' stories and items at the drop position; returns how many nodes.
    int insertRecords(const QMimeData* data, const QModelIndex& parent, int row);

    // The rows under parent (a story, or the playlist for the top level) follow the framework's
    // children: rows of nodes that are gone are removed, new ones inserted, the rest kept.
    void refreshChildren(const com::pelk::automation::news::framework::playlist::IPlaylistNode& parent);
    // A node came or went at position of parent: announced as that one row when the rows agree with
    // the framework around it, else as refreshChildren finds.
    void nodeInserted(const com::pelk::automation::news::framework::playlist::IPlaylistNode& parent, int position);
    void nodeRemoved(const com::pelk::automation::news::framework::playlist::IPlaylistNode& parent, int position);

private:
    // Changes the framework reported on its threads arrive here, in order.
    bool event(QEvent* event) override;
    // Takes what the framework's threads queued, for a few milliseconds at most.
    void applyWaitingChanges();
    // Refreshes the wrapper of the node a field change names; its row id, or ~0 when none shows it.
    quintptr applyFieldChange(const com::pelk::automation::news::framework::playlist::ModelChangeEvent& event);
    int rowOfNode(const com::pelk::automation::news::framework::playlist::IPlaylistNode& node) const;
    bool findParentRow(const com::pelk::automation::news::framework::playlist::IPlaylistNode& parent, quintptr* id) const;

    struct Impl;
    std::unique_ptr<Impl> d;
};
