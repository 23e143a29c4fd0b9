#pragma once

#include "xmog/xmog.h"

#include <string>

namespace pelk::sim {

// The simulated automation station. Starting it brings up the virtual machine and the framework's
// worker threads; stopping it winds them down in the order a real shutdown does.
class PELK_PLATFORM_EXPORT Station
{
public:
    static void start(const std::string& name = "SIM-STATION", int frameworkThreads = 2);
    // Enters shutdown mode, stops the workers, then leaves no virtual machine behind.
    static void stop();
    static bool isStarted();
    static std::string name();
};

} // namespace pelk::sim
