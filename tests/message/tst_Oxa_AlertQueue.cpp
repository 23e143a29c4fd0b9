// Alerts and the bounded queue.

#include "message/Oxa_Alert.h"
#include "message/Oxa_AlertQueue.h"
#include "message/Oxa_Alerter.h"
#include "util/Oxa_JavaString.h"

#include "java/lang/Throwable.h"
#include "pelk/sim/NativeLog.h"

#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QTranslator>
#include <QtTest>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

using namespace pelk::oxa::ui::message;

namespace {

Oxa_Alert makeAlert(const QString& title)
{
    return Oxa_Alert(Oxa_Alert::INFORMATION, title, QStringLiteral("text"), java::lang::Throwable());
}

// Alerts large enough that a few hundred fill the memory that alerts waiting for the queue's thread may
// take, so that a flood beyond it stays small.
Oxa_Alert bigAlert(const QString& title)
{
    static const QString text(32768, QLatin1Char('x'));
    return Oxa_Alert(Oxa_Alert::INFORMATION, title, text, java::lang::Throwable());
}
constexpr int kBigAlertsThatFill = 700; // a little more than the waiting room holds

bool isDropNotice(const QString& title)
{
    return title == QStringLiteral("Alerts dropped");
}

// Per producer ("thread/number" titles): are its alerts all there, in the order it raised them?
QString gapsPerProducer(const QStringList& seen, int producers, int perProducer)
{
    std::vector<int> next(std::size_t(producers), 0);
    QStringList faults;
    for (const QString& title : seen) {
        const QStringList parts = title.split(QLatin1Char('/'));
        if (parts.size() != 2) {
            faults << title;
            continue;
        }
        const int t = parts[0].toInt();
        const int i = parts[1].toInt();
        if (i != next[std::size_t(t)])
            faults << QStringLiteral("%1 after %2").arg(title).arg(next[std::size_t(t)] - 1);
        next[std::size_t(t)] = i + 1;
    }
    for (int t = 0; t < producers; ++t) {
        if (next[std::size_t(t)] != perProducer)
            faults << QStringLiteral("thread %1 ended at %2").arg(t).arg(next[std::size_t(t)]);
    }
    return faults.mid(0, 5).join(QStringLiteral("; "));
}

QString titles(const QList<Oxa_Alert>& alerts)
{
    QStringList out;
    for (const auto& a : alerts)
        out << a.getTitle();
    return out.join(',');
}

class Recorder : public Oxa_AlertQueue::IListener
{
public:
    void alertInserted(const Oxa_Alert& alert) override
    {
        seen << alert.getTitle();
        threads << QThread::currentThread();
        sizeDuringCall = Oxa_AlertQueue::getInstance().size(); // re-entry on the same thread
    }
    QStringList seen;
    QList<QThread*> threads;
    int sizeDuringCall = -1;
};

} // namespace

class tst_Oxa_AlertQueue : public QObject
{
    Q_OBJECT

private:
    Oxa_AlertQueue& queue() { return Oxa_AlertQueue::getInstance(); }

    void insert(const QStringList& names)
    {
        for (const auto& n : names)
            queue().add(makeAlert(n));
        QCoreApplication::processEvents();
    }

    // Whether @p producer sets @p done while this thread runs no event loop. A producer held for good is
    // let go by running the event loop, or else left behind, before the test fails.
    static bool returnsWithoutEventLoop(std::thread& producer, const std::atomic<bool>& done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done && waited.elapsed() < 30000)
            QTest::qSleep(10);
        const bool returned = done;
        for (waited.restart(); !done && waited.elapsed() < 5000;)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (done)
            producer.join();
        else
            producer.detach();
        return returned;
    }

private Q_SLOTS:
    void init()
    {
        queue().clear();
        queue().setMaxSize(128);
    }

    void shouldDefaultToEmptyAlert()
    {
        const Oxa_Alert alert;
        QCOMPARE(alert.getLevel(), Oxa_Alert::NULL_TYPE);
        QCOMPARE(alert.getDisplayType(), Oxa_Alert::NULL_TYPE);
        QVERIFY(alert.getTitle().isEmpty() && alert.getText().isEmpty());
        QVERIFY(alert.getCause() == xmog_null);
        QCOMPARE(alert.getMessageIndex(), 0u);
        QVERIFY(alert.getDateTime().isNull());
    }

    void shouldNameMessageTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << 0 << "NULL_TYPE";
        QTest::newRow("success") << 1 << "SUCCESS";
        QTest::newRow("information") << 2 << "INFORMATION";
        QTest::newRow("warning") << 3 << "WARNING";
        QTest::newRow("critical") << 4 << "CRITICAL";
        QTest::newRow("out of range") << 9 << "NULL_TYPE";
        QTest::newRow("negative") << -1 << "NULL_TYPE";
    }

    void shouldNameMessageTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        const Oxa_Alert alert(Oxa_Alert::MessageType(type), "t", "x", java::lang::Throwable(), Oxa_Alert::CRITICAL);
        QCOMPARE(alert.getLevelAsString(), text);
        QCOMPARE(alert.getDisplayTypeAsString(), QStringLiteral("CRITICAL"));
    }

    void shouldNumberAlertsConsecutivelyAndKeepNumbersInCopies()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const Oxa_Alert first = makeAlert("a");
        const Oxa_Alert second = makeAlert("b");
        // The time of construction, read as local time.
        QCOMPARE(second.getDateTime().timeSpec(), Qt::LocalTime);
        QVERIFY(second.getDateTime() >= before.addMSecs(-1) && second.getDateTime() <= QDateTime::currentDateTime());
        QCOMPARE(second.getMessageIndex(), first.getMessageIndex() + 1);
        Oxa_Alert copy;
        copy = second;
        QCOMPARE(copy.getMessageIndex(), second.getMessageIndex());
        QCOMPARE(copy.getDateTime(), second.getDateTime());
        QVERIFY(second.getDateTime().isValid());
    }

    void shouldBuildLogMessagesByLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("englishText");
        QTest::addColumn<QString>("expected"); // %1 is the index
        QTest::newRow("english text given") << "de_DE" << "Disk full" << "Alert %1: Disk full";
        QTest::newRow("english locale") << "en_GB" << "" << "Alert %1: Title\nBody";
        QTest::newRow("german locale") << "de_DE" << "" << "Alert %1";
        QTest::newRow("C locale") << "C" << "" << "Alert %1: Title\nBody";
    }

    void shouldBuildLogMessagesByLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, englishText);
        QFETCH(QString, expected);
        const QLocale saved;
        QLocale::setDefault(QLocale(locale));
        const Oxa_Alert alert(Oxa_Alert::WARNING, "Title", "Body", englishText, java::lang::Throwable(),
                              Oxa_Alert::WARNING);
        QLocale::setDefault(saved);
        const QString index = QString::number(alert.getMessageIndex());
        QCOMPARE(alert.getAltLogMessage(), QStringLiteral("Alert %1: Title\nBody").arg(index));
        QCOMPARE(alert.getEnglishLogMessage(), expected.arg(index));
    }

    void shouldTranslateAlternativeLogMessage()
    {
        QTranslator german;
        QVERIFY(german.load(QStringLiteral("pelk_oxa_ui_infrastructure_de"), QStringLiteral(OXA_TEST_QM_DIR)));
        QCoreApplication::installTranslator(&german);
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const Oxa_Alert alert(Oxa_Alert::WARNING, "Band", "leer", java::lang::Throwable(), Oxa_Alert::WARNING);
        QLocale::setDefault(saved);
        QCoreApplication::removeTranslator(&german);
        const QString index = QString::number(alert.getMessageIndex());
        QCOMPARE(alert.getAltLogMessage(), QStringLiteral("Meldung %1: Band\nleer").arg(index));
        QCOMPARE(alert.getEnglishLogMessage(), QStringLiteral("Alert %1").arg(index));
    }

    void shouldInsertOnlyWhenEventLoopRuns()
    {
        QSignalSpy inserted(&queue(), &Oxa_AlertQueue::inserted);
        queue().add(makeAlert("late"));
        QCOMPARE(queue().size(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(queue().size(), 1);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(qvariant_cast<Oxa_Alert>(inserted.at(0).at(0)).getTitle(), QStringLiteral("late"));
    }

    void shouldDropOldestAlertWhenFull()
    {
        QStringList names;
        for (int i = 1; i <= 129; ++i)
            names << QString::number(i);
        insert(names);
        QCOMPARE(queue().size(), 128);
        QCOMPARE(queue().getAlertByIndex(0).getTitle(), QStringLiteral("2"));
        QCOMPARE(queue().getAlertByIndex(127).getTitle(), QStringLiteral("129"));
    }

    void shouldTrimToNewMaximumOnlyAtNextInsertion()
    {
        insert({"1", "2", "3", "4", "5"});
        queue().setMaxSize(2);
        QCOMPARE(queue().size(), 5);
        insert({"6"});
        QCOMPARE(titles(queue().getAlerts()), QStringLiteral("5,6"));
    }

    void shouldAnnounceAlertsItCannotKeep_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -3;
    }

    void shouldAnnounceAlertsItCannotKeep()
    {
        QFETCH(int, maximum);
        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        queue().setMaxSize(maximum);
        QSignalSpy inserted(&queue(), &Oxa_AlertQueue::inserted);
        insert({"gone"});
        QCOMPARE(queue().size(), 0);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(recorder->seen, QStringList{"gone"});
        QCOMPARE(recorder->sizeDuringCall, 0);
    }

    void shouldAnswerOutOfRangeWithDefaultAlert()
    {
        insert({"only"});
        QCOMPARE(queue().getAlertByIndex(-1).getLevel(), Oxa_Alert::NULL_TYPE);
        QVERIFY(queue().getAlertByIndex(1).getTitle().isEmpty());
        QCOMPARE(queue().getAlertByIndex(0).getTitle(), QStringLiteral("only"));
    }

    void shouldClearSilently()
    {
        insert({"a", "b"});
        QSignalSpy inserted(&queue(), &Oxa_AlertQueue::inserted);
        QSignalSpy reset(&queue(), &Oxa_AlertQueue::contentsReset);
        queue().clear();
        QCOMPARE(queue().size(), 0);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(reset.count(), 0);
    }

    void shouldCallLiveListenersInOrderAndSkipGoneOnes()
    {
        auto first = boost::make_shared<Recorder>();
        auto gone = boost::make_shared<Recorder>();
        auto last = boost::make_shared<Recorder>();
        queue().addListener(first);
        queue().addListener(gone);
        queue().addListener(last);
        gone.reset();
        insert({"x", "y"});
        QCOMPARE(first->seen, (QStringList{"x", "y"}));
        QCOMPARE(last->seen, (QStringList{"x", "y"}));
        QCOMPARE(first->sizeDuringCall, 2);
    }

    void shouldDeliverABurstLongerThanTheOldWaitingRoom()
    {
        // 5,000 alerts raised while the queue's thread is busy: every one reaches the listeners and the
        // signal, oldest first.
        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        QSignalSpy inserted(&queue(), &Oxa_AlertQueue::inserted);
        std::thread producer([this] {
            for (int i = 0; i < 5000; ++i)
                queue().add(makeAlert(QString::number(i)));
        });
        producer.join();
        QTRY_COMPARE(inserted.count(), 5000);
        QCOMPARE(recorder->seen.size(), 5000);
        QCOMPARE(recorder->seen.first(), QStringLiteral("0"));
        QCOMPARE(recorder->seen.last(), QStringLiteral("4999"));
        QCOMPARE(queue().size(), 128);
    }

    void shouldTellHowManyAlertsAFloodBeyondTheMemoryBoundDropped_data()
    {
        // Where each alert holds its weight: every part counts against the bound.
        QTest::addColumn<int>("causeDepth"); // 0: the text is large; n: the message of the n-th cause is
        QTest::newRow("text") << 0;
        QTest::newRow("cause's message") << 1;
        QTest::newRow("message of the cause's cause") << 2;
    }

    void shouldTellHowManyAlertsAFloodBeyondTheMemoryBoundDropped()
    {
        // Large alerts so that the bound is reached with few of them: what fits is delivered in order,
        // the rest is counted in one alert that comes last.
        QFETCH(int, causeDepth);
        constexpr int raised = 600;
        const QString big(3 * 65536, QLatin1Char('x'));
        const QString text = causeDepth == 0 ? big : QStringLiteral("short");
        // Each alert has a cause of its own, as alerts raised from failures do.
        const auto causeOf = [&] {
            java::lang::Throwable cause;
            for (int depth = causeDepth; depth > 0; --depth)
                cause = java::lang::Throwable(
                    pelk::oxa::ui::util::toJavaString(depth == causeDepth ? big : QStringLiteral("wrapped")), cause);
            return cause;
        };
        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        QSignalSpy inserted(&queue(), &Oxa_AlertQueue::inserted);
        for (int i = 0; i < raised; ++i)
            queue().add(Oxa_Alert(Oxa_Alert::INFORMATION, QString::number(i), text, causeOf()));
        QTRY_VERIFY(!inserted.isEmpty() && recorder->seen.size() == inserted.count()
                    && qvariant_cast<Oxa_Alert>(inserted.last().at(0)).getTitle() == QStringLiteral("Alerts dropped"));
        QCoreApplication::processEvents();
        const int delivered = int(inserted.count()) - 1;
        QVERIFY2(delivered > 0 && delivered < raised, qPrintable(QString::number(delivered)));
        for (int i = 0; i < delivered; ++i)
            QCOMPARE(recorder->seen.at(i), QString::number(i));
        const Oxa_Alert notice = qvariant_cast<Oxa_Alert>(inserted.last().at(0));
        QCOMPARE(notice.getLevel(), Oxa_Alert::WARNING);
        QCOMPARE(notice.getText(), QStringLiteral("%1 alerts arrived faster than they could be shown and were "
                                                  "dropped here; the native log holds them.")
                                       .arg(raised - delivered));
        // Once the flood has passed, alerts flow again and no second notice follows.
        insert({"after"});
        QCOMPARE(recorder->seen.last(), QStringLiteral("after"));
        QCOMPARE(inserted.count(), delivered + 2);
    }

    void shouldHoldBackAFloodFromManyThreadsAndLoseNothing_data()
    {
        QTest::addColumn<bool>("nestedLoop");
        QTest::newRow("plain") << false;
        // Longer than a waiting thread gives a queue that does not move: it moves in the nested loop.
        QTest::newRow("receiver runs a nested loop for 1.5 s") << true;
    }

    void shouldHoldBackAFloodFromManyThreadsAndLoseNothing()
    {
        // 8 threads raise several times what the waiting room holds while the queue's thread is busy at
        // first: they wait for room rather than drop, and every alert arrives, in order per thread.
        QFETCH(bool, nestedLoop);
        constexpr int producers = 8;
        constexpr int perProducer = kBigAlertsThatFill / 2;
        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        bool nested = false;
        const auto connection = connect(&queue(), &Oxa_AlertQueue::inserted, this, [&](const Oxa_Alert& alert) {
            if (!nestedLoop || nested || alert.getTitle() != QStringLiteral("0/0"))
                return;
            nested = true;
            QEventLoop loop;
            QTimer::singleShot(1500, &loop, &QEventLoop::quit);
            loop.exec();
        });
        std::vector<std::thread> threads;
        std::atomic<int> running{producers};
        for (int t = 0; t < producers; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < perProducer; ++i)
                    queue().add(bigAlert(QStringLiteral("%1/%2").arg(t).arg(i)));
                --running;
            });
        }
        // The room fills while nothing is taken.
        QTest::qSleep(300);
        QTRY_VERIFY_WITH_TIMEOUT(running.load() == 0
                                     && (recorder->seen.size() >= producers * perProducer
                                         || std::any_of(recorder->seen.begin(), recorder->seen.end(), isDropNotice)),
                                 20000);
        for (auto& t : threads)
            t.join();
        QCoreApplication::processEvents();
        disconnect(connection);
        QCOMPARE(nested, nestedLoop);
        QVERIFY(std::none_of(recorder->seen.begin(), recorder->seen.end(), isDropNotice));
        QCOMPARE(gapsPerProducer(recorder->seen, producers, perProducer), QString());
    }

    void shouldStopWaitingAndCountDropsWhileTheQueueThreadDoesNotMove()
    {
        // No event loop runs: a thread that raises more than the room holds waits a while, then counts
        // the rest as dropped. Once the queue's thread moves again, threads wait for room again.
        constexpr int raised = kBigAlertsThatFill + 300;
        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        std::atomic<bool> done{false};
        std::thread producer([&] {
            for (int i = 0; i < raised; ++i)
                queue().add(bigAlert(QStringLiteral("0/%1").arg(i)));
            done = true;
        });
        QVERIFY2(returnsWithoutEventLoop(producer, done), "the producer waited for a queue that did not move");

        QTRY_VERIFY(!recorder->seen.isEmpty() && isDropNotice(recorder->seen.last()));
        QCoreApplication::processEvents();
        const int delivered = int(recorder->seen.size()) - 1;
        QVERIFY2(delivered > 0 && delivered < raised, qPrintable(QString::number(delivered)));
        QCOMPARE(gapsPerProducer(recorder->seen.mid(0, delivered), 1, delivered), QString());
        QCOMPARE(queue().getAlerts().last().getText(),
                 QStringLiteral("%1 alerts arrived faster than they could be shown and were dropped here; "
                                "the native log holds them.")
                     .arg(raised - delivered));

        // The queue's thread has moved: a second flood is held back again, nothing dropped.
        recorder->seen.clear();
        std::thread again([&] {
            for (int i = 0; i < raised; ++i)
                queue().add(bigAlert(QStringLiteral("0/%1").arg(i)));
            done = false;
        });
        QTest::qSleep(300);
        QTRY_VERIFY_WITH_TIMEOUT(!done.load()
                                     && (recorder->seen.size() >= raised
                                         || std::any_of(recorder->seen.begin(), recorder->seen.end(), isDropNotice)),
                                 20000);
        again.join();
        QCoreApplication::processEvents();
        QCOMPARE(gapsPerProducer(recorder->seen, 1, raised), QString());
    }

    void shouldCountAnAlertLargerThanTheWholeRoom()
    {
        // It can never fit, however long its thread waited: it is counted, and the alerts after it flow.
        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        std::atomic<bool> done{false};
        std::thread producer([&] {
            queue().add(Oxa_Alert(Oxa_Alert::INFORMATION, QStringLiteral("huge"), QString(24 << 20, QLatin1Char('x')),
                                  java::lang::Throwable()));
            queue().add(makeAlert(QStringLiteral("after")));
            done = true;
        });
        QVERIFY2(returnsWithoutEventLoop(producer, done), "the producer of an alert that cannot fit never returned");
        QTRY_COMPARE(recorder->seen.size(), 2);
        QCOMPARE(recorder->seen, (QStringList{QStringLiteral("after"), QStringLiteral("Alerts dropped")}));
        QCOMPARE(queue().getAlerts().last().getText(),
                 QStringLiteral("1 alerts arrived faster than they could be shown and were dropped here; "
                                "the native log holds them."));
    }

    void shouldLetALargeAlertInWhileOthersKeepTheRoomFull()
    {
        // A slow receiver frees the room a little at a time while four threads keep refilling it. Alerts
        // too large to fit once the room has been brought down for waiting threads still get in while the
        // flood goes on, and nothing is dropped.
        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        const auto connection = connect(&queue(), &Oxa_AlertQueue::inserted, this, [](const Oxa_Alert&) {
            QThread::usleep(1000);
        });
        std::atomic<bool> stop{false};
        std::atomic<bool> held{false};
        std::atomic<bool> largeAdded{false};
        std::atomic<int> added{0};
        std::vector<std::thread> threads;
        const auto cleanUp = qScopeGuard([&] {
            stop = true;
            disconnect(connection);
            for (auto& t : threads)
                t.join();
        });
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                const Oxa_Alert alert = bigAlert(QString::number(t));
                while (!stop) {
                    QElapsedTimer took;
                    took.start();
                    queue().add(alert);
                    ++added;
                    if (took.elapsed() >= 20)
                        held = true;
                }
            });
        }
        // Two of them, about a third and three quarters of the room, once the room is full: the second
        // comes while the first still waits for the queue's thread.
        threads.emplace_back([&] {
            QElapsedTimer filling;
            filling.start();
            while (!held && filling.elapsed() < 5000)
                QTest::qSleep(5);
            queue().add(Oxa_Alert(Oxa_Alert::INFORMATION, QStringLiteral("large 1"), QString(7 << 20, QLatin1Char('x')),
                                  java::lang::Throwable()));
            queue().add(Oxa_Alert(Oxa_Alert::INFORMATION, QStringLiteral("large 2"), QString(16 << 20, QLatin1Char('x')),
                                  java::lang::Throwable()));
            added += 2;
            largeAdded = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(largeAdded.load(), 10000);
        stop = true;
        QTRY_VERIFY_WITH_TIMEOUT(recorder->seen.contains(QStringLiteral("large 2")), 20000);
        QVERIFY(recorder->seen.contains(QStringLiteral("large 1")));
        for (auto& t : threads)
            t.join();
        threads.clear();
        // Everything added arrives, and before the next test: what is still on its way would be
        // delivered into that test's receivers.
        QTRY_COMPARE_WITH_TIMEOUT(int(recorder->seen.size()), added.load(), 20000);
        QVERIFY(std::none_of(recorder->seen.begin(), recorder->seen.end(), isDropNotice));
    }

    void shouldNotWaitOnTheQueueThreadNorMakeOthersGiveUp()
    {
        // The queue's own thread raises beyond the room (as a receiver or start-up code might): it cannot
        // wait for itself, so the excess is counted at once. That is no stall of the queue: a thread
        // raising next, while the room is still full, waits for room and its alert arrives.
        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        constexpr int raised = kBigAlertsThatFill + 100;
        for (int i = 0; i < raised; ++i)
            queue().add(bigAlert(QStringLiteral("0/%1").arg(i)));
        std::thread other([this] { queue().add(bigAlert(QStringLiteral("other"))); });
        QTest::qSleep(200);
        QTRY_VERIFY(recorder->seen.contains(QStringLiteral("other")));
        other.join();
        QCoreApplication::processEvents();
        const auto notice = std::find_if(recorder->seen.begin(), recorder->seen.end(), isDropNotice);
        QVERIFY(notice != recorder->seen.end());
        const int delivered = int(notice - recorder->seen.begin());
        QCOMPARE(gapsPerProducer(recorder->seen.mid(0, delivered), 1, delivered), QString());
        QCOMPARE(recorder->seen.mid(delivered + 1), QStringList{QStringLiteral("other")});
        const auto alerts = queue().getAlerts();
        QCOMPARE(alerts.at(alerts.size() - 2).getText(),
                 QStringLiteral("%1 alerts arrived faster than they could be shown and were dropped here; "
                                "the native log holds them.")
                     .arg(raised - delivered));
    }

    void shouldGoOnInsertingWhileAReceiverRunsANestedEventLoop()
    {
        // A receiver of the first alert opens a nested loop (a modal box would): the alerts after it, and
        // one added meanwhile, are inserted from that loop.
        QStringList seenInNestedLoop;
        bool nested = false;
        const auto connection = connect(&queue(), &Oxa_AlertQueue::inserted, this, [&](const Oxa_Alert& alert) {
            if (nested) {
                seenInNestedLoop << alert.getTitle();
                return;
            }
            if (alert.getTitle() != QStringLiteral("modal"))
                return;
            nested = true;
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [] { Oxa_AlertQueue::getInstance().add(makeAlert("meanwhile")); });
            QTimer::singleShot(2000, &loop, &QEventLoop::quit);
            const auto done = connect(&queue(), &Oxa_AlertQueue::inserted, &loop, [&](const Oxa_Alert& a) {
                if (a.getTitle() == QStringLiteral("meanwhile"))
                    loop.quit();
            });
            loop.exec();
            disconnect(done);
            nested = false;
        });
        queue().add(makeAlert("modal"));
        queue().add(makeAlert("next"));
        QCoreApplication::processEvents();
        disconnect(connection);
        QCOMPARE(seenInNestedLoop, (QStringList{"next", "meanwhile"}));
        QCOMPARE(titles(queue().getAlerts()), QStringLiteral("modal,next,meanwhile"));
    }

    void shouldKeepAnAlertWhileItsReceiverRunsAndDropsIt()
    {
        // The receiver drops the alert it is given from the queue and lets two more deliveries run in
        // nested loops; the alert it was given stays whole until it returns.
        QString textAfterwards;
        const auto connection = connect(&queue(), &Oxa_AlertQueue::inserted, this, [&](const Oxa_Alert& alert) {
            if (alert.getTitle() != QStringLiteral("outer"))
                return;
            for (const char* inner : {"inner 1", "inner 2", "inner 3"}) {
                queue().clear();
                queue().add(makeAlert(inner));
                QCoreApplication::processEvents();
            }
            textAfterwards = alert.getText();
        });
        queue().add(Oxa_Alert(Oxa_Alert::INFORMATION, QStringLiteral("outer"), QString(300, QLatin1Char('o')),
                              java::lang::Throwable()));
        QCoreApplication::processEvents();
        disconnect(connection);
        QCOMPARE(textAfterwards, QString(300, QLatin1Char('o')));
        QCOMPARE(titles(queue().getAlerts()), QStringLiteral("inner 3"));
    }

    void shouldNestDeliveriesOnlySoDeepAndLoseNothing()
    {
        // Every receiver call runs an event loop (as a modal box per alert would): the next alerts are
        // delivered inside it only a few levels deep; the rest wait for the delivery outside, in order.
        constexpr int raised = 40;
        int depth = 0;
        int deepest = 0;
        QStringList seen;
        const auto connection = connect(&queue(), &Oxa_AlertQueue::inserted, this, [&](const Oxa_Alert& alert) {
            seen << alert.getTitle();
            ++depth;
            deepest = std::max(deepest, depth);
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
            --depth;
        });
        for (int i = 0; i < raised; ++i)
            queue().add(makeAlert(QStringLiteral("0/%1").arg(i)));
        QTRY_COMPARE(seen.size(), raised);
        disconnect(connection);
        QCOMPARE(gapsPerProducer(seen, 1, raised), QString());
        QVERIFY2(deepest > 1 && deepest <= 3, qPrintable(QString::number(deepest)));
        QCOMPARE(queue().size(), raised);
    }

    void shouldReleaseAProducerHeldWhenTheProcessEnds()
    {
        // A program ends while one of its threads waits for room in the queue: the thread is let go
        // (its alert counted as dropped, on standard error) before the queue goes, and the program
        // ends normally.
        QProcess probe;
        probe.start(QStringLiteral(OXA_ALERT_EXIT_PROBE));
        QVERIFY2(probe.waitForFinished(60000), "the program did not end");
        const QByteArray errors = probe.readAllStandardError();
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QVERIFY2(probe.exitCode() == 0, errors.constData());
        QVERIFY2(errors.contains("dropped: the process ended while it waited for the alert window (held)"),
                 errors.constData());
    }

    void shouldDeliverAnAlertAddedWhileSlowReceiversAreCalled()
    {
        // Each receiver call takes longer than a delivery slice, and the first raises another alert while
        // the second still waits: that alert arrives though nothing else is added after it.
        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        const auto connection = connect(&queue(), &Oxa_AlertQueue::inserted, this, [this](const Oxa_Alert& alert) {
            if (alert.getTitle() == QStringLiteral("raised meanwhile"))
                return;
            QTest::qSleep(10);
            if (alert.getTitle() == QStringLiteral("first"))
                queue().add(makeAlert(QStringLiteral("raised meanwhile")));
        });
        queue().add(makeAlert(QStringLiteral("first")));
        queue().add(makeAlert(QStringLiteral("second")));
        QTRY_COMPARE_WITH_TIMEOUT(recorder->seen.size(), 3, 2000);
        disconnect(connection);
        QCOMPARE(recorder->seen, (QStringList{"first", "second", "raised meanwhile"}));
    }

    void shouldHandOtherEventsToQObject()
    {
        int calls = 0;
        QTimer::singleShot(0, &queue(), [&] { ++calls; });
        QMetaObject::invokeMethod(&queue(), [&] { ++calls; }, Qt::QueuedConnection);
        QTRY_COMPARE(calls, 2);
    }

    void shouldAnswerReadersOnManyThreadsWhileInserting()
    {
        // Readers on four threads while the queue's thread inserts: every snapshot is a run of
        // consecutive alerts, oldest first, never longer than the maximum.
        constexpr int count = 20000;
        queue().setMaxSize(64);
        std::atomic<bool> stop{false};
        std::atomic<int> reads{0};
        std::atomic<int> faults{0};
        std::vector<std::thread> readers;
        for (int r = 0; r < 4; ++r) {
            readers.emplace_back([&, r] {
                while (!stop.load()) {
                    const QList<Oxa_Alert> alerts = queue().getAlerts();
                    bool ok = alerts.size() <= queue().maxSize();
                    for (int i = 1; i < alerts.size(); ++i)
                        ok = ok && alerts[i].getMessageIndex() == alerts[i - 1].getMessageIndex() + 1;
                    const int size = queue().size();
                    const Oxa_Alert newest = queue().getAlertByIndex(r % 2 ? size - 1 : 0);
                    ok = ok && (size == 0 || newest.getMessageIndex() != 0 || queue().size() != size);
                    if (!ok)
                        ++faults;
                    ++reads;
                }
            });
        }
        QSignalSpy inserted(&queue(), &Oxa_AlertQueue::inserted);
        for (int i = 0; i < count; ++i) {
            queue().add(makeAlert(QString::number(i)));
            if (i % 100 == 0)
                QCoreApplication::processEvents();
        }
        QTRY_COMPARE(inserted.count(), count);
        QTRY_VERIFY(reads.load() > 100);
        stop = true;
        for (auto& t : readers)
            t.join();
        QCOMPARE(faults.load(), 0);
        QCOMPARE(queue().getAlertByIndex(63).getTitle(), QString::number(count - 1));
    }

    void shouldKeepEachThreadsOrderWhileItsAlertsAreTaken()
    {
        // 8 threads add small alerts while the queue's thread delivers them: it often takes the last
        // one there or meets one still being added. Every alert arrives once, in order per thread, to
        // the listeners and the signal alike.
        constexpr int producers = 8;
        constexpr int perProducer = 10000;
        queue().setMaxSize(16);
        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        QStringList signalled;
        const auto connection = connect(&queue(), &Oxa_AlertQueue::inserted, this,
                                        [&](const Oxa_Alert& alert) { signalled << alert.getTitle(); });
        std::atomic<int> running{producers};
        std::vector<std::thread> threads;
        for (int t = 0; t < producers; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < perProducer; ++i)
                    queue().add(makeAlert(QStringLiteral("%1/%2").arg(t).arg(i)));
                --running;
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(running.load() == 0 && recorder->seen.size() >= producers * perProducer, 30000);
        for (auto& t : threads)
            t.join();
        QCoreApplication::processEvents();
        disconnect(connection);
        QCOMPARE(recorder->seen.size(), producers * perProducer);
        QCOMPARE(gapsPerProducer(recorder->seen, producers, perProducer), QString());
        QCOMPARE(signalled, recorder->seen);
        QCOMPARE(queue().getAlertByIndex(15).getTitle(), recorder->seen.last());
    }

    void shouldDeliverAlertsOfThreadsThatComeAndGo()
    {
        // Threads that add, see their alerts delivered (and handed back to them for freeing), add again
        // and end with alerts handed back that they have not taken: the next thread takes their way
        // back on. None of the alerts is lost, freed twice or kept from being freed.
        constexpr int rounds = 24;
        constexpr int perThread = 400;
        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        std::atomic<int> delivered{0};
        const auto connection =
            connect(&queue(), &Oxa_AlertQueue::inserted, this, [&](const Oxa_Alert&) { ++delivered; });
        for (int round = 0; round < rounds; ++round) {
            std::atomic<bool> done{false};
            std::thread producer([&, round] {
                for (int half = 0; half < 2; ++half) {
                    for (int i = 0; i < perThread / 2; ++i)
                        queue().add(makeAlert(QStringLiteral("%1/%2").arg(round).arg(half * perThread / 2 + i)));
                    const int expected = (round * 2 + half + 1) * perThread / 2;
                    while (delivered.load() < expected)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    // A delivery more, so that the ones before have been handed back.
                    queue().add(makeAlert(QStringLiteral("-")));
                    while (delivered.load() < expected + 1)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    delivered.fetch_sub(1);
                }
                done = true;
            });
            while (!done.load())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            producer.join();
        }
        QCoreApplication::processEvents();
        disconnect(connection);
        recorder->seen.removeAll(QStringLiteral("-"));
        QCOMPARE(recorder->seen.size(), rounds * perThread);
        QCOMPARE(gapsPerProducer(recorder->seen, rounds, perThread), QString());
        QCOMPARE(queue().size(), 128);
    }

    void shouldDeliverEveryAlertFromManyThreads()
    {
        // 8 threads x 10,000 alerts through alerters: all arrive, numbered consecutively, on the queue's
        // thread, each announced once.
        constexpr int threadCount = 8;
        constexpr int perThread = 10000;
        queue().setMaxSize(threadCount * perThread);
        pelk::sim::NativeLog::setSink({});
        pelk::sim::NativeLog::setCapacity(threadCount * perThread);
        pelk::sim::NativeLog::clear();

        auto recorder = boost::make_shared<Recorder>();
        queue().addListener(recorder);
        QSignalSpy inserted(&queue(), &Oxa_AlertQueue::inserted);

        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([t] {
                Oxa_Alerter alerter(QStringLiteral("pelk::oxa::ui::stress%1").arg(t));
                for (int i = 0; i < perThread; ++i)
                    alerter.information("stress", QString::number(i), QString(), java::lang::Throwable(),
                                        Oxa_Alert::INFORMATION);
            });
        }
        for (auto& t : threads)
            t.join();
        QTRY_COMPARE_WITH_TIMEOUT(queue().size(), threadCount * perThread, 30000);
        pelk::sim::NativeLog::setSinkToStandardError();

        std::vector<std::uint32_t> indexes;
        for (const auto& alert : queue().getAlerts())
            indexes.push_back(alert.getMessageIndex());
        std::sort(indexes.begin(), indexes.end());
        QCOMPARE(int(std::set<std::uint32_t>(indexes.begin(), indexes.end()).size()), threadCount * perThread);
        QCOMPARE(indexes.back() - indexes.front(), std::uint32_t(threadCount * perThread - 1));

        QCOMPARE(inserted.count(), threadCount * perThread);
        QCOMPARE(recorder->seen.size(), threadCount * perThread);
        QVERIFY(std::all_of(recorder->threads.begin(), recorder->threads.end(),
                            [&](QThread* t) { return t == queue().thread(); }));
        QCOMPARE(int(pelk::sim::NativeLog::recordCount()), threadCount * perThread);
        pelk::sim::NativeLog::setCapacity(10000);
    }
};

QTEST_GUILESS_MAIN(tst_Oxa_AlertQueue)
#include "tst_Oxa_AlertQueue.moc"
