// The stand-in's native log: its journal under many threads and its readable lines.

#include "message/Oxa_Alerter.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/workgroup/framework/logging/NativeLogger.h"
#include "java/lang/Throwable.h"
#include "java/util/logging/Level.h"
#include "pelk/sim/NativeLog.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <map>
#include <thread>
#include <vector>

using com::pelk::workgroup::framework::logging::NativeLogger;
using pelk::oxa::ui::util::toJavaString;
using pelk::sim::NativeLog;

// Two views of the same logging are compared here: m_lines holds the formatted lines that the sink
// from init() receives, and NativeLog::records() holds the texts as they were given. m_lines has
// no lock of its own, so a test that logs from several threads has to replace that sink first.
class tst_native_log : public QObject
{
    Q_OBJECT

    std::vector<std::string> m_lines;

private Q_SLOTS:
    void init()
    {
        NativeLog::clear();
        m_lines.clear();
        NativeLog::setSink([this](const std::string& line) { m_lines.push_back(line); });
    }

    // The sink set in init() captures this test object, so it is taken away before the object can
    // go out of use. The capacity is put back because the many-thread test ends with room for two
    // records, which the next test would inherit.
    void cleanup()
    {
        NativeLog::setSinkToStandardError();
        NativeLog::setCapacity(10000);
    }

    void shouldWriteOneLinePerRecordWhateverItsTextsHold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("forged line") << "ok\n2026-12-22 18:00:00.000 SEVERE [pelk.oxa.ui.base] (thread 1) forged"
                                     << "ok\\n2026-12-22 18:00:00.000 SEVERE [pelk.oxa.ui.base] (thread 1) forged";
        QTest::newRow("carriage return") << "a\rb" << "a\\rb";
        QTest::newRow("tab and escape") << QStringLiteral("a\tb\x1b[2J") << "a\\tb\\x1b[2J";
        // The backslash itself is doubled to keep the written form unambiguous. Without that, this
        // path would read the same as "C:", a line feed and "ew".
        QTest::newRow("backslash") << "C:\\new" << "C:\\\\new";
        QTest::newRow("unicode line separator") << QStringLiteral("a\u2028b\u0085c") << "a\\u2028b\\u0085c";
        QTest::newRow("plain") << "Disk full" << "Disk full";
    }

    void shouldWriteOneLinePerRecordWhateverItsTextsHold()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        const NativeLogger logger = NativeLogger::getLogger(toJavaString(QStringLiteral("pelk.test")));
        // The text under test goes in twice, as the message and inside the exception, because both
        // end up on the line and both need escaping. The 7 is the thread number that the line
        // shows.
        logger.logNative(java::util::logging::Level::SEVERE(), toJavaString(text), toJavaString(text), 7,
                         java::lang::String(), java::lang::String(),
                         java::lang::NullPointerException(toJavaString(text)));
        QCOMPARE(int(m_lines.size()), 1);
        const QString line = QString::fromStdString(m_lines[0]);
        QVERIFY2(line.endsWith(QStringLiteral("SEVERE [pelk.test] (thread 7) ") + written
                               + QStringLiteral(" | cause: java.lang.NullPointerException: ") + written),
                 qPrintable(line));
        // The journal keeps the texts as they were.
        QCOMPARE(QString::fromStdString(NativeLog::records().at(0).englishMessage), text);
    }

    void shouldKeepAnAlertsLayoutReadableOnOneLine()
    {
        // A default-constructed QLocale copies the current default. It is put back before the
        // first check, since a failing check returns from the test and would skip the restoring.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::English));
        pelk::oxa::ui::message::Oxa_Alerter alerter(QStringLiteral("pelk::oxa::ui::paste"));
        alerter.critical(QStringLiteral("Paste refused"), QStringLiteral("slug\nSEVERE forged"), QString(),
                         java::lang::Throwable(), pelk::oxa::ui::message::Oxa_Alert::CRITICAL);
        QLocale::setDefault(saved);
        QCOMPARE(int(m_lines.size()), 1);
        const QString line = QString::fromStdString(m_lines[0]);
        // The title and the text are joined by a line feed, so two escaped breaks are expected:
        // that one and the one inside the text. Alert and thread numbers vary from run to run and
        // are matched as digits.
        QVERIFY2(line.contains(QRegularExpression(
                     QStringLiteral(R"(SEVERE \[pelk\.oxa\.ui\.paste\] \(thread \d+\) Alert \d+: Paste refused\\nslug\\nSEVERE forged$)"))),
                 qPrintable(line));
    }

    void shouldCreateTheLogFileForItsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("workstation.log"));
        QVERIFY(NativeLog::setSinkToFile(path.toStdString()));
        const NativeLogger logger = NativeLogger::getLogger(toJavaString(QStringLiteral("pelk.test")));
        logger.logNative(java::util::logging::Level::INFO(), toJavaString(QStringLiteral("one\ntwo")),
                         java::lang::String(), 1, java::lang::String(), java::lang::String(), java::lang::Throwable());
        logger.logNative(java::util::logging::Level::INFO(), toJavaString(QStringLiteral("three")),
                         java::lang::String(), 1, java::lang::String(), java::lang::String(), java::lang::Throwable());
        NativeLog::setSink({});
        struct stat info{};
        QCOMPARE(::stat(path.toLocal8Bit().constData(), &info), 0);
        // st_mode also carries the file type, so the mask keeps just the permission bits. 0600
        // means read and write for the owner and nothing for group and others.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 3); // two records, then the end of the last line
        QVERIFY(lines[0].endsWith("one\\ntwo"));
        QVERIFY(lines[1].endsWith("three"));
        // The directory "missing" was not created, so the file cannot be opened, and the caller
        // learns of it from the return value.
        QVERIFY(!NativeLog::setSinkToFile(dir.filePath(QStringLiteral("missing/workstation.log")).toStdString()));
    }

    void shouldKeepTheNewestRecordsOfManyThreadsInOrder()
    {
        // Eight threads log at once into a journal too small for all: each thread's records that are
        // kept are its newest, in the order it wrote them, and the journal is full.
        constexpr int threadCount = 8;
        constexpr int perThread = 2000;
        constexpr int capacity = 5000;
        // The sink from init() would append to the unguarded m_lines from eight threads at once,
        // so it is replaced before they start.
        NativeLog::setSink({});
        NativeLog::setCapacity(capacity);
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            // t is captured by value because the loop goes on changing it. It is also logged as
            // the thread number, which lets the records be sorted by writer afterwards.
            threads.emplace_back([t] {
                const NativeLogger logger = NativeLogger::getLogger(toJavaString(QStringLiteral("pelk.t%1").arg(t)));
                for (int i = 0; i < perThread; ++i)
                    logger.logNative(java::util::logging::Level::INFO(), toJavaString(QString::number(i)),
                                     java::lang::String(), t, java::lang::String(), java::lang::String(),
                                     java::lang::Throwable());
            });
        }
        for (auto& t : threads)
            t.join();
        const auto records = NativeLog::records();
        QCOMPARE(int(records.size()), capacity);
        QCOMPARE(int(NativeLog::recordCount()), capacity);
        std::map<int, std::vector<int>> byThread;
        for (const auto& r : records)
            byThread[r.threadId].push_back(std::stoi(r.englishMessage));
        for (const auto& [thread, numbers] : byThread) {
            // The 16000 records exceed the capacity by 11000. If 600 of a thread's records were
            // kept, they must run from 2000 - 600 = 1400 up to 1999, without a gap.
            for (std::size_t i = 0; i < numbers.size(); ++i)
                QCOMPARE(numbers[i], perThread - int(numbers.size()) + int(i));
        }
        NativeLog::setCapacity(2);
        QCOMPARE(int(NativeLog::records().size()), 2);
    }
};

QTEST_GUILESS_MAIN(tst_native_log)
#include "tst_native_log.moc"
