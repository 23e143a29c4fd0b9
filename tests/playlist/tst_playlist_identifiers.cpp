// Identifiers and the enumerations of item and playlist state.

#include "PlaylistFixture.h"

#include "playlist/CppAutomationDeviceCategory.h"
#include "playlist/CppAutomationID.h"
#include "playlist/CppItemConstants.h"
#include "playlist/CppItemPlayability.h"
#include "playlist/CppItemTransportStatus.h"
#include "playlist/CppItemTriggerType.h"
#include "playlist/CppPlaylistConstants.h"
#include "playlist/CppPlaylistOnAirStatus.h"
#include "playlist/CppPlaylistReadyStatus.h"
#include "playlist/CppSharedPlaylistUnattachedCause.h"
#include "playlist/Oxa_PlaylistMimeFactory.h"
#include "util/Oxa_JavaString.h"

#include <QTranslator>
#include <QtTest>

#include <algorithm>

using namespace pelk::oxa::ui::playlist;
using com::pelk::automation::news::framework::AutomationID;

// Three groups of tests: the value semantics of CppAutomationID, the flag bits of items and
// playlists, and the texts and icon names of the enumerations. The flag tests send a bit through a
// simulated item and read it back from the item and its mime data, so they check the meaning of a
// bit and not only its number.
class tst_playlist_identifiers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldTreatDefaultIdentifiersAsEqualNulls()
    {
        const CppAutomationID a, b;
        QVERIFY(a.isNull());
        QVERIFY(a == b);
        // Equality and ordering must agree: values that compare equal may not sort before one
        // another, or std::sort and ordered containers would misbehave.
        QVERIFY(!(a < b) && !(b < a));
        QVERIFY(CppAutomationID(AutomationID(0, 0)) == a); // value 0 equals null: handles are not compared
        // Comparing equal to a default identifier is therefore not a test for null; only isNull()
        // tells a real identifier with both halves 0 from a missing one.
        QVERIFY(!CppAutomationID(AutomationID(0, 0)).isNull());
    }

    void shouldCompareByValueNotByHandle()
    {
        const AutomationID first(5, -9);
        const AutomationID second(5, -9);
        // Establishes that the two handles are different objects, without which the equality below
        // would prove nothing about values.
        QVERIFY(!first.isSameObject(second));
        const CppAutomationID a(first), b(second);
        QVERIFY(a == b);
        // The wrapper gives back the handle it was built from, not a new object with the same
        // value.
        QVERIFY(a.getJavaAutomationID().isSameObject(first));
        const CppAutomationID copy = a;
        QCOMPARE(copy.getLeastSignificantBits(), -9);
    }

    void shouldOrderBySignedHalves_data()
    {
        QTest::addColumn<qint64>("msbA");
        QTest::addColumn<qint64>("lsbA");
        QTest::addColumn<qint64>("msbB");
        QTest::addColumn<qint64>("lsbB");
        // The high half decides although the low halves point the other way, 100 against -100.
        QTest::newRow("negative high half first") << -1LL << 100LL << 0LL << -100LL;
        // With equal high halves, -2 sorts before 1. Compared as unsigned, -2 would be the larger.
        QTest::newRow("low half decides a tie") << 3LL << -2LL << 3LL << 1LL;
        // The smallest signed value has only its top bit set; unsigned it would be 2^63 and sort
        // after 1.
        QTest::newRow("signed, not unsigned") << std::numeric_limits<qint64>::min() << 0LL << 1LL << 0LL;
    }

    void shouldOrderBySignedHalves()
    {
        QFETCH(qint64, msbA);
        QFETCH(qint64, lsbA);
        QFETCH(qint64, msbB);
        QFETCH(qint64, lsbB);
        const CppAutomationID a(AutomationID(msbA, lsbA)), b(AutomationID(msbB, lsbB));
        // Checked in both directions, so an ordering that returns true for either argument order
        // fails as well.
        QVERIFY(a < b);
        QVERIFY(!(b < a));
        QVERIFY(a != b);
    }

    void shouldSortIdentifiers()
    {
        // The AutomationID values convert implicitly to the wrapper. Sorted they are (-5, 7), (0,
        // 0), (2, -1), (2, 0): index 0 shows the signed high half at work, index 2 the low half
        // settling a tie.
        std::vector<CppAutomationID> ids = {AutomationID(2, 0), AutomationID(-5, 7), AutomationID(2, -1),
                                            AutomationID(0, 0)};
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids[0].getMostSignificantBits(), -5);
        QCOMPARE(ids[2].getLeastSignificantBits(), -1);
    }

    // The framework reads an item's break from its flags word: the library's bit must be the one it reads.
    void shouldMarkABreakWithTheBitTheFrameworkReads_data()
    {
        QTest::addColumn<qint64>("flags");
        QTest::addColumn<bool>("isBreak");
        QTest::newRow("break") << qint64(CppItemConstants::get_BREAK_ITEM()) << true;
        // The complement sets all other bits of the 64-bit word, the sign bit included, so the
        // value is negative. A test for a nonzero word in place of a masked bit would call this a
        // break.
        QTest::newRow("the other bits") << qint64(~CppItemConstants::get_BREAK_ITEM()) << false;
        QTest::newRow("none") << qint64(0) << false;
    }

    void shouldMarkABreakWithTheBitTheFrameworkReads()
    {
        QFETCH(qint64, flags);
        QFETCH(bool, isBreak);
        // The simulated playlists are reached without an instance, so what one row adds could be
        // seen by the next. The reset comes before the rundown, whose first story then takes the
        // item.
        pelk::sim::Playlists::reset();
        fixture::Rundown rundown;
        pelk::sim::ItemValues values;
        values.slug = "Break";
        values.flags = flags;
        const auto item = pelk::sim::Playlists::addItem(rundown.stories[0], values);
        // The same flag is followed along two ways: the framework's own isBreak() and the "break"
        // entry that the mime factory writes for the item.
        QCOMPARE(item.isBreak(), isBreak);
        QCOMPARE(Oxa_PlaylistMimeFactory().toMimeDataPartItem(item).value("break"),
                 isBreak ? QStringLiteral("BREAK") : QString(""));
    }

    // The style data counts as updated by one bit of the playout flags word, whatever the others say.
    void shouldTellUpdatedStyleDataByItsBitAlone_data()
    {
        QTest::addColumn<qint64>("playoutFlags");
        QTest::addColumn<QString>("updated");
        const qint64 bit = CppItemConstants::CG_FULFILLMENT_UPDATED();
        QTest::newRow("that bit") << bit << "1";
        // Together with the row above this pins the bit from both sides: it is enough alone, and
        // all the others together don't replace it.
        QTest::newRow("every other bit") << ~bit << "0";
        QTest::newRow("every bit") << qint64(-1) << "1";
        // Shifts bind tighter than |, so this is the bit above joined with the bit below; for a
        // bit of 4 it would be 8 | 2 = 10. It catches a mask that is off by one position.
        QTest::newRow("the neighbours") << (bit << 1 | bit >> 1) << "0";
    }

    void shouldTellUpdatedStyleDataByItsBitAlone()
    {
        QFETCH(qint64, playoutFlags);
        QFETCH(QString, updated);
        pelk::sim::Playlists::reset();
        fixture::Rundown rundown;
        pelk::sim::ItemValues values;
        values.slug = "Lower third";
        // Set in the playout flags, a word apart from the flags used for the break. The result is
        // read as the text "1" or "0" from the mime data.
        values.playoutFlags = playoutFlags;
        const auto item = pelk::sim::Playlists::addItem(rundown.stories[0], values);
        QCOMPARE(Oxa_PlaylistMimeFactory().toMimeDataPartItem(item).value("styleDataUpdated"), updated);
    }

    // Item flags are single bits of their words, no two alike; only the break bit of the flags word
    // shares its value with a bit of the playout flags word.
    void shouldGiveEachItemFlagABitOfItsOwn()
    {
        // The names serve only as failure messages, so a failed check says which constant is at
        // fault. A new item flag has to be added here to be covered.
        const std::vector<std::pair<const char*, std::int64_t>> flags = {
            {"PLAYOUT_MEDIA_ITEM_MISMATCH_ACROSS_CHANNELS", CppItemConstants::get_PLAYOUT_MEDIA_ITEM_MISMATCH_ACROSS_CHANNELS()},
            {"VIDEO_TAG_GRAPHIC_ITEM_MISMATCH_IN_STORY", CppItemConstants::get_VIDEO_TAG_GRAPHIC_ITEM_MISMATCH_IN_STORY()},
            {"UNPLAYABLE_INVALID_CHANNEL", CppItemConstants::get_UNPLAYABLE_INVALID_CHANNEL()},
            {"UNPLAYABLE_INVALID_OBJ_ID", CppItemConstants::get_UNPLAYABLE_INVALID_OBJ_ID()},
            {"UNPLAYABLE_MISMATCH_GRAPHIC_STYLE", CppItemConstants::get_UNPLAYABLE_MISMATCH_GRAPHIC_STYLE()},
            {"UNPLAYABLE_CHANNEL_NOT_CONNECTED", CppItemConstants::get_UNPLAYABLE_CHANNEL_NOT_CONNECTED()},
            {"UNPLAYABLE_MEDIA_NOT_FOUND", CppItemConstants::get_UNPLAYABLE_MEDIA_NOT_FOUND()},
            {"UNPLAYABLE_FORMAT_INCOMPATIBLE", CppItemConstants::get_UNPLAYABLE_FORMAT_INCOMPATIBLE()},
            {"UNPLAYABLE_CHANNEL_NOT_CONNECTED_PRIMARY", CppItemConstants::get_UNPLAYABLE_CHANNEL_NOT_CONNECTED_PRIMARY()},
            {"UNPLAYABLE_MEDIA_NOT_FOUND_PRIMARY", CppItemConstants::get_UNPLAYABLE_MEDIA_NOT_FOUND_PRIMARY()},
            {"UNPLAYABLE_FORMAT_INCOMPATIBLE_PRIMARY", CppItemConstants::get_UNPLAYABLE_FORMAT_INCOMPATIBLE_PRIMARY()},
            {"UNPLAYABLE_CHANNEL_NOT_CONNECTED_BACKUP", CppItemConstants::get_UNPLAYABLE_CHANNEL_NOT_CONNECTED_BACKUP()},
            {"UNPLAYABLE_MEDIA_NOT_FOUND_BACKUP", CppItemConstants::get_UNPLAYABLE_MEDIA_NOT_FOUND_BACKUP()},
            {"UNPLAYABLE_FORMAT_INCOMPATIBLE_BACKUP", CppItemConstants::get_UNPLAYABLE_FORMAT_INCOMPATIBLE_BACKUP()},
            {"HAS_BEEN_PLAYED", CppItemConstants::HAS_BEEN_PLAYED()},
            {"CG_FULFILLMENT_UPDATED", CppItemConstants::CG_FULFILLMENT_UPDATED()},
            {"ED_MARKS_UPDATED", CppItemConstants::get_ED_MARKS_UPDATED()},
            {"UNPLAYABLE_DURATION_MISMATCH", CppItemConstants::get_UNPLAYABLE_DURATION_MISMATCH()},
            {"ITEM_CHANNEL_SPECIFIC_CUE", CppItemConstants::get_ITEM_CHANNEL_SPECIFIC_CUE()},
            {"ITEM_CUE_DUE_TO_ITEM_BECOMES_PLAYABLE", CppItemConstants::get_ITEM_CUE_DUE_TO_ITEM_BECOMES_PLAYABLE()},
            {"ITEM_CUE_LAST_PLAYED", CppItemConstants::get_ITEM_CUE_LAST_PLAYED()},
            {"HAS_BEEN_PRECUED", CppItemConstants::HAS_BEEN_PRECUED()},
        };
        // Collects the bits met so far; a constant is tested against it before being added, so the
        // second of two equal flags is the one reported.
        std::int64_t seen = 0;
        for (const auto& [name, bit] : flags) {
            // Subtracting one flips the lowest set bit and those below it, so the & is zero for a
            // single bit: 8 & 7 = 0, but 12 & 11 = 8. Zero would pass that part too, and so is
            // ruled out by bit > 0, as is the sign bit.
            QVERIFY2(bit > 0 && (bit & (bit - 1)) == 0, name);
            QVERIFY2((seen & bit) == 0, name);
            seen |= bit;
        }
        // The equal values don't clash because they are used in different words. The break bit is
        // left out of the list above, where it would fail as a duplicate.
        QCOMPARE(CppItemConstants::get_BREAK_ITEM(), CppItemConstants::get_PLAYOUT_MEDIA_ITEM_MISMATCH_ACROSS_CHANNELS());
        // The playlist bits are compared with each other only, not with the item flags.
        const std::int64_t followOn[] = {CppPlaylistConstants::get_FOLLOW_ON_PLAYLIST(),
                                         CppPlaylistConstants::get_FOLLOW_ON_BREAK_PLAYLIST()};
        QVERIFY(followOn[0] != followOn[1]);
        for (const std::int64_t bit : followOn)
            QVERIFY(bit > 0 && (bit & (bit - 1)) == 0);
    }

    void shouldNameEnumerationValues_data()
    {
        // The rows already call the functions and store what they return, so one test body serves
        // enumerations of different types.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("expectedIcon");
        QTest::newRow("playing") << CppItemTransportStatus::toString(CppItemTransportStatus::PLAYING)
                                 << CppItemTransportStatus::toIconFilename(CppItemTransportStatus::PLAYING)
                                 << "PLAYING" << "PLAYING.png";
        // Value 13 has no name but still gets the extension, so its icon is ".png" and not empty.
        // Callers can't take a nonempty icon name as proof of a known value.
        QTest::newRow("transport past the table")
            << CppItemTransportStatus::toString(CppItemTransportStatus::Value(13))
            << CppItemTransportStatus::toIconFilename(CppItemTransportStatus::Value(13)) << "" << ".png";
        // Only the text is checked for 99; the icon column is filled with a null string.
        QTest::newRow("transport beyond") << CppItemTransportStatus::toString(CppItemTransportStatus::Value(99))
                                          << QString() << "" << "";
        QTest::newRow("playable") << CppItemPlayability::toString(CppItemPlayability::PLAYABLE)
                                  << CppItemPlayability::toIconFilename(CppItemPlayability::PLAYABLE) << "PLAYABLE"
                                  << "PLAYABLE.png";
        QTest::newRow("playability 6") << CppItemPlayability::toString(CppItemPlayability::Value(6))
                                       << CppItemPlayability::toIconFilename(CppItemPlayability::Value(6)) << ""
                                       << ".png";
        QTest::newRow("follow on") << CppItemTriggerType::toString(CppItemTriggerType::FOLLOW_ON)
                                   << CppItemTriggerType::toIconFilename(CppItemTriggerType::FOLLOW_ON) << "FOLLOW_ON"
                                   << "FOLLOW_ON.png";
        QTest::newRow("graphics") << CppAutomationDeviceCategory::toString(CppAutomationDeviceCategory::CG)
                                  << CppAutomationDeviceCategory::toIconFilename(CppAutomationDeviceCategory::CG)
                                  << "CG" << "CG.png";
        // Here a value outside the enumeration gives an empty icon name, unlike the transport and
        // playability rows above, which give ".png".
        QTest::newRow("no category")
            << CppAutomationDeviceCategory::toString(CppAutomationDeviceCategory::Value(-1))
            << CppAutomationDeviceCategory::toIconFilename(CppAutomationDeviceCategory::Value(-1)) << "" << "";
        // The on-air and ready rows check icons only, so their text columns stay empty on both
        // sides. These icon names are lower case, where those above repeat the text in capitals.
        QTest::newRow("on air") << QString() << CppPlaylistOnAirStatus::toIconFilename(CppPlaylistOnAirStatus::ON_AIR)
                                << "" << "on_air.png";
        QTest::newRow("taking control")
            << QString() << CppPlaylistOnAirStatus::toIconFilename(CppPlaylistOnAirStatus::TAKING_CONTROL) << ""
            << "taking_control.png";
        QTest::newRow("on air 5") << QString() << CppPlaylistOnAirStatus::toIconFilename(CppPlaylistOnAirStatus::Value(5))
                                  << "" << "";
        // Written without underscores, unlike "on_air.png", so the file name can't be derived from
        // READY_TO_AIR by lowering its case alone.
        QTest::newRow("ready") << QString() << CppPlaylistReadyStatus::toIconFilename(CppPlaylistReadyStatus::READY_TO_AIR)
                               << "" << "readytoair.png";
        QTest::newRow("ready 3") << QString() << CppPlaylistReadyStatus::toIconFilename(CppPlaylistReadyStatus::Value(3))
                                 << "" << "";
    }

    void shouldNameEnumerationValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(QString, expectedText);
        QFETCH(QString, expectedIcon);
        // Unused text columns compare a null QString with an empty one, which QString treats as
        // equal.
        QCOMPARE(text, expectedText);
        QCOMPARE(icon, expectedIcon);
    }

    void shouldGiveUnattachedCauseToolTips_data()
    {
        // A plain int lets the rows name numbers that are no cause and needs no metatype for the
        // enumeration; the test casts it back.
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("tip");
        QTest::newRow("downloading") << 2 << "Downloading in progress.";
        QTest::newRow("deleted") << 8 << "This embedded playlist was deleted or unloaded.";
        // 9 and 15 lie between causes that have a tip, 8 and 16. A value in this gap must give an
        // empty tip, not that of a neighbour.
        QTest::newRow("9 is no cause") << 9 << "";
        QTest::newRow("15 is no cause") << 15 << "";
        QTest::newRow("embedded twice") << 16 << "Embedded more than once in one composite playlist.";
        QTest::newRow("channel groups") << 17 << "This embedded playlist had one or more channel groups that parent did not.";
        QTest::newRow("beyond") << 18 << "";
        QTest::newRow("zero") << 0 << "";
    }

    void shouldGiveUnattachedCauseToolTips()
    {
        QFETCH(int, cause);
        QFETCH(QString, tip);
        // No translator is installed here, so the English source texts come back.
        QCOMPARE(CppSharedPlaylistUnattachedCause::toLocalizedToolTip(CppSharedPlaylistUnattachedCause::Value(cause)), tip);
    }

    void shouldTranslateInHolderContext()
    {
        QTranslator german;
        // Checked because without the catalogue the lookups would quietly return the English
        // texts, and the failure would show only later and less clearly.
        QVERIFY(german.load(QStringLiteral("pelk_oxa_ui_infrastructure_de"), QStringLiteral(OXA_TEST_QM_DIR)));
        QCoreApplication::installTranslator(&german);
        // Both strings are fetched while the translator is installed. It is removed before the
        // comparisons because the last one expects the English text again.
        const QString playing = CppItemTransportStatus::toLocalizedString(CppItemTransportStatus::PLAYING);
        const QString tip = CppSharedPlaylistUnattachedCause::toLocalizedToolTip(CppSharedPlaylistUnattachedCause::DOWNLOAD_FAILED);
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(playing, QStringLiteral("SPIELT"));
        QCOMPARE(tip, QStringLiteral("Herunterladen fehlgeschlagen."));
        // The same call gives "SPIELT" before and "PLAYING" now, so the text is looked up at each
        // call and not kept from an earlier one.
        QCOMPARE(CppItemTransportStatus::toLocalizedString(CppItemTransportStatus::PLAYING), QStringLiteral("PLAYING"));
    }
};

// The QCoreApplication this main creates is also what the translation test installs its translator
// into.
QTEST_GUILESS_MAIN(tst_playlist_identifiers)
#include "tst_playlist_identifiers.moc"
