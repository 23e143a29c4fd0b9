// The operator's work on the playlist panes of the real window: a row's context menu, deleting rows,
// and the journey of a paste, a drop and a delete through both panes without a reset.

#include "StationFixture.h"
#include "ViewDrop.h"

#include "InventoryExplorerPanel.h"
#include "PlaylistPane.h"
#include "PlaylistTreeModel.h"
#include "WorkstationWindow.h"

#include "base/Oxa_FlattenProxyModel.h"
#include "ItemDetailsView.h"
#include "dispatch/Oxa_ChannelGroupEventDispatcher.h"
#include "playlist/CppItemTransportStatus.h"
#include "dispatch/Oxa_ItemViewDispatcher.h"
#include "dispatch/Oxa_PlaylistDispatcher.h"
#include "dispatch/Oxa_PlaylistViewManager.h"
#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"
#include "util/Oxa_JavaString.h"

#include "pelk/sim/PlaylistSim.h"

#include <QAction>
#include <QComboBox>
#include <QScopeGuard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pl = com::pelk::automation::news::framework::playlist;
using pelk::oxa::ui::dispatch::Oxa_ChannelGroupEventDispatcher;
using pelk::oxa::ui::dispatch::Oxa_ItemViewDispatcher;
using pelk::oxa::ui::dispatch::Oxa_PlaylistDispatcher;

namespace {

// Column 0 of the top-level rows, with surrounding blanks removed. For the flat model this is the
// entire visible list, stories and items in order, so comparing two results compares whole panes.
QStringList rows(const QAbstractItemModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, 0).data().toString().trimmed();
    return out;
}

// Returns the first match, or -1 when the text is absent. With duplicates it is the upper one, and
// the number holds only until rows are next inserted or removed.
int rowOf(const QAbstractItemModel& model, const QString& text)
{
    return int(rows(model).indexOf(text));
}

// The menu's entries as "text" or "(text)" when disabled; separators as "-".
QString entries(const QMenu& menu)
{
    // Ampersands stay in the text, so a story's menu reads "&Copy,&Paste,&Delete,-,(Show
    // &Item),(Find in &Inventory)".
    QStringList out;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            out << QStringLiteral("-");
        else
            out << (action->isEnabled() ? action->text() : QLatin1Char('(') + action->text() + QLatin1Char(')'));
    }
    return out.join(QLatin1Char(','));
}

// Matches the full text including the ampersand and returns null when there is no such entry. The
// tests trigger the result at once, so a renamed entry has to be renamed there too.
QAction* entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// Each test builds its own window, but all of them work on one station, and changes to its
// playlists outlast the window that made them. Qt Test runs the functions in the order they are
// declared, so a test can rely only on rows that earlier ones left in place; tests that need a
// playlist to alter or delete freely create one. Actions go through a pane or a dispatcher hub,
// and the results are read from the models, with signal spies counting announcements and model
// resets.
class tst_playlist_journey : public QObject
{
    Q_OBJECT

    std::unique_ptr<StationFixture> m_fixture;
    // Valid only while the fixture exists, from initTestCase() to cleanupTestCase().
    SimulatedStation& station() { return m_fixture->station; }

    // A point in the viewport's coordinates, for a row of the flat model. The view must have been
    // laid out, so callers show the window and wait for it first.
    QPoint centreOf(PlaylistPane* pane, int row) { return pane->view()->visualRect(pane->flatModel()->index(row, 0)).center(); }

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<StationFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void shouldOfferCopyPasteDeleteAndTheItemsOwnActionsOnARow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("menu");
        QTest::newRow("an item") << "Opener" << "&Copy,&Paste,&Delete,-,Show &Item,Find in &Inventory";
        // A story is no single item with media, so the two item actions are listed but disabled;
        // the menu keeps the same shape for both kinds of row.
        QTest::newRow("a story") << "A1  Headlines" << "&Copy,&Paste,&Delete,-,(Show &Item),(Find in &Inventory)";
    }

    void shouldOfferCopyPasteDeleteAndTheItemsOwnActionsOnARow()
    {
        QFETCH(QString, row);
        QFETCH(QString, menu);
        WorkstationWindow window(station());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PlaylistPane* pane = window.pane(0);
        const int at = rowOf(*pane->flatModel(), row);
        // Guards the geometry below: for -1 there would be no index and no point inside a row.
        QVERIFY(at >= 0);
        // The menu is built but not run, so nothing blocks, and the test owns it.
        std::unique_ptr<QMenu> shown(pane->contextMenu(centreOf(pane, at)));
        QCOMPARE(entries(*shown), menu);
        // The row under the mouse is the one the menu acts on.
        QCOMPARE(pane->view()->currentIndex().row(), at);
        // Right-clicking must select the full row, because Copy and Delete work on the selection.
        QVERIFY(pane->view()->selectionModel()->isRowSelected(at, QModelIndex()));
    }

    void shouldShowTheItemAndFindItsMediaThroughTheHub()
    {
        WorkstationWindow window(station());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        station().settle();
        PlaylistPane* pane = window.pane(0);
        std::unique_ptr<QMenu> menu(pane->contextMenu(centreOf(pane, rowOf(*pane->flatModel(), "Headline montage"))));
        // The spy must exist before the action is triggered, since it records only signals sent
        // after its creation.
        QSignalSpy shown(Oxa_ItemViewDispatcher::getInstance(), &Oxa_ItemViewDispatcher::displayItem);
        entry(*menu, QStringLiteral("Show &Item"))->trigger();
        QCOMPARE(shown.count(), 1);
        // Signal arguments are recorded as QVariants; the cast gives back the item, whose slug
        // proves that the clicked row was announced and not some other one.
        const auto item = qvariant_cast<pl::IItem>(shown.at(0).at(0));
        QCOMPARE(pelk::oxa::ui::util::toQString(item.getItemData().getItemSlug()), QStringLiteral("Headline montage"));

        entry(*menu, QStringLiteral("Find in &Inventory"))->trigger();
        // The clip is found from the item alone: the test never names it to the menu, only looks
        // for it in the details text.
        QVERIFY(window.inventoryPanel()->details()->text().contains(QStringLiteral("CLIP-0002")));
    }

    void shouldOpenPlaylistsThroughThePlaylistHub()
    {
        WorkstationWindow window(station());
        auto* hub = Oxa_PlaylistDispatcher::getInstance();
        QSignalSpy opened(hub, &Oxa_PlaylistDispatcher::openPlaylist);
        const auto playlists = station().playlists();
        // Both playlists[0] and playlists[1] are used below.
        QVERIFY(playlists.size() >= 2);
        PlaylistPane* a = window.pane(0);
        PlaylistPane* b = window.pane(1);

        // The operator's choice in pane B goes through the hub and comes back to pane B alone.
        b->showPlaylist(0);
        QCOMPARE(opened.count(), 1);
        QVERIFY(qvariant_cast<pl::IPlaylist>(opened.at(0).at(0)).isSameObject(playlists[0]));
        QVERIFY(b->model()->playlist().isSameObject(playlists[0]));
        // Pane A was given no playlist in this test: it shows the first one from the start and
        // must not react to the request from pane B.
        QVERIFY(a->model()->playlist().isSameObject(playlists[0]));

        // Another module asks for a playlist: one shown already comes to the front and nothing else
        // changes; one shown nowhere opens in the pane worked in last.
        hub->emitOpenPlaylist(playlists[0], 0);
        // Both panes already show this playlist, so the request must leave both as they are.
        QVERIFY(a->model()->playlist().isSameObject(playlists[0]));
        QVERIFY(b->model()->playlist().isSameObject(playlists[0]));
        // Sends pane B's own signal on its behalf, making it the pane worked in last without any
        // mouse or focus event. The next request then has a defined target.
        Q_EMIT b->activated(b);
        hub->emitOpenPlaylist(playlists[1], 0);
        QVERIFY(a->model()->playlist().isSameObject(playlists[0]));
        QVERIFY(b->model()->playlist().isSameObject(playlists[1]));

        // A deleted playlist leaves the panes that showed it.
        hub->emitDeletePlaylist(playlists[1].getID());
        // The hub passes only the ID of the deleted playlist. Pane B is left with none rather than
        // switching to another, and pane A is untouched.
        QVERIFY(b->model()->playlist() == xmog_null);
        QVERIFY(a->model()->playlist().isSameObject(playlists[0]));
    }

    void shouldLetGoOfAPlaylistTheStationDeletes()
    {
        // A running order of its own, so that the demonstration's stay for the other tests.
        pelk::sim::PlaylistValues values;
        values.roSlug = "Unloaded";
        const pl::IPlaylist unloaded = pelk::sim::Playlists::createPlaylist(values);
        pelk::sim::StoryValues story;
        story.slug = "Gone soon";
        pelk::sim::Playlists::addStory(unloaded, story);
        // Taken after the playlist was created and before it is deleted; the counts and positions
        // below all refer to this list.
        const auto before = station().playlists();
        const int at = int(before.size()) - 1;
        // Confirms that a new playlist is listed last, so that the index computed above really
        // means this one.
        QVERIFY(before.back().isSameObject(unloaded));

        WorkstationWindow window(station());
        PlaylistPane* a = window.pane(0);
        PlaylistPane* b = window.pane(1);
        b->showPlaylist(at);
        QVERIFY(b->model()->playlist().isSameObject(unloaded));
        // Remembered so that the test can show later that pane A went through the deletion
        // unchanged.
        const pl::IPlaylist kept = a->model()->playlist();
        auto* views = pelk::oxa::ui::dispatch::Oxa_PlaylistViewManager::instance();
        QVERIFY(views->isViewOpen(unloaded.getID()));
        auto* notice = b->findChild<QLabel*>(QStringLiteral("playlistGoneNotice"));
        // isHidden() is used because this window is never shown: isVisible() would be false for
        // each of its children, whatever the pane did.
        QVERIFY(notice && notice->isHidden());
        QSignalSpy deleted(Oxa_PlaylistDispatcher::getInstance(), &Oxa_PlaylistDispatcher::deletePlaylist);

        station().deletePlaylist(unloaded);
        // The station reports the deletion through the event loop, so the signal is waited for.
        // The checks after it assume that the panes have handled it by then.
        QTRY_COMPARE(deleted.count(), 1);
        QVERIFY(qvariant_cast<com::pelk::automation::news::framework::AutomationID>(deleted.at(0).at(0)).equals(unloaded.getID()));
        QVERIFY(b->model()->playlist() == xmog_null);
        QVERIFY(!notice->isHidden());
        QVERIFY2(notice->text().contains(QStringLiteral("Unloaded")), qPrintable(notice->text()));
        // The view manager's record must go together with the view, or the playlist would still
        // count as open after it has gone.
        QVERIFY(!views->isViewOpen(unloaded.getID()));
        QVERIFY(a->model()->playlist().isSameObject(kept));
        QVERIFY(a->findChild<QLabel*>(QStringLiteral("playlistGoneNotice"))->isHidden());
        // No chooser offers it any more; the station lists the rest as before.
        for (PlaylistPane* pane : {a, b}) {
            auto* chooser = pane->findChild<QComboBox*>();
            // One entry fewer in both panes, including pane A, which never showed the deleted
            // playlist.
            QCOMPARE(chooser->count(), int(before.size()) - 1);
            QCOMPARE(chooser->findText(QStringLiteral("Unloaded")), -1);
        }
        QCOMPARE(int(station().playlists().size()), int(before.size()) - 1);

        // Choosing another playlist clears the notice.
        b->showPlaylist(0);
        // Index 0 means the same playlist before and after, because the deleted one was last in
        // the list.
        QVERIFY(b->model()->playlist().isSameObject(before[0]));
        QVERIFY(notice->isHidden());
    }

    void shouldLandNodesFromTheOtherPaneOnTheDropLine_data()
    {
        QTest::addColumn<QString>("onto"); // the row dropped on, by its text ("" below the last row)
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("lands"); // the flat row the copy then has
        // S1, one, two, S2, three
        QTest::newRow("above an item") << "two" << "above" << 2;
        // Below "one" (row 1) and above "two" (row 2) are the same gap, so both rows of the table
        // expect 2.
        QTest::newRow("below an item") << "one" << "below" << 2;
        // Dropping on the story itself appends to it: S2 is row 3, its item three is row 4, so the
        // copy becomes row 5.
        QTest::newRow("on a story") << "S2" << "on" << 5;
        // Below everything, the copy joins the last story and also becomes row 5.
        QTest::newRow("below the last row") << "" << "below" << 5;
    }

    // Builds a small playlist with known rows, drags one item over from the other pane and checks
    // where the copy lands.
    void shouldLandNodesFromTheOtherPaneOnTheDropLine()
    {
        QFETCH(QString, onto);
        QFETCH(QString, where);
        QFETCH(int, lands);
        // A running order of its own in pane A (deleted again at the end): S1 with one, two; S2 with three.
        pelk::sim::PlaylistValues values;
        values.roSlug = "Drop target";
        const pl::IPlaylist target = pelk::sim::Playlists::createPlaylist(values);
        // Runs on every way out, including a failed check that returns early. Being declared
        // before the window, it runs after the window is destroyed, so no pane is showing the
        // playlist any more.
        const auto cleanUp = qScopeGuard([&] { station().deletePlaylist(target); });
        for (const auto& [story, items] : std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {"S1", {"one", "two"}}, {"S2", {"three"}}}) {
            pelk::sim::StoryValues storyValues;
            storyValues.slug = story;
            const auto made = pelk::sim::Playlists::addStory(target, storyValues);
            for (const auto& slug : items) {
                pelk::sim::ItemValues item;
                item.slug = slug;
                pelk::sim::Playlists::addItem(made, item);
            }
        }
        WorkstationWindow window(station());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PlaylistPane* a = window.pane(0);
        PlaylistPane* b = window.pane(1);
        // The new playlist is the last one the station lists.
        a->showPlaylist(int(station().playlists().size()) - 1);
        QVERIFY(a->model()->playlist().isSameObject(target));
        auto* flat = a->flatModel();
        const QStringList before = rows(*flat);
        QCOMPARE(before.join(','), QStringLiteral("S1,one,two,S2,three"));

        // An item of pane B, dragged while pane B is the one worked in.
        int source = 0;
        // Looks for the first row of pane B whose tree index has a parent: stories sit at the top
        // level, items below them. The bound ends the search when there is no item, and the check
        // after it reports that.
        while (source < b->flatModel()->rowCount() && !b->treeIndex(b->flatModel()->index(source, 0)).parent().isValid())
            ++source;
        QVERIFY(source < b->flatModel()->rowCount());
        const QString slug = rows(*b->flatModel()).at(source);
        // Makes pane B the active one, so the test fails if a drop goes to the pane worked in last
        // instead of the one under the mouse.
        b->view()->setFocus();
        b->view()->setCurrentIndex(b->flatModel()->index(source, 0));
        // The model hands over newly made drag data, which the test owns and which must outlive
        // the drop.
        std::unique_ptr<QMimeData> drag(b->flatModel()->mimeData({b->flatModel()->index(source, 0)}));
        QSignalSpy resets(flat, &QAbstractItemModel::modelReset);

        // An invalid index stands for the empty space below the last row.
        const QModelIndex row = onto.isEmpty() ? QModelIndex() : flat->index(rowOf(*flat, onto), 0);
        QVERIFY(viewdrop::drop(*a->view(), viewdrop::pointOn(*a->view(), row, where), drag.get()));

        QStringList after = before;
        // For "above two" with 2 this gives S1, one, the copy, two, S2, three. The original stays
        // in pane B's playlist, so nothing is removed here.
        after.insert(lands, slug);
        QCOMPARE(rows(*flat), after);
        // The row must be inserted, not produced by rebuilding the model, which would lose the
        // selection and the scroll position.
        QCOMPARE(resets.count(), 0);
    }

    // Follows both sources of the item view, a click in a playlist and a choice in the explorer,
    // and counts one announcement for each.
    void shouldAnnounceSelectedItemsAndMediaForTheItemView()
    {
        WorkstationWindow window(station());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        station().settle();
        auto* hub = Oxa_ItemViewDispatcher::getInstance();
        QSignalSpy items(hub, &Oxa_ItemViewDispatcher::displayItem);
        QSignalSpy media(hub, &Oxa_ItemViewDispatcher::displayMediaItem);
        PlaylistPane* a = window.pane(0);
        const int forecast = rowOf(*a->flatModel(), "Forecast");
        // A real click on the viewport, whose coordinates centreOf() returns. Setting the current
        // index directly would bypass the mouse handling.
        QTest::mouseClick(a->view()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(a, forecast));
        // A click changes both the current row and the selection, but the item may be announced
        // only once.
        QCOMPARE(items.count(), 1);
        QVERIFY(window.itemView()->text().contains(QStringLiteral("Forecast")));
        QVERIFY(window.itemView()->text().contains(QStringLiteral("CLIP-0201")));

        // Media chosen in the explorer reach the item view through the hub as well.
        InventoryExplorerPanel* explorer = window.inventoryPanel();
        QVERIFY(explorer->selectMedia(QStringLiteral("CLIP-0102")));
        QCOMPARE(media.count(), 1);
        QVERIFY(window.itemView()->text().contains(QStringLiteral("CLIP-0102")));
        // New content replaces the old: the item view does not collect everything that was
        // announced.
        QVERIFY(!window.itemView()->text().contains(QStringLiteral("Forecast")));

        // The explorer's changed options are told to others.
        QSignalSpy settings(Oxa_ChannelGroupEventDispatcher::getInstance(),
                            &Oxa_ChannelGroupEventDispatcher::inventorySettingsChanged);
        // Sends the provider's signal directly, without opening an options dialog, to test only
        // the link from the provider to the hub.
        Q_EMIT pelk::oxa::ui::inventory::explorer::Oxa_InventoryExplorerOptionsProvider::instance().applyUpdatedOptions();
        QCOMPARE(settings.count(), 1);
    }

    // Paste, drop, delete and playout are done in turn on one playlist shown twice. The pane that
    // acts is compared at once and the other with a retry, because it learns of the change through
    // the station.
    void shouldShowEveryChangeInBothPanesWithoutAReset()
    {
        WorkstationWindow window(station());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        station().settle();
        PlaylistPane* a = window.pane(0);
        PlaylistPane* b = window.pane(1);
        b->showPlaylist(0); // both panes on one running order
        QCOMPARE(rows(*b->flatModel()), rows(*a->flatModel()));
        // A reset would show the same rows but drop selections and persistent indexes, so
        // comparing texts alone would not notice it. Pane B's tree model is watched too, as it
        // lies beneath the flat one.
        QSignalSpy resetsA(a->flatModel(), &QAbstractItemModel::modelReset);
        QSignalSpy resetsB(b->flatModel(), &QAbstractItemModel::modelReset);
        QSignalSpy treeResetsB(b->model(), &QAbstractItemModel::modelReset);
        // Each pane keeps its own selection through all of it.
        const auto select = [](PlaylistPane* pane, const QString& row) {
            pane->view()->setCurrentIndex(pane->flatModel()->index(rowOf(*pane->flatModel(), row), 0));
        };
        select(b, QStringLiteral("Reporter package"));
        // A persistent index moves with its row as others are inserted or removed, so at the end
        // it tells whether the selection stayed on the same row. A plain index would go stale.
        const QPersistentModelIndex keptB(b->view()->currentIndex());

        // The operator copies Forecast in pane A and pastes it onto Forecast: the copy follows it.
        select(a, QStringLiteral("Forecast"));
        a->copySelection();
        a->paste();
        // The expected list starts from pane A after the paste and is then kept up by hand, so
        // each later step is compared with a computed list.
        QStringList expected = rows(*a->flatModel());
        QCOMPARE(expected.count(QStringLiteral("Forecast")), 2);
        // Searching from just after the first Forecast must hit immediately: with the first at row
        // r, the second has to be at r + 1.
        QCOMPARE(expected.indexOf(QStringLiteral("Forecast"), rowOf(*a->flatModel(), "Forecast") + 1),
                 rowOf(*a->flatModel(), "Forecast") + 1);
        QTRY_COMPARE(rows(*b->flatModel()), expected);

        // A clip dropped from the inventory on pane B, below Reporter package.
        InventoryExplorerPanel* explorer = window.inventoryPanel();
        QVERIFY(explorer->selectMedia(QStringLiteral("CLIP-0301")));
        std::unique_ptr<QMimeData> drag(explorer->dragData());
        const int reporter = rowOf(*b->flatModel(), "Reporter package");
        // Returns how many records were dropped: one clip was selected, so one.
        QCOMPARE(b->dropRecords(drag.get(), b->flatModel()->index(reporter, 0), PlaylistPane::DropPosition::Below), 1);
        // The row's title is not known from the clip's ID, so it is read back from the model and
        // used for the rest of the test.
        const QString dropped = b->flatModel()->index(reporter + 1, 0).data().toString().trimmed();
        QVERIFY(!dropped.isEmpty());
        expected.insert(reporter + 1, dropped);
        QCOMPARE(rows(*b->flatModel()), expected);
        QTRY_COMPARE(rows(*a->flatModel()), expected);

        // Pane A deletes the dropped row again.
        select(a, dropped);
        a->deleteSelection();
        // Back to the list as it was after the paste; the second Forecast stays in the shared
        // playlist after this test.
        expected.removeAt(reporter + 1);
        QCOMPARE(rows(*a->flatModel()), expected);
        QTRY_COMPARE(rows(*b->flatModel()), expected);

        // Playout moves on by itself: the status column of both panes follows the framework.
        const auto statusOf = [](PlaylistPane* pane, const QString& row) {
            return pane->flatModel()->index(rowOf(*pane->flatModel(), row), PlaylistTreeModel::StatusColumn).data().toString();
        };
        // Read before playout starts, so that any later change of the status is seen without
        // knowing its wording.
        const QString idle = statusOf(a, QStringLiteral("Opener"));
        station().startPlayout();
        QTRY_VERIFY_WITH_TIMEOUT(statusOf(b, QStringLiteral("Opener")) != idle, 15000);
        // From the text to the flat row, to the tree index, to the node, which is then cast to an
        // item so that its status can be read directly.
        const auto opener = pl::IItem::dyna_cast(a->model()->nodeAt(a->treeIndex(a->flatModel()->index(rowOf(*a->flatModel(), "Opener"), 0))));
        // Playout is stopped and the station settled before the status is read; otherwise it could
        // move on between the reading and the two comparisons.
        station().stopPlayout();
        station().settle();
        // How far the item got depends on timing, so the expected text is derived from its present
        // status rather than written down.
        const QString now = pelk::oxa::ui::playlist::CppItemTransportStatus::toLocalizedString(
            pelk::oxa::ui::playlist::CppItemTransportStatus::Value(opener.getTransportStatus().getValue()));
        QCOMPARE(statusOf(a, QStringLiteral("Opener")), now);
        QCOMPARE(statusOf(b, QStringLiteral("Opener")), now);

        // Pane B's selection survived the insertions above or below it, the removal and the status
        // updates.
        QCOMPARE(b->view()->currentIndex(), QModelIndex(keptB));
        QCOMPARE(b->view()->currentIndex().data().toString().trimmed(), QStringLiteral("Reporter package"));
        QCOMPARE(resetsA.count(), 0);
        QCOMPARE(resetsB.count(), 0);
        QCOMPARE(treeResetsB.count(), 0);
    }

    // Removes rows from the shared playlist that earlier tests look up, such as Opener and
    // Headline montage, so it has to stay after them.
    void shouldDeleteTheSelectedRowsKeepingTheRest()
    {
        WorkstationWindow window(station());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PlaylistPane* a = window.pane(0);
        QSignalSpy resets(a->flatModel(), &QAbstractItemModel::modelReset);
        const QStringList before = rows(*a->flatModel());
        const QPersistentModelIndex forecast(a->flatModel()->index(rowOf(*a->flatModel(), "Forecast"), 0));
        // Top-level rows of the tree model are the stories.
        const int storiesBefore = a->model()->rowCount();

        // Two rows: an item, and a whole story (its items go with it, not twice).
        std::unique_ptr<QMenu> menu(a->contextMenu(centreOf(a, rowOf(*a->flatModel(), "Live shot"))));
        // Selecting without clearing adds to "Live shot", which opening the menu had selected; the
        // menu therefore comes first. Row 0 is the story and row 1 one of its items, which is thus
        // chosen both directly and through its story.
        a->view()->selectionModel()->select(a->flatModel()->index(0, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        a->view()->selectionModel()->select(a->flatModel()->index(1, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        entry(*menu, QStringLiteral("&Delete"))->trigger();

        QStringList after = before;
        // removeOne() takes out the first match only, so an equal title elsewhere in the playlist
        // is still expected to be there.
        after.removeOne(QStringLiteral("Live shot"));
        after.removeOne(QStringLiteral("A1  Headlines"));
        after.removeOne(QStringLiteral("Opener"));
        after.removeOne(QStringLiteral("Headline montage"));
        QCOMPARE(rows(*a->flatModel()), after);
        // Four rows have gone but just one story, and the next line checks the same number in the
        // playlist itself, so the model and the framework agree.
        QCOMPARE(a->model()->rowCount(), storiesBefore - 1);
        QCOMPARE(window.pane(0)->model()->playlist().getChildCount(), storiesBefore - 1);
        // The persistent index still leads to Forecast, which it could not do if the model had
        // been rebuilt.
        QCOMPARE(forecast.data().toString().trimmed(), QStringLiteral("Forecast"));
        QCOMPARE(resets.count(), 0);
    }
};

QTEST_MAIN(tst_playlist_journey)
#include "tst_playlist_journey.moc"
