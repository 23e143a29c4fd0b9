#pragma once
// Simulation controls of the station's playout channels as the tally and device status services see
// them: which channels there are, their tally and their devices' statuses, and how the playout moves
// them.

#include "com/pelk/automation/news/framework/channel/DeviceChannelStatus.h"

#include <string>
#include <vector>

namespace pelk::sim {

struct PlayoutTick;

enum class DeviceRole
{
    Primary,
    Mirror,
    Preview
};

// A playout channel and the device channels behind it; an empty device name: the channel has none.
struct PlayoutChannel
{
    std::string name;
    std::string primaryDevice;
    std::string mirrorDevice;
    std::string previewDevice;

    bool hasMirror() const { return !mirrorDevice.empty(); }
    bool hasPreview() const { return !previewDevice.empty(); }
};

class PELK_PLATFORM_EXPORT ChannelStatuses
{
public:
    using Status = com::pelk::automation::news::framework::channel::DeviceChannelStatus::Status;

    // Adds a channel (or redefines one of that name): its devices at DEFAULT, its tally LOW.
    static void defineChannel(const PlayoutChannel& channel);
    static std::vector<PlayoutChannel> channels();

    // Each change is reported to the services' listeners on the calling thread, one event per change;
    // the station's services report from the framework's threads, so call these there. Changes of one
    // channel are reported in the order they are made. False (and nothing reported) for an unknown
    // channel or a device the channel does not have.
    static bool setTally(const std::string& channel, bool high);
    static bool setDeviceStatus(const std::string& channel, DeviceRole role, const Status& status);

    // Moves the channels with the playout, from its tick listener: the channel of a clip that starts
    // cues, plays and goes on air, the one before goes idle and off air; now and then a mirror fails
    // or a preview drops off line by itself and comes back later. Ticks of other channels are ignored.
    static void followPlayout(const PlayoutTick& tick);

    static std::size_t tallyListenerCount();
    static std::size_t statusListenerCount();

    // Forgets the channels, their tallies and statuses and the playout's progress (listeners stay).
    static void reset();
};

} // namespace pelk::sim
