// The event guard and the primary window.

#include "ModalDriver.h"

#include "base/Oxa_ApplicationBase.h"
#include "base/Oxa_QEventObject.h"
#include "message/Oxa_AlertQueue.h"
#include "util/Oxa_JavaString.h"

#include "java/lang/Integer.h"
#include "java/lang/Throwable.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/VirtualMachine.h"

#include <QMainWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <QAbstractButton>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <boost/make_shared.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

using namespace pelk::oxa::ui;
using message::Oxa_Alert;
using message::Oxa_AlertQueue;
using pelk::sim::VirtualMachine;
using pelk::sim::VmState;

namespace {

enum class Throw
{
    Standard,
    Integer,
    JavaThrowable
};

// Throws from its event handler, whatever event it gets.
class Thrower : public QObject
{
public:
    Throw what = Throw::Standard;
    // Keeps the thrown object, so that a test can check that the alert and the log record carry
    // this very object.
    java::lang::Throwable thrown;
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        // Only User and Timer events lead to a throw. Others, such as those Qt sends for its own
        // housekeeping, get the normal handling of QObject.
        if (e->type() != QEvent::User && e->type() != QEvent::Timer)
            return QObject::event(e);
        // Counted before the throw, so failed deliveries are included.
        ++handled;
        switch (what) {
        case Throw::Standard:
            throw std::runtime_error("handler failed");
        case Throw::Integer:
            throw 42;
        case Throw::JavaThrowable:
            // The object is a NullPointerException, but it is thrown as the Throwable that the
            // member is declared as. Its real type must survive inside, which
            // shouldNameOxaEventAndCarryThrowable checks with dyna_cast.
            thrown = java::lang::NullPointerException(util::toJavaString("no node"));
            throw thrown;
        }
        return true;
    }
};

// Delivers one throwing event through the guard on a thread of its own; the receiver lives there.
bool failOnWorkerThread()
{
    // Created here so that it belongs to the calling thread: sendEvent may only deliver to objects
    // of the thread it is called on. The return value is the guard's answer, false after a throw.
    Thrower thrower;
    QEvent event(QEvent::Timer);
    return QCoreApplication::sendEvent(&thrower, &event);
}

QList<QMessageBox*> openBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A box that was closed may still exist for a moment, so only visible ones count as open.
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

class ThrowingListener : public Oxa_AlertQueue::IListener
{
public:
    void alertInserted(const Oxa_Alert& alert) override
    {
        // Fails on the alert titled "bad", or on each alert once always is set, which includes the
        // alerts the guard raises itself.
        if (alert.getTitle() == QStringLiteral("bad") || always)
            throw std::runtime_error("listener failed");
    }
    bool always = false;
};

// Runs the event loop until the queue has had nothing to deliver for a while, or a bounded number of
// turns has passed (a queue fed without end never gets there).
void drainEvents()
{
    // All 500 turns are run, whether or not the queue goes idle earlier. A turn with nothing
    // pending returns at once.
    for (int turn = 0; turn < 500; ++turn)
        QCoreApplication::processEvents();
}

int guardLogLines()
{
    // Counts the log records written under the guard's own logger name; records of other loggers
    // are ignored.
    int lines = 0;
    for (const auto& r : pelk::sim::NativeLog::records())
        lines += r.logger == "pelk.oxa.ui.base" ? 1 : 0;
    return lines;
}

} // namespace

// The alert queue, the state of the virtual machine and the native log are shared by all tests.
// With the machine running, the guard reports a failure as a log record and an alert; with the
// machine absent or shutting down, it shows a message box. The state a test sets thus decides
// where it must look. shouldReportFailuresOnManyThreadsAtOnce has to stay the first test, as it
// needs the guard's first failure.
class tst_Oxa_ApplicationBase : public QObject
{
    Q_OBJECT

private:
    // Delivers one event through the guard, returns notify's answer and the alert it raised.
    bool deliver(QObject* receiver, QEvent* event, Oxa_Alert* alert)
    {
        // The spy is in place before the event is sent, so the alert of this very failure can't be
        // missed.
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        const bool result = QCoreApplication::sendEvent(receiver, event);
        if (alert) {
            // wait() succeeds only for a signal that arrives while it waits, so this relies on the
            // queue delivering from the event loop and not inside sendEvent. On a timeout the
            // caller's alert stays untouched and its comparisons fail.
            if (!inserted.wait(2000))
                return result;
            *alert = qvariant_cast<Oxa_Alert>(inserted.at(0).at(0));
        }
        return result;
    }

private Q_SLOTS:
    void init()
    {
        // Makes running the default, so a test that wants message boxes must change the state
        // itself. The log is cleared for the tests that count records, but the alert queue keeps
        // its alerts from test to test.
        VirtualMachine::setState(VmState::Running);
        pelk::sim::NativeLog::clear();
    }

    void cleanup() { VirtualMachine::setState(VmState::Absent); }

    // First of all: the guard's alerter is created by the first failure, here on eight threads at once.
    void shouldReportFailuresOnManyThreadsAtOnce()
    {
        constexpr int threadCount = 8;
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        // Works as a starting gate: each thread counts itself in and then spins until all eight
        // have arrived, so that their first failures hit the guard together.
        std::atomic<int> waiting{threadCount};
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&] {
                --waiting;
                while (waiting.load() > 0) {
                }
                QVERIFY(!failOnWorkerThread());
            });
        }
        for (auto& t : threads)
            t.join();
        const auto records = pelk::sim::NativeLog::records();
        // Checked right after the join, without running the event loop: a failure is logged on the
        // thread where it happens, giving eight records for eight threads.
        QCOMPARE(int(records.size()), threadCount);
        for (const auto& r : records)
            QCOMPARE(QString::fromStdString(r.logger), QStringLiteral("pelk.oxa.ui.base"));
        // The alerts, unlike the log records, arrive through the event loop, so they need a wait
        // that keeps it turning.
        QTRY_COMPARE(inserted.count(), threadCount);
    }

    void shouldKeepDeliveringAlertsAfterAReceiverThrows_data()
    {
        QTest::addColumn<bool>("listener");
        QTest::newRow("queue listener") << true;
        QTest::newRow("slot of inserted") << false;
    }

    void shouldKeepDeliveringAlertsAfterAReceiverThrows()
    {
        QFETCH(bool, listener);
        auto& queue = Oxa_AlertQueue::getInstance();
        QStringList seen;
        // Connected before the throwing slot. Slots run in the order of connection, so this one
        // still notes the "bad" alert before the other one throws.
        const auto record = connect(&queue, &Oxa_AlertQueue::inserted, this,
                                    [&](const Oxa_Alert& alert) { seen << alert.getTitle(); });
        auto throwing = boost::make_shared<ThrowingListener>();
        QMetaObject::Connection thrower;
        if (listener) {
            queue.addListener(throwing);
        } else {
            thrower = connect(&queue, &Oxa_AlertQueue::inserted, this, [](const Oxa_Alert& alert) {
                if (alert.getTitle() == QStringLiteral("bad"))
                    throw std::runtime_error("slot failed");
            });
        }
        // The failing alert sits in the middle, so the test sees both that earlier ones are
        // unaffected and that later ones still arrive.
        for (const char* title : {"one", "bad", "three"})
            queue.add(Oxa_Alert(Oxa_Alert::INFORMATION, QString::fromLatin1(title), QStringLiteral("x"),
                                java::lang::Throwable()));
        // The guard's report comes after the three alerts, so its arrival means that the burst is
        // through.
        QTRY_VERIFY(seen.contains(QStringLiteral("Unexpected exception")));
        QCoreApplication::processEvents();
        throwing.reset();
        disconnect(record);
        disconnect(thrower);
        // The failing delivery is the only one affected; the guard's own alert follows the rest.
        const QStringList expected = listener ? QStringList{"one", "three", "Unexpected exception"}
                                              : QStringList{"one", "bad", "three", "Unexpected exception"};
        // With a listener, "bad" is taken out before comparing, so the result does not depend on
        // whether the signal went out for it.
        if (listener)
            seen.removeAll(QStringLiteral("bad"));
        QCOMPARE(seen, expected);
        QCOMPARE(queue.getAlerts().constLast().getTitle(), QStringLiteral("Unexpected exception"));
    }

    void shouldReportAReceiverThatFailsOnEveryAlertOncePerBurst_data()
    {
        QTest::addColumn<bool>("listener");
        QTest::addColumn<int>("raised");
        // The receiver fails on the raised alerts and on the guard's first report of it.
        QTest::addColumn<int>("repeats");
        QTest::newRow("slot, one alert") << false << 1 << 1;
        // Three alerts plus the guard's first report make four failures. The first is reported in
        // full, which leaves 3 repeats. With one alert it is two failures and 1 repeat.
        QTest::newRow("slot, three alerts") << false << 3 << 3;
        QTest::newRow("listener, three alerts") << true << 3 << 3;
    }

    void shouldReportAReceiverThatFailsOnEveryAlertOncePerBurst()
    {
        // Reported once, with the repeats counted in one summary; its failure on that summary is not
        // fed back again.
        QFETCH(bool, listener);
        QFETCH(int, raised);
        QFETCH(int, repeats);
        auto& queue = Oxa_AlertQueue::getInstance();
        // Earlier tests leave alerts behind, and the loop over getAlerts() below must find only
        // those of this test.
        queue.clear();
        QList<Oxa_Alert> seen;
        // Connected ahead of the throwing slot, so in the slot rows it sees everything: with three
        // alerts raised, those three, the first report and the summary, five in all.
        const auto record = connect(&queue, &Oxa_AlertQueue::inserted, this, [&](const Oxa_Alert& a) { seen << a; });
        auto throwing = boost::make_shared<ThrowingListener>();
        throwing->always = true;
        QMetaObject::Connection thrower;
        if (listener)
            queue.addListener(throwing);
        else
            thrower = connect(&queue, &Oxa_AlertQueue::inserted, this,
                              [](const Oxa_Alert&) { throw std::runtime_error("slot failed"); });
        // A failed comparison returns from the test early. Without this guard, the throwing slot
        // would stay connected and disturb later tests, and the recording slot would write to a
        // list that no longer exists.
        const auto cleanUp = qScopeGuard([&] {
            throwing.reset();
            disconnect(record);
            disconnect(thrower);
        });
        for (int i = 0; i < raised; ++i)
            queue.add(Oxa_Alert(Oxa_Alert::INFORMATION, QStringLiteral("alert %1").arg(i), QStringLiteral("x"),
                                java::lang::Throwable()));
        drainEvents();

        // One line for the first report and one for the summary, however many alerts were raised.
        QCOMPARE(guardLogLines(), 2);
        QStringList guardTexts;
        for (const Oxa_Alert& alert : queue.getAlerts()) {
            if (alert.getTitle() == QStringLiteral("Unexpected exception"))
                guardTexts << alert.getText();
        }
        const QString failure = QStringLiteral("non-Java exception thrown from event handler: Qt internal event");
        // The order matters too: the plain report comes first, then the summary, which repeats its
        // text and adds the count on a new line.
        QCOMPARE(guardTexts,
                 (QStringList{failure, failure + QStringLiteral("\nThe same failure came %1 more time(s) while "
                                                                "alerts were delivered.")
                                                     .arg(repeats)}));
        const auto records = pelk::sim::NativeLog::records();
        // The log line names the message index of the last alert, the summary, so a log entry can
        // be matched with its alert.
        QCOMPARE(QString::fromStdString(records.back().englishMessage),
                 QStringLiteral("Alert %1: non-java exception thrown from event handler: Qt internal event (repeated "
                                "%2 more times while alerts were delivered)")
                     .arg(queue.getAlerts().constLast().getMessageIndex())
                     .arg(repeats));
        // A slot fails where the signal goes out: the receivers of inserted() after it miss the alert;
        // a listener fails before the signal: nobody hears of the alert.
        if (!listener)
            QCOMPARE(seen.size(), raised + 2);
    }

    void shouldReportAgainInTheNextBurst()
    {
        // Once the queue has been idle, the same receiver failing again is news.
        auto& queue = Oxa_AlertQueue::getInstance();
        // Fails on "bad" only, not on the guard's own report. Each burst therefore has a single
        // failure and needs no summary.
        const auto thrower = connect(&queue, &Oxa_AlertQueue::inserted, this, [](const Oxa_Alert& alert) {
            if (alert.getTitle() == QStringLiteral("bad"))
                throw std::runtime_error("slot failed");
        });
        for (int burst = 0; burst < 2; ++burst) {
            queue.add(Oxa_Alert(Oxa_Alert::INFORMATION, QStringLiteral("bad"), QStringLiteral("x"),
                                java::lang::Throwable()));
            // Letting the queue go idle ends the burst. Without it, the second failure could count
            // as a repeat of the first.
            drainEvents();
        }
        // Disconnected before the comparison, so a failing check leaves no throwing slot behind.
        // The two lines expected below are one for each burst.
        disconnect(thrower);
        QCOMPARE(guardLogLines(), 2);
    }

    void shouldShowTheBoxOfAWorkerThreadsFailureOnTheGuiThread()
    {
        // Without a virtual machine the failure goes to a message box, which may only be shown on
        // the GUI thread.
        VirtualMachine::setState(VmState::Absent);
        QString title, text;
        ModalDriver driver(ModalDriver::clickButton(QStringLiteral("&OK"), &title, &text));
        // Shared with the worker, which is detached and may outlive this function if the wait
        // below runs out.
        auto answered = std::make_shared<std::promise<bool>>();
        auto worker = answered->get_future();
        // Detached: a worker held up by a box of its own must fail the test, not hang it.
        std::thread([answered] { answered->set_value(failOnWorkerThread()); }).detach();
        // This wait blocks the GUI thread without running its event loop, so no box can open
        // meanwhile. The worker must therefore get its answer without waiting for the box to be
        // shown or closed.
        QVERIFY(worker.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
        QVERIFY(!worker.get());
        // Here the event loop runs again, and the box handed over by the worker can open and be
        // answered.
        QTRY_VERIFY(driver.handled());
        QCOMPARE(title, QStringLiteral("Unexpected exception"));
        QCOMPARE(text, QStringLiteral("non-Java exception thrown from event handler: Qt internal event"));
        // Waits until the box is really gone, so that it can't get in the way of the next test.
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    void shouldShowOneBoxAtATimeAndCountTheFailuresMeanwhile()
    {
        VirtualMachine::setState(VmState::Absent);
        Thrower thrower;
        QStringList texts;
        int mostOpenAtOnce = 0;
        // Answers every box: the first one only after five more failures have arrived while it is open.
        QTimer answerer;
        // The timer keeps firing while a box is open, because a modal box runs an event loop of
        // its own. That lets the test act from inside the blocked sendEvent below.
        answerer.setInterval(10);
        connect(&answerer, &QTimer::timeout, this, [&] {
            const QList<QMessageBox*> boxes = openBoxes();
            mostOpenAtOnce = std::max(mostOpenAtOnce, int(boxes.size()));
            if (boxes.isEmpty())
                return;
            QMessageBox* box = boxes.last();
            // The first box stays open for another 200 milliseconds, during which the timer finds
            // it many times. The mark keeps it from being handled twice.
            if (box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            texts << box->text();
            if (texts.size() == 1) {
                // The events are posted, not sent, so the five failures happen in the box's own
                // event loop after this slot has returned.
                for (int i = 0; i < 5; ++i)
                    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
                // Leaves time for the five failures to arrive before the box closes. With the box
                // as context, the click is dropped if the box is destroyed first.
                QTimer::singleShot(200, box, [box] { box->button(QMessageBox::Ok)->click(); });
            } else {
                for (QMessageBox* b : boxes)
                    b->button(QMessageBox::Ok)->click();
            }
        });
        answerer.start();
        QEvent event(QEvent::Timer);
        // Returns only after the boxes have been answered, the one with the count included: the
        // timer that answers them is stopped right after, and the texts are compared without
        // running the loop again.
        QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));
        answerer.stop();
        // The event sent directly plus the five posted ones.
        QCOMPARE(thrower.handled, 6);
        QCOMPARE(mostOpenAtOnce, 1);
        QCOMPARE(texts, (QStringList{"non-Java exception thrown from event handler: Qt internal event",
                                     "Further unexpected exceptions while this message was open: 5"}));
    }

    void shouldTurnNonJavaExceptionIntoWarningAlert_data()
    {
        // Held as int because Throw is not declared as a type for QVariant; the test casts it
        // back.
        QTest::addColumn<int>("what");
        QTest::newRow("standard exception") << int(Throw::Standard);
        QTest::newRow("integer") << int(Throw::Integer);
    }

    void shouldTurnNonJavaExceptionIntoWarningAlert()
    {
        QFETCH(int, what);
        Thrower thrower;
        thrower.what = Throw(what);
        QEvent event(QEvent::Timer);
        Oxa_Alert alert;
        QVERIFY(!deliver(&thrower, &event, &alert));
        // The guard answers false but does not deliver the event a second time.
        QCOMPARE(thrower.handled, 1);
        QCOMPARE(alert.getLevel(), Oxa_Alert::WARNING);
        QCOMPARE(alert.getDisplayType(), Oxa_Alert::WARNING);
        QCOMPARE(alert.getTitle(), QStringLiteral("Unexpected exception"));
        QCOMPARE(alert.getText(), QStringLiteral("non-Java exception thrown from event handler: Qt internal event"));
        // A plain C++ exception has no Java object to hand on, so the alert has no cause.
        QVERIFY(alert.getCause() == xmog_null);
        // The log has a wording of its own, kept in English and with "non-java" in lower case,
        // while the alert's text says "non-Java". Both spellings are part of what is checked.
        QCOMPARE(alert.getEnglishLogMessage(),
                 QStringLiteral("Alert %1: non-java exception thrown from event handler: Qt internal event")
                     .arg(alert.getMessageIndex()));

        const auto records = pelk::sim::NativeLog::records();
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(QString::fromStdString(records[0].logger), QStringLiteral("pelk.oxa.ui.base"));
        QCOMPARE(QString::fromStdString(records[0].level), QStringLiteral("WARNING"));
    }

    void shouldNameOxaEventAndCarryThrowable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reported");
        QTest::newRow("named") << "Oxa_TallyStateClient.tallyStatusChanged"
                               << "Oxa_TallyStateClient.tallyStatusChanged";
        // An event object without a name is still told apart from Qt's own events, which are
        // reported as "Qt internal event".
        QTest::newRow("anonymous") << "" << "anonymous Oxa event";
    }

    void shouldNameOxaEventAndCarryThrowable()
    {
        QFETCH(QString, name);
        QFETCH(QString, reported);
        Thrower thrower;
        thrower.what = Throw::JavaThrowable;
        base::Oxa_QEventObject event(java::util::EventObject(java::lang::Integer(1)), name);
        Oxa_Alert alert;
        QVERIFY(!deliver(&thrower, &event, &alert));
        QCOMPARE(alert.getText(), QStringLiteral("java::lang::Throwable thrown from event handler: ") + reported);
        // The cause must be the very object that was thrown, not a new one made from its message.
        QVERIFY(alert.getCause().isSameObject(thrower.thrown));
        // The exception was thrown as a plain Throwable, so this checks that its real type can
        // still be recovered from the alert.
        QVERIFY(java::lang::NullPointerException::dyna_cast(alert.getCause()) != xmog_null);
        QVERIFY(pelk::sim::NativeLog::records().at(0).cause.isSameObject(thrower.thrown));
    }

    void shouldReturnHandlerResultWhenNothingThrows()
    {
        struct Answerer : QObject
        {
            // The guard must pass the handler's answer on unchanged, so both values are tried: a
            // guard with a fixed answer would fail one of them.
            bool answer = false;
            bool event(QEvent*) override { return answer; }
        } answerer;
        // Lives on the stack and is sent twice, which works because sendEvent does not take
        // ownership of the event.
        QEvent event(QEvent::User);
        // With no alert asked for, deliver() returns without waiting for one.
        QVERIFY(!deliver(&answerer, &event, nullptr));
        answerer.answer = true;
        QVERIFY(deliver(&answerer, &event, nullptr));
    }

    void shouldShowMessageBoxWhenFrameworkIsGone_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("no virtual machine") << int(VmState::Absent);
        QTest::newRow("shutting down") << int(VmState::ShuttingDown);
    }

    void shouldShowMessageBoxWhenFrameworkIsGone()
    {
        QFETCH(int, state);
        // Replaces the running state set by init(). Both rows must lead to the box, since shutting
        // down counts as gone just like an absent machine.
        VirtualMachine::setState(VmState(state));
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        QString title, text, defaultButton;
        QStringList buttons;
        // Set up before the failure, because sendEvent does not return until the box has been
        // answered.
        ModalDriver driver(ModalDriver::clickButton(QStringLiteral("&OK"), &title, &text, &buttons, &defaultButton));

        Thrower thrower;
        QEvent event(QEvent::Timer);
        QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));

        QVERIFY(driver.handled());
        QCOMPARE(title, QStringLiteral("Unexpected exception"));
        QCOMPARE(text, QStringLiteral("non-Java exception thrown from event handler: Qt internal event"));
        QCOMPARE(buttons.size(), 1);
        QVERIFY(defaultButton.isEmpty());
        // Gives a queued alert the chance to arrive. Only then does a count of zero show that the
        // box replaced the alert, and did not merely come first.
        QCoreApplication::processEvents();
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(int(pelk::sim::NativeLog::recordCount()), 0);
    }

    void shouldKeepRunningAfterThrowingTimer()
    {
        Thrower thrower;
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        const int id = thrower.startTimer(1);
        // Three failures are needed to see that both the loop and the timer go on after an
        // exception.
        QTRY_VERIFY(thrower.handled >= 3); // the loop went on after the first failure
        // Stopped before waiting for the alerts, so that no new failures are added. Those already
        // reported still come in through the event loop.
        thrower.killTimer(id);
        QTRY_VERIFY(inserted.count() >= 3);
    }

    void shouldForgetDestroyedPrimaryWindow()
    {
        // No window has been set so far, and asking for it to be activated must simply give null.
        QVERIFY(!base::Oxa_ApplicationBase::activatePrimaryWindow());
        auto* window = new QMainWindow;
        base::Oxa_ApplicationBase::setPrimaryWindow(window);
        QCOMPARE(base::Oxa_ApplicationBase::getPrimaryWindow(), window);
        QCOMPARE(base::Oxa_ApplicationBase::activatePrimaryWindow(), window);
        delete window;
        // The window was deleted without telling the application class, which must have noticed by
        // itself and not return a dangling pointer.
        QVERIFY(!base::Oxa_ApplicationBase::getPrimaryWindow());
        QVERIFY(!base::Oxa_ApplicationBase::activatePrimaryWindow());
        base::Oxa_ApplicationBase::setPrimaryWindow(nullptr);
    }
};

int main(int argc, char** argv)
{
    // Written out in place of QTEST_MAIN, because the guard is part of this application class.
    // With a plain QApplication, the exceptions would pass through sendEvent to the tests.
    base::Oxa_ApplicationBase app(argc, argv);
    tst_Oxa_ApplicationBase test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Oxa_ApplicationBase.moc"
