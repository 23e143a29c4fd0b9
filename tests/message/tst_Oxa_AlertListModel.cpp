// The alert list model over the queue.

#include "message/Oxa_AlertListModel.h"
#include "message/Oxa_AlertQueue.h"
#include "util/Oxa_Resource.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QIcon>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace pelk::oxa::ui::message;

namespace {

// Draws the icon at 8x8 and reads a pixel in the middle. The test icons are filled with one
// colour, so that pixel tells which file was loaded. A decoration without an icon gives an invalid
// colour, which equals none of the icon colours.
QColor iconColour(const QVariant& decoration)
{
    return decoration.value<QIcon>().pixmap(8, 8).toImage().pixelColor(4, 4);
}

// Adds one alert and delivers it. The queue takes alerts in from its thread's event loop, so
// without processEvents() neither the queue nor a model would show it yet. The level and the
// display type are passed separately because the model uses them for different things: the
// emphasis and the icon.
void raise(Oxa_Alert::MessageType level, const QString& title, Oxa_Alert::MessageType display)
{
    Oxa_AlertQueue::getInstance().add(Oxa_Alert(level, title, "text", java::lang::Throwable(), display));
    QCoreApplication::processEvents();
}

} // namespace

// The models here are views of one process-wide queue, so the tests are tied together by its
// state. init() empties the queue but leaves its maximum size alone, so a test that changes the
// maximum sets it back to 128 itself. Alerts still on their way at the end of a test would reach
// the next one, which is why the tests run the event loop until their alerts have arrived.
class tst_Oxa_AlertListModel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_resources;

private Q_SLOTS:
    void initTestCase()
    {
        // One colour per level icon, so the test sees which one was chosen.
        const QMap<QString, QColor> icons{{"critical", Qt::red},     {"warning", Qt::yellow}, {"information", Qt::blue},
                                          {"success", Qt::green},    {"null_type", Qt::gray}};
        // QImage::save() creates no directories, so the level folder must exist first.
        QDir().mkpath(m_resources.filePath("pelk_oxa_ui_message/level"));
        for (auto it = icons.begin(); it != icons.end(); ++it) {
            QImage image(8, 8, QImage::Format_ARGB32);
            image.fill(it.value());
            QVERIFY(image.save(m_resources.filePath("pelk_oxa_ui_message/level/" + it.key() + ".png")));
        }
        // QTemporaryDir::path() ends without a slash, so one is added. The directory is a member
        // so that the icons stay on disk until the test object goes.
        Oxa_Resource::setResourcePath(m_resources.path() + '/');
    }

    // Runs before each test and each data row. clear() emits no signal, which does no harm here as
    // the tests build their models afterwards.
    void init() { Oxa_AlertQueue::getInstance().clear(); }

    void shouldShowAnEmptyQueueAsNoRows()
    {
        Oxa_AlertListModel model;
        // The tester follows the model's signals and turns an inconsistency, such as a row count
        // that does not fit the announced rows, into a test failure. It is declared after the
        // model so that it is destroyed first.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 3);
        QVERIFY(model.headerData(0, Qt::Horizontal).toString().isEmpty());
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("TIME"));
        // The section alone decides the text: asking with the vertical orientation gives the
        // column title as well.
        QCOMPARE(model.headerData(2, Qt::Vertical).toString(), QStringLiteral("TITLE"));
        QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
        // Section 3 is one past the last column and gets an empty title.
        QVERIFY(model.headerData(3, Qt::Horizontal).toString().isEmpty());
    }

    void shouldShowIconTimeAndTitle()
    {
        Oxa_AlertListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &Oxa_AlertListModel::inserted);
        QSignalSpy rowsInserted(&model, &QAbstractItemModel::rowsInserted);
        raise(Oxa_Alert::CRITICAL, "Server down", Oxa_Alert::SUCCESS);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(rowsInserted.count(), 1);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(iconColour(model.index(0, 0).data(Qt::DecorationRole)), QColor(Qt::green)); // by display type
        QVERIFY(!model.index(0, 1).data(Qt::DecorationRole).isValid());
        const Oxa_Alert alert = model.getAlertByIndex(0);
        // The expected text is made from the alert's own time, so the check does not depend on
        // when the test runs.
        QCOMPARE(model.index(0, 1).data().toString(),
                 QLocale::system().toString(alert.getDateTime().time(), QLocale::ShortFormat));
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("Server down"));
        QCOMPARE(model.index(0, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("Server down"));
        QVERIFY(!model.index(0, 0).data().isValid());
        // A row that does not exist gives a default alert, known by its NULL_TYPE level.
        QCOMPARE(model.getAlertByIndex(5).getLevel(), Oxa_Alert::NULL_TYPE);
    }

    void shouldEmphasiseOnlyTheNewestRowByLevel()
    {
        Oxa_AlertListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        raise(Oxa_Alert::INFORMATION, "first", Oxa_Alert::INFORMATION);
        // Level and display type are chosen to disagree, so the colour shows which of the two the
        // model went by. Critical and warning levels give the red (176, 73, 76), information gives
        // white, and rows above the newest have no colour.
        raise(Oxa_Alert::CRITICAL, "second", Oxa_Alert::SUCCESS); // red by level, not display type
        QVERIFY(!model.index(1, 2).data(Qt::BackgroundRole).isValid()); // emphasis off
        // Takes effect on rows already there: row 1 turns red without a new alert.
        model.setLastAlertEmphasis(true);
        QCOMPARE(model.index(1, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(176, 73, 76));
        QCOMPARE(model.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(176, 73, 76));
        QVERIFY(!model.index(0, 2).data(Qt::BackgroundRole).isValid());
        raise(Oxa_Alert::INFORMATION, "third", Oxa_Alert::WARNING); // white by level
        QCOMPARE(model.index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QVERIFY(!model.index(1, 1).data(Qt::BackgroundRole).isValid());
        // The reverse of the second alert: the warning level turns the row red although its
        // display type is information.
        raise(Oxa_Alert::WARNING, "fourth", Oxa_Alert::INFORMATION);
        QCOMPARE(model.index(3, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(176, 73, 76));
    }

    void shouldAnnounceDroppedAndAddedRowsExactly()
    {
        auto& queue = Oxa_AlertQueue::getInstance();
        // With room for three, a, b and c fill rows 0 to 2. Then d pushes out a: b moves from row
        // 1 to 0, c from 2 to 1, and d becomes row 2.
        queue.setMaxSize(3);
        Oxa_AlertListModel model;
        model.setLastAlertEmphasis(true);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy added(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // After each inserted the model already shows that alert as its last row.
        QStringList shownAtSignal;
        // Reads the model from inside the signal, as a view might, and pairs the announced title
        // with that of the last row. "d=d" shows that the removal of a and the insertion of d were
        // both complete by then.
        connect(&model, &Oxa_AlertListModel::inserted, this, [&](const Oxa_Alert& alert) {
            const QModelIndex last = model.index(model.rowCount() - 1, 2);
            shownAtSignal << QStringLiteral("%1=%2").arg(alert.getTitle(), last.data().toString());
        });
        raise(Oxa_Alert::INFORMATION, "a", Oxa_Alert::INFORMATION);
        raise(Oxa_Alert::INFORMATION, "b", Oxa_Alert::INFORMATION);
        // Taken while b is in row 1. Qt moves a persistent index when rows are removed through the
        // model's begin and end calls; after a reset it would be invalid.
        const QPersistentModelIndex b = model.index(1, 2);
        raise(Oxa_Alert::INFORMATION, "c", Oxa_Alert::INFORMATION);
        raise(Oxa_Alert::CRITICAL, "d", Oxa_Alert::CRITICAL);
        // Set back before the checks, because a failing QCOMPARE leaves the function at once. A
        // larger maximum brings nothing back, so three rows remain.
        queue.setMaxSize(128);

        QCOMPARE(shownAtSignal, (QStringList{"a=a", "b=b", "c=c", "d=d"}));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(added.count(), 4);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 0); // the oldest row left the top
        QCOMPARE(removed.at(0).at(2).toInt(), 0);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("b"));
        QCOMPARE(b.row(), 0); // a view's selection follows its alert
        QCOMPARE(b.data().toString(), QStringLiteral("b"));
        // This is c: it was the newest in row 2 and stands in row 1 once a has gone.
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 1); // the former newest row lost its colour
        QVERIFY(!model.index(1, 0).data(Qt::BackgroundRole).isValid());
        QCOMPARE(model.index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(176, 73, 76));
        // The receiver uses local variables by reference, while its context object, the test,
        // lives on after this function.
        disconnect(&model, nullptr, this, nullptr);
    }

    void shouldAnnounceEachDeliverySliceOnce_data()
    {
        // The queue keeps 3; the alerts arrive in one slice.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("arriving");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("removed"); // rows that leave the top in the one removal
        QTest::addColumn<int>("added");   // rows that join at the end in the one insertion
        // One old and two new alerts make three, just what the queue keeps, so no removal is
        // announced.
        QTest::newRow("room for all") << QStringList{"x"} << QStringList{"a", "b"} << QStringList{"x", "a", "b"} << 0
                                      << 2;
        // Two and two make four, one too many: x leaves and y moves up to row 0.
        QTest::newRow("some old ones go") << QStringList{"x", "y"} << QStringList{"a", "b"}
                                          << QStringList{"y", "a", "b"} << 1 << 2;
        // Two old and six new make eight, of which the last three stay. x and y are removed as
        // rows; a, b and c never become rows, so three insertions are announced, not six.
        QTest::newRow("all old ones and some new ones go")
            << QStringList{"x", "y"} << QStringList{"a", "b", "c", "d", "e", "f"} << QStringList{"d", "e", "f"} << 2
            << 3;
    }

    void shouldAnnounceEachDeliverySliceOnce()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, arriving);
        QFETCH(QStringList, shown);
        QFETCH(int, removed);
        QFETCH(int, added);
        auto& queue = Oxa_AlertQueue::getInstance();
        queue.setMaxSize(3);
        // A guard rather than a plain call at the end, because a failing check returns early and
        // would leave the maximum at 3 for the tests that follow.
        const auto restore = qScopeGuard([&] { queue.setMaxSize(128); });
        // Delivered before the model exists, so the model has to pick these rows up from the queue
        // when it is built.
        for (const QString& title : before)
            raise(Oxa_Alert::INFORMATION, title, Oxa_Alert::INFORMATION);
        Oxa_AlertListModel model;
        model.setLastAlertEmphasis(true);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QPersistentModelIndex newestBefore = model.index(model.rowCount() - 1, 2);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        QStringList reemitted;
        connect(&model, &Oxa_AlertListModel::inserted, this, [&](const Oxa_Alert& alert) {
            reemitted << alert.getTitle();
            // In a lambda a failing QCOMPARE returns from the lambda alone; the failure is still
            // recorded for the test.
            QCOMPARE(model.rowCount(), shown.size()); // re-emitted once the slice is shown
        });
        // Added without running events in between, so that they arrive together. raise() would
        // deliver them one by one and give one insertion per alert.
        for (const QString& title : arriving)
            queue.add(Oxa_Alert(Oxa_Alert::WARNING, title, "text", java::lang::Throwable()));
        QCoreApplication::processEvents();
        disconnect(&model, nullptr, this, nullptr);

        // The signal covers the whole slice, including alerts that were pushed out before they
        // could become rows.
        QCOMPARE(reemitted, arriving);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(removals.count(), removed ? 1 : 0);
        if (removed) {
            QCOMPARE(removals.at(0).at(1).toInt(), 0);
            QCOMPARE(removals.at(0).at(2).toInt(), removed - 1);
        }
        QCOMPARE(insertions.count(), 1);
        // New rows start after the old ones that stayed. For "some old ones go" that is 2 - 1 = 1,
        // and the last new row is 1 + 2 - 1 = 2. When all the old ones go, the range is 0 to 2.
        QCOMPARE(insertions.at(0).at(1).toInt(), before.size() - removed);
        QCOMPARE(insertions.at(0).at(2).toInt(), before.size() - removed + added - 1);
        QStringList titles;
        for (int row = 0; row < model.rowCount(); ++row)
            titles << model.index(row, 2).data().toString();
        QCOMPARE(titles, shown);
        // A row that stays keeps its index (a view's selection follows it) and loses the emphasis.
        if (newestBefore.isValid()) {
            QCOMPARE(newestBefore.data().toString(), before.last());
            QVERIFY(!newestBefore.sibling(newestBefore.row(), 0).data(Qt::BackgroundRole).isValid());
        }
        QCOMPARE(model.index(model.rowCount() - 1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(176, 73, 76));
    }

    void shouldLeaveRoomInEachSliceForAnnouncingIt()
    {
        // Receivers of the model's signal that take long per alert: what announcing cost per alert in
        // the slices before is counted into the next ones, so that a slice and its announcing together
        // stay short. The first slices, while the cost is still being learnt, may be long.
        constexpr int count = 30000;
        // 30,000 alerts at 30 us each keep the receiver busy for at least 0.9 s in total, far more
        // than one slice may take.
        constexpr qint64 receiverNs = 30'000;
        auto& queue = Oxa_AlertQueue::getInstance();
        Oxa_AlertListModel model;
        QList<int> slices; // alerts re-emitted per announced slice
        int reemitted = 0;
        // A new counter for each announced slice. The receiver below adds to the last one, so it
        // relies on the rows being announced before their alerts are re-emitted.
        connect(&model, &QAbstractItemModel::rowsInserted, this, [&] { slices << 0; });
        connect(&model, &Oxa_AlertListModel::inserted, this, [&](const Oxa_Alert&) {
            ++slices.last();
            ++reemitted;
            QElapsedTimer busy;
            busy.start();
            // Spins instead of sleeping, since a sleep this short may last much longer than asked
            // and would distort the cost being learnt.
            while (busy.nsecsElapsed() < receiverNs) {
            }
        });
        std::thread producer([&] {
            for (int i = 0; i < count; ++i)
                queue.add(Oxa_Alert(Oxa_Alert::INFORMATION, QString::number(i), "text", java::lang::Throwable()));
        });
        // This thread runs no events while it waits here, so the alerts pile up and the slices are
        // cut from a full backlog.
        producer.join();
        QTRY_COMPARE_WITH_TIMEOUT(reemitted, count, 60000);
        disconnect(&model, nullptr, this, nullptr);
        // At 20 us or more counted per alert a 6 ms slice holds at most 300; its last batch may double it.
        QVERIFY2(slices.size() > 20, qPrintable(QString::number(slices.size())));
        // The first eight slices are left out, as the cost is still being learnt in them. More
        // than 20 slices, checked above, means that at least 13 are left to look at.
        for (int i = 8; i < slices.size(); ++i)
            QVERIFY2(slices.at(i) <= 600, qPrintable(QStringLiteral("slice %1: %2").arg(i).arg(slices.at(i))));
    }

    void shouldReemitInOrderWhileAReceiverRunsAnEventLoop()
    {
        // A receiver of the model's signal opens a nested loop on the first alert, in which a later
        // slice is delivered: the model still re-emits every alert once, in the queue's order.
        auto& queue = Oxa_AlertQueue::getInstance();
        Oxa_AlertListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList reemitted;
        connect(&model, &Oxa_AlertListModel::inserted, this, [&](const Oxa_Alert& alert) {
            reemitted << alert.getTitle();
            // Opening the loop for the first alert alone keeps the nesting at one level.
            if (alert.getTitle() != QStringLiteral("first"))
                return;
            // Added before the loop starts, so that it is waiting when the loop runs. At that
            // moment "second" has not been re-emitted yet.
            queue.add(Oxa_Alert(Oxa_Alert::WARNING, "later", "text", java::lang::Throwable()));
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
        });
        for (const char* title : {"first", "second"})
            queue.add(Oxa_Alert(Oxa_Alert::WARNING, title, "text", java::lang::Throwable()));
        QTRY_COMPARE(reemitted.size(), 3);
        // One more round of events, so that an alert re-emitted twice would show up in the
        // comparison.
        QCoreApplication::processEvents();
        disconnect(&model, nullptr, this, nullptr);
        // "later" reaches the model while "first" is still being handled, yet it has to come after
        // "second", which was queued before it.
        QCOMPARE(reemitted, (QStringList{"first", "second", "later"}));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(2, 2).data().toString(), QStringLiteral("later"));
    }

    void shouldShowAlertsTheQueueCannotKeepOnlyInTheSignal()
    {
        auto& queue = Oxa_AlertQueue::getInstance();
        raise(Oxa_Alert::INFORMATION, "kept", Oxa_Alert::INFORMATION);
        Oxa_AlertListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 1);
        QSignalSpy inserted(&model, &Oxa_AlertListModel::inserted);
        // The smaller maximum is applied at the next insertion, so "kept" stays until "gone"
        // arrives. That delivery removes the one and cannot keep the other: one signal, no rows.
        queue.setMaxSize(0);
        raise(Oxa_Alert::WARNING, "gone", Oxa_Alert::WARNING);
        queue.setMaxSize(128);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.rowCount(), 0);
        // Cleared behind the model's back: the next alert brings the model back in step.
        raise(Oxa_Alert::WARNING, "one", Oxa_Alert::WARNING);
        raise(Oxa_Alert::WARNING, "two", Oxa_Alert::WARNING);
        // Sends no signal, so the model still counts two rows until the next delivery. The result
        // must then be one row, not three.
        queue.clear();
        raise(Oxa_Alert::WARNING, "three", Oxa_Alert::WARNING);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("three"));
    }

    void shouldClearTheQueueAndReset()
    {
        Oxa_AlertListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        raise(Oxa_Alert::WARNING, "a", Oxa_Alert::WARNING);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // Unlike clear() on the queue, clearing through the model empties the queue and also
        // announces a reset, exactly one, so views drop their rows at once.
        model.clearAlerts();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(Oxa_AlertQueue::getInstance().size(), 0);
        QCOMPARE(resets.count(), 1);
    }

    void shouldFollowQueueResets()
    {
        Oxa_AlertListModel a;
        Oxa_AlertListModel b;
        QSignalSpy resets(&b, &QAbstractItemModel::modelReset);
        // Emitted by hand, because clear() on the queue does not send it.
        Q_EMIT Oxa_AlertQueue::getInstance().contentsReset();
        QCOMPARE(resets.count(), 1);
        // One alert has to reach both models, as they share the queue.
        raise(Oxa_Alert::SUCCESS, "both see it", Oxa_Alert::SUCCESS);
        QCOMPARE(a.rowCount(), 1);
        QCOMPARE(b.index(0, 2).data().toString(), QStringLiteral("both see it"));
    }
};

// Pixmaps and icons need a GUI application object, so the macro for tests without a GUI would not
// do here.
QTEST_MAIN(tst_Oxa_AlertListModel)
#include "tst_Oxa_AlertListModel.moc"
