// The simulated playlist model: nodes, their data, helpers, change events, the local index, the rules
// operators, channel groups and the playlist controller settings.

#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/automation/framework/thumbnail/IThumbnail.h"
#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistHelpers.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistNodeLocalIndex.h"
#include "com/pelk/automation/news/framework/playlist/rules/OperatorFactory.h"
#include "com/pelk/automation/news/framework/settings/PlaylistControllerSettings.h"
#include "detail/bodies.h"
#include "java/util/ArrayList.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/PlaylistSim.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <random>
#include <typeinfo>

namespace fw = com::pelk::automation::news::framework;
namespace pl = com::pelk::automation::news::framework::playlist;
namespace dev = com::pelk::automation::framework::device;
namespace tc = com::pelk::workgroup::media::timecode;
using java::lang::Object;
using java::lang::String;
using pelk::sim::Journal;

namespace xmog_detail {
namespace {

void countCall()
{
    Journal::countCall();
}

String toJava(const std::optional<std::string>& text)
{
    return text ? String::fromUtf8(*text) : String();
}

std::optional<std::string> fromJava(const String& text)
{
    if (text == xmog_null)
        return std::nullopt;
    return text.toUtf8();
}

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
};

class ItemBody final : public NodeBody
{
public:
    ItemBody(fw::AutomationID i, pelk::sim::ItemValues v) : NodeBody(0, std::move(i)), values(std::move(v)) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.playlist.Item"; }
    pelk::sim::ItemValues values;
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

class MediaItemBody final : public Body
{
public:
    MediaItemBody(String o, String s) : objectId(std::move(o)), slug(std::move(s)) {}
    const char* javaClassName() const override { return "com.pelk.automation.framework.device.MediaItem"; }
    std::u16string toText() const override { return objectId == xmog_null ? u"null" : objectId.toU16(); }
    const String objectId;
    const String slug;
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
    const fw::AutomationID id;
    const std::string name;
    const bool graphics;
    bool broken = false;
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

    const std::shared_ptr<PlaylistBody> playlist;
    std::mutex mutex;
    std::map<const NodeBody*, int> keyOf;
    std::map<int, std::weak_ptr<NodeBody>> nodeOf;
    int nextKey = 1;
    std::vector<IndexListener*> listeners;
};

struct Model
{
    std::recursive_mutex mutex;
    std::vector<std::shared_ptr<PlaylistBody>> playlists;
    std::vector<std::shared_ptr<ChannelGroupBody>> groups;
    std::vector<std::weak_ptr<IndexBody>> indexes;
    bool autocue = false;
    bool strongRipple = false;
    std::map<std::string, std::string> rejections;
    std::mt19937_64 random{20261222};
};

Model& model()
{
    static Model* m = new Model; // framework state lives until process exit
    return *m;
}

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

std::shared_ptr<NodeBody> rootOf(std::shared_ptr<NodeBody> node)
{
    while (node) {
        auto parent = node->parent.lock();
        if (!parent)
            return node;
        node = parent;
    }
    return node;
}

std::shared_ptr<ChannelGroupBody> findGroup(const fw::AutomationID& id)
{
    if (id == xmog_null)
        return nullptr;
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    for (const auto& g : m.groups) {
        if (g->id.equals(id))
            return g;
    }
    return nullptr;
}

ItemBody& itemBody(const pl::IItem& item)
{
    auto* b = bodyOf<ItemBody>(item);
    if (!b)
        throwNullPointer("item");
    return *b;
}

StoryBody& storyBody(const pl::IStory& story)
{
    auto* b = bodyOf<StoryBody>(story);
    if (!b)
        throwNullPointer("story");
    return *b;
}

std::string describe(const String& s)
{
    return s == xmog_null ? std::string("null") : s.toUtf8();
}

std::string describe(const pl::Timecode& t)
{
    if (t == xmog_null)
        return "null";
    return t.toString().toUtf8() + "@" + t.getFrameRate().toUtf8() + (t.isDropFrame() ? "df" : "")
           + (t.getStringFormat().isSameObject(tc::TimecodeStringFormat::LITERAL()) ? " LITERAL" : "");
}

// Journals the call, or throws when the rules were told to reject it.
void operatorCall(const char* area, const std::string& setter, const std::string& argument)
{
    auto& m = model();
    {
        std::lock_guard<std::recursive_mutex> lock(m.mutex);
        const auto rejected = m.rejections.find(setter);
        if (rejected != m.rejections.end()) {
            const std::string message = rejected->second;
            m.rejections.erase(rejected);
            Journal::record(area, setter + " rejected");
            throw java::lang::Throwable(String::fromUtf8(message));
        }
    }
    Journal::record(area, setter + "(" + argument + ")");
}

const dev::AutomationDeviceCategory& categoryConstant(int index)
{
    static const dev::AutomationDeviceCategory categories[] = {
        dev::AutomationDeviceCategory(adopt, std::make_shared<CategoryBody>("VIDEO")),
        dev::AutomationDeviceCategory(adopt, std::make_shared<CategoryBody>("CG")),
        dev::AutomationDeviceCategory(adopt, std::make_shared<CategoryBody>("SS")),
        dev::AutomationDeviceCategory(adopt, std::make_shared<CategoryBody>("GPI")),
    };
    return categories[index];
}

// The category an item reports: its group decides (graphics groups hold CG devices); without a group,
// an object ID names a video clip. A broken group cannot be resolved.
dev::AutomationDeviceCategory categoryOf(const ItemBody& item)
{
    const auto group = findGroup(item.values.channelGroupId);
    if (group && group->broken)
        throw fw::channel::ChannelGroupException(String::fromUtf8("channel group " + group->name + " unavailable"));
    if (group && group->graphics)
        return categoryConstant(1);
    if (item.values.gpiOut.size())
        return categoryConstant(3);
    return categoryConstant(0);
}

std::string timeOfDayText(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

void collectSubtree(const std::shared_ptr<NodeBody>& node, std::vector<const NodeBody*>& out)
{
    out.push_back(node.get());
    for (const auto& c : node->children)
        collectSubtree(c, out);
}

void preOrder(const std::shared_ptr<NodeBody>& node, std::vector<std::shared_ptr<NodeBody>>& out)
{
    out.push_back(node);
    for (const auto& c : node->children)
        preOrder(c, out);
}

} // namespace
} // namespace xmog_detail

using namespace xmog_detail;

namespace com::pelk::automation::news::framework {

XMOG_PROXY_IMPL(AutomationID, AutomationIDBody)

AutomationID::AutomationID(std::int64_t mostSignificantBits, std::int64_t leastSignificantBits)
    : Object(adopt, std::make_shared<AutomationIDBody>(mostSignificantBits, leastSignificantBits))
{
}

AutomationID::AutomationID(const java::lang::String& text)
{
    if (text == xmog_null)
        throwNullPointer("AutomationID(null)");
    const std::string t = text.toUtf8();
    std::uint64_t parts[5] = {};
    const int widths[5] = {8, 4, 4, 4, 12};
    std::size_t pos = 0;
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < widths[i]; ++k, ++pos) {
            if (pos >= t.size() || !std::isxdigit(static_cast<unsigned char>(t[pos])))
                throwIllegalArgument("invalid AutomationID \"" + t + "\"");
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[pos])));
            parts[i] = parts[i] * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        if (i < 4 && (pos >= t.size() || t[pos++] != '-'))
            throwIllegalArgument("invalid AutomationID \"" + t + "\"");
    }
    if (pos != t.size())
        throwIllegalArgument("invalid AutomationID \"" + t + "\"");
    m_body = std::make_shared<AutomationIDBody>(static_cast<std::int64_t>((parts[0] << 32) | (parts[1] << 16) | parts[2]),
                                                static_cast<std::int64_t>((parts[3] << 48) | parts[4]));
}

AutomationID AutomationID::generate()
{
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    const auto a = static_cast<std::int64_t>(m.random());
    const auto b = static_cast<std::int64_t>(m.random());
    return AutomationID(a, b);
}

std::int64_t AutomationID::getMostSignificantBits(xmog_localenv*, int) const
{
    requireNonNull("getMostSignificantBits");
    countCall();
    return bodyAs<AutomationIDBody>()->msb;
}

std::int64_t AutomationID::getLeastSignificantBits(xmog_localenv*, int) const
{
    requireNonNull("getLeastSignificantBits");
    countCall();
    return bodyAs<AutomationIDBody>()->lsb;
}

XMOG_PROXY_IMPL(IAutomationIdentifiable, NodeBody)

AutomationID IAutomationIdentifiable::getID(xmog_localenv*, int) const
{
    requireNonNull("getID");
    countCall();
    return bodyAs<NodeBody>()->id;
}

} // namespace com::pelk::automation::news::framework

namespace com::pelk::automation::news::framework::playlist {

XMOG_PROXY_IMPL(IPlaylistNode, NodeBody)

int IPlaylistNode::getPlaylistNodeTypeValue(xmog_localenv*, int) const
{
    requireNonNull("getPlaylistNodeTypeValue");
    countCall();
    return bodyAs<NodeBody>()->type;
}

IPlaylistNode IPlaylistNode::getParent(xmog_localenv*, int) const
{
    requireNonNull("getParent");
    countCall();
    auto parent = bodyAs<NodeBody>()->parent.lock();
    return parent ? IPlaylistNode(adopt, parent) : IPlaylistNode();
}

int IPlaylistNode::getChildCount(xmog_localenv*, int) const
{
    requireNonNull("getChildCount");
    countCall();
    return static_cast<int>(bodyAs<NodeBody>()->children.size());
}

IPlaylistNode IPlaylistNode::getChild(int index, xmog_localenv*, int) const
{
    requireNonNull("getChild");
    countCall();
    const auto& children = bodyAs<NodeBody>()->children;
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        throwIndexOutOfBounds("child " + std::to_string(index) + " of " + std::to_string(children.size()));
    return IPlaylistNode(adopt, children[static_cast<std::size_t>(index)]);
}

bool IPlaylistNode::containsTransientUserDataKey(const Object& key, xmog_localenv*, int) const
{
    requireNonNull("containsTransientUserDataKey");
    countCall();
    for (const auto& entry : bodyAs<NodeBody>()->userData) {
        if (key != xmog_null && entry.first.equals(key))
            return true;
    }
    return false;
}

Object IPlaylistNode::getTransientUserData(const Object& key, xmog_localenv*, int) const
{
    requireNonNull("getTransientUserData");
    countCall();
    for (const auto& entry : bodyAs<NodeBody>()->userData) {
        if (key != xmog_null && entry.first.equals(key))
            return entry.second;
    }
    return Object();
}

void IPlaylistNode::setTransientUserData(const Object& key, const Object& value, xmog_localenv*, int) const
{
    requireNonNull("setTransientUserData");
    if (key == xmog_null)
        throwNullPointer("transient user data key");
    auto& data = bodyAs<NodeBody>()->userData;
    for (auto& entry : data) {
        if (entry.first.equals(key)) {
            entry.second = value;
            return;
        }
    }
    data.emplace_back(key, value);
}

XMOG_PROXY_IMPL(IDurable, NodeBody)

void IDurable::save(xmog_localenv*, int) const
{
    requireNonNull("save");
    auto* node = bodyAs<NodeBody>();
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
    return toJava(ITEM_VALUES.itemChannel);
}

String IItemData::getOverrideChannel(xmog_localenv*, int) const
{
    requireNonNull("getOverrideChannel");
    return toJava(ITEM_VALUES.overrideChannel);
}

Timecode IItemData::getItemEdDur(xmog_localenv*, int) const
{
    requireNonNull("getItemEdDur");
    return ITEM_VALUES.edDur;
}

Timecode IItemData::getItemEdStart(xmog_localenv*, int) const
{
    requireNonNull("getItemEdStart");
    return ITEM_VALUES.edStart;
}

Timecode IItemData::getObjStart(xmog_localenv*, int) const
{
    requireNonNull("getObjStart");
    return ITEM_VALUES.objStart;
}

Timecode IItemData::getObjDur(xmog_localenv*, int) const
{
    requireNonNull("getObjDur");
    return ITEM_VALUES.objDur;
}

String IItemData::getRawItemEdStart(xmog_localenv*, int) const
{
    requireNonNull("getRawItemEdStart");
    return toJava(ITEM_VALUES.rawItemEdStart);
}

String IItemData::getRawItemEdDur(xmog_localenv*, int) const
{
    requireNonNull("getRawItemEdDur");
    return toJava(ITEM_VALUES.rawItemEdDur);
}

String IItemData::getItemSlug(xmog_localenv*, int) const
{
    requireNonNull("getItemSlug");
    return toJava(ITEM_VALUES.slug);
}

String IItemData::getObjID(xmog_localenv*, int) const
{
    requireNonNull("getObjID");
    return toJava(ITEM_VALUES.objId);
}

String IItemData::getLoadedObjID(xmog_localenv*, int) const
{
    requireNonNull("getLoadedObjID");
    return toJava(ITEM_VALUES.loadedObjId);
}

AutomationID IItemData::getChannelGroupID(xmog_localenv*, int) const
{
    requireNonNull("getChannelGroupID");
    return ITEM_VALUES.channelGroupId;
}

dev::VideoFormat IItemData::getFormat(xmog_localenv*, int) const
{
    requireNonNull("getFormat");
    const int format = ITEM_VALUES.format;
    return format < 0 ? dev::VideoFormat() : dev::VideoFormat::getFormat(format);
}

long long IItemData::getPlayoutFlags(xmog_localenv*, int) const
{
    requireNonNull("getPlayoutFlags");
    return ITEM_VALUES.playoutFlags;
}

long long IItemData::getFlags(xmog_localenv*, int) const
{
    requireNonNull("getFlags");
    return ITEM_VALUES.flags;
}

int IItemData::getLoopCount(xmog_localenv*, int) const
{
    requireNonNull("getLoopCount");
    return ITEM_VALUES.loopCount;
}

int IItemData::getCurrentLoopCount(xmog_localenv*, int) const
{
    requireNonNull("getCurrentLoopCount");
    return ITEM_VALUES.currentLoopCount;
}

int IItemData::getPlayCount(xmog_localenv*, int) const
{
    requireNonNull("getPlayCount");
    return ITEM_VALUES.playCount;
}

int IItemData::getCurrentPlayCount(xmog_localenv*, int) const
{
    requireNonNull("getCurrentPlayCount");
    return ITEM_VALUES.currentPlayCount;
}

String IItemData::getStyle(xmog_localenv*, int) const
{
    requireNonNull("getStyle");
    return toJava(ITEM_VALUES.style);
}

java::util::List IItemData::getStyleData(xmog_localenv*, int) const
{
    requireNonNull("getStyleData");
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
    return toJava(ITEM_VALUES.mosExternalMetadata);
}

Object IItemData::getItemTrigger(xmog_localenv*, int) const
{
    requireNonNull("getItemTrigger");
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
    countCall();
    return (bodyAs<ItemBody>()->values.flags & 0x1) != 0;
}

ItemTransportStatus IItem::getTransportStatus(xmog_localenv*, int) const
{
    requireNonNull("getTransportStatus");
    countCall();
    const int status = bodyAs<ItemBody>()->values.transportStatus;
    return status < 0 ? ItemTransportStatus() : ItemTransportStatus(adopt, std::make_shared<TransportStatusBody>(status));
}

IDurable IItem::asDurable() const
{
    return IDurable(adopt, m_body);
}

void IItem::savePlayoutData(xmog_localenv*, int) const
{
    requireNonNull("savePlayoutData");
    operatorCall("save", "savePlayoutData", bodyAs<ItemBody>()->id.toString().toUtf8());
}

XMOG_PROXY_IMPL(IStoryData, StoryBody)

String IStoryData::getStorySlug(xmog_localenv*, int) const
{
    requireNonNull("getStorySlug");
    countCall();
    return toJava(bodyAs<StoryBody>()->values.slug);
}

String IStoryData::getStoryNum(xmog_localenv*, int) const
{
    requireNonNull("getStoryNum");
    countCall();
    return toJava(bodyAs<StoryBody>()->values.storyNum);
}

String IStoryData::getStoryPageNotes(xmog_localenv*, int) const
{
    requireNonNull("getStoryPageNotes");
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

XMOG_PROXY_IMPL(PlaylistStatus, PlaylistStatusBody)

int PlaylistStatus::getValue(xmog_localenv*, int) const
{
    requireNonNull("getValue");
    countCall();
    return bodyAs<PlaylistStatusBody>()->value;
}

XMOG_PROXY_IMPL(PlaylistInfo, PlaylistInfoBody)

namespace {
PlaylistStatus status(int value)
{
    return value < 0 ? PlaylistStatus() : PlaylistStatus(adopt, std::make_shared<PlaylistStatusBody>(value));
}
} // namespace

#define PLAYLIST_VALUES (countCall(), bodyAs<PlaylistInfoBody>()->playlist->values)

PlaylistStatus PlaylistInfo::getOnAirStatus(xmog_localenv*, int) const
{
    requireNonNull("getOnAirStatus");
    return status(PLAYLIST_VALUES.onAirStatus);
}

PlaylistStatus PlaylistInfo::getReadyStatus(xmog_localenv*, int) const
{
    requireNonNull("getReadyStatus");
    return status(PLAYLIST_VALUES.readyStatus);
}

PlaylistStatus PlaylistInfo::getPlaylistType(xmog_localenv*, int) const
{
    requireNonNull("getPlaylistType");
    return status(PLAYLIST_VALUES.playlistType);
}

AutomationID PlaylistInfo::getPlaylistID(xmog_localenv*, int) const
{
    requireNonNull("getPlaylistID");
    countCall();
    return bodyAs<PlaylistInfoBody>()->playlist->id;
}

String PlaylistInfo::getRoID(xmog_localenv*, int) const
{
    requireNonNull("getRoID");
    return toJava(PLAYLIST_VALUES.roId);
}

String PlaylistInfo::getRoSlug(xmog_localenv*, int) const
{
    requireNonNull("getRoSlug");
    return toJava(PLAYLIST_VALUES.roSlug);
}

java::util::Date PlaylistInfo::getRoEdStart(xmog_localenv*, int) const
{
    requireNonNull("getRoEdStart");
    const auto& v = PLAYLIST_VALUES;
    return v.hasRoEdStart ? java::util::Date(v.roEdStartMs) : java::util::Date();
}

bool PlaylistInfo::isLocked(xmog_localenv*, int) const
{
    requireNonNull("isLocked");
    return PLAYLIST_VALUES.locked;
}

bool PlaylistInfo::isOrphan(xmog_localenv*, int) const
{
    requireNonNull("isOrphan");
    return PLAYLIST_VALUES.orphan;
}

bool PlaylistInfo::isStandalone(xmog_localenv*, int) const
{
    requireNonNull("isStandalone");
    return PLAYLIST_VALUES.standalone;
}

bool PlaylistInfo::isTimeOfDay(xmog_localenv*, int) const
{
    requireNonNull("isTimeOfDay");
    return PLAYLIST_VALUES.timeOfDay;
}

bool PlaylistInfo::isMOS(xmog_localenv*, int) const
{
    requireNonNull("isMOS");
    return PLAYLIST_VALUES.mos;
}

#undef PLAYLIST_VALUES

XMOG_PROXY_IMPL(ItemDataHelper, SingletonBody)

dev::AutomationDeviceCategory ItemDataHelper::getDeviceCategory(const IItem& item, xmog_localenv*, int)
{
    countCall();
    return categoryOf(itemBody(item));
}

int ItemDataHelper::getItemTriggerTypeValue(const IItem& item, xmog_localenv*, int)
{
    countCall();
    return itemBody(item).values.followOnTrigger ? 1 : 0;
}

bool ItemDataHelper::isLoopItem(const IItem& item, xmog_localenv*, int)
{
    countCall();
    return itemBody(item).values.loopItem;
}

int ItemDataHelper::getTransportStatusValue(const IItem& item, xmog_localenv*, int)
{
    countCall();
    const int status = itemBody(item).values.transportStatus;
    return status < 0 ? 1 : status;
}

int ItemDataHelper::getPlayabilityValue(const IItem& item, xmog_localenv*, int)
{
    countCall();
    return itemBody(item).values.playability;
}

String ItemDataHelper::getGPIOutAsString(const IItem& item, xmog_localenv*, int)
{
    countCall();
    return String::fromUtf8(itemBody(item).values.gpiOut);
}

XMOG_PROXY_IMPL(PlaylistDataHelper, SingletonBody)

bool PlaylistDataHelper::isGraphicDevice(const AutomationID& channelGroupId, xmog_localenv*, int)
{
    countCall();
    const auto group = findGroup(channelGroupId);
    return group && group->graphics;
}

XMOG_PROXY_IMPL(TimeOfDayUpdater, TimeOfDayUpdaterBody)

TimeOfDayUpdater::TimeOfDayUpdater(const IItem& playingItem)
    : Object(adopt, std::make_shared<TimeOfDayUpdaterBody>(sharedBodyOf<ItemBody>(playingItem)))
{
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
    Journal::record("traverse", "time of day from " + describe(toJava(updater->item->values.slug)));
    // From the playing item on, each item starts when the previous one ends.
    std::vector<std::shared_ptr<NodeBody>> nodes;
    preOrder(rootBody, nodes);
    std::time_t start = std::time(nullptr);
    bool reached = false;
    for (const auto& node : nodes) {
        auto item = std::dynamic_pointer_cast<ItemBody>(node);
        if (!item)
            continue;
        reached = reached || item == updater->item;
        if (!reached)
            continue;
        IPlaylistNode(adopt, item).setTransientUserData(String::fromUtf8("playout.time.ofday"),
                                                         String::fromUtf8(timeOfDayText(start)));
        const auto& dur = item->values.edDur;
        if (dur != xmog_null) {
            const long long rate = std::stoll(dur.getFrameRate().toUtf8());
            start += static_cast<std::time_t>(dur.getFrames() / (rate > 0 ? rate : 25));
        }
    }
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
        m.indexes.push_back(index);
    }
    m_body = index;
}

java::lang::Integer PlaylistNodeLocalIndex::getKey(const IPlaylistNode& node, xmog_localenv*, int) const
{
    requireNonNull("getKey");
    countCall();
    auto nodeBody = sharedBodyOf<NodeBody>(node);
    if (!nodeBody)
        return java::lang::Integer();
    auto* index = bodyAs<IndexBody>();
    if (rootOf(nodeBody) != index->playlist)
        return java::lang::Integer(NULL_KEY);
    std::lock_guard<std::mutex> lock(index->mutex);
    auto& key = index->keyOf[nodeBody.get()];
    if (key == 0) {
        key = index->nextKey++;
        index->nodeOf[key] = nodeBody;
    }
    return java::lang::Integer(key);
}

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
    Journal::record("index", std::string("listener removed") + (listener->xmog_is_enabled() ? " while enabled" : ""));
}

} // namespace com::pelk::automation::news::framework::playlist

namespace com::pelk::automation::news::framework::playlist::rules {

XMOG_PROXY_IMPL(IItemOperator, SingletonBody)
XMOG_PROXY_IMPL(IStoryOperator, SingletonBody)
XMOG_PROXY_IMPL(IShotboxOperator, SingletonBody)
XMOG_PROXY_IMPL(OperatorFactory, SingletonBody)

IItemOperator OperatorFactory::getItemOperator(xmog_localenv*, int)
{
    static const IItemOperator op(adopt, std::make_shared<SingletonBody>("ItemOperator"));
    return op;
}

IStoryOperator OperatorFactory::getStoryOperator(xmog_localenv*, int)
{
    static const IStoryOperator op(adopt, std::make_shared<SingletonBody>("StoryOperator"));
    return op;
}

IShotboxOperator OperatorFactory::getShotboxOperator(xmog_localenv*, int)
{
    static const IShotboxOperator op(adopt, std::make_shared<SingletonBody>("ShotboxOperator"));
    return op;
}

#define ITEM_SETTER_STRING(Name, field)                                                                        \
    void IItemOperator::Name(const IItem& item, const String& value, xmog_localenv*, int) const                \
    {                                                                                                          \
        auto& body = itemBody(item);                                                                           \
        operatorCall("item-operator", #Name, describe(value));                                                 \
        body.values.field = fromJava(value);                                                                   \
    }

ITEM_SETTER_STRING(setObjID, objId)
ITEM_SETTER_STRING(setItemChannel, itemChannel)
ITEM_SETTER_STRING(setOverrideChannel, overrideChannel)
ITEM_SETTER_STRING(setItemSlug, slug)
ITEM_SETTER_STRING(setStyle, style)
ITEM_SETTER_STRING(setMosExternalMetadata, mosExternalMetadata)
ITEM_SETTER_STRING(setRawItemEdStart, rawItemEdStart)
ITEM_SETTER_STRING(setRawItemEdDur, rawItemEdDur)

#undef ITEM_SETTER_STRING

#define ITEM_SETTER_TIMECODE(Name, field)                                                                      \
    void IItemOperator::Name(const IItem& item, const Timecode& value, xmog_localenv*, int) const              \
    {                                                                                                          \
        auto& body = itemBody(item);                                                                           \
        operatorCall("item-operator", #Name, describe(value));                                                 \
        body.values.field = value;                                                                             \
    }

ITEM_SETTER_TIMECODE(setObjStart, objStart)
ITEM_SETTER_TIMECODE(setObjDur, objDur)
ITEM_SETTER_TIMECODE(setItemEdStart, edStart)
ITEM_SETTER_TIMECODE(setItemEdDur, edDur)

#undef ITEM_SETTER_TIMECODE

void IItemOperator::setChannelGroupID(const IItem& item, const AutomationID& id, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    operatorCall("item-operator", "setChannelGroupID", describe(id == xmog_null ? String() : id.toString()));
    body.values.channelGroupId = id;
}

void IItemOperator::setStyleData(const IItem& item, const java::util::List& fields, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    std::vector<std::string> texts;
    std::string joined;
    if (fields != xmog_null) {
        for (auto it = fields.iterator(); it.hasNext();) {
            const Object field = it.next();
            texts.push_back(field == xmog_null ? std::string() : field.toString().toUtf8());
            joined += (texts.size() > 1 ? "|" : "") + texts.back();
        }
    }
    operatorCall("item-operator", "setStyleData", joined);
    body.values.styleData = texts;
}

void IItemOperator::setPlayoutFlags(const IItem& item, long long bits, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    operatorCall("item-operator", "setPlayoutFlags", std::to_string(bits));
    body.values.playoutFlags |= bits;
}

void IItemOperator::setFlags(const IItem& item, long long bits, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    operatorCall("item-operator", "setFlags", std::to_string(bits));
    body.values.flags |= bits;
}

void IItemOperator::setItemTrigger(const IItem& item, const Object& trigger, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    const bool followOn = FollowOnTrigger::dyna_cast(trigger) != xmog_null;
    operatorCall("item-operator", "setItemTrigger",
                 followOn ? "follow-on " + std::to_string(FollowOnTrigger::dyna_cast(trigger).getValue()) : "manual");
    body.values.followOnTrigger = followOn;
}

void IItemOperator::setFormat(const IItem& item, const dev::VideoFormat& format, xmog_localenv*, int) const
{
    auto& body = itemBody(item);
    operatorCall("item-operator", "setFormat", format == xmog_null ? "null" : std::to_string(format.getValue()));
    body.values.format = format == xmog_null ? -1 : format.getValue();
}

void IStoryOperator::setStorySlug(const IStory& story, const String& value, xmog_localenv*, int) const
{
    auto& body = storyBody(story);
    operatorCall("story-operator", "setStorySlug", describe(value));
    body.values.slug = fromJava(value);
}

void IStoryOperator::setStoryNum(const IStory& story, const String& value, xmog_localenv*, int) const
{
    auto& body = storyBody(story);
    operatorCall("story-operator", "setStoryNum", describe(value));
    body.values.storyNum = fromJava(value);
}

void IStoryOperator::setBreak(const IStory& story, bool value, xmog_localenv*, int) const
{
    auto& body = storyBody(story);
    operatorCall("story-operator", "setBreak", value ? "true" : "false");
    body.values.isBreak = value;
}

bool IShotboxOperator::hasOverrideChannel(const IItem& item, xmog_localenv*, int) const
{
    countCall();
    const auto& v = itemBody(item).values;
    return v.overrideChannel && !v.overrideChannel->empty();
}

String IShotboxOperator::getEffectiveChannel(const IItem& item, xmog_localenv*, int) const
{
    countCall();
    const auto& v = itemBody(item).values;
    return toJava(v.overrideChannel && !v.overrideChannel->empty() ? v.overrideChannel : v.itemChannel);
}

} // namespace com::pelk::automation::news::framework::playlist::rules

namespace com::pelk::automation::news::framework::channel {

XMOG_PROXY_IMPL(ChannelGroupException, ChannelGroupExceptionBody)

ChannelGroupException::ChannelGroupException(const String& message)
    : Throwable(adopt, std::make_shared<ChannelGroupExceptionBody>(
                           "com.pelk.automation.news.framework.channel.ChannelGroupException", message, Throwable()))
{
}

XMOG_PROXY_IMPL(IChannelGroup, ChannelGroupBody)

AutomationID IChannelGroup::getID(xmog_localenv*, int) const
{
    requireNonNull("getID");
    countCall();
    return bodyAs<ChannelGroupBody>()->id;
}

String IChannelGroup::getName(xmog_localenv*, int) const
{
    requireNonNull("getName");
    countCall();
    return String::fromUtf8(bodyAs<ChannelGroupBody>()->name);
}

XMOG_PROXY_IMPL(ChannelGroupProvider, SingletonBody)

ChannelGroupProvider ChannelGroupProvider::getInstance(xmog_localenv*, int)
{
    static const ChannelGroupProvider provider(adopt, std::make_shared<SingletonBody>("ChannelGroupProvider"));
    return provider;
}

IChannelGroup ChannelGroupProvider::getChannelGroup(const AutomationID& id, xmog_localenv*, int) const
{
    countCall();
    auto group = findGroup(id);
    return group ? IChannelGroup(adopt, group) : IChannelGroup();
}

} // namespace com::pelk::automation::news::framework::channel

namespace com::pelk::automation::news::framework::settings {

XMOG_PROXY_IMPL(PlaylistControllerSettings, SingletonBody)

PlaylistControllerSettings PlaylistControllerSettings::getInstance(xmog_localenv*, int)
{
    static const PlaylistControllerSettings settings(adopt,
                                                     std::make_shared<SingletonBody>("PlaylistControllerSettings"));
    return settings;
}

bool PlaylistControllerSettings::isAutocueEnabled(xmog_localenv*, int) const
{
    countCall();
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    return m.autocue;
}

bool PlaylistControllerSettings::isStrongRippleEnabled(xmog_localenv*, int) const
{
    countCall();
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    return m.strongRipple;
}

} // namespace com::pelk::automation::news::framework::settings

namespace com::pelk::automation::framework::device {

XMOG_PROXY_IMPL(AutomationDeviceCategory, CategoryBody)

AutomationDeviceCategory AutomationDeviceCategory::VIDEO()
{
    return categoryConstant(0);
}

AutomationDeviceCategory AutomationDeviceCategory::CG()
{
    return categoryConstant(1);
}

AutomationDeviceCategory AutomationDeviceCategory::SS()
{
    return categoryConstant(2);
}

AutomationDeviceCategory AutomationDeviceCategory::GPI()
{
    return categoryConstant(3);
}

XMOG_PROXY_IMPL(VideoFormat, VideoFormatBody)

VideoFormat VideoFormat::getFormat(int value, xmog_localenv*, int)
{
    static std::mutex mutex;
    static std::map<int, VideoFormat>* formats = new std::map<int, VideoFormat>;
    std::lock_guard<std::mutex> lock(mutex);
    auto& format = (*formats)[value];
    if (format == xmog_null)
        format = VideoFormat(adopt, std::make_shared<VideoFormatBody>(value));
    return format;
}

int VideoFormat::getValue(xmog_localenv*, int) const
{
    requireNonNull("getValue");
    countCall();
    return bodyAs<VideoFormatBody>()->value;
}

XMOG_PROXY_IMPL(IAutomationDeviceMediaItem, MediaItemBody)

IAutomationDeviceMediaItem::IAutomationDeviceMediaItem(const String& objectId, const String& slug)
    : Object(adopt, std::make_shared<MediaItemBody>(objectId, slug))
{
}

String IAutomationDeviceMediaItem::getObjectID(xmog_localenv*, int) const
{
    requireNonNull("getObjectID");
    countCall();
    return bodyAs<MediaItemBody>()->objectId;
}

String IAutomationDeviceMediaItem::getSlug(xmog_localenv*, int) const
{
    requireNonNull("getSlug");
    countCall();
    return bodyAs<MediaItemBody>()->slug;
}

XMOG_PROXY_IMPL(CGGraphics, SingletonBody)

java::util::List CGGraphics::parseFieldData(const String& text, xmog_localenv*, int)
{
    auto list = java::util::ArrayList::create();
    if (text == xmog_null)
        return list;
    const std::u16string t = text.toU16();
    if (t.empty())
        return list;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = t.find(u'|', start);
        list.add(String(t.substr(start, bar == std::u16string::npos ? std::u16string::npos : bar - start)));
        if (bar == std::u16string::npos)
            break;
        start = bar + 1;
    }
    return list;
}

} // namespace com::pelk::automation::framework::device

namespace com::pelk::automation::framework::thumbnail {

XMOG_PROXY_IMPL(IThumbnail, ThumbnailBody)

IThumbnail::IThumbnail(const xmog_java_byte_array& jpegBytes)
    : Object(adopt, std::make_shared<ThumbnailBody>(jpegBytes))
{
}

xmog_java_byte_array IThumbnail::getBytes(xmog_localenv*, int) const
{
    requireNonNull("getBytes");
    countCall();
    return bodyAs<ThumbnailBody>()->bytes;
}

} // namespace com::pelk::automation::framework::thumbnail

namespace pelk::sim {

pl::IPlaylist Playlists::createPlaylist(const PlaylistValues& values)
{
    auto body = std::make_shared<PlaylistBody>(fw::AutomationID::generate(), values);
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    m.playlists.push_back(body);
    return pl::IPlaylist(adopt, body);
}

namespace {
void attach(const pl::IPlaylistNode& parent, const std::shared_ptr<NodeBody>& child, int index)
{
    auto parentBody = sharedBodyOf<NodeBody>(parent);
    if (!parentBody)
        throwNullPointer("parent");
    child->parent = parentBody;
    auto& children = parentBody->children;
    if (index < 0 || static_cast<std::size_t>(index) > children.size())
        children.push_back(child);
    else
        children.insert(children.begin() + index, child);
}
} // namespace

pl::IStory Playlists::addStory(const pl::IPlaylistNode& parent, const StoryValues& values, int index)
{
    auto body = std::make_shared<StoryBody>(fw::AutomationID::generate(), values);
    attach(parent, body, index);
    return pl::IStory(adopt, body);
}

pl::IItem Playlists::addItem(const pl::IPlaylistNode& parent, const ItemValues& values, int index)
{
    auto body = std::make_shared<ItemBody>(fw::AutomationID::generate(), values);
    attach(parent, body, index);
    return pl::IItem(adopt, body);
}

pl::IPlaylistReference Playlists::addReference(const pl::IPlaylist& parent, const pl::IPlaylist& referenced)
{
    auto ref = sharedBodyOf<PlaylistBody>(referenced);
    if (!ref)
        throwNullPointer("referenced playlist");
    auto body = std::make_shared<ReferenceBody>(fw::AutomationID::generate(), ref);
    attach(parent, body, -1);
    return pl::IPlaylistReference(adopt, body);
}

void Playlists::removeNode(const pl::IPlaylistNode& node)
{
    auto body = sharedBodyOf<NodeBody>(node);
    if (!body)
        return;
    const auto root = rootOf(body);
    std::vector<const NodeBody*> removed;
    collectSubtree(body, removed);
    if (auto parent = body->parent.lock()) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), body), siblings.end());
    }
    body->parent.reset();

    std::vector<std::shared_ptr<IndexBody>> indexes;
    {
        auto& m = model();
        std::lock_guard<std::recursive_mutex> lock(m.mutex);
        for (const auto& weak : m.indexes) {
            if (auto index = weak.lock(); index && index->playlist == root)
                indexes.push_back(index);
        }
    }
    for (const auto& index : indexes) {
        std::vector<int> keys;
        {
            std::lock_guard<std::mutex> lock(index->mutex);
            for (const NodeBody* n : removed) {
                const auto it = index->keyOf.find(n);
                if (it != index->keyOf.end()) {
                    keys.push_back(it->second);
                    index->nodeOf.erase(it->second);
                    index->keyOf.erase(it);
                }
            }
        }
        if (!keys.empty())
            index->notify(keys);
    }
}

std::vector<pl::IPlaylist> Playlists::playlists()
{
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    std::vector<pl::IPlaylist> out;
    for (const auto& p : m.playlists)
        out.emplace_back(adopt, p);
    return out;
}

void Playlists::updateItem(const pl::IItem& item, const std::function<void(ItemValues&)>& change)
{
    change(itemBody(item).values);
}

ItemValues Playlists::itemValues(const pl::IItem& item)
{
    return itemBody(item).values;
}

void Playlists::updateStory(const pl::IStory& story, const std::function<void(StoryValues&)>& change)
{
    change(storyBody(story).values);
}

StoryValues Playlists::storyValues(const pl::IStory& story)
{
    return storyBody(story).values;
}

void Playlists::updatePlaylist(const pl::IPlaylist& playlist, const std::function<void(PlaylistValues&)>& change)
{
    auto* body = bodyOf<PlaylistBody>(playlist);
    if (!body)
        throwNullPointer("playlist");
    change(body->values);
}

void Playlists::invalidateKeys(const pl::PlaylistNodeLocalIndex& index, const std::vector<int>& keys)
{
    auto body = sharedBodyOf<IndexBody>(index);
    if (!body)
        throwNullPointer("index");
    {
        std::lock_guard<std::mutex> lock(body->mutex);
        for (int key : keys) {
            const auto it = body->nodeOf.find(key);
            if (it == body->nodeOf.end())
                continue;
            for (auto k = body->keyOf.begin(); k != body->keyOf.end(); ++k) {
                if (k->second == key) {
                    body->keyOf.erase(k);
                    break;
                }
            }
            body->nodeOf.erase(it);
        }
    }
    body->notify(keys);
}

fw::AutomationID Playlists::addChannelGroup(const std::string& name, bool graphics)
{
    auto group = std::make_shared<ChannelGroupBody>(fw::AutomationID::generate(), name, graphics);
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    m.groups.push_back(group);
    return group->id;
}

void Playlists::breakChannelGroup(const fw::AutomationID& id)
{
    if (auto group = findGroup(id))
        group->broken = true;
}

void Playlists::setPlaylistControllerSettings(bool autocueEnabled, bool strongRippleEnabled)
{
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    m.autocue = autocueEnabled;
    m.strongRipple = strongRippleEnabled;
}

void Playlists::rejectNextOperatorCall(const std::string& setter, const std::string& message)
{
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    m.rejections[setter] = message;
}

void Playlists::reset()
{
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    m.playlists.clear();
    m.groups.clear();
    m.indexes.clear();
    m.rejections.clear();
    m.autocue = false;
    m.strongRipple = false;
}

} // namespace pelk::sim
