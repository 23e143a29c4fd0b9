#include "com/pelk/workgroup/framework/logging/NativeLogger.h"
#include "java/util/logging/Level.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/Station.h"
#include "pelk/sim/VirtualMachine.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace pelk::sim {
namespace {

struct JournalState
{
    std::mutex mutex;
    std::deque<std::string> entries;
    std::size_t capacity = Journal::DefaultCapacity;
    long long dropped = 0;
    std::atomic<long long> calls{0};

    void trim()
    {
        while (entries.size() > capacity) {
            entries.pop_front();
            ++dropped;
        }
    }
};

JournalState& journal()
{
    static JournalState* state = new JournalState; // used by framework threads up to process exit
    return *state;
}

// What a framework thread does with an exception its work let escape: report it to the native log
// and take the next work, as the framework's threads do; the process goes on.
void reportUncaught(const java::lang::Throwable& cause, const std::string& what)
{
    try {
        using com::pelk::workgroup::framework::logging::NativeLogger;
        const int thread = static_cast<int>(::gettid());
        const auto message = java::lang::String::fromUtf8("Uncaught exception on framework thread "
                                                          + std::to_string(thread) + ": " + what);
        NativeLogger::getLogger(java::lang::String::fromUtf8(FrameworkThreads::LoggerName))
            .logNative(java::util::logging::Level::SEVERE(), message, message, thread, java::lang::String(),
                       java::lang::String(), cause);
    } catch (...) {
        // Nothing left to report to; the thread still goes on.
    }
}

void runGuarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const java::lang::Throwable& failure) {
        reportUncaught(failure, failure.toString().toUtf8());
    } catch (const std::exception& failure) {
        reportUncaught(java::lang::Throwable(), failure.what());
    } catch (...) {
        reportUncaught(java::lang::Throwable(), "unknown exception");
    }
}

// A small pool with a timed queue: due work runs in due order, ties in posting order.
struct Pool
{
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> queue;
    std::vector<std::thread> workers;
    std::vector<std::thread::id> workerIds;
    bool running = false;
    bool stopping = false;
    int busy = 0;

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            if (queue.empty()) {
                if (stopping)
                    return;
                wake.wait(lock);
                continue;
            }
            const auto due = queue.begin()->first;
            if (due > std::chrono::steady_clock::now() && !stopping) {
                wake.wait_until(lock, due);
                continue;
            }
            auto work = std::move(queue.begin()->second);
            queue.erase(queue.begin());
            ++busy;
            lock.unlock();
            runGuarded(work);
            work = nullptr; // what the work captured goes before the pool counts it done
            lock.lock();
            --busy;
            idle.notify_all();
        }
    }
};

Pool& pool()
{
    static Pool* p = new Pool;
    return *p;
}

std::mutex g_stationMutex;
bool g_stationStarted = false;
std::string g_stationName;

} // namespace

void Journal::record(const std::string& area, const std::string& what)
{
    auto& j = journal();
    std::string entry = area + ": " + what;
    std::lock_guard<std::mutex> lock(j.mutex);
    j.entries.push_back(std::move(entry));
    j.trim();
}

std::vector<std::string> Journal::entries()
{
    auto& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    return {j.entries.begin(), j.entries.end()};
}

std::vector<std::string> Journal::entries(const std::string& area)
{
    auto& j = journal();
    const std::string prefix = area + ": ";
    std::vector<std::string> out;
    std::lock_guard<std::mutex> lock(j.mutex);
    for (const auto& e : j.entries) {
        if (e.compare(0, prefix.size(), prefix) == 0)
            out.push_back(e.substr(prefix.size()));
    }
    return out;
}

void Journal::clear()
{
    auto& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    j.entries.clear();
    j.dropped = 0;
    j.calls = 0;
}

void Journal::setCapacity(std::size_t capacity)
{
    auto& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    j.capacity = std::max<std::size_t>(1, capacity);
    j.trim();
}

std::size_t Journal::capacity()
{
    auto& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    return j.capacity;
}

long long Journal::droppedCount()
{
    auto& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    return j.dropped;
}

long long Journal::callCount()
{
    return journal().calls.load();
}

void Journal::countCall()
{
    journal().calls.fetch_add(1, std::memory_order_relaxed);
}

void FrameworkThreads::start(int threadCount)
{
    auto& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.running)
        return;
    p.running = true;
    p.stopping = false;
    for (int i = 0; i < std::max(1, threadCount); ++i) {
        p.workers.emplace_back([&p] { p.run(); });
        p.workerIds.push_back(p.workers.back().get_id());
    }
}

void FrameworkThreads::stop()
{
    auto& p = pool();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (!p.running)
            return;
        p.stopping = true;
        workers.swap(p.workers);
    }
    p.wake.notify_all();
    for (auto& w : workers)
        w.join();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.workerIds.clear();
    p.running = false;
    p.stopping = false;
}

bool FrameworkThreads::isRunning()
{
    auto& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.running && !p.stopping;
}

bool FrameworkThreads::post(std::function<void()> work)
{
    return postAfter(std::chrono::milliseconds(0), std::move(work));
}

bool FrameworkThreads::postAfter(std::chrono::milliseconds delay, std::function<void()> work)
{
    auto& p = pool();
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (!p.running || p.stopping)
            return false;
        p.queue.emplace(std::chrono::steady_clock::now() + delay, std::move(work));
    }
    p.wake.notify_one();
    return true;
}

void FrameworkThreads::drain()
{
    auto& p = pool();
    std::unique_lock<std::mutex> lock(p.mutex);
    const auto now = std::chrono::steady_clock::now();
    p.idle.wait(lock, [&] {
        return !p.running || (p.busy == 0 && (p.queue.empty() || p.queue.begin()->first > now));
    });
}

bool FrameworkThreads::isFrameworkThread()
{
    auto& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    const auto self = std::this_thread::get_id();
    for (auto id : p.workerIds) {
        if (id == self)
            return true;
    }
    return false;
}

void Station::start(const std::string& name, int frameworkThreads)
{
    std::lock_guard<std::mutex> lock(g_stationMutex);
    if (g_stationStarted)
        return;
    g_stationName = name;
    VirtualMachine::setState(VmState::Running);
    FrameworkThreads::start(frameworkThreads);
    g_stationStarted = true;
    Journal::record("station", "started " + name);
}

void Station::stop()
{
    std::lock_guard<std::mutex> lock(g_stationMutex);
    if (!g_stationStarted)
        return;
    VirtualMachine::setState(VmState::ShuttingDown);
    FrameworkThreads::stop();
    VirtualMachine::setState(VmState::Absent);
    g_stationStarted = false;
    Journal::record("station", "stopped " + g_stationName);
}

bool Station::isStarted()
{
    std::lock_guard<std::mutex> lock(g_stationMutex);
    return g_stationStarted;
}

std::string Station::name()
{
    std::lock_guard<std::mutex> lock(g_stationMutex);
    return g_stationName;
}

} // namespace pelk::sim
