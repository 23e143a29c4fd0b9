// The workstation's inventory explorer: search, layout kept across restarts, icons, thumbnail, rename,
// delete, the service going away and back, and media dragged into a playlist pane.

#include "ModalDriver.h"
#include "StationFixture.h"
#include "ViewDrop.h"

#include "AlertDetailsDialog.h"
#include "DemoSteps.h"
#include "InventoryExplorerPanel.h"
#include "PlaylistPane.h"
#include "PlaylistTreeModel.h"
#include "WorkstationWindow.h"

#include "action/Oxa_ActionStore.h"
#include "base/Oxa_FlattenProxyModel.h"
#include "base/options/Oxa_OptionsCoordinator.h"
#include "inventory/Oxa_InventoryModel.h"
#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"
#include "message/Oxa_AlertQueue.h"
#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "com/pelk/automation/news/framework/channel/IChannel.h"
#include "java/util/List.h"
#include "util/Oxa_Resource.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace pelk::oxa::ui;
using base::options::Oxa_OptionsCoordinator;
using message::Oxa_Alert;
using message::Oxa_AlertQueue;

namespace {

// Drives the inventory explorer against one simulated station, either as a bare panel or inside
// the whole workstation window. A test builds its own panel or window, settles the station so that
// the inventory is there to read, acts through the view or the panel's methods, and then checks
// the model, the station's journal, the raised alerts or a playlist pane. The station, the alert
// queue and the options coordinator outlive a single test. The service state and the alert queue
// are reset before each test, while options and dropped items are put back by the tests that
// change them.
constexpr int kSlugColumnOfTest = 3;

// Joins the trimmed texts of one column over the top-level rows, so that a whole column compares
// as one string: rows A, B and C give "A,B,C". A caller that splits the result again needs texts
// without commas, or the entries no longer match the row numbers.
QString column(const QAbstractItemModel& model, int c)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, c).data().toString().trimmed();
    return out.join(',');
}

// Searches column 2, which holds the media id, and returns the first match or -1. A row number
// holds only until the model changes, so look the id up again after a rename, a search or a
// delete.
int rowOf(const QAbstractItemModel& model, const QString& id)
{
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.index(r, 2).data().toString() == id)
            return r;
    }
    return -1;
}

// Goes through the selection model instead of a mouse click, so the panel need not be on screen.
// The flags replace any earlier selection with the full row, and column 0 becomes the current
// cell.
void select(InventoryExplorerPanel& panel, int row)
{
    panel.view()->selectionModel()->setCurrentIndex(panel.model()->index(row, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Writes the header as text in the order seen on screen, with an "h" after a hidden section.
// Section 3 moved to the front at 233 pixels starts the text with "3:233", and a hidden section 8
// appears as "8h:0". Order, width and visibility thus compare in one step.
QString headerLayout(QTreeView* tree)
{
    QStringList out;
    QHeaderView* header = tree->header();
    for (int v = 0; v < header->count(); ++v) {
        // Maps the position on screen to the model's column; without it a moved column would leave
        // the text unchanged in order.
        const int section = header->logicalIndex(v);
        out << QString::number(section) + (header->isSectionHidden(section) ? "h" : "") + ':'
                   + QString::number(header->isSectionHidden(section) ? 0 : header->sectionSize(section));
    }
    return out.join(' ');
}

// Collects the alerts the spy has seen, waiting up to 50 times 100 ms for the wanted number. It
// returns what it has when fewer came, so callers compare the count or the titles before they
// index into the list.
QList<Oxa_Alert> alertsRaised(QSignalSpy& spy, int atLeast)
{
    for (int i = 0; i < 50 && spy.count() < atLeast; ++i)
        spy.wait(100);
    // Stays a little longer after the wanted number is reached, so that one alert too many also
    // lands in the list and fails the caller's comparison.
    spy.wait(150);
    QList<Oxa_Alert> out;
    for (const auto& args : spy)
        out << qvariant_cast<Oxa_Alert>(args.at(0));
    return out;
}

} // namespace

class tst_inventory_panel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by all tests of the class and destroyed after the last one. What a test does to the
    // station, such as a rename, is therefore still there for the tests that follow.
    std::unique_ptr<StationFixture> m_fixture;

    SimulatedStation& station() { return m_fixture->station; }

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<StationFixture>(); }

    void cleanupTestCase() { m_fixture.reset(); }

    // Qt Test runs this before each test function and before each row of a data table. Switching
    // the service on covers a test that stopped halfway with it off. The queue is cleared last,
    // after settling, so that alerts caused by the switch go too.
    void init()
    {
        station().setInventoryServiceAvailable(true);
        station().settle();
        Oxa_AlertQueue::getInstance().clear();
    }

    void shouldShowTheStationsMediaAndFindThemBySearch()
    {
        InventoryExplorerPanel panel;
        // Attached before the station settles, so the tester watches the model while it fills and
        // through the later searches. A broken model signal or index is reported as a failure of
        // this test.
        QAbstractItemModelTester tester(panel.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        station().settle();
        QCOMPARE(panel.model()->rowCount(), SimulatedStationCounters(station()).inventorySize());
        QVERIFY(panel.model()->rowCount() > 100);
        QCOMPARE(panel.view()->model(), panel.model());

        // Typed key by key like an operator would, so the panel's own reaction to the edits is
        // what narrows the list.
        QTest::keyClicks(panel.searchBox(), QStringLiteral("flood"));
        QTRY_VERIFY(panel.model()->rowCount() < SimulatedStationCounters(station()).inventorySize());
        // A smaller row count only shows that filtering has begun to act; the rows are judged
        // after the station has settled.
        station().settle();
        QVERIFY(panel.model()->rowCount() > 0);
        for (int r = 0; r < panel.model()->rowCount(); ++r) {
            // A hit may match by id or by slug, so both are checked as one text. The blank between
            // them keeps the end of one and the start of the other from forming the word together.
            const QString text = panel.model()->index(r, 2).data().toString() + ' '
                                 + panel.model()->index(r, 3).data().toString();
            QVERIFY2(text.contains("FLOOD", Qt::CaseInsensitive), qPrintable(text));
        }
        panel.searchBox()->clear();
        QTRY_COMPARE(panel.model()->rowCount(), SimulatedStationCounters(station()).inventorySize());
    }

    void shouldShowIconsWithTheirToolTips()
    {
        InventoryExplorerPanel panel;
        station().settle();
        const auto* model = panel.model();
        QStringList tips;
        // Gathers each different tool tip once and requires an icon on each row along the way.
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex status = model->index(r, 0);
            const QString tip = status.data(Qt::ToolTipRole).toString();
            if (!tips.contains(tip))
                tips << tip;
            QVERIFY(!qvariant_cast<QIcon>(status.data(Qt::DecorationRole)).isNull());
        }
        // Sorted because the tips were met in row order, which is of no interest here. The
        // comparison then demands exactly these three: a missing status fails as much as a fourth
        // one.
        tips.sort();
        QCOMPARE(tips, (QStringList{"Fully available", "Partially available",
                                    "Partially available -- MobID or duration mismatch?"}));
        const int protectedRow = rowOf(*model, SimulatedStationDemo::protectedMediaId());
        QVERIFY(protectedRow >= 0);
        QCOMPARE(model->index(protectedRow, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Fully protected"));
        QVERIFY(!qvariant_cast<QIcon>(model->index(protectedRow, 1).data(Qt::DecorationRole)).isNull());
    }

    void shouldShowTheThumbnailOfTheSelectedMedia()
    {
        InventoryExplorerPanel panel;
        station().settle();
        // Created before the selection, so that a picture which arrives quickly is still counted.
        QSignalSpy shown(&panel, &InventoryExplorerPanel::thumbnailShown);
        const int row = rowOf(*panel.model(), SimulatedStationDemo::clipMediaId());
        select(panel, row);
        QVERIFY(shown.wait(5000));
        QCOMPARE(shown.at(0).at(0).toString(), SimulatedStationDemo::clipMediaId());
        QVERIFY(!panel.thumbnail()->pixmap().isNull());
        QVERIFY(panel.details()->text().contains(SimulatedStationDemo::clipMediaId()));

        // An answer without a picture says so.
        select(panel, rowOf(*panel.model(), SimulatedStationDemo::brokenThumbnailMediaId()));
        // The signal is awaited for media without a usable picture too; it means the answer has
        // been handled, not that there is a pixmap.
        QVERIFY(shown.wait(5000));
        QVERIFY(panel.thumbnail()->pixmap().isNull());
        QCOMPARE(panel.thumbnail()->text(), QStringLiteral("No picture"));
    }

    void shouldSelectTheClickedMediaForTheButtons()
    {
        InventoryExplorerPanel panel;
        panel.resize(900, 400);
        panel.show();
        // Real clicks need cells with a position, so unlike the tests that use select() this one
        // waits until the panel is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        station().settle();
        auto* rename = panel.findChild<QPushButton*>("m_renameButton");
        auto* remove = panel.findChild<QPushButton*>("m_deleteButton");
        QVERIFY(!rename->isEnabled());
        const QString id = SimulatedStationDemo::renameableMediaId();
        const int row = rowOf(*panel.model(), id);
        QVERIFY(row >= 0);
        // The row may lie below the visible part, and a click there would miss the viewport. The
        // cell's rectangle is taken only after scrolling, because scrolling moves it.
        panel.view()->scrollTo(panel.model()->index(row, 0));
        const QRect cell = panel.view()->visualRect(panel.model()->index(row, kSlugColumnOfTest));
        QVERIFY(cell.isValid());
        QTest::mouseClick(panel.view()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QVERIFY(panel.details()->text().contains(id));
        QVERIFY(rename->isEnabled());
        QVERIFY(remove->isEnabled());
        // Read straight after the click, without settling the station, while the picture is still
        // awaited.
        QCOMPARE(panel.thumbnail()->text(), QStringLiteral("Loading picture..."));

        // A click on another row moves the explorer with it.
        const QString other = SimulatedStationDemo::clipMediaId();
        panel.view()->scrollTo(panel.model()->index(rowOf(*panel.model(), other), 0));
        // This click lands in column 0 and the first one in the slug column, so the row is
        // selected whichever of the two is hit.
        const QRect second = panel.view()->visualRect(panel.model()->index(rowOf(*panel.model(), other), 0));
        QTest::mouseClick(panel.view()->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QVERIFY(panel.details()->text().contains(other));
        QVERIFY(!panel.details()->text().contains(id));
    }

    void shouldRenameThroughTheMetadataEditor()
    {
        InventoryExplorerPanel panel;
        station().settle();
        const QString id = SimulatedStationDemo::renameableMediaId();
        select(panel, rowOf(*panel.model(), id));
        QString title;
        bool slugEnabled = false;
        // Must exist before renameSelected() is called, since the dialog is worked from this
        // function while it is open. The findings are stored and checked afterwards: a failing
        // QVERIFY in here would only leave the lambda, not the test.
        ModalDriver driver([&](QWidget* modal) {
            title = modal->windowTitle();
            auto* slug = modal->findChild<QLineEdit*>("m_editSlug");
            slugEnabled = slug->isEnabled();
            // The blanks around the name are deliberate: the model and the journal below must both
            // show it trimmed.
            slug->setText(QStringLiteral("  RENAMED BY TEST  "));
            modal->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        panel.renameSelected();
        QVERIFY(driver.handled());
        QCOMPARE(title, QStringLiteral("Rename %1").arg(id));
        QVERIFY(slugEnabled);
        station().settle();
        // Looked up again by id, since the new slug may have given the media another row.
        const int row = rowOf(*panel.model(), id);
        QCOMPARE(panel.model()->index(row, 3).data().toString(), QStringLiteral("RENAMED BY TEST"));
        // One arg(id) fills both places, because QString::arg replaces each occurrence of the
        // lowest-numbered marker. The journal shows that the request reached the station and not
        // just the panel's model.
        QVERIFY(station().journal().contains(
            QStringLiteral("inventory: renameItem(%1, %1, RENAMED BY TEST)").arg(id)));
    }

    void shouldAlertWhenDeletingAnActiveItem()
    {
        InventoryExplorerPanel panel;
        station().settle();
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        const QString id = SimulatedStationDemo::activeMediaId();
        select(panel, rowOf(*panel.model(), id));
        panel.deleteSelected();
        station().settle();
        const auto alerts = alertsRaised(inserted, 1);
        // Exactly one alert: the refusal must not be reported twice. The check also guards the
        // access to the first element below.
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts[0].getTitle(), QStringLiteral("Cannot delete inventory item that is cued, playing, paused, or done."));
        QCOMPARE(alerts[0].getText(), QStringLiteral("Item(s):\n%1\n").arg(id));
        // A refused delete leaves the media in the list.
        QVERIFY(rowOf(*panel.model(), id) >= 0);
    }

    void shouldOpenTheRefusalsDetailsInTheAlertDetailsStep()
    {
        // The demonstration step the tour's alert details picture comes from.
        WorkstationWindow window(station());
        station().settle();
        const auto& steps = demoSteps();
        // The step is found by its name, so renaming it in the list of steps fails at the check
        // below instead of running another step.
        const auto step = std::find_if(steps.begin(), steps.end(),
                                       [](const DemoStep& s) { return s.name == QLatin1String("alert-details"); });
        QVERIFY(step != steps.end());
        QString shown;
        ModalDriver driver(
            [&](QWidget* modal) {
                // Any other modal window is closed as well but leaves the text empty, so the test
                // ends with a failed comparison and does not hang on an open window.
                if (auto* details = qobject_cast<AlertDetailsDialog*>(modal))
                    shown = details->textView()->toPlainText();
                modal->close();
            },
            20000);
        step->run(window);
        station().settle();
        // The step may return before the dialog has been dealt with, so the test goes on waiting
        // until the driver has closed one.
        QTRY_VERIFY_WITH_TIMEOUT(driver.handled(), 20000);
        QVERIFY2(shown.startsWith(QLatin1String("Cannot delete inventory item that is cued, playing, paused, or done.")),
                 qPrintable(shown));
        QVERIFY(shown.contains(SimulatedStationDemo::activeMediaId()));
    }

    void shouldTellWhenTheServiceGoesAwayAndComesBack()
    {
        WorkstationWindow window(station());
        station().settle();
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        // A toggle, so it relies on init() having left the service on: this first trigger takes it
        // away and the second brings it back. Settling between the two keeps the alerts in that
        // order.
        action::Oxa_ActionStore::getInstance()->getAction(WorkstationActions::ToggleInventoryService)->trigger();
        station().settle();
        action::Oxa_ActionStore::getInstance()->getAction(WorkstationActions::ToggleInventoryService)->trigger();
        station().settle();
        const auto alerts = alertsRaised(inserted, 2);
        QStringList titles;
        for (const auto& a : alerts)
            titles << a.getTitle();
        // Compares the number, the wording and the order at once, which also makes the access to
        // the second alert below valid.
        QCOMPARE(titles, (QStringList{"Inventory Manager Service is unavailable.",
                                      "Inventory Manager Service is available."}));
        QCOMPARE(alerts[1].getDisplayType(), Oxa_Alert::SUCCESS);
        // The alert window lists them too.
        QTRY_VERIFY(window.alertList()->model()->rowCount() >= 2);
    }

    void shouldKeepTheColumnLayoutAcrossRestarts()
    {
        const QString file = m_dir.filePath("inventory.ini");
        QString before;
        {
            WorkstationStartup::installOptions(file);
            // Starts from the defaults, so that a layout left in the shared coordinator by another
            // test cannot leak into the saved one.
            Oxa_OptionsCoordinator::instance().restoreDefaults();
            WorkstationStartup::applyStoredOptions();
            InventoryExplorerPanel panel;
            QHeaderView* header = panel.view()->header();
            // A stretched last section takes its width from the size of the view, which would make
            // two panels differ for reasons unrelated to the stored layout. The second panel is
            // set the same way.
            header->setStretchLastSection(false);
            header->resizeSection(3, 233);
            // Takes positions on screen, not column numbers. The slug section is expected to stand
            // at position 3 still, and from here on it comes first.
            header->moveSection(3, 0);
            header->setSectionHidden(8, true);
            before = headerLayout(panel.view());
            WorkstationStartup::saveOptions();
            // Detaches the file before the defaults are restored, so that the saved layout stays
            // as it is for the second half.
            Oxa_OptionsCoordinator::instance().setRepository(nullptr);
        }
        Oxa_OptionsCoordinator::instance().restoreDefaults();
        // Stands for the workstation after a restart: a new panel that knows nothing of the first
        // one's header.
        InventoryExplorerPanel fresh;
        fresh.view()->header()->setStretchLastSection(false);
        fresh.applyOptions();
        QVERIFY(headerLayout(fresh.view()) != before); // the defaults, before the file is read
        WorkstationStartup::installOptions(file);
        // The panel is not told to apply anything itself this time; the stored layout has to reach
        // an open panel through the coordinator.
        WorkstationStartup::applyStoredOptions();
        QCOMPARE(headerLayout(fresh.view()), before);
        QVERIFY(before.startsWith("3:233"));
        QVERIFY(before.contains("8h:0"));
        // The coordinator is shared by the whole program, so the file is detached and the defaults
        // return before the next test.
        Oxa_OptionsCoordinator::instance().setRepository(nullptr);
        Oxa_OptionsCoordinator::instance().restoreDefaults();
    }

    void shouldLandDroppedMediaOnTheDropLine_data()
    {
        // Where the operator lets go (a flat row of pane A, and where on it), which pane the operator
        // worked in before, and the flat row the copy then has.
        QTest::addColumn<QString>("onto");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("activePane");
        QTest::addColumn<QString>("lands");
        // Row 0 of the pane is the first story's title and its items follow. Above item 2 and
        // below item 1 are the same gap, so both expect row 2, and the old row 2 moves down to 3.
        QTest::newRow("above the second item, pane B active") << "item 2" << "above" << 1 << "at 2";
        QTest::newRow("above the second item, pane A active") << "item 2" << "above" << 0 << "at 2";
        QTest::newRow("below the first item, pane B active") << "item 1" << "below" << 1 << "at 2";
        // Dropping on a story appends to it: the copy becomes its last row, just ahead of the next
        // story. Dropping below the title makes it the first item instead, at row 1.
        QTest::newRow("on the first story") << "story 0" << "on" << 1 << "before story 1";
        QTest::newRow("below the first story's title") << "story 0" << "below" << 0 << "at 1";
        QTest::newRow("above the second story") << "story 1" << "above" << 1 << "before story 1";
        QTest::newRow("below the last row") << "nothing" << "below" << 0 << "at end";
    }

    void shouldLandDroppedMediaOnTheDropLine()
    {
        QFETCH(QString, onto);
        QFETCH(QString, where);
        QFETCH(int, activePane);
        QFETCH(QString, lands);
        WorkstationWindow window(station());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        station().settle();
        InventoryExplorerPanel* panel = window.inventoryPanel();
        PlaylistPane* pane = window.pane(0);
        auto* flat = pane->flatModel();
        // The trap of old: a row selected in the pane worked in last must not decide.
        PlaylistPane* active = window.pane(activePane);
        active->view()->setFocus();
        active->view()->setCurrentIndex(active->flatModel()->index(3, 0));
        // The drop has to arrive as inserted rows. A model reset would lose the operator's
        // selection and scroll position, so the count must stay at zero.
        QSignalSpy resets(flat, &QAbstractItemModel::modelReset);

        const QStringList before = column(*flat, 0).split(',');
        // Finds the flat row of the n-th story, counted from 0. A story is a row whose tree index
        // has no parent, and the counter moves only on such rows. With fewer stories the result is
        // -1.
        const auto storyRow = [&](int n) {
            int seen = -1;
            for (int r = 0; r < flat->rowCount(); ++r) {
                if (!pane->treeIndex(flat->index(r, 0)).parent().isValid() && ++seen == n)
                    return r;
            }
            return -1;
        };
        int row = -1;
        // The number follows the word: "item 2" gives flat row 2 directly, while "story 1" gives
        // the row of the second story.
        if (onto.startsWith("item "))
            row = onto.mid(5).toInt();
        else if (onto.startsWith("story "))
            row = storyRow(onto.mid(6).toInt());
        // Only the drop below the last row may go on without a row; for the others -1 would
        // silently test the wrong place.
        QVERIFY(onto == "nothing" || row >= 0);
        int expected = -1;
        // Worked out before the drop. "at 2" is row 2, "at end" is the old row count, and "before
        // story 1" is the row that story has now: if it stands at 4, the copy gets 4 and the story
        // moves to 5.
        if (lands.startsWith("at "))
            expected = lands == "at end" ? int(before.size()) : lands.mid(3).toInt();
        else
            expected = storyRow(lands.mid(13).toInt());

        const QString id = SimulatedStationDemo::clipMediaId();
        select(*panel, rowOf(*panel->model(), id));
        const QString slug = panel->model()->index(rowOf(*panel->model(), id), 3).data().toString();
        std::unique_ptr<QMimeData> drag(panel->dragData());
        // The dragged record must not name a target row; where the copy lands is decided by the
        // drop alone.
        QVERIFY(!playlist::Oxa_RecordListCodec::decode(drag->data(playlist::mime::INVENTORY_OBJECT))
                     .last()
                     .contains("inventoryDropRow"));

        QTreeView* view = pane->view();
        const QPoint at = viewdrop::pointOn(*view, row < 0 ? QModelIndex() : flat->index(row, 0), where);
        // For the drop below the last row the chosen point must really be empty space, or the test
        // would hit an item after all.
        QVERIFY(row >= 0 || !view->indexAt(at).isValid());
        QVERIFY(viewdrop::drop(*view, at, drag.get()));

        QStringList after = before;
        // Inserts the slug into the old column at the expected row. Comparing the whole column
        // shows that the copy is there once and that the other rows kept their order.
        after.insert(expected, slug);
        QCOMPARE(column(*flat, 0), after.join(','));
        QCOMPARE(resets.count(), 0);
        // Goes from the flat row to the tree index and on to the playlist node. The cast gives
        // null when the node is not an item, which the next check catches.
        const auto dropped = com::pelk::automation::news::framework::playlist::IItem::dyna_cast(
            pane->model()->nodeAt(pane->treeIndex(flat->index(expected, 0))));
        QVERIFY(dropped != xmog_null);
        QCOMPARE(util::toQString(dropped.getItemData().getObjID()), id);
        QCOMPARE(dropped.getItemData().getFormat().getValue(), 5);
        // What to play it on and for how long came with it: the clip's 80 s at 29.97 drop-frame.
        const auto duration = dropped.getItemData().getItemEdDur();
        QVERIFY(duration != xmog_null);
        // 80 times 30 gives 2400 frames, counted at the nominal rate of 30; that the duration is
        // drop-frame is checked separately.
        QCOMPARE(duration.getFrames(), 80 * 30LL);
        QVERIFY(duration.isDropFrame());
        const auto groupId = panel->model()->getChannelGroupID(rowOf(*panel->model(), id));
        QCOMPARE(util::identifierText(dropped.getItemData().getChannelGroupID()), util::identifierText(groupId));
        const auto group = com::pelk::automation::news::framework::channel::ChannelGroupProvider::getInstance()
                               .getChannelGroup(groupId);
        // No group, no channel list and an empty list all lead to an empty name, so media without
        // a channel must leave the item's channel empty too.
        const java::util::List channels = group == xmog_null ? java::util::List() : group.getChannels();
        const QString firstChannel =
            channels == xmog_null || channels.size() == 0
                ? QString()
                : util::toQString(
                      com::pelk::automation::news::framework::channel::IChannel::dyna_cast(channels.get(0)).getName());
        QCOMPARE(util::toQString(dropped.getItemData().getItemChannel()), firstChannel);
        QCOMPARE(pane->flatModel()->index(expected, 2).data().toString(), util::toQString(duration.toString()));
        // Taken out again, so that the next row of the table starts from the same rundown.
        const auto story = dropped.getParent();
        station().removeNode(dropped);
        // Brings the pane's model in line with the station after the removal, for the story
        // concerned only. The story was fetched while the item still belonged to it.
        pane->model()->refreshChildren(story);
    }

    void shouldIgnoreHostileInventoryPayloads_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QByteArray valid;
        {
            playlist::Oxa_NodeRecordList records{{{"objectId", "CLIP1"}, {"slug", "HOSTILE"}}};
            valid = playlist::Oxa_RecordListCodec::encode(records);
        }
        QTest::newRow("empty") << QByteArray();
        // A well-formed payload cut three bytes short, so it starts out readable and breaks off
        // only at the end.
        QTest::newRow("truncated") << valid.left(valid.size() - 3);
        QTest::newRow("garbage") << QByteArray::fromHex("ffffffff") + QByteArray(" not a record list");
        QTest::newRow("huge count") << QByteArray::fromHex("7fffffff00000001");
        QTest::newRow("odd string length") << QByteArray::fromHex("000000010000000100000003414243");
    }

    void shouldIgnoreHostileInventoryPayloads()
    {
        QFETCH(QByteArray, payload);
        WorkstationWindow window(station());
        PlaylistPane* pane = window.pane(0);
        auto* flat = pane->flatModel();
        // Watches the model during the refused drops, so a half-begun insertion is noticed even if
        // the column reads the same afterwards.
        QAbstractItemModelTester tester(flat, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString before = column(*flat, 0);
        QMimeData data;
        data.setData(playlist::mime::INVENTORY_OBJECT, payload);
        // Calls the model directly, without a view, in both forms Qt uses for a drop: between
        // rows, with a row number and no parent, and on a row, with -1 and that row as parent.
        // Each must answer false and leave the column unchanged.
        QVERIFY(!flat->dropMimeData(&data, Qt::CopyAction, 2, 0, QModelIndex()));
        QVERIFY(!flat->dropMimeData(&data, Qt::CopyAction, -1, 0, flat->index(0, 0)));
        QCOMPARE(column(*flat, 0), before);
    }
};

// Supplies main() with the application object and runs the slots. The moc output is included after
// it because the test class is declared in a source file and not in a header.
QTEST_MAIN(tst_inventory_panel)
#include "tst_inventory_panel.moc"
