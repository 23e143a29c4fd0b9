// The application's hubs: a module asks for a playlist to be opened without knowing who shows it,
// and shows the playout clocks of the channel that played last, whichever thread reports them.
#include "dispatch/Oxa_ClockDispatcher.h"
#include "dispatch/Oxa_PlaylistDispatcher.h"

#include "util/Oxa_JavaString.h"

#include "pelk/sim/PlaylistSim.h"

#include <QCoreApplication>
#include <QThread>
#include <QTime>

#include <cstdio>

using namespace pelk::oxa::ui::dispatch;
namespace pl = com::pelk::automation::news::framework::playlist;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    // The host listens once; any module may ask.
    int opened = 0;
    QObject::connect(Oxa_PlaylistDispatcher::getInstance(), &Oxa_PlaylistDispatcher::openPlaylist, &app,
                     [&opened](const pl::IPlaylist& playlist, long) {
                         std::printf("open playlist %s\n", qPrintable(pelk::oxa::ui::util::toQString(playlist.getID().toString())));
                         ++opened;
                     });
    pelk::sim::PlaylistValues values;
    values.roSlug = "Evening";
    Oxa_PlaylistDispatcher::getInstance()->emitOpenPlaylist(pelk::sim::Playlists::createPlaylist(values), 0);

    // Clocks are emitted on the reporting thread: a queued connection brings them to this thread.
    int clocks = 0;
    QObject::connect(Oxa_ClockDispatcher::getInstance(), &Oxa_ClockDispatcher::remainingInClip, &app,
                     [&clocks](const QTime& time, const QString& channel) {
                         std::printf("%s: %s left in clip\n", qPrintable(channel), qPrintable(time.toString()));
                         ++clocks;
                     },
                     Qt::QueuedConnection);
    Oxa_ClockDispatcher::getInstance()->setMostRecentlyPlayed(QStringLiteral("server-a/1"), QStringLiteral("VT1"));
    QThread* playout = QThread::create([] {
        auto* hub = Oxa_ClockDispatcher::getInstance();
        hub->emitRemainingInClip(QStringLiteral("server-a/1"), QTime(0, 0, 12));
        hub->emitRemainingInClip(QStringLiteral("server-b/2"), QTime(0, 0, 40)); // not the last played: dropped
    });
    QObject::connect(playout, &QThread::finished, &app, [&app] { QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection); });
    playout->start();
    app.exec();
    playout->wait();
    delete playout;
    return opened == 1 && clocks == 1 ? 0 : 1;
}
