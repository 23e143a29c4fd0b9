#include "PlaylistTreeModel.h"

#include "Station.h"

#include "playlist/CppItemTransportStatus.h"
#include "playlist/CppPlaylistItem.h"
#include "playlist/CppPlaylistNodeCache.h"
#include "playlist/CppPlaylistNodeType.h"
#include "playlist/CppPlaylistStory.h"
#include "playlist/Oxa_PlaylistMimeFactory.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "java/lang/Throwable.h"
#include "java/util/LinkedList.h"

#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QMutex>
#include <QElapsedTimer>
#include <QFont>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTimerEvent>

#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pl = com::pelk::automation::news::framework::playlist;
using namespace pelk::oxa::ui::playlist;

namespace {
constexpr quintptr kNoRow = ~quintptr(0);

// The changes a playlist's framework threads reported, waiting for the model's thread. One wake-up
// is on its way while any wait, so a burst of changes costs one posted event, not one each.
struct ChangeQueue
{
    QMutex mutex;
    std::deque<pl::ModelChangeEvent> events;
    bool woken = false;
};

class ChangesWaiting : public QEvent
{
public:
    ChangesWaiting() : QEvent(QEvent::User) {}
};

// Hears a playlist's changes on the framework's threads and queues them for the model, in order; it
// touches no Qt object there but the event it posts.
class ModelListener : public com_pelk_automation_news_framework_playlist_IPlaylistModelListenerCB
{
public:
    ModelListener(QObject* receiver, std::shared_ptr<ChangeQueue> queue) : m_receiver(receiver), m_queue(std::move(queue)) {}
    void modelChanged(const pl::ModelChangeEvent& event) override
    {
        bool wake = false;
        {
            QMutexLocker lock(&m_queue->mutex);
            m_queue->events.push_back(event);
            wake = !m_queue->woken;
            m_queue->woken = true;
        }
        if (wake)
            QCoreApplication::postEvent(m_receiver, new ChangesWaiting);
    }

private:
    QObject* const m_receiver;
    const std::shared_ptr<ChangeQueue> m_queue;
};

// The model takes waiting changes for this long at a time, then lets the event loop turn.
constexpr qint64 kChangeSliceNanoseconds = 4'000'000;

// Rows inserted or removed make every view of a model lay out all its rows again in that turn of the
// event loop: two panes' models taking their inserts and deletes in the same turn would make it twice
// as long. A model takes them for about a frame; a model that had to wait goes next. (GUI thread.)
class StructuralTurns
{
public:
    static StructuralTurns& instance()
    {
        static StructuralTurns turns;
        return turns;
    }
    bool take(const void* model)
    {
        if (m_owner && m_since.elapsed() < kWindowMs) {
            if (m_owner == model)
                return true;
            if (!m_next)
                m_next = model;
            return false;
        }
        if (m_next && m_next != model)
            return false;
        m_owner = model;
        m_next = nullptr;
        m_since.start();
        return true;
    }
    // A model that no longer takes changes (gone, or showing another playlist) keeps no one waiting.
    void forget(const void* model)
    {
        if (m_owner == model)
            m_owner = nullptr;
        if (m_next == model)
            m_next = nullptr;
    }

private:
    static constexpr qint64 kWindowMs = 16;
    const void* m_owner = nullptr;
    const void* m_next = nullptr;
    QElapsedTimer m_since;
};
} // namespace

struct PlaylistTreeModel::Impl
{
    explicit Impl(Station& s) : station(s) {}

    struct Row
    {
        pl::IPlaylistNode node;
        int key = 0;
        quintptr parent = kNoRow;
        int rowInParent = 0;
        // The Channel column on every repaint: the wrapper computes it with framework calls, so the row
        // keeps it until the node's next change.
        mutable std::optional<QString> effectiveChannel;
        // Whether the row's wrapper has been asked for: a wrapper not made yet has nothing to refresh,
        // it reads the node afresh when first shown.
        mutable bool wrapped = false;
        std::vector<quintptr> children;
    };

    Station& station;
    pl::IPlaylist playlist;
    std::unique_ptr<ModelListener> listener; // attached to playlist while it is shown
    std::shared_ptr<ChangeQueue> changes = std::make_shared<ChangeQueue>();
    std::deque<pl::ModelChangeEvent> taken; // taken from changes, not applied yet
    // Applies what waits, a slice per turn of the event loop: a zero timer, not a posted event (Qt
    // turns a zero single shot into one), so that every model's slice waits its turn among the
    // timers and a turn holds one slice of each.
    QBasicTimer resume;

    // Once this returns, no change of the playlist reaches the model any more.
    void detach()
    {
        if (!listener)
            return;
        listener->xmog_disable();
        try {
            playlist.removePlaylistModelListener(listener.get());
        } catch (const java::lang::Throwable&) {
            // The framework has let it go already.
        }
        listener.reset();
        StructuralTurns::instance().forget(this);
        // What the old playlist still had waiting is not this model's any more.
        changes = std::make_shared<ChangeQueue>();
        taken.clear();
    }
    bool pasting = false; // a paste runs its steps: another one waits for it to end
    PlaylistPasteJob::Nodes nodes;
    PlaylistPasteJob::Progress progress;
    pl::PlaylistNodeLocalIndex index;
    std::unique_ptr<CppPlaylistNodeCache> cache;
    std::vector<Row> rows;           // by row id; ids of removed rows wait in freeIds
    // Whether the row of an id is a story, apart from the rows: a view's layout asks every row's
    // flags, and a byte per row keeps that walk in the cache. A node's type never changes: asked once.
    std::vector<bool> isStory;
    std::vector<quintptr> freeIds;
    std::unordered_map<int, quintptr> rowOfKey;
    std::vector<quintptr> topLevel;

    quintptr addRow(const pl::IPlaylistNode& node, int key, quintptr parent)
    {
        Row row;
        row.node = node;
        row.key = key;
        row.parent = parent;
        quintptr id;
        if (freeIds.empty()) {
            id = rows.size();
            rows.push_back(std::move(row));
            isStory.push_back(false);
        } else {
            id = freeIds.back();
            freeIds.pop_back();
            rows[id] = std::move(row);
            isStory[id] = false;
        }
        rowOfKey[key] = id;
        return id;
    }

    // The node's row and, for a story, the rows of what it holds.
    quintptr addSubtree(const pl::IPlaylistNode& node, int key, quintptr parent)
    {
        const quintptr id = addRow(node, key, parent);
        if (node.getPlaylistNodeTypeValue() == CppPlaylistNodeType::STORY) {
            isStory[id] = true;
            std::vector<quintptr> children;
            walk(node, id, children);
            rows[id].children = std::move(children);
        }
        return id;
    }

    void releaseSubtree(quintptr id)
    {
        for (const quintptr child : rows[id].children)
            releaseSubtree(child);
        const auto found = rowOfKey.find(rows[id].key);
        if (found != rowOfKey.end() && found->second == id)
            rowOfKey.erase(found);
        rows[id] = Row();
        freeIds.push_back(id);
    }

    void walk(const pl::IPlaylistNode& node, quintptr parent, std::vector<quintptr>& siblings)
    {
        const int count = node.getChildCount();
        for (int i = 0; i < count; ++i) {
            const pl::IPlaylistNode child = node.getChild(i);
            const quintptr id = addSubtree(child, index.getKey(child).intValue(), parent);
            rows[id].rowInParent = static_cast<int>(siblings.size());
            siblings.push_back(id);
        }
    }

    std::vector<quintptr>& siblingsOf(quintptr parent) { return parent == kNoRow ? topLevel : rows[parent].children; }

    void renumber(std::vector<quintptr>& siblings, std::size_t from)
    {
        for (std::size_t i = from; i < siblings.size(); ++i)
            rows[siblings[i]].rowInParent = static_cast<int>(i);
    }

    const std::vector<quintptr>& childrenOf(const QModelIndex& parent) const
    {
        return parent.isValid() ? rows[parent.internalId()].children : topLevel;
    }
};

PlaylistTreeModel::PlaylistTreeModel(Station& station, QObject* parent)
    : QAbstractItemModel(parent), d(std::make_unique<Impl>(station))
{
    d->nodes.createStory = [&station](const pl::IPlaylist& playlist, int position, const QString& slug) {
        return station.createStory(playlist, position, slug);
    };
    d->nodes.createItem = [&station](const pl::IStory& story, int position) { return station.createItem(story, position); };
    d->nodes.removeNode = [&station](const pl::IPlaylistNode& node) { station.removeNode(node); };
    d->nodes.beginStep = [&station] { station.beginChanges(); };
    d->nodes.endStep = [&station] { station.endChanges(); };
}

PlaylistTreeModel::~PlaylistTreeModel()
{
    d->detach();
}

bool PlaylistTreeModel::event(QEvent* event)
{
    if (dynamic_cast<ChangesWaiting*>(event)) {
        // Applied when the timers' turn comes: a posted event posted while posted events are sent is
        // sent in the same round, so models woken one after another would keep the timers waiting.
        if (!d->resume.isActive())
            d->resume.start(0, this);
        return true;
    }
    if (event->type() == QEvent::Timer && static_cast<QTimerEvent*>(event)->timerId() == d->resume.timerId()) {
        d->resume.stop();
        applyWaitingChanges();
        return true;
    }
    return QAbstractItemModel::event(event);
}

bool PlaylistTreeModel::hasWaitingChanges() const
{
    if (!d->taken.empty())
        return true;
    QMutexLocker lock(&d->changes->mutex);
    return !d->changes->events.empty();
}

void PlaylistTreeModel::applyWaitingChanges()
{
    const std::shared_ptr<ChangeQueue> queue = d->changes;
    std::deque<pl::ModelChangeEvent>& batch = d->taken;
    // Rows changed several times repaint once, as runs of neighbouring rows; their announcements go
    // out before any insert or delete, which renumbers rows.
    std::vector<quintptr> dirty;
    std::unordered_set<quintptr> seen;
    const auto flush = [&] {
        std::vector<std::pair<quintptr, int>> rows; // (parent, row) of each changed row still shown
        rows.reserve(dirty.size());
        for (const quintptr id : dirty) {
            if (d->rows[id].node != xmog_null) // else gone since
                rows.emplace_back(d->rows[id].parent, d->rows[id].rowInParent);
        }
        std::sort(rows.begin(), rows.end());
        for (std::size_t first = 0; first < rows.size();) {
            std::size_t last = first;
            while (last + 1 < rows.size() && rows[last + 1].first == rows[first].first
                   && rows[last + 1].second == rows[last].second + 1)
                ++last;
            const std::vector<quintptr>& siblings = d->siblingsOf(rows[first].first);
            const int top = rows[first].second;
            const int bottom = rows[last].second;
            Q_EMIT dataChanged(createIndex(top, 0, siblings[std::size_t(top)]),
                               createIndex(bottom, ColumnCount - 1, siblings[std::size_t(bottom)]));
            first = last + 1;
        }
        dirty.clear();
        seen.clear();
    };
    // A slice, announcements included, stays well inside a frame; what is left waits for a zero
    // timer, ahead of what arrives meanwhile: a posted event could be sent in the same round of
    // posted events and starve the timers, a timer waits its turn among them.
    constexpr std::size_t kFlushEvery = 512;
    const auto waitForNextTurn = [&] {
        {
            // Until the timer comes, the framework's threads need not wake the model.
            QMutexLocker lock(&queue->mutex);
            queue->woken = true;
        }
        if (!d->resume.isActive())
            d->resume.start(0, this);
    };
    QElapsedTimer slice;
    slice.start();
    for (;;) {
        if (batch.empty()) {
            QMutexLocker lock(&queue->mutex);
            batch.swap(queue->events);
            queue->woken = false;
        }
        if (batch.empty())
            break;
        const bool structural = pl::ModelInsertChange::dyna_cast(batch.front()) != xmog_null
                                || pl::ModelDeleteChange::dyna_cast(batch.front()) != xmog_null;
        if (structural && !StructuralTurns::instance().take(d.get())) {
            // Another model's views lay out their rows this turn: this one's wait, with what follows.
            waitForNextTurn();
            break;
        }
        const pl::ModelChangeEvent event = std::move(batch.front());
        batch.pop_front();
        if (structural) {
            flush();
            applyModelChangeEvent(event);
        } else if (const quintptr id = applyFieldChange(event); id != kNoRow && seen.insert(id).second) {
            dirty.push_back(id);
            if (dirty.size() >= kFlushEvery)
                flush();
        }
        if (slice.nsecsElapsed() >= kChangeSliceNanoseconds) {
            flush();
            if (batch.empty()) {
                QMutexLocker lock(&queue->mutex);
                if (queue->events.empty())
                    break;
            }
            waitForNextTurn();
            break;
        }
    }
    flush();
}


void PlaylistTreeModel::setPlaylist(const pl::IPlaylist& playlist)
{
    beginResetModel();
    d->detach();
    d->cache.reset();
    d->playlist = playlist;
    // Listening before the rows are read: a change between the two is then heard, and finds the rows
    // showing it already.
    if (playlist != xmog_null) {
        d->listener = std::make_unique<ModelListener>(this, d->changes);
        playlist.addPlaylistModelListener(d->listener.get());
    }
    d->index = playlist == xmog_null ? pl::PlaylistNodeLocalIndex() : pl::PlaylistNodeLocalIndex(playlist);
    if (playlist != xmog_null)
        d->cache = std::make_unique<CppPlaylistNodeCache>(d->index);
    d->rows.clear();
    d->isStory.clear();
    d->freeIds.clear();
    d->rowOfKey.clear();
    d->topLevel.clear();
    if (playlist != xmog_null)
        d->walk(playlist, kNoRow, d->topLevel);
    endResetModel();
}

pl::IPlaylist PlaylistTreeModel::playlist() const
{
    return d->playlist;
}

pl::IPlaylistNode PlaylistTreeModel::nodeAt(const QModelIndex& index) const
{
    Q_ASSERT(checkIndex(index));
    return index.isValid() ? d->rows[index.internalId()].node : pl::IPlaylistNode();
}

void PlaylistTreeModel::reload()
{
    setPlaylist(d->playlist);
}

QModelIndex PlaylistTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    const auto& children = d->childrenOf(parent);
    if (row < 0 || column < 0 || column >= ColumnCount || static_cast<std::size_t>(row) >= children.size())
        return {};
    return createIndex(row, column, children[static_cast<std::size_t>(row)]);
}

QModelIndex PlaylistTreeModel::parent(const QModelIndex& child) const
{
    // Checking the parent here would ask parent() again.
    Q_ASSERT(checkIndex(child, CheckIndexOption::DoNotUseParent));
    if (!child.isValid())
        return {};
    const quintptr parent = d->rows[child.internalId()].parent;
    if (parent == kNoRow)
        return {};
    return createIndex(d->rows[parent].rowInParent, 0, parent);
}

int PlaylistTreeModel::rowCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(d->childrenOf(parent).size());
}

int PlaylistTreeModel::columnCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    return ColumnCount;
}

QVariant PlaylistTreeModel::data(const QModelIndex& index, int role) const
{
    Q_ASSERT(checkIndex(index));
    if (!index.isValid() || !d->cache)
        return {};
    if (role == Qt::FontRole) {
        // Stories stand out in the flat list.
        if (d->rows[index.internalId()].parent != kNoRow)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const Impl::Row& row = d->rows[index.internalId()];
    const auto node = d->cache->getCppPlaylistNode(row.key);
    row.wrapped = true;
    if (const auto story = boost::dynamic_pointer_cast<CppPlaylistStory>(node)) {
        switch (index.column()) {
        case SlugColumn:
            return QString(story->getStoryTextB() + QLatin1String("  ") + story->getStoryTextA());
        case StatusColumn:
            return story->isBreak() ? tr("Break") : QString();
        default:
            return {};
        }
    }
    if (const auto item = boost::dynamic_pointer_cast<CppPlaylistItem>(node)) {
        switch (index.column()) {
        case SlugColumn:
            return QString(QLatin1String("    ") + item->getItemSlug());
        case ChannelColumn:
            if (!row.effectiveChannel)
                row.effectiveChannel = item->getEffectiveChannelAsString();
            return *row.effectiveChannel;
        case DurationColumn:
            return item->getItemEdDurAsString();
        case StatusColumn:
            return CppItemTransportStatus::toLocalizedString(CppItemTransportStatus::Value(item->getTransportStatusValue()));
        default:
            return {};
        }
    }
    return {};
}

void PlaylistTreeModel::applyModelChangeEvent(const pl::ModelChangeEvent& event)
{
    if (!d->cache)
        return;
    const pl::IPlaylistNode node = event.getNode();
    // An insert or a delete names the parent and a position, which later changes may have moved on:
    // the parent's rows follow what the framework holds now, announced as the rows that differ.
    if (const auto insert = pl::ModelInsertChange::dyna_cast(event); insert != xmog_null) {
        nodeInserted(node, insert.getIndex());
        return;
    }
    if (const auto remove = pl::ModelDeleteChange::dyna_cast(event); remove != xmog_null) {
        nodeRemoved(node, remove.getIndex());
        return;
    }
    const quintptr id = applyFieldChange(event);
    if (id == kNoRow)
        return;
    const QModelIndex first = createIndex(d->rows[id].rowInParent, 0, id);
    Q_EMIT dataChanged(first, first.siblingAtColumn(ColumnCount - 1));
}

quintptr PlaylistTreeModel::applyFieldChange(const pl::ModelChangeEvent& event)
{
    if (!d->cache)
        return kNoRow;
    const pl::IPlaylistNode node = event.getNode();
    const java::lang::Integer key = node == xmog_null ? java::lang::Integer() : d->index.getKey(node);
    if (key == xmog_null)
        return kNoRow;
    const auto found = d->rowOfKey.find(key.intValue());
    if (found == d->rowOfKey.end())
        return kNoRow;
    Impl::Row& row = d->rows[found->second];
    if (row.wrapped) {
        if (const auto wrapper = d->cache->getCppPlaylistNode(key.intValue()))
            wrapper->applyModelChangeEvent(event);
    } else if (const auto field = pl::ModelItemFieldChange::dyna_cast(event);
               field != xmog_null && field.getItemFieldValue() == pl::ModelItemFieldChange::TRANSPORT_STATUS) {
        // A wrapper that sees its item start playing has the framework recompute the running
        // order's times of day: made now, it reads the status with all the rest.
        row.wrapped = d->cache->getCppPlaylistNode(key.intValue()) != nullptr;
    }
    row.effectiveChannel.reset();
    return found->second;
}

QVariant PlaylistTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case SlugColumn:
        return tr("Slug");
    case ChannelColumn:
        return tr("Channel");
    case DurationColumn:
        return tr("Duration");
    case StatusColumn:
        return tr("Status");
    default:
        return {};
    }
}

Qt::ItemFlags PlaylistTreeModel::flags(const QModelIndex& index) const
{
    Q_ASSERT(checkIndex(index));
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (d->isStory[index.internalId()])
        f |= Qt::ItemIsDropEnabled;
    return f;
}

QStringList PlaylistTreeModel::mimeTypes() const
{
    return {mime::PLAYLIST_NODES, mime::INVENTORY_OBJECT};
}

QMimeData* PlaylistTreeModel::mimeData(const QModelIndexList& indexes) const
{
    auto nodes = java::util::LinkedList::create();
    for (const QModelIndex& index : indexes) {
        Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid));
        if (index.column() == 0)
            nodes.add(nodeAt(index));
    }
    auto* data = new QMimeData;
    data->setData(mime::PLAYLIST_NODES, Oxa_RecordListCodec::encode(Oxa_PlaylistMimeFactory().toMimeVector(nodes, false)));
    return data;
}

Qt::DropActions PlaylistTreeModel::supportedDropActions() const
{
    return Qt::CopyAction;
}

bool PlaylistTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) const
{
    return d->playlist != xmog_null && data
           && (data->hasFormat(mime::PLAYLIST_NODES) || data->hasFormat(mime::INVENTORY_OBJECT));
}

bool PlaylistTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent)
{
    Q_ASSERT(checkIndex(parent));
    if (action == Qt::IgnoreAction)
        return true;
    return insertRecords(data, parent.sibling(parent.row(), 0), row) > 0;
}

PlaylistPasteJob::Target PlaylistTreeModel::pasteTarget(const QModelIndex& parent, int row) const
{
    Q_ASSERT(checkIndex(parent));
    PlaylistPasteJob::Target target;
    target.playlist = d->playlist;
    target.itemRow = row;
    target.storyRow = row;
    if (!parent.isValid())
        return target;
    // Into the story dropped on (or the item's story, after the item); stories go after that story.
    const QModelIndex first = parent.siblingAtColumn(0);
    const Impl::Row& onto = d->rows[first.internalId()];
    if (onto.parent == kNoRow) {
        target.story = pl::IStory::dyna_cast(onto.node);
        target.storyRow = first.row() + 1;
    } else {
        target.story = pl::IStory::dyna_cast(d->rows[onto.parent].node);
        target.itemRow = first.row() + 1;
        target.storyRow = d->rows[onto.parent].rowInParent + 1;
    }
    if (target.story == xmog_null) // a playlist reference: stories after it, items in a story of their own
        target.itemRow = -1;
    return target;
}

void PlaylistTreeModel::setPasteNodes(PlaylistPasteJob::Nodes nodes)
{
    d->nodes = std::move(nodes);
}

void PlaylistTreeModel::setPasteProgress(PlaylistPasteJob::Progress progress)
{
    d->progress = std::move(progress);
}

int PlaylistTreeModel::insertRecords(const QMimeData* data, const QModelIndex& parent, int row)
{
    Q_ASSERT(checkIndex(parent));
    if (d->playlist == xmog_null || d->pasting || !data)
        return 0;
    QScopedValueRollback<bool> busy(d->pasting, true);
    const PlaylistPasteJob::Target target = pasteTarget(parent, row);
    // Each node the paste makes or takes back is announced as it happens, where the framework put it.
    PlaylistPasteJob::Nodes nodes;
    nodes.createStory = [this](const pl::IPlaylist& playlist, int position, const QString& slug) {
        const pl::IStory story = d->nodes.createStory(playlist, position, slug);
        nodeInserted(playlist, position >= 0 ? position : playlist.getChildCount() - 1);
        return story;
    };
    nodes.createItem = [this](const pl::IStory& story, int position) {
        const pl::IItem item = d->nodes.createItem(story, position);
        nodeInserted(story, position >= 0 ? position : story.getChildCount() - 1);
        return item;
    };
    nodes.removeNode = [this](const pl::IPlaylistNode& node) {
        const pl::IPlaylistNode parent = node.getParent();
        const int at = rowOfNode(node);
        d->nodes.removeNode(node);
        if (parent != xmog_null)
            nodeRemoved(parent, at);
    };
    nodes.beginStep = d->nodes.beginStep;
    nodes.endStep = d->nodes.endStep;
    PlaylistPasteJob job(data, target, nodes);
    // Without a window to show progress, the event loop still turns between the steps.
    const auto turn = [](PlaylistPasteJob::Phase, qsizetype, qsizetype) {
        QCoreApplication::processEvents();
        return true;
    };
    const PlaylistPasteJob::Result result = job.run(d->progress ? d->progress : PlaylistPasteJob::Progress(turn));
    PlaylistPasteJob::report(result);
    return result.applied;
}

int PlaylistTreeModel::rowOfNode(const pl::IPlaylistNode& node) const
{
    const java::lang::Integer key = node == xmog_null ? java::lang::Integer() : d->index.getKey(node);
    if (key == xmog_null)
        return -1;
    const auto found = d->rowOfKey.find(key.intValue());
    return found == d->rowOfKey.end() ? -1 : d->rows[found->second].rowInParent;
}

bool PlaylistTreeModel::findParentRow(const pl::IPlaylistNode& parentNode, quintptr* id) const
{
    if (!d->cache || parentNode == xmog_null)
        return false;
    if (parentNode.isSameObject(d->playlist)) {
        *id = kNoRow;
        return true;
    }
    const java::lang::Integer key = d->index.getKey(parentNode);
    if (key == xmog_null)
        return false;
    const auto found = d->rowOfKey.find(key.intValue());
    if (found == d->rowOfKey.end() || !d->rows[found->second].node.isSameObject(parentNode))
        return false;
    *id = found->second;
    return true;
}

void PlaylistTreeModel::nodeInserted(const pl::IPlaylistNode& parentNode, int position)
{
    quintptr parentId = kNoRow;
    if (!findParentRow(parentNode, &parentId))
        return;
    // The change may be older than what the framework holds now: the position counts only when the
    // node there is new to the rows and its neighbours are the rows' own; otherwise the parent's rows
    // are compared whole.
    std::vector<quintptr>& siblings = d->siblingsOf(parentId);
    const int count = parentNode.getChildCount();
    const auto keyAt = [&](int i) {
        const java::lang::Integer key = d->index.getKey(parentNode.getChild(i));
        return key == xmog_null ? pl::PlaylistNodeLocalIndex::NULL_KEY : key.intValue();
    };
    if (position < 0 || position >= count || static_cast<std::size_t>(position) > siblings.size()) {
        refreshChildren(parentNode);
        return;
    }
    const pl::IPlaylistNode child = parentNode.getChild(position);
    const int key = keyAt(position);
    if (key == pl::PlaylistNodeLocalIndex::NULL_KEY) {
        refreshChildren(parentNode);
        return;
    }
    if (const auto known = d->rowOfKey.find(key); known != d->rowOfKey.end() && d->rows[known->second].node.isSameObject(child)) {
        if (static_cast<int>(siblings.size()) != count)
            refreshChildren(parentNode); // announced already, but the rows and the framework differ
        return;
    }
    const bool before = position == 0 || d->rows[siblings[static_cast<std::size_t>(position) - 1]].key == keyAt(position - 1);
    const bool after = static_cast<std::size_t>(position) == siblings.size()
                       || (position + 1 < count && d->rows[siblings[static_cast<std::size_t>(position)]].key == keyAt(position + 1));
    if (!before || !after || static_cast<int>(siblings.size()) + 1 != count) {
        refreshChildren(parentNode);
        return;
    }
    const QModelIndex parentIndex =
        parentId == kNoRow ? QModelIndex() : createIndex(d->rows[parentId].rowInParent, 0, parentId);
    beginInsertRows(parentIndex, position, position);
    const quintptr id = d->addSubtree(child, key, parentId);
    std::vector<quintptr>& into = d->siblingsOf(parentId);
    into.insert(into.begin() + position, id);
    d->renumber(into, static_cast<std::size_t>(position));
    endInsertRows();
}

void PlaylistTreeModel::nodeRemoved(const pl::IPlaylistNode& parentNode, int position)
{
    quintptr parentId = kNoRow;
    if (!findParentRow(parentNode, &parentId))
        return;
    std::vector<quintptr>& siblings = d->siblingsOf(parentId);
    const int count = parentNode.getChildCount();
    // The row at the position is the one gone when its node has left the parent and no other row is
    // missing; otherwise the parent's rows are compared whole.
    if (static_cast<int>(siblings.size()) == count)
        return; // announced already (the model's own delete or paste)
    if (position < 0 || static_cast<std::size_t>(position) >= siblings.size()
        || static_cast<int>(siblings.size()) != count + 1) {
        refreshChildren(parentNode);
        return;
    }
    const quintptr id = siblings[static_cast<std::size_t>(position)];
    const pl::IPlaylistNode gone = d->rows[id].node;
    const pl::IPlaylistNode now = gone.getParent();
    if (now != xmog_null && now.isSameObject(parentNode)) {
        refreshChildren(parentNode);
        return;
    }
    const QModelIndex parentIndex =
        parentId == kNoRow ? QModelIndex() : createIndex(d->rows[parentId].rowInParent, 0, parentId);
    beginRemoveRows(parentIndex, position, position);
    d->releaseSubtree(id);
    std::vector<quintptr>& from = d->siblingsOf(parentId);
    from.erase(from.begin() + position);
    d->renumber(from, static_cast<std::size_t>(position));
    endRemoveRows();
}

void PlaylistTreeModel::refreshChildren(const pl::IPlaylistNode& parentNode)
{
    if (!d->cache || parentNode == xmog_null)
        return;
    quintptr parentId = kNoRow;
    if (!parentNode.isSameObject(d->playlist)) {
        const java::lang::Integer key = d->index.getKey(parentNode);
        if (key == xmog_null)
            return;
        const auto found = d->rowOfKey.find(key.intValue());
        if (found == d->rowOfKey.end() || !d->rows[found->second].node.isSameObject(parentNode))
            return;
        parentId = found->second;
    }
    const QModelIndex parentIndex =
        parentId == kNoRow ? QModelIndex() : createIndex(d->rows[parentId].rowInParent, 0, parentId);

    // What the framework holds now.
    struct Child
    {
        pl::IPlaylistNode node;
        int key;
    };
    std::vector<Child> now;
    const int count = parentNode.getChildCount();
    now.reserve(static_cast<std::size_t>(count));
    std::unordered_map<int, std::size_t> positionOfKey;
    for (int i = 0; i < count; ++i) {
        const pl::IPlaylistNode child = parentNode.getChild(i);
        const java::lang::Integer key = d->index.getKey(child);
        if (key == xmog_null || key.intValue() == pl::PlaylistNodeLocalIndex::NULL_KEY)
            continue;
        positionOfKey.emplace(key.intValue(), now.size());
        now.push_back({child, key.intValue()});
    }
    const auto holdsNow = [&](quintptr id) {
        const auto found = positionOfKey.find(d->rows[id].key);
        return found != positionOfKey.end() && now[found->second].node.isSameObject(d->rows[id].node);
    };
    const auto removeRows = [&](std::size_t first, std::size_t last) {
        beginRemoveRows(parentIndex, static_cast<int>(first), static_cast<int>(last));
        std::vector<quintptr>& siblings = d->siblingsOf(parentId);
        for (std::size_t i = first; i <= last; ++i)
            d->releaseSubtree(siblings[i]);
        siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(first),
                       siblings.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        d->renumber(siblings, first);
        endRemoveRows();
    };

    // Rows of nodes that are gone, in runs from the end so that the rows before keep their numbers.
    for (std::size_t i = d->siblingsOf(parentId).size(); i > 0;) {
        --i;
        if (holdsNow(d->siblingsOf(parentId)[i]))
            continue;
        std::size_t first = i;
        while (first > 0 && !holdsNow(d->siblingsOf(parentId)[first - 1]))
            --first;
        removeRows(first, i);
        i = first;
    }

    // Then the framework's order, position by position: new nodes in runs; a node found out of place
    // (moved) leaves its row and comes back as new.
    for (std::size_t j = 0; j < now.size();) {
        std::vector<quintptr>& siblings = d->siblingsOf(parentId);
        if (j < siblings.size() && d->rows[siblings[j]].key == now[j].key) {
            ++j;
            continue;
        }
        const auto known = [&](std::size_t k) {
            const auto found = d->rowOfKey.find(now[k].key);
            return found != d->rowOfKey.end() && d->rows[found->second].parent == parentId
                   && d->rows[found->second].node.isSameObject(now[k].node);
        };
        if (known(j)) {
            const std::size_t at = static_cast<std::size_t>(d->rows[d->rowOfKey[now[j].key]].rowInParent);
            removeRows(at, at);
            continue;
        }
        std::size_t last = j;
        while (last + 1 < now.size() && !known(last + 1))
            ++last;
        beginInsertRows(parentIndex, static_cast<int>(j), static_cast<int>(last));
        std::vector<quintptr> added;
        added.reserve(last - j + 1);
        for (std::size_t k = j; k <= last; ++k)
            added.push_back(d->addSubtree(now[k].node, now[k].key, parentId));
        std::vector<quintptr>& into = d->siblingsOf(parentId);
        into.insert(into.begin() + static_cast<std::ptrdiff_t>(j), added.begin(), added.end());
        d->renumber(into, j);
        endInsertRows();
        j = last + 1;
    }
}
