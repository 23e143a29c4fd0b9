// The device status service: device channel statuses and their values, the per-channel status events,
// the client with its listeners, and what it offers the simulation controls.

#include "com/pelk/automation/news/framework/channel/DeviceChannelStatusClient.h"
#include "detail/bodies.h"
#include "detail/channel_status_service.h"
#include "detail/listeners.h"
#include "java/util/ArrayList.h"
#include "pelk/sim/Journal.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace ch = com::pelk::automation::news::framework::channel;
using java::lang::Object;
using java::lang::String;
using pelk::sim::DeviceRole;
using pelk::sim::Journal;
using StatusListener = com_pelk_automation_news_framework_channel_IDeviceChannelStatusListenerCB;

namespace xmog_detail {
namespace {

// Keeps the latest status of each playout channel's primary, mirror and preview device and passes
// changes on to the registered listeners. A channel must be defined before a report can reach it:
// defineStatusChannel puts its entry into the shared service, then reportDeviceStatus replaces one
// status, builds an event from all three and notifies. getChannelStatus builds the same kind of
// event on request. The service lock is released before a channel's own locks are taken, and a
// report takes the report lock before the state lock. The proxy methods at the end read the const
// bodies behind their handles.
class StatusValueBody final : public Body
{
public:
    explicit StatusValueBody(const char* n) : name(n) {}
    const char* javaClassName() const override
    {
        return "com.pelk.automation.news.framework.channel.DeviceChannelStatus$Status";
    }
    std::u16string toText() const override { return fromUtf8(name); }
    // The pointer is kept, not copied, so the text must outlive the body; statusConstant passes
    // string literals, which do.
    const char* const name;
};

class DeviceChannelStatusBody final : public Body
{
public:
    DeviceChannelStatusBody(String device, ch::DeviceChannelStatus::Status s)
        : deviceName(std::move(device)), status(std::move(s))
    {
    }
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.channel.DeviceChannelStatus"; }
    std::u16string toText() const override
    {
        // CUED on a device named VTR1 gives "VTR1:CUED", and with a null name "?:CUED". The status
        // needs no null test because the DeviceChannelStatus constructor refuses null.
        return (deviceName == xmog_null ? std::u16string(u"?") : deviceName.toU16()) + u":"
               + status.xmog_body()->toText();
    }
    // Statuses compare by identity, which works because statusConstant hands out the same bodies
    // each time. Names compare by content, and the null test comes first so that equals is not
    // called on a null string; two null names are equal.
    bool equalsBody(const Body& other) const override
    {
        const auto* o = dynamic_cast<const DeviceChannelStatusBody*>(&other);
        return o && o->status.isSameObject(status)
               && (o->deviceName == xmog_null ? deviceName == xmog_null : o->deviceName.equals(deviceName));
    }
    // Built from the same two fields as equalsBody, so equal objects hash alike; a null name
    // leaves the status hash unchanged.
    int hashBody() const override { return status.hashCode() ^ (deviceName == xmog_null ? 0 : deviceName.hashCode()); }

    const String deviceName;
    const ch::DeviceChannelStatus::Status status;
};

// A snapshot: the members are const and refer to immutable statuses, so a listener can read the
// event without a lock while later reports replace the channel's own entries.
class StatusEventBody final : public EventObjectBody
{
public:
    StatusEventBody(Object source, String channel, std::array<ch::DeviceChannelStatus, 3> s)
        : EventObjectBody(std::move(source)), channelName(std::move(channel)), statuses(std::move(s))
    {
    }
    const char* javaClassName() const override
    {
        return "com.pelk.automation.news.framework.channel.DeviceChannelStatusEvent";
    }
    const String channelName;
    const std::array<ch::DeviceChannelStatus, 3> statuses; // primary, mirror, preview
};

class StatusClientBody final : public Body
{
public:
    const char* javaClassName() const override
    {
        return "com.pelk.automation.news.framework.channel.DeviceChannelStatusClient";
    }
};

const char* roleName(DeviceRole role)
{
    switch (role) {
    case DeviceRole::Primary:
        return "primary";
    case DeviceRole::Mirror:
        return "mirror";
    case DeviceRole::Preview:
        return "preview";
    }
    return "?";
}

// One playout channel's devices; its report lock keeps the store and the report of one change
// together, so that the listeners hear a channel's changes in the order they were made. Channels are
// locked one by one: framework threads that report on different channels do not wait for each other.
struct ChannelDevices
{
    pelk::sim::PlayoutChannel spec; // as defined, never changed
    std::mutex reportMutex;
    std::mutex stateMutex; // guards the statuses; a reader takes only this one
    std::array<ch::DeviceChannelStatus, 3> statuses; // null where the channel has no such device
};

struct StatusService
{
    ListenerSet<StatusListener> listeners;
    std::shared_mutex mutex; // guards the map and the order; shared for lookups
    std::map<std::string, std::shared_ptr<ChannelDevices>> channels;
    // The map sorts by name, so this list alone remembers the order of definition. Both must hold
    // the same names, since statusChannels looks them up with at(), which throws on a missing key.
    std::vector<std::string> order; // channel names as defined

    // Hands out a shared pointer, so the entry stays alive for the caller after the lock is
    // released, even if the channel is redefined or removed meanwhile.
    std::shared_ptr<ChannelDevices> find(const std::string& name)
    {
        std::shared_lock<std::shared_mutex> lock(mutex);
        const auto it = channels.find(name);
        return it == channels.end() ? nullptr : it->second;
    }
};

StatusService& service()
{
    static StatusService* s = new StatusService; // reported into from framework threads up to process exit
    return *s;
}

// The index must be 0 to 6 and is not checked. The array is built once, on first use, and the
// accessors below pick from it by position, so inserting a value in the middle would shift what
// they return.
ch::DeviceChannelStatus::Status statusConstant(int index)
{
    static const ch::DeviceChannelStatus::Status values[] = {
        ch::DeviceChannelStatus::Status(adopt, std::make_shared<StatusValueBody>("DEFAULT")),
        ch::DeviceChannelStatus::Status(adopt, std::make_shared<StatusValueBody>("IDLE")),
        ch::DeviceChannelStatus::Status(adopt, std::make_shared<StatusValueBody>("CUEING")),
        ch::DeviceChannelStatus::Status(adopt, std::make_shared<StatusValueBody>("CUED")),
        ch::DeviceChannelStatus::Status(adopt, std::make_shared<StatusValueBody>("PLAYING")),
        ch::DeviceChannelStatus::Status(adopt, std::make_shared<StatusValueBody>("OFFLINE")),
        ch::DeviceChannelStatus::Status(adopt, std::make_shared<StatusValueBody>("ERROR")),
    };
    return values[index];
}
// Must match the array in statusConstant: a smaller number makes values() omit constants, a larger
// one makes it read past the end.
constexpr int kStatusCount = 7;

// The caller must hold the channel's stateMutex, because the three statuses are copied here and a
// concurrent report could otherwise replace one during the copy.
ch::DeviceChannelStatusEvent makeEvent(const ChannelDevices& devices)
{
    return ch::DeviceChannelStatusEvent(adopt, std::make_shared<StatusEventBody>(ch::DeviceChannelStatusClient::getInstance(),
                                                                                 String::fromUtf8(devices.spec.name),
                                                                                 devices.statuses));
}

} // namespace

// Fills the entry before taking the service lock, so a lookup cannot see it half built. Defining a
// known name again replaces its entry, which sets the devices back to DEFAULT but keeps the
// channel's place in the order.
void defineStatusChannel(const pelk::sim::PlayoutChannel& channel)
{
    auto entry = std::make_shared<ChannelDevices>();
    entry->spec = channel;
    const std::string* devices[] = {&channel.primaryDevice, &channel.mirrorDevice, &channel.previewDevice};
    for (int role = 0; role < 3; ++role) {
        // The primary slot is filled even if its name is empty. With only a primary device named,
        // the slots become DEFAULT, null, null.
        if (role == 0 || !devices[role]->empty())
            entry->statuses[role] = ch::DeviceChannelStatus(String::fromUtf8(*devices[role]), statusConstant(0));
    }
    auto& s = service();
    {
        std::lock_guard<std::shared_mutex> lock(s.mutex);
        // Must come before the assignment below, which inserts the name and would make every
        // channel look known.
        if (!s.channels.count(channel.name))
            s.order.push_back(channel.name);
        s.channels[channel.name] = entry;
    }
    Journal::record("channel-status", "channel " + channel.name + " defined");
}

std::vector<pelk::sim::PlayoutChannel> statusChannels()
{
    auto& s = service();
    std::shared_lock<std::shared_mutex> lock(s.mutex);
    std::vector<pelk::sim::PlayoutChannel> out;
    // Needs no channel lock: the spec is set before the entry enters the map and stays unchanged
    // afterwards.
    for (const auto& name : s.order)
        out.push_back(s.channels.at(name)->spec);
    return out;
}

bool hasStatusChannel(const std::string& channel)
{
    return service().find(channel) != nullptr;
}

// A null status is refused like an unknown channel, with no journal entry and no event. Repeating
// the current status still sends an event, as nothing is compared. PLAYING for the primary of a
// channel without a mirror gives one event whose primary is PLAYING and whose mirror is null.
bool reportDeviceStatus(const std::string& channel, DeviceRole role, const ch::DeviceChannelStatus::Status& status)
{
    auto& s = service();
    const auto entry = s.find(channel);
    const int slot = static_cast<int>(role);
    if (!entry || status == xmog_null)
        return false;
    // Held until the function returns, so a second report on this channel cannot store its status
    // before notify has finished with this one.
    std::lock_guard<std::mutex> report(entry->reportMutex);
    ch::DeviceChannelStatusEvent event;
    {
        std::lock_guard<std::mutex> lock(entry->stateMutex);
        ch::DeviceChannelStatus& current = entry->statuses[slot];
        if (current == xmog_null)
            return false;
        // Replaces the object instead of changing it, so events made earlier keep the status they
        // were built with.
        current = ch::DeviceChannelStatus(current.getDeviceName(), status);
        event = makeEvent(*entry);
    }
    Journal::record("channel-status", channel + " " + roleName(role) + " " + toUtf8(status.xmog_body()->toText()));
    // The state lock is already released, so getChannelStatus on this channel does not have to
    // wait for the listeners to finish.
    s.listeners.notify([&](StatusListener& listener) { listener.deviceChannelStatusChanged(event); });
    return true;
}

std::size_t statusListenerCount()
{
    return service().listeners.size();
}

// Listeners stay registered. A report that has already looked up its entry still holds it and
// finishes on it.
void resetStatusChannels()
{
    auto& s = service();
    std::lock_guard<std::shared_mutex> lock(s.mutex);
    s.channels.clear();
    s.order.clear();
}

} // namespace xmog_detail

using namespace xmog_detail;

namespace com::pelk::automation::news::framework::channel {

XMOG_PROXY_IMPL(DeviceChannelStatus::Status, StatusValueBody)

DeviceChannelStatus::Status DeviceChannelStatus::Status::DEFAULT()
{
    return statusConstant(0);
}
DeviceChannelStatus::Status DeviceChannelStatus::Status::IDLE()
{
    return statusConstant(1);
}
DeviceChannelStatus::Status DeviceChannelStatus::Status::CUEING()
{
    return statusConstant(2);
}
DeviceChannelStatus::Status DeviceChannelStatus::Status::CUED()
{
    return statusConstant(3);
}
DeviceChannelStatus::Status DeviceChannelStatus::Status::PLAYING()
{
    return statusConstant(4);
}
DeviceChannelStatus::Status DeviceChannelStatus::Status::OFFLINE()
{
    return statusConstant(5);
}
DeviceChannelStatus::Status DeviceChannelStatus::Status::ERROR()
{
    return statusConstant(6);
}

java::util::List DeviceChannelStatus::Status::values(xmog_localenv*, int)
{
    const java::util::ArrayList list = java::util::ArrayList::create();
    for (int i = 0; i < kStatusCount; ++i)
        list.add(statusConstant(i));
    return list;
}

XMOG_PROXY_IMPL(DeviceChannelStatus, DeviceChannelStatusBody)

DeviceChannelStatus::DeviceChannelStatus(const Status& status) : DeviceChannelStatus(String(), status) {}

// The body is built before the null test, but the exception then discards it, so no status object
// with a null status reaches toText or hashBody, which both use it unchecked.
DeviceChannelStatus::DeviceChannelStatus(const String& deviceName, const Status& status)
    : Object(adopt, std::make_shared<DeviceChannelStatusBody>(deviceName, status))
{
    if (status == xmog_null)
        throwNullPointer("DeviceChannelStatus(null status)");
}

DeviceChannelStatus::Status DeviceChannelStatus::getStatus(xmog_localenv*, int) const
{
    requireNonNull("getStatus");
    return bodyAs<DeviceChannelStatusBody>()->status;
}

String DeviceChannelStatus::getDeviceName(xmog_localenv*, int) const
{
    requireNonNull("getDeviceName");
    return bodyAs<DeviceChannelStatusBody>()->deviceName;
}

XMOG_PROXY_IMPL(DeviceChannelStatusEvent, StatusEventBody)

String DeviceChannelStatusEvent::getChannelName(xmog_localenv*, int) const
{
    requireNonNull("getChannelName");
    return bodyAs<StatusEventBody>()->channelName;
}

DeviceChannelStatus DeviceChannelStatusEvent::getPrimaryStatus(xmog_localenv*, int) const
{
    requireNonNull("getPrimaryStatus");
    return bodyAs<StatusEventBody>()->statuses[0];
}

// Null when the channel was defined without a mirror device, so callers need to test it before
// use.
DeviceChannelStatus DeviceChannelStatusEvent::getMirrorStatus(xmog_localenv*, int) const
{
    requireNonNull("getMirrorStatus");
    return bodyAs<StatusEventBody>()->statuses[1];
}

DeviceChannelStatus DeviceChannelStatusEvent::getPreviewStatus(xmog_localenv*, int) const
{
    requireNonNull("getPreviewStatus");
    return bodyAs<StatusEventBody>()->statuses[2];
}

XMOG_PROXY_IMPL(DeviceChannelStatusClient, StatusClientBody)

DeviceChannelStatusClient DeviceChannelStatusClient::getInstance(xmog_localenv*, int)
{
    static const DeviceChannelStatusClient client(adopt, std::make_shared<StatusClientBody>());
    return client;
}

void DeviceChannelStatusClient::addDeviceChannelStatusListener(StatusListener* listener, xmog_localenv*, int) const
{
    requireNonNull("addDeviceChannelStatusListener");
    service().listeners.addFromFramework(listener, "channel-status", "addDeviceChannelStatusListener");
}

void DeviceChannelStatusClient::removeDeviceChannelStatusListener(StatusListener* listener, xmog_localenv*, int) const
{
    requireNonNull("removeDeviceChannelStatusListener");
    service().listeners.removeFromFramework(listener, "channel-status");
}

// A null name throws, while an unknown channel gives a null event. The call is counted before the
// name is tested, so a refused call counts too.
DeviceChannelStatusEvent DeviceChannelStatusClient::getChannelStatus(const String& channelName, xmog_localenv*, int) const
{
    requireNonNull("getChannelStatus");
    Journal::countCall();
    if (channelName == xmog_null)
        throwNullPointer("getChannelStatus(null)");
    auto& s = service();
    const auto entry = s.find(channelName.toUtf8());
    if (!entry)
        return DeviceChannelStatusEvent();
    std::lock_guard<std::mutex> lock(entry->stateMutex);
    return makeEvent(*entry);
}

} // namespace com::pelk::automation::news::framework::channel
