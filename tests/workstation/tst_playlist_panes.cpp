// The workstation's playlist panes: the tree model over the node cache, flattened by the library's
// proxy, with drops between panes landing where the proxy's translation puts them.

#include "PlaylistFixture.h"

#include "PlaylistPane.h"
#include "PlaylistTreeModel.h"
#include "SimulatedStation.h"

#include "base/Oxa_FlattenProxyModel.h"
#include "playlist/Oxa_PlaylistDropHint.h"
#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/Journal.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QTreeView>
#include <QtTest>

#include <boost/make_shared.hpp>

using pelk::oxa::ui::base::Oxa_FlattenProxyModel;
using pelk::sim::Playlists;
namespace pl = com::pelk::automation::news::framework::playlist;

namespace {

QString flat(const QAbstractItemModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, 0).data().toString().trimmed();
    return out.join(',');
}

// The region of the widget's paint events since it was made.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion region;
};

} // namespace

class tst_playlist_panes : public QObject
{
    Q_OBJECT

    // Not started: the models make and take back nodes, which needs no station threads.
    SimulatedStation m_station;

private Q_SLOTS:
    void init() { Playlists::reset(); }

    void shouldFlattenAPlaylist()
    {
        fixture::Rundown rundown;
        auto tree = boost::make_shared<PlaylistTreeModel>(m_station);
        QAbstractItemModelTester treeTester(tree.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        tree->setPlaylist(rundown.playlist);
        Oxa_FlattenProxyModel proxy(tree);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(flat(proxy), QStringLiteral("A1  Story 0,Item 0.0,Item 0.1,A2  Story 1,Item 1.0,Item 1.1"));
    }

    void shouldAskTheFrameworkForTheChannelColumnOnlyAfterAChange()
    {
        fixture::Rundown rundown;
        Playlists::updateItem(rundown.items[1], [](pelk::sim::ItemValues& v) { v.overrideChannel = "VT2"; });
        Playlists::setPlaylistControllerSettings(true, true);
        PlaylistTreeModel tree(m_station);
        QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
        tree.setPlaylist(rundown.playlist);
        const QModelIndex story = tree.index(0, 0);
        const QModelIndex channel = tree.index(1, PlaylistTreeModel::ChannelColumn, story);
        QCOMPARE(channel.data().toString(), QStringLiteral("<VT2>"));
        QCOMPARE(tree.index(0, PlaylistTreeModel::ChannelColumn, story).data().toString(), QStringLiteral("VT1"));

        // Repaints ask the framework nothing, though the effective channel is computed from it.
        const long long calls = pelk::sim::Journal::callCount();
        for (int repaint = 0; repaint < 3; ++repaint) {
            QCOMPARE(channel.data().toString(), QStringLiteral("<VT2>"));
            QCOMPARE(tree.index(0, PlaylistTreeModel::ChannelColumn, story).data().toString(), QStringLiteral("VT1"));
        }
        QCOMPARE(pelk::sim::Journal::callCount() - calls, 0LL);

        // The framework reports the override channel's change: that row, and only it, repaints anew.
        Playlists::updateItem(rundown.items[1], [](pelk::sim::ItemValues& v) { v.overrideChannel = "VT3"; });
        QSignalSpy changed(&tree, &PlaylistTreeModel::dataChanged);
        tree.applyModelChangeEvent(pl::ModelItemFieldChange(rundown.items[1], 78));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), tree.index(1, 0, story));
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), tree.index(1, PlaylistTreeModel::ColumnCount - 1, story));
        QCOMPARE(channel.data().toString(), QStringLiteral("<VT3>"));

        // A change of a node outside the playlist, or of none, repaints nothing.
        fixture::Rundown other;
        tree.applyModelChangeEvent(pl::ModelItemFieldChange(other.items[0], 78));
        tree.applyModelChangeEvent(pl::ModelItemFieldChange(pl::IPlaylistNode(), 78));
        QCOMPARE(changed.count(), 1);
    }

    void shouldAnnounceInsertsAndDeletesAsRowsKeepingTheRest()
    {
        fixture::Rundown rundown;
        auto tree = boost::make_shared<PlaylistTreeModel>(m_station);
        QAbstractItemModelTester treeTester(tree.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        tree->setPlaylist(rundown.playlist);
        Oxa_FlattenProxyModel proxy(tree);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(tree.get(), &QAbstractItemModel::modelReset);
        QSignalSpy flatResets(&proxy, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(tree.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(tree.get(), &QAbstractItemModel::rowsRemoved);
        const QPersistentModelIndex kept(proxy.index(5, 0)); // Item 1.1

        // Two items into the first story, in the middle; a story after it: one event each, as the
        // framework reports them, though the first event comes when both items are there already.
        pelk::sim::ItemValues item;
        item.slug = "New 1";
        Playlists::addItem(rundown.stories[0], item, 1);
        item.slug = "New 2";
        Playlists::addItem(rundown.stories[0], item, 2);
        pelk::sim::StoryValues story;
        story.slug = "Late";
        story.storyNum = "B";
        const auto late = Playlists::addStory(rundown.playlist, story, 1);
        item.slug = "In late";
        Playlists::addItem(late, item);
        tree->applyModelChangeEvent(pl::ModelInsertChange(rundown.stories[0], 1));
        tree->applyModelChangeEvent(pl::ModelInsertChange(rundown.stories[0], 2)); // nothing left to do
        tree->applyModelChangeEvent(pl::ModelInsertChange(rundown.playlist, 1));
        tree->applyModelChangeEvent(pl::ModelInsertChange(late, 0)); // came with its story
        QCOMPARE(flat(proxy),
                 QStringLiteral("A1  Story 0,Item 0.0,New 1,New 2,Item 0.1,B  Late,In late,A2  Story 1,Item 1.0,Item 1.1"));
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        QCOMPARE(inserted.at(0).at(2).toInt(), 2);

        // Deletes: an item, then a whole story with its items.
        Playlists::removeNode(rundown.items[0]);
        Playlists::removeNode(rundown.stories[1]);
        tree->applyModelChangeEvent(pl::ModelDeleteChange(rundown.stories[0], 0));
        tree->applyModelChangeEvent(pl::ModelDeleteChange(rundown.playlist, 2));
        QCOMPARE(flat(proxy), QStringLiteral("A1  Story 0,New 1,New 2,Item 0.1,B  Late,In late"));
        QCOMPARE(removed.count(), 2);
        QVERIFY(!kept.isValid()); // its row went with its story

        const QPersistentModelIndex late0(proxy.index(5, 0));
        Playlists::removeNode(rundown.items[1]);
        tree->applyModelChangeEvent(pl::ModelDeleteChange(rundown.stories[0], 2));
        QCOMPARE(flat(proxy), QStringLiteral("A1  Story 0,New 1,New 2,B  Late,In late"));
        QCOMPARE(late0.data().toString().trimmed(), QStringLiteral("In late"));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(flatResets.count(), 0);
    }

    void shouldRepaintChangedRowsAsRunsAndRefreshOnlyRowsShown()
    {
        // Story 0 of six items; only its first three have been shown.
        fixture::Rundown rundown;
        for (int i = 2; i < 6; ++i) {
            pelk::sim::ItemValues item;
            item.slug = "Item 0." + std::to_string(i);
            rundown.items.insert(rundown.items.begin() + i, Playlists::addItem(rundown.stories[0], item));
        }
        pelk::sim::FrameworkThreads::start(2); // the framework reports changes from its threads
        const auto stop = qScopeGuard([] { pelk::sim::FrameworkThreads::stop(); });
        auto tree = boost::make_shared<PlaylistTreeModel>(m_station);
        QAbstractItemModelTester treeTester(tree.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        tree->setPlaylist(rundown.playlist);
        Oxa_FlattenProxyModel proxy(tree);
        const QModelIndex story = tree->index(0, 0);
        for (int row = 0; row < 3; ++row)
            QVERIFY(!tree->index(row, 0, story).data().toString().isEmpty());

        // A row not shown yet has no wrapper to refresh: its change asks the framework less than a
        // shown row's does (a wrapper made for it would read all its fields).
        const auto callsFor = [&](int item) {
            const long long before = pelk::sim::Journal::callCount();
            tree->applyModelChangeEvent(pl::ModelItemFieldChange(rundown.items[std::size_t(item)], pl::ModelItemFieldChange::ITEM_SLUG));
            return pelk::sim::Journal::callCount() - before;
        };
        const long long shown = callsFor(1);
        QVERIFY2(callsFor(4) < shown, "a row not shown got a wrapper of its own");

        // Changes the framework reports together repaint as runs of neighbouring rows, once each.
        QSignalSpy changed(tree.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy flatChanged(&proxy, &QAbstractItemModel::dataChanged);
        for (int item : {2, 0, 1, 4, 1}) {
            Playlists::changeItem(rundown.items[std::size_t(item)], pl::ModelItemFieldChange::ITEM_SLUG,
                                  [item](pelk::sim::ItemValues& v) { v.slug = "Changed " + std::to_string(item); });
        }
        pelk::sim::FrameworkThreads::drain();
        QTRY_VERIFY(!tree->hasWaitingChanges());
        const auto rows = [](const QSignalSpy& spy) {
            QStringList out;
            for (const auto& args : spy)
                out << QStringLiteral("%1-%2").arg(args.at(0).value<QModelIndex>().row()).arg(args.at(1).value<QModelIndex>().row());
            return out.join(',');
        };
        QCOMPARE(rows(changed), QStringLiteral("0-2,4-4"));
        QCOMPARE(rows(flatChanged), QStringLiteral("1-3,5-5"));
        QCOMPARE(tree->index(4, 0, story).data().toString().trimmed(), QStringLiteral("Changed 4"));

        // A row not shown that starts playing still has the framework recompute the times of day.
        Playlists::changeItem(rundown.items[5], pl::ModelItemFieldChange::TRANSPORT_STATUS,
                              [](pelk::sim::ItemValues& v) { v.transportStatus = 6; });
        pelk::sim::FrameworkThreads::drain();
        QTRY_COMPARE(int(pelk::sim::Journal::entries("traverse").size()), 1);
    }

    void shouldTakeAFloodOfChangesASliceATurnInOrder()
    {
        // Far more changes than one slice takes, all waiting at once, each row changed many times.
        fixture::Rundown rundown;
        pelk::sim::FrameworkThreads::start(2);
        const auto stop = qScopeGuard([] { pelk::sim::FrameworkThreads::stop(); });
        auto tree = boost::make_shared<PlaylistTreeModel>(m_station);
        tree->setPlaylist(rundown.playlist);
        Oxa_FlattenProxyModel proxy(tree);
        QTreeView view;
        view.setModel(&proxy);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy resets(tree.get(), &QAbstractItemModel::modelReset);
        constexpr int kRounds = 20000;
        for (int k = 0; k < kRounds; ++k) {
            for (std::size_t i = 0; i < rundown.items.size(); ++i) {
                Playlists::changeItem(rundown.items[i], pl::ModelItemFieldChange::ITEM_SLUG, [&](pelk::sim::ItemValues& v) {
                    v.slug = "Item " + std::to_string(i) + " round " + std::to_string(k);
                });
            }
        }
        pelk::sim::FrameworkThreads::drain();
        QVERIFY(tree->hasWaitingChanges());

        // The changes wait for the timers' turn and are taken a slice per turn: posted events (the
        // framework's wake-ups, what anything else posts) never run slice after slice while the
        // operator's timers wait.
        QSignalSpy changed(tree.get(), &QAbstractItemModel::dataChanged);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(changed.count(), 0);
        for (int turn = 0; changed.count() == 0 && turn < 10000; ++turn)
            QCoreApplication::processEvents();
        QVERIFY(changed.count() > 0);
        QVERIFY2(tree->hasWaitingChanges(), "the flood fit in one slice");
        const auto afterOneSlice = changed.count();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(changed.count(), afterOneSlice);
        QTRY_VERIFY_WITH_TIMEOUT(!tree->hasWaitingChanges(), 60000);

        // Each row shows its node's last change, in the tree and in the flat list, without a reset.
        for (std::size_t i = 0; i < rundown.items.size(); ++i) {
            const QString last = QStringLiteral("Item %1 round %2").arg(i).arg(kRounds - 1);
            const QModelIndex cell = tree->index(int(i % 2), 0, tree->index(int(i / 2), 0));
            QCOMPARE(cell.data().toString().trimmed(), last);
            QCOMPARE(proxy.mapFromSource(cell).data().toString().trimmed(), last);
        }
        QCOMPARE(resets.count(), 0);
    }

    void shouldTakeTwoPanesInsertsAndDeletesInTurnsOfTheirOwn()
    {
        // Two models of one playlist, as two panes have them; inserts and deletes wait for both.
        fixture::Rundown rundown;
        pelk::sim::FrameworkThreads::start(2);
        const auto stop = qScopeGuard([] { pelk::sim::FrameworkThreads::stop(); });
        auto a = boost::make_shared<PlaylistTreeModel>(m_station);
        auto b = boost::make_shared<PlaylistTreeModel>(m_station);
        a->setPlaylist(rundown.playlist);
        b->setPlaylist(rundown.playlist);
        QAbstractItemModelTester testerA(a.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester testerB(b.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        Oxa_FlattenProxyModel flatA(a);
        Oxa_FlattenProxyModel flatB(b);
        QSignalSpy resets(a.get(), &QAbstractItemModel::modelReset);
        QSignalSpy resetsB(b.get(), &QAbstractItemModel::modelReset);
        const QPersistentModelIndex keptA(flatA.index(2, 0)); // Item 0.1
        for (int k = 0; k < 50; ++k) {
            pelk::sim::ItemValues item;
            item.slug = "New " + std::to_string(k);
            Playlists::addItem(rundown.stories[std::size_t(k % 2)], item, 0);
        }
        Playlists::removeNode(rundown.items[3]);
        pelk::sim::FrameworkThreads::drain();

        // One turn of the event loop at a time: in no turn do both take rows in or out.
        int turnsOfA = 0;
        int turnsOfB = 0;
        for (int turn = 0; (a->hasWaitingChanges() || b->hasWaitingChanges()) && turn < 100000; ++turn) {
            QSignalSpy inA(a.get(), &QAbstractItemModel::rowsInserted);
            QSignalSpy inB(b.get(), &QAbstractItemModel::rowsInserted);
            QSignalSpy outA(a.get(), &QAbstractItemModel::rowsRemoved);
            QSignalSpy outB(b.get(), &QAbstractItemModel::rowsRemoved);
            QCoreApplication::processEvents();
            const bool tookA = inA.count() + outA.count() > 0;
            const bool tookB = inB.count() + outB.count() > 0;
            QVERIFY2(!(tookA && tookB), "both panes laid out their rows in one turn");
            turnsOfA += tookA;
            turnsOfB += tookB;
        }
        QVERIFY(!a->hasWaitingChanges() && !b->hasWaitingChanges());
        QVERIFY(turnsOfA > 0 && turnsOfB > 0);

        // Both show the framework's rows, in its order, and keep the selected row's node.
        QString framework;
        for (int s = 0; s < rundown.playlist.getChildCount(); ++s) {
            const pl::IPlaylistNode story = rundown.playlist.getChild(s);
            framework += QStringLiteral("|%1").arg(story.getChildCount());
            for (int i = 0; i < story.getChildCount(); ++i)
                framework += QLatin1Char(',') + pelk::oxa::ui::util::toQString(pl::IItem::dyna_cast(story.getChild(i)).getItemData().getItemSlug());
        }
        for (PlaylistTreeModel* tree : {a.get(), b.get()}) {
            QString shown;
            for (int s = 0; s < tree->rowCount(); ++s) {
                const QModelIndex story = tree->index(s, 0);
                shown += QStringLiteral("|%1").arg(tree->rowCount(story));
                for (int i = 0; i < tree->rowCount(story); ++i)
                    shown += QLatin1Char(',') + tree->index(i, 0, story).data().toString().trimmed();
            }
            QCOMPARE(shown, framework);
        }
        QCOMPARE(keptA.data().toString().trimmed(), QStringLiteral("Item 0.1"));
        QCOMPARE(resets.count() + resetsB.count(), 0);
    }

    void shouldRepaintAChangedRowOnScreen_data()
    {
        QTest::addColumn<int>("scrollTo"); // the flat row scrolled to the top
        QTest::addColumn<bool>("lastShown"); // the row changed: the last one on screen, else the first
        QTest::newRow("top, first row") << 0 << false;
        QTest::newRow("top, last row on screen") << 0 << true;
        QTest::newRow("scrolled, first row") << 120 << false;
        QTest::newRow("scrolled, last row on screen") << 120 << true;
        QTest::newRow("end, last row") << 299 << true;
    }

    void shouldRepaintAChangedRowOnScreen()
    {
        QFETCH(int, scrollTo);
        QFETCH(bool, lastShown);
        pelk::sim::PlaylistValues values;
        values.roSlug = "Long";
        const auto playlist = Playlists::createPlaylist(values);
        pelk::sim::StoryValues storyValues;
        storyValues.slug = "All";
        const auto story = Playlists::addStory(playlist, storyValues);
        std::vector<pl::IItem> items;
        for (int i = 0; i < 299; ++i) {
            pelk::sim::ItemValues item;
            item.slug = "Row " + std::to_string(i + 1);
            items.push_back(Playlists::addItem(story, item));
        }
        PlaylistPane pane(m_station, QStringLiteral("A"), 0);
        pane.resize(400, 300);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QTreeView* view = pane.view();
        view->scrollTo(pane.flatModel()->index(scrollTo, 0), QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
        int row = std::max(1, view->indexAt(QPoint(1, 1)).row()); // row 0 is the story
        if (lastShown) {
            const QModelIndex bottom = view->indexAt(QPoint(1, view->viewport()->height() - 2));
            row = bottom.isValid() ? bottom.row() : pane.flatModel()->rowCount() - 1;
        }
        QVERIFY(row >= 1);
        const QRect rect = view->visualRect(pane.flatModel()->index(row, 0));
        QVERIFY(view->viewport()->rect().intersects(rect));

        PaintRecorder painted(view->viewport());
        Playlists::updateItem(items[std::size_t(row - 1)], [](pelk::sim::ItemValues& v) { v.slug = "Changed"; });
        pane.model()->applyModelChangeEvent(pl::ModelItemFieldChange(items[std::size_t(row - 1)], pl::ModelItemFieldChange::ITEM_SLUG));
        QTRY_VERIFY(painted.region.intersects(rect));
        QCOMPARE(pane.flatModel()->index(row, 0).data().toString().trimmed(), QStringLiteral("Changed"));
    }

    void shouldDropACopyWhereTheFlatRowSays()
    {
        // Drag Item 0.0 from pane A, drop it in pane B between Item 1.0 and Item 1.1 (flat row 2 of B).
        fixture::Rundown a;
        pelk::sim::PlaylistValues values;
        values.roSlug = "B";
        const auto b = Playlists::createPlaylist(values);
        pelk::sim::StoryValues story;
        story.slug = "Target";
        const auto target = Playlists::addStory(b, story);
        for (const char* slug : {"Item 1.0", "Item 1.1"}) {
            pelk::sim::ItemValues item;
            item.slug = slug;
            Playlists::addItem(target, item);
        }

        auto from = boost::make_shared<PlaylistTreeModel>(m_station);
        from->setPlaylist(a.playlist);
        Oxa_FlattenProxyModel fromFlat(from);
        auto to = boost::make_shared<PlaylistTreeModel>(m_station);
        to->setPlaylist(b);
        Oxa_FlattenProxyModel toFlat(to);
        QAbstractItemModelTester tester(&toFlat, QAbstractItemModelTester::FailureReportingMode::QtTest);

        std::unique_ptr<QMimeData> drag(fromFlat.mimeData({fromFlat.index(1, 0)}));
        QVERIFY(drag->hasFormat(pelk::oxa::ui::playlist::mime::PLAYLIST_NODES));
        QVERIFY(toFlat.dropMimeData(drag.get(), Qt::CopyAction, 2, 0, QModelIndex()));
        QCOMPARE(flat(toFlat), QStringLiteral("Target,Item 1.0,Item 0.0,Item 1.1"));
        QCOMPARE(flat(fromFlat), QStringLiteral("A1  Story 0,Item 0.0,Item 0.1,A2  Story 1,Item 1.0,Item 1.1"));
    }

    void shouldHonourTheDropRowHint()
    {
        // A record list whose last record says "inventoryDropRow" 2: the copy goes in at flat row 3.
        pelk::sim::PlaylistValues values;
        const auto b = Playlists::createPlaylist(values);
        pelk::sim::StoryValues story;
        story.slug = "Target";
        const auto target = Playlists::addStory(b, story);
        for (const char* slug : {"one", "two", "three"}) {
            pelk::sim::ItemValues item;
            item.slug = slug;
            Playlists::addItem(target, item);
        }
        auto to = boost::make_shared<PlaylistTreeModel>(m_station);
        to->setPlaylist(b);
        Oxa_FlattenProxyModel toFlat(to);
        toFlat.setDropHintReader(&pelk::oxa::ui::playlist::inventoryDropRow);
        QMimeData data;
        data.setData(pelk::oxa::ui::playlist::mime::PLAYLIST_NODES,
                     pelk::oxa::ui::playlist::Oxa_RecordListCodec::encode(
                         {{{"nodeType", "IItem"}, {"slug", "hinted"}, {"inventoryDropRow", "2"}}}));
        QVERIFY(toFlat.dropMimeData(&data, Qt::CopyAction, 0, 0, QModelIndex()));
        QCOMPARE(flat(toFlat), QStringLiteral("Target,one,two,hinted,three"));
    }
};

QTEST_MAIN(tst_playlist_panes)
#include "tst_playlist_panes.moc"
