#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTime>

namespace pelk::oxa::ui::dispatch {

/// The hub of the playout clocks: only the clocks of the most recently played channel get through. Playout
/// reports its clocks from its own threads, so the stored channel is guarded; signals are emitted on the
/// calling thread. A process-wide singleton; connect with a queued connection to receive on the GUI thread.
class OXA_UI_EXPORT Oxa_ClockDispatcher : public QObject
{
    Q_OBJECT

public:
    /// The hub, made on first use and never deleted.
    static Oxa_ClockDispatcher* getInstance();

    /// Any thread. From now on only the clocks of \a source get through, under \a channelName; emits nothing.
    /// Both are null until the first call.
    void setMostRecentlyPlayed(QString source, QString channelName);
    /// Each passes the time on under the stored channel name when source is the stored one (a null
    /// and an empty source are the same), and drops it otherwise.
    void emitElapsedInClip(QString source, QTime time);
    /// Emits remainingInClip(), as emitElapsedInClip().
    void emitRemainingInClip(QString source, QTime time);
    /// Emits remainingInShow(), as emitElapsedInClip().
    void emitRemainingInShow(QString source, QTime time);
    /// Sends all three clocks at zero under the stored channel name.
    void emitCurrentState();

Q_SIGNALS:
    /// Time into the playing clip of the channel named \a channelName.
    void elapsedInClip(QTime time, QString channelName);
    /// Time left of the playing clip.
    void remainingInClip(QTime time, QString channelName);
    /// Time left of the show.
    void remainingInShow(QTime time, QString channelName);

private:
    Oxa_ClockDispatcher();
    ~Oxa_ClockDispatcher() override;

    bool matches(const QString& source, QString* channelName) const;

    mutable QMutex m_mutex; // guards the source and channel name
    QString m_source;
    QString m_channelName;
    const QTime m_elapsedInClip{0, 0, 0, 0};
    const QTime m_remainingInClip{0, 0, 0, 0};
    const QTime m_remainingInShow{0, 0, 0, 0};
};

} // namespace pelk::oxa::ui::dispatch
