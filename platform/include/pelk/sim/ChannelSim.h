#pragma once
// Simulation controls of the channel family: the station's channel devices, its channel groups with
// their channels and settings, the GPO names of the GPI settings, and failures injected into channel
// group operations.

#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"

#include <optional>
#include <string>
#include <vector>

namespace pelk::sim {

namespace ch = com::pelk::automation::news::framework::channel;

enum class DeviceCategory
{
    Video,
    CG,
    SS,
    GPI
};

struct DeviceSpec
{
    std::string name;       // the channel device's display name ("VS1-A")
    std::string deviceName; // its device's own name ("VIDEO-SERVER-1")
    int channelIndex = 1;   // its channel number on the device
    DeviceCategory category = DeviceCategory::Video;
};

// A channel as a group holds it. An unset optional text is a null framework string.
struct ChannelSpec
{
    std::string device; // the name of a device added before
    int type = ch::ChannelType::PLAYOUT_VALUE;
    std::optional<std::string> mirror, preview; // device names
    std::optional<std::string> rippleGroup, gpoCued, gpoPlaying, gpoRemote;
};

struct GroupSpec
{
    std::string name;
    std::optional<std::string> note;
    bool autocueDisabled = false;
    std::optional<std::string> playGpo, ejectGpo;
    int ejectGpoDelay = 0;
    bool lockRestricted = false;
    std::vector<std::string> lockWorkstations;
    std::vector<ChannelSpec> channels;
    bool graphics = false; // items of the group are CG items
    // When set, getChannels also lists an element that is not a channel at this position, as a faulty
    // station's list may.
    int foreignElementAt = -1;
};

enum class GpoList
{
    GroupOutputs,     // getGpoNames' first selector
    TransportOutputs, // its second
    StationOutputs    // its third
};

class PELK_PLATFORM_EXPORT Channels
{
public:
    // Devices are listed in the order they were added.
    static ch::IChannelDeviceInfo addDevice(const DeviceSpec& spec);
    // Null when no device has the name.
    static ch::IChannelDeviceInfo device(const std::string& name);
    // A group as the station holds it, built without journaling. Unknown device names throw
    // IllegalArgumentException.
    static ch::IChannelGroup addGroup(const GroupSpec& spec);
    // Null when no group has the name.
    static ch::IChannelGroup group(const std::string& name);

    static void setGpoNames(GpoList list, std::vector<std::optional<std::string>> names);

    // The n-th channel group operation from now on (1: the next) that changes a group, a channel's GPO
    // transport names, or asks for a channel identifier is refused with a ChannelGroupException carrying
    // the message, before it takes effect. 0 cancels.
    static void failAtCall(int n, const std::string& message = "channel group service unavailable");

    // Forgets the devices, the GPO names and an injected failure. Groups go with Playlists::reset.
    static void reset();
};

} // namespace pelk::sim
