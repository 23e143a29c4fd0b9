#pragma once

#include "xmog/xmog.h"

#include <chrono>
#include <functional>

namespace pelk::sim {

// The framework's own worker threads. Notifications the framework sends "from its threads" are run
// here, so receivers are exercised against real concurrency. An exception that escapes a piece of
// work is reported to the native log (SEVERE, under LoggerName) and the thread takes the next one.
class PELK_PLATFORM_EXPORT FrameworkThreads
{
public:
    static constexpr const char* LoggerName = "com.pelk.automation.framework.FrameworkThreads";

    static void start(int threadCount = 2);
    // Stops the workers after the work already queued has run. Idempotent.
    static void stop();
    static bool isRunning();

    // Queues work for a framework thread; returns false when the workers are not running.
    static bool post(std::function<void()> work);
    static bool postAfter(std::chrono::milliseconds delay, std::function<void()> work);
    // Blocks until everything queued so far (including delayed work that is due) has run.
    static void drain();
    // True on one of the framework's threads.
    static bool isFrameworkThread();
};

} // namespace pelk::sim
