// A large running order shown in two panes (tree model, flatten proxy and view each, as the window has
// them) while the station changes it from its threads: playout walking it, item field changes from 8
// threads at a steady rate, then inserts and deletes. Reports start-up time, memory per node, the worst
// lateness of a 50 ms GUI timer in each phase, whether any model reset happened, whether a selected row
// kept its node, and whether every changed cell shows the framework's value at the end.
//   bench_playlist_live [nodes] [changes/s] [seconds] [inserts and deletes]
//   (default: 100000 10000 10 1000)

#include "LatenessProbe.h"

#include "PlaylistPane.h"
#include "PlaylistTreeModel.h"
#include "SimulatedStation.h"

#include "base/Oxa_FlattenProxyModel.h"
#include "util/Oxa_JavaString.h"

#include "pelk/sim/PlaylistSim.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QSignalSpy>
#include <QTreeView>

#include <memory>

#include <boost/make_shared.hpp>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace pl = com::pelk::automation::news::framework::playlist;
using pelk::sim::Playlists;

namespace {

constexpr int kThreads = 8;
constexpr int kItemsPerStory = 9;
constexpr int kSlugField = 65; // the item slug's field number

long residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    }
    return -1;
}

// A pane as the window has it: chooser, tree model, flatten proxy and view.
struct Pane
{
    std::unique_ptr<PlaylistPane> pane;
    PlaylistTreeModel* tree;
    pelk::oxa::ui::base::Oxa_FlattenProxyModel* flat;
    std::unique_ptr<QSignalSpy> resets;
    std::unique_ptr<QSignalSpy> flatResets;

    Pane(Station& station, const char* title)
        : pane(std::make_unique<PlaylistPane>(station, QString::fromLatin1(title), 0))
        , tree(pane->model())
        , flat(pane->flatModel())
    {
        pane->resize(800, 600);
        pane->show();
        resets = std::make_unique<QSignalSpy>(tree, &QAbstractItemModel::modelReset);
        flatResets = std::make_unique<QSignalSpy>(flat, &QAbstractItemModel::modelReset);
    }
    int resetCount() const { return int(resets->count() + flatResets->count()); }
};

// Runs the event loop until done() or the time is up, with the probe ticking.
qint64 runFor(qint64 ms, const std::function<bool()>& done)
{
    LatenessProbe probe;
    probe.start();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (clock.elapsed() >= ms || (done && done()))
            loop.quit();
    });
    check.start(10);
    loop.exec();
    probe.stop();
    return probe.worstLatenessMs();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int nodes = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int perSecond = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 10;
    const int structural = argc > 4 ? std::atoi(argv[4]) : 1000;

    SimulatedStation station;
    station.start();
    station.discardLog();
    Playlists::reset();

    // The running order: stories of nine items each, the first playlist, so playout takes it.
    const long rssBefore = residentMegabytes();
    QElapsedTimer clock;
    clock.start();
    pelk::sim::PlaylistValues values;
    values.roSlug = "Large";
    const auto playlist = Playlists::createPlaylist(values);
    std::vector<pl::IItem> items;
    std::vector<pl::IStory> stories;
    for (int n = 0; n < nodes;) {
        pelk::sim::StoryValues story;
        story.slug = "Story " + std::to_string(stories.size());
        stories.push_back(Playlists::addStory(playlist, story));
        ++n;
        for (int i = 0; i < kItemsPerStory && n < nodes; ++i, ++n) {
            pelk::sim::ItemValues item;
            item.slug = "Item " + std::to_string(items.size());
            item.itemChannel = "VT1";
            items.push_back(Playlists::addItem(stories.back(), item));
        }
    }
    const qint64 buildMs = clock.restart();
    const long rssStation = residentMegabytes();
    Pane a(station, "A");
    Pane b(station, "B");
    QCoreApplication::processEvents();
    const qint64 panesMs = clock.restart();
    const long rssPanes = residentMegabytes();
    std::printf("nodes %d: station built in %lld ms (%.0f bytes/node), two panes in %lld ms (%.0f bytes/node), "
                "%d flat rows each\n",
                nodes, static_cast<long long>(buildMs), (rssStation - rssBefore) * 1048576.0 / nodes,
                static_cast<long long>(panesMs), (rssPanes - rssStation) * 1048576.0 / nodes, a.flat->rowCount());

    // A selected row in each pane, far down the list.
    const int selectedRow = a.flat->rowCount() * 2 / 3;
    QItemSelectionModel& selectionA = *a.pane->view()->selectionModel();
    QItemSelectionModel& selectionB = *b.pane->view()->selectionModel();
    selectionA.setCurrentIndex(a.flat->index(selectedRow, 0), QItemSelectionModel::ClearAndSelect);
    selectionB.setCurrentIndex(b.flat->index(selectedRow, 0), QItemSelectionModel::ClearAndSelect);
    const QString selectedText = a.flat->index(selectedRow, 0).data().toString();

    station.startPlayout();

    // Phase 1: field changes from 8 threads, paced to perSecond in all.
    std::atomic<long long> changed{0};
    std::vector<std::thread> threads;
    const long long perThread = static_cast<long long>(perSecond) * seconds / kThreads;
    std::vector<std::vector<int>> touched(kThreads);
    clock.restart();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(unsigned(t + 1));
            std::uniform_int_distribution<std::size_t> pick(0, items.size() - 1);
            const auto start = std::chrono::steady_clock::now();
            for (long long k = 0; k < perThread; ++k) {
                const std::size_t i = pick(random);
                const std::string slug = "T" + std::to_string(t) + "-" + std::to_string(k);
                Playlists::changeItem(items[i], kSlugField, [&](pelk::sim::ItemValues& v) { v.slug = slug; });
                touched[t].push_back(int(i));
                ++changed;
                std::this_thread::sleep_until(start + std::chrono::microseconds(k * 1000000LL * kThreads / perSecond));
            }
        });
    }
    std::atomic<bool> writersDone{false};
    std::thread joiner([&] {
        for (auto& thread : threads)
            thread.join();
        writersDone = true;
    });
    const qint64 worstChanges = runFor(seconds * 1000LL + 30000, [&] { return writersDone.load(); });
    joiner.join();
    const qint64 changesMs = clock.elapsed();
    // Playout would go on changing the running order: stopped, the last changes can be waited for.
    station.stopPlayout();
    station.settle();
    const qint64 worstDrain = runFor(60000, [&] { return !a.tree->hasWaitingChanges() && !b.tree->hasWaitingChanges(); });
    const qint64 drainMs = clock.elapsed() - changesMs;

    // Every changed cell shows what the framework holds now.
    int wrong = 0;
    for (const auto& list : touched) {
        for (int i : list) {
            const QString framework = pelk::oxa::ui::util::toQString(items[std::size_t(i)].getItemData().getItemSlug());
            for (Pane* pane : {&a, &b}) {
                const QModelIndex story = pane->tree->index(i / kItemsPerStory, 0);
                // Read as the view reads it: through the flat list.
                const QModelIndex cell = pane->flat->mapFromSource(pane->tree->index(i % kItemsPerStory, 0, story));
                const QString shown = cell.data().toString().trimmed();
                if (shown != framework)
                    ++wrong;
            }
        }
    }
    std::printf("field changes: %lld from %d threads in %lld ms (%.0f/s), worst lateness %lld ms; %lld ms more to "
                "show the last (worst lateness %lld ms); cells not showing the framework's value: %d, resets: %d\n",
                changed.load(), kThreads, static_cast<long long>(changesMs), changed.load() * 1000.0 / qMax<qint64>(1, changesMs),
                static_cast<long long>(worstChanges), static_cast<long long>(drainMs), static_cast<long long>(worstDrain),
                wrong, a.resetCount() + b.resetCount());

    // Phase 2: inserts and deletes from the framework's side, spread over the running order.
    station.startPlayout();
    const QPersistentModelIndex keptA(selectionA.currentIndex());
    clock.restart();
    std::atomic<bool> structuralDone{false};
    std::thread editor([&] {
        std::mt19937 random(99);
        std::uniform_int_distribution<std::size_t> pickStory(0, stories.size() / 2);
        for (int k = 0; k < structural; ++k) {
            pelk::sim::ItemValues item;
            item.slug = "Inserted " + std::to_string(k);
            Playlists::addItem(stories[pickStory(random)], item, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        for (int k = 0; k < structural; ++k) {
            const auto& story = stories[pickStory(random)];
            if (story.getChildCount() > 0)
                Playlists::removeNode(story.getChild(0));
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        structuralDone = true;
    });
    const qint64 worstStructural = runFor(60000, [&] { return structuralDone.load(); });
    editor.join();
    station.stopPlayout();
    station.settle();
    runFor(60000, [&] { return !a.tree->hasWaitingChanges() && !b.tree->hasWaitingChanges(); });
    const qint64 structuralMs = clock.elapsed();
    int mismatches = 0;
    for (std::size_t s = 0; s < stories.size(); ++s) {
        if (a.tree->rowCount(a.tree->index(int(s), 0)) != stories[s].getChildCount()
            || b.tree->rowCount(b.tree->index(int(s), 0)) != stories[s].getChildCount())
            ++mismatches;
    }
    std::printf("inserts and deletes: %d + %d in %lld ms, worst lateness %lld ms, stories whose rows differ "
                "from the framework: %d, resets: %d, selected row kept its node: %s\n",
                structural, structural, static_cast<long long>(structuralMs), static_cast<long long>(worstStructural),
                mismatches, a.resetCount() + b.resetCount(),
                keptA.isValid() && keptA.data().toString() == selectedText ? "yes" : "no");
    station.stop();
    return 0;
}
