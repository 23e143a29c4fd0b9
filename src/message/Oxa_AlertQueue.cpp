#include "message/Oxa_AlertQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMutexLocker>
#include <QRecursiveMutex>

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <deque>
#include <vector>

namespace pelk::oxa::ui::message {
namespace {

// Tells the queue's thread that alerts are waiting. One is posted per batch, not per alert: a flood of
// posted events would keep the event loop from timers and repaints until the last one was delivered.
class Oxa_AlertEvent : public QEvent
{
public:
    Oxa_AlertEvent() : QEvent(QEvent::User) {}
};

// How long one delivery may insert before it lets the event loop run again.
constexpr qint64 kDeliverySliceNs = 8'000'000;
// Alerts waiting for their thread beyond this many (or the maximum size, when larger) are dropped
// oldest first: the queue would push them out at once, and the native log has them already.
constexpr std::size_t kMinPendingLimit = 4096;

} // namespace

struct Oxa_AlertQueue::Impl
{
    // Recursive: listeners run with it held and may read the queue back on the same thread.
    mutable QRecursiveMutex mutex;
    std::deque<Oxa_Alert> alerts;
    std::vector<boost::weak_ptr<IListener>> listeners;
    int maxSize = 128;

    // Alerts added but not yet inserted, with their own lock: add() never waits for a listener.
    QMutex pendingMutex;
    std::deque<Oxa_Alert> pending;
    bool wakeUpPosted = false;
    std::size_t pendingLimit = kMinPendingLimit; // under pendingMutex
};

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
    bool post = false;
    {
        QMutexLocker lock(&d->pendingMutex);
        d->pending.push_back(alert);
        while (d->pending.size() > d->pendingLimit)
            d->pending.pop_front();
        post = !d->wakeUpPosted;
        d->wakeUpPosted = true;
    }
    if (post)
        QCoreApplication::postEvent(this, new Oxa_AlertEvent);
}

bool Oxa_AlertQueue::event(QEvent* event)
{
    if (!dynamic_cast<const Oxa_AlertEvent*>(event))
        return false;
    // Insert in arrival order for one time slice, taking what waits in batches so that producers and
    // this thread meet on the lock once per batch; what is left waits for the next delivery.
    QElapsedTimer slice;
    slice.start();
    std::deque<Oxa_Alert> batch;
    for (;;) {
        if (batch.empty()) {
            QMutexLocker lock(&d->pendingMutex);
            if (d->pending.empty()) {
                d->wakeUpPosted = false;
                return true;
            }
            batch.swap(d->pending);
        }
        while (!batch.empty() && slice.nsecsElapsed() <= kDeliverySliceNs) {
            const Oxa_Alert alert = std::move(batch.front());
            batch.pop_front();
            insert(alert);
            Q_EMIT inserted(alert);
        }
        if (!batch.empty()) {
            QMutexLocker lock(&d->pendingMutex);
            // The older alerts go back in front of those that arrived meanwhile.
            batch.insert(batch.end(), std::make_move_iterator(d->pending.begin()), std::make_move_iterator(d->pending.end()));
            d->pending.swap(batch);
            while (d->pending.size() > d->pendingLimit)
                d->pending.pop_front();
            QCoreApplication::postEvent(this, new Oxa_AlertEvent, Qt::LowEventPriority);
            return true;
        }
    }
}

void Oxa_AlertQueue::insert(const Oxa_Alert& alert)
{
    QMutexLocker lock(&d->mutex);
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
    QMutexLocker lock(&d->mutex);
    return static_cast<int>(d->alerts.size());
}

Oxa_Alert Oxa_AlertQueue::getAlertByIndex(int index) const
{
    QMutexLocker lock(&d->mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= d->alerts.size())
        return Oxa_Alert();
    return d->alerts[static_cast<std::size_t>(index)];
}

QList<Oxa_Alert> Oxa_AlertQueue::getAlerts() const
{
    QMutexLocker lock(&d->mutex);
    return QList<Oxa_Alert>(d->alerts.begin(), d->alerts.end());
}

int Oxa_AlertQueue::maxSize() const
{
    QMutexLocker lock(&d->mutex);
    return d->maxSize;
}

void Oxa_AlertQueue::clear()
{
    QMutexLocker lock(&d->mutex);
    d->alerts.clear();
}

void Oxa_AlertQueue::setMaxSize(int maxSize)
{
    QMutexLocker lock(&d->mutex);
    d->maxSize = maxSize;
    QMutexLocker pendingLock(&d->pendingMutex);
    d->pendingLimit = std::max<std::size_t>(kMinPendingLimit, maxSize > 0 ? static_cast<std::size_t>(maxSize) : 0);
}

void Oxa_AlertQueue::addListener(boost::weak_ptr<IListener> listener)
{
    QMutexLocker lock(&d->mutex);
    d->listeners.push_back(std::move(listener));
}

} // namespace pelk::oxa::ui::message
