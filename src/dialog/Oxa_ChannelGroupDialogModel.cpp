/*
 * Holds a three-column text table in memory and serves it to Qt views. The texts are stored by
 * column, so each operation that adds, removes or swaps rows has to treat all columns alike to
 * keep a row's cells together. A caller makes blank rows with insertRows() first and then fills
 * them cell by cell with setData(), which cannot grow the table. Text changes and swaps are
 * announced through dataChanged, insertions and removals through the begin and end calls that
 * enclose them.
 */
#include "dialog/Oxa_ChannelGroupDialogModel.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>
#include <utility>

namespace pelk::oxa::ui::dialog {

struct Oxa_ChannelGroupDialogModel::Impl
{
    // One list per column, one text per row; all three always have the same length.
    std::array<QStringList, COLUMN_COUNT> columns;

    // Measures the NAME column alone, which stands for the whole table only while the columns keep
    // equal lengths.
    int rows() const { return static_cast<int>(columns[NAME].size()); }
};

Oxa_ChannelGroupDialogModel::Oxa_ChannelGroupDialogModel(QObject* parent)
    : QAbstractItemModel(parent), d(std::make_unique<Impl>())
{
}

Oxa_ChannelGroupDialogModel::~Oxa_ChannelGroupDialogModel() = default;

// Indexes of other models are a caller's mistake; rows past the end are not (the table answers them
// with nothing), so only the model an index belongs to is checked.
QModelIndex Oxa_ChannelGroupDialogModel::index(int row, int column, const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent, CheckIndexOption::DoNotUseParent));
    // A table has no index outside its cells, whatever a caller asks for.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex Oxa_ChannelGroupDialogModel::parent(const QModelIndex& child) const
{
    // Without DoNotUseParent, checkIndex() would itself ask for the index's parent and so call
    // this method again without end.
    Q_ASSERT(checkIndex(child, CheckIndexOption::DoNotUseParent));
    return QModelIndex();
}

int Oxa_ChannelGroupDialogModel::rowCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent, CheckIndexOption::DoNotUseParent));
    return parent.isValid() ? 0 : d->rows();
}

int Oxa_ChannelGroupDialogModel::columnCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent, CheckIndexOption::DoNotUseParent));
    return COLUMN_COUNT;
}

QVariant Oxa_ChannelGroupDialogModel::data(const QModelIndex& index, int role) const
{
    Q_ASSERT(checkIndex(index, CheckIndexOption::DoNotUseParent));
    // Only the display role is answered, although setData() stores a text under whatever role it
    // is given.
    if (!index.isValid() || index.row() < 0 || index.row() >= d->rows() || role != Qt::DisplayRole)
        return QVariant();
    if (index.column() < 0 || index.column() >= COLUMN_COUNT)
        return QVariant();
    return d->columns[static_cast<std::size_t>(index.column())][index.row()];
}

bool Oxa_ChannelGroupDialogModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    Q_ASSERT(checkIndex(index, CheckIndexOption::DoNotUseParent));
    // A valid index has no negative row, so only the upper bound of the row is tested here.
    if (!index.isValid() || index.model() != this || index.row() >= d->rows() || index.column() < 0
        || index.column() >= COLUMN_COUNT)
        return false;
    d->columns[static_cast<std::size_t>(index.column())][index.row()] = value.toString();
    // Sent after the text is stored, because a view may read the cell again while it handles the
    // signal.
    Q_EMIT dataChanged(index, index);
    return true;
}

QVariant Oxa_ChannelGroupDialogModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NAME:
        return QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupDialogModel::Impl", "NAME");
    case TYPE:
        return QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupDialogModel::Impl", "TYPE");
    case RIPPLE_GROUP:
        return QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupDialogModel::Impl", "RIPPLE GROUP");
    default:
        return QVariant();
    }
}

bool Oxa_ChannelGroupDialogModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // A row equal to the row count is accepted and appends: with 3 rows, row 3 is accepted and row
    // 4 is refused.
    if (parent.isValid() || count < 1 || row < 0 || row > d->rows())
        return false;
    // Qt expects the last new row, not a count: row 2 with count 3 announces rows 2 to 4.
    beginInsertRows(parent, row, row + count - 1);
    for (QStringList& column : d->columns) {
        for (int i = 0; i < count; ++i)
            column.insert(row, QString());
    }
    endInsertRows();
    return true;
}

bool Oxa_ChannelGroupDialogModel::removeRow(int row, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row >= d->rows())
        return false;
    beginRemoveRows(parent, row, row);
    for (QStringList& column : d->columns)
        column.removeAt(row);
    endRemoveRows();
    return true;
}

void Oxa_ChannelGroupDialogModel::swapRows(int first, int second)
{
    Q_ASSERT(first >= 0 && first < d->rows() && second >= 0 && second < d->rows());
    // Repeats the assertion's test because release builds compile Q_ASSERT out.
    if (first < 0 || first >= d->rows() || second < 0 || second >= d->rows())
        return;
    for (QStringList& column : d->columns)
        column.swapItemsAt(first, second);
    // The corners must run from top left to bottom right, hence min and max: swapping rows 4 and 1
    // announces rows 1 to 4 in all columns. No row move is announced, so selections and persistent
    // indexes stay at their row numbers and do not follow the texts.
    Q_EMIT dataChanged(index(std::min(first, second), 0), index(std::max(first, second), COLUMN_COUNT - 1));
}

} // namespace pelk::oxa::ui::dialog
