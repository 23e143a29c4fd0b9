// Timecodes as the framework prints and parses them.

#include "util/Oxa_JavaString.h"

#include "com/pelk/workgroup/media/timecode/Timecode.h"
#include "java/lang/Throwable.h"

#include <QtTest>

using namespace com::pelk::workgroup::media::timecode;
using pelk::oxa::ui::util::toJavaString;
using pelk::oxa::ui::util::toQString;

// QTest runs a slot once for each row of the _data slot named after it. Rows carry their own
// inputs, so a new case needs only a new row, and the tests depend on no shared state or order.
class tst_timecode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldPrintFrameCounts_data()
    {
        // Row values are matched to these columns by position and type, which is why frame counts
        // are written with LL: a plain int does not match a qlonglong column.
        QTest::addColumn<qlonglong>("frames");
        QTest::addColumn<bool>("dropFrame");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("literal");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << false << "25" << false << "00:00:00:00";
        QTest::newRow("one hour at 25") << 90000LL << false << "25" << false << "01:00:00:00";
        QTest::newRow("last frame of a second") << 24LL << false << "25" << false << "00:00:00:24";
        // Minute 0 uses 60 x 30 = 1800 labels, so frame 1800 opens minute 1, where ;00 and ;01 are
        // skipped. The semicolon marks drop frame.
        QTest::newRow("drop frame skips labels 0 and 1") << 1800LL << true << "29.97" << false << "00:01:00;02";
        // Ten minutes have 18000 labels, less two for each of minutes 1 to 9: 18000 - 18 = 17982.
        // Minute 10 skips nothing.
        QTest::newRow("drop frame keeps tenth minute") << 17982LL << true << "29.97" << false << "00:10:00;00";
        QTest::newRow("drop frame flag ignored at 25") << 25LL << true << "25" << false << "00:00:01:00";
        // 25 x 3600 x 25 frames make 25 hours: the normal format prints 25 - 24 = 1, the literal
        // one in the next row keeps 25.
        QTest::newRow("normal wraps a day") << 25LL * 3600 * 25 << false << "25" << false << "01:00:00:00";
        QTest::newRow("literal keeps hours") << 25LL * 3600 * 25 << false << "25" << true << "25:00:00:00";
        QTest::newRow("negative") << -25LL << false << "25" << true << "-00:00:01:00";
    }

    void shouldPrintFrameCounts()
    {
        QFETCH(qlonglong, frames);
        QFETCH(bool, dropFrame);
        QFETCH(QString, rate);
        QFETCH(bool, literal);
        QFETCH(QString, text);
        const Timecode tc(frames, dropFrame, toJavaString(rate),
                          literal ? TimecodeStringFormat::LITERAL() : TimecodeStringFormat::NORMAL());
        QCOMPARE(toQString(tc.toString()), text);
        // The rate is read back as the nominal whole number, so 29.97 becomes 30.
        QCOMPARE(toQString(tc.getFrameRate()), rate == "29.97" ? QStringLiteral("30") : rate);
    }

    void shouldParseWhatItPrints_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("dropFrame");
        QTest::addColumn<QString>("text");
        QTest::newRow("pal") << 25 << false << "10:59:59:24";
        QTest::newRow("ntsc drop") << 30 << true << "00:01:00;02";
        QTest::newRow("ntsc drop tenth") << 30 << true << "01:10:00;00";
        // Minute 1 has a label :00 only without drop frame; the same minute in the drop frame row
        // above starts at ;02.
        QTest::newRow("ntsc non-drop") << 30 << false << "00:01:00:00";
    }

    void shouldParseWhatItPrints()
    {
        QFETCH(int, rate);
        QFETCH(bool, dropFrame);
        QFETCH(QString, text);
        // The rate is a whole number here, so drop frame is asked for with 30 and not with 29.97.
        const Timecode tc = Timecode::fromText(rate, dropFrame, toJavaString(text));
        QCOMPARE(tc.isDropFrame(), dropFrame);
        QCOMPARE(toQString(tc.toString()), text);
    }

    void shouldRefuseBadInput_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("garbage") << 25 << "soon";
        // Frame labels at 25 run from 0 to 24, so 25 is the first one out of range.
        QTest::newRow("frames past rate") << 25 << "00:00:00:25";
        QTest::newRow("minutes past 59") << 25 << "00:60:00:00";
        QTest::newRow("trailing text") << 25 << "00:00:00:00x";
        QTest::newRow("rate zero") << 0 << "00:00:00:00";
    }

    void shouldRefuseBadInput()
    {
        QFETCH(int, rate);
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(java::lang::IllegalArgumentException,
                                 Timecode::fromText(rate, false, toJavaString(text)));
    }

    void shouldRefuseBadFrameRateText()
    {
        QVERIFY_THROWS_EXCEPTION(java::lang::IllegalArgumentException, Timecode(1, false, toJavaString("fast")));
        QVERIFY_THROWS_EXCEPTION(java::lang::IllegalArgumentException, Timecode(1, false, toJavaString("0")));
        // A null rate is told apart from an unreadable one by the exception type.
        QVERIFY_THROWS_EXCEPTION(java::lang::NullPointerException, Timecode(1, false, java::lang::String()));
    }

    void shouldSwitchStringFormatAndGiveIntervalStart()
    {
        const Timecode tc(25LL * 3600 * 25, false, toJavaString("25"));
        const Timecode literal = tc.withStringFormat(TimecodeStringFormat::LITERAL());
        QCOMPARE(toQString(literal.toString()), QStringLiteral("25:00:00:00"));
        // Equality looks at the time and not at the print format, and tc itself keeps NORMAL after
        // the switch.
        QVERIFY(literal.equals(tc));
        QCOMPARE(toQString(literal.getStringFormat().toString()), QStringLiteral("LITERAL"));
        QCOMPARE(toQString(tc.getStringFormat().toString()), QStringLiteral("NORMAL"));
        const TimecodeInterval interval(tc, literal);
        // The interval hands back the very object it was given, not an equal copy.
        QVERIFY(interval.getTcIn().isSameObject(tc));
    }
};

// Nothing here needs a GUI application. The moc include has to follow, because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(tst_timecode)
#include "tst_timecode.moc"
