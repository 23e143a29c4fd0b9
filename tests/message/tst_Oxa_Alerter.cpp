// The alerter: one call queues the alert and writes it to the native log.

#include "message/Oxa_AlertQueue.h"
#include "message/Oxa_Alerter.h"
#include "util/Oxa_JavaString.h"
#include "util/Oxa_LogUtil.h"

#include "java/lang/Throwable.h"
#include "pelk/sim/NativeLog.h"

#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <thread>

using namespace pelk::oxa::ui::message;
using pelk::oxa::ui::util::Oxa_LogUtil;

// Checks that one alerter call leaves two traces: a native log record, readable as soon as the
// call returns, and an alert that reaches the queue's inserted signal later, once an event loop
// runs. The tests therefore read the log directly but wait on a signal spy for the alert, then
// compare the two through the message index they share. Log and queue are process-wide state, so
// each test relies on init() having emptied them.
class tst_Oxa_Alerter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so the checks for exactly
    // one record don't count leftovers from an earlier row.
    void init()
    {
        pelk::sim::NativeLog::clear();
        Oxa_AlertQueue::getInstance().clear();
    }

    void shouldMapLevelsToLogLevels_data()
    {
        QTest::addColumn<int>("call"); // 0 information, 1 warning, 2 critical
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("logLevel");
        QTest::newRow("information") << 0 << int(Oxa_Alert::INFORMATION) << "INFO";
        QTest::newRow("warning") << 1 << int(Oxa_Alert::WARNING) << "WARNING";
        QTest::newRow("critical") << 2 << int(Oxa_Alert::CRITICAL) << "SEVERE";
    }

    // For row "warning", call 1 goes to warning(), and the test expects a WARNING alert and a
    // "WARNING" log record. The display type is SUCCESS in every row, which differs from all three
    // levels, so mixing up level and display type would fail.
    void shouldMapLevelsToLogLevels()
    {
        QFETCH(int, call);
        QFETCH(int, level);
        QFETCH(QString, logLevel);
        Oxa_Alerter alerter(QStringLiteral("pelk::oxa::ui::inventory"));
        // Kept in a named object so that the identity checks below can compare both the alert's
        // and the log record's cause with this very instance.
        const java::lang::NullPointerException cause(pelk::oxa::ui::util::toJavaString("lost"));
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        // The display type is the caller's, independent of the level.
        const auto display = Oxa_Alert::SUCCESS;
        if (call == 0)
            alerter.information("Title", "Text", "English", cause, display);
        else if (call == 1)
            alerter.warning("Title", "Text", "English", cause, display);
        else
            alerter.critical("Title", "Text", "English", cause, display);

        const auto records = pelk::sim::NativeLog::records();
        QCOMPARE(int(records.size()), 1); // logged at once, on the calling thread
        // Must come before the wait, which spins the event loop and lets the insertion happen.
        QCOMPARE(inserted.count(), 0);    // queued, not yet inserted
        QVERIFY(inserted.wait(2000));
        const auto alert = qvariant_cast<Oxa_Alert>(inserted.at(0).at(0));
        QCOMPARE(int(alert.getLevel()), level);
        QCOMPARE(alert.getDisplayType(), display);
        QVERIFY(alert.getCause().isSameObject(cause));

        const auto& r = records[0];
        QCOMPARE(QString::fromStdString(r.logger), QStringLiteral("pelk.oxa.ui.inventory"));
        QCOMPARE(QString::fromStdString(r.level), logLevel);
        // The index isn't known in advance, so the expected text takes it from the inserted alert;
        // this also ties the log line to that alert.
        QCOMPARE(QString::fromStdString(r.englishMessage),
                 QStringLiteral("Alert %1: English").arg(alert.getMessageIndex()));
        QCOMPARE(QString::fromStdString(r.alternativeMessage), alert.getAltLogMessage());
        QCOMPARE(r.threadId, Oxa_LogUtil::getThreadID());
        QVERIFY(r.sourceClassNull && r.sourceMethodNull);
        QVERIFY(r.cause.isSameObject(cause));
    }

    void shouldLogATextWhenThereIsNoEnglishOne_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("english") << "en_GB";
        QTest::newRow("german") << "de_DE";
    }

    void shouldLogATextWhenThereIsNoEnglishOne()
    {
        // Without an English text the native log line carries the translated one, in any locale.
        QFETCH(QString, locale);
        const QLocale saved;
        QLocale::setDefault(QLocale(locale));
        // A failing QVERIFY or QCOMPARE returns from the function early, so a scope guard restores
        // the default locale for later tests.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(saved); });
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        // The alerter is a temporary that is gone before the wait starts, so delivery of the alert
        // must not depend on its lifetime.
        Oxa_Alerter(QStringLiteral("pelk::oxa::ui::workstation"))
            .warning("Titel", "Der Text", QString(), java::lang::Throwable(), Oxa_Alert::WARNING);
        QVERIFY(inserted.wait(2000));
        const auto alert = qvariant_cast<Oxa_Alert>(inserted.at(0).at(0));
        const auto records = pelk::sim::NativeLog::records();
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(QString::fromStdString(records[0].englishMessage),
                 QStringLiteral("Alert %1: Titel\nDer Text").arg(alert.getMessageIndex()));
    }

    void shouldLogWithTheRaisingThreadsId()
    {
        int workerId = 0;
        std::thread worker([&] {
            workerId = Oxa_LogUtil::getThreadID();
            Oxa_Alerter alerter(QStringLiteral("a::b::c"));
            alerter.warning("t", "x", QString(), java::lang::Throwable(), Oxa_Alert::WARNING);
        });
        // The join must precede any read of workerId, which the worker writes through a reference
        // capture.
        worker.join();
        // Without differing ids, the threadId comparison below couldn't tell the raising thread
        // from the main one.
        QVERIFY(workerId != Oxa_LogUtil::getThreadID());
        const auto records = pelk::sim::NativeLog::records();
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(records[0].threadId, workerId);
        QCOMPARE(QString::fromStdString(records[0].logger), QStringLiteral("a.b.c"));
        // A default-constructed Throwable is expected to arrive in the log as a null cause.
        QVERIFY(records[0].cause == xmog_null);
    }

    // Pairs are taken from the left: a single colon stays, "::" becomes a dot, and in ":::" the
    // first two become the dot while the third remains, giving ".:".
    void shouldReplaceOnlyDoubleColons()
    {
        Oxa_Alerter alerter(QStringLiteral("x:y::Z:::w"));
        alerter.information("t", "x", QString(), java::lang::Throwable(), Oxa_Alert::INFORMATION);
        QCOMPARE(QString::fromStdString(pelk::sim::NativeLog::records().at(0).logger), QStringLiteral("x:y.Z.:w"));
    }
};

// Supplies a QCoreApplication without a GUI, which the spies' wait() needs for its event loop.
QTEST_GUILESS_MAIN(tst_Oxa_Alerter)
#include "tst_Oxa_Alerter.moc"
