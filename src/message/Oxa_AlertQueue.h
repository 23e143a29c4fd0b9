#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "message/Oxa_Alert.h"

#include <QList>
#include <QObject>

#include <boost/weak_ptr.hpp>

#include <memory>

namespace pelk::oxa::ui::message {

// The process's one bounded queue of the most recent alerts. add() may be called from any thread; the
// alert is inserted, handed to the listeners and announced on the queue's own thread, in arrival
// order, in time slices that leave the event loop time for timers and repaints. Alerts that wait for
// that thread are bounded in memory; when a flood outruns it, the ones beyond the bound are counted and
// one alert says how many were dropped.
class OXA_UI_EXPORT Oxa_AlertQueue : public QObject
{
    Q_OBJECT

public:
    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void alertInserted(const Oxa_Alert& alert) = 0;
    };

    ~Oxa_AlertQueue() override;

    static Oxa_AlertQueue& getInstance();

    void add(const Oxa_Alert& alert);
    bool event(QEvent* event) override;

    int size() const;
    Oxa_Alert getAlertByIndex(int index) const;
    QList<Oxa_Alert> getAlerts() const;
    int maxSize() const;
    void clear();
    // Takes effect at the next insertion. A negative maximum keeps nothing, like 0.
    void setMaxSize(int maxSize);
    // Listeners stay registered; one whose object has gone is skipped.
    void addListener(boost::weak_ptr<IListener> listener);

Q_SIGNALS:
    void inserted(const pelk::oxa::ui::message::Oxa_Alert& alert);
    void contentsReset();

private:
    Oxa_AlertQueue();
    void deliver();
    void insert(const Oxa_Alert& alert);
    void wakeUp(Qt::EventPriority priority);

    struct Impl;
    std::unique_ptr<Impl> d;

    static Oxa_AlertQueue s_messageQueue;
};

} // namespace pelk::oxa::ui::message
