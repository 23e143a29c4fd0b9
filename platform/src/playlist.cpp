// The playlist family: nodes, their data, helpers, change events and the local index.

#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistHelpers.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistNodeLocalIndex.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistProvider.h"
#include "detail/framework.h"
#include "detail/listeners.h"
#include "java/util/ArrayList.h"
#include "pelk/sim/FrameworkThreads.h"
#include "store/hooks.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

using namespace xmog_detail;

namespace com::pelk::automation::news::framework::playlist {

namespace {

// Uses the local time zone, and localtime_r writes into this call's own tm, so threads formatting
// times together do not share a buffer. Each part is padded to two digits: five past nine and
// seven seconds gives "09:05:07".
std::string timeOfDayText(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

// A node goes in before its children, and children keep their order: a story S with items A and B
// gives S, A, B. It takes no lock, so the caller must hold the model lock, and it appends to what
// out already holds, so the caller clears it between batches.
void preOrder(const std::shared_ptr<NodeBody>& node, std::vector<std::shared_ptr<NodeBody>>& out)
{
    out.push_back(node);
    for (const auto& c : node->children)
        preOrder(c, out);
}

// Each item from `from` on starts when the one before it ends. Stamped a few nodes per hold of the
// model lock, giving way to whoever waits for it between two holds, so that readers on other threads
// (the views among them) wait for a few stamps, not for the whole running order; a time that stays
// the same is not stamped again (no change, no event).
void stampTimesOfDay(const std::shared_ptr<NodeBody>& root, const std::shared_ptr<ItemBody>& from, long long start)
{
    // The limit is tested only between top-level nodes, never inside one. With 31 nodes collected
    // and a next story that brings 10 more, that hold covers 41.
    constexpr std::size_t kNodesPerHold = 32;
    // A snapshot of the root's children, so that the position in it stays valid while the lock is
    // released between batches. Nodes added after it was taken are not visited in this pass.
    std::vector<std::shared_ptr<NodeBody>> top;
    {
        const ModelLock lock;
        top = root->children;
    }
    const String key = String::fromUtf8("playout.time.ofday");
    auto time = static_cast<std::time_t>(start);
    // Kept across batches. Items ahead of the starting one keep the times they have, and if the
    // starting item is not met at all, nothing is stamped.
    bool reached = false;
    std::vector<std::shared_ptr<NodeBody>> nodes;
    for (std::size_t next = 0; next < top.size();) {
        {
            const ModelLock lock;
            nodes.clear();
            for (; next < top.size() && nodes.size() < kNodesPerHold; ++next) {
                // A child removed or moved since the snapshot has another parent or none. It is
                // skipped with everything below it, so its durations do not push back the later
                // items either.
                if (top[next]->parent.lock() == root) // still there
                    preOrder(top[next], nodes);
            }
            for (const auto& node : nodes) {
                // Other nodes, such as stories, get no time of their own; the walk only passes
                // through them to reach their items.
                auto item = std::dynamic_pointer_cast<ItemBody>(node);
                if (!item)
                    continue;
                // Compares bodies, not values, and stays true once set. The starting item itself
                // is stamped with the unchanged start time.
                reached = reached || item == from;
                if (!reached)
                    continue;
                const String text = String::fromUtf8(timeOfDayText(time));
                auto& data = item->userData;
                const auto entry = std::find_if(data.begin(), data.end(), [&key](const auto& e) { return e.first.equals(key); });
                // Goes through the public setter because that also reports the change to
                // listeners. The setter takes the model lock again on this thread, so the lock has
                // to be recursive.
                if (entry == data.end() || !entry->second.equals(text))
                    IPlaylistNode(adopt, item).setTransientUserData(key, text);
                const auto& dur = item->values.edDur;
                // An item without a duration moves the clock on by nothing, so the item after it
                // gets the same time.
                if (dur != xmog_null) {
                    const long long rate = std::stoll(dur.getFrameRate().toUtf8());
                    // The division yields whole seconds: 260 frames at rate 25 add 10. A rate of
                    // zero or less is replaced by 25, which also prevents a division by zero. A
                    // rate text that does not begin with a number makes stoll throw above, which
                    // ends the whole pass.
                    time += static_cast<std::time_t>(dur.getFrames() / (rate > 0 ? rate : 25));
                }
            }
        }
        // Must stay outside the block above: the model lock has to be released before other
        // threads can be let in.
        ModelLock::giveWay();
    }
}

// What the latest request asked for, on a framework thread; requests made meanwhile wait for the next
// round.
void stampTimesOfDay(const std::shared_ptr<PlaylistBody>& playlist)
{
    const auto request = playlist->timesOfDay;
    for (;;) {
        std::shared_ptr<ItemBody> from;
        long long start = 0;
        {
            std::lock_guard<std::mutex> lock(request->mutex);
            // The test for a waiting request and the clearing of scheduled happen under one lock.
            // So traverse() either leaves its request while scheduled is still true, and this loop
            // finds it, or it sees false and posts a new task. No request can fall between the
            // two.
            if (!request->from) {
                request->scheduled = false;
                return;
            }
            // Emptying the slot marks the request as taken. The item and its start time are read
            // under the same lock, so they always come from the same traverse() call.
            from = std::move(request->from);
            request->from.reset();
            start = request->start;
        }
        try {
            // Runs without the request's mutex, so traverse() can leave a newer request during a
            // long pass without waiting for it.
            stampTimesOfDay(playlist, from, start);
        } catch (...) {
            // The next request is scheduled afresh; the failure goes to the framework's log.
            std::lock_guard<std::mutex> lock(request->mutex);
            // If this stayed true, traverse() would go on leaving requests for a task that no
            // longer runs, and the times of this playlist would not be recomputed again.
            request->scheduled = false;
            throw;
        }
    }
}

} // namespace

XMOG_PROXY_IMPL(IPlaylistNode, NodeBody)

int IPlaylistNode::getPlaylistNodeTypeValue(xmog_localenv*, int) const
{
    requireNonNull("getPlaylistNodeTypeValue");
    const ModelLock lock;
    countCall();
    return bodyAs<NodeBody>()->type;
}

// The link to the parent is weak, so holding a child does not keep its parent alive. A node with
// no parent, or whose parent is gone, gives a null proxy.
IPlaylistNode IPlaylistNode::getParent(xmog_localenv*, int) const
{
    requireNonNull("getParent");
    const ModelLock lock;
    countCall();
    auto parent = bodyAs<NodeBody>()->parent.lock();
    return parent ? IPlaylistNode(adopt, parent) : IPlaylistNode();
}

int IPlaylistNode::getChildCount(xmog_localenv*, int) const
{
    requireNonNull("getChildCount");
    const ModelLock lock;
    countCall();
    return static_cast<int>(bodyAs<NodeBody>()->children.size());
}

IPlaylistNode IPlaylistNode::getChild(int index, xmog_localenv*, int) const
{
    requireNonNull("getChild");
    const ModelLock lock;
    countCall();
    const auto& children = bodyAs<NodeBody>()->children;
    // The negative test has to come before the cast, which would turn -1 into a huge unsigned
    // number. With three children, 0 to 2 are valid and anything else throws.
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        throwIndexOutOfBounds("child " + std::to_string(index) + " of " + std::to_string(children.size()));
    return IPlaylistNode(adopt, children[static_cast<std::size_t>(index)]);
}

// Looks through the entries one by one and compares with equals. A null key is not an error here:
// it matches nothing and the answer is false.
bool IPlaylistNode::containsTransientUserDataKey(const Object& key, xmog_localenv*, int) const
{
    requireNonNull("containsTransientUserDataKey");
    const ModelLock lock;
    countCall();
    for (const auto& entry : bodyAs<NodeBody>()->userData) {
        if (key != xmog_null && entry.first.equals(key))
            return true;
    }
    return false;
}

// An empty Object can mean that the key is missing or that null was stored under it;
// containsTransientUserDataKey() tells the two apart.
Object IPlaylistNode::getTransientUserData(const Object& key, xmog_localenv*, int) const
{
    requireNonNull("getTransientUserData");
    const ModelLock lock;
    countCall();
    for (const auto& entry : bodyAs<NodeBody>()->userData) {
        if (key != xmog_null && entry.first.equals(key))
            return entry.second;
    }
    return Object();
}

// Replaces the value of an equal key or appends a new entry, so a key occurs at most once as long
// as entries are added here. A null value is stored and does not remove the entry, while a null
// key throws.
void IPlaylistNode::setTransientUserData(const Object& key, const Object& value, xmog_localenv*, int) const
{
    requireNonNull("setTransientUserData");
    const ModelLock lock;
    if (key == xmog_null)
        throwNullPointer("transient user data key");
    auto& data = bodyAs<NodeBody>()->userData;
    const auto entry = std::find_if(data.begin(), data.end(), [&key](const auto& e) { return e.first.equals(key); });
    if (entry != data.end())
        entry->second = value;
    else
        data.emplace_back(key, value);
    // Only nodes of type 0, which save() labels as items, report the change. The old value is not
    // compared, so storing an equal value also sends an event; that is why stampTimesOfDay()
    // compares before it calls. The event is only queued here, under the model lock, and listeners
    // hear it later on a framework thread.
    if (bodyAs<NodeBody>()->type == 0)
        reportChange(std::static_pointer_cast<NodeBody>(m_body), ModelItemFieldChange(*this, key));
}

XMOG_PROXY_IMPL(IDurable, NodeBody)

void IDurable::save(xmog_localenv*, int) const
{
    requireNonNull("save");
    const ModelLock lock;
    auto* node = bodyAs<NodeBody>();
    // The label depends on the node type alone: type 0 is reported as an item, and any other type
    // as a story.
    operatorCall("save", node->type == 0 ? "save item" : "save story", node->id.toString().toUtf8());
}

XMOG_PROXY_IMPL(ItemTransportStatus, TransportStatusBody)

int ItemTransportStatus::getValue(xmog_localenv*, int) const
{
    requireNonNull("getValue");
    countCall();
    return bodyAs<TransportStatusBody>()->value;
}

XMOG_PROXY_IMPL(FollowOnTrigger, FollowOnTriggerBody)

FollowOnTrigger::FollowOnTrigger(int value) : Object(adopt, std::make_shared<FollowOnTriggerBody>(value)) {}

int FollowOnTrigger::getValue(xmog_localenv*, int) const
{
    requireNonNull("getValue");
    return bodyAs<FollowOnTriggerBody>()->value;
}

XMOG_PROXY_IMPL(IItemData, ItemBody)

#define ITEM_VALUES (countCall(), bodyAs<ItemBody>()->values)

String IItemData::getItemChannel(xmog_localenv*, int) const
{
    requireNonNull("getItemChannel");
    const ModelLock lock;
    // ITEM_VALUES counts the call and then yields the item's values, so each getter evaluates it
    // once. The null check and the model lock must come before it, as it reads the shared body
    // directly.
    return toJava(ITEM_VALUES.itemChannel);
}

String IItemData::getOverrideChannel(xmog_localenv*, int) const
{
    requireNonNull("getOverrideChannel");
    const ModelLock lock;
    return toJava(ITEM_VALUES.overrideChannel);
}

Timecode IItemData::getItemEdDur(xmog_localenv*, int) const
{
    requireNonNull("getItemEdDur");
    const ModelLock lock;
    return ITEM_VALUES.edDur;
}

Timecode IItemData::getItemEdStart(xmog_localenv*, int) const
{
    requireNonNull("getItemEdStart");
    const ModelLock lock;
    return ITEM_VALUES.edStart;
}

Timecode IItemData::getObjStart(xmog_localenv*, int) const
{
    requireNonNull("getObjStart");
    const ModelLock lock;
    return ITEM_VALUES.objStart;
}

Timecode IItemData::getObjDur(xmog_localenv*, int) const
{
    requireNonNull("getObjDur");
    const ModelLock lock;
    return ITEM_VALUES.objDur;
}

String IItemData::getRawItemEdStart(xmog_localenv*, int) const
{
    requireNonNull("getRawItemEdStart");
    const ModelLock lock;
    return toJava(ITEM_VALUES.rawItemEdStart);
}

String IItemData::getRawItemEdDur(xmog_localenv*, int) const
{
    requireNonNull("getRawItemEdDur");
    const ModelLock lock;
    return toJava(ITEM_VALUES.rawItemEdDur);
}

String IItemData::getItemSlug(xmog_localenv*, int) const
{
    requireNonNull("getItemSlug");
    const ModelLock lock;
    return toJava(ITEM_VALUES.slug);
}

String IItemData::getObjID(xmog_localenv*, int) const
{
    requireNonNull("getObjID");
    const ModelLock lock;
    return toJava(ITEM_VALUES.objId);
}

String IItemData::getLoadedObjID(xmog_localenv*, int) const
{
    requireNonNull("getLoadedObjID");
    const ModelLock lock;
    return toJava(ITEM_VALUES.loadedObjId);
}

AutomationID IItemData::getChannelGroupID(xmog_localenv*, int) const
{
    requireNonNull("getChannelGroupID");
    const ModelLock lock;
    return ITEM_VALUES.channelGroupId;
}

dev::VideoFormat IItemData::getFormat(xmog_localenv*, int) const
{
    requireNonNull("getFormat");
    const ModelLock lock;
    // Read into a local because a second use of the macro would count the call twice. A negative
    // number stands for no format and gives a null VideoFormat instead of a lookup.
    const int format = ITEM_VALUES.format;
    return format < 0 ? dev::VideoFormat() : dev::VideoFormat::getFormat(format);
}

long long IItemData::getPlayoutFlags(xmog_localenv*, int) const
{
    requireNonNull("getPlayoutFlags");
    const ModelLock lock;
    return ITEM_VALUES.playoutFlags;
}

long long IItemData::getFlags(xmog_localenv*, int) const
{
    requireNonNull("getFlags");
    const ModelLock lock;
    return ITEM_VALUES.flags;
}

int IItemData::getLoopCount(xmog_localenv*, int) const
{
    requireNonNull("getLoopCount");
    const ModelLock lock;
    return ITEM_VALUES.loopCount;
}

int IItemData::getCurrentLoopCount(xmog_localenv*, int) const
{
    requireNonNull("getCurrentLoopCount");
    const ModelLock lock;
    return ITEM_VALUES.currentLoopCount;
}

int IItemData::getPlayCount(xmog_localenv*, int) const
{
    requireNonNull("getPlayCount");
    const ModelLock lock;
    return ITEM_VALUES.playCount;
}

int IItemData::getCurrentPlayCount(xmog_localenv*, int) const
{
    requireNonNull("getCurrentPlayCount");
    const ModelLock lock;
    return ITEM_VALUES.currentPlayCount;
}

String IItemData::getStyle(xmog_localenv*, int) const
{
    requireNonNull("getStyle");
    const ModelLock lock;
    return toJava(ITEM_VALUES.style);
}

// Null means that the item has no style data at all, while an empty list means that it has data
// without fields. The list is built anew on each call, so a caller who changes it does not change
// the item.
java::util::List IItemData::getStyleData(xmog_localenv*, int) const
{
    requireNonNull("getStyleData");
    const ModelLock lock;
    const auto& data = ITEM_VALUES.styleData;
    if (!data)
        return java::util::List();
    auto list = java::util::ArrayList::create();
    for (const auto& field : *data)
        list.add(String::fromUtf8(field));
    return list;
}

String IItemData::getMosExternalMetadata(xmog_localenv*, int) const
{
    requireNonNull("getMosExternalMetadata");
    const ModelLock lock;
    return toJava(ITEM_VALUES.mosExternalMetadata);
}

// The model keeps only a yes or no for the trigger, so a new FollowOnTrigger with value 0 is made
// on each call. Two results for the same item are therefore different objects; without a trigger
// the result is null.
Object IItemData::getItemTrigger(xmog_localenv*, int) const
{
    requireNonNull("getItemTrigger");
    const ModelLock lock;
    return ITEM_VALUES.followOnTrigger ? Object(FollowOnTrigger(0)) : Object();
}

#undef ITEM_VALUES

XMOG_PROXY_IMPL(IItem, ItemBody)

IItemData IItem::getItemData(xmog_localenv*, int) const
{
    requireNonNull("getItemData");
    countCall();
    return IItemData(adopt, m_body);
}

bool IItem::isBreak(xmog_localenv*, int) const
{
    requireNonNull("isBreak");
    const ModelLock lock;
    countCall();
    // Only the lowest bit decides: flags of 5 make the item a break, flags of 4 do not. Stories
    // keep a separate boolean for this.
    return (bodyAs<ItemBody>()->values.flags & 0x1) != 0;
}

ItemTransportStatus IItem::getTransportStatus(xmog_localenv*, int) const
{
    requireNonNull("getTransportStatus");
    const ModelLock lock;
    countCall();
    const int status = bodyAs<ItemBody>()->values.transportStatus;
    // A negative status means that there is none and gives null. Callers of
    // ItemDataHelper::getTransportStatusValue() get 1 in the same case.
    return status < 0 ? ItemTransportStatus() : ItemTransportStatus(adopt, std::make_shared<TransportStatusBody>(status));
}

// The same node under another interface: save() on the result sees this item's own type and id.
IDurable IItem::asDurable() const
{
    return IDurable(adopt, m_body);
}

void IItem::savePlayoutData(xmog_localenv*, int) const
{
    requireNonNull("savePlayoutData");
    const ModelLock lock;
    operatorCall("save", "savePlayoutData", bodyAs<ItemBody>()->id.toString().toUtf8());
}

XMOG_PROXY_IMPL(IStoryData, StoryBody)

String IStoryData::getStorySlug(xmog_localenv*, int) const
{
    requireNonNull("getStorySlug");
    const ModelLock lock;
    countCall();
    return toJava(bodyAs<StoryBody>()->values.slug);
}

String IStoryData::getStoryNum(xmog_localenv*, int) const
{
    requireNonNull("getStoryNum");
    const ModelLock lock;
    countCall();
    return toJava(bodyAs<StoryBody>()->values.storyNum);
}

String IStoryData::getStoryPageNotes(xmog_localenv*, int) const
{
    requireNonNull("getStoryPageNotes");
    const ModelLock lock;
    countCall();
    return toJava(bodyAs<StoryBody>()->values.pageNotes);
}

XMOG_PROXY_IMPL(IStory, StoryBody)

IStoryData IStory::getStoryData(xmog_localenv*, int) const
{
    requireNonNull("getStoryData");
    countCall();
    return IStoryData(adopt, m_body);
}

bool IStory::isBreak(xmog_localenv*, int) const
{
    requireNonNull("isBreak");
    const ModelLock lock;
    countCall();
    return bodyAs<StoryBody>()->values.isBreak;
}

IDurable IStory::asDurable() const
{
    return IDurable(adopt, m_body);
}

XMOG_PROXY_IMPL(IPlaylistReference, ReferenceBody)

IPlaylist IPlaylistReference::getPlaylist(xmog_localenv*, int) const
{
    requireNonNull("getPlaylist");
    countCall();
    // This is the playlist that contains the reference, found by climbing to the root, whereas
    // getReferencedPlaylist() gives the one it points to. The cast is a checked one because the
    // root of a reference outside a playlist is some other node.
    return IPlaylist::dyna_cast(Object(adopt, rootOf(std::static_pointer_cast<NodeBody>(m_body))));
}

IPlaylist IPlaylistReference::getReferencedPlaylist(xmog_localenv*, int) const
{
    requireNonNull("getReferencedPlaylist");
    countCall();
    return IPlaylist(adopt, bodyAs<ReferenceBody>()->referenced);
}

XMOG_PROXY_IMPL(IPlaylist, PlaylistBody)

PlaylistInfo IPlaylist::getPlaylistInfo(xmog_localenv*, int) const
{
    requireNonNull("getPlaylistInfo");
    countCall();
    return PlaylistInfo(adopt, std::make_shared<PlaylistInfoBody>(std::static_pointer_cast<PlaylistBody>(m_body)));
}

// The listener joins the set of this playlist's ModelEvents. Events reported while that set is
// empty are dropped and not kept, so a new listener does not hear about earlier changes.
void IPlaylist::addPlaylistModelListener(ModelListener* listener, xmog_localenv*, int) const
{
    requireNonNull("addPlaylistModelListener");
    bodyAs<PlaylistBody>()->events->listeners.addFromFramework(listener, "playlist-events", "addPlaylistModelListener");
}

void IPlaylist::removePlaylistModelListener(ModelListener* listener, xmog_localenv*, int) const
{
    requireNonNull("removePlaylistModelListener");
    bodyAs<PlaylistBody>()->events->listeners.removeFromFramework(listener, "playlist-events");
}

XMOG_PROXY_IMPL(PlaylistStatus, PlaylistStatusBody)

int PlaylistStatus::getValue(xmog_localenv*, int) const
{
    requireNonNull("getValue");
    countCall();
    return bodyAs<PlaylistStatusBody>()->value;
}

XMOG_PROXY_IMPL(PlaylistInfo, PlaylistInfoBody)

namespace {
// Negative numbers stand for a value that is not set and become a null status, so callers must
// test for null before getValue().
PlaylistStatus status(int value)
{
    return value < 0 ? PlaylistStatus() : PlaylistStatus(adopt, std::make_shared<PlaylistStatusBody>(value));
}
} // namespace

// Counts the call and then yields the values of the playlist behind the info object. Use it once
// per getter, after the null check and with the model lock held; keep the result in a reference if
// several fields are needed, as getRoEdStart() does.
#define PLAYLIST_VALUES (countCall(), bodyAs<PlaylistInfoBody>()->playlist->values)

PlaylistStatus PlaylistInfo::getOnAirStatus(xmog_localenv*, int) const
{
    requireNonNull("getOnAirStatus");
    const ModelLock lock;
    return status(PLAYLIST_VALUES.onAirStatus);
}

PlaylistStatus PlaylistInfo::getReadyStatus(xmog_localenv*, int) const
{
    requireNonNull("getReadyStatus");
    const ModelLock lock;
    return status(PLAYLIST_VALUES.readyStatus);
}

PlaylistStatus PlaylistInfo::getPlaylistType(xmog_localenv*, int) const
{
    requireNonNull("getPlaylistType");
    const ModelLock lock;
    return status(PLAYLIST_VALUES.playlistType);
}

AutomationID PlaylistInfo::getPlaylistID(xmog_localenv*, int) const
{
    requireNonNull("getPlaylistID");
    const ModelLock lock;
    countCall();
    // The id lies on the playlist body itself and not among its values, so the macro does not fit
    // and the call is counted by hand.
    return bodyAs<PlaylistInfoBody>()->playlist->id;
}

String PlaylistInfo::getRoID(xmog_localenv*, int) const
{
    requireNonNull("getRoID");
    const ModelLock lock;
    return toJava(PLAYLIST_VALUES.roId);
}

String PlaylistInfo::getRoSlug(xmog_localenv*, int) const
{
    requireNonNull("getRoSlug");
    const ModelLock lock;
    return toJava(PLAYLIST_VALUES.roSlug);
}

java::util::Date PlaylistInfo::getRoEdStart(xmog_localenv*, int) const
{
    requireNonNull("getRoEdStart");
    const ModelLock lock;
    const auto& v = PLAYLIST_VALUES;
    // A separate flag tells whether a start is set, because 0 milliseconds is itself a valid time,
    // the start of 1970. Without a start the Date is null.
    return v.hasRoEdStart ? java::util::Date(v.roEdStartMs) : java::util::Date();
}

bool PlaylistInfo::isLocked(xmog_localenv*, int) const
{
    requireNonNull("isLocked");
    const ModelLock lock;
    return PLAYLIST_VALUES.locked;
}

bool PlaylistInfo::isOrphan(xmog_localenv*, int) const
{
    requireNonNull("isOrphan");
    const ModelLock lock;
    return PLAYLIST_VALUES.orphan;
}

bool PlaylistInfo::isStandalone(xmog_localenv*, int) const
{
    requireNonNull("isStandalone");
    const ModelLock lock;
    return PLAYLIST_VALUES.standalone;
}

bool PlaylistInfo::isTimeOfDay(xmog_localenv*, int) const
{
    requireNonNull("isTimeOfDay");
    const ModelLock lock;
    return PLAYLIST_VALUES.timeOfDay;
}

bool PlaylistInfo::isMOS(xmog_localenv*, int) const
{
    requireNonNull("isMOS");
    const ModelLock lock;
    return PLAYLIST_VALUES.mos;
}

#undef PLAYLIST_VALUES

XMOG_PROXY_IMPL(ItemDataHelper, SingletonBody)

dev::AutomationDeviceCategory ItemDataHelper::getDeviceCategory(const IItem& item, xmog_localenv*, int)
{
    countCall();
    const ModelLock lock;
    return categoryOf(itemBody(item));
}

int ItemDataHelper::getItemTriggerTypeValue(const IItem& item, xmog_localenv*, int)
{
    countCall();
    const ModelLock lock;
    // Reads the same flag as IItemData::getItemTrigger(), but answers 1 or 0 where that method
    // answers with an object or null.
    return itemBody(item).values.followOnTrigger ? 1 : 0;
}

bool ItemDataHelper::isLoopItem(const IItem& item, xmog_localenv*, int)
{
    countCall();
    const ModelLock lock;
    return itemBody(item).values.loopItem;
}

int ItemDataHelper::getTransportStatusValue(const IItem& item, xmog_localenv*, int)
{
    countCall();
    const ModelLock lock;
    const int status = itemBody(item).values.transportStatus;
    // An item without a transport status is reported as 1, so callers get a number in every case
    // and cannot tell it from a stored 1.
    return status < 0 ? 1 : status;
}

int ItemDataHelper::getPlayabilityValue(const IItem& item, xmog_localenv*, int)
{
    countCall();
    const ModelLock lock;
    return itemBody(item).values.playability;
}

String ItemDataHelper::getGPIOutAsString(const IItem& item, xmog_localenv*, int)
{
    countCall();
    const ModelLock lock;
    return String::fromUtf8(itemBody(item).values.gpiOut);
}

XMOG_PROXY_IMPL(PlaylistDataHelper, SingletonBody)

bool PlaylistDataHelper::isGraphicDevice(const AutomationID& channelGroupId, xmog_localenv*, int)
{
    countCall();
    const auto group = findGroup(channelGroupId);
    // A channel group that is not found counts as not being a graphics device.
    return group && group->graphics;
}

XMOG_PROXY_IMPL(TimeOfDayUpdater, TimeOfDayUpdaterBody)

TimeOfDayUpdater::TimeOfDayUpdater(const IItem& playingItem)
    : Object(adopt, std::make_shared<TimeOfDayUpdaterBody>(sharedBodyOf<ItemBody>(playingItem)))
{
    // Refused at construction because traverse() reads the item's slug without testing the item
    // again.
    if (playingItem == xmog_null)
        throwNullPointer("TimeOfDayUpdater(null)");
}

XMOG_PROXY_IMPL(PlaylistTraverser, SingletonBody)

void PlaylistTraverser::traverse(const IPlaylistNode& root, const TimeOfDayUpdater& visitor, xmog_localenv*, int)
{
    auto rootBody = sharedBodyOf<NodeBody>(root);
    auto* updater = bodyOf<TimeOfDayUpdaterBody>(visitor);
    if (!rootBody || !updater)
        throwNullPointer("traverse");
    // Taken at the call and carried with the request, so a wait for a framework thread does not
    // shift the times.
    const auto start = static_cast<long long>(std::time(nullptr));
    {
        const ModelLock lock;
        Journal::record("traverse", "time of day from " + describe(toJava(updater->item->values.slug)));
    }
    // A playlist's times of day are the framework's to recompute, on its own threads: the caller (a
    // view, when an item starts playing) does not wait for a walk of the whole running order.
    if (auto playlist = std::dynamic_pointer_cast<PlaylistBody>(rootBody)) {
        const auto request = playlist->timesOfDay;
        std::lock_guard<std::mutex> lock(request->mutex);
        // There is one slot per playlist, and a request not yet taken is overwritten. If items A
        // and B start in quick succession, the pass for A may never run, and B's is the one that
        // counts.
        request->from = updater->item;
        request->start = start;
        // A task is already queued or running. It looks at the slot again under this mutex before
        // it finishes, so it will find the request just left.
        if (request->scheduled)
            return;
        // The mutex is still held, so a task that starts at once waits at its first step until
        // scheduled has its value. The lambda holds the playlist, which stays alive until the pass
        // is over even if it is deleted meanwhile.
        request->scheduled = ::pelk::sim::FrameworkThreads::post([playlist] { stampTimesOfDay(playlist); });
        if (request->scheduled)
            return;
        // No task was accepted, so the request is withdrawn and the caller's own thread does the
        // walk below.
        request->from.reset();
    }
    // Reached for roots that are not playlists and when posting failed. The request's mutex is
    // released by now, so the walk does not block other callers of traverse().
    stampTimesOfDay(rootBody, updater->item, start);
}

XMOG_PROXY_IMPL(PlaylistProvider, SingletonBody)

namespace {
using ProviderListener = com_pelk_automation_news_framework_playlist_IPlaylistProviderListenerCB;

ListenerSet<ProviderListener>& providerListeners()
{
    // Built on first use, which the language makes safe between threads, and shared by the whole
    // process: listeners belong to no particular provider proxy.
    static ListenerSet<ProviderListener> listeners;
    return listeners;
}
} // namespace

PlaylistProvider PlaylistProvider::getInstance(xmog_localenv*, int)
{
    static const PlaylistProvider provider(adopt, std::make_shared<SingletonBody>("PlaylistProvider"));
    return provider;
}

void PlaylistProvider::deletePlaylist(const IPlaylist& playlist, xmog_localenv*, int) const
{
    requireNonNull("deletePlaylist");
    // This reference keeps the playlist alive after it leaves the station's list, so its slug and
    // id can still be read below.
    auto body = sharedBodyOf<PlaylistBody>(playlist);
    if (!body)
        throwNullPointer("deletePlaylist(null)");
    {
        auto& m = model();
        const ModelLock lock;
        const auto it = std::find(m.playlists.begin(), m.playlists.end(), body);
        // Playlists are compared by body, so a second delete of the same one ends here: it is only
        // journalled, and neither the store nor the listeners are told again.
        if (it == m.playlists.end()) {
            Journal::record("playlist", "not listed, not deleted: " + describe(toJava(body->values.roSlug)));
            return;
        }
        m.playlists.erase(it);
        station_store::nodeChanged(body); // no longer listed: the store deletes it and what it holds
        Journal::record("playlist", "deleted " + describe(toJava(body->values.roSlug)));
    }
    // Those who still hold the playlist keep a valid object; only the station's list lets go of it.
    ::pelk::sim::FrameworkThreads::post([id = body->id] {
        // Runs later and without the model lock taken above, so a listener may call back into the
        // model. Only a copy of the id travels here, and the waiting notification does not keep
        // the playlist in memory.
        providerListeners().notify([&id](ProviderListener& listener) { listener.playlistDeleted(id); });
    });
}

void PlaylistProvider::addPlaylistProviderListener(ProviderListener* listener, xmog_localenv*, int) const
{
    requireNonNull("addPlaylistProviderListener");
    providerListeners().addFromFramework(listener, "playlist", "addPlaylistProviderListener");
}

void PlaylistProvider::removePlaylistProviderListener(ProviderListener* listener, xmog_localenv*, int) const
{
    requireNonNull("removePlaylistProviderListener");
    providerListeners().removeFromFramework(listener, "playlist");
}

XMOG_PROXY_IMPL(ModelChangeEvent, EventBody)

IPlaylistNode ModelChangeEvent::getNode(xmog_localenv*, int) const
{
    requireNonNull("getNode");
    return bodyAs<EventBody>()->node;
}

XMOG_PROXY_IMPL(ModelItemFieldChange, ItemFieldChangeBody)

ModelItemFieldChange::ModelItemFieldChange(const IPlaylistNode& node, int fieldValue)
    : ModelChangeEvent(adopt, std::make_shared<ItemFieldChangeBody>(node, fieldValue, Object()))
{
}

// For a change of transient user data: the field value is 0 and the key says what changed. The
// constructor with a field value leaves the key null, so listeners should look at getKey() first.
ModelItemFieldChange::ModelItemFieldChange(const IPlaylistNode& node, const Object& customKey)
    : ModelChangeEvent(adopt, std::make_shared<ItemFieldChangeBody>(node, 0, customKey))
{
}

int ModelItemFieldChange::getItemFieldValue(xmog_localenv*, int) const
{
    requireNonNull("getItemFieldValue");
    return bodyAs<ItemFieldChangeBody>()->field;
}

Object ModelItemFieldChange::getKey(xmog_localenv*, int) const
{
    requireNonNull("getKey");
    return bodyAs<ItemFieldChangeBody>()->key;
}

XMOG_PROXY_IMPL(ModelStoryFieldChange, StoryFieldChangeBody)

ModelStoryFieldChange::ModelStoryFieldChange(const IPlaylistNode& node, int fieldValue)
    : ModelChangeEvent(adopt, std::make_shared<StoryFieldChangeBody>(node, fieldValue))
{
}

int ModelStoryFieldChange::getStoryFieldValue(xmog_localenv*, int) const
{
    requireNonNull("getStoryFieldValue");
    return bodyAs<StoryFieldChangeBody>()->field;
}

XMOG_PROXY_IMPL(ModelInsertChange, InsertChangeBody)

ModelInsertChange::ModelInsertChange(const IPlaylistNode& parent, int index)
    : ModelChangeEvent(adopt, std::make_shared<InsertChangeBody>(parent, index))
{
}

int ModelInsertChange::getIndex(xmog_localenv*, int) const
{
    requireNonNull("getIndex");
    return bodyAs<InsertChangeBody>()->index;
}

XMOG_PROXY_IMPL(ModelDeleteChange, DeleteChangeBody)

ModelDeleteChange::ModelDeleteChange(const IPlaylistNode& parent, int index)
    : ModelChangeEvent(adopt, std::make_shared<DeleteChangeBody>(parent, index))
{
}

int ModelDeleteChange::getIndex(xmog_localenv*, int) const
{
    requireNonNull("getIndex");
    return bodyAs<DeleteChangeBody>()->index;
}

XMOG_PROXY_IMPL(PlaylistNodeLocalIndex, IndexBody)

PlaylistNodeLocalIndex::PlaylistNodeLocalIndex(const IPlaylist& playlist)
{
    auto body = sharedBodyOf<PlaylistBody>(playlist);
    if (!body)
        throwNullPointer("PlaylistNodeLocalIndex(null)");
    auto index = std::make_shared<IndexBody>(body);
    {
        auto& m = model();
        std::lock_guard<std::recursive_mutex> lock(m.mutex);
        // The model's list of indexes is shared by all playlists, hence the model's mutex around
        // the insertion.
        m.indexes.push_back(index);
    }
    m_body = index;
}

// Three kinds of answer: a null Integer for a null node, NULL_KEY for a node whose root is not
// this playlist, and otherwise the node's key, which is assigned on the first request and stays
// the same while the node is held.
java::lang::Integer PlaylistNodeLocalIndex::getKey(const IPlaylistNode& node, xmog_localenv*, int) const
{
    requireNonNull("getKey");
    countCall();
    auto nodeBody = sharedBodyOf<NodeBody>(node);
    if (!nodeBody)
        return java::lang::Integer();
    auto* index = bodyAs<IndexBody>();
    {
        // A node keyed before is still in the playlist (a node that leaves loses its key): the
        // model lock, which the station's threads hold for their changes, is needed only for a
        // node seen the first time.
        std::lock_guard<std::mutex> lock(index->mutex);
        // The map is searched by address, so a hit counts only when holds() confirms that the key
        // still belongs to this very node.
        if (const auto known = index->keyOf.find(nodeBody.get()); known != index->keyOf.end() && index->holds(known->second, nodeBody))
            return java::lang::Integer(known->second);
    }
    // The index's mutex has been released before this climb to the root. Keeping it while waiting
    // for the model lock could deadlock with a thread that holds the model lock and wants the
    // index.
    if (rootOf(nodeBody) != index->playlist)
        return java::lang::Integer(NULL_KEY);
    std::lock_guard<std::mutex> lock(index->mutex);
    // For an unknown address the map creates an entry with key 0, so 0 means not yet assigned and
    // nextKey must never hand it out. The test is repeated because another thread may have keyed
    // the node between the two locks; its key is then used.
    auto& key = index->keyOf[nodeBody.get()];
    // A key left by a node gone from memory whose address this one now has is not this node's.
    if (key == 0 || !index->holds(key, nodeBody)) {
        // Numbers only go up and are not given out again. If an address had key 7 and nextKey is
        // 12, the new node there gets 12, while 7 still leads to the node that is gone, for which
        // getNode() answers null.
        key = index->nextKey++;
        index->nodeOf[key] = nodeBody;
    }
    return java::lang::Integer(key);
}

// Null covers both an unknown key and a node that no longer exists, as the index holds its nodes
// weakly and does not keep them alive.
IPlaylistNode PlaylistNodeLocalIndex::getNode(int key, xmog_localenv*, int) const
{
    requireNonNull("getNode");
    countCall();
    auto* index = bodyAs<IndexBody>();
    std::lock_guard<std::mutex> lock(index->mutex);
    const auto it = index->nodeOf.find(key);
    if (it == index->nodeOf.end())
        return IPlaylistNode();
    auto node = it->second.lock();
    return node ? IPlaylistNode(adopt, node) : IPlaylistNode();
}

IPlaylist PlaylistNodeLocalIndex::getPlaylist(xmog_localenv*, int) const
{
    requireNonNull("getPlaylist");
    return IPlaylist(adopt, bodyAs<IndexBody>()->playlist);
}

void PlaylistNodeLocalIndex::addPlaylistNodeLocalIndexListener(IndexListener* listener, xmog_localenv*, int) const
{
    requireNonNull("addPlaylistNodeLocalIndexListener");
    auto* index = bodyAs<IndexBody>();
    std::lock_guard<std::mutex> lock(index->mutex);
    // The pointer is kept as it is, without a test for duplicates: a listener added twice is in
    // the list twice, and one removal takes out both entries.
    index->listeners.push_back(listener);
    Journal::record("index", "listener added");
}

void PlaylistNodeLocalIndex::removePlaylistNodeLocalIndexListener(IndexListener* listener, xmog_localenv*, int) const
{
    requireNonNull("removePlaylistNodeLocalIndexListener");
    auto* index = bodyAs<IndexBody>();
    std::lock_guard<std::mutex> lock(index->mutex);
    index->listeners.erase(std::remove(index->listeners.begin(), index->listeners.end(), listener),
                           index->listeners.end());
    // The listener is used after its removal from the list, so it must still exist at this point.
    // The entry is written even if it was not in the list.
    Journal::record("index", std::string("listener removed") + (listener->xmog_is_enabled() ? " while enabled" : ""));
}

} // namespace com::pelk::automation::news::framework::playlist

namespace xmog_detail {

void ModelEvents::post(pl::ModelChangeEvent event)
{
    if (listeners.size() == 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // When the queue is full the new event is refused and the older ones keep their order. Only
    // waiting events count: a batch that deliver() has already taken no longer does.
    if (m_pending.size() >= MaxPending) {
        Journal::record("playlist-events", "event refused: " + std::to_string(MaxPending) + " undelivered");
        return;
    }
    m_pending.push_back(std::move(event));
    // The task already posted will deliver this event too, because deliver() clears the flag only
    // when it finds the queue empty under this mutex.
    if (m_scheduled)
        return;
    // The lambda's own reference keeps this object alive until delivery ends, even if the playlist
    // goes first; it requires that the object is owned by a shared_ptr.
    m_scheduled = pelk::sim::FrameworkThreads::post([self = shared_from_this()] { self->deliver(); });
    // Nobody will come for the queue, so its events are dropped. The flag is false, and the next
    // event tries to schedule again.
    if (!m_scheduled)
        m_pending.clear();
}

// One framework thread at a time delivers a playlist's events, so its listeners hear them in order. A
// listener's exception ends only that call: the events after it still arrive.
void ModelEvents::deliver()
{
    for (;;) {
        std::deque<pl::ModelChangeEvent> batch;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_pending.empty()) {
                m_scheduled = false;
                return;
            }
            // Takes the whole queue at once, so that listeners run without the mutex. A listener
            // that changes the model comes back into post() on this same thread and would
            // otherwise block on a mutex it already holds. Events added this way are found in the
            // next round.
            batch.swap(m_pending);
        }
        for (const auto& event : batch) {
            listeners.notify([&event](ModelListener& listener) {
                // Caught around the single call, so an exception does not keep the other listeners
                // from getting the same event.
                try {
                    listener.modelChanged(event);
                } catch (...) {
                    Journal::record("playlist-events", "a listener threw; the next events are delivered");
                }
            });
        }
    }
}

void reportChange(const std::shared_ptr<NodeBody>& node, const pl::ModelChangeEvent& event)
{
    // Only a node whose root is a playlist has someone to tell. For a node taken out of its
    // playlist, or not yet put into one, the change passes without an event.
    if (auto playlist = std::dynamic_pointer_cast<PlaylistBody>(rootOf(node)))
        playlist->events->post(event);
}

void reportItemField(const std::shared_ptr<NodeBody>& item, int field)
{
    // Playout fields skip the store but are still reported to listeners below. For the other
    // fields the store is told first, before the event is queued.
    if (!station_store::isPlayoutField(field))
        station_store::nodeChanged(item);
    reportChange(item, pl::ModelItemFieldChange(pl::IPlaylistNode(adopt, item), field));
}

void reportStoryField(const std::shared_ptr<NodeBody>& story, int field)
{
    // Stories have no such exception: a change to any field goes to the store.
    station_store::nodeChanged(story);
    reportChange(story, pl::ModelStoryFieldChange(pl::IPlaylistNode(adopt, story), field));
}

} // namespace xmog_detail
