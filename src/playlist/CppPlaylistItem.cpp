/*
 * Keeps an item's framework values as Qt texts and plain numbers, so that most getters only return
 * a stored value. The constructor reads them all once; applyModelChangeEvent() then re-reads just
 * those that a change concerns, through the same Impl readers. Between events the stored values
 * stay as they are, whatever the framework holds. A wrapper of a null item keeps the defaults and
 * ignores events. Reading is not free of effects: finding the item playing starts a recomputation
 * over its whole playlist.
 */
#include "playlist/CppPlaylistItem.h"

#include "playlist/CppPlaylistNode_p.h"

#include "playlist/CppItemTransportStatus.h"
#include "playlist/CppPlaylistNodeType.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/framework/thumbnail/IThumbnail.h"
#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistHelpers.h"
#include "com/pelk/automation/news/framework/playlist/rules/OperatorFactory.h"
#include "com/pelk/automation/news/framework/settings/PlaylistControllerSettings.h"

#include <QByteArray>
#include <QPixmap>
#include <QSet>

#include <boost/make_shared.hpp>

namespace pelk::oxa::ui::playlist {

namespace pl = com::pelk::automation::news::framework::playlist;
namespace dev = com::pelk::automation::framework::device;
using com::pelk::workgroup::media::timecode::TimecodeStringFormat;
using util::nonNullText;
using util::toJavaString;
using util::toQString;

namespace {

// Keys into the item's transient user data. CustomKey changes are matched against the same
// constants, so reading and refreshing stay in step.
const char kTimeRemainingKey[] = "playout.time.remaining";
const char kThumbnailKey[] = "playlist.thumbnail";
const char kTimeOfDayKey[] = "playout.time.ofday";

// Framework field numbers of an item.
enum ItemField
{
    // This number alone does not say what changed; the event's key does.
    CustomKey = 0,
    ObjectId = 64,
    Slug = 65,
    ItemChannel = 66,
    ChannelGroup = 67,
    Playability = 68,
    TransportStatus = 69,
    TriggerType = 70,
    EdMarks = 71,
    EdDuration = 72,
    EdMarksIn = 76,
    EdMarksOut = 77,
    OverrideChannel = 78,
    PlayoutFlags = 79,
    Break = 80,
    Format = 81,
    PlayCount = 514,
    LoopCount = 515,
    CurrentLoopCount = 516,
    LoadedObjectId = 517,
    GpiOut = 520,
    CurrentPlayCount = 521
};

// Channel names, channel group names and format texts come from a small set that thousands of items
// repeat: each thread keeps one copy of each (up to a bound) for its wrappers to share.
QString pooled(const QString& text)
{
    // At the bound the pool stops taking new texts but still shares those it has. Nothing is ever
    // removed from it.
    constexpr qsizetype kMaxPooled = 1024;
    thread_local QSet<QString> pool;
    if (text.isEmpty())
        return text;
    // Returning the pooled string, not the equal argument, is what saves memory: QString copies
    // share one buffer, and the argument's own can then be released.
    if (const auto found = pool.constFind(text); found != pool.cend())
        return *found;
    if (pool.size() < kMaxPooled)
        pool.insert(text);
    return text;
}

// The same text as one the wrapper already holds shares that one's storage.
QString sharedWith(const QString& text, const QString& held)
{
    return text == held ? held : text;
}

// Values that most items leave empty: only the items that have one (a playing item, a thumbnail, a GPI
// output) hold this record, so the many that do not stay small.
struct RareValues
{
    // These defaults equal emptyText(), so a text getter that falls back to it answers the same
    // with an untouched record as with none.
    QString timeRemainingText = nonNullText();
    QString timeOfDayText = nonNullText();
    QIcon thumbnailIcon;
    QImage thumbnailImage;
    QString gpiOutText = nonNullText();
};

const QString& emptyText()
{
    // Static because getters return it by reference, which must outlive the call.
    static const QString empty = nonNullText();
    return empty;
}

} // namespace

// Largest members first: a cache holds many of these.
struct CppPlaylistItem::Values
{
    CppAutomationID channelGroupId;
    QString itemChannel;
    QString overrideChannel;
    QString edDurText;
    QString edStartText;
    QString slug;
    QString objectId;
    QString channelGroupName;
    QString shotboxEffectiveChannel;
    QString formatText;
    QString loadedObjectId;
    // Null until the first non-empty rare value arrives, so getters must test it before use.
    std::unique_ptr<RareValues> rare;
    std::int64_t playoutFlags = 0;
    // -1 means no known category; other values are positions in the list of readDeviceCategory().
    int deviceCategory = -1;
    int triggerType = 0;
    int loopCount = 1;
    int currentLoopCount = 0;
    int playCount = 0;
    int currentPlayCount = 0;
    int transportStatus = 0;
    int playability = 0;
    bool loopItem = false;
    bool isBreak = false;
    bool shotboxOverride = false;

    // Empty values of an item without the rare record read as that record's defaults.
    template <typename T>
    void setRare(T RareValues::*field, T value, bool empty)
    {
        // Only a non-empty value creates the record. Once it exists, empty values are stored too,
        // or a cleared text would go on showing its old content. The record is not dropped when
        // all its values are empty again.
        if (!rare) {
            if (empty)
                return;
            rare = std::make_unique<RareValues>();
        }
        rare.get()->*field = std::move(value);
    }
    void setRareText(QString RareValues::*field, QString text)
    {
        // Tested before the move, since the content of a moved-from string must not be relied on.
        const bool empty = text.isEmpty();
        setRare(field, std::move(text), empty);
    }
};

// Holds the handle and the readers shared by the constructor and applyModelChangeEvent(). The
// readers do not test the item for null; both callers do so before using them.
struct CppPlaylistItem::Impl
{
    pl::IItem item;
    Values values;

    // Fetched on each call and not kept, so each read goes through the data object the item
    // returns at that moment.
    pl::IItemData data() const { return item.getItemData(); }

    void readDeviceCategory();
    void readItemChannel()
    {
        values.itemChannel = pooled(toQString(data().getItemChannel()));
        // No change event is handled for the shotbox values themselves, so they are refreshed with
        // either channel.
        readShotbox();
    }
    void readOverrideChannel()
    {
        values.overrideChannel = pooled(toQString(data().getOverrideChannel()));
        readShotbox();
    }
    void readShotbox()
    {
        const auto shotbox = pl::rules::OperatorFactory::getShotboxOperator();
        values.shotboxOverride = shotbox.hasOverrideChannel(item);
        values.shotboxEffectiveChannel = pooled(toQString(shotbox.getEffectiveChannel(item)));
    }
    void readEdDuration()
    {
        const auto tc = data().getItemEdDur();
        values.edDurText = tc == xmog_null ? nonNullText()
                                           : toQString(tc.withStringFormat(TimecodeStringFormat::LITERAL()).toString());
    }
    void readEdStart()
    {
        const auto tc = data().getItemEdStart();
        // Unlike the duration, the start is converted without asking for the LITERAL format.
        values.edStartText = nonNullText(tc);
    }
    void readChannelGroup();
    void readTransportStatus();
    void readThumbnail();
    QString readTransientText(const char* key) const
    {
        const java::lang::String javaKey = toJavaString(QLatin1String(key));
        if (!item.containsTransientUserDataKey(javaKey))
            return nonNullText();
        // A value that is no Java string comes out of the cast as null, and nonNullText() turns
        // that into text as well.
        const auto text = java::lang::String::dyna_cast(item.getTransientUserData(javaKey));
        return nonNullText(text);
    }
    void readFormat()
    {
        const auto format = data().getFormat();
        values.formatText = format == xmog_null ? nonNullText() : pooled(toQString(format.toString()));
    }
};

void CppPlaylistItem::Impl::readDeviceCategory()
{
    try {
        const auto category = pl::ItemDataHelper::getDeviceCategory(item);
        // The position found becomes the stored number, which getDeviceCategory() casts to
        // CppAutomationDeviceCategory::Value, so this order must match that enum. A CG item gets
        // 1; a null or unlisted category leaves -1.
        const dev::AutomationDeviceCategory known[] = {dev::AutomationDeviceCategory::VIDEO(),
                                                       dev::AutomationDeviceCategory::CG(),
                                                       dev::AutomationDeviceCategory::SS(),
                                                       dev::AutomationDeviceCategory::GPI()};
        values.deviceCategory = -1;
        for (int i = 0; i < 4; ++i) {
            if (category != xmog_null && category.equals(known[i]))
                values.deviceCategory = i;
        }
    } catch (const java::lang::Throwable& failure) {
        // Only a channel group failure counts as "no category". Anything else is rethrown as the
        // original exception.
        if (com::pelk::automation::news::framework::channel::ChannelGroupException::dyna_cast(failure) == xmog_null)
            throw;
        // Needed although -1 is also set above: if getDeviceCategory() throws, that line is not
        // reached and the category read for the previous channel would remain.
        values.deviceCategory = -1;
    }
}

void CppPlaylistItem::Impl::readChannelGroup()
{
    values.channelGroupId = CppAutomationID(data().getChannelGroupID());
    // Cleared before the lookup, so a null ID or a group the provider does not find leaves no name
    // from the previous group. The ID itself is kept even when no group is found.
    values.channelGroupName = nonNullText();
    if (!values.channelGroupId.isNull()) {
        const auto group = com::pelk::automation::news::framework::channel::ChannelGroupProvider::getInstance()
                               .getChannelGroup(values.channelGroupId.getJavaAutomationID());
        if (group != xmog_null)
            values.channelGroupName = pooled(toQString(group.getName()));
    }
}

void CppPlaylistItem::Impl::readTransportStatus()
{
    values.transportStatus = pl::ItemDataHelper::getTransportStatusValue(item);
    // The status is already stored here, so leaving early loses nothing. The constructor comes
    // this way too, so wrapping an item that is already playing also starts the recomputation
    // below.
    if (values.transportStatus != CppItemTransportStatus::PLAYING)
        return;
    // The item has started playing: let the framework recompute the playlist's times of day from it.
    pl::IPlaylistNode root = item;
    // Climbs to the topmost node, with root one step behind parent. For an item two levels below
    // its playlist, root goes from the item to the node between and then to the playlist, whose
    // null parent ends the loop.
    for (pl::IPlaylistNode parent = root.getParent(); parent != xmog_null; parent = parent.getParent())
        root = parent;
    // An item whose topmost node is not a playlist, such as one without a parent, is left alone.
    if (root.getPlaylistNodeTypeValue() == CppPlaylistNodeType::PLAYLIST)
        pl::PlaylistTraverser::traverse(root, pl::TimeOfDayUpdater(item));
}

void CppPlaylistItem::Impl::readThumbnail()
{
    // The old picture goes first, so that each early return below leaves the item without a
    // thumbnail. Passing true for empty avoids creating the record just to clear it.
    values.setRare(&RareValues::thumbnailIcon, QIcon(), true);
    values.setRare(&RareValues::thumbnailImage, QImage(), true);
    const java::lang::String key = toJavaString(QLatin1String(kThumbnailKey));
    if (!item.containsTransientUserDataKey(key))
        return;
    const auto thumbnail =
        com::pelk::automation::framework::thumbnail::IThumbnail::dyna_cast(item.getTransientUserData(key));
    if (thumbnail == xmog_null)
        return;
    const xmog_java_byte_array bytes = thumbnail.getBytes();
    // The bytes need no initial value because to_native() overwrites them. A null array gives size
    // 0, the copy is skipped, and loading the empty data fails, which ends the read.
    QByteArray jpeg(bytes == xmog_null ? 0 : bytes.length(), Qt::Uninitialized);
    if (!jpeg.isEmpty())
        bytes.to_native(reinterpret_cast<signed char*>(jpeg.data()), 0, static_cast<int>(jpeg.size()));
    QPixmap pixmap;
    if (!pixmap.loadFromData(jpeg, "JPEG"))
        return;
    QIcon icon(pixmap);
    values.setRare(&RareValues::thumbnailImage, pixmap.toImage(), false);
    // Asked before the call because the icon is moved in the same argument list.
    const bool none = icon.isNull();
    values.setRare(&RareValues::thumbnailIcon, std::move(icon), none);
}

// Members are built in the order they are declared, so node and impl exist when the wrapper's
// constructor starts to fill them through references. With wrapper declared first it would write
// into objects not yet built. The wrapper keeps a pointer to impl, so a block must stay where it
// was built.
struct CppPlaylistItem::Block
{
    explicit Block(const pl::IItem& item) : wrapper(impl, node, item) {}

    CppPlaylistNode::Impl node;
    Impl impl;
    CppPlaylistItem wrapper; // destroyed first
};

CppPlaylistItem::CppPlaylistItem(Impl& impl, CppPlaylistNode::Impl& nodeImpl, const pl::IItem& item)
    : CppPlaylistNode(nodeImpl, item), d(&impl)
{
    // Set before the null test, so the getters of a null item's wrapper find the default values.
    v = &d->values;
    d->item = item;
    if (item == xmog_null)
        return;
    auto& values = d->values;
    values.channelGroupId = CppAutomationID(d->data().getChannelGroupID());
    d->readDeviceCategory();
    d->readItemChannel();
    d->readOverrideChannel();
    d->readEdDuration();
    d->readEdStart();
    values.slug = toQString(d->data().getItemSlug());
    values.playoutFlags = d->data().getPlayoutFlags();
    values.objectId = toQString(d->data().getObjID());
    values.triggerType = pl::ItemDataHelper::getItemTriggerTypeValue(item);
    values.loopCount = d->data().getLoopCount();
    values.loopItem = pl::ItemDataHelper::isLoopItem(item);
    values.currentLoopCount = d->data().getCurrentLoopCount();
    values.playCount = d->data().getPlayCount();
    values.currentPlayCount = d->data().getCurrentPlayCount();
    d->readChannelGroup();
    d->readTransportStatus();
    values.playability = pl::ItemDataHelper::getPlayabilityValue(item);
    values.setRareText(&RareValues::timeRemainingText, d->readTransientText(kTimeRemainingKey));
    // Comes after the transport status, whose read may recompute the playlist's times of day; a
    // text which that leaves under this key is picked up here.
    values.setRareText(&RareValues::timeOfDayText, d->readTransientText(kTimeOfDayKey));
    d->readThumbnail();
    values.isBreak = item.isBreak();
    d->readFormat();
    // Must follow the read of objectId, as the two can share storage only if that text is already
    // there.
    values.loadedObjectId = sharedWith(toQString(d->data().getLoadedObjID()), values.objectId);
    values.setRareText(&RareValues::gpiOutText, toQString(pl::ItemDataHelper::getGPIOutAsString(item)));
}

CppPlaylistItem::~CppPlaylistItem() = default;

boost::shared_ptr<CppPlaylistItem> CppPlaylistItem::makeItem(const pl::IItem& item)
{
    // One allocation: the shared count, the wrapper and both implementation objects.
    const auto block = boost::make_shared<Block>(item);
    // This shared_ptr points at the wrapper but shares the block's count, so the whole block lives
    // until the last copy is gone.
    return boost::shared_ptr<CppPlaylistItem>(block, &block->wrapper);
}

// Uses the event only to learn which field changed and reads the value afresh from the framework,
// so applying an event late or twice still stores the current value. Events other than item field
// changes are ignored. Which item the event concerns is not checked here: the caller must pass on
// only those of the wrapped item.
void CppPlaylistItem::applyModelChangeEvent(const pl::ModelChangeEvent& event)
{
    const auto change = pl::ModelItemFieldChange::dyna_cast(event);
    if (change == xmog_null || d->item == xmog_null)
        return;
    auto& values = d->values;
    switch (change.getItemFieldValue()) {
    case CustomKey: {
        const java::lang::Object key = change.getKey();
        if (key == xmog_null)
            break;
        // Java equals() compares the key's content, so a newly made string matches. Other keys
        // fall through and change nothing.
        if (key.equals(toJavaString(QLatin1String(kTimeRemainingKey))))
            values.setRareText(&RareValues::timeRemainingText, d->readTransientText(kTimeRemainingKey));
        else if (key.equals(toJavaString(QLatin1String(kThumbnailKey))))
            d->readThumbnail();
        else if (key.equals(toJavaString(QLatin1String(kTimeOfDayKey))))
            values.setRareText(&RareValues::timeOfDayText, d->readTransientText(kTimeOfDayKey));
        break;
    }
    case ObjectId:
        values.objectId = toQString(d->data().getObjID());
        break;
    case Slug:
        values.slug = toQString(d->data().getItemSlug());
        break;
    case ItemChannel:
        d->readItemChannel();
        // The category has no case of its own in this switch; it is refreshed here and with the
        // channel group.
        d->readDeviceCategory();
        break;
    case ChannelGroup:
        d->readChannelGroup();
        d->readDeviceCategory();
        break;
    case Playability:
        values.playability = pl::ItemDataHelper::getPlayabilityValue(d->item);
        break;
    case TransportStatus:
        d->readTransportStatus();
        break;
    case TriggerType:
        values.triggerType = pl::ItemDataHelper::getItemTriggerTypeValue(d->item);
        break;
    case EdMarks:
    case EdMarksIn:
    case EdMarksOut:
        // A change to either mark refreshes both texts, while a change of duration alone leaves
        // the start as it is.
        d->readEdStart();
        d->readEdDuration();
        break;
    case EdDuration:
        d->readEdDuration();
        break;
    case OverrideChannel:
        d->readOverrideChannel();
        break;
    case PlayoutFlags:
        values.playoutFlags = d->data().getPlayoutFlags();
        break;
    case Break:
        values.isBreak = d->item.isBreak();
        break;
    case Format:
        d->readFormat();
        break;
    case PlayCount:
        values.playCount = d->data().getPlayCount();
        break;
    case LoopCount:
        values.loopCount = d->data().getLoopCount();
        // Has no case of its own, so it is refreshed along with the loop count.
        values.loopItem = pl::ItemDataHelper::isLoopItem(d->item);
        break;
    case CurrentLoopCount:
        values.currentLoopCount = d->data().getCurrentLoopCount();
        break;
    case LoadedObjectId:
        values.loadedObjectId = sharedWith(toQString(d->data().getLoadedObjID()), values.objectId);
        break;
    case GpiOut:
        values.setRareText(&RareValues::gpiOutText, toQString(pl::ItemDataHelper::getGPIOutAsString(d->item)));
        break;
    case CurrentPlayCount:
        values.currentPlayCount = d->data().getCurrentPlayCount();
        break;
    default:
        // Field numbers without a case leave the stored values untouched.
        break;
    }
}

int CppPlaylistItem::getPlaylistNodeTypeValue() const
{
    return CppPlaylistNodeType::ITEM;
}

pl::IItem CppPlaylistItem::getJavaItem() const
{
    return d->item;
}

CppAutomationDeviceCategory::Value CppPlaylistItem::getDeviceCategory() const
{
    return CppAutomationDeviceCategory::Value(v->deviceCategory);
}

const QString& CppPlaylistItem::getItemChannelAsString() const
{
    return v->itemChannel;
}

const QString& CppPlaylistItem::getOverrideChannelAsString() const
{
    return v->overrideChannel;
}

const QString& CppPlaylistItem::getItemEdDurAsString() const
{
    return v->edDurText;
}

const QString& CppPlaylistItem::getItemEdStartAsString() const
{
    return v->edStartText;
}

const QString& CppPlaylistItem::getItemSlug() const
{
    return v->slug;
}

const QString& CppPlaylistItem::getObjID() const
{
    return v->objectId;
}

std::int64_t CppPlaylistItem::getPlayoutFlags() const
{
    return v->playoutFlags;
}

const QString& CppPlaylistItem::getFormatAsString() const
{
    return v->formatText;
}

const QString& CppPlaylistItem::getGPIOutAsString() const
{
    // Refers to storage inside the wrapper, so a later event can change the text behind the
    // reference; copy it to keep it.
    return v->rare ? v->rare->gpiOutText : emptyText();
}

int CppPlaylistItem::getItemTriggerTypeValue() const
{
    return v->triggerType;
}

const QString& CppPlaylistItem::getLoadedObjID() const
{
    return v->loadedObjectId;
}

int CppPlaylistItem::getLoopCount() const
{
    return v->loopCount;
}

bool CppPlaylistItem::isLoopItem() const
{
    return v->loopItem;
}

int CppPlaylistItem::getCurrentLoopCount() const
{
    return v->currentLoopCount;
}

int CppPlaylistItem::getPlayCount() const
{
    return v->playCount;
}

int CppPlaylistItem::getCurrentPlayCount() const
{
    return v->currentPlayCount;
}

const CppAutomationID& CppPlaylistItem::getChannelGroupID() const
{
    return v->channelGroupId;
}

const QString& CppPlaylistItem::getChannelGroupAsString() const
{
    return v->channelGroupName;
}

int CppPlaylistItem::getTransportStatusValue() const
{
    return v->transportStatus;
}

int CppPlaylistItem::getPlayabilityValue() const
{
    return v->playability;
}

bool CppPlaylistItem::isNullItem() const
{
    // A CG item counts as present even without an object ID. An item of no known category (-1)
    // without one counts as null.
    return v->objectId.isEmpty() && v->deviceCategory != CppAutomationDeviceCategory::CG;
}

bool CppPlaylistItem::isBreak() const
{
    return v->isBreak;
}

QString CppPlaylistItem::getEffectiveChannelAsString() const
{
    // With item channel "A" and no override the answer is "A". With override "B" it is "B" for a
    // graphic device; for others it is "<B>" while autocue and strong ripple are both enabled,
    // else "B". The settings are asked on each call, so the answer can change without an event.
    // The text may be built here, hence the return by value.
    if (v->overrideChannel.isEmpty())
        return v->itemChannel;
    if (pl::PlaylistDataHelper::isGraphicDevice(v->channelGroupId.getJavaAutomationID()))
        return v->overrideChannel;
    const auto settings = com::pelk::automation::news::framework::settings::PlaylistControllerSettings::getInstance();
    if (settings.isAutocueEnabled() && settings.isStrongRippleEnabled())
        return QLatin1Char('<') + v->overrideChannel + QLatin1Char('>');
    return v->overrideChannel;
}

const QString& CppPlaylistItem::getTimeRemainingAsString() const
{
    if (v->rare)
        return v->rare->timeRemainingText;
    static const QString none; // a wrapper of a null item has read nothing
    // The other rare texts read as emptyText() for a null item; this getter returns a
    // default-constructed QString instead.
    return d->item == xmog_null ? none : emptyText();
}

const QString& CppPlaylistItem::getTimeOfDayAsString() const
{
    return v->rare ? v->rare->timeOfDayText : emptyText();
}

bool CppPlaylistItem::hasShotboxItemOverrideChannel() const
{
    return v->shotboxOverride;
}

const QString& CppPlaylistItem::getShotboxItemEffectiveChannel() const
{
    return v->shotboxEffectiveChannel;
}

bool CppPlaylistItem::hasPlaylistThumbnail() const
{
    // The record may exist for a text alone, so the icon has to be tested as well.
    return v->rare && !v->rare->thumbnailIcon.isNull();
}

const QIcon& CppPlaylistItem::getPlaylistThumbnailIcon() const
{
    // Static, so that the returned reference stays valid when the item has no record.
    static const QIcon none;
    return v->rare ? v->rare->thumbnailIcon : none;
}

const QImage& CppPlaylistItem::getPlaylistThumbnailImage() const
{
    static const QImage none;
    return v->rare ? v->rare->thumbnailImage : none;
}

} // namespace pelk::oxa::ui::playlist
