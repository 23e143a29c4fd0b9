// Thumbnail answers arriving in a burst: many requests at once, the service answering from its thread
// as fast as it draws, every answer decoded on the GUI thread. Reports whether all arrived decoded, how
// long the burst took, and the worst lateness of a 50 ms GUI timer meanwhile.
//   QT_QPA_PLATFORM=offscreen bench_thumbnail_burst [answers] [width] [height]

#include "LatenessProbe.h"

#include "inventory/thumbnailclient/Oxa_ThumbnailClient.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/framework/device/VideoClip.h"
#include "pelk/sim/InventorySim.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/Station.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using pelk::oxa::ui::inventory::thumbnailclient::Oxa_ThumbnailClient;
using pelk::oxa::ui::util::toJavaString;
namespace dev = com::pelk::automation::framework::device;
namespace tc = com::pelk::workgroup::media::timecode;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int answers = argc > 1 ? std::atoi(argv[1]) : 200;
    const int width = argc > 2 ? std::atoi(argv[2]) : 192;
    const int height = argc > 3 ? std::atoi(argv[3]) : 108;
    pelk::sim::NativeLog::setSink({});
    pelk::sim::Station::start("BENCH", 2);
    const auto groupId = pelk::sim::Inventory::addChannelGroup("VDS", 3, false, true);
    auto group = com::pelk::automation::news::framework::channel::ChannelGroupProvider::getInstance().getChannelGroup(groupId);
    // The answers are drawn while the requests are still being made, then all come due together.
    pelk::sim::Thumbnails::setLatency(100);

    Oxa_ThumbnailClient client;
    int received = 0;
    int decoded = 0;
    QElapsedTimer burst;
    qint64 firstAt = -1;
    qint64 lastAt = 0;
    QObject::connect(&client, &Oxa_ThumbnailClient::receivedThumbnail, [&](const QPixmap& pixmap, const QString&) {
        if (firstAt < 0)
            firstAt = burst.elapsed();
        lastAt = burst.elapsed();
        ++received;
        decoded += pixmap.isNull() ? 0 : 1;
        if (received == answers)
            app.quit();
    });

    QElapsedTimer clock;
    clock.start();
    LatenessProbe probe;
    probe.start();

    QTimer::singleShot(200, [&] {
        burst.start();
        for (int i = 0; i < answers; ++i) {
            const QString id = QStringLiteral("CLIP%1").arg(i, 5, 10, QLatin1Char('0'));
            dev::IAutomationDeviceMediaItem media = dev::VideoClip(
                toJavaString(id), toJavaString(QStringLiteral("BURST %1").arg(i)), dev::VideoFormat::getFormat(3),
                tc::TimecodeInterval(tc::Timecode(25LL * i, false, toJavaString(QStringLiteral("25"))),
                                     tc::Timecode(25LL * i + 250, false, toJavaString(QStringLiteral("25")))));
            client.requestThumbnail(media, group, width, height);
        }
    });
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    app.exec();
    probe.stop();
    std::printf("%d of %d answers received, %d decoded (%dx%d JPEG); first after %lld ms, last after %lld ms\n",
                received, answers, decoded, width, height, static_cast<long long>(firstAt),
                static_cast<long long>(lastAt));
    std::printf("worst lateness of the 50 ms timer: %lld ms over %lld ticks\n", static_cast<long long>(probe.worstLatenessMs()),
                probe.ticks());
    pelk::sim::Station::stop();
    return received == answers && decoded == answers ? 0 : 1;
}
