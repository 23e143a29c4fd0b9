// Simulation controls of the playout channels' tally and device statuses.

#include "detail/channel_status_service.h"
#include "pelk/sim/ChannelStatusSim.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/Playout.h"

#include <map>
#include <mutex>
#include <utility>

namespace pelk::sim {
namespace {

using Status = ChannelStatuses::Status;

// The playout's progress as the channels see it. Its lock is held through the reports of one tick,
// so that the changes of successive ticks reach the listeners in tick order.
struct Follow
{
    std::mutex mutex;
    bool started = false;
    std::string onAir;
    long long clipStarts = 0;
    // A failed mirror or preview, with the clip start at which it comes back.
    std::map<std::pair<std::string, DeviceRole>, long long> failures;
};

Follow& follow()
{
    static Follow* f = new Follow; // ticks arrive on framework threads up to process exit
    return *f;
}

bool failed(const Follow& f, const std::string& channel, DeviceRole role)
{
    return f.failures.count({channel, role}) != 0;
}

// The mirror and preview devices follow the primary unless they have failed.
void setFollowers(const Follow& f, const PlayoutChannel& channel, const Status& mirror, const Status& preview)
{
    if (channel.hasMirror() && !failed(f, channel.name, DeviceRole::Mirror))
        ChannelStatuses::setDeviceStatus(channel.name, DeviceRole::Mirror, mirror);
    if (channel.hasPreview() && !failed(f, channel.name, DeviceRole::Preview))
        ChannelStatuses::setDeviceStatus(channel.name, DeviceRole::Preview, preview);
}

// Every third clip a mirror fails for two clips, every fifth a preview drops off line for three.
void injectFaults(Follow& f, const std::vector<PlayoutChannel>& channels)
{
    const auto pick = [&](DeviceRole role, long long every, long long lasting, const Status& status) {
        if (f.clipStarts % every != 0)
            return;
        std::vector<const PlayoutChannel*> candidates;
        for (const auto& c : channels) {
            if ((role == DeviceRole::Mirror ? c.hasMirror() : c.hasPreview()) && !failed(f, c.name, role))
                candidates.push_back(&c);
        }
        if (candidates.empty())
            return;
        const PlayoutChannel& victim = *candidates[static_cast<std::size_t>(f.clipStarts / every) % candidates.size()];
        f.failures[{victim.name, role}] = f.clipStarts + lasting;
        ChannelStatuses::setDeviceStatus(victim.name, role, status);
    };
    pick(DeviceRole::Mirror, 3, 2, Status::ERROR());
    pick(DeviceRole::Preview, 5, 3, Status::OFFLINE());
}

void recover(Follow& f)
{
    for (auto it = f.failures.begin(); it != f.failures.end();) {
        if (it->second > f.clipStarts) {
            ++it;
            continue;
        }
        const auto [channel, role] = it->first;
        it = f.failures.erase(it);
        const bool playing = channel == f.onAir;
        ChannelStatuses::setDeviceStatus(channel, role,
                                         playing ? (role == DeviceRole::Mirror ? Status::PLAYING() : Status::CUED())
                                                 : Status::IDLE());
    }
}

} // namespace

void ChannelStatuses::defineChannel(const PlayoutChannel& channel)
{
    xmog_detail::defineStatusChannel(channel);
}

std::vector<PlayoutChannel> ChannelStatuses::channels()
{
    return xmog_detail::statusChannels();
}

bool ChannelStatuses::setTally(const std::string& channel, bool high)
{
    namespace tally = com::pelk::automation::news::framework::tally;
    if (!xmog_detail::hasStatusChannel(channel))
        return false;
    xmog_detail::reportTally(channel, high ? tally::TallyState::HIGH() : tally::TallyState::LOW());
    return true;
}

bool ChannelStatuses::setDeviceStatus(const std::string& channel, DeviceRole role, const Status& status)
{
    return xmog_detail::reportDeviceStatus(channel, role, status);
}

void ChannelStatuses::followPlayout(const PlayoutTick& tick)
{
    if (!xmog_detail::hasStatusChannel(tick.source))
        return;
    auto& f = follow();
    std::lock_guard<std::mutex> lock(f.mutex);
    const std::vector<PlayoutChannel> all = channels();
    if (!f.started) {
        // The servers report in once the station is up.
        f.started = true;
        for (const auto& c : all) {
            setDeviceStatus(c.name, DeviceRole::Primary, Status::IDLE());
            setFollowers(f, c, Status::IDLE(), Status::IDLE());
        }
    }
    if (!tick.started)
        return;
    ++f.clipStarts;
    const PlayoutChannel* previous = nullptr;
    const PlayoutChannel* next = nullptr;
    for (const auto& c : all) {
        if (c.name == f.onAir)
            previous = &c;
        if (c.name == tick.source)
            next = &c;
    }
    if (!next)
        return;
    if (previous && previous != next) {
        setTally(previous->name, false);
        setDeviceStatus(previous->name, DeviceRole::Primary, Status::IDLE());
        setFollowers(f, *previous, Status::IDLE(), Status::IDLE());
    }
    setDeviceStatus(next->name, DeviceRole::Primary, Status::CUEING());
    setFollowers(f, *next, Status::CUEING(), Status::CUEING());
    setDeviceStatus(next->name, DeviceRole::Primary, Status::PLAYING());
    setFollowers(f, *next, Status::PLAYING(), Status::CUED());
    if (previous != next)
        setTally(next->name, true);
    f.onAir = next->name;
    recover(f);
    injectFaults(f, all);
}

std::size_t ChannelStatuses::tallyListenerCount()
{
    return xmog_detail::tallyListenerCount();
}

std::size_t ChannelStatuses::statusListenerCount()
{
    return xmog_detail::statusListenerCount();
}

void ChannelStatuses::reset()
{
    {
        auto& f = follow();
        std::lock_guard<std::mutex> lock(f.mutex);
        f.started = false;
        f.onAir.clear();
        f.clipStarts = 0;
        f.failures.clear();
    }
    xmog_detail::resetTallies();
    xmog_detail::resetStatusChannels();
    Journal::record("channel-status", "reset");
}

} // namespace pelk::sim
