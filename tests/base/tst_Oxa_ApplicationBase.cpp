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
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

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
    java::lang::Throwable thrown;
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User && e->type() != QEvent::Timer)
            return QObject::event(e);
        ++handled;
        switch (what) {
        case Throw::Standard:
            throw std::runtime_error("handler failed");
        case Throw::Integer:
            throw 42;
        case Throw::JavaThrowable:
            thrown = java::lang::NullPointerException(util::toJavaString("no node"));
            throw thrown;
        }
        return true;
    }
};

} // namespace

class tst_Oxa_ApplicationBase : public QObject
{
    Q_OBJECT

private:
    // Delivers one event through the guard, returns notify's answer and the alert it raised.
    bool deliver(QObject* receiver, QEvent* event, Oxa_Alert* alert)
    {
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        const bool result = QCoreApplication::sendEvent(receiver, event);
        if (alert) {
            if (!inserted.wait(2000))
                return result;
            *alert = qvariant_cast<Oxa_Alert>(inserted.at(0).at(0));
        }
        return result;
    }

private Q_SLOTS:
    void init()
    {
        VirtualMachine::setState(VmState::Running);
        pelk::sim::NativeLog::clear();
    }

    void cleanup() { VirtualMachine::setState(VmState::Absent); }

    void shouldTurnNonJavaExceptionIntoWarningAlert_data()
    {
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
        QCOMPARE(thrower.handled, 1);
        QCOMPARE(alert.getLevel(), Oxa_Alert::WARNING);
        QCOMPARE(alert.getDisplayType(), Oxa_Alert::WARNING);
        QCOMPARE(alert.getTitle(), QStringLiteral("Unexpected exception"));
        QCOMPARE(alert.getText(), QStringLiteral("non-Java exception thrown from event handler: Qt internal event"));
        QVERIFY(alert.getCause() == xmog_null);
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
        QVERIFY(alert.getCause().isSameObject(thrower.thrown));
        QVERIFY(java::lang::NullPointerException::dyna_cast(alert.getCause()) != xmog_null);
        QVERIFY(pelk::sim::NativeLog::records().at(0).cause.isSameObject(thrower.thrown));
    }

    void shouldReturnHandlerResultWhenNothingThrows()
    {
        struct Answerer : QObject
        {
            bool answer = false;
            bool event(QEvent*) override { return answer; }
        } answerer;
        QEvent event(QEvent::User);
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
        VirtualMachine::setState(VmState(state));
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        QString title, text, defaultButton;
        QStringList buttons;
        ModalDriver driver(ModalDriver::clickButton(QStringLiteral("&OK"), &title, &text, &buttons, &defaultButton));

        Thrower thrower;
        QEvent event(QEvent::Timer);
        QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));

        QVERIFY(driver.handled());
        QCOMPARE(title, QStringLiteral("Unexpected exception"));
        QCOMPARE(text, QStringLiteral("non-Java exception thrown from event handler: Qt internal event"));
        QCOMPARE(buttons.size(), 1);
        QVERIFY(defaultButton.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(int(pelk::sim::NativeLog::recordCount()), 0);
    }

    void shouldKeepRunningAfterThrowingTimer()
    {
        Thrower thrower;
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        const int id = thrower.startTimer(1);
        QTRY_VERIFY(thrower.handled >= 3); // the loop went on after the first failure
        thrower.killTimer(id);
        QTRY_VERIFY(inserted.count() >= 3);
    }

    void shouldForgetDestroyedPrimaryWindow()
    {
        QVERIFY(!base::Oxa_ApplicationBase::activatePrimaryWindow());
        auto* window = new QMainWindow;
        base::Oxa_ApplicationBase::setPrimaryWindow(window);
        QCOMPARE(base::Oxa_ApplicationBase::getPrimaryWindow(), window);
        QCOMPARE(base::Oxa_ApplicationBase::activatePrimaryWindow(), window);
        delete window;
        QVERIFY(!base::Oxa_ApplicationBase::getPrimaryWindow());
        QVERIFY(!base::Oxa_ApplicationBase::activatePrimaryWindow());
        base::Oxa_ApplicationBase::setPrimaryWindow(nullptr);
    }
};

int main(int argc, char** argv)
{
    base::Oxa_ApplicationBase app(argc, argv);
    tst_Oxa_ApplicationBase test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Oxa_ApplicationBase.moc"
