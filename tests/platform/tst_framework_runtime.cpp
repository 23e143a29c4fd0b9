// The stand-in's own runtime as the program's default station: framework threads that survive what
// their work throws, callbacks their owners may destroy as soon as xmog_disable() returns, and
// journals that stay bounded however long the program runs.

#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/workgroup/framework/logging/NativeLogger.h"
#include "java/lang/Throwable.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/VideoFormats.h"
#include "xmog/xmog_java_callback.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

using pelk::oxa::ui::util::toJavaString;
using pelk::sim::FrameworkThreads;
using pelk::sim::Journal;
using pelk::sim::NativeLog;

using Thrower = std::function<void()>;
Q_DECLARE_METATYPE(Thrower)

class tst_framework_runtime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        FrameworkThreads::stop();
        NativeLog::setSinkToStandardError();
        NativeLog::clear();
        Journal::setCapacity(Journal::DefaultCapacity);
        Journal::clear();
    }

    void shouldReportWhatEscapesFrameworkWorkAndGoOn_data()
    {
        QTest::addColumn<Thrower>("thrower");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("hasCause");
        QTest::newRow("framework exception")
            << Thrower([] { throw java::lang::NullPointerException(toJavaString(QStringLiteral("no channel"))); })
            << QStringLiteral("java.lang.NullPointerException: no channel") << true;
        QTest::newRow("C++ exception") << Thrower([] { throw std::runtime_error("bad state"); })
                                       << QStringLiteral("bad state") << false;
        QTest::newRow("anything else") << Thrower([] { throw 42; }) << QStringLiteral("unknown exception") << false;
    }

    void shouldReportWhatEscapesFrameworkWorkAndGoOn()
    {
        QFETCH(Thrower, thrower);
        QFETCH(QString, reported);
        QFETCH(bool, hasCause);
        std::vector<std::string> lines;
        std::mutex linesMutex;
        NativeLog::setSink([&](const std::string& line) {
            std::lock_guard<std::mutex> lock(linesMutex);
            lines.push_back(line);
        });
        NativeLog::clear();

        // One thread, so the work after the throw shows that this very thread went on.
        FrameworkThreads::start(1);
        std::thread::id thrownOn, nextOn;
        std::atomic<bool> nextRan{false};
        QVERIFY(FrameworkThreads::post([&] {
            thrownOn = std::this_thread::get_id();
            thrower();
        }));
        QVERIFY(FrameworkThreads::post([&] {
            nextOn = std::this_thread::get_id();
            nextRan = true;
        }));
        FrameworkThreads::drain();

        QVERIFY(nextRan);
        QVERIFY(nextOn == thrownOn);
        const auto records = NativeLog::records();
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(QString::fromStdString(records[0].logger), QString::fromLatin1(FrameworkThreads::LoggerName));
        QCOMPARE(QString::fromStdString(records[0].level), QStringLiteral("SEVERE"));
        const QString message = QString::fromStdString(records[0].englishMessage);
        QVERIFY2(message.startsWith(QLatin1String("Uncaught exception on framework thread ")), qPrintable(message));
        QVERIFY2(message.endsWith(reported), qPrintable(message));
        QCOMPARE(records[0].cause != xmog_null, hasCause);
        QCOMPARE(int(lines.size()), 1);
    }

    void shouldLeaveACallbackAloneOnceDisableReturned()
    {
        // The owner destroys its listener the moment xmog_disable() returns, as teardown does, while
        // the framework thread is still finishing its invocation. Nothing of that invocation may touch
        // the listener afterwards (ThreadSanitizer and AddressSanitizer see it if anything does).
        struct Listener : xmog_java_callback
        {
            std::atomic<bool> entered{false};
            std::atomic<bool> ranAfterDisable{false};
            std::atomic<bool> disabled{false};
            void notify()
            {
                entered = true;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                if (disabled)
                    ranAfterDisable = true;
            }
        };
        for (int round = 0; round < 50; ++round) {
            auto* listener = new Listener;
            std::thread framework([listener] {
                if (xmog_java_callback::Invocation call(listener); call)
                    listener->notify();
                // The framework holds no reference past the invocation: the owner may be deleting it.
            });
            while (!listener->entered)
                std::this_thread::yield();
            listener->xmog_disable();
            listener->disabled = true;
            const bool ranAfterDisable = listener->ranAfterDisable;
            delete listener;
            framework.join();
            QVERIFY(!ranAfterDisable);
        }
    }

    void shouldKeepTheNewestJournalEntriesAndCountTheDropped()
    {
        Journal::clear();
        Journal::setCapacity(3);
        QCOMPARE(Journal::capacity(), std::size_t(3));
        for (int i = 1; i <= 5; ++i)
            Journal::record("area", std::to_string(i));
        QCOMPARE(Journal::entries(), (std::vector<std::string>{"area: 3", "area: 4", "area: 5"}));
        QCOMPARE(Journal::droppedCount(), 2LL);

        // Shrinking drops the oldest at once; the count goes on.
        Journal::setCapacity(2);
        QCOMPARE(Journal::entries("area"), (std::vector<std::string>{"4", "5"}));
        QCOMPARE(Journal::droppedCount(), 3LL);

        Journal::clear();
        QVERIFY(Journal::entries().empty());
        QCOMPARE(Journal::droppedCount(), 0LL);
    }

    void shouldBoundTheJournalUnderAFlood()
    {
        // The default ring holds a long session's newest entries and no more.
        Journal::clear();
        const std::size_t flood = Journal::DefaultCapacity + 1234;
        for (std::size_t i = 0; i < flood; ++i)
            Journal::record("flood", "x");
        QCOMPARE(Journal::entries().size(), Journal::DefaultCapacity);
        QCOMPARE(Journal::droppedCount(), 1234LL);
    }

    void shouldJournalLinesFromManyThreadsInTheOrderTheyWereRecorded()
    {
        // Four threads record in turns handed on from one to the next (each waits for the line before
        // its own), then flood at once; a reader in between sees each handed-on line and nothing after
        // it, and in the end every line is there, each thread's in its order, the turns in theirs.
        Journal::clear();
        constexpr int threadCount = 4;
        constexpr int turns = 200;
        constexpr int flood = 5000;
        std::atomic<int> turn{0};
        std::atomic<bool> seenEveryTurn{true};
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&, t] {
                for (int i = t; i < turns; i += threadCount) {
                    while (turn.load() != i)
                        std::this_thread::yield();
                    Journal::record("turn", std::to_string(i));
                    if (i % 50 == 49) {
                        const auto lines = Journal::entries("turn");
                        if (lines.size() != std::size_t(i + 1) || lines.back() != std::to_string(i))
                            seenEveryTurn = false;
                    }
                    turn.store(i + 1);
                }
                for (int i = 0; i < flood; ++i)
                    Journal::record("flood", std::to_string(t) + "/" + std::to_string(i));
            });
        }
        for (auto& thread : threads)
            thread.join();
        QVERIFY(seenEveryTurn);
        std::vector<std::string> expectedTurns;
        for (int i = 0; i < turns; ++i)
            expectedTurns.push_back(std::to_string(i));
        QCOMPARE(Journal::entries("turn"), expectedTurns);
        std::vector<int> next(threadCount, 0);
        bool inOrder = true;
        for (const std::string& line : Journal::entries("flood")) {
            const auto slash = line.find('/');
            const int t = std::stoi(line.substr(0, slash));
            inOrder = inOrder && std::stoi(line.substr(slash + 1)) == next[std::size_t(t)]++;
        }
        QVERIFY(inOrder);
        QCOMPARE(next, std::vector<int>(threadCount, flood));
        QCOMPARE(Journal::droppedCount(), 0LL);
    }

    void shouldKeepOnlyTheMostRecentVideoFormats()
    {
        // Format numbers come from pasted records: any number of them, each once.
        using com::pelk::automation::framework::device::VideoFormat;
        using pelk::sim::VideoFormats;
        const VideoFormat first = VideoFormat::getFormat(1000000);
        QVERIFY(VideoFormat::getFormat(1000000).isSameObject(first));
        const long long droppedBefore = VideoFormats::droppedCount();
        const std::size_t cachedBefore = VideoFormats::cachedCount();
        const int asked = int(VideoFormats::Capacity) * 4;
        for (int i = 1; i <= asked; ++i)
            VideoFormat::getFormat(1000000 + i);

        QCOMPARE(VideoFormats::cachedCount(), VideoFormats::Capacity);
        QCOMPARE(VideoFormats::droppedCount() - droppedBefore, (long long)(cachedBefore + asked - VideoFormats::Capacity));
        const VideoFormat recent = VideoFormat::getFormat(1000000 + asked);
        QVERIFY(VideoFormat::getFormat(1000000 + asked).isSameObject(recent));
        // One that fell out comes back as a new object of the same value.
        const VideoFormat again = VideoFormat::getFormat(1000000);
        QVERIFY(!again.isSameObject(first));
        QVERIFY(again.equals(first));
        QCOMPARE(again.getValue(), 1000000);
    }
};

QTEST_GUILESS_MAIN(tst_framework_runtime)
#include "tst_framework_runtime.moc"
