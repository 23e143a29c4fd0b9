// Pasting record payloads of growing size into a playlist through the workstation's tree model, shown
// flat through the library's proxy as a pane shows it: how long the paste takes, the longest time the
// event loop waits between two turns, and the process's peak memory. Beside it, in the same process,
// what decoding the payload in one call (as a paste that does not decode in steps would) holds the
// event loop for. A payload over the paste limit is refused before it is decoded.
//   bench_paste_payload [records...]   (default: 1000 10000 40000 66000 1000000)

#include "PlaylistTreeModel.h"
#include "SimulatedStation.h"

#include "base/Oxa_FlattenProxyModel.h"

#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"

#include "pelk/sim/PlaylistSim.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>

#include <boost/make_shared.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace pelk::oxa::ui::playlist;
using pelk::sim::Playlists;

namespace {

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SimulatedStation station;
    station.start();
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {1000, 10000, 40000, 66000, 1000000};

    std::printf("%10s %12s %10s %14s %12s %12s %16s %10s\n", "records", "bytes", "pasted", "paste ms", "max gap ms",
                "peak MB", "one decode ms", "flat rows");
    for (int count : sizes) {
        Playlists::reset();
        const auto playlist = Playlists::createPlaylist({});
        auto tree = boost::make_shared<PlaylistTreeModel>(station);
        PlaylistTreeModel& model = *tree;
        model.setPlaylist(playlist);
        pelk::oxa::ui::base::Oxa_FlattenProxyModel flat(tree);
        // One item record, shared by every entry of the list: the list itself costs little.
        const Oxa_NodeRecord record{{key::NODE_TYPE, value::NODE_ITEM},
                                    {key::SLUG, QStringLiteral("Pasted item with a slug of usual length")},
                                    {key::CHANNEL_NAME, QStringLiteral("VT1")},
                                    {key::OBJECT_ID, QStringLiteral("CLIP-100001")},
                                    {key::STYLE, QStringLiteral("LowerThird")}};
        QMimeData data;
        data.setData(mime::PLAYLIST_NODES, Oxa_RecordListCodec::encode(Oxa_NodeRecordList(count, record)));
        const qsizetype bytes = data.data(mime::PLAYLIST_NODES).size();

        QElapsedTimer sinceTurn;
        qint64 maxGap = 0;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, [&] {
            maxGap = std::max(maxGap, sinceTurn.restart());
        });
        turns.start(0);
        QElapsedTimer clock;
        clock.start();
        sinceTurn.start();
        const int pasted = model.insertRecords(&data, QModelIndex(), -1);
        const qint64 ms = clock.elapsed();
        maxGap = std::max(maxGap, sinceTurn.elapsed());
        turns.stop();
        // The anchor: the same bytes decoded in one call, within the limit.
        qint64 oneDecode = -1;
        if (bytes <= PlaylistPasteJob::kMaxBytes) {
            QElapsedTimer decode;
            decode.start();
            const Oxa_NodeRecordList all = Oxa_RecordListCodec::decode(data.data(mime::PLAYLIST_NODES));
            oneDecode = all.isEmpty() ? -1 : decode.elapsed();
        }
        std::printf("%10d %12lld %10d %14lld %12lld %12ld %16lld %10d\n", count, static_cast<long long>(bytes), pasted,
                    static_cast<long long>(ms), static_cast<long long>(maxGap), peakMegabytes(),
                    static_cast<long long>(oneDecode), flat.rowCount());
    }
    station.stop();
    return 0;
}
