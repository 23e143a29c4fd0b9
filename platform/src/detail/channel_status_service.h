#pragma once
// What the tally and device status services offer the simulation controls.

#include "com/pelk/automation/news/framework/channel/DeviceChannelStatus.h"
#include "com/pelk/automation/news/framework/tally/TallyState.h"
#include "pelk/sim/ChannelStatusSim.h"

#include <string>
#include <vector>

namespace xmog_detail {

// Stores the channel's tally and reports it to the tally listeners (one event), in call order per channel.
void reportTally(const std::string& channel, const com::pelk::automation::news::framework::tally::TallyState& state);
std::size_t tallyListenerCount();
void resetTallies();

void defineStatusChannel(const pelk::sim::PlayoutChannel& channel);
std::vector<pelk::sim::PlayoutChannel> statusChannels();
bool hasStatusChannel(const std::string& channel);
// Stores the status and reports the channel's statuses to the listeners (one event); false for an
// unknown channel or a device it lacks.
bool reportDeviceStatus(const std::string& channel, pelk::sim::DeviceRole role,
                        const com::pelk::automation::news::framework::channel::DeviceChannelStatus::Status& status);
std::size_t statusListenerCount();
void resetStatusChannels();

} // namespace xmog_detail
