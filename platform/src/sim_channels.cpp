// Simulation controls of the channel family.

#include "detail/framework.h"
#include "pelk/sim/ChannelSim.h"
#include "store/hooks.h"

namespace pelk::sim {

using namespace xmog_detail;
namespace dev = com::pelk::automation::framework::device;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Turns plain device and group specs into the bodies behind channel handles and stores them in the
// shared model. Devices must be added before the groups that use them, because a group finds its
// devices by name and an unknown name throws. Additions are made under the model's mutex, followed
// by a call that tells the station store what changed. Clearing here covers devices, GPO names and
// the planned failure, but leaves the groups in place.
dev::AutomationDeviceCategory categoryFor(DeviceCategory category)
{
    switch (category) {
    case DeviceCategory::Video:
        return dev::AutomationDeviceCategory::VIDEO();
    case DeviceCategory::CG:
        return dev::AutomationDeviceCategory::CG();
    case DeviceCategory::SS:
        return dev::AutomationDeviceCategory::SS();
    case DeviceCategory::GPI:
        break;
    }
    return dev::AutomationDeviceCategory::GPI();
}

// Throws when the lookup gives a null handle, so a group is not stored with a device name that
// leads nowhere.
ch::IChannelDeviceInfo requireDevice(const std::string& name)
{
    ch::IChannelDeviceInfo found = Channels::device(name);
    if (found == xmog_null)
        throwIllegalArgument("no channel device named " + name);
    return found;
}

// An absent name gives a null handle, but a name that is given must exist, or requireDevice
// throws.
ch::IChannelDeviceInfo optionalDevice(const std::optional<std::string>& name)
{
    return name ? requireDevice(*name) : ch::IChannelDeviceInfo();
}

} // namespace

ch::IChannelDeviceInfo Channels::addDevice(const DeviceSpec& spec)
{
    const dev::AutomationDeviceName deviceName(adopt, std::make_shared<DeviceNameBody>(spec.deviceName));
    const dev::AutomationDeviceLookupArgs args(adopt,
                                               std::make_shared<LookupArgsBody>(deviceName, categoryFor(spec.category)));
    const ch::IChannelDeviceInfo device(
        adopt, std::make_shared<DeviceInfoBody>(fw::AutomationID::generate(), spec.name, spec.channelIndex, args));
    Lock lock(model().mutex);
    channelStation().devices.push_back(device);
    xmog_detail::station_store::configChanged();
    return device;
}

// Gives a null handle when no name matches. Names are not checked for duplicates on adding, so the
// earliest device of a name wins.
ch::IChannelDeviceInfo Channels::device(const std::string& name)
{
    Lock lock(model().mutex);
    for (const auto& d : channelStation().devices) {
        if (bodyOf<DeviceInfoBody>(d)->name == name)
            return d;
    }
    return ch::IChannelDeviceInfo();
}

ch::IChannelGroup Channels::addGroup(const GroupSpec& spec)
{
    auto group = std::make_shared<ChannelGroupBody>(fw::AutomationID::generate(), spec.name, spec.graphics);
    ChannelGroupState& s = group->state;
    s.note = spec.note;
    s.autocueDisabled = spec.autocueDisabled;
    s.playGpo = spec.playGpo;
    s.ejectGpo = spec.ejectGpo;
    s.ejectGpoDelay = spec.ejectGpoDelay;
    s.lockRestricted = spec.lockRestricted;
    s.foreignElementAt = spec.foreignElementAt;
    s.lockWorkstations.assign(spec.lockWorkstations.begin(), spec.lockWorkstations.end());
    // All devices are resolved before the group enters the model, so an unknown name throws while
    // the model is still unchanged. Each lookup takes and releases the mutex by itself.
    for (const ChannelSpec& c : spec.channels) {
        auto channel = std::make_shared<ChannelBody>();
        channel->id = fw::AutomationID::generate();
        channel->type = channelTypeConstant(c.type);
        channel->device = requireDevice(c.device);
        channel->mirror = optionalDevice(c.mirror);
        channel->preview = optionalDevice(c.preview);
        channel->rippleGroup = c.rippleGroup;
        channel->gpoCued = c.gpoCued;
        channel->gpoPlaying = c.gpoPlaying;
        channel->gpoRemote = c.gpoRemote;
        s.channels.push_back(channel);
    }
    Lock lock(model().mutex);
    model().groups.push_back(group);
    xmog_detail::station_store::groupsChanged();
    return ch::IChannelGroup(adopt, group);
}

// The handle shares the stored body, so it shows later changes to the group; an unknown name gives
// a null handle.
ch::IChannelGroup Channels::group(const std::string& name)
{
    Lock lock(model().mutex);
    for (const auto& g : model().groups) {
        if (g->name == name)
            return ch::IChannelGroup(adopt, g);
    }
    return ch::IChannelGroup();
}

void Channels::setGpoNames(GpoList list, std::vector<std::optional<std::string>> names)
{
    Lock lock(model().mutex);
    // The enum value is the index into the lists, and the new names replace the old list as a
    // whole.
    channelStation().gpoNames[static_cast<std::size_t>(list)] = std::move(names);
    xmog_detail::station_store::configChanged();
}

void Channels::failAtCall(int n, const std::string& message)
{
    Lock lock(model().mutex);
    // A negative count is stored as 0, the same value that reset leaves.
    channelStation().failCountdown = std::max(n, 0);
    channelStation().failMessage = message;
}

// Channels already built keep their own device handles, so they do not lose their devices when the
// station's list is emptied.
void Channels::reset()
{
    Lock lock(model().mutex);
    ChannelStation& station = channelStation();
    station.devices.clear();
    for (auto& names : station.gpoNames)
        names.clear();
    station.failCountdown = 0;
    station.failMessage.clear();
}

} // namespace pelk::sim
