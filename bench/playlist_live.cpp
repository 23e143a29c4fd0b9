// A large running order shown in two panes (tree model, flatten proxy and view each, as the window has
// them) while the station changes it from its threads: playout walking it, item field changes from 8
// threads at a steady rate, then inserts and deletes. Reports start-up time, memory per node, the worst
// lateness of a 50 ms GUI timer in each phase, whether any model reset happened, whether a selected row
// kept its node, and whether every changed cell shows the framework's value at the end.
// The anchor, in the same process, in rounds taking turns with ours on a fresh running order of the same
// size and the same changes: what a Qt developer would write instead, each framework event queued to
// the GUI thread on its own (QMetaObject::invokeMethod) and applied to a flat QStandardItemModel of the
// same rows and columns in a QTreeView, two panes of it.
//   bench_playlist_live [nodes] [changes/s] [seconds] [inserts and deletes] [rounds of each]
//   (default: 100000 10000 10 1000 3)

#include "LatenessProbe.h"

#include "PlaylistPane.h"
#include "PlaylistTreeModel.h"
#include "SimulatedStation.h"

#include "base/Oxa_FlattenProxyModel.h"
#include "playlist/CppItemTransportStatus.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistHelpers.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistNodeLocalIndex.h"

#include "pelk/sim/PlaylistSim.h"

#include <QApplication>
#include <QHash>
#include <QStandardItemModel>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QSignalSpy>
#include <QTreeView>

#include <memory>

#include <boost/make_shared.hpp>

#include <algorithm>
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

// The anchor's pane: the playlist's rows (stories and their items, in order) in a flat
// QStandardItemModel in a QTreeView; every framework event is queued to the GUI thread on its own and
// changes the cells or rows it names there.
class AnchorPane : public QObject
{
public:
    AnchorPane(const pl::IPlaylist& playlist, const char* title)
        : m_playlist(playlist), m_index(playlist), m_listener(this)
    {
        m_model.setColumnCount(4);
        m_model.setHorizontalHeaderLabels({QStringLiteral("Slug"), QStringLiteral("Channel"), QStringLiteral("Duration"),
                                           QStringLiteral("Status")});
        m_playlist.addPlaylistModelListener(&m_listener);
        const int stories = playlist.getChildCount();
        for (int s = 0; s < stories; ++s) {
            const pl::IPlaylistNode story = playlist.getChild(s);
            m_model.appendRow(rowOf(story));
            const int items = story.getChildCount();
            for (int i = 0; i < items; ++i)
                m_model.appendRow(rowOf(story.getChild(i)));
        }
        m_view.setWindowTitle(QString::fromLatin1(title));
        m_view.setModel(&m_model);
        m_view.setRootIsDecorated(false);
        m_view.setUniformRowHeights(true);
        m_view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_view.resize(800, 600);
        m_view.show();
        m_resets = std::make_unique<QSignalSpy>(&m_model, &QAbstractItemModel::modelReset);
    }
    ~AnchorPane() override
    {
        m_listener.xmog_disable();
        m_playlist.removePlaylistModelListener(&m_listener);
    }

    QTreeView& view() { return m_view; }
    QStandardItemModel& model() { return m_model; }
    bool waiting() const { return m_queued.load() > 0; }
    int resetCount() const { return int(m_resets->count()); }
    // The first cell of the node's row (null when it has none).
    QStandardItem* cellOf(const pl::IPlaylistNode& node) { return m_rowOfKey.value(m_index.getKey(node).intValue()); }
    // Rows between the story's row and the next story's.
    int itemRowsUnder(const pl::IPlaylistNode& story)
    {
        QStandardItem* first = cellOf(story);
        if (!first)
            return -1;
        int rows = 0;
        for (int r = first->row() + 1; r < m_model.rowCount() && !m_model.item(r)->data(kStoryRole).toBool(); ++r)
            ++rows;
        return rows;
    }

private:
    static constexpr int kKeyRole = Qt::UserRole + 1;
    static constexpr int kStoryRole = Qt::UserRole + 2;

    struct Listener : com_pelk_automation_news_framework_playlist_IPlaylistModelListenerCB
    {
        explicit Listener(AnchorPane* pane) : m_pane(pane) {}
        void modelChanged(const pl::ModelChangeEvent& event) override
        {
            ++m_pane->m_queued;
            QMetaObject::invokeMethod(
                m_pane,
                [pane = m_pane, event] {
                    pane->apply(event);
                    --pane->m_queued;
                },
                Qt::QueuedConnection);
        }
        AnchorPane* const m_pane;
    };

    QList<QStandardItem*> rowOf(const pl::IPlaylistNode& node)
    {
        const int key = m_index.getKey(node).intValue();
        QList<QStandardItem*> row;
        if (const auto story = pl::IStory::dyna_cast(node); story != xmog_null) {
            row << new QStandardItem(pelk::oxa::ui::util::toQString(story.getStoryData().getStorySlug()));
            row << new QStandardItem << new QStandardItem << new QStandardItem;
            row[0]->setData(true, kStoryRole);
        } else if (const auto item = pl::IItem::dyna_cast(node); item != xmog_null) {
            const pl::IItemData data = item.getItemData();
            row << new QStandardItem(QLatin1String("    ") + pelk::oxa::ui::util::toQString(data.getItemSlug()));
            row << new QStandardItem(pelk::oxa::ui::util::toQString(data.getItemChannel()));
            row << new QStandardItem(pelk::oxa::ui::util::toQString(data.getRawItemEdDur()));
            row << new QStandardItem(statusOf(item));
        }
        row[0]->setData(key, kKeyRole);
        m_rowOfKey.insert(key, row[0]);
        return row;
    }

    static QString statusOf(const pl::IItem& item)
    {
        using pelk::oxa::ui::playlist::CppItemTransportStatus;
        return CppItemTransportStatus::toLocalizedString(
            CppItemTransportStatus::Value(pl::ItemDataHelper::getTransportStatusValue(item)));
    }

    void apply(const pl::ModelChangeEvent& event)
    {
        const pl::IPlaylistNode node = event.getNode();
        if (const auto insert = pl::ModelInsertChange::dyna_cast(event); insert != xmog_null) {
            QStandardItem* parent = cellOf(node);
            const int at = insert.getIndex();
            if (!parent || at >= node.getChildCount())
                return;
            m_model.insertRow(parent->row() + 1 + at, rowOf(node.getChild(at)));
            return;
        }
        if (const auto remove = pl::ModelDeleteChange::dyna_cast(event); remove != xmog_null) {
            QStandardItem* parent = cellOf(node);
            if (!parent)
                return;
            const int row = parent->row() + 1 + remove.getIndex();
            if (row >= m_model.rowCount())
                return;
            m_rowOfKey.remove(m_model.item(row)->data(kKeyRole).toInt());
            m_model.removeRow(row);
            return;
        }
        const auto field = pl::ModelItemFieldChange::dyna_cast(event);
        if (field == xmog_null)
            return;
        QStandardItem* cell = cellOf(node);
        const pl::IItem item = pl::IItem::dyna_cast(node);
        if (!cell || item == xmog_null)
            return;
        switch (field.getItemFieldValue()) {
        case pl::ModelItemFieldChange::ITEM_SLUG:
            cell->setText(QLatin1String("    ") + pelk::oxa::ui::util::toQString(item.getItemData().getItemSlug()));
            break;
        case pl::ModelItemFieldChange::TRANSPORT_STATUS:
            m_model.item(cell->row(), 3)->setText(statusOf(item));
            break;
        default:
            break;
        }
    }

    pl::IPlaylist m_playlist;
    pl::PlaylistNodeLocalIndex m_index;
    QStandardItemModel m_model;
    QTreeView m_view;
    QHash<int, QStandardItem*> m_rowOfKey;
    std::atomic<int> m_queued{0};
    Listener m_listener;
    std::unique_ptr<QSignalSpy> m_resets;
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

struct Settings
{
    int nodes;
    int perSecond;
    int seconds;
    int structural;
};

struct Figures
{
    qint64 worstChanges = 0;
    qint64 worstStructural = 0;
};

// Either system's two panes over one running order, as the rounds need them.
class Panes
{
public:
    virtual ~Panes() = default;
    virtual QAbstractItemView& view(int pane) = 0;
    virtual QAbstractItemModel& shown(int pane) = 0; // the model the view shows
    virtual bool waiting() const = 0;
    virtual int resets() const = 0;
    // The text shown in the first column of the item, the i-th of the running order as built (null when
    // no row shows it).
    virtual QString slugShown(int pane, int i, const pl::IItem& item) = 0;
    // Rows under the s-th story.
    virtual int itemRowsUnder(int pane, int s, const pl::IStory& story) = 0;
};

class OurPanes : public Panes
{
public:
    explicit OurPanes(Station& station) : m_a(station, "A"), m_b(station, "B") {}
    QAbstractItemView& view(int pane) override { return *(pane == 0 ? m_a : m_b).pane->view(); }
    QAbstractItemModel& shown(int pane) override { return *(pane == 0 ? m_a : m_b).flat; }
    bool waiting() const override { return m_a.tree->hasWaitingChanges() || m_b.tree->hasWaitingChanges(); }
    int resets() const override { return m_a.resetCount() + m_b.resetCount(); }
    QString slugShown(int pane, int i, const pl::IItem&) override
    {
        Pane& p = pane == 0 ? m_a : m_b;
        const QModelIndex cell = p.tree->index(i % kItemsPerStory, 0, p.tree->index(i / kItemsPerStory, 0));
        return p.flat->mapFromSource(cell).data().toString().trimmed(); // as the view reads it
    }
    int itemRowsUnder(int pane, int s, const pl::IStory&) override
    {
        Pane& p = pane == 0 ? m_a : m_b;
        return p.tree->rowCount(p.tree->index(s, 0));
    }

private:
    Pane m_a;
    Pane m_b;
};

class AnchorPanes : public Panes
{
public:
    explicit AnchorPanes(const pl::IPlaylist& playlist) : m_a(playlist, "anchor A"), m_b(playlist, "anchor B") {}
    QAbstractItemView& view(int pane) override { return (pane == 0 ? m_a : m_b).view(); }
    QAbstractItemModel& shown(int pane) override { return (pane == 0 ? m_a : m_b).model(); }
    bool waiting() const override { return m_a.waiting() || m_b.waiting(); }
    int resets() const override { return m_a.resetCount() + m_b.resetCount(); }
    QString slugShown(int pane, int, const pl::IItem& item) override
    {
        QStandardItem* cell = (pane == 0 ? m_a : m_b).cellOf(item);
        return cell ? cell->text().trimmed() : QString();
    }
    int itemRowsUnder(int pane, int, const pl::IStory& story) override { return (pane == 0 ? m_a : m_b).itemRowsUnder(story); }

private:
    AnchorPane m_a;
    AnchorPane m_b;
};

// One round: a fresh running order, both panes of one system, field changes, then inserts and deletes.
Figures runRound(SimulatedStation& station, const Settings& settings, bool anchor, unsigned seed)
{
    const char* name = anchor ? "anchor" : "ours";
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
    for (int n = 0; n < settings.nodes;) {
        pelk::sim::StoryValues story;
        story.slug = "Story " + std::to_string(stories.size());
        stories.push_back(Playlists::addStory(playlist, story));
        ++n;
        for (int i = 0; i < kItemsPerStory && n < settings.nodes; ++i, ++n) {
            pelk::sim::ItemValues item;
            item.slug = "Item " + std::to_string(items.size());
            item.itemChannel = "VT1";
            items.push_back(Playlists::addItem(stories.back(), item));
        }
    }
    const qint64 buildMs = clock.restart();
    const long rssStation = residentMegabytes();
    std::unique_ptr<Panes> panes;
    if (anchor)
        panes = std::make_unique<AnchorPanes>(playlist);
    else
        panes = std::make_unique<OurPanes>(station);
    QCoreApplication::processEvents();
    const qint64 panesMs = clock.restart();
    const long rssPanes = residentMegabytes();
    std::printf("%s: nodes %d: station built in %lld ms (%.0f bytes/node), two panes in %lld ms (%.0f bytes/node), "
                "%d flat rows each\n",
                name, settings.nodes, static_cast<long long>(buildMs), (rssStation - rssBefore) * 1048576.0 / settings.nodes,
                static_cast<long long>(panesMs), (rssPanes - rssStation) * 1048576.0 / settings.nodes,
                panes->shown(0).rowCount());

    // A selected row in each pane, far down the list.
    const int selectedRow = panes->shown(0).rowCount() * 2 / 3;
    for (int p = 0; p < 2; ++p)
        panes->view(p).selectionModel()->setCurrentIndex(panes->shown(p).index(selectedRow, 0), QItemSelectionModel::ClearAndSelect);

    station.startPlayout();

    // Phase 1: field changes from 8 threads, paced to perSecond in all.
    std::atomic<long long> changed{0};
    std::vector<std::thread> threads;
    const long long perThread = static_cast<long long>(settings.perSecond) * settings.seconds / kThreads;
    std::vector<std::vector<int>> touched(kThreads);
    clock.restart();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(unsigned(t + 1) + seed);
            std::uniform_int_distribution<std::size_t> pick(0, items.size() - 1);
            const auto start = std::chrono::steady_clock::now();
            for (long long k = 0; k < perThread; ++k) {
                const std::size_t i = pick(random);
                const std::string slug = "T" + std::to_string(t) + "-" + std::to_string(k);
                Playlists::changeItem(items[i], kSlugField, [&](pelk::sim::ItemValues& v) { v.slug = slug; });
                touched[t].push_back(int(i));
                ++changed;
                std::this_thread::sleep_until(start + std::chrono::microseconds(k * 1000000LL * kThreads / settings.perSecond));
            }
        });
    }
    std::atomic<bool> writersDone{false};
    std::thread joiner([&] {
        for (auto& thread : threads)
            thread.join();
        writersDone = true;
    });
    Figures figures;
    figures.worstChanges = runFor(settings.seconds * 1000LL + 30000, [&] { return writersDone.load(); });
    joiner.join();
    const qint64 changesMs = clock.elapsed();
    // Playout would go on changing the running order: stopped, the last changes can be waited for.
    station.stopPlayout();
    station.settle();
    const qint64 worstDrain = runFor(120000, [&] { return !panes->waiting(); });
    const qint64 drainMs = clock.elapsed() - changesMs;

    // Every changed cell shows what the framework holds now.
    int wrong = 0;
    std::vector<int> all;
    for (const auto& list : touched)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    for (int i : all) {
        const QString framework = pelk::oxa::ui::util::toQString(items[std::size_t(i)].getItemData().getItemSlug());
        for (int p = 0; p < 2; ++p) {
            if (panes->slugShown(p, i, items[std::size_t(i)]) != framework)
                ++wrong;
        }
    }
    std::printf("%s: field changes: %lld from %d threads in %lld ms (%.0f/s), worst lateness %lld ms; %lld ms more to "
                "show the last (worst lateness %lld ms); cells not showing the framework's value: %d, resets: %d\n",
                name, changed.load(), kThreads, static_cast<long long>(changesMs),
                changed.load() * 1000.0 / qMax<qint64>(1, changesMs), static_cast<long long>(figures.worstChanges),
                static_cast<long long>(drainMs), static_cast<long long>(worstDrain), wrong, panes->resets());

    // Phase 2: inserts and deletes from the framework's side, spread over the running order.
    station.startPlayout();
    // The selected row's text now (the field changes may have changed it): slugs are unique, and what
    // follows changes no slug.
    const QPersistentModelIndex keptA(panes->view(0).selectionModel()->currentIndex());
    const QString selectedText = keptA.data().toString();
    clock.restart();
    std::atomic<bool> structuralDone{false};
    std::thread editor([&] {
        std::mt19937 random(99 + seed);
        std::uniform_int_distribution<std::size_t> pickStory(0, stories.size() / 2);
        for (int k = 0; k < settings.structural; ++k) {
            pelk::sim::ItemValues item;
            item.slug = "Inserted " + std::to_string(k);
            Playlists::addItem(stories[pickStory(random)], item, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        for (int k = 0; k < settings.structural; ++k) {
            const auto& story = stories[pickStory(random)];
            if (story.getChildCount() > 0)
                Playlists::removeNode(story.getChild(0));
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        structuralDone = true;
    });
    const qint64 worstWhileEditing = runFor(120000, [&] { return structuralDone.load(); });
    editor.join();
    const qint64 editingMs = clock.elapsed();
    station.stopPlayout();
    station.settle();
    // What the panes still take in after the editor is done counts as much as what they took meanwhile.
    const qint64 worstAfter = runFor(120000, [&] { return !panes->waiting(); });
    figures.worstStructural = std::max(worstWhileEditing, worstAfter);
    const qint64 structuralMs = clock.elapsed();
    int mismatches = 0;
    for (std::size_t s = 0; s < stories.size(); ++s) {
        const int now = stories[s].getChildCount();
        if (panes->itemRowsUnder(0, int(s), stories[s]) != now || panes->itemRowsUnder(1, int(s), stories[s]) != now)
            ++mismatches;
    }
    std::printf("%s: inserts and deletes: %d + %d in %lld ms, worst lateness %lld ms (%lld ms in the %lld ms the "
                "editor ran, %lld ms after), stories whose rows differ from the framework: %d, resets: %d, selected "
                "row kept its node: %s\n",
                name, settings.structural, settings.structural, static_cast<long long>(structuralMs),
                static_cast<long long>(figures.worstStructural), static_cast<long long>(worstWhileEditing),
                static_cast<long long>(editingMs), static_cast<long long>(worstAfter), mismatches, panes->resets(),
                keptA.isValid() && keptA.data().toString() == selectedText ? "yes" : "no");
    std::fflush(stdout);
    return figures;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Settings settings;
    settings.nodes = argc > 1 ? std::atoi(argv[1]) : 100000;
    settings.perSecond = argc > 2 ? std::atoi(argv[2]) : 10000;
    settings.seconds = argc > 3 ? std::atoi(argv[3]) : 10;
    settings.structural = argc > 4 ? std::atoi(argv[4]) : 1000;
    const int rounds = argc > 5 ? std::atoi(argv[5]) : 3;

    SimulatedStation station;
    station.start();
    station.discardLog();

    // Ours and the anchor take turns, each round with the same changes as the other system's round.
    std::vector<qint64> oursChanges, oursStructural, anchorChanges, anchorStructural;
    for (int round = 0; round < rounds; ++round) {
        for (const bool anchor : {false, true}) {
            const Figures f = runRound(station, settings, anchor, unsigned(round) * 1000);
            (anchor ? anchorChanges : oursChanges).push_back(f.worstChanges);
            (anchor ? anchorStructural : oursStructural).push_back(f.worstStructural);
        }
    }
    std::printf("median of %d rounds, worst lateness of a 50 ms GUI timer: field changes ours %lld ms, anchor %lld ms; "
                "inserts and deletes ours %lld ms, anchor %lld ms\n",
                rounds, static_cast<long long>(median(oursChanges)), static_cast<long long>(median(anchorChanges)),
                static_cast<long long>(median(oursStructural)), static_cast<long long>(median(anchorStructural)));
    station.stop();
    return 0;
}
