/*
 * Filters clock reports by source and passes the matching ones on under a channel name.
 * setMostRecentlyPlayed() stores the pair, matches() compares and copies it under the mutex, and
 * the emit methods send their signal after the lock is released. A directly connected slot may
 * therefore call back into the hub without a deadlock.
 */
#include "dispatch/Oxa_ClockDispatcher.h"

namespace pelk::oxa::ui::dispatch {

Oxa_ClockDispatcher::Oxa_ClockDispatcher() : QObject(nullptr) {}

Oxa_ClockDispatcher::~Oxa_ClockDispatcher() = default;

Oxa_ClockDispatcher* Oxa_ClockDispatcher::getInstance()
{
    static Oxa_ClockDispatcher* hub = new Oxa_ClockDispatcher; // lives until process exit
    return hub;
}

void Oxa_ClockDispatcher::setMostRecentlyPlayed(QString source, QString channelName)
{
    // One lock covers both assignments, so no reader sees a new source with an old channel name.
    QMutexLocker lock(&m_mutex);
    m_source = std::move(source);
    m_channelName = std::move(channelName);
}

bool Oxa_ClockDispatcher::matches(const QString& source, QString* channelName) const
{
    QMutexLocker lock(&m_mutex);
    *channelName = m_channelName;
    // With "A" stored, a report from "B" gives false and its caller drops the time.
    return source == m_source;
}

void Oxa_ClockDispatcher::emitElapsedInClip(QString source, QTime time)
{
    QString channelName;
    if (matches(source, &channelName))
        Q_EMIT elapsedInClip(time, channelName);
}

void Oxa_ClockDispatcher::emitRemainingInClip(QString source, QTime time)
{
    QString channelName;
    if (matches(source, &channelName))
        Q_EMIT remainingInClip(time, channelName);
}

void Oxa_ClockDispatcher::emitRemainingInShow(QString source, QTime time)
{
    QString channelName;
    if (matches(source, &channelName))
        Q_EMIT remainingInShow(time, channelName);
}

void Oxa_ClockDispatcher::emitCurrentState()
{
    QString channelName;
    {
        // The inner block ends the lock before the signals; the three times are constants and need
        // none.
        QMutexLocker lock(&m_mutex);
        channelName = m_channelName;
    }
    Q_EMIT elapsedInClip(m_elapsedInClip, channelName);
    Q_EMIT remainingInClip(m_remainingInClip, channelName);
    Q_EMIT remainingInShow(m_remainingInShow, channelName);
}

} // namespace pelk::oxa::ui::dispatch
