#pragma once
// How responsive the GUI thread stays, as an operator feels it: a precise 50 ms timer and how late
// its worst tick came. The benchmarks report it beside their own figures.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

class LatenessProbe
{
public:
    // onTick, if given, runs on every tick after the lateness is taken (e.g. to scroll a view).
    explicit LatenessProbe(std::function<void(long long tick)> onTick = {})
        : m_onTick(std::move(onTick))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            if (m_ticks++ > 0)
                m_worst = qMax(m_worst, now - m_last - kIntervalMs);
            m_last = now;
            if (m_onTick)
                m_onTick(m_ticks);
            if (m_afterTick)
                m_afterTick();
        });
    }

    void start()
    {
        m_clock.start();
        m_timer.start(kIntervalMs);
    }
    // Stops once all that was posted before has been handled and one more tick came: a stall caused by
    // the last piece of work, just before stopping, is measured too.
    void stop()
    {
        if (!m_timer.isActive())
            return;
        QEventLoop loop;
        bool drained = false;
        long long drainedAt = 0;
        Marker marker([&] {
            drained = true;
            drainedAt = m_ticks;
        });
        // Low priority: it comes after every event posted before it.
        QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), Qt::LowEventPriority);
        m_afterTick = [&] {
            if (drained && m_ticks > drainedAt)
                loop.quit();
        };
        loop.exec();
        m_afterTick = nullptr;
        m_timer.stop();
    }

    qint64 worstLatenessMs() const { return m_worst; }
    long long ticks() const { return m_ticks; }

private:
    class Marker : public QObject
    {
    public:
        explicit Marker(std::function<void()> reached) : m_reached(std::move(reached)) {}
        bool event(QEvent* event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            m_reached();
            return true;
        }

    private:
        std::function<void()> m_reached;
    };

    static constexpr int kIntervalMs = 50;
    std::function<void()> m_afterTick;
    std::function<void(long long)> m_onTick;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worst = 0;
    long long m_ticks = 0;
};
