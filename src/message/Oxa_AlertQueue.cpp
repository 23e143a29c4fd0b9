#include "message/Oxa_AlertQueue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutexLocker>
#include <QRecursiveMutex>

#include <boost/shared_ptr.hpp>

#include <deque>
#include <vector>

namespace pelk::oxa::ui::message {
namespace {

class Oxa_AlertEvent : public QEvent
{
public:
    explicit Oxa_AlertEvent(const Oxa_Alert& alert) : QEvent(QEvent::User), m_alert(alert) {}
    const Oxa_Alert& alert() const { return m_alert; }

private:
    Oxa_Alert m_alert;
};

} // namespace

struct Oxa_AlertQueue::Impl
{
    // Recursive: listeners run with it held and may read the queue back on the same thread.
    mutable QRecursiveMutex mutex;
    std::deque<Oxa_Alert> alerts;
    std::vector<boost::weak_ptr<IListener>> listeners;
    int maxSize = 128;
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
    QCoreApplication::postEvent(this, new Oxa_AlertEvent(alert));
}

bool Oxa_AlertQueue::event(QEvent* event)
{
    if (const auto* alertEvent = dynamic_cast<const Oxa_AlertEvent*>(event)) {
        insert(alertEvent->alert());
        Q_EMIT inserted(alertEvent->alert());
        return true;
    }
    return false;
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
}

void Oxa_AlertQueue::addListener(boost::weak_ptr<IListener> listener)
{
    QMutexLocker lock(&d->mutex);
    d->listeners.push_back(std::move(listener));
}

} // namespace pelk::oxa::ui::message
