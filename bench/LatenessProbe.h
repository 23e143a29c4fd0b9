#pragma once
// How responsive the GUI thread stays, as an operator feels it: a precise 50 ms timer and how late
// its worst tick came. The benchmarks report it beside their own figures.

#include <QElapsedTimer>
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
        });
    }

    void start()
    {
        m_clock.start();
        m_timer.start(kIntervalMs);
    }
    void stop() { m_timer.stop(); }

    qint64 worstLatenessMs() const { return m_worst; }
    long long ticks() const { return m_ticks; }

private:
    static constexpr int kIntervalMs = 50;
    std::function<void(long long)> m_onTick;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worst = 0;
    long long m_ticks = 0;
};
