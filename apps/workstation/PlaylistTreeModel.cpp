#include "PlaylistTreeModel.h"

#include "Station.h"

#include "dialog/Oxa_MultiProgressDialog.h"
#include "message/Oxa_Alerter.h"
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
#include <QElapsedTimer>
#include <QFont>
#include <QMimeData>
#include <QScopedValueRollback>

#include <optional>
#include <unordered_map>
#include <vector>

namespace pl = com::pelk::automation::news::framework::playlist;
using namespace pelk::oxa::ui::playlist;
using pelk::oxa::ui::message::Oxa_Alert;
using pelk::oxa::ui::message::Oxa_Alerter;

namespace {
constexpr quintptr kNoRow = ~quintptr(0);
}

// Pastes and drops: each record is applied whole or not at all; large ones run in steps under a
// progress window that can cancel them, and a cancelled paste takes back everything it made.
namespace paste {
// A payload larger than this is refused unread: no rundown is that large, and decoding it would
// take the memory of several times its size.
constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;
// From this many records on, the paste runs in steps of kStepRecords under the progress window.
constexpr qsizetype kStepsFrom = 500;
constexpr qsizetype kStepRecords = 200;
// How many different reasons for refused records the alert names.
constexpr int kReasonsShown = 3;
} // namespace paste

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
        std::vector<quintptr> children;
    };

    Station& station;
    pl::IPlaylist playlist;
    bool pasting = false; // a paste runs its steps: another one waits for it to end
    pl::PlaylistNodeLocalIndex index;
    std::unique_ptr<CppPlaylistNodeCache> cache;
    std::vector<Row> rows;
    std::unordered_map<int, quintptr> rowOfKey;
    std::vector<quintptr> topLevel;

    void walk(const pl::IPlaylistNode& node, quintptr parent, std::vector<quintptr>& siblings)
    {
        const int count = node.getChildCount();
        for (int i = 0; i < count; ++i) {
            const pl::IPlaylistNode child = node.getChild(i);
            Row row;
            row.node = child;
            row.key = index.getKey(child).intValue();
            row.parent = parent;
            row.rowInParent = static_cast<int>(siblings.size());
            const quintptr id = rows.size();
            rowOfKey.emplace(row.key, id);
            rows.push_back(row);
            siblings.push_back(id);
            if (child.getPlaylistNodeTypeValue() == CppPlaylistNodeType::STORY) {
                std::vector<quintptr> grandChildren;
                walk(child, id, grandChildren);
                rows[id].children = std::move(grandChildren);
            }
        }
    }

    const std::vector<quintptr>& childrenOf(const QModelIndex& parent) const
    {
        return parent.isValid() ? rows[parent.internalId()].children : topLevel;
    }
};

PlaylistTreeModel::PlaylistTreeModel(Station& station, QObject* parent)
    : QAbstractItemModel(parent), d(std::make_unique<Impl>(station))
{
}

PlaylistTreeModel::~PlaylistTreeModel() = default;

void PlaylistTreeModel::setPlaylist(const pl::IPlaylist& playlist)
{
    beginResetModel();
    d->cache.reset();
    d->playlist = playlist;
    d->index = playlist == xmog_null ? pl::PlaylistNodeLocalIndex() : pl::PlaylistNodeLocalIndex(playlist);
    if (playlist != xmog_null)
        d->cache = std::make_unique<CppPlaylistNodeCache>(d->index);
    d->rows.clear();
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
    const auto node = d->cache->getCppPlaylistNode(d->rows[index.internalId()].key);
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
        case ChannelColumn: {
            const Impl::Row& row = d->rows[index.internalId()];
            if (!row.effectiveChannel)
                row.effectiveChannel = item->getEffectiveChannelAsString();
            return *row.effectiveChannel;
        }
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
    const java::lang::Integer key = node == xmog_null ? java::lang::Integer() : d->index.getKey(node);
    if (key == xmog_null)
        return;
    const auto found = d->rowOfKey.find(key.intValue());
    if (found == d->rowOfKey.end())
        return;
    if (const auto wrapper = d->cache->getCppPlaylistNode(key.intValue()))
        wrapper->applyModelChangeEvent(event);
    Impl::Row& row = d->rows[found->second];
    row.effectiveChannel.reset();
    const QModelIndex first = createIndex(row.rowInParent, 0, found->second);
    Q_EMIT dataChanged(first, first.siblingAtColumn(ColumnCount - 1));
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
    if (d->rows[index.internalId()].node.getPlaylistNodeTypeValue() == CppPlaylistNodeType::STORY)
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

int PlaylistTreeModel::insertRecords(const QMimeData* data, const QModelIndex& parent, int row)
{
    Q_ASSERT(checkIndex(parent));
    if (d->playlist == xmog_null || d->pasting || !data)
        return 0;
    Oxa_Alerter alerter(QStringLiteral("pelk::oxa::ui::workstation"));
    // Inventory media become items: their records carry item keys (object ID, slug, format, style).
    const bool media = !data->hasFormat(mime::PLAYLIST_NODES) && data->hasFormat(mime::INVENTORY_OBJECT);
    if (data->data(media ? mime::INVENTORY_OBJECT : mime::PLAYLIST_NODES).size() > paste::kMaxBytes) {
        alerter.warning(tr("Paste refused"),
                        tr("The pasted data is larger than %1 MB; nothing was pasted.").arg(paste::kMaxBytes / (1024 * 1024)),
                        QStringLiteral("paste too large"), java::lang::Throwable(), Oxa_Alert::WARNING);
        return 0;
    }
    Oxa_PlaylistMimeFactory factory;
    const Oxa_NodeRecordList records = media ? Oxa_RecordListCodec::decode(data->data(mime::INVENTORY_OBJECT))
                                             : factory.toMimeTypePlaylistNodes(data);
    if (records.isEmpty())
        return 0;
    QScopedValueRollback<bool> busy(d->pasting, true);
    const pl::IPlaylist playlist = d->playlist;

    // Where the copies go: into the story dropped on (or the item's story), else as new stories.
    pl::IStory story;
    int itemRow = row;
    int storyRow = row;
    if (parent.isValid()) {
        const pl::IPlaylistNode target = nodeAt(parent);
        story = pl::IStory::dyna_cast(target);
        if (story == xmog_null) {
            story = pl::IStory::dyna_cast(target.getParent());
            itemRow = parent.row() + 1;
        }
        if (story != xmog_null)
            storyRow = d->rows[parent.internalId()].parent == kNoRow ? parent.row() + 1 : -1;
    }

    std::unique_ptr<pelk::oxa::ui::dialog::Oxa_MultiProgressDialog> progress;
    if (records.size() >= paste::kStepsFrom) {
        progress = std::make_unique<pelk::oxa::ui::dialog::Oxa_MultiProgressDialog>(QApplication::activeWindow(), Qt::Tool);
        progress->setWindowModality(Qt::ApplicationModal);
        progress->beginStep(tr("Pasting %1 records").arg(records.size()));
        progress->enableCancel(true);
    }

    std::vector<pl::IPlaylistNode> made;    // every node this paste made, in order
    std::vector<pl::IStory> holders;        // stories made only to hold items that came without one
    const auto takeBack = [this, &made](const pl::IPlaylistNode& node) {
        try {
            d->station.removeNode(node);
        } catch (const java::lang::Throwable&) {
            // Already gone with its story.
        }
        if (!made.empty() && made.back().isSameObject(node))
            made.pop_back();
    };
    int applied = 0;
    int refused = 0;
    QStringList reasons;
    const auto refuse = [&](const java::lang::Throwable& failure) {
        ++refused;
        const QString reason = pelk::oxa::ui::util::toQString(failure.getMessage());
        const QString shown = reason.isEmpty() ? pelk::oxa::ui::util::toQString(failure.toString()) : reason;
        if (reasons.size() < paste::kReasonsShown && !reasons.contains(shown))
            reasons << shown;
    };

    bool cancelled = false;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (progress && i % paste::kStepRecords == 0) {
            progress->update();
            if (progress->isStepCanceled()) {
                cancelled = true;
                break;
            }
        }
        const Oxa_NodeRecord& record = records[i];
        const QString type = media ? value::NODE_ITEM : record.value(key::NODE_TYPE);
        if (type == value::NODE_STORY) {
            pl::IStory created;
            try {
                created = d->station.createStory(playlist, storyRow);
                made.push_back(created);
                factory.toStory(record, created);
                ++applied;
            } catch (const java::lang::Throwable& failure) {
                if (created != xmog_null)
                    takeBack(created);
                created = pl::IStory();
                refuse(failure);
            }
            // The items that follow belong to this story; a refused story's items still arrive, in a
            // story of their own.
            story = created;
            itemRow = -1;
            if (created != xmog_null && storyRow >= 0)
                ++storyRow;
        } else if (type == value::NODE_ITEM) {
            pl::IItem item;
            try {
                if (story == xmog_null) {
                    story = d->station.createStory(playlist, storyRow, tr("Pasted items"));
                    made.push_back(story);
                    holders.push_back(story);
                    itemRow = -1;
                    if (storyRow >= 0)
                        ++storyRow;
                }
                item = d->station.createItem(story, itemRow);
                made.push_back(item);
                factory.toItem(record, item);
                if (itemRow >= 0)
                    ++itemRow;
                ++applied;
            } catch (const java::lang::Throwable& failure) {
                if (item != xmog_null)
                    takeBack(item);
                refuse(failure);
            }
        }
    }

    if (cancelled) {
        progress->beginStep(tr("Taking the pasted records back"));
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            try {
                d->station.removeNode(*it);
            } catch (const java::lang::Throwable&) {
            }
        }
        made.clear();
        applied = 0;
    } else {
        // A story made to hold items that were all refused holds nothing of the paste.
        for (const pl::IStory& holder : holders) {
            if (holder.getChildCount() == 0)
                takeBack(holder);
        }
    }
    progress.reset();
    reload();

    if (cancelled) {
        alerter.information(tr("Paste cancelled"), tr("The paste was cancelled; nothing was pasted."),
                            QStringLiteral("paste cancelled"), java::lang::Throwable(), Oxa_Alert::INFORMATION);
    } else if (refused > 0) {
        alerter.warning(tr("Paste incomplete"),
                        tr("%1 of %2 pasted records were refused: %3")
                            .arg(refused)
                            .arg(refused + applied)
                            .arg(reasons.join(QStringLiteral("; "))),
                        QStringLiteral("pasted records refused"), java::lang::Throwable(), Oxa_Alert::WARNING);
    }
    return applied;
}
