#include "base/Oxa_FlattenProxyModel.h"

#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"

#include <QHash>
#include <QMimeData>
#include <QPersistentModelIndex>

#include <algorithm>
#include <vector>

namespace pelk::oxa::ui::base {

// The flat rows are persistent source indexes, so they follow their nodes through the source's own
// changes. Looking a node up goes through a position table keyed by (row, internal id), brought up to
// date from the first changed row on when a lookup needs it, rather than scanned per lookup. After a layout change the flat order
// no longer follows the source's pre-order, so the next structural change rebuilds instead of
// computing positions that would no longer be right.
class Oxa_FlattenProxyModel::Impl
{
public:
    using Key = QPair<int, quintptr>;

    Impl(Oxa_FlattenProxyModel* owner, boost::shared_ptr<QAbstractItemModel> model)
        : q(owner), source(std::move(model))
    {
    }

    // Pre-order below parent, children taken only where the source says it has them.
    void walk(const QModelIndex& parent, std::vector<QPersistentModelIndex>& out) const
    {
        std::vector<QModelIndex> pending;
        const auto pushChildren = [&](const QModelIndex& node) {
            if (node.isValid() && !source->hasChildren(node))
                return;
            for (int r = source->rowCount(node) - 1; r >= 0; --r)
                pending.push_back(source->index(r, 0, node));
        };
        pushChildren(parent);
        while (!pending.empty()) {
            const QModelIndex node = pending.back();
            pending.pop_back();
            out.emplace_back(node);
            pushChildren(node);
        }
    }

    void walkSubtree(const QModelIndex& node, std::vector<QPersistentModelIndex>& out) const
    {
        out.emplace_back(node);
        walk(node, out);
    }

    int subtreeSize(const QModelIndex& node) const
    {
        int size = 0;
        std::vector<QModelIndex> pending{node};
        while (!pending.empty()) {
            const QModelIndex n = pending.back();
            pending.pop_back();
            ++size;
            if (source->hasChildren(n)) {
                for (int r = source->rowCount(n) - 1; r >= 0; --r)
                    pending.push_back(source->index(r, 0, n));
            }
        }
        return size;
    }

    void rebuild()
    {
        rows.clear();
        walk(QModelIndex(), rows);
        inPreOrder = true;
        positions.clear();
        validUpTo = 0;
    }

    static Key keyOf(const QModelIndex& index) { return Key(index.row(), index.internalId()); }

    // The flat position of a source node; -1 when it has none. The table is right for the rows before
    // `validUpTo`: a change at flat row s leaves the rows before s, and their keys, as they were.
    // Rows from there on are entered again when a lookup needs them, from where the table stopped.
    int positionOf(const QModelIndex& sourceIndex) const
    {
        const Key key = keyOf(sourceIndex);
        int position = positions.value(key, -1);
        if (position < 0 || position >= validUpTo || keyOf(rows[static_cast<std::size_t>(position)]) != key) {
            position = -1;
            const int count = static_cast<int>(rows.size());
            while (validUpTo < count) {
                const int i = validUpTo++;
                const Key entry = keyOf(rows[static_cast<std::size_t>(i)]);
                positions.insert(entry, i);
                if (entry == key) {
                    position = i;
                    break;
                }
            }
        }
        return position >= sourceIndex.row() ? position : -1;
    }

    // Rows from s on have moved or changed their keys.
    void invalidateFrom(int s)
    {
        validUpTo = std::min(validUpTo, s);
        // Keys of nodes that are gone stay behind; start afresh before they outnumber the rows.
        if (positions.size() > 2 * static_cast<qsizetype>(rows.size()) + 1024) {
            positions.clear();
            validUpTo = 0;
        }
    }

    // Whether the children of parent are flat rows: every node from parent up to the root must say it
    // has children. Rows below a closed node were never listed, so their changes show nothing.
    bool childrenShown(QModelIndex parent) const
    {
        for (; parent.isValid(); parent = parent.parent()) {
            if (!source->hasChildren(parent))
                return false;
        }
        return true;
    }

    // Where the subtree of child `first` of parent starts in the flat list, or -1 when unknown.
    int startOf(const QModelIndex& parent, int first) const
    {
        if (first > 0) {
            const QModelIndex previous = source->index(first - 1, 0, parent);
            const int p = positionOf(previous);
            return p < 0 ? -1 : p + subtreeSize(previous);
        }
        if (!parent.isValid())
            return 0;
        const int p = positionOf(parent);
        return p < 0 ? -1 : p + 1;
    }

    Oxa_FlattenProxyModel* q;
    boost::shared_ptr<QAbstractItemModel> source;
    std::vector<QPersistentModelIndex> rows;
    mutable QHash<Key, int> positions;
    mutable int validUpTo = 0;
    bool inPreOrder = true;
    bool resetPending = false; // a reset begun before a source change and ended after it
};

Oxa_FlattenProxyModel::Oxa_FlattenProxyModel(const boost::shared_ptr<QAbstractItemModel>& source, QObject* parent)
    : QAbstractItemModel(parent), d(std::make_unique<Impl>(this, source))
{
    d->rebuild();
    QAbstractItemModel* s = source.get();
    connect(s, &QAbstractItemModel::columnsAboutToBeInserted, this, &Oxa_FlattenProxyModel::handleSourceColumnsAboutToBeInserted);
    connect(s, &QAbstractItemModel::columnsAboutToBeRemoved, this, &Oxa_FlattenProxyModel::handleSourceColumnsAboutToBeRemoved);
    connect(s, &QAbstractItemModel::columnsInserted, this, &Oxa_FlattenProxyModel::handleSourceColumnsInserted);
    connect(s, &QAbstractItemModel::columnsRemoved, this, &Oxa_FlattenProxyModel::handleSourceColumnsRemoved);
    connect(s, &QAbstractItemModel::dataChanged, this, &Oxa_FlattenProxyModel::handleSourceDataChanged);
    connect(s, &QAbstractItemModel::headerDataChanged, this, &Oxa_FlattenProxyModel::handleSourceHeaderDataChanged);
    connect(s, &QAbstractItemModel::layoutChanged, this, &Oxa_FlattenProxyModel::handleSourceLayoutChanged);
    connect(s, &QAbstractItemModel::modelReset, this, &Oxa_FlattenProxyModel::handleSourceModelReset);
    connect(s, &QAbstractItemModel::rowsAboutToBeInserted, this, &Oxa_FlattenProxyModel::handleSourceRowsAboutToBeInserted);
    connect(s, &QAbstractItemModel::rowsInserted, this, &Oxa_FlattenProxyModel::handleSourceRowsInserted);
    connect(s, &QAbstractItemModel::rowsAboutToBeRemoved, this, &Oxa_FlattenProxyModel::handleSourceRowsAboutToBeRemoved);
    connect(s, &QAbstractItemModel::rowsRemoved, this, &Oxa_FlattenProxyModel::handleSourceRowsRemoved);
    // Moves are no insertion or removal the flat rows could follow piecewise: a move is a reset.
    connect(s, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { Q_EMIT layoutAboutToBeChanged(); });
    connect(s, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] {
        beginResetModel();
        d->resetPending = true;
    });
    connect(s, &QAbstractItemModel::rowsMoved, this, [this] {
        d->rebuild();
        d->resetPending = false;
        endResetModel();
    });
}

Oxa_FlattenProxyModel::~Oxa_FlattenProxyModel() = default;

QAbstractItemModel* Oxa_FlattenProxyModel::sourceModel() const
{
    return d->source.get();
}

QModelIndex Oxa_FlattenProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.row() < 0 || static_cast<std::size_t>(proxyIndex.row()) >= d->rows.size())
        return QModelIndex();
    const QModelIndex entry = d->rows[static_cast<std::size_t>(proxyIndex.row())];
    return proxyIndex.column() == entry.column() ? entry : siblingInSameSourceRow(entry, proxyIndex.column());
}

QModelIndex Oxa_FlattenProxyModel::siblingInSameSourceRow(const QModelIndex& sourceIndex, int column) const
{
    return sourceIndex.sibling(sourceIndex.row(), column);
}

QModelIndex Oxa_FlattenProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || static_cast<std::size_t>(sourceIndex.row()) >= d->rows.size())
        return QModelIndex();
    const int position = d->positionOf(sourceIndex);
    return position < 0 ? QModelIndex() : createIndex(position, sourceIndex.column());
}

QModelIndex Oxa_FlattenProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    // Out of range gives an invalid index, as every view and proxy expects of a model.
    if (parent.isValid() || !hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex Oxa_FlattenProxyModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int Oxa_FlattenProxyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(d->rows.size());
}

int Oxa_FlattenProxyModel::columnCount(const QModelIndex& parent) const
{
    return d->source->columnCount(mapToSource(parent));
}

QVariant Oxa_FlattenProxyModel::data(const QModelIndex& index, int role) const
{
    return d->source->data(mapToSource(index), role);
}

bool Oxa_FlattenProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    return d->source->setData(mapToSource(index), value, role);
}

Qt::ItemFlags Oxa_FlattenProxyModel::flags(const QModelIndex& index) const
{
    return d->source->flags(mapToSource(index));
}

QVariant Oxa_FlattenProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return d->source->headerData(section, orientation, role);
}

QStringList Oxa_FlattenProxyModel::mimeTypes() const
{
    return d->source->mimeTypes();
}

QMimeData* Oxa_FlattenProxyModel::mimeData(const QModelIndexList& indexes) const
{
    QModelIndexList mapped;
    mapped.reserve(indexes.size());
    for (const QModelIndex& index : indexes)
        mapped.append(mapToSource(index));
    return d->source->mimeData(mapped);
}

Qt::DropActions Oxa_FlattenProxyModel::supportedDropActions() const
{
    return d->source->supportedDropActions();
}

bool Oxa_FlattenProxyModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                         const QModelIndex& parent)
{
    const int count = static_cast<int>(d->rows.size());
    if (data) {
        using namespace playlist;
        const QString type = data->hasFormat(mime::INVENTORY_OBJECT) ? mime::INVENTORY_OBJECT
                             : data->hasFormat(mime::PLAYLIST_NODES) ? mime::PLAYLIST_NODES
                                                                     : QString();
        if (!type.isEmpty()) {
            const Oxa_NodeRecordList records = Oxa_RecordListCodec::decode(data->data(type));
            const QString hint = records.isEmpty() ? QString() : records.last().value(key::INVENTORY_DROP_ROW);
            // Only a hint that gives a drop row within the list counts (the list's end included).
            bool ok = false;
            const qint64 h = hint.toLongLong(&ok, 10);
            if (ok && h != 0 && h + 1 >= 0 && h + 1 <= count && h != row)
                row = static_cast<int>(h + 1);
        }
    }
    if (row == -1)
        return d->source->dropMimeData(data, action, -1, column, mapToSource(parent));
    if (count == 0)
        return d->source->dropMimeData(data, action, row, column, parent);

    int pos = 0;
    QModelIndex cur = d->rows[0];
    for (;;) {
        const int n = d->subtreeSize(cur);
        int c = 0;
        if (pos + n >= row) {
            c = d->source->rowCount(cur) + 1;
            if (c == n)
                break;
        }
        if (pos + n == row)
            break;
        pos += c > 0 ? 1 : n;
        if (pos >= count) // past the last row: append at the source's top level
            return d->source->dropMimeData(data, action, d->source->rowCount(), column, QModelIndex());
        cur = d->rows[static_cast<std::size_t>(pos)];
    }
    return d->source->dropMimeData(data, action, row - pos - 1, column, cur);
}

void Oxa_FlattenProxyModel::reset()
{
    beginResetModel();
    d->rebuild();
    endResetModel();
}

void Oxa_FlattenProxyModel::handleSourceColumnsAboutToBeInserted(const QModelIndex& parent, int start, int end)
{
    beginInsertColumns(mapFromSource(parent), start, end);
}

void Oxa_FlattenProxyModel::handleSourceColumnsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    beginRemoveColumns(mapFromSource(parent), start, end);
}

void Oxa_FlattenProxyModel::handleSourceColumnsInserted(const QModelIndex&, int, int)
{
    endInsertColumns();
}

void Oxa_FlattenProxyModel::handleSourceColumnsRemoved(const QModelIndex&, int, int)
{
    endRemoveColumns();
}

void Oxa_FlattenProxyModel::handleSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    const QModelIndex from = mapFromSource(topLeft);
    const QModelIndex to = mapFromSource(bottomRight);
    if (from.isValid() && to.isValid())
        Q_EMIT dataChanged(from, to);
}

void Oxa_FlattenProxyModel::handleSourceHeaderDataChanged(Qt::Orientation orientation, int first, int last)
{
    Q_EMIT headerDataChanged(orientation, first, last);
}

void Oxa_FlattenProxyModel::handleSourceLayoutChanged()
{
    d->inPreOrder = false;
    d->invalidateFrom(0);
    Q_EMIT layoutChanged();
}

void Oxa_FlattenProxyModel::handleSourceModelReset()
{
    reset();
}

void Oxa_FlattenProxyModel::handleSourceRowsAboutToBeInserted(const QModelIndex&, int, int) {}

void Oxa_FlattenProxyModel::handleSourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (!d->childrenShown(parent))
        return;
    const int s = d->inPreOrder ? d->startOf(parent, first) : -1;
    if (s < 0) {
        reset();
        return;
    }
    std::vector<QPersistentModelIndex> added;
    for (int r = first; r <= last; ++r)
        d->walkSubtree(d->source->index(r, 0, parent), added);
    beginInsertRows(QModelIndex(), s, s + static_cast<int>(added.size()) - 1);
    d->rows.insert(d->rows.begin() + s, added.begin(), added.end());
    d->invalidateFrom(s);
    endInsertRows();
}

void Oxa_FlattenProxyModel::handleSourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    if (!d->childrenShown(parent))
        return;
    const int s = d->inPreOrder ? d->startOf(parent, first) : -1;
    if (s < 0) {
        // Nothing to compute positions from: start a reset the removal will complete.
        beginResetModel();
        d->resetPending = true;
        return;
    }
    int n = 0;
    for (int r = first; r <= last; ++r)
        n += d->subtreeSize(d->source->index(r, 0, parent));
    beginRemoveRows(QModelIndex(), s, s + n - 1);
    d->rows.erase(d->rows.begin() + s, d->rows.begin() + s + n);
    d->invalidateFrom(s);
    endRemoveRows();
}

void Oxa_FlattenProxyModel::handleSourceRowsRemoved(const QModelIndex&, int, int)
{
    if (!d->resetPending)
        return;
    d->rebuild();
    d->resetPending = false;
    endResetModel();
}

} // namespace pelk::oxa::ui::base
