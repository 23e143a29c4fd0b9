#pragma once
// Native bodies and shared state of the stand-in's framework families (identifiers, playlist, rules,
// channel, settings, device, thumbnail) and of their simulation controls. Each family's source defines
// its own proxies; what more than one of them needs lives here.

#include "com/pelk/automation/framework/device/AutomationDeviceType.h"
#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/automation/framework/thumbnail/IThumbnail.h"
#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistNodeLocalIndex.h"
#include "com/pelk/workgroup/media/timecode/TimecodeInterval.h"
#include "detail/bodies.h"
#include "detail/channel.h"
#include "detail/model_events.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/PlaylistSim.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace xmog_detail {

namespace fw = com::pelk::automation::news::framework;
namespace pl = com::pelk::automation::news::framework::playlist;
namespace dev = com::pelk::automation::framework::device;
namespace tc = com::pelk::workgroup::media::timecode;
using java::lang::Object;
using java::lang::String;
using pelk::sim::Journal;

class AutomationIDBody final : public Body
{
public:
    AutomationIDBody(std::int64_t m, std::int64_t l) : msb(m), lsb(l) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.AutomationID"; }
    std::u16string toText() const override
    {
        const auto m = static_cast<std::uint64_t>(msb);
        const auto l = static_cast<std::uint64_t>(lsb);
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%08" PRIx64 "-%04" PRIx64 "-%04" PRIx64 "-%04" PRIx64 "-%012" PRIx64,
                      m >> 32, (m >> 16) & 0xFFFF, m & 0xFFFF, l >> 48, static_cast<std::uint64_t>(l & 0xFFFFFFFFFFFFu));
        return fromUtf8(buffer);
    }
    bool equalsBody(const Body& other) const override
    {
        const auto* o = dynamic_cast<const AutomationIDBody*>(&other);
        return o && o->msb == msb && o->lsb == lsb;
    }
    int hashBody() const override
    {
        const std::uint64_t x = static_cast<std::uint64_t>(msb) ^ static_cast<std::uint64_t>(lsb);
        return static_cast<int>(x ^ (x >> 32));
    }
    const std::int64_t msb;
    const std::int64_t lsb;
};

class PlaylistBody;

class NodeBody : public Body
{
public:
    NodeBody(int t, fw::AutomationID i) : type(t), id(std::move(i)) {}
    std::u16string toText() const override { return fromUtf8(javaClassName()) + u"[" + id.xmog_body()->toText() + u"]"; }

    const int type;
    const fw::AutomationID id;
    std::weak_ptr<NodeBody> parent;
    std::vector<std::shared_ptr<NodeBody>> children;
    std::vector<std::pair<Object, Object>> userData;
    // Where the station store keeps the node among its siblings, once it has; under the ModelLock.
    double storeOrder = 0;
    bool stored = false;
};

class ItemBody final : public NodeBody
{
public:
    ItemBody(fw::AutomationID i, pelk::sim::ItemValues v) : NodeBody(0, std::move(i)), values(std::move(v)) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.Item"; }
    pelk::sim::ItemValues values;
};

// A recompute of a playlist's times of day that waits for a framework thread: a newer request
// replaces the one not yet started.
struct TimesOfDayRequest
{
    std::mutex mutex;
    std::shared_ptr<ItemBody> from; // null: nothing waits
    long long start = 0;            // seconds since the epoch at which `from` started
    bool scheduled = false;
};

class StoryBody final : public NodeBody
{
public:
    StoryBody(fw::AutomationID i, pelk::sim::StoryValues v) : NodeBody(1, std::move(i)), values(std::move(v)) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.Story"; }
    pelk::sim::StoryValues values;
};

class ReferenceBody final : public NodeBody
{
public:
    ReferenceBody(fw::AutomationID i, std::shared_ptr<PlaylistBody> r) : NodeBody(2, std::move(i)), referenced(std::move(r))
    {
    }
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.PlaylistReference"; }
    const std::shared_ptr<PlaylistBody> referenced;
};

class PlaylistBody final : public NodeBody
{
public:
    PlaylistBody(fw::AutomationID i, pelk::sim::PlaylistValues v) : NodeBody(3, std::move(i)), values(std::move(v)) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.Playlist"; }
    pelk::sim::PlaylistValues values;
    const std::shared_ptr<ModelEvents> events = std::make_shared<ModelEvents>();
    const std::shared_ptr<TimesOfDayRequest> timesOfDay = std::make_shared<TimesOfDayRequest>();
};

class PlaylistInfoBody final : public Body
{
public:
    explicit PlaylistInfoBody(std::shared_ptr<PlaylistBody> p) : playlist(std::move(p)) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.PlaylistInfo"; }
    const std::shared_ptr<PlaylistBody> playlist;
};

class ValueBody : public Body
{
public:
    explicit ValueBody(int v) : value(v) {}
    std::u16string toText() const override { return fromUtf8(std::to_string(value)); }
    bool equalsBody(const Body& other) const override
    {
        const auto* o = dynamic_cast<const ValueBody*>(&other);
        return o && typeid(*o) == typeid(*this) && o->value == value;
    }
    int hashBody() const override { return value; }
    const int value;
};

class TransportStatusBody final : public ValueBody
{
public:
    using ValueBody::ValueBody;
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.ItemTransportStatus"; }
};

class PlaylistStatusBody final : public ValueBody
{
public:
    using ValueBody::ValueBody;
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.PlaylistStatus"; }
};

class FollowOnTriggerBody final : public ValueBody
{
public:
    using ValueBody::ValueBody;
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.FollowOnTrigger"; }
};

class VideoFormatBody final : public ValueBody
{
public:
    using ValueBody::ValueBody;
    const char* javaClassName() const override { return "com.pelk.automation.framework.device.VideoFormat"; }
    std::u16string toText() const override { return u"FORMAT_" + fromUtf8(std::to_string(value)); }
};

class CategoryBody final : public Body
{
public:
    explicit CategoryBody(const char* n) : name(n) {}
    const char* javaClassName() const override { return "com.pelk.automation.framework.device.AutomationDeviceCategory"; }
    std::u16string toText() const override { return fromUtf8(name); }
    const char* const name;
};

class MediaItemBody : public Body
{
public:
    MediaItemBody(String o, String s) : objectId(std::move(o)), slug(std::move(s)) {}
    const char* javaClassName() const override { return "com.pelk.automation.framework.device.MediaItem"; }
    std::u16string toText() const override { return objectId == xmog_null ? u"null" : objectId.toU16(); }
    const String objectId;
    const String slug;
};

class VideoClipBody final : public MediaItemBody
{
public:
    VideoClipBody(String o, String s, dev::VideoFormat f, tc::TimecodeInterval l)
        : MediaItemBody(std::move(o), std::move(s)), format(std::move(f)), limits(std::move(l))
    {
    }
    const char* javaClassName() const override { return "com.pelk.automation.framework.device.VideoClip"; }
    const dev::VideoFormat format;
    const tc::TimecodeInterval limits;
};

class CGInventoryItemBody final : public MediaItemBody
{
public:
    using MediaItemBody::MediaItemBody;
    const char* javaClassName() const override { return "com.pelk.automation.framework.device.CGInventoryItem"; }
};

class MediaIDBody final : public Body
{
public:
    explicit MediaIDBody(String o) : objectId(std::move(o)) {}
    const char* javaClassName() const override
    {
        return "com.pelk.automation.framework.device.inventory.AutomationDeviceMediaID";
    }
    std::u16string toText() const override { return objectId == xmog_null ? std::u16string() : objectId.toU16(); }
    bool equalsBody(const Body& other) const override
    {
        const auto* o = dynamic_cast<const MediaIDBody*>(&other);
        return o && o->toText() == toText();
    }
    int hashBody() const override { return javaHash(toText()); }
    const String objectId;
};

class DeviceTypeBody final : public Body
{
public:
    explicit DeviceTypeBody(const char* n) : name(n) {}
    const char* javaClassName() const override { return "com.pelk.automation.framework.device.AutomationDeviceType"; }
    std::u16string toText() const override { return fromUtf8(name); }
    const char* const name;
};

class ThumbnailBody final : public Body
{
public:
    explicit ThumbnailBody(xmog_java_byte_array b) : bytes(std::move(b)) {}
    const char* javaClassName() const override { return "com.pelk.automation.framework.thumbnail.Thumbnail"; }
    const xmog_java_byte_array bytes;
};

class ChannelGroupExceptionBody final : public ThrowableBody
{
public:
    using ThrowableBody::ThrowableBody;
};

class ChannelGroupBody final : public Body
{
public:
    ChannelGroupBody(fw::AutomationID i, std::string n, bool g) : id(std::move(i)), name(std::move(n)), graphics(g) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.channel.ChannelGroup"; }
    std::u16string toText() const override { return fromUtf8(name); }
    const fw::AutomationID id;
    std::string name; // under the model's mutex, as state is
    const bool graphics;
    bool broken = false;
    bool deleted = false; // under the model's mutex; a deleted group refuses every change
    dev::AutomationDeviceType deviceType; // under the model's mutex; null: by graphics
    ChannelGroupState state;
};

class SingletonBody final : public Body
{
public:
    explicit SingletonBody(const char* n) : name(n) {}
    const char* javaClassName() const override { return name; }
    const char* const name;
};

class TimeOfDayUpdaterBody final : public Body
{
public:
    explicit TimeOfDayUpdaterBody(std::shared_ptr<ItemBody> i) : item(std::move(i)) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.TimeOfDayUpdater"; }
    const std::shared_ptr<ItemBody> item;
};

class EventBody : public Body
{
public:
    explicit EventBody(pl::IPlaylistNode n) : node(std::move(n)) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.ModelChangeEvent"; }
    const pl::IPlaylistNode node;
};

class ItemFieldChangeBody final : public EventBody
{
public:
    ItemFieldChangeBody(pl::IPlaylistNode n, int f, Object k) : EventBody(std::move(n)), field(f), key(std::move(k)) {}
    const int field;
    const Object key;
};

class StoryFieldChangeBody final : public EventBody
{
public:
    StoryFieldChangeBody(pl::IPlaylistNode n, int f) : EventBody(std::move(n)), field(f) {}
    const int field;
};

class InsertChangeBody final : public EventBody
{
public:
    InsertChangeBody(pl::IPlaylistNode n, int i) : EventBody(std::move(n)), index(i) {}
    const int index;
};

class DeleteChangeBody final : public EventBody
{
public:
    DeleteChangeBody(pl::IPlaylistNode n, int i) : EventBody(std::move(n)), index(i) {}
    const int index;
};

using IndexListener = com_pelk_automation_news_framework_playlist_IPlaylistNodeLocalIndexListenerCB;

class IndexBody final : public Body
{
public:
    explicit IndexBody(std::shared_ptr<PlaylistBody> p) : playlist(std::move(p)) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.PlaylistNodeLocalIndex"; }

    // Tells the listeners, outside the lock; an Invocation keeps each one alive through its call.
    void notify(const std::vector<int>& keys)
    {
        std::vector<xmog_java_callback::Invocation> calls;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (IndexListener* l : listeners) {
                xmog_java_callback::Invocation call(l);
                if (call)
                    calls.push_back(std::move(call));
            }
        }
        for (auto& call : calls)
            static_cast<IndexListener*>(call.callback())->keysInvalidated(keys.data(), static_cast<int>(keys.size()));
    }

    // Whether key names node (under mutex).
    bool holds(int key, const std::shared_ptr<NodeBody>& node) const
    {
        const auto it = nodeOf.find(key);
        return it != nodeOf.end() && it->second.lock() == node;
    }

    const std::shared_ptr<PlaylistBody> playlist;
    std::mutex mutex;
    std::unordered_map<const NodeBody*, int> keyOf;
    std::unordered_map<int, std::weak_ptr<NodeBody>> nodeOf;
    int nextKey = 1;
    std::vector<IndexListener*> listeners;
};

struct Model
{
    std::recursive_mutex mutex;
    std::atomic<int> waiting{0}; // threads blocked in a ModelLock
    std::vector<std::shared_ptr<PlaylistBody>> playlists;
    std::vector<std::shared_ptr<ChannelGroupBody>> groups;
    std::vector<std::weak_ptr<IndexBody>> indexes;
    bool autocue = false;
    bool strongRipple = false;
    std::map<std::string, std::string> rejections;
    std::mt19937_64 random{20261222};
};

void countCall();

String toJava(const std::optional<std::string>& text);

std::optional<std::string> fromJava(const String& text);

Model& model();

// Guards the playlist model's nodes (values, children, parents, user data) and channel groups: the
// station changes them from its own threads while the views read them. Recursive, so that a framework
// operation may call another; taken before an index's own mutex, never inside it.
class ModelLock
{
public:
    ModelLock() : m_model(model())
    {
        if (m_model.mutex.try_lock())
            return;
        m_model.waiting.fetch_add(1, std::memory_order_relaxed);
        m_model.mutex.lock();
        m_model.waiting.fetch_sub(1, std::memory_order_relaxed);
    }
    ~ModelLock() { m_model.mutex.unlock(); }
    ModelLock(const ModelLock&) = delete;
    ModelLock& operator=(const ModelLock&) = delete;

    // For long walks that take the lock a run at a time, between two runs (the lock not held): the
    // mutex hands itself to no one, so without this the walker takes it again before a woken reader
    // (the GUI thread among them) gets to run. Gives way until those waiting got their turn, or for
    // a millisecond at most when others queue up without pause.
    static void giveWay();

private:
    Model& m_model;
};

std::shared_ptr<NodeBody> rootOf(std::shared_ptr<NodeBody> node);

// Tells the listeners of the playlist that holds the node (if any) of a change; called under the
// ModelLock of the change itself, so that the events keep the order of the changes.
void reportChange(const std::shared_ptr<NodeBody>& node,
                  const com::pelk::automation::news::framework::playlist::ModelChangeEvent& event);
// An item's field change (or a story's), as reportChange tells it.
void reportItemField(const std::shared_ptr<NodeBody>& item, int field);
void reportStoryField(const std::shared_ptr<NodeBody>& story, int field);

std::shared_ptr<ChannelGroupBody> findGroup(const fw::AutomationID& id);

// 0 VIDEO_VDS, 1 VIDEO_SERVER, 2 CG_SERVER, 3 GPI_INTERFACE.
const dev::AutomationDeviceType& deviceTypeConstant(int index);

ItemBody& itemBody(const pl::IItem& item);

StoryBody& storyBody(const pl::IStory& story);

std::string describe(const String& s);

std::string describe(const pl::Timecode& t);

// Journals the call, or throws when the rules were told to reject it.
void operatorCall(const char* area, const std::string& setter, const std::string& argument);

const dev::AutomationDeviceCategory& categoryConstant(int index);

// The category an item reports: its group decides (graphics groups hold CG devices); without a group,
// an object ID names a video clip. A broken group cannot be resolved.
dev::AutomationDeviceCategory categoryOf(const ItemBody& item);

template <class B>
B* bodyOf(const Object& handle)
{
    return dynamic_cast<B*>(handle.xmog_body().get());
}

template <class B>
std::shared_ptr<B> sharedBodyOf(const Object& handle)
{
    return std::dynamic_pointer_cast<B>(handle.xmog_body());
}

} // namespace xmog_detail
