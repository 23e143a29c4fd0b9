#include "message/Oxa_AlertQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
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

// One alert waiting for the queue's thread, allocated by the thread that adds it.
struct WaitingAlert
{
    Oxa_Alert alert;
    std::size_t bytes = 0;
    WaitingAlert* next = nullptr;
};

} // namespace

struct Oxa_AlertQueue::Impl
{
    ~Impl()
    {
        for (WaitingAlert* chain : {incoming.exchange(nullptr), unturned, turnedHead, readyHead}) {
            while (chain) {
                WaitingAlert* next = chain->next;
                delete chain;
                chain = next;
            }
        }
    }

    static std::size_t weigh(const Oxa_Alert& alert)
    {
        const qsizetype chars = alert.m_title.size() + alert.m_text.size() + alert.m_englishLogMessage.size()
                                + alert.m_altLogMessage.size();
        return sizeof(WaitingAlert) + 4 * 32 + sizeof(char16_t) * static_cast<std::size_t>(chars);
    }

    // Moves what waits into the ready list, oldest first, followed by the notice of any alerts dropped
    // meanwhile. False when nothing waited, or when the slice ended before the backlog was turned round.
    bool takeIncoming(const QElapsedTimer& slice);
    // Alerts not yet taken count too: whoever added them may have found this delivery's wake-up still
    // pending and posted none, and this delivery may end (its slice used up) before it takes them.
    bool hasWork() const
    {
        return readyHead || unturned || turnedHead || incoming.load(std::memory_order_seq_cst);
    }
    WaitingAlert* popReady()
    {
        WaitingAlert* head = readyHead;
        readyHead = head->next;
        if (!readyHead)
            readyTail = nullptr;
        return head;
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
    // full and the queue's thread moves; false when the alert is to be dropped.
    bool reserve(std::size_t bytes, const QObject* queue);
    bool waitForRoom();
    // The queue's thread has taken nothing since a waiting thread found it stuck.
    bool isStalled() const
    {
        return stalledAt.load(std::memory_order_seq_cst) == progress.load(std::memory_order_seq_cst);
    }

    // Recursive: listeners run with it held and may read the queue back on the same thread. The
    // standard one, not QRecursiveMutex: Qt's is locked inside Qt's own (uninstrumented) code, so the
    // thread sanitizer would not see it order the readers on other threads.
    mutable std::recursive_mutex mutex;
    std::deque<Oxa_Alert> alerts;
    std::vector<boost::weak_ptr<IListener>> listeners;
    int maxSize = 128;

    // Alerts added on any thread and not yet taken by the queue's thread: a lock-free stack, newest
    // first, so that adding allocates before it meets other threads and then needs one exchange.
    std::atomic<WaitingAlert*> incoming{nullptr};
    std::atomic<std::size_t> waitingBytes{0};
    std::atomic<quint64> dropped{0};
    std::atomic<bool> wakeUpPosted{false};

    // Threads that wait for room, and what tells them the queue's thread has moved.
    std::mutex roomMutex;
    std::condition_variable roomFreed;
    std::atomic<int> waitingThreads{0};
    std::atomic<quint64> progress{0};
    // The progress at which a waiting thread found the queue's thread stuck: it is no longer stuck once
    // its progress has moved on, and a thread that declares it stuck too late cannot undo that.
    std::atomic<quint64> stalledAt{std::numeric_limits<quint64>::max()};

    // Taken from the stack, oldest first; the queue's thread only. Kept here, not on the stack of a
    // delivery, so that a receiver that throws or runs a nested event loop loses nothing.
    WaitingAlert* readyHead = nullptr;
    WaitingAlert* readyTail = nullptr;
    // Taken from the stack and being turned round: what is left of it (newest first), and the part
    // already turned (oldest first, newer than all that is left).
    WaitingAlert* unturned = nullptr;
    WaitingAlert* turnedHead = nullptr;
    WaitingAlert* turnedTail = nullptr;
    std::size_t deliveredBytes = 0;
};

bool Oxa_AlertQueue::Impl::reserve(std::size_t bytes, const QObject* queue)
{
    // An alert larger than the whole room would never fit.
    if (bytes > kWaitingByteLimit)
        return false;
    // One too large to fit once the room is below the resume mark would wait for good while other threads
    // keep refilling the room: it goes in whenever the room is below its bound, past it by that one alert.
    const bool large = bytes > kWaitingByteLimit - kResumeBytes;
    for (;;) {
        const std::size_t before = waitingBytes.fetch_add(bytes, std::memory_order_relaxed);
        if (before + bytes <= kWaitingByteLimit || (large && before < kWaitingByteLimit))
            return true;
        waitingBytes.fetch_sub(bytes, std::memory_order_relaxed);
        // The queue's own thread (a receiver that raises an alert, start-up before the event loop) would
        // wait for itself.
        if (QThread::currentThread() == queue->thread() || !waitForRoom())
            return false;
    }
}

bool Oxa_AlertQueue::Impl::waitForRoom()
{
    using Clock = std::chrono::steady_clock;
    if (isStalled())
        return false;
    std::unique_lock<std::mutex> lock(roomMutex);
    waitingThreads.fetch_add(1, std::memory_order_seq_cst);
    quint64 seen = progress.load(std::memory_order_seq_cst);
    Clock::time_point lastMove = Clock::now();
    bool room = true;
    // Below the resume mark every alert goes in: a small one fits, a large one may pass the bound.
    for (std::size_t waiting = waitingBytes.load(std::memory_order_seq_cst); waiting >= kResumeBytes;
         waiting = waitingBytes.load(std::memory_order_seq_cst)) {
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
        roomFreed.wait_for(lock, kWaitPoll);
    }
    waitingThreads.fetch_sub(1, std::memory_order_relaxed);
    return room;
}

bool Oxa_AlertQueue::Impl::takeIncoming(const QElapsedTimer& slice)
{
    if (!unturned && !turnedHead)
        unturned = incoming.exchange(nullptr, std::memory_order_seq_cst);
    // Turn the stack round to oldest first. A long backlog takes a while to walk, so the walk stops
    // with the slice and goes on in the next delivery.
    for (std::size_t walked = 1; unturned; ++walked) {
        WaitingAlert* node = unturned;
        unturned = node->next;
        node->next = turnedHead;
        turnedHead = node;
        if (!turnedTail)
            turnedTail = node;
        if (walked % 1024 == 0 && unturned && slice.nsecsElapsed() > kDeliverySliceNs)
            return false;
    }
    WaitingAlert* oldestFirst = turnedHead;
    WaitingAlert* last = turnedTail;
    turnedHead = turnedTail = nullptr;
    if (const quint64 lost = dropped.exchange(0, std::memory_order_relaxed)) {
        auto* notice = new WaitingAlert;
        notice->alert = Oxa_Alert(
            Oxa_Alert::WARNING, Oxa_AlertQueue::tr("Alerts dropped"),
            Oxa_AlertQueue::tr("%1 alerts arrived faster than they could be shown and were dropped here; "
                               "the native log holds them.")
                .arg(lost),
            java::lang::Throwable());
        if (last)
            last->next = notice;
        else
            oldestFirst = notice;
        last = notice;
    }
    if (!oldestFirst)
        return false;
    if (readyTail)
        readyTail->next = oldestFirst;
    else
        readyHead = oldestFirst;
    readyTail = last;
    return true;
}

Oxa_AlertQueue Oxa_AlertQueue::s_messageQueue;

Oxa_AlertQueue::Oxa_AlertQueue() : d(std::make_unique<Impl>())
{
    qRegisterMetaType<Oxa_Alert>("pelk::oxa::ui::message::Oxa_Alert");
}

Oxa_AlertQueue::~Oxa_AlertQueue() = default;

Oxa_AlertQueue& Oxa_AlertQueue::getInstance()
{
    return s_messageQueue;
}

void Oxa_AlertQueue::add(const Oxa_Alert& alert)
{
    const std::size_t bytes = Impl::weigh(alert);
    if (!d->reserve(bytes, this)) {
        d->dropped.fetch_add(1, std::memory_order_relaxed);
    } else {
        auto* waiting = new WaitingAlert{alert, bytes, nullptr};
        WaitingAlert* head = d->incoming.load(std::memory_order_relaxed);
        do {
            waiting->next = head;
        } while (!d->incoming.compare_exchange_weak(head, waiting, std::memory_order_seq_cst,
                                                    std::memory_order_relaxed));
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
    // From here on an add posts a new wake-up; what was added before is taken below.
    d->wakeUpPosted.store(false, std::memory_order_seq_cst);

    // However this delivery ends (its slice used up, a receiver's exception), what is left is delivered
    // by the next one.
    struct Continuation
    {
        Oxa_AlertQueue* queue;
        ~Continuation()
        {
            queue->d->releaseDelivered();
            if (queue->d->hasWork())
                queue->wakeUp(Qt::LowEventPriority);
        }
    } continuation{this};

    QElapsedTimer slice;
    slice.start();
    while (slice.nsecsElapsed() <= kDeliverySliceNs) {
        if (!d->readyHead && !d->takeIncoming(slice))
            return;
        const std::unique_ptr<WaitingAlert> next(d->popReady());
        d->deliveredBytes += next->bytes;
        // A receiver may run a nested event loop (a modal box for a critical alert): the alerts after
        // this one must be delivered from it, so their wake-up is posted before anyone is called.
        if (d->hasWork())
            wakeUp(Qt::LowEventPriority);
        insert(next->alert);
        Q_EMIT inserted(next->alert);
    }
}

void Oxa_AlertQueue::insert(const Oxa_Alert& alert)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->alerts.push_back(alert);
    const std::size_t limit = d->maxSize > 0 ? static_cast<std::size_t>(d->maxSize) : 0;
    while (d->alerts.size() > limit)
        d->alerts.pop_front();
    // Index loop: a listener may register another listener on this thread.
    for (std::size_t i = 0; i < d->listeners.size(); ++i) {
        if (const boost::shared_ptr<IListener> listener = d->listeners[i].lock())
            listener->alertInserted(alert);
    }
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
    return d->alerts[static_cast<std::size_t>(index)];
}

QList<Oxa_Alert> Oxa_AlertQueue::getAlerts() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return QList<Oxa_Alert>(d->alerts.begin(), d->alerts.end());
}

int Oxa_AlertQueue::maxSize() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->maxSize;
}

void Oxa_AlertQueue::clear()
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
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
