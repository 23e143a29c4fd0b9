/*
 * Shows a Java list of channel groups as Qt table rows, holding only a handle to the list and
 * caching no cell text. Elements are fetched by row and cast to a channel group; the cast gives
 * null for anything else, so its result is tested before use. removeRows() announces the exact
 * rows that go, while the other changing methods reset the whole model, after which views must
 * fetch everything again and old indexes are no longer valid. Changes made to the list through
 * another handle are not announced by this model.
 */
#include "dialog/Oxa_ChannelGroupItemModel.h"

#include "java/util/ArrayList.h"
#include "java/util/HashSet.h"
#include "util/Oxa_JavaString.h"

#include <QCoreApplication>

namespace pelk::oxa::ui::dialog {

namespace fw = com::pelk::automation::news::framework;
namespace ch = com::pelk::automation::news::framework::channel;
using util::toQString;

namespace {
constexpr int F = xmog_default_flags;

// Tests for null before converting, so a missing text becomes an invalid QVariant, which views
// draw as a blank cell.
QVariant textOrEmpty(const java::lang::String& text)
{
    return text == xmog_null ? QVariant() : QVariant(toQString(text));
}

// Joins the channel names with a blank after each, the last included: channels A and B give "A B
// ". A null element adds only its blank, and a null group gives an empty text.
QString channelText(const ch::IChannelGroup& group)
{
    QString text;
    if (group == xmog_null)
        return text;
    const java::util::List channels = group.getChannels(nullptr, F);
    for (auto it = channels.iterator(nullptr, F); it.hasNext(nullptr, F);) {
        const ch::IChannel channel = ch::IChannel::dyna_cast(it.next(nullptr, F));
        if (channel != xmog_null)
            text += toQString(channel.getName(nullptr, F));
        text += QLatin1Char(' ');
    }
    return text;
}
} // namespace

struct Oxa_ChannelGroupItemModel::Impl
{
    java::util::List list; // null until a list is set

    // Counts a null list as empty, so the row checks built on this size also keep callers from
    // reaching into a list that was never set.
    int size() const { return list == xmog_null ? 0 : list.size(nullptr, F); }
    // Additions to a model that was never given a list go to a list of its own.
    void ensureList()
    {
        if (list == xmog_null)
            list = java::util::ArrayList::create();
    }
};

Oxa_ChannelGroupItemModel::Oxa_ChannelGroupItemModel(QObject* parent)
    : QAbstractItemModel(parent), d(std::make_unique<Impl>())
{
}

Oxa_ChannelGroupItemModel::~Oxa_ChannelGroupItemModel() = default;

// Indexes of other models are a caller's mistake; rows past the end are not (the table answers them
// with nothing), so only the model an index belongs to is checked.
QModelIndex Oxa_ChannelGroupItemModel::index(int row, int column, const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent, CheckIndexOption::DoNotUseParent));
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex Oxa_ChannelGroupItemModel::parent(const QModelIndex& child) const
{
    // DoNotUseParent is essential here: the fuller check asks for the index's parent and would
    // call this method again without end.
    Q_ASSERT(checkIndex(child, CheckIndexOption::DoNotUseParent));
    return QModelIndex();
}

int Oxa_ChannelGroupItemModel::rowCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent, CheckIndexOption::DoNotUseParent));
    return parent.isValid() ? 0 : d->size();
}

int Oxa_ChannelGroupItemModel::columnCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent, CheckIndexOption::DoNotUseParent));
    return COLUMN_COUNT;
}

QVariant Oxa_ChannelGroupItemModel::data(const QModelIndex& index, int role) const
{
    Q_ASSERT(checkIndex(index, CheckIndexOption::DoNotUseParent));
    // The role is tested first, so the many requests views make for fonts, colours and the like
    // end before the Java list is asked for its size.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    const ch::IChannelGroup group = ch::IChannelGroup::dyna_cast(d->list.get(index.row(), nullptr, F));
    if (group == xmog_null)
        return QVariant();
    switch (index.column()) {
    case NAME:
        return textOrEmpty(group.getName(nullptr, F));
    case CHANNELS:
        return channelText(group);
    case NOTE:
        return textOrEmpty(group.getNote(nullptr, F));
    default:
        return QVariant();
    }
}

QVariant Oxa_ChannelGroupItemModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NAME:
        return QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupItemModel::Impl", "NAME");
    case CHANNELS:
        return QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupItemModel::Impl", "CHANNELS");
    case NOTE:
        return QCoreApplication::translate("pelk::oxa::ui::dialog::Oxa_ChannelGroupItemModel::Impl", "NOTE");
    default:
        return QVariant();
    }
}

bool Oxa_ChannelGroupItemModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Taken once before anything is removed, since the range to announce must be worked out from
    // the old size.
    const int size = d->size();
    if (parent.isValid() || row < 0 || count < 1 || row >= size)
        return false;
    // Announce only the rows that are there: a view must never be told of rows that do not go.
    const int last = std::min(row + count, size) - 1;
    // With 5 groups, row 3 and count 4, last is min(7, 5) - 1 = 4, so rows 3 and 4 are announced
    // and the loop removes two elements.
    beginRemoveRows(parent, row, last);
    // Removes at the same position each time, because the following elements move up by one after
    // each removal. Using i as the position would skip every second group.
    for (int i = row; i <= last; ++i)
        d->list.remove(row, nullptr, F);
    endRemoveRows();
    return true;
}

ch::IChannelGroup Oxa_ChannelGroupItemModel::getChannelGroup(const QModelIndex& index) const
{
    Q_ASSERT(checkIndex(index, CheckIndexOption::DoNotUseParent));
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return ch::IChannelGroup();
    return ch::IChannelGroup::dyna_cast(d->list.get(index.row(), nullptr, F));
}

QModelIndex Oxa_ChannelGroupItemModel::getModelIndexOf(const fw::AutomationID& id) const
{
    if (d->list == xmog_null || id == xmog_null)
        return QModelIndex();
    // The search does not stop at a match, so a later row replaces an earlier one: matches at rows
    // 1 and 4 give row 4.
    int found = -1;
    const int rows = d->size();
    for (int row = 0; row < rows; ++row) {
        const ch::IChannelGroup group = ch::IChannelGroup::dyna_cast(d->list.get(row, nullptr, F));
        // Compares with the Java equals(), so two separate identifier objects that are equal count
        // as a match.
        if (group != xmog_null && group.getID(nullptr, F).equals(id, nullptr, F))
            found = row;
    }
    return found < 0 ? QModelIndex() : index(found, NAME);
}

java::util::List Oxa_ChannelGroupItemModel::getChannelGroups() const
{
    // A caller that changes the list through this handle bypasses the model's signals, so attached
    // views are not told.
    return d->list;
}

java::util::List Oxa_ChannelGroupItemModel::getChannelGroupIDs() const
{
    // Created before the null test, so callers get an empty list rather than a null one when no
    // list is set. Elements that are not groups are skipped, so positions here can differ from row
    // numbers.
    java::util::ArrayList ids = java::util::ArrayList::create();
    if (d->list == xmog_null)
        return ids;
    for (auto it = d->list.iterator(nullptr, F); it.hasNext(nullptr, F);) {
        const ch::IChannelGroup group = ch::IChannelGroup::dyna_cast(it.next(nullptr, F));
        if (group != xmog_null)
            ids.add(group.getID(nullptr, F), nullptr, F);
    }
    return ids;
}

void Oxa_ChannelGroupItemModel::setChannelGroups(const java::util::List& list)
{
    beginResetModel();
    // Replaced between the begin and end calls, so that views drop their indexes into the old list
    // before they ask for rows of the new one.
    d->list = list;
    endResetModel();
}

void Oxa_ChannelGroupItemModel::addChannelGroup(const ch::IChannelGroup& group)
{
    if (group == xmog_null)
        return;
    beginResetModel();
    d->ensureList();
    d->list.add(group, nullptr, F);
    endResetModel();
}

void Oxa_ChannelGroupItemModel::addChannelGroups(const java::util::List& groups)
{
    if (groups == xmog_null)
        return;
    beginResetModel();
    d->ensureList();
    d->list.addAll(groups, nullptr, F);
    endResetModel();
}

void Oxa_ChannelGroupItemModel::removeChannelGroup(const ch::IChannelGroup& group)
{
    if (group == xmog_null || d->list == xmog_null)
        return;
    beginResetModel();
    // The cast selects the overload that removes by equality; the one taking an int, used in
    // removeRows(), removes by position. If no element is equal the list stays as it is, but the
    // model is reset all the same.
    d->list.remove(static_cast<const java::lang::Object&>(group), nullptr, F);
    endResetModel();
}

void Oxa_ChannelGroupItemModel::removeChannelGroups(const java::util::List& groups)
{
    beginResetModel();
    if (d->list != xmog_null && groups != xmog_null) {
        for (auto it = groups.iterator(nullptr, F); it.hasNext(nullptr, F);) {
            const java::lang::Object group = it.next(nullptr, F);
            // Each call removes one equal element and returns whether it found one, so the empty
            // loop clears duplicates: a group listed three times takes four calls, the last
            // returning false.
            while (d->list.remove(group, nullptr, F)) {
            }
        }
    }
    endResetModel();
}

void Oxa_ChannelGroupItemModel::removeChannelGroupsByID(const java::util::List& ids)
{
    beginResetModel();
    if (ids != xmog_null) {
        // Lookup in a hash set depends on the identifiers' hashCode() and equals() agreeing, and
        // spares a walk through ids for each group.
        const java::util::HashSet unwanted = java::util::HashSet::create(ids);
        java::util::ArrayList kept = java::util::ArrayList::create();
        if (d->list != xmog_null) {
            for (auto it = d->list.iterator(nullptr, F); it.hasNext(nullptr, F);) {
                const java::lang::Object element = it.next(nullptr, F);
                const ch::IChannelGroup group = ch::IChannelGroup::dyna_cast(element);
                // Elements that are not channel groups fail the first test and are dropped as
                // well, whatever ids holds.
                if (group != xmog_null && !unwanted.contains(group.getID(nullptr, F), nullptr, F))
                    kept.add(element, nullptr, F);
            }
        }
        // Replaces the handle instead of emptying the old list, so other holders still see all
        // their groups, and later additions here no longer reach them. This happens even when no
        // identifier matched or no list was set; a null ids leaves the handle alone.
        d->list = kept;
    }
    endResetModel();
}

} // namespace pelk::oxa::ui::dialog
