// Identifiers and the enumerations of item and playlist state.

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
#include "util/Oxa_JavaString.h"

#include <QTranslator>
#include <QtTest>

#include <algorithm>

using namespace pelk::oxa::ui::playlist;
using com::pelk::automation::news::framework::AutomationID;

class tst_playlist_identifiers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldTreatDefaultIdentifiersAsEqualNulls()
    {
        const CppAutomationID a, b;
        QVERIFY(a.isNull());
        QVERIFY(a == b);
        QVERIFY(!(a < b) && !(b < a));
        QVERIFY(CppAutomationID(AutomationID(0, 0)) == a); // value 0 equals null: handles are not compared
        QVERIFY(!CppAutomationID(AutomationID(0, 0)).isNull());
    }

    void shouldCompareByValueNotByHandle()
    {
        const AutomationID first(5, -9);
        const AutomationID second(5, -9);
        QVERIFY(!first.isSameObject(second));
        const CppAutomationID a(first), b(second);
        QVERIFY(a == b);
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
        QTest::newRow("negative high half first") << -1LL << 100LL << 0LL << -100LL;
        QTest::newRow("low half decides a tie") << 3LL << -2LL << 3LL << 1LL;
        QTest::newRow("signed, not unsigned") << std::numeric_limits<qint64>::min() << 0LL << 1LL << 0LL;
    }

    void shouldOrderBySignedHalves()
    {
        QFETCH(qint64, msbA);
        QFETCH(qint64, lsbA);
        QFETCH(qint64, msbB);
        QFETCH(qint64, lsbB);
        const CppAutomationID a(AutomationID(msbA, lsbA)), b(AutomationID(msbB, lsbB));
        QVERIFY(a < b);
        QVERIFY(!(b < a));
        QVERIFY(a != b);
    }

    void shouldSortIdentifiers()
    {
        std::vector<CppAutomationID> ids = {AutomationID(2, 0), AutomationID(-5, 7), AutomationID(2, -1),
                                            AutomationID(0, 0)};
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids[0].getMostSignificantBits(), -5);
        QCOMPARE(ids[2].getLeastSignificantBits(), -1);
    }

    void shouldKeepFlagValues()
    {
        QCOMPARE(CppItemConstants::get_BREAK_ITEM(), CppItemConstants::get_PLAYOUT_MEDIA_ITEM_MISMATCH_ACROSS_CHANNELS());
        QCOMPARE(CppItemConstants::get_VIDEO_TAG_GRAPHIC_ITEM_MISMATCH_IN_STORY(),
                 CppPlaylistConstants::get_FOLLOW_ON_BREAK_PLAYLIST());
        QCOMPARE(CppItemConstants::CG_FULFILLMENT_UPDATED(), 0x8000);
        QCOMPARE(CppItemConstants::HAS_BEEN_PRECUED(), 0x1000000);
        QCOMPARE(CppItemConstants::get_INFINITE_LOOP_COUNT(), 0x7FFFFFFF);
        QCOMPARE(CppPlaylistConstants::get_FOLLOW_ON_PLAYLIST(), 1);
    }

    void shouldNameEnumerationValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("expectedIcon");
        QTest::newRow("playing") << CppItemTransportStatus::toString(CppItemTransportStatus::PLAYING)
                                 << CppItemTransportStatus::toIconFilename(CppItemTransportStatus::PLAYING)
                                 << "PLAYING" << "PLAYING.png";
        QTest::newRow("transport past the table")
            << CppItemTransportStatus::toString(CppItemTransportStatus::Value(13))
            << CppItemTransportStatus::toIconFilename(CppItemTransportStatus::Value(13)) << "" << ".png";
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
        QTest::newRow("no category")
            << CppAutomationDeviceCategory::toString(CppAutomationDeviceCategory::Value(-1))
            << CppAutomationDeviceCategory::toIconFilename(CppAutomationDeviceCategory::Value(-1)) << "" << "";
        QTest::newRow("on air") << QString() << CppPlaylistOnAirStatus::toIconFilename(CppPlaylistOnAirStatus::ON_AIR)
                                << "" << "on_air.png";
        QTest::newRow("taking control")
            << QString() << CppPlaylistOnAirStatus::toIconFilename(CppPlaylistOnAirStatus::TAKING_CONTROL) << ""
            << "taking_control.png";
        QTest::newRow("on air 5") << QString() << CppPlaylistOnAirStatus::toIconFilename(CppPlaylistOnAirStatus::Value(5))
                                  << "" << "";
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
        QCOMPARE(text, expectedText);
        QCOMPARE(icon, expectedIcon);
    }

    void shouldGiveUnattachedCauseToolTips_data()
    {
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("tip");
        QTest::newRow("downloading") << 2 << "Downloading in progress.";
        QTest::newRow("deleted") << 8 << "This embedded playlist was deleted or unloaded.";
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
        QCOMPARE(CppSharedPlaylistUnattachedCause::toLocalizedToolTip(CppSharedPlaylistUnattachedCause::Value(cause)), tip);
    }

    void shouldTranslateInHolderContext()
    {
        QTranslator german;
        QVERIFY(german.load(QStringLiteral("pelk_oxa_ui_infrastructure_de"), QStringLiteral(OXA_TEST_QM_DIR)));
        QCoreApplication::installTranslator(&german);
        const QString playing = CppItemTransportStatus::toLocalizedString(CppItemTransportStatus::PLAYING);
        const QString tip = CppSharedPlaylistUnattachedCause::toLocalizedToolTip(CppSharedPlaylistUnattachedCause::DOWNLOAD_FAILED);
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(playing, QStringLiteral("SPIELT"));
        QCOMPARE(tip, QStringLiteral("Herunterladen fehlgeschlagen."));
        QCOMPARE(CppItemTransportStatus::toLocalizedString(CppItemTransportStatus::PLAYING), QStringLiteral("PLAYING"));
    }
};

QTEST_GUILESS_MAIN(tst_playlist_identifiers)
#include "tst_playlist_identifiers.moc"
