// Thumbnail answers in a burst, and what decoding one costs.
//   QT_QPA_PLATFORM=offscreen bench_thumbnail_burst [answers] [width] [height] [rounds]
// The pictures (distinct, width x height, JPEG) are made before the clock starts; then a framework
// thread posts every answer to the client at once, as a service would that had them all ready. Reports
// whether every answer was shown, in the order posted, how long the burst took and the worst lateness
// of a 50 ms GUI timer meanwhile.
// Then, one picture at a time and interleaved (each round in another order), the median time to turn
// one answer into a shown pixmap: the client's whole handling of one answer (sent to a fresh client,
// which decodes it at once, signal included); QPixmap::loadFromData, what the client did before; and
// libjpeg-turbo's own decoder on the same bytes into a 32-bit buffer, the floor.

#include "LatenessProbe.h"

#include "inventory/thumbnailclient/Oxa_ThumbnailClient.h"
#include "util/Oxa_JavaString.h"

#include "pelk/sim/NativeLog.h"
#include "pelk/sim/Station.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <thread>
#include <vector>

using pelk::oxa::ui::inventory::thumbnailclient::Oxa_ThumbnailClient;
using pelk::oxa::ui::util::toJavaString;
namespace dev = com::pelk::automation::framework::device;

namespace {

// A picture with some detail (a gradient, noise and a number), so that each one decodes like a frame.
QByteArray makePicture(int width, int height, int number)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(static_cast<quint32>(number));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int(random.bounded(48));
            line[x] = qRgb((x * 255 / std::max(1, width) + noise) & 255, (y * 255 / std::max(1, height)) & 255,
                           (number * 37 + noise) & 255);
        }
    }
    {
        QPainter p(&image);
        p.setPen(Qt::white);
        p.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(80);
    writer.write(image);
    return out;
}

xmog_java_byte_array javaBytes(const QByteArray& data)
{
    return xmog_java_byte_array(std::vector<signed char>(data.begin(), data.end()));
}

Oxa_ThumbnailClient::ThumbnailEvent* answerFor(int i, int width, int height, const QByteArray& picture)
{
    return new Oxa_ThumbnailClient::ThumbnailEvent(
        Oxa_ThumbnailClient::IThumbnailRequestCommand(
            dev::inventory::AutomationDeviceMediaID(toJavaString(QStringLiteral("CLIP%1").arg(i))), width, height),
        com::pelk::automation::framework::thumbnail::IThumbnail(javaBytes(picture)),
        com::pelk::automation::news::framework::playlist::IItem());
}

struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg-turbo on its own: the bytes into a 32-bit buffer, line by line.
bool turboDecode(const QByteArray& bytes, std::vector<unsigned char>& pixels)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr common) { std::longjmp(reinterpret_cast<JpegError*>(common->err)->jump, 1); };
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t(info.output_width) * 4;
    pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        unsigned char* line = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int answers = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int width = argc > 2 ? std::max(16, std::atoi(argv[2])) : 192;
    const int height = argc > 3 ? std::max(16, std::atoi(argv[3])) : 108;
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 31;
    pelk::sim::NativeLog::setSink({});
    pelk::sim::Station::start("BENCH", 2);

    std::vector<QByteArray> pictures;
    qint64 totalBytes = 0;
    for (int i = 0; i < std::min(answers, 64); ++i) { // 64 distinct pictures, repeated as needed
        pictures.push_back(makePicture(width, height, i));
        totalBytes += pictures.back().size();
    }

    Oxa_ThumbnailClient client;
    QStringList shown;
    int decoded = 0;
    QSize shownSize;
    QElapsedTimer burst;
    qint64 lastAt = 0;
    QObject::connect(&client, &Oxa_ThumbnailClient::receivedThumbnail, [&](const QPixmap& pixmap, const QString& id) {
        shown << id;
        decoded += pixmap.isNull() ? 0 : 1;
        shownSize = pixmap.size();
        lastAt = burst.elapsed();
        if (shown.size() == answers)
            QTimer::singleShot(120, &app, &QCoreApplication::quit); // two more ticks of the probe
    });

    LatenessProbe probe;
    probe.start();
    std::thread poster;
    QTimer::singleShot(200, [&] {
        burst.start();
        poster = std::thread([&] {
            for (int i = 0; i < answers; ++i)
                QCoreApplication::postEvent(&client, answerFor(i, width, height, pictures[std::size_t(i) % pictures.size()]));
        });
    });
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    app.exec();
    probe.stop();
    poster.join();
    bool inOrder = shown.size() == answers;
    for (int i = 0; inOrder && i < answers; ++i)
        inOrder = shown[i] == QStringLiteral("CLIP%1").arg(i);
    std::printf("burst: %d answers of %dx%d JPEG (%lld bytes each on average, %zu distinct), asked at %dx%d, posted at "
                "once from a framework thread\n",
                answers, width, height, static_cast<long long>(totalBytes / qint64(pictures.size())), pictures.size(),
                width, height);
    std::printf("  %lld shown (%d decoded, at %dx%d), in the order posted: %s; the last after %lld ms\n",
                static_cast<long long>(shown.size()), decoded, shownSize.width(), shownSize.height(),
                inOrder ? "yes" : "NO", static_cast<long long>(lastAt));
    std::printf("  worst lateness of the 50 ms timer: %lld ms over %lld ticks\n",
                static_cast<long long>(probe.worstLatenessMs()), probe.ticks());

    // One picture at a time.
    std::vector<double> clientTimes, pixmapTimes, turboTimes;
    std::vector<unsigned char> pixels;
    long long sink = 0;
    for (int r = 0; r < rounds; ++r) {
        const QByteArray& picture = pictures[std::size_t(r) % pictures.size()];
        for (int k = 0; k < 3; ++k) {
            const int way = (k + r) % 3;
            QElapsedTimer clock;
            if (way == 0) {
                Oxa_ThumbnailClient fresh;
                int got = 0;
                QObject::connect(&fresh, &Oxa_ThumbnailClient::receivedThumbnail,
                                 [&](const QPixmap& pixmap, const QString&) { got += pixmap.isNull() ? 0 : 1; });
                std::unique_ptr<Oxa_ThumbnailClient::ThumbnailEvent> answer(answerFor(r, width, height, picture));
                clock.start();
                QCoreApplication::sendEvent(&fresh, answer.get());
                clientTimes.push_back(clock.nsecsElapsed() / 1000.0);
                sink += got;
            } else if (way == 1) {
                clock.start();
                QPixmap pixmap;
                pixmap.loadFromData(reinterpret_cast<const uchar*>(picture.constData()), uint(picture.size()), "JPEG");
                pixmapTimes.push_back(clock.nsecsElapsed() / 1000.0);
                sink += pixmap.width();
            } else {
                clock.start();
                sink += turboDecode(picture, pixels) ? 1 : 0;
                turboTimes.push_back(clock.nsecsElapsed() / 1000.0);
            }
        }
    }
    const double turbo = median(turboTimes);
    std::printf("one %dx%d answer, median of %d interleaved rounds:\n"
                "  the client, answer to shown pixmap   %8.1f us (%.2fx libjpeg-turbo)\n"
                "  QPixmap::loadFromData                %8.1f us (%.2fx)\n"
                "  libjpeg-turbo alone, to 32 bits      %8.1f us\n",
                width, height, rounds, median(clientTimes), median(clientTimes) / turbo, median(pixmapTimes),
                median(pixmapTimes) / turbo, turbo);
    pelk::sim::Station::stop();
    return shown.size() == answers && decoded == answers && inOrder && sink > 0 ? 0 : 1;
}
