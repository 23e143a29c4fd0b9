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
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace pelk::sim {
namespace {

// Each thread records into a ring of its own, so that framework threads reporting hundreds of
// thousands of changes a second never meet on one lock, nor free each other's lines. Each line is
// numbered as it is recorded, one after the other across all threads; a reader takes every thread's
// lines in under their locks and merges them by number, so it sees the lines in the order they were
// recorded and every line recorded before it asked, the newest up to the capacity. A line with a
// capacity of newer ones behind it no reader will see: its thread drops it when it records the next,
// so all rings together hold about the capacity.
// How many lines a thread records between its looks at the other threads' rings.
constexpr unsigned kSweepEvery = 4096;

struct JournalLine
{
    unsigned long long number;
    std::string text;
};

struct JournalRing
{
    std::mutex mutex; // taken after the journal's own
    std::deque<JournalLine> lines; // in order
    long long dropped = 0;
    unsigned recordedSinceSweep = 0;

    // With the ring's lock held: drops the lines that have a capacity of newer ones behind them.
    void dropOutdated(unsigned long long next, std::size_t capacity)
    {
        while (!lines.empty() && next - lines.front().number > capacity) {
            lines.pop_front();
            ++dropped;
        }
    }
};

struct JournalState
{
    std::mutex mutex;
    std::deque<JournalLine> entries; // taken in from the threads, in order
    std::atomic<std::size_t> capacity{Journal::DefaultCapacity};
    long long dropped = 0;
    std::atomic<long long> calls{0};
    std::atomic<unsigned long long> nextNumber{0};
    std::vector<std::shared_ptr<JournalRing>> rings; // one per thread that records now

    static bool before(const JournalLine& a, const JournalLine& b) { return a.number < b.number; }

    // With the journal's lock held: the ring's lines join the taken-in ones in order.
    void takeIn(JournalRing& ring)
    {
        std::lock_guard<std::mutex> lock(ring.mutex);
        dropped += std::exchange(ring.dropped, 0);
        if (ring.lines.empty())
            return;
        const auto newer = std::upper_bound(entries.begin(), entries.end(), ring.lines.front(), before);
        std::vector<JournalLine> tail(std::make_move_iterator(newer), std::make_move_iterator(entries.end()));
        entries.erase(newer, entries.end());
        std::merge(std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()),
                   std::make_move_iterator(ring.lines.begin()), std::make_move_iterator(ring.lines.end()),
                   std::back_inserter(entries), before);
        ring.lines.clear();
    }
    // Drops the oldest beyond the capacity.
    void trim()
    {
        const std::size_t keep = capacity.load(std::memory_order_relaxed);
        while (entries.size() > keep) {
            entries.pop_front();
            ++dropped;
        }
    }
    // With the journal's lock held: every line recorded so far, in order, within the capacity.
    void settle()
    {
        for (const auto& ring : rings)
            takeIn(*ring);
        trim();
    }
};

JournalState& journal()
{
    static JournalState* state = new JournalState; // used by framework threads up to process exit
    return *state;
}

// The calling thread's ring, handed to the journal when the thread ends. Plain thread-locals say
// where it is: they outlive it, so that a line recorded while the thread ends (a static destructor
// that unregisters a listener) goes straight to the journal.
thread_local JournalRing* t_ring = nullptr;
thread_local bool t_ringGone = false;

struct ThreadJournalRing
{
    std::shared_ptr<JournalRing> ring = std::make_shared<JournalRing>();
    ThreadJournalRing()
    {
        auto& j = journal();
        std::lock_guard<std::mutex> lock(j.mutex);
        j.rings.push_back(ring);
        t_ring = ring.get();
    }
    ~ThreadJournalRing()
    {
        t_ring = nullptr;
        t_ringGone = true;
        auto& j = journal();
        std::lock_guard<std::mutex> lock(j.mutex);
        j.takeIn(*ring);
        j.rings.erase(std::remove(j.rings.begin(), j.rings.end(), ring), j.rings.end());
        j.trim();
    }
};

// Null once the thread's ring has gone.
JournalRing* threadRing()
{
    if (t_ring || t_ringGone)
        return t_ring;
    thread_local ThreadJournalRing mine;
    return t_ring;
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
    std::string text;
    text.reserve(area.size() + 2 + what.size());
    text.append(area).append(": ").append(what);
    JournalRing* const ring = threadRing();
    if (!ring) {
        JournalRing alone;
        alone.lines.push_back({j.nextNumber.fetch_add(1, std::memory_order_relaxed), std::move(text)});
        std::lock_guard<std::mutex> lock(j.mutex);
        j.takeIn(alone);
        j.trim();
        return;
    }
    const std::size_t capacity = j.capacity.load(std::memory_order_relaxed);
    bool sweep = false;
    {
        std::lock_guard<std::mutex> lock(ring->mutex);
        // Numbered under the ring's lock: a reader that takes the ring in has every line numbered before.
        const unsigned long long number = j.nextNumber.fetch_add(1, std::memory_order_relaxed);
        ring->lines.push_back({number, std::move(text)});
        ring->dropOutdated(number + 1, capacity);
        sweep = ++ring->recordedSinceSweep >= kSweepEvery;
        if (sweep)
            ring->recordedSinceSweep = 0;
    }
    // Now and then the outdated lines of threads that record no more go too.
    if (sweep) {
        std::lock_guard<std::mutex> lock(j.mutex);
        const unsigned long long next = j.nextNumber.load(std::memory_order_relaxed);
        for (const auto& other : j.rings) {
            std::lock_guard<std::mutex> otherLock(other->mutex);
            other->dropOutdated(next, capacity);
        }
    }
}

std::vector<std::string> Journal::entries()
{
    auto& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    j.settle();
    std::vector<std::string> out;
    out.reserve(j.entries.size());
    for (const auto& e : j.entries)
        out.push_back(e.text);
    return out;
}

std::vector<std::string> Journal::entries(const std::string& area)
{
    auto& j = journal();
    const std::string prefix = area + ": ";
    std::vector<std::string> out;
    std::lock_guard<std::mutex> lock(j.mutex);
    j.settle();
    for (const auto& e : j.entries) {
        if (e.text.compare(0, prefix.size(), prefix) == 0)
            out.push_back(e.text.substr(prefix.size()));
    }
    return out;
}

void Journal::clear()
{
    auto& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    j.settle();
    j.entries.clear();
    j.dropped = 0;
    j.calls = 0;
}

void Journal::setCapacity(std::size_t capacity)
{
    auto& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    j.capacity = std::max<std::size_t>(1, capacity);
    j.settle();
}

std::size_t Journal::capacity()
{
    auto& j = journal();
    return j.capacity.load();
}

long long Journal::droppedCount()
{
    auto& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    j.settle();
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
