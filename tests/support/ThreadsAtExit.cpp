// A test process ends with its main thread alone.
//
// QtTest's watchdog, like every QThread, runs on a detached thread, and the test runner only waits for it
// to finish its work: when main returns, the thread may still be on its way out. LeakSanitizer stops
// every thread at exit to scan its stack, and a thread caught half-way out makes its tracer crash.
// So, after everything else the process tears down at exit, this waits until the kernel has let every
// other thread go. A thread that stays is a thread left running at exit, where it may use what is being
// destroyed under it: the process names it and fails.
//
// Linked into every test executable as an object of its own, so its hook is installed before main runs
// and is called after everything main and the statics it created leave behind is gone.

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OXA_UNDER_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define OXA_UNDER_TSAN 1
#endif

namespace {

// Long enough for a thread that is only unwinding on a machine busy with several test suites at once;
// OXA_EXIT_THREAD_PATIENCE_MS shortens it for the hook's own test.
std::chrono::milliseconds patience()
{
    const char* set = std::getenv("OXA_EXIT_THREAD_PATIENCE_MS");
    const long ms = set ? std::strtol(set, nullptr, 10) : 0;
    return std::chrono::milliseconds(ms > 0 ? ms : 30000);
}

// The process's threads other than the calling one, as "id (name)", or "?" when they cannot be listed.
std::string otherThreads()
{
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return "?";
    const std::string self = std::to_string(::gettid());
    std::string others;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] == '.' || self == entry->d_name)
            continue;
        std::string name;
        if (FILE* comm = std::fopen((std::string("/proc/self/task/") + entry->d_name + "/comm").c_str(), "re")) {
            char buffer[64] = {};
            if (std::fgets(buffer, sizeof buffer, comm))
                name.assign(buffer, ::strcspn(buffer, "\n"));
            std::fclose(comm);
        }
        others += (others.empty() ? "" : ", ") + std::string(entry->d_name) + " (" + name + ")";
    }
    ::closedir(tasks);
    return others;
}

void waitUntilAlone()
{
    const auto deadline = std::chrono::steady_clock::now() + patience();
    std::string others = otherThreads();
    while (!others.empty() && others != "?" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        others = otherThreads();
    }
    if (others.empty() || others == "?")
        return;
    std::fprintf(stderr, "threads still running at exit: %s\n", others.c_str());
    std::fflush(stderr);
    ::_exit(70);
}

// ThreadSanitizer keeps a thread of its own to the end, and stops no thread at exit.
#ifndef OXA_UNDER_TSAN
[[maybe_unused]] const bool kInstalled = std::atexit(waitUntilAlone) == 0;
#endif

} // namespace
