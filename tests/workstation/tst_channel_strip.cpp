// The workstation's channel strip over the simulated station: tiles in a flow layout that go on air
// with the playout, recolour from the Preferences dialog, and choose the channel of the clock.

#include "ModalDriver.h"
#include "StationFixture.h"

#include "ChannelGroupsWindow.h"
#include "ChannelStrip.h"
#include "PreferencesDialog.h"
#include "StationSidePanel.h"
#include "WorkstationWindow.h"

#include "base/options/Oxa_OptionsCoordinator.h"
#include "channel/Oxa_ChannelAppearancePanel.h"
#include "channel/Oxa_ChannelOptionsProvider.h"
#include "channel/Oxa_PlayoutChannelStatusWidget.h"
#include "channel/Oxa_TallyStateClient.h"
#include "dispatch/Oxa_ChannelGroupEventDispatcher.h"
#include "dispatch/Oxa_ClockDispatcher.h"
#include "util/Oxa_JavaString.h"
#include "util/Oxa_FlowLayout.h"
#include "util/Oxa_JavaString.h"
#include "util/Oxa_Resource.h"

#include "pelk/sim/ChannelStatusSim.h"
#include "pelk/sim/FrameworkThreads.h"

#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QAccessible>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

using namespace pelk::oxa::ui;
using channel::Oxa_PlayoutChannelStatusWidget;
using TallyState = Oxa_PlayoutChannelStatusWidget::TallyState;
using Status = Oxa_PlayoutChannelStatusWidget::DeviceChannelStatus::Status;
namespace ch = com::pelk::automation::news::framework::channel;

namespace {

bool onAir(const Oxa_PlayoutChannelStatusWidget* tile)
{
    return tile->getTallyState().isSameObject(TallyState::HIGH()) && tile->autoFillBackground();
}

QLabel* label(const Oxa_PlayoutChannelStatusWidget* tile, const char* name)
{
    return tile->findChild<QLabel*>(QLatin1String(name));
}

// Saves the tile four times enlarged into $OXA_TILE_SHOTS, when set, for a person to look at.
void keepShot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("OXA_TILE_SHOTS");
    if (dir.isEmpty())
        return;
    const QImage image = widget->grab().toImage();
    image.scaled(image.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(dir + QLatin1Char('/') + name);
}

// The tiles in the order the flow layout shows them.
QStringList tileNames(const ChannelStrip& strip)
{
    QStringList names;
    for (int i = 0; i < strip.layout()->count(); ++i) {
        if (auto* tile = qobject_cast<Oxa_PlayoutChannelStatusWidget*>(strip.layout()->itemAt(i)->widget()))
            names << tile->objectName().mid(int(qstrlen("tile_")));
    }
    return names;
}

ch::IChannelGroup groupNamed(const QString& name)
{
    const auto groups = ch::ChannelGroupProvider::getAllChannelGroups();
    for (auto it = groups.iterator(); it.hasNext();) {
        const auto group = ch::IChannelGroup::dyna_cast(it.next());
        if (group != xmog_null && util::toQString(group.getName()) == name)
            return group;
    }
    return ch::IChannelGroup();
}

ch::IChannelDeviceInfo deviceNamed(const QString& name)
{
    const auto devices = ch::ChannelDeviceInfoProvider::getAllChannels();
    for (auto it = devices.iterator(); it.hasNext();) {
        const auto device = ch::IChannelDeviceInfo::dyna_cast(it.next());
        if (device != xmog_null && util::toQString(device.getName()) == name)
            return device;
    }
    return ch::IChannelDeviceInfo();
}

} // namespace

class tst_channel_strip : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<StationFixture> m_fixture;

    SimulatedStation& station() { return m_fixture->station; }

private Q_SLOTS:
    void initTestCase()
    {
        m_fixture = std::make_unique<StationFixture>(
            StationSetup{m_dir.filePath(QStringLiteral("options.ini")), /*playout=*/true});
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void shouldShowEveryPlayoutChannelAsATileInAFlowLayout()
    {
        ChannelStrip strip(station().playoutChannels());
        QVERIFY(dynamic_cast<util::Oxa_FlowLayout*>(strip.layout()));
        QCOMPARE(strip.tileCount(), 6);
        QCOMPARE(strip.layout()->count(), 6);
        for (const ChannelTileSpec& spec : station().playoutChannels()) {
            const Oxa_PlayoutChannelStatusWidget* tile = strip.tile(spec.name);
            QVERIFY2(tile, qPrintable(spec.name));
            QCOMPARE(label(tile, "m_lblName")->text(), spec.name);
            QCOMPARE(label(tile, "m_lblPreview")->isVisibleTo(tile), spec.hasPreview);
            QCOMPARE(label(tile, "m_lblMirror")->isVisibleTo(tile), spec.hasMirror || spec.hasPreview);
            QCOMPARE(tile->toolTip(), spec.title);
        }
        QVERIFY(!strip.tile(QStringLiteral("VS9-9")));
    }

    // The side panel shows the station's strip where the placeholder tiles were.
    void shouldCarryTheStripInTheSidePanel()
    {
        StationSidePanel side(station());
        QVERIFY(side.channelStrip());
        QCOMPARE(side.tileCount(), 6);
        QVERIFY(side.channelStrip()->tile(QStringLiteral("CG-2")));
    }

    void shouldGoOnAirAsThePlayoutPlaysItemsOnTheirChannels()
    {
        ChannelStrip strip(station().playoutChannels());
        strip.resize(300, 200);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QSignalSpy shown(&strip, &ChannelStrip::deviceStatusShown);
        // The rundown opens on VS1-1, then plays VS1-2: each in turn on air, the other off.
        QTRY_VERIFY_WITH_TIMEOUT(onAir(strip.tile(QStringLiteral("VS1-1"))), 15000);
        QVERIFY(strip.tile(QStringLiteral("VS1-1"))->getPrimaryStatus().getStatus().isSameObject(Status::PLAYING()));
        QVERIFY(!label(strip.tile(QStringLiteral("VS1-1")), "m_lblPreview")->pixmap().isNull());
        QVERIFY(!label(strip.tile(QStringLiteral("VS1-1")), "m_lblMirror")->pixmap().isNull());
        QVERIFY(!onAir(strip.tile(QStringLiteral("VS1-2"))));
        keepShot(strip.tile(QStringLiteral("VS1-1")), QStringLiteral("tile-on-air.png"));
        keepShot(strip.tile(QStringLiteral("VS1-2")), QStringLiteral("tile-off-air.png"));
        keepShot(&strip, QStringLiteral("strip.png"));
        QTRY_VERIFY_WITH_TIMEOUT(onAir(strip.tile(QStringLiteral("VS1-2"))), 15000);
        QVERIFY(!onAir(strip.tile(QStringLiteral("VS1-1"))));
        QVERIFY(strip.tile(QStringLiteral("VS1-1"))->getPrimaryStatus().getStatus().isSameObject(Status::IDLE()));
        QVERIFY(label(strip.tile(QStringLiteral("VS1-1")), "m_lblStandard")->toolTip().contains(QLatin1String("Primary VS1-1")));
        QVERIFY(shown.count() > 0);
    }

    void shouldRecolourAnOnAirTileFromThePreferencesDialog()
    {
        ChannelStrip strip(station().playoutChannels());
        Oxa_PlayoutChannelStatusWidget* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = onAir(strip.tile(QStringLiteral("VS1-1"))) ? strip.tile(QStringLiteral("VS1-1"))
                                      : onAir(strip.tile(QStringLiteral("VS1-2"))) ? strip.tile(QStringLiteral("VS1-2"))
                                      : onAir(strip.tile(QStringLiteral("VS1-3"))) ? strip.tile(QStringLiteral("VS1-3"))
                                                                                  : nullptr),
                                 15000);
        const QColor chosen(0x99, 0x33, 0x66);
        PreferencesDialog dialog;
        dialog.show();
        QVERIFY(dialog.selectPage(QStringLiteral("Channel/Appearance")));
        channel::Oxa_ChannelAppearancePanel* page = nullptr;
        for (auto* p : dialog.pages()) {
            if (auto* typed = qobject_cast<channel::Oxa_ChannelAppearancePanel*>(p))
                page = typed;
        }
        QVERIFY(page);
        ModalDriver colour([chosen](QWidget* modal) {
            auto* picker = qobject_cast<QColorDialog*>(modal);
            picker->setCurrentColor(chosen);
            picker->accept();
        });
        page->findChild<QPushButton*>(QStringLiteral("m_btnBGColor"))->click();
        QVERIFY(colour.handled());
        QVERIFY(tile->palette().color(QPalette::Button) != chosen); // not before the dialog is confirmed
        dialog.accept();
        // At once, through the provider's signal: no event loop turn in between.
        QCOMPARE(tile->palette().color(QPalette::Button), chosen);
        QCOMPARE(tile->grab().toImage().pixelColor(1, 1), chosen);
        channel::Oxa_ChannelOptionsProvider::instance().restoreDefaults();
        channel::Oxa_ChannelOptionsProvider::instance().optionsUpdated();
    }

    // The clock stays with the followed channel while others start their clips, and follows the
    // playout again once released. Recorded on the reporting threads (a direct connection), where the
    // hub emits.
    void shouldKeepTheClockOnTheFollowedChannel()
    {
        std::mutex mutex;
        QStringList names;
        auto* clocks = dispatch::Oxa_ClockDispatcher::getInstance();
        const auto record = [&](QTime, QString channelName) {
            std::lock_guard<std::mutex> lock(mutex);
            names << channelName;
        };
        // What was recorded from position `from` on (QTRY_ evaluates its condition again at the end,
        // so the condition reads without consuming).
        const auto since = [&](int from) {
            std::lock_guard<std::mutex> lock(mutex);
            return names.mid(from);
        };
        const auto count = [&] {
            std::lock_guard<std::mutex> lock(mutex);
            return int(names.size());
        };
        const auto connection =
            connect(clocks, &dispatch::Oxa_ClockDispatcher::elapsedInClip, this, record, Qt::DirectConnection);
        const auto disconnectAtEnd = qScopeGuard([&] { disconnect(connection); });
        QSignalSpy tallies(channel::Oxa_TallyStateClient::getInstance(), &channel::Oxa_TallyStateClient::tallyStatusChanged);

        const int beforeSwitch = count();
        station().followClockOf(QStringLiteral("VS1-4"));
        QCOMPARE(station().followedClock(), QStringLiteral("VS1-4"));
        QTRY_VERIFY(since(beforeSwitch).contains(QStringLiteral("Studio B 2"))); // the switch, at zero
        const int afterSwitch = since(beforeSwitch).lastIndexOf(QStringLiteral("Studio B 2")) + beforeSwitch + 1;
        QTRY_VERIFY_WITH_TIMEOUT(tallies.count() >= 2, 15000); // a clip has started elsewhere since
        QCOMPARE(since(afterSwitch).filter(QRegularExpression(QStringLiteral("^(?!Studio B 2$)"))), QStringList());

        const int beforeRelease = count();
        station().followClockOf(QString());
        tallies.clear();
        QTRY_VERIFY_WITH_TIMEOUT(tallies.count() >= 2, 15000);
        QTRY_VERIFY(!since(beforeRelease).filter(QRegularExpression(QStringLiteral("^Studio A [12]$|^Studio B 1$"))).isEmpty());
    }

    // The window's side: a click frames the tile and puts its clock in the status bar; a second click
    // releases it. The playout rests meanwhile and the station settles before the click: Qt's own lock
    // of the GUI thread's event queue is invisible to ThreadSanitizer, so posts from the station's
    // threads (the playout's clocks, the inventory panel's start) must be ordered before the click's
    // post by a lock it can see.
    void shouldShowTheClickedChannelsClockInTheStatusBar()
    {
        station().stopPlayout();
        const auto restart = qScopeGuard([this] { station().startPlayout(); });
        {
            WorkstationWindow window(station());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            station().settle();
            ChannelStrip* strip = window.sidePanel()->channelStrip();
            auto* clock = window.statusBar()->findChild<QLabel*>(QStringLiteral("m_clockLabel"));
            QVERIFY(clock);
            QTest::mouseClick(strip->tile(QStringLiteral("VS1-4")), Qt::LeftButton, {}, QPoint(4, 4));
            // Said at once (a later alert may take the message line over).
            QVERIFY(window.statusBar()->currentMessage().contains(QLatin1String("Studio B 2")));
            QCOMPARE(strip->selectedChannel(), QStringLiteral("VS1-4"));
            QVERIFY(strip->tile(QStringLiteral("VS1-4"))->isFrameVisible());
            QCOMPARE(station().followedClock(), QStringLiteral("VS1-4"));
            QTRY_VERIFY(clock->text().startsWith(QLatin1String("Studio B 2")));
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(clock);
            QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Playout clock"));
            QTRY_VERIFY(spoken->text(QAccessible::Description).startsWith(QLatin1String("Studio B 2  elapsed")));

            QTest::mouseClick(strip->tile(QStringLiteral("VS1-4")), Qt::LeftButton, {}, QPoint(4, 4));
            QCOMPARE(strip->selectedChannel(), QString());
            QVERIFY(!strip->tile(QStringLiteral("VS1-4"))->isFrameVisible());
            QCOMPARE(station().followedClock(), QString());
            QCoreApplication::processEvents();
        }
    }

    // A flood of changes from several framework threads: each tile ends on its channel's last tally
    // and statuses, and no older status is shown after a newer one.
    void shouldEndOnTheLastStateOfEveryChannelAfterAFlood()
    {
        using pelk::sim::ChannelStatuses;
        using pelk::sim::DeviceRole;
        std::vector<ChannelTileSpec> specs;
        for (int c = 1; c <= 4; ++c) {
            const std::string name = "FLOOD" + std::to_string(c);
            ChannelStatuses::defineChannel({name, name + ".P", name + ".M", name + ".V"});
            specs.push_back({QString::fromStdString(name), QString::fromStdString(name), true, true});
        }
        ChannelStrip strip(specs);
        std::map<QString, std::vector<bool>> mirrorCuedShown; // per channel, in the order shown
        connect(&strip, &ChannelStrip::deviceStatusShown, this, [&](const auto& event) {
            mirrorCuedShown[util::toQString(event.getChannelName())].push_back(
                event.getMirrorStatus().getStatus().isSameObject(Status::CUED()));
        });
        const std::vector<Status> cycle{Status::IDLE(), Status::CUEING(), Status::ERROR(), Status::OFFLINE()};
        for (int c = 1; c <= 4; ++c) {
            QVERIFY(pelk::sim::FrameworkThreads::post([c, cycle] {
                const std::string name = "FLOOD" + std::to_string(c);
                for (int i = 0; i < 3000; ++i) {
                    ChannelStatuses::setDeviceStatus(name, DeviceRole(i % 3), cycle[std::size_t(i / 3) % cycle.size()]);
                    ChannelStatuses::setTally(name, i % 2 == 0);
                }
                // The last state: the mirror turns CUED first and stays so.
                ChannelStatuses::setDeviceStatus(name, DeviceRole::Mirror, Status::CUED());
                ChannelStatuses::setDeviceStatus(name, DeviceRole::Preview, Status::ERROR());
                ChannelStatuses::setDeviceStatus(name, DeviceRole::Primary, Status::PLAYING());
                ChannelStatuses::setTally(name, c % 2 == 0);
            }));
        }
        for (const ChannelTileSpec& spec : specs) {
            const Oxa_PlayoutChannelStatusWidget* tile = strip.tile(spec.name);
            QTRY_VERIFY_WITH_TIMEOUT(tile->getPrimaryStatus().getStatus().isSameObject(Status::PLAYING()), 20000);
        }
        pelk::sim::FrameworkThreads::drain();
        QTest::qWait(20); // what was posted last has been shown
        for (int c = 1; c <= 4; ++c) {
            const QString name = QStringLiteral("FLOOD%1").arg(c);
            const Oxa_PlayoutChannelStatusWidget* tile = strip.tile(name);
            QVERIFY(tile->getPrimaryStatus().getStatus().isSameObject(Status::PLAYING()));
            QVERIFY(tile->getMirrorStatus().getStatus().isSameObject(Status::CUED()));
            QVERIFY(tile->getPreviewStatus().getStatus().isSameObject(Status::ERROR()));
            QCOMPARE(onAir(tile), c % 2 == 0);
            QCOMPARE(tile->autoFillBackground(), c % 2 == 0);
            const std::vector<bool>& cued = mirrorCuedShown[name];
            QVERIFY(!cued.empty());
            QVERIFY2(std::is_sorted(cued.begin(), cued.end()), qPrintable(name)); // never back once CUED
        }
    }

    // Last: it changes the station's groups. A channel added to a group in the Channel Groups window
    // gets its tile, the tiles that stay keep theirs, and a deleted group's channels lose theirs.
    void shouldShowTheChannelsOfTheStationsChannelGroups()
    {
        WorkstationWindow window(station());
        ChannelStrip* strip = window.sidePanel()->channelStrip();
        QCOMPARE(tileNames(*strip), QStringList({"VS1-1", "VS1-2", "VS1-3", "VS1-4", "CG-1", "CG-2"}));
        auto* kept = strip->tile(QStringLiteral("VS1-1"));

        ch::IChannelGroup studioA = groupNamed("Studio A");
        ChannelGroupsWindow::ChannelGroupData previous;
        previous.readFrom(studioA);
        ChannelGroupsWindow::ChannelGroupData result = previous;
        ChannelGroupsWindow::ChannelGroupData::ChannelEntry added;
        added.type = ch::ChannelType::PLAYOUT();
        added.channelDevice = deviceNamed("VS2-3");
        added.previewDevice = deviceNamed("VS2-4");
        result.channels.append(added);
        QVERIFY(window.channelGroupsWindow()->saveEdit(studioA, previous, result));
        QCOMPARE(tileNames(*strip), QStringList({"VS1-1", "VS1-2", "VS2-3", "VS1-3", "VS1-4", "CG-1", "CG-2"}));
        QCOMPARE(strip->tile(QStringLiteral("VS1-1")), kept);
        QCOMPARE(strip->titleOf(QStringLiteral("VS2-3")), QStringLiteral("Studio A 3"));
        const auto* tile = strip->tile(QStringLiteral("VS2-3"));
        QVERIFY(label(tile, "m_lblPreview")->isVisibleTo(tile));

        // As the Channel Groups window deletes a group: through the provider, then announced.
        ch::ChannelGroupProvider::getInstance().deleteChannelGroup(groupNamed("Studio B").getID());
        dispatch::Oxa_ChannelGroupEventDispatcher::getInstance()->emitChannelGroupsChanged();
        QCOMPARE(tileNames(*strip), QStringList({"VS1-1", "VS1-2", "VS2-3", "CG-1", "CG-2"}));
        QVERIFY(!strip->tile(QStringLiteral("VS1-3")));
    }
};

QTEST_MAIN(tst_channel_strip)
#include "tst_channel_strip.moc"
