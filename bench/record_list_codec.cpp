// Encoding and decoding 10,000 item records; our decoder against Qt's QDataStream reading the same
// bytes into QVector<QMap<QString, QString>>.   bench_record_list_codec [records] [rounds]

#include "playlist/Oxa_PlaylistMimeFactory.h"
#include "playlist/Oxa_RecordListCodec.h"

#include "pelk/sim/PlaylistSim.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace pelk::oxa::ui::playlist;
using pelk::sim::Playlists;
namespace tc = com::pelk::workgroup::media::timecode;

namespace {

// Median milliseconds of a run.
double median(int rounds, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer clock;
        clock.start();
        run();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

Oxa_NodeRecordList makeRecords(int count)
{
    const auto playlist = Playlists::createPlaylist({});
    const auto story = Playlists::addStory(playlist, {});
    Oxa_PlaylistMimeFactory factory;
    Oxa_NodeRecordList records;
    for (int i = 0; i < count; ++i) {
        pelk::sim::ItemValues v;
        v.slug = "Item number " + std::to_string(i);
        v.itemChannel = "VT" + std::to_string(i % 8);
        v.objId = "CLIP-" + std::to_string(100000 + i);
        v.style = "LowerThird";
        v.styleData = std::vector<std::string>{"Name " + std::to_string(i), "Title"};
        v.mosExternalMetadata = "<mos><id>" + std::to_string(i) + "</id></mos>";
        v.edStart = tc::Timecode(i * 3, false, java::lang::String::fromUtf8("25"));
        v.edDur = tc::Timecode(250 + i, false, java::lang::String::fromUtf8("25"));
        v.format = i % 4;
        records.append(factory.toMimeDataPartItem(Playlists::addItem(story, v)));
    }
    return records;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    const Oxa_NodeRecordList records = makeRecords(count);

    QByteArray bytes;
    const double encodeMs = median(rounds, [&] { bytes = Oxa_RecordListCodec::encode(records); });

    Oxa_NodeRecordList ours;
    const double oursMs = median(rounds, [&] { ours = Oxa_RecordListCodec::decode(bytes); });

    QVector<QMap<QString, QString>> qts;
    const double qtMs = median(rounds, [&] {
        QDataStream in(bytes);
        qts.clear();
        in >> qts;
    });
    if (ours != records || qts != records) {
        std::fprintf(stderr, "decoders disagree\n");
        return 1;
    }
    std::printf("records=%d bytes=%lld\n", count, static_cast<long long>(bytes.size()));
    std::printf("encode                       %8.2f ms\n", encodeMs);
    std::printf("decode Oxa_RecordListCodec   %8.2f ms\n", oursMs);
    std::printf("decode QDataStream (Qt %s) %8.2f ms\n", qVersion(), qtMs);
    std::printf("speed-up                     %8.2fx\n", qtMs / oursMs);
    return 0;
}
