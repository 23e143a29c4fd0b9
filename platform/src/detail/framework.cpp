// Shared state and helpers of the stand-in's framework families.

#include "detail/framework.h"

#include <chrono>
#include <thread>

namespace xmog_detail {

// Helpers that the framework families share for text conversion, model lookup, journaling and
// device constants. They work on one process-wide Model, whose mutex guards the groups, nodes and
// pending rejections used here. The mutex is recursive, so a caller that already holds it may call
// the lookups. categoryOf combines several of them, resolving an item's group first and then
// choosing a constant.
void countCall()
{
    Journal::countCall();
}

String toJava(const std::optional<std::string>& text)
{
    return text ? String::fromUtf8(*text) : String();
}

// Null and empty stay distinct: a null string becomes nullopt, an empty one a set but empty text,
// and toJava reverses both.
std::optional<std::string> fromJava(const String& text)
{
    if (text == xmog_null)
        return std::nullopt;
    return text.toUtf8();
}

Model& model()
{
    static Model* m = new Model; // framework state lives until process exit
    return *m;
}

// Climbs the weak parent links until one no longer resolves: from an item in a story in a playlist
// it returns the playlist. A node without a parent is its own root, and null gives null.
std::shared_ptr<NodeBody> rootOf(std::shared_ptr<NodeBody> node)
{
    const ModelLock lock;
    while (node) {
        auto parent = node->parent.lock();
        if (!parent)
            return node;
        node = parent;
    }
    return node;
}

void ModelLock::giveWay()
{
    Model& m = model();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    // The relaxed read is enough because the count is only a hint and guards no data. With nobody
    // waiting the loop ends at once.
    while (m.waiting.load(std::memory_order_relaxed) > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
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
    // The pointer is null for a null handle and also for a body of another class, so both end in
    // the same exception.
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
    // The suffixes follow the rate directly: a rate text of 30 with drop frame ends in "@30df".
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
            // Copied before the erase, which destroys the stored text. Erasing makes the rejection
            // work once; the next call of this setter goes through.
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

const dev::AutomationDeviceType& deviceTypeConstant(int index)
{
    static const dev::AutomationDeviceType types[] = {
        dev::AutomationDeviceType(adopt, std::make_shared<DeviceTypeBody>("VIDEO_VDS")),
        dev::AutomationDeviceType(adopt, std::make_shared<DeviceTypeBody>("VIDEO_SERVER")),
        dev::AutomationDeviceType(adopt, std::make_shared<DeviceTypeBody>("CG_SERVER")),
        dev::AutomationDeviceType(adopt, std::make_shared<DeviceTypeBody>("GPI_INTERFACE")),
    };
    return types[index];
}

// The category an item reports: its group decides (graphics groups hold CG devices); without a group,
// an object ID names a video clip. A broken group cannot be resolved.
dev::AutomationDeviceCategory categoryOf(const ItemBody& item)
{
    const auto group = findGroup(item.values.channelGroupId);
    if (group && group->broken)
        throw fw::channel::ChannelGroupException(String::fromUtf8("channel group " + group->name + " unavailable"));
    // Tested before the GPI outputs, so an item in a graphics group is CG even if it has some.
    // Other items, with or without a group, are GPI if they have outputs and VIDEO otherwise.
    if (group && group->graphics)
        return categoryConstant(1);
    if (item.values.gpiOut.size())
        return categoryConstant(3);
    return categoryConstant(0);
}

} // namespace xmog_detail
