#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "message/Oxa_Alert.h"

#include <QList>
#include <QObject>

#include <boost/weak_ptr.hpp>

#include <functional>
#include <memory>

namespace pelk::oxa::ui::message {

/**
 * The process's one bounded queue of the most recent alerts. add() may be called from any thread; the alert is
 * inserted, handed to the listeners and announced on the queue's own thread, in arrival order, in time slices that
 * leave the event loop time for timers and repaints. Alerts that wait for that thread are bounded in memory: a
 * thread that adds beyond the bound waits until the queue's thread has taken enough of them, so that a flood loses
 * nothing. Only when the queue's thread takes nothing for a second (stuck, or its event loop not running), and for
 * alerts that the queue's thread itself adds beyond the bound (it cannot wait for itself), are the alerts beyond the
 * bound counted instead, and one alert says how many were dropped.
 */
class OXA_UI_EXPORT Oxa_AlertQueue : public QObject
{
    Q_OBJECT

public:
    /**
     * Told of each alert as it is inserted, on the queue's thread, with the queue's lock held: it must not wait for
     * another thread. The queue holds it weakly; the owner keeps it alive.
     */
    class IListener
    {
    public:
        virtual ~IListener() = default;
        /** The alert just kept, before inserted() is emitted. */
        virtual void alertInserted(const Oxa_Alert& alert) = 0;
    };

    ~Oxa_AlertQueue() override;

    /** The one queue, a static member that lives as long as the library. */
    static Oxa_AlertQueue& getInstance();

    /**
     * Any thread. The alert is inserted later on the queue's thread, and inserted() follows there. Returns at once,
     * except on another thread while the alerts waiting for the queue's thread fill their bound: then it waits for
     * room, for at most a second in which the queue's thread takes nothing.
     */
    void add(const Oxa_Alert& alert);
    /** Delivers waiting alerts when its own wake-up event arrives; other events go to QObject. */
    bool event(QEvent* event) override;

    /** Any thread. How many alerts are kept now. */
    int size() const;
    /** Any thread. The alert at @p index, oldest first; a default-constructed alert when @p index is out of range. */
    Oxa_Alert getAlertByIndex(int index) const;
    /** Any thread. A copy of the kept alerts, oldest first. */
    QList<Oxa_Alert> getAlerts() const;
    /** Any thread. How many alerts are kept at most. */
    int maxSize() const;
    /** Any thread. Drops every kept alert; no signal follows (the alert list model resets itself). */
    void clear();
    /** Any thread. Takes effect at the next insertion. A negative maximum keeps nothing, like 0. */
    void setMaxSize(int maxSize);
    /** Any thread. Listeners stay registered; one whose object has gone is skipped. */
    void addListener(boost::weak_ptr<IListener> listener);

Q_SIGNALS:
    /** On the queue's thread, after the alert was kept and the listeners were told; in arrival order. */
    void inserted(const pelk::oxa::ui::message::Oxa_Alert& alert);
    /**
     * The kept alerts were replaced wholesale; the alert list model resets on it. The queue itself never emits it
     * (clear() is silent); whoever swaps the contents does.
     */
    void contentsReset();

private:
    friend class Oxa_AlertListModel;
    friend class GuardReporter;

    Oxa_AlertQueue();
    void deliver();
    void wakeUp(Qt::EventPriority priority);
    void endBurst();

    // For the alert list model: the kept alerts are numbered by the order of insertion; [first, end).
    void keptSequence(quint64* first, quint64* end) const;
    Oxa_Alert getAlertBySequence(quint64 sequence) const;
    // Called at the end of each delivery slice on the queue's thread, after every alert of the slice was
    // inserted and announced; an empty @p observer removes the one of @p owner.
    void setSliceObserver(const void* owner, std::function<void()> observer);

    struct Impl;
    // Never deleted: a producer thread may still be inside add() while the process ends.
    Impl* d;

    static Oxa_AlertQueue s_messageQueue;
};

} // namespace pelk::oxa::ui::message
