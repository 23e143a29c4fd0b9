/*
 * Presents the framework's inventory as a flat Qt table. Reads and commands go to the framework
 * model, which initialize() creates; before that, reads give empty values and commands do nothing.
 * Changes come back through Impl: changesPending() posts an event from a framework thread,
 * customEvent() has the framework apply the changes on the GUI thread, and the row callbacks
 * become Qt's begin, end and changed signals. The row count given to views is kept apart from the
 * framework's and renewed at the end of a structural change.
 */
#include "inventory/Oxa_InventoryModel.h"

#include "inventory/Oxa_InventoryModelListener.h"
#include "message/Oxa_Alerter.h"
#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_IconMap.h"
#include "util/Oxa_JavaString.h"
#include "util/Oxa_Resource.h"

#include "com/pelk/automation/framework/device/AutomationDeviceType.h"
#include "com/pelk/automation/framework/device/CGInventoryItem.h"
#include "com/pelk/automation/framework/device/VideoClip.h"
#include "com/pelk/automation/framework/inventorymanager/model/QTModel.h"
#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "java/util/Date.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMimeData>
#include <QTimeZone>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <iterator>
#include <limits>

namespace pelk::oxa::ui::inventory {

namespace dev = com::pelk::automation::framework::device;
using com::pelk::automation::framework::inventorymanager::model::QTModel;
using message::Oxa_Alert;
using util::toJavaString;
using util::toQString;

namespace {

// Icon numbers in the shared icon map, so a decoration looks its icon up by number, not by name.
enum Icon
{
    // The numbers run from 0 and also index kIconFiles, so a new icon must take the same place in
    // both lists.
    Transferring,
    AvailableOnAll,
    AvailableOnSome,
    Cubes,
    ProtectedOnAll,
    ProtectedOnSome
};

// In the order of Icon: Cubes is 3, and entry 3 is cubes.png.
const char* const kIconFiles[] = {"transferring.png",  "availableonall.png", "availableonsome.png",
                                  "cubes.png",         "protectedonall.png", "protectedonsome.png"};

// Returns a reference so that the first Impl can fill the empty pointer. icon() uses the map
// unchecked, which holds because a model, and with it an Impl, exists before any cell is drawn.
boost::shared_ptr<util::Oxa_IconMap>& iconMapHolder()
{
    static boost::shared_ptr<util::Oxa_IconMap> icons; // created by the first model, kept to process exit
    return icons;
}

// The icon map is the process's and never changes its files: each icon's variant is made once, as a
// lookup by name would build the file name's text for every cell painted. GUI thread only.
QVariant icon(Icon which)
{
    static QVariant icons[std::size(kIconFiles)];
    QVariant& cached = icons[which];
    // An invalid variant marks an icon not fetched yet; later calls return the stored one.
    if (!cached.isValid())
        cached = QVariant(iconMapHolder()->getIcon(which, QLatin1String(kIconFiles[which])));
    return cached;
}

// Local time through Qt's own zone data, read once: a local-time QDateTime would have the C library
// re-read the zone file for every cell a view paints.
const QTimeZone& localZone()
{
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}

// The local time of a date, as a fixed offset from UTC: the offset holds between two transitions of the
// zone, and the dates of an inventory fall in a few such spans, so the zone is asked once per span, not
// once per cell (a zone conversion costs ten times the rest of a cell).
class LocalTimes
{
public:
    // Looks for a remembered span that contains the time and applies its offset; otherwise it
    // works the span out from the zone and remembers it. Within a span of offset 3600, second 1000
    // reads as 01:16:40 local time where UTC has 00:16:40.
    QDateTime at(qint64 secs)
    {
        // A span includes its start and excludes its end, so the second of a transition belongs to
        // the later span alone.
        for (const Span& span : m_spans) {
            if (secs >= span.from && secs < span.to)
                return QDateTime::fromSecsSinceEpoch(secs, Qt::OffsetFromUTC, span.offset);
        }
        const QTimeZone& zone = localZone();
        const QDateTime utc = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
        if (!zone.isValid())
            return QDateTime::fromSecsSinceEpoch(secs, Qt::LocalTime);
        // Starts out covering all time, which is right as it stands for a zone with one fixed
        // offset.
        Span span;
        span.offset = zone.offsetFromUtc(utc);
        if (zone.hasTransitions()) {
            // previousTransition() looks strictly before its argument, so one second is added to
            // find a transition at this very second. For a transition at 1000 and secs 1000 it
            // searches before 1001 and finds 1000.
            const auto before = zone.previousTransition(utc.addSecs(1));
            const auto after = zone.nextTransition(utc);
            // Without an earlier or later transition the span stays open on that side.
            if (before.atUtc.isValid())
                span.from = before.atUtc.toSecsSinceEpoch();
            if (after.atUtc.isValid())
                span.to = after.atUtc.toSecsSinceEpoch();
        } else if (zone.hasDaylightTime()) {
            return QDateTime::fromSecsSinceEpoch(secs, zone); // no spans to learn from
        }
        // Replaces the spans in turn, slots 0, 1, 2, 3 and then 0 again, so the oldest one goes
        // first.
        m_spans[m_next] = span;
        m_next = (m_next + 1) % kSpans;
        return QDateTime::fromSecsSinceEpoch(secs, Qt::OffsetFromUTC, span.offset);
    }

private:
    struct Span
    {
        qint64 from = std::numeric_limits<qint64>::min();
        qint64 to = std::numeric_limits<qint64>::max();
        int offset = 0;
    };
    static constexpr int kSpans = 4;
    // From 0 to 0 is an empty span that contains no time, so unused slots never match. The default
    // bounds would match everything with offset 0.
    Span m_spans[kSpans] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    int m_next = 0;
};

// Shared by all models of the process.
std::atomic<bool> g_showWarnings{true};

// Cut at a character boundary, never between the halves of a surrogate pair.
QString forDisplay(QString text)
{
    if (text.size() <= Oxa_InventoryModel::kMaxDisplayLength)
        return text;
    // Leaves room for the ellipsis, so the result keeps within the limit. With a limit of 10, 11
    // characters become 9 and the ellipsis; if the ninth is a high surrogate, 8 and the ellipsis.
    qsizetype cut = Oxa_InventoryModel::kMaxDisplayLength - 1;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    text.truncate(cut);
    text.append(QChar(0x2026)); // an ellipsis says the text goes on
    return text;
}

} // namespace

// Receives the framework's callbacks and holds the model's state. The row callbacks use owner
// unchecked, so initialize() sets it before the framework gets to know this object.
class Oxa_InventoryModel::Impl final
    : public QObject,
      public com_pelk_automation_framework_inventorymanager_model_IQTModelListenerCB
{
    // Sets the translation context of tr() here and of Impl::tr() in the outer class; existing
    // translations are found under this exact name.
    Q_DECLARE_TR_FUNCTIONS(pelk::oxa::ui::inventory::Oxa_InventoryModel::Impl)

public:
    Impl(QVector<QString> s, Oxa_InventoryModelListener* l)
        : sources(std::move(s)), listener(l), alerter(QStringLiteral("pelk::oxa::ui::inventory"))
    {
        auto& icons = iconMapHolder();
        if (!icons)
            icons.reset(new util::Oxa_IconMap(Oxa_Resource::getResourcePath() + QLatin1String("pelk_oxa_ui_inventory")));
    }

    ~Impl() override
    {
        // No notification may arrive once the framework model is gone.
        xmog_disable();
        // Null if initialize() was never called. dispose() needs the object that reset() deletes,
        // so it goes first.
        if (framework) {
            framework->dispose();
            framework.reset();
        }
    }

    void beginInsertRows(const java::lang::Integer& first, const java::lang::Integer& last) override
    {
        // Both row numbers are inclusive, as Qt expects them: 3 and 5 mean three rows.
        owner->doBeginInsertRows(first.intValue(), last.intValue());
    }
    void endInsertRows() override { owner->doEndInsertRows(); }
    void beginRemoveRows(const java::lang::Integer& first, const java::lang::Integer& last) override
    {
        owner->doBeginRemoveRows(first.intValue(), last.intValue());
    }
    void endRemoveRows() override { owner->doEndRemoveRows(); }
    void dataChanged(const java::lang::Integer& topRow, const java::lang::Integer& leftColumn,
                     const java::lang::Integer& bottomRow, const java::lang::Integer& rightColumn) override
    {
        owner->doDataChanged(topRow.intValue(), leftColumn.intValue(), bottomRow.intValue(), rightColumn.intValue());
    }
    void reset() override { owner->doReset(); }

    // On a framework thread: hand the work to the GUI thread, one event per notification.
    void changesPending() override { QCoreApplication::postEvent(owner, new ChangesPendingQEvent); }

    void deleteFailed(const java::lang::Object& itemNames) override
    {
        // Null when the object is no list; that and an empty list raise no alert.
        const auto names = java::util::List::dyna_cast(itemNames);
        if (names == xmog_null || names.isEmpty())
            return;
        // One name per line after the heading: "Item(s):", then "A", then "B".
        QString text = tr("Item(s):") + QLatin1Char('\n');
        for (auto it = names.iterator(); it.hasNext();)
            text += toQString(java::lang::String::dyna_cast(it.next())) + QLatin1Char('\n');
        alerter.warning(tr("Cannot delete inventory item that is cued, playing, paused, or done."), text,
                        QStringLiteral("Cannot delete the following inventory item(s) since they are in an active "
                                       "state."),
                        java::lang::Throwable(), Oxa_Alert::WARNING);
    }

    void renameFailed(const java::lang::String& itemName) override
    {
        if (itemName == xmog_null)
            return;
        alerter.warning(tr("Cannot rename inventory item because it was cued, playing, paused, or done."),
                        toQString(itemName),
                        QStringLiteral("Cannot rename the following inventory item since it is in an active state."),
                        java::lang::Throwable(), Oxa_Alert::WARNING);
    }

    void serviceAvailabilityChanged(bool available) override
    {
        // Reads the old value and stores the new one in a single step, so of two threads reporting
        // recovery at once just one finds the service was away. The notices false, false, true
        // give two warnings and one success message; a first notice of true gives nothing.
        const bool wasAvailable = serviceAvailable.exchange(available);
        if (!available) {
            // The second string inside tr() is a note that tells translations apart and is not
            // displayed.
            alerter.warning(tr("Inventory Manager Service is unavailable."),
                            tr("Playability changes will not be reported until the service is running again.",
                                       "The inventory manager service is now unavailable."),
                            QString(), java::lang::Throwable(), Oxa_Alert::WARNING);
        } else if (!wasAvailable) {
            alerter.critical(tr("Inventory Manager Service is available."),
                             tr("The Inventory Manager Service is available."),
                             tr("The Inventory Manager Service is available."), java::lang::Throwable(),
                             Oxa_Alert::SUCCESS);
        }
    }

    void forwardNotification(const java::lang::Object& notification) override
    {
        // The listener is optional; the model neither owns nor deletes it.
        if (listener)
            listener->inventoryNotification(notification);
    }

    void searchCompleted(const java::lang::Object&) override {}

    const QVector<QString> sources;
    Oxa_InventoryModelListener* const listener;
    message::Oxa_Alerter alerter;
    // Written by the service notifications, which may come on different framework threads.
    std::atomic<bool> serviceAvailable{true};
    // Null until initialize(); the model's methods test it before use.
    std::unique_ptr<QTModel> framework;
    // The row count a structural change announced, checked when it ends (debug builds); -1 outside one.
    int announcedRows = -1;
    // The rows the views have been told of, renewed from the framework at the end of each change: a view
    // makes an index for every row it lays out, and asking the framework each time would double the calls.
    int shownRows = 0;
    // A plain back pointer, set by initialize(); the owner owns this object, so it must not delete
    // it.
    Oxa_InventoryModel* owner = nullptr;
};

// Qt hands events numbered from User upwards to customEvent(). Other events may carry the same
// number, so the receiver goes by the class.
Oxa_InventoryModel::ChangesPendingQEvent::ChangesPendingQEvent() : QEvent(QEvent::User) {}

Oxa_InventoryModel::Oxa_InventoryModel(const QString& source, Oxa_InventoryModelListener* listener, QObject* parent)
    : Oxa_InventoryModel(QVector<QString>{source}, listener, parent)
{
}

Oxa_InventoryModel::Oxa_InventoryModel(const QVector<QString>& sources, Oxa_InventoryModelListener* listener,
                                       QObject* parent)
    : QAbstractItemModel(parent), d(std::make_unique<Impl>(sources, listener))
{
}

Oxa_InventoryModel::~Oxa_InventoryModel() = default;

// Connects the model to the framework; to be called once, as the assertion demands. It stands
// apart from the constructor so that the object is complete before callbacks can reach it.
void Oxa_InventoryModel::initialize()
{
    Q_ASSERT(!d->framework);
    // Must precede the framework model, since callbacks may come as soon as that has the listener.
    d->owner = this;
    auto sources = java::util::ArrayList::create();
    for (const QString& source : d->sources)
        sources.add(toJavaString(source));
    d->framework = std::make_unique<QTModel>(sources, d.get(), nullptr, xmog_default_flags);
    d->framework->start(nullptr, xmog_default_flags);
    // index() refuses rows beyond this count, so without this line the rows present after start()
    // would have no valid index.
    d->shownRows = d->framework->getRowCount();
}

QModelIndex Oxa_InventoryModel::index(int row, int column, const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    // A flat table: rows only at the top, and only those the views know of.
    if (parent.isValid() || row < 0 || column < 0 || row >= d->shownRows || column >= ColumnCount)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex Oxa_InventoryModel::parent(const QModelIndex& child) const
{
    // Without DoNotUseParent, checkIndex() would call parent() itself and recurse without end.
    Q_ASSERT(checkIndex(child, CheckIndexOption::DoNotUseParent));
    return QModelIndex();
}

int Oxa_InventoryModel::rowCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    // No row has children, so a valid parent has 0 rows.
    if (parent.isValid() || !d->framework)
        return 0;
    // Asks the framework directly, not shownRows: the begin and end steps compare this live count
    // with the announced one.
    return d->framework->getRowCount();
}

int Oxa_InventoryModel::columnCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    return ColumnCount;
}

QVariant Oxa_InventoryModel::headerData(int section, Qt::Orientation, int role) const
{
    // Orientation is not looked at; a column without a case below, such as ProtectionColumn, has
    // no header text.
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case StatusColumn:
        // Only room for the icons, in every language: nothing to translate.
        return QStringLiteral("        ");
    case IdColumn:
        return Impl::tr("ID");
    case SlugColumn:
        return Impl::tr("SLUG");
    case DurationColumn:
        return Impl::tr("DURATION");
    case FormatColumn:
        return Impl::tr("FORMAT");
    case LastModifiedColumn:
        return Impl::tr("LAST MODIFIED");
    case ChannelGroupColumn:
        return Impl::tr("CHANNEL GROUP");
    case RippleGroupsColumn:
        return Impl::tr("RIPPLE GROUPS");
    default:
        return QVariant();
    }
}

// Answers for one cell by role. Display, edit and decoration serve the view, while the state,
// mismatch and text roles give the facts behind the icons. A column with nothing to say for a role
// gives an invalid variant.
QVariant Oxa_InventoryModel::data(const QModelIndex& index, int role) const
{
    // The invalid index names no row: asking the framework for row -1 would throw.
    if (!index.isValid())
        return QVariant();
    Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid));
    if (!d->framework)
        return QVariant();
    const QTModel& fm = *d->framework;
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const java::lang::Object value = fm.getValueAt(row, column);
        // The date column returns a QDateTime even for a missing date, an invalid one then, so its
        // values keep one type. Other columns return text.
        if (column == LastModifiedColumn) {
            const auto date = java::util::Date::dyna_cast(value);
            if (date == xmog_null)
                return QDateTime();
            static LocalTimes localTimes; // GUI thread only, as every model query
            // Java counts milliseconds and LocalTimes seconds: 1500 becomes 1, the fraction being
            // dropped.
            return localTimes.at(date.getTime() / 1000);
        }
        // mimeData() reads the ID through this path, so a missing ID goes into a drag as this text
        // too.
        if (value == xmog_null)
            return QStringLiteral("null!");
        QString text = toQString(value.toString());
        // Edit text stays whole, for uses where a shortened value would be a different one.
        return role == Qt::DisplayRole ? forDisplay(std::move(text)) : text;
    }
    case Qt::DecorationRole:
        if (column == StatusColumn) {
            // A transfer comes first: its icon hides whether the item is partly available.
            if (fm.isTransferring(row))
                return icon(Transferring);
            if (fm.isPartiallyAvailable(row))
                return icon(isShowWarnings() ? AvailableOnSome : Cubes);
            return icon(AvailableOnAll);
        }
        if (column == ProtectionColumn) {
            // The sign carries the meaning: above 0 is protected everywhere, 0 in part, below 0
            // not at all, which shows no icon.
            const int protection = fm.getCompositeProtection(row);
            if (protection == 0)
                return icon(ProtectedOnSome);
            if (protection > 0)
                return icon(ProtectedOnAll);
        }
        return QVariant();
    case Qt::ToolTipRole:
        if (column == StatusColumn) {
            // The tip tells of availability even while the icon shows a transfer. A mismatch is
            // mentioned just for partly available items.
            if (!fm.isPartiallyAvailable(row))
                return Impl::tr("Fully available");
            if (fm.hasMismatch(row))
                return Impl::tr("Partially available -- MobID or duration mismatch?");
            return Impl::tr("Partially available");
        }
        if (column == ProtectionColumn) {
            const int protection = fm.getCompositeProtection(row);
            return protection > 0    ? Impl::tr("Fully protected")
                   : protection == 0 ? Impl::tr("Partially protected")
                                     : Impl::tr("Unprotected");
        }
        return QVariant();
    // Gives numbers in place of icons: 1 for partly available and 0 otherwise, or the protection
    // value with its sign. The warnings setting and a running transfer do not affect them.
    case StateRole:
        if (column == StatusColumn)
            return fm.isPartiallyAvailable(row) ? 1 : 0;
        if (column == ProtectionColumn)
            return fm.getCompositeProtection(row);
        return QVariant();
    case MismatchRole:
        if (column == StatusColumn)
            return fm.hasMismatch(row) ? 1 : 0;
        return QVariant();
    case StateTextRole:
        if (column == StatusColumn)
            return toQString(fm.getAvailabilityText(row));
        if (column == ProtectionColumn)
            return toQString(fm.getProtectionText(row));
        return QVariant();
    // Belongs to the row, so the column does not matter.
    case InfoTextRole:
        return toQString(fm.getInfoText(row));
    default:
        return QVariant();
    }
}

QStringList Oxa_InventoryModel::mimeTypes() const
{
    return {playlist::mime::INVENTORY_OBJECT};
}

QMimeData* Oxa_InventoryModel::mimeData(const QModelIndexList& indexes) const
{
    // With no data object Qt starts no drag.
    if (indexes.isEmpty())
        return nullptr;
    using namespace playlist;
    Oxa_NodeRecordList records;
    if (d->framework) {
        const QTModel& fm = *d->framework;
        // A selection of two full rows holds an index for every column yet yields two records. A
        // row whose first column is not among the indexes yields none.
        for (const QModelIndex& i : indexes) {
            // One record per row, from its first column; indexes of other models name no row here.
            if (i.column() != 0 || i.model() != this)
                continue;
            const int row = i.row();
            Oxa_NodeRecord record;
            // The display text, "null!" included, but never cut short.
            record.insert(key::OBJECT_ID, data(index(row, IdColumn), Qt::EditRole).toString());
            record.insert(key::CHANNEL_GROUP_NAME, toQString(fm.getChannelGroupName(row)));
            record.insert(key::AVAILABILITY, toQString(fm.getAvailabilityText(row)));
            // May be null: the slug is then empty and the record goes without the clip and style
            // entries.
            const MediaItem media = fm.getMediaItem(row);
            const QString slug = media == xmog_null ? QString() : toQString(media.getSlug());
            record.insert(key::SLUG, slug);
            const auto clip = dev::VideoClip::dyna_cast(media);
            if (clip != xmog_null) {
                const auto limits = clip.getLimits();
                // Stays null when the clip has no limits, and the frame rate and drop-frame
                // entries are then left out rather than guessed.
                com::pelk::workgroup::media::timecode::Timecode tcIn;
                if (limits != xmog_null)
                    tcIn = limits.getTcIn();
                if (tcIn != xmog_null) {
                    record.insert(key::FRAMERATE, toQString(tcIn.getFrameRate()));
                    record.insert(key::DROPFRAME, tcIn.isDropFrame() ? QStringLiteral("1") : QStringLiteral("0"));
                }
                const auto format = clip.getFormat();
                // The format travels as its number in text form, not as a name.
                if (format != xmog_null)
                    record.insert(key::FORMAT, QString::number(format.getValue()));
            } else if (dev::CGInventoryItem::dyna_cast(media) != xmog_null) {
                // For these items the slug serves as the style as well, so it is stored under both
                // keys.
                record.insert(key::STYLE, slug);
            }
            records.append(record);
        }
    }
    // The caller takes ownership, by Qt's convention for mimeData(). Before initialize() the data
    // holds an encoded empty list.
    auto* mime = new QMimeData;
    mime->setData(playlist::mime::INVENTORY_OBJECT, Oxa_RecordListCodec::encode(records));
    return mime;
}

Qt::ItemFlags Oxa_InventoryModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the space outside the rows: nothing there can be dragged.
    if (!index.isValid())
        return QAbstractItemModel::flags(index);
    Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid));
    // What the base class gives an index of this model, without its call: a view asks for the flags of
    // every row each time it lays them out.
    if (index.model() != this)
        return QAbstractItemModel::flags(index) | Qt::ItemIsDragEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

Oxa_InventoryModel::MediaItem Oxa_InventoryModel::getMediaItem(int row) const
{
    // A null handle before initialize(). The row goes to the framework unchecked, so callers must
    // pass an existing one.
    return d->framework ? d->framework->getMediaItem(row) : MediaItem();
}

Oxa_InventoryModel::AutomationID Oxa_InventoryModel::getChannelGroupID(int row) const
{
    return d->framework ? d->framework->getChannelGroupID(row) : AutomationID();
}

int Oxa_InventoryModel::getCompositeProtection(int row) const
{
    // Before initialize() the answer is -1, which data() reads as unprotected.
    return d->framework ? d->framework->getCompositeProtection(row) : -1;
}

int Oxa_InventoryModel::getModelIndex(const QString& objectId, const AutomationID& channelGroupId) const
{
    // -1 is no row number, so it can stand for "no such row" before initialize(). An ID is looked
    // up together with its channel group.
    return d->framework ? d->framework->getModelIndex(toJavaString(objectId), channelGroupId) : -1;
}

// Columns of states, durations and dates begin with the highest value, so the newest dates come
// first; text columns begin at A.
Qt::SortOrder Oxa_InventoryModel::getDefaultSortOrder(int column)
{
    switch (column) {
    case StatusColumn:
    case ProtectionColumn:
    case DurationColumn:
    case LastModifiedColumn:
        return Qt::DescendingOrder;
    default:
        return Qt::AscendingOrder;
    }
}

void Oxa_InventoryModel::setSearchString(const QString& text, int field)
{
    // A search set before initialize() is dropped, not kept for later.
    if (d->framework)
        d->framework->setSearchString(toJavaString(text), field);
}

void Oxa_InventoryModel::renameItem(const QString& objectId, const QString& newObjectId, const QString& newSlug,
                                    const AutomationID& channelGroupId)
{
    // Returns no result: a refusal comes back through Impl::renameFailed(), which alerts the
    // operator.
    if (d->framework)
        d->framework->renameItem(toJavaString(objectId), toJavaString(newObjectId), toJavaString(newSlug),
                                 channelGroupId);
}

void Oxa_InventoryModel::deleteItems(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds)
{
    // As with renaming, refused items are reported later, by Impl::deleteFailed().
    if (d->framework)
        d->framework->deleteItems(objectIds, channelGroupIds);
}

void Oxa_InventoryModel::refreshMetadata(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds)
{
    if (d->framework)
        d->framework->refreshMetadata(objectIds, channelGroupIds);
}

void Oxa_InventoryModel::deleteProtectItems(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds,
                                            bool protect)
{
    if (d->framework)
        d->framework->deleteProtectItems(objectIds, channelGroupIds, protect);
}

void Oxa_InventoryModel::setTransferStatus(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds,
                                           bool transferring)
{
    if (d->framework)
        d->framework->setTransferStatus(objectIds, channelGroupIds, transferring);
}

bool Oxa_InventoryModel::supportsDelete(AutomationID channelGroupId) const
{
    // The && keeps the framework from being asked before it exists; the answer is then false.
    return d->framework && d->framework->supportsDelete(channelGroupId);
}

bool Oxa_InventoryModel::supportsDeleteProtect(AutomationID channelGroupId) const
{
    return d->framework && d->framework->supportsDeleteProtect(channelGroupId);
}

bool Oxa_InventoryModel::supportsRename(AutomationID channelGroupId) const
{
    return d->framework && d->framework->supportsRename(channelGroupId);
}

bool Oxa_InventoryModel::supportsRenameSlug(AutomationID channelGroupId) const
{
    return d->framework && d->framework->supportsRenameSlug(channelGroupId);
}

bool Oxa_InventoryModel::supportsSetTransferStatus(AutomationID channelGroupId) const
{
    return d->framework && d->framework->showsTransferStatus(channelGroupId);
}

bool Oxa_InventoryModel::supportsRefreshMetadata(AutomationID channelGroupId) const
{
    using com::pelk::automation::news::framework::channel::ChannelGroupProvider;
    // Looks the group up in the provider and not in the framework model, so this answer does not
    // depend on initialize(). An unknown group gives false.
    const auto group = ChannelGroupProvider::getInstance().getChannelGroup(channelGroupId);
    if (group == xmog_null)
        return false;
    return group.getAutomationDeviceType().equals(dev::AutomationDeviceType::VIDEO_VDS());
}

void Oxa_InventoryModel::setShowWarnings(bool show)
{
    // Relaxed order is enough, as no other data is published along with the flag. Cells take the
    // new icon when a view next asks for the decoration.
    g_showWarnings.store(show, std::memory_order_relaxed);
}

bool Oxa_InventoryModel::isShowWarnings()
{
    return g_showWarnings.load(std::memory_order_relaxed);
}

// The framework changes its rows between the begin and the end it reports: at the end the count must
// be what the begin announced, or views and the framework no longer agree on the rows.
void Oxa_InventoryModel::doBeginInsertRows(int first, int last)
{
    // Changes must not nest, and first may equal the row count, which means appending.
    Q_ASSERT(d->announcedRows < 0 && first >= 0 && first <= last && first <= rowCount());
    // With 10 rows, inserting 3 to 5 announces 13.
    d->announcedRows = rowCount() + (last - first + 1);
    beginInsertRows(QModelIndex(), first, last);
}

void Oxa_InventoryModel::doEndInsertRows()
{
    Q_ASSERT(rowCount() == d->announcedRows);
    d->announcedRows = -1;
    // Renewed before endInsertRows(), because views answer that signal by calling index(), which
    // with the old count would refuse the last of the new rows.
    d->shownRows = rowCount();
    endInsertRows();
}

void Oxa_InventoryModel::doBeginRemoveRows(int first, int last)
{
    // Unlike an insertion, a removal must lie wholly within the existing rows.
    Q_ASSERT(d->announcedRows < 0 && first >= 0 && first <= last && last < rowCount());
    // With 10 rows, removing 3 to 5 announces 7.
    d->announcedRows = rowCount() - (last - first + 1);
    beginRemoveRows(QModelIndex(), first, last);
}

void Oxa_InventoryModel::doEndRemoveRows()
{
    Q_ASSERT(rowCount() == d->announcedRows);
    d->announcedRows = -1;
    // Lowered before endRemoveRows(), so views cannot get an index for a row that is gone.
    d->shownRows = rowCount();
    endRemoveRows();
}

void Oxa_InventoryModel::doDataChanged(int topRow, int leftColumn, int bottomRow, int rightColumn)
{
    Q_ASSERT(topRow >= 0 && topRow <= bottomRow && bottomRow < rowCount());
    Q_ASSERT(leftColumn >= 0 && leftColumn <= rightColumn && rightColumn < ColumnCount);
    // Both corners are inclusive and must be rows that shownRows covers, or index() would return
    // an invalid index for the signal.
    Q_EMIT dataChanged(index(topRow, leftColumn), index(bottomRow, rightColumn));
}

void Oxa_InventoryModel::doReset()
{
    beginResetModel();
    // Taken between the two reset signals, so views that ask again after the end meet the new
    // count.
    d->shownRows = rowCount();
    endResetModel();
}

void Oxa_InventoryModel::customEvent(QEvent* event)
{
    // The class decides, not the event number. The framework is tested because the event may reach
    // a model that has none yet.
    if (dynamic_cast<ChangesPendingQEvent*>(event) && d->framework)
        d->framework->applyPendingChanges();
}

} // namespace pelk::oxa::ui::inventory
