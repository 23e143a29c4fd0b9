// The station's file against today's in-memory station, in the same program, interleaved:
//  1. start-up on a station of N running-order nodes and M media: the time from the start of main() to
//     the first row shown in a playlist pane, and the memory then (each start its own process);
//  2. field edits, inserts and deletes made as fast as the station's threads can, until the last one is
//     durable (committed with a full sync) in the file: operations per second, commits and records;
//  3. meanwhile, a pane shows the running order that changes, and a 50 ms GUI timer says how late its
//     worst tick came (the median of the runs' worst ticks, and the worst run's).
//   bench_station_store [nodes] [media] [runs]   (default: 100000 50000 3)

#include "LatenessProbe.h"

#include "PlaylistTreeModel.h"
#include "SimulatedStation.h"

#include "com/pelk/automation/news/framework/playlist/rules/OperatorFactory.h"
#include "pelk/sim/ChannelSim.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/InventorySim.h"
#include "pelk/sim/PlaylistSim.h"
#include "pelk/sim/StationStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace pl = com::pelk::automation::news::framework::playlist;
using pelk::sim::Playlists;
using pelk::sim::StationStore;

namespace {

constexpr int kThreads = 4;

long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The demonstration station at size: its two running orders filled to half the nodes each, and media.
void seed(SimulatedStation& station, int nodes, int media)
{
    SimulatedStationDemo demo(station);
    demo.populate();
    demo.fillRundowns(nodes / 2);
    demo.populateInventory(std::max(0, media - pelk::sim::Inventory::mediaCount()));
}

// One start, as the program makes it: the station (seeded in memory, or loaded from the file), then a
// pane on the first running order; prints "<ms to the first shown row> <resident MB> <peak MB>".
int startOnce(const QString& file, int nodes, int media, const QElapsedTimer& sinceMain)
{
    SimulatedStation station;
    station.discardLog();
    station.start();
    if (file.isEmpty()) {
        seed(station, nodes, media);
    } else {
        const auto opened = station.openStationFile(file);
        if (opened.outcome != SimulatedStation::FileOpened::Outcome::Loaded) {
            std::fprintf(stderr, "%s\n", qPrintable(opened.notice()));
            return 1;
        }
    }
    PlaylistTreeModel model(station);
    model.setPlaylist(station.playlists().front());
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(800, 600);
    view.show();
    while (model.rowCount() == 0 || !view.visualRect(model.index(0, 0)).isValid())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const qint64 shown = sinceMain.elapsed();
    std::printf("%lld %ld %ld\n", static_cast<long long>(shown), statusKilobytes("VmRSS:") / 1024,
                statusKilobytes("VmHWM:") / 1024);
    std::fflush(stdout);
    std::_Exit(0); // what is measured is the start; the station's file needs nothing more
}

struct StartFigures
{
    std::vector<double> ms, rss, peak;
};

bool runStart(const QString& self, const QString& file, int nodes, int media, StartFigures* out)
{
    QProcess p;
    p.start(self, {QStringLiteral("--start"), file.isEmpty() ? QStringLiteral("-") : file, QString::number(nodes),
                   QString::number(media)});
    if (!p.waitForFinished(600000))
        return false;
    const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.size() != 3)
        return false;
    out->ms.push_back(f[0].toDouble());
    out->rss.push_back(f[1].toDouble());
    out->peak.push_back(f[2].toDouble());
    return true;
}

struct Burst
{
    const char* name;
    int operations;
};

struct BurstFigures
{
    std::vector<double> opsPerSecond, lateness;
    long long commits = 0, records = 0;
    long long longestLockMicros = 0;
};

std::vector<pl::IItem> itemsOf(const pl::IPlaylistNode& node)
{
    std::vector<pl::IItem> out;
    for (int s = 0; s < node.getChildCount(); ++s) {
        const pl::IPlaylistNode story = node.getChild(s);
        for (int i = 0; i < story.getChildCount(); ++i)
            out.push_back(pl::IItem::dyna_cast(story.getChild(i)));
    }
    return out;
}

// Runs the burst on the station's threads while a pane shows the running order; returns ops/s counted
// to the moment the last change is durable (with a store) or made (without).
double runBurst(SimulatedStation& station, const Burst& burst, bool stored, std::mt19937& random, qint64* lateness)
{
    const pl::IPlaylist playlist = station.playlists().front();
    std::vector<pl::IItem> items = itemsOf(playlist);
    std::shuffle(items.begin(), items.end(), random);
    std::vector<pl::IPlaylistNode> stories;
    for (int s = 0; s < playlist.getChildCount(); ++s)
        stories.push_back(playlist.getChild(s));

    PlaylistTreeModel model(station);
    model.setPlaylist(playlist);
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(800, 600);
    view.show();
    while (model.rowCount() == 0)
        QCoreApplication::processEvents();
    LatenessProbe probe([&view](long long tick) { view.scrollTo(view.model()->index(int(tick % 50), 0)); });
    probe.start();

    const std::string kind = burst.name;
    std::atomic<int> done{0};
    QElapsedTimer clock;
    clock.start();
    const int per = burst.operations / kThreads;
    for (int t = 0; t < kThreads; ++t) {
        pelk::sim::FrameworkThreads::post([&, t] {
            const auto op = pl::rules::OperatorFactory::getItemOperator();
            for (int k = 0; k < per; ++k) {
                const std::size_t at = static_cast<std::size_t>(t * per + k);
                if (kind == "field edits") {
                    op.setItemSlug(items[at % items.size()], java::lang::String::fromUtf8("Edit " + std::to_string(at)));
                } else if (kind == "inserts") {
                    pelk::sim::ItemValues v;
                    v.slug = "Insert " + std::to_string(at);
                    v.itemChannel = "VS1-1";
                    Playlists::addItem(stories[at % stories.size()], v, 0);
                } else {
                    Playlists::removeNode(items[at % items.size()]);
                }
            }
            done.fetch_add(1);
        });
    }
    while (done.load() < kThreads)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (stored) {
        // Waited for off the GUI thread, as the program never waits for the disk on it.
        std::atomic<bool> durable{false};
        pelk::sim::FrameworkThreads::post([&durable] {
            StationStore::flush();
            durable = true;
        });
        while (!durable.load())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    probe.stop();
    *lateness = probe.worstLatenessMs();
    return (per * kThreads) / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("--start"))
        return startOnce(args.at(2) == QLatin1String("-") ? QString() : args.at(2), args.at(3).toInt(),
                         args.at(4).toInt(), sinceMain);
    const int nodes = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int media = args.size() > 2 ? args.at(2).toInt() : 50000;
    const int runs = args.size() > 3 ? args.at(3).toInt() : 3;
    std::printf("station of %d running-order nodes and %d media, %d runs, load %s\n", nodes, media, runs,
                qPrintable(QString::fromUtf8([] {
                    QFile f(QStringLiteral("/proc/loadavg"));
                    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
                }())));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("station.sqlite"));
    {
        SimulatedStation station;
        station.discardLog();
        station.openStationFile(file);
        QElapsedTimer clock;
        clock.start();
        seed(station, nodes, media);
        StationStore::flush();
        std::printf("seeding the file: %lld ms, %lld commits, %lld records, %lld MB\n",
                    static_cast<long long>(clock.elapsed()), StationStore::counters().commits,
                    StationStore::counters().recordsWritten,
                    static_cast<long long>(QFileInfo(file).size() / (1024 * 1024)));
        station.stop();
        Playlists::reset();
        pelk::sim::Inventory::reset();
        pelk::sim::Channels::reset();
    }

    StartFigures inMemory, fromFile;
    for (int r = 0; r < runs; ++r) {
        if (!runStart(args.at(0), QString(), nodes, media, &inMemory) || !runStart(args.at(0), file, nodes, media, &fromFile)) {
            std::fprintf(stderr, "a start failed\n");
            return 1;
        }
    }
    std::printf("start-up to the first shown row, median of %d:\n", runs);
    std::printf("  in memory (seeded):   %7.0f ms  %5.0f MB resident  %5.0f MB peak\n", median(inMemory.ms),
                median(inMemory.rss), median(inMemory.peak));
    std::printf("  from the file:        %7.0f ms  %5.0f MB resident  %5.0f MB peak\n", median(fromFile.ms),
                median(fromFile.rss), median(fromFile.peak));

    // The bursts, on a fresh in-memory station and on the file, one after the other in each round.
    const std::vector<Burst> bursts = {{"field edits", 20000}, {"inserts", 5000}, {"deletes", 5000}};
    std::mt19937 random(26);
    std::vector<BurstFigures> withStore(bursts.size()), withoutStore(bursts.size());
    for (int r = 0; r < runs; ++r) {
        for (bool stored : {false, true}) {
            SimulatedStation station;
            station.discardLog();
            station.start();
            const QString roundFile = dir.filePath(QStringLiteral("round%1.sqlite").arg(r));
            if (stored) {
                QFile::copy(file, roundFile);
                QFile::setPermissions(roundFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                station.openStationFile(roundFile);
            } else {
                seed(station, nodes, 0);
            }
            for (std::size_t b = 0; b < bursts.size(); ++b) {
                const auto before = StationStore::counters();
                qint64 late = 0;
                const double ops = runBurst(station, bursts[b], stored, random, &late);
                auto& figures = stored ? withStore[b] : withoutStore[b];
                figures.opsPerSecond.push_back(ops);
                figures.lateness.push_back(static_cast<double>(late));
                if (stored) {
                    figures.longestLockMicros = std::max(figures.longestLockMicros, StationStore::counters().longestModelLockMicros);
                    figures.commits += StationStore::counters().commits - before.commits;
                    figures.records += StationStore::counters().recordsWritten - before.recordsWritten;
                }
            }
            station.stop();
            Playlists::reset();
            pelk::sim::Inventory::reset();
            pelk::sim::Channels::reset();
        }
    }
    std::printf("bursts from %d station threads, median of %d (ops/s to the last change made, or durable):\n",
                kThreads, runs);
    for (std::size_t b = 0; b < bursts.size(); ++b) {
        const auto worst = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
        std::printf("  %-11s x%-6d in memory %9.0f ops/s, GUI lateness %3.0f ms (worst run %3.0f) | to the file %9.0f ops/s, "
                    "GUI lateness %3.0f ms (worst run %3.0f), %lld commits for %lld records in %d runs\n",
                    bursts[b].name, bursts[b].operations, median(withoutStore[b].opsPerSecond),
                    median(withoutStore[b].lateness), worst(withoutStore[b].lateness), median(withStore[b].opsPerSecond),
                    median(withStore[b].lateness), worst(withStore[b].lateness), withStore[b].commits,
                    withStore[b].records, runs);
    }
    long long longest = 0;
    for (const auto& figures : withStore)
        longest = std::max(longest, figures.longestLockMicros);
    std::printf("the store held the framework model's lock (which the GUI thread reads under) %.1f ms at most\n",
                longest / 1000.0);
    return 0;
}
