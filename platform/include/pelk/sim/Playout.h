#pragma once

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"
#include "xmog/xmog.h"

#include <functional>
#include <string>

namespace pelk::sim {

// Simulated playout of a running order: the playlist goes on air and its items play one after another
// on their channels, over and over; the clocks are reported from a framework thread at every tick.
struct PlayoutTick
{
    std::string source;      // the channel's key
    std::string channelName; // the name shown for it
    bool started = false;    // the first tick of a clip
    int elapsedInClipMs = 0;
    int remainingInClipMs = 0;
    int remainingInShowMs = 0;
};

struct RunningOrder
{
    com::pelk::automation::news::framework::playlist::IPlaylist playlist;
    // The name shown for a channel key; null: the key itself.
    std::function<std::string(const std::string& channel)> channelName;
    // Every n-th cue fails (0: none): the item reports ERROR and UNPLAYABLE and is passed over until the
    // running order starts again.
    int cueFailureEvery = 7;
    // An item plays for a tenth of its ED duration, within these bounds (a demonstration's pace).
    int shortestClipMs = 4000;
    int longestClipMs = 9000;
};

class PELK_PLATFORM_EXPORT Playout
{
public:
    // Plays the running order until stopped; needs the framework threads running. The items are found
    // in the playlist's tree as it is when each one is due, so an operator's edits are played too. Each
    // item's transport status goes IDLE, CUEING (while the item before plays), CUED, PLAYING, DONE,
    // reported as the station's own changes (model change events of field TRANSPORT_STATUS); the
    // playlist is ON_AIR while it plays and OFF_AIR once stopped.
    static void start(RunningOrder order, std::function<void(const PlayoutTick&)> listener, int tickMs = 250);
    // Once it returns, the listener is not called again.
    static void stop();
};

} // namespace pelk::sim
