#pragma once

#include "xmog/xmog.h"

#include <functional>
#include <string>
#include <vector>

namespace pelk::sim {

// Simulated playout: clips play one after another on their channels, and the clocks are reported
// from a framework thread at every tick.
struct PlayoutClip
{
    std::string source;      // the channel's key
    std::string channelName; // the name shown for it
    int durationMs = 0;
};

struct PlayoutTick
{
    std::string source;
    std::string channelName;
    bool started = false; // the first tick of a clip
    int elapsedInClipMs = 0;
    int remainingInClipMs = 0;
    int remainingInShowMs = 0;
};

class PELK_PLATFORM_EXPORT Playout
{
public:
    // Runs the clips in a loop until stopped. Needs the framework threads running.
    static void start(std::vector<PlayoutClip> clips, std::function<void(const PlayoutTick&)> listener,
                      int tickMs = 250);
    // Once it returns, the listener is not called again.
    static void stop();
};

} // namespace pelk::sim
