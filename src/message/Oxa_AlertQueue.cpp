#include "message/Oxa_AlertQueue.h"

#include "base/EventFailureReporter_p.h"
#include "base/MultiProducerFifo_p.h"
#include "message/Oxa_Alerter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace pelk::oxa::ui::message {
namespace {

// Tells the queue's thread that alerts are waiting. One is posted per delivery, not per alert: a flood
// of posted events would keep the event loop from timers and repaints until the last one was delivered.
class Oxa_AlertEvent : public QEvent
{
public:
    Oxa_AlertEvent() : QEvent(QEvent::User) {}
};

// How long one delivery may insert before it lets the event loop run again. A timer that falls due during
// a slice waits for it and, as the event loop hands out posted events before timers, for the next slice
// and repaint as well: under a flood a timer comes up to about two slices late.
constexpr qint64 kDeliverySliceNs = 6'000'000;

// Memory that alerts waiting for the queue's thread may take. The alert window takes a few hundred
// thousand alerts a second; this holds a burst of over a second of that (about 300,000 short alerts).
// Beyond it a thread that adds waits for the queue's thread, which itself never waits.
constexpr std::size_t kWaitingByteLimit = std::size_t(128) << 20;

// A waiting thread goes on once the queue's thread has brought the waiting alerts below this: the
// threads do not wake for every few alerts taken, nor wait for the whole backlog to go.
constexpr std::size_t kResumeBytes = kWaitingByteLimit / 4 * 3;

// When the queue's thread has taken nothing for this long (it is stuck, its event loop has not started
// or has ended), waiting threads give up and alerts beyond the bound are counted as dropped again,
// until that thread takes alerts once more. A thread that adds is never held longer than this by a
// queue that does not move.
constexpr std::chrono::milliseconds kStallTimeout{1000};

// How often a waiting thread looks again for itself, should it miss a wake-up.
constexpr std::chrono::milliseconds kWaitPoll{20};

// How deep deliveries may nest: a receiver that runs an event loop (a modal box per alert) gets the
// next alerts delivered inside it only this far; deeper, they wait for the delivery outside, in order.
constexpr int kMaxDeliveryDepth = 3;

// How long after a delivery burst the queue's thread frees what the adding threads have not taken back:
// long enough that a thread still adding takes it itself (the queue's thread, faster than the threads
// that add, runs dry many times in a flood), short enough that nothing is held for long.
constexpr int kReclaimDelayMs = 200;

// How many alerts the queue's thread frees in one turn of its event loop when it reclaims them.
constexpr std::size_t kReclaimedPerTurn = 2048;

// The announcing of a slice is weighed per alert when it had at least this many, and counted at most
// this much per alert (a slice then still holds a few hundred alerts).
constexpr std::size_t kAnnouncedToWeigh = 64;
constexpr qint64 kMaxAnnounceNsPerAlert = 20'000;

// How often the queue's thread looks again for an alert that another thread is still linking.
constexpr int kHeldUpSpins = 256;

// A cause chain is walked this far when an alert is weighed (a chain may even loop).
constexpr int kMaxCausesWeighed = 32;

// What an alert is to the event guard: one of its reports of a receiver's failure may not be re-fed
// to that receiver without limit.
enum class AlertKind : unsigned char
{
    Ordinary,
    FailureReport,
    FailureSummary
};

// The kind of the alerts this thread adds now; the guard's reporter sets it around its alerter call.
thread_local AlertKind t_addingKind = AlertKind::Ordinary;

using base::detail::FifoLink;

struct WaitingAlert;

// Where the alerts a thread added go back to it once the queue keeps them no more, so that the thread
// frees them itself: their memory came from its allocator, and freed on any other thread each free
// would wait for that allocator's lock while the thread allocates its next alerts. A thread holds a
// box while it lives; boxes are never freed, a box let go by an ended thread serves the next one.
struct ReturnBox
{
    // Handed back by the queue's thread, for the owner to free on its next add.
    std::atomic<WaitingAlert*> returned{nullptr};
    std::atomic<bool> owned{false};
    // Every box there is, newest first; set before the box is published.
    ReturnBox* nextBox = nullptr;
    // Gathered since the last hand-back, under the queue's mutex; the tail is the first gathered.
    WaitingAlert* gathered = nullptr;
    WaitingAlert* gatheredTail = nullptr;
    ReturnBox* nextGathered = nullptr;
    bool isGathered = false;
};

// Constant-initialised: a thread may add before any constructor of the library has run.
std::atomic<ReturnBox*> s_returnBoxes{nullptr};

// One alert waiting for the queue's thread, allocated by the thread that adds it. The link first: the
// queue's thread, following it, brings in the start of the alert with it. Once taken, the same link
// chains the alerts the queue keeps no more.
struct WaitingAlert : FifoLink
{
    WaitingAlert(std::size_t bytes, AlertKind kind, ReturnBox* home, const Oxa_Alert& alert)
        : bytes(bytes), kind(kind), home(home), alert(alert)
    {
    }
    WaitingAlert() = default;

    std::size_t bytes = 0;
    AlertKind kind = AlertKind::Ordinary;
    // Null: the queue's thread frees it.
    ReturnBox* home = nullptr;
    Oxa_Alert alert;

    WaitingAlert* nextInChain() const { return static_cast<WaitingAlert*>(next.load(std::memory_order_relaxed)); }
};

void freeChain(WaitingAlert* chain)
{
    while (chain) {
        WaitingAlert* next = chain->nextInChain();
        delete chain;
        chain = next;
    }
}

// This thread's box. Trivially destructible, so that an add from another thread-local's destructor
// still finds out that the box has gone.
thread_local ReturnBox* t_returnBox = nullptr;
thread_local bool t_returnBoxGone = false;

// Frees what came back and lets the box go when the thread ends.
struct ReturnBoxLease
{
    ~ReturnBoxLease()
    {
        ReturnBox* box = std::exchange(t_returnBox, nullptr);
        t_returnBoxGone = true;
        freeChain(box->returned.exchange(nullptr, std::memory_order_acquire));
        box->owned.store(false, std::memory_order_release);
    }
};

// Null once this thread is ending: its alerts are then freed by the queue's thread.
ReturnBox* returnBox()
{
    if (t_returnBox || t_returnBoxGone)
        return t_returnBox;
    ReturnBox* box = s_returnBoxes.load(std::memory_order_acquire);
    for (; box; box = box->nextBox) {
        bool owned = false;
        if (!box->owned.load(std::memory_order_relaxed)
            && box->owned.compare_exchange_strong(owned, true, std::memory_order_acq_rel))
            break;
    }
    if (!box) {
        box = new ReturnBox;
        box->owned.store(true, std::memory_order_relaxed);
        box->nextBox = s_returnBoxes.load(std::memory_order_relaxed);
        while (!s_returnBoxes.compare_exchange_weak(box->nextBox, box, std::memory_order_release,
                                                    std::memory_order_relaxed)) {
        }
    }
    t_returnBox = box;
    thread_local ReturnBoxLease lease;
    Q_UNUSED(lease);
    return box;
}

// What came back to threads that have not taken it: the queue's thread frees it.
void reclaimAllReturned()
{
    for (ReturnBox* box = s_returnBoxes.load(std::memory_order_acquire); box; box = box->nextBox) {
        if (box->returned.load(std::memory_order_relaxed))
            freeChain(box->returned.exchange(nullptr, std::memory_order_acquire));
    }
}

// The next alert to deliver was written on another core: fetching it while this one is delivered
// hides most of that wait.
inline void prefetch(const FifoLink* node)
{
#if defined(__GNUC__)
    if (!node)
        return;
    const char* bytes = reinterpret_cast<const char*>(node);
    for (std::size_t line = 0; line < sizeof(WaitingAlert); line += 64)
        __builtin_prefetch(bytes + line);
#else
    Q_UNUSED(node);
#endif
}


// One turn of a short wait for another core.
inline void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

enum class Room
{
    Granted,
    Refused,
    Closed // the queue is going away: the caller touches it no more
};

// Standard error is all that is left when the queue goes, or a receiver fails on the guard's own report.
void tellStandardError(const QString& line)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
}

// While the process ends: no formatting that may need what is already gone.
void tellDroppedAtExit(const Oxa_Alert& alert)
{
    std::fprintf(stderr, "Alert %u dropped: the process ended while it waited for the alert window (%s)\n",
                 static_cast<unsigned>(alert.getMessageIndex()), alert.getTitle().toUtf8().constData());
}

} // namespace

struct Oxa_AlertQueue::Impl
{
    ~Impl()
    {
        while (FifoLink* node = waiting.take())
            delete static_cast<WaitingAlert*>(node);
        handBackRetired();
        reclaimAllReturned();
        for (WaitingAlert* node : alerts)
            delete node;
    }

    // Everything the alert holds: its texts and the messages of its cause chain.
    static std::size_t weigh(const Oxa_Alert& alert)
    {
        constexpr std::size_t kPerString = 32;
        constexpr std::size_t kPerThrowable = 64;
        std::size_t chars = static_cast<std::size_t>(alert.m_title.size() + alert.m_text.size()
                                                     + alert.m_englishLogMessage.size() + alert.m_altLogMessage.size());
        std::size_t bytes = sizeof(WaitingAlert) + 4 * kPerString;
        java::lang::Throwable cause = alert.m_cause;
        for (int depth = 0; !cause.isNull() && depth < kMaxCausesWeighed; ++depth) {
            bytes += kPerThrowable + kPerString;
            if (const java::lang::String message = cause.getMessage(); !message.isNull())
                chars += static_cast<std::size_t>(message.length());
            cause = cause.getCause();
        }
        return bytes + sizeof(char16_t) * chars;
    }

    // The heap blocks of an alert's texts (their reference counts are touched when the alert is copied).
    static void prefetchTexts(const Oxa_Alert& alert)
    {
#if defined(__GNUC__)
        for (const QString* text : {&alert.m_title, &alert.m_text, &alert.m_englishLogMessage, &alert.m_altLogMessage}) {
            // The header with the count sits just before the characters.
            __builtin_prefetch(reinterpret_cast<const char*>(text->constData()) - sizeof(QArrayData));
        }
#else
        Q_UNUSED(alert);
#endif
    }

    // The next alert to deliver, oldest first; after what waits, the notice of any alerts dropped
    // meanwhile. Null when nothing is there to take now.
    WaitingAlert* takeNext();
    // Alerts not yet taken count too: whoever added them may have found this delivery's wake-up still
    // pending and posted none, and this delivery may end (its slice used up) before it takes them. One
    // held up by a thread still adding it does not: that thread wakes the queue once it has added it.
    bool hasWork() const
    {
        return waiting.canTake();
    }
    // The queue's thread has delivered alerts: their room is free, and threads waiting for it may go on.
    void releaseDelivered()
    {
        if (!deliveredBytes)
            return;
        const std::size_t left = waitingBytes.fetch_sub(deliveredBytes, std::memory_order_seq_cst) - deliveredBytes;
        deliveredBytes = 0;
        progress.fetch_add(1, std::memory_order_seq_cst);
        if (left < kResumeBytes && waitingThreads.load(std::memory_order_seq_cst) > 0) {
            // Taken and let go so that a thread between its last look and its wait is not missed.
            { const std::lock_guard<std::mutex> lock(roomMutex); }
            roomFreed.notify_all();
        }
    }

    // Room for an alert of @p bytes among those waiting. Off the queue's thread, waits while the room is
    // full and the queue's thread moves.
    Room reserve(std::size_t bytes, const QObject* queue, const Oxa_Alert& alert);
    Room waitForRoom(const Oxa_Alert& alert);
    // Lets every waiting thread go and waits until none is left inside: the queue is going away.
    void releaseWaitingThreads();
    // The queue's thread has taken nothing since a waiting thread found it stuck.
    bool isStalled() const
    {
        return stalledAt.load(std::memory_order_seq_cst) == progress.load(std::memory_order_seq_cst);
    }

    // Recursive: listeners run with it held and may read the queue back on the same thread. The
    // standard one, not QRecursiveMutex: Qt's is locked inside Qt's own (uninstrumented) code, so the
    // thread sanitizer would not see it order the readers on other threads.
    mutable std::recursive_mutex mutex;
    // The kept alerts, oldest first: the delivered nodes themselves, so that keeping one copies nothing.
    std::deque<WaitingAlert*> alerts;
    std::vector<boost::weak_ptr<IListener>> listeners;
    int maxSize = 128;

    // Alerts added on any thread and not yet taken by the queue's thread, in the order they came. A
    // member, not on the stack of a delivery, so that a receiver that throws or runs a nested event loop
    // loses nothing.
    base::detail::MultiProducerFifo waiting;
    // Apart from what the adding threads only read: every add writes it.
    alignas(64) std::atomic<std::size_t> waitingBytes{0};
    alignas(64) std::atomic<quint64> dropped{0};
    std::atomic<bool> wakeUpPosted{false};

    // Threads that wait for room, and what tells them the queue's thread has moved.
    std::mutex roomMutex;
    std::condition_variable roomFreed;
    std::atomic<int> waitingThreads{0};
    std::atomic<bool> closing{false};
    std::atomic<quint64> progress{0};
    // The progress at which a waiting thread found the queue's thread stuck: it is no longer stuck once
    // its progress has moved on, and a thread that declares it stuck too late cannot undo that.
    std::atomic<quint64> stalledAt{std::numeric_limits<quint64>::max()};

    std::size_t deliveredBytes = 0;

    // Alerts the queue keeps no more, under the mutex (clear() may come from any thread), gathered by
    // the thread that added them (see ReturnBox). At a delivery's end, once no receiver holds a
    // reference into them any more (and the views have let go of their copies), they go back to
    // those threads, which free them on their next add. What a thread has not taken by the next
    // hand-back, or a while after a delivery burst has ended, this thread frees itself.
    WaitingAlert* retired = nullptr; // of no thread's: this thread frees them
    ReturnBox* gatheredBoxes = nullptr;
    void retire(WaitingAlert* node)
    {
        ReturnBox* box = node->home;
        if (!box) {
            node->next.store(retired, std::memory_order_relaxed);
            retired = node;
            return;
        }
        node->next.store(box->gathered, std::memory_order_relaxed);
        if (!box->gathered)
            box->gatheredTail = node;
        box->gathered = node;
        if (!box->isGathered) {
            box->isGathered = true;
            box->nextGathered = gatheredBoxes;
            gatheredBoxes = box;
        }
    }
    // The queue's thread, outside any delivery.
    void handBackRetired();
    // After a burst: what the threads have not taken back, freed a part per turn of the event loop.
    bool reclaimScheduled = false;
    std::vector<WaitingAlert*> reclaiming;
    void scheduleReclaim(QObject* queue)
    {
        if (reclaimScheduled)
            return;
        reclaimScheduled = true;
        QTimer::singleShot(kReclaimDelayMs, queue, [this, queue] { reclaimSome(queue); });
    }
    void reclaimSome(QObject* queue);
    // Keeps @p node as the newest alert and tells the listeners; the queue's thread.
    void keep(WaitingAlert* node);

    // The queue's thread only. Alerts inserted since the queue was made: the kept ones are numbered
    // [inserted - alerts.size(), inserted). Read by other threads under the mutex.
    quint64 inserted = 0;
    int depth = 0;
    // A delivery was refused for its depth; it left the wake-up flag set, so that adding posts no more.
    bool refusedForDepth = false;
    // A delivery ended with a receiver's exception: its slice is announced by the next one.
    bool announcePending = false;
    // What announcing a slice cost per alert lately (the views and the model's signals), smoothed.
    qint64 announceNsPerAlert = 0;
    std::vector<std::pair<const void*, std::function<void()>>> sliceObservers;

    // What is being delivered, and to whom (a listener, or null for the receivers of inserted()),
    // and what the last delivery that ended with an exception was delivering.
    struct Delivery
    {
        const void* receiver = nullptr;
        AlertKind kind = AlertKind::Ordinary;
        bool failed = false;
    };
    Delivery current;
    Delivery lastFailure;
    void announceSlice();
};

void Oxa_AlertQueue::Impl::announceSlice()
{
    announcePending = false;
    // A copy: an observer's views may make or drop models meanwhile.
    const auto observers = sliceObservers;
    for (const auto& [owner, observer] : observers) {
        const auto still = std::find_if(sliceObservers.begin(), sliceObservers.end(),
                                        [owner = owner](const auto& entry) { return entry.first == owner; });
        if (still != sliceObservers.end())
            observer();
    }
}

Room Oxa_AlertQueue::Impl::reserve(std::size_t bytes, const QObject* queue, const Oxa_Alert& alert)
{
    // An alert larger than the whole room would never fit.
    if (bytes > kWaitingByteLimit)
        return Room::Refused;
    // One too large to fit once the room is below the resume mark would wait for good while other threads
    // keep refilling the room: it goes in whenever the room is below its bound, past it by that one alert.
    const bool large = bytes > kWaitingByteLimit - kResumeBytes;
    for (;;) {
        const std::size_t before = waitingBytes.fetch_add(bytes, std::memory_order_relaxed);
        if (before + bytes <= kWaitingByteLimit || (large && before < kWaitingByteLimit))
            return Room::Granted;
        waitingBytes.fetch_sub(bytes, std::memory_order_relaxed);
        // The queue's own thread (a receiver that raises an alert, start-up before the event loop) would
        // wait for itself.
        if (QThread::currentThread() == queue->thread())
            return Room::Refused;
        if (const Room room = waitForRoom(alert); room != Room::Granted)
            return room;
    }
}

Room Oxa_AlertQueue::Impl::waitForRoom(const Oxa_Alert& alert)
{
    using Clock = std::chrono::steady_clock;
    if (isStalled())
        return Room::Refused;
    std::unique_lock<std::mutex> lock(roomMutex);
    waitingThreads.fetch_add(1, std::memory_order_seq_cst);
    // Tells of the dropped alert; the count is the last touch of the queue, which may go once it is down.
    const auto leaveClosed = [&] {
        lock.unlock();
        tellDroppedAtExit(alert);
        waitingThreads.fetch_sub(1, std::memory_order_seq_cst);
        return Room::Closed;
    };
    if (closing.load(std::memory_order_seq_cst))
        return leaveClosed();
    quint64 seen = progress.load(std::memory_order_seq_cst);
    Clock::time_point lastMove = Clock::now();
    bool room = true;
    // Below the resume mark every alert goes in: a small one fits, a large one may pass the bound.
    for (std::size_t waiting = waitingBytes.load(std::memory_order_seq_cst); waiting >= kResumeBytes;
         waiting = waitingBytes.load(std::memory_order_seq_cst)) {
        if (closing.load(std::memory_order_seq_cst))
            return leaveClosed();
        if (isStalled()) {
            room = false;
            break;
        }
        const Clock::time_point now = Clock::now();
        if (const quint64 current = progress.load(std::memory_order_seq_cst); current != seen) {
            seen = current;
            lastMove = now;
        } else if (now - lastMove >= kStallTimeout) {
            stalledAt.store(seen, std::memory_order_seq_cst);
            room = false;
            break;
        }
        // Meanwhile this thread frees what was handed back to it, as it would on its next add.
        if (const ReturnBox* box = t_returnBox; box && box->returned.load(std::memory_order_relaxed)) {
            lock.unlock();
            freeChain(t_returnBox->returned.exchange(nullptr, std::memory_order_acquire));
            lock.lock();
            continue;
        }
        roomFreed.wait_for(lock, kWaitPoll);
    }
    waitingThreads.fetch_sub(1, std::memory_order_relaxed);
    return room ? Room::Granted : Room::Refused;
}

void Oxa_AlertQueue::Impl::releaseWaitingThreads()
{
    {
        const std::lock_guard<std::mutex> lock(roomMutex);
        closing.store(true, std::memory_order_seq_cst);
    }
    roomFreed.notify_all();
    // They need only to wake and write a line; a thread that never comes out is not waited for forever.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitingThreads.load(std::memory_order_seq_cst) > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
}

void Oxa_AlertQueue::Impl::handBackRetired()
{
    WaitingAlert* own = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        own = std::exchange(retired, nullptr);
        for (ReturnBox* box = std::exchange(gatheredBoxes, nullptr); box;
             box = std::exchange(box->nextGathered, nullptr)) {
            box->isGathered = false;
            WaitingAlert* const chain = std::exchange(box->gathered, nullptr);
            WaitingAlert* const tail = std::exchange(box->gatheredTail, nullptr);
            // What the thread has not taken yet (it waits for room, or adds no more) stays with it,
            // behind what comes now: freeing it here would cost this thread a miss per alert.
            if (WaitingAlert* old = box->returned.exchange(nullptr, std::memory_order_acquire))
                tail->next.store(old, std::memory_order_relaxed);
            // Only this thread puts chains in; the owner only takes them out.
            box->returned.store(chain, std::memory_order_release);
        }
    }
    freeChain(own);
}

void Oxa_AlertQueue::Impl::reclaimSome(QObject* queue)
{
    if (reclaiming.empty()) {
        for (ReturnBox* box = s_returnBoxes.load(std::memory_order_acquire); box; box = box->nextBox) {
            if (box->returned.load(std::memory_order_relaxed)) {
                if (WaitingAlert* chain = box->returned.exchange(nullptr, std::memory_order_acquire))
                    reclaiming.push_back(chain);
            }
        }
    }
    for (std::size_t freed = 0; !reclaiming.empty() && freed < kReclaimedPerTurn;) {
        WaitingAlert*& chain = reclaiming.back();
        for (; chain && freed < kReclaimedPerTurn; ++freed)
            delete std::exchange(chain, chain->nextInChain());
        if (!chain)
            reclaiming.pop_back();
    }
    if (reclaiming.empty())
        reclaimScheduled = false;
    else
        QTimer::singleShot(0, queue, [this, queue] { reclaimSome(queue); });
}

void Oxa_AlertQueue::Impl::keep(WaitingAlert* node)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    {
        std::unique_ptr<WaitingAlert> owned(node);
        alerts.push_back(node);
        owned.release();
    }
    ++inserted;
    const std::size_t limit = maxSize > 0 ? static_cast<std::size_t>(maxSize) : 0;
    while (alerts.size() > limit) {
        retire(alerts.front());
        alerts.pop_front();
    }
    // Index loop: a listener may register another listener on this thread.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (const boost::shared_ptr<IListener> listener = listeners[i].lock()) {
            current.receiver = listener.get();
            listener->alertInserted(node->alert);
        }
    }
}

WaitingAlert* Oxa_AlertQueue::Impl::takeNext()
{
    if (FifoLink* node = waiting.take())
        return static_cast<WaitingAlert*>(node);
    // A thread is linking its alert: it takes a store or two, far less than to end this delivery and
    // be woken for the next. A thread preempted there links later and wakes the queue then.
    for (int spin = 0; spin < kHeldUpSpins && waiting.isHeldUp(); ++spin) {
        pause();
        if (FifoLink* node = waiting.take())
            return static_cast<WaitingAlert*>(node);
    }
    const quint64 lost = dropped.exchange(0, std::memory_order_relaxed);
    if (!lost)
        return nullptr;
    auto* notice = new WaitingAlert;
    notice->alert = Oxa_Alert(Oxa_Alert::WARNING, Oxa_AlertQueue::tr("Alerts dropped"),
                              Oxa_AlertQueue::tr("%1 alerts arrived faster than they could be shown and were "
                                                 "dropped here; the native log holds them.")
                                  .arg(lost),
                              java::lang::Throwable());
    return notice;
}

// The event guard's reports of failures on the queue's thread. A receiver that fails on every alert
// would otherwise fail again on the report of its own failure, and so on without end: within one
// delivery burst (until nothing is left to deliver) each failing receiver is reported once, and the
// repeats are counted into one summary at the burst's end. A failure on that summary only reaches
// standard error, so that nothing is fed back without limit.
class GuardReporter : public base::EventFailureReporter
{
public:
    static GuardReporter& instance()
    {
        static GuardReporter reporter;
        return reporter;
    }

    void reportEventFailure(const QObject* receiver, const QString& title, const QString& operatorText,
                            const QString& logText, const java::lang::Throwable& cause) override
    {
        Oxa_AlertQueue& queue = Oxa_AlertQueue::getInstance();
        if (receiver == &queue && QThread::currentThread() == queue.thread() && queue.d->lastFailure.failed) {
            const auto failure = queue.d->lastFailure;
            queue.d->lastFailure = {};
            if (failure.kind == AlertKind::FailureSummary) {
                tellStandardError(QStringLiteral("%1 (while its own summary was delivered; not reported again)")
                                      .arg(logText));
                return;
            }
            Burst& burst = m_bursts[failure.receiver];
            const bool first = burst.title.isNull();
            if (first) {
                burst.title = title;
                burst.operatorText = operatorText;
                burst.logText = logText;
            }
            if (first && failure.kind == AlertKind::Ordinary)
                raise(AlertKind::FailureReport, title, operatorText, logText, cause);
            else
                ++burst.repeats;
            return;
        }
        raise(AlertKind::FailureReport, title, operatorText, logText, cause);
    }

    // The queue's thread, when a delivery left nothing to deliver.
    void endBurst()
    {
        if (m_bursts.empty())
            return;
        const auto bursts = std::exchange(m_bursts, {});
        for (const auto& [receiver, burst] : bursts) {
            if (burst.repeats == 0)
                continue;
            raise(AlertKind::FailureSummary, burst.title,
                  Oxa_AlertQueue::tr("%1\nThe same failure came %n more time(s) while alerts were delivered.",
                                     nullptr, burst.repeats)
                      .arg(burst.operatorText),
                  QStringLiteral("%1 (repeated %2 more times while alerts were delivered)")
                      .arg(burst.logText)
                      .arg(burst.repeats),
                  java::lang::Throwable());
        }
    }

private:
    struct Burst
    {
        QString title;
        QString operatorText;
        QString logText;
        int repeats = 0;
    };

    Oxa_Alerter& alerter()
    {
        // Handlers may fail on several threads at once; the first failure creates the alerter. Its source is
        // written with dots, unlike the "pelk::oxa::ui::..." names elsewhere: it is the name the guard's
        // alerts have always been logged under, which log readers filter on.
        std::call_once(m_alerterCreated,
                       [this] { m_alerter = std::make_unique<Oxa_Alerter>(QStringLiteral("pelk.oxa.ui.base")); });
        return *m_alerter;
    }

    void raise(AlertKind kind, const QString& title, const QString& operatorText, const QString& logText,
               const java::lang::Throwable& cause)
    {
        const AlertKind before = std::exchange(t_addingKind, kind);
        const auto restore = qScopeGuard([before] { t_addingKind = before; });
        alerter().warning(title, operatorText, logText, cause, Oxa_Alert::WARNING);
    }

    std::once_flag m_alerterCreated;
    std::unique_ptr<Oxa_Alerter> m_alerter;
    // The queue's thread only: who failed in this burst, keyed by listener (null: receivers of inserted()).
    std::map<const void*, Burst> m_bursts;
};

void Oxa_AlertQueue::endBurst()
{
    // From a destructor: a failure to raise the summary must not end the process.
    try {
        GuardReporter::instance().endBurst();
    } catch (...) {
        tellStandardError(QStringLiteral("Unexpected exception while the event guard summed up a delivery"));
    }
}

Oxa_AlertQueue Oxa_AlertQueue::s_messageQueue;

Oxa_AlertQueue::Oxa_AlertQueue() : d(new Impl)
{
    qRegisterMetaType<Oxa_Alert>("pelk::oxa::ui::message::Oxa_Alert");
    base::EventFailureReporter::install(&GuardReporter::instance());
}

Oxa_AlertQueue::~Oxa_AlertQueue()
{
    base::EventFailureReporter::install(nullptr);
    // A producer may still wait for room, or come to add, when the process ends: it is let go, and what
    // it reads stays (kept reachable, so that it is no leak).
    d->releaseWaitingThreads();
    static Impl* const kept = d;
    Q_UNUSED(kept);
}

Oxa_AlertQueue& Oxa_AlertQueue::getInstance()
{
    return s_messageQueue;
}

void Oxa_AlertQueue::add(const Oxa_Alert& alert)
{
    if (d->closing.load(std::memory_order_seq_cst)) {
        tellDroppedAtExit(alert);
        return;
    }
    // Delivered alerts handed back by the queue's thread (see ReturnBox).
    ReturnBox* const home = returnBox();
    if (home && home->returned.load(std::memory_order_relaxed))
        freeChain(home->returned.exchange(nullptr, std::memory_order_acquire));
    const std::size_t bytes = Impl::weigh(alert);
    const Room room = d->reserve(bytes, this, alert);
    if (room == Room::Closed)
        return;
    if (room == Room::Refused) {
        d->dropped.fetch_add(1, std::memory_order_relaxed);
    } else {
        d->waiting.push(new WaitingAlert(bytes, t_addingKind, home, alert));
    }
    // A drop wakes the queue too: its notice must be inserted even when nothing else arrives.
    wakeUp(Qt::NormalEventPriority);
}

void Oxa_AlertQueue::wakeUp(Qt::EventPriority priority)
{
    // Read first: while a delivery is under way the flag stays set and adding costs no write to it.
    if (!d->wakeUpPosted.load(std::memory_order_seq_cst) && !d->wakeUpPosted.exchange(true, std::memory_order_seq_cst))
        QCoreApplication::postEvent(this, new Oxa_AlertEvent, priority);
}

bool Oxa_AlertQueue::event(QEvent* event)
{
    if (!dynamic_cast<const Oxa_AlertEvent*>(event))
        return QObject::event(event);
    deliver();
    return true;
}

void Oxa_AlertQueue::deliver()
{
    // Too deep inside receivers' event loops: the delivery outside goes on once its receiver returns.
    // The wake-up flag stays set, so that adding meanwhile posts nothing that would be refused again.
    if (d->depth >= kMaxDeliveryDepth) {
        d->refusedForDepth = true;
        return;
    }
    // From here on an add posts a new wake-up; what was added before is taken below.
    d->wakeUpPosted.store(false, std::memory_order_seq_cst);
    ++d->depth;

    // However this delivery ends (its slice used up, a receiver's exception), what is left is delivered
    // by the next one.
    struct Continuation
    {
        Oxa_AlertQueue* queue;
        const int exceptions = std::uncaught_exceptions();
        ~Continuation()
        {
            Impl& d = *queue->d;
            --d.depth;
            d.releaseDelivered();
            if (d.depth == 0)
                d.handBackRetired();
            const bool failed = std::uncaught_exceptions() > exceptions;
            if (failed) {
                // Told to the guard's reporter, which runs next on this thread; the views hear of
                // the slice from the next delivery, not from inside the unwinding.
                d.lastFailure = d.current;
                d.lastFailure.failed = true;
                d.announcePending = true;
            }
            d.current = {};
            if (d.refusedForDepth) {
                d.refusedForDepth = false;
                d.wakeUpPosted.store(false, std::memory_order_seq_cst);
            }
            if (failed || d.hasWork())
                queue->wakeUp(Qt::LowEventPriority);
            else if (d.depth == 0) {
                d.scheduleReclaim(queue);
                queue->endBurst();
            }
        }
    } continuation{this};

    // The clock is read once per batch of alerts, sized from the slice's pace so far to end near the
    // slice's end: reading it per alert costs more than a cheap alert. The slice holds the announcing
    // of its alerts at the end too, at what that cost per alert in the slices before.
    QElapsedTimer slice;
    slice.start();
    std::size_t delivered = 0;
    std::size_t untilClock = 1;
    const qint64 announcing = d->announceNsPerAlert;
    for (;;) {
        if (--untilClock == 0) {
            const qint64 elapsed = slice.nsecsElapsed() + qint64(delivered) * announcing;
            if (elapsed > kDeliverySliceNs)
                break;
            // At most doubling the alerts since the last look, so that one slow receiver is soon seen.
            const qint64 perAlert = qMax<qint64>(1, elapsed / qint64(qMax<std::size_t>(delivered, 1)));
            const qint64 paced = (kDeliverySliceNs - elapsed) / perAlert / 2;
            untilClock = std::size_t(qBound<qint64>(1, paced, qMin<qint64>(256, qMax<qint64>(1, qint64(delivered)))));
            untilClock = qMax<std::size_t>(untilClock, 1);
        }
        WaitingAlert* const next = d->takeNext();
        if (!next)
            break;
        // The alert after this one was fetched while this one's predecessor was delivered: now its
        // texts, and the alert after it.
        if (const FifoLink* following = d->waiting.peek()) {
            prefetch(following->next.load(std::memory_order_relaxed));
            Impl::prefetchTexts(static_cast<const WaitingAlert*>(following)->alert);
        }
        d->deliveredBytes += next->bytes;
        ++delivered;
        // A receiver may run a nested event loop (a modal box for a critical alert): the alerts after
        // this one are delivered from it, as deep as deliveries may nest, so their wake-up is posted
        // before anyone is called.
        if (d->depth < kMaxDeliveryDepth && !d->wakeUpPosted.load(std::memory_order_relaxed) && d->hasWork())
            wakeUp(Qt::LowEventPriority);
        d->current.kind = next->kind;
        // Kept from here on; should a receiver drop it (clear(), a smaller maximum), it stays until
        // the outermost delivery ends.
        d->keep(next);
        d->current.receiver = nullptr;
        Q_EMIT inserted(next->alert);
    }
    if (delivered || d->announcePending) {
        const qint64 announceStart = slice.nsecsElapsed();
        d->announceSlice();
        // Too few alerts say little; a nested event loop inside may have made it long: bounded.
        if (delivered >= kAnnouncedToWeigh) {
            const qint64 perAlert = qMin(kMaxAnnounceNsPerAlert, (slice.nsecsElapsed() - announceStart) / qint64(delivered));
            d->announceNsPerAlert = (3 * d->announceNsPerAlert + perAlert) / 4;
        }
    }
}

void Oxa_AlertQueue::keptSequence(quint64* first, quint64* end) const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    *end = d->inserted;
    *first = d->inserted - d->alerts.size();
}

Oxa_Alert Oxa_AlertQueue::getAlertBySequence(quint64 sequence) const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    const quint64 first = d->inserted - d->alerts.size();
    if (sequence < first || sequence >= d->inserted)
        return Oxa_Alert();
    return d->alerts[static_cast<std::size_t>(sequence - first)]->alert;
}

void Oxa_AlertQueue::setSliceObserver(const void* owner, std::function<void()> observer)
{
    auto& observers = d->sliceObservers;
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [owner](const auto& entry) { return entry.first == owner; }),
                    observers.end());
    if (observer)
        observers.emplace_back(owner, std::move(observer));
}

int Oxa_AlertQueue::size() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return static_cast<int>(d->alerts.size());
}

Oxa_Alert Oxa_AlertQueue::getAlertByIndex(int index) const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= d->alerts.size())
        return Oxa_Alert();
    return d->alerts[static_cast<std::size_t>(index)]->alert;
}

QList<Oxa_Alert> Oxa_AlertQueue::getAlerts() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    QList<Oxa_Alert> alerts;
    alerts.reserve(qsizetype(d->alerts.size()));
    for (const WaitingAlert* node : d->alerts)
        alerts.append(node->alert);
    return alerts;
}

int Oxa_AlertQueue::maxSize() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->maxSize;
}

void Oxa_AlertQueue::clear()
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    for (WaitingAlert* node : d->alerts)
        d->retire(node);
    d->alerts.clear();
}

void Oxa_AlertQueue::setMaxSize(int maxSize)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->maxSize = maxSize;
}

void Oxa_AlertQueue::addListener(boost::weak_ptr<IListener> listener)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->listeners.push_back(std::move(listener));
}

} // namespace pelk::oxa::ui::message
