// The window runs on the station it is handed: a station of the test's own, with its own name,
// playlist and channels, sees every request the window makes of it.

#include "PlaylistFixture.h"

#include "pelk/sim/ChannelSim.h"
#include "pelk/sim/InventorySim.h"

#include "ChannelStrip.h"
#include "PlaylistPane.h"
#include "PlaylistTreeModel.h"
#include "SimulatedStation.h"
#include "StationSidePanel.h"
#include "WorkstationActions.h"
#include "WorkstationWindow.h"

#include "action/Oxa_ActionStore.h"
#include "base/Oxa_FlattenProxyModel.h"
#include "channel/Oxa_PlayoutChannelStatusWidget.h"

#include <QComboBox>
#include <QSet>
#include <QLabel>
#include <QStatusBar>
#include <QTreeView>
#include <QtTest>

namespace pl = com::pelk::automation::news::framework::playlist;

namespace {

// The simulated station's playlist services under another name, with one playlist and two channels of
// its own; it records what it is asked.
class TestStation final : public Station
{
public:
    // The inner station is kept by reference and has to outlive this one.
    TestStation(SimulatedStation& inner, pl::IPlaylist playlist) : m_inner(inner), m_playlist(std::move(playlist)) {}

    // Requests in the order they came, with their arguments as text. Tests compare the whole list,
    // so an extra or reordered request fails too. Queries leave no entry.
    QStringList calls;

    QString name() const override { return QStringLiteral("TEST-STATION"); }
    // Gives just the playlist handed in; others in the simulator stay unseen through this station.
    std::vector<pl::IPlaylist> playlists() const override { return {m_playlist}; }
    pl::IStory createStory(const pl::IPlaylist& playlist, int position, const QString& slug) override
    {
        calls << QStringLiteral("createStory(%1)").arg(position);
        // The inner station makes the real node, so a test can check the playlist's content as
        // well as the recorded call.
        return m_inner.createStory(playlist, position, slug);
    }
    pl::IItem createItem(const pl::IStory& story, int position) override
    {
        calls << QStringLiteral("createItem(%1)").arg(position);
        return m_inner.createItem(story, position);
    }
    void removeNode(const pl::IPlaylistNode& node) override
    {
        calls << QStringLiteral("removeNode");
        m_inner.removeNode(node);
    }
    void deletePlaylist(const pl::IPlaylist& playlist) override
    {
        calls << QStringLiteral("deletePlaylist");
        m_inner.deletePlaylist(playlist);
    }
    std::vector<ChannelTileSpec> playoutChannels() const override
    {
        // The first text is the id by which the strip finds a tile, the second the title it shows.
        return {{QStringLiteral("T1"), QStringLiteral("Test 1"), false, false},
                {QStringLiteral("T2"), QStringLiteral("Test 2"), true, false}};
    }
    void followClockOf(const QString& channel) override
    {
        // An empty channel means that no clock is followed, and is recorded as "followClockOf()".
        calls << QStringLiteral("followClockOf(%1)").arg(channel);
        m_followed = channel;
    }
    QString followedClock() const override { return m_followed; }
    bool hasAdministratorPassword() const override { return false; }
    QString setAdministratorPassword(const QString&) override { return QStringLiteral("not on this station"); }
    QString stationSettingsFile() const override { return QString(); }
    QStringList journal() const override { return {QStringLiteral("test journal line")}; }
    bool isInventoryServiceAvailable() const override { return m_serviceAvailable; }
    void setInventoryServiceAvailable(bool available) override
    {
        // The flag is written as a number: false gives "setInventoryServiceAvailable(0)".
        calls << QStringLiteral("setInventoryServiceAvailable(%1)").arg(available);
        m_serviceAvailable = available;
    }
    void startInventoryChanges(int perSecond, int durationMs) override
    {
        // Recorded only; no changes are started, so nothing keeps running after the test.
        calls << QStringLiteral("startInventoryChanges(%1, %2)").arg(perSecond).arg(durationMs);
    }

private:
    SimulatedStation& m_inner;
    pl::IPlaylist m_playlist;
    QString m_followed;
    // Starts as available, so the first toggle by the window asks for false.
    bool m_serviceAvailable = true;
};

// Finds the label by its prefix, as the status bar may hold others. With no match the result is a
// null string, which fails the caller's comparison.
QString stationLabel(const WorkstationWindow& window)
{
    for (const QLabel* label : window.statusBar()->findChildren<QLabel*>()) {
        if (label->text().startsWith(QLatin1String("Station: ")))
            return label->text();
    }
    return QString();
}

} // namespace

// The tests hand the window a TestStation wrapped around the shared simulated station, except the
// last one, which fills the simulated station directly and needs no window.
class tst_workstation_station : public QObject
{
    Q_OBJECT

    // Not started: making nodes needs no station threads, and the test station plays nothing.
    SimulatedStation m_simulated;

private Q_SLOTS:
    // The actions sit in a store shared by the process, so registering them once serves all the
    // tests.
    void initTestCase() { WorkstationActions::registerAll(); }

    // Runs before each test and each data row. The playlists are static state of the simulator and
    // would otherwise carry over, upsetting the counts.
    void init() { pelk::sim::Playlists::reset(); }

    void shouldShowTheHandedStationsNamePlaylistsAndChannels()
    {
        fixture::Rundown rundown;
        pelk::sim::PlaylistValues other;
        // A decoy: it exists in the simulator but not on the handed station, so a chooser filled
        // past that station could list it and miss the count of 1.
        other.roSlug = "Not on the test station";
        pelk::sim::Playlists::createPlaylist(other);
        TestStation station(m_simulated, rundown.playlist);
        WorkstationWindow window(station);
        // Compares addresses: it must be the very object handed in. The cast gives both sides the
        // same pointer type.
        QCOMPARE(&window.station(), static_cast<Station*>(&station));
        QCOMPARE(stationLabel(window), QStringLiteral("Station: TEST-STATION"));
        for (int which = 0; which < 2; ++which) {
            PlaylistPane* pane = window.pane(which);
            QVERIFY(pane->model()->playlist().isSameObject(rundown.playlist));
            auto* chooser = pane->findChild<QComboBox*>();
            QVERIFY(chooser);
            QCOMPARE(chooser->count(), 1);
            QCOMPARE(chooser->itemText(0), QStringLiteral("Evening"));
        }
        ChannelStrip* strip = window.sidePanel()->channelStrip();
        QCOMPARE(strip->tileCount(), 2);
        QVERIFY(strip->tile(QStringLiteral("T2")));
        QVERIFY(!strip->tile(QStringLiteral("VT1")));
        QCOMPARE(strip->titleOf(QStringLiteral("T2")), QStringLiteral("Test 2"));
    }

    void shouldMakePastedNodesThroughTheHandedStation()
    {
        fixture::Rundown rundown;
        TestStation station(m_simulated, rundown.playlist);
        WorkstationWindow window(station);
        PlaylistPane* pane = window.pane(0);
        // Row 1 of the flat list is the first story's first item; pasted after it, in its story.
        pane->view()->setCurrentIndex(pane->flatModel()->index(1, 0));
        pane->copySelection();
        pane->paste();
        // Row 0 is the story and row 1 its item at position 0, so the paste belongs at position 1.
        // The list proves the way taken, the child count below that the item really arrived.
        QCOMPARE(station.calls, QStringList({QStringLiteral("createItem(1)")}));
        QCOMPARE(rundown.stories[0].getChildCount(), 3);
    }

    void shouldFollowClocksAndDriveTheServiceOnTheHandedStation()
    {
        fixture::Rundown rundown;
        TestStation station(m_simulated, rundown.playlist);
        WorkstationWindow window(station);
        window.show();
        // The clicks below need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ChannelStrip* strip = window.sidePanel()->channelStrip();
        QTest::mouseClick(strip->tile(QStringLiteral("T1")), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(station.followedClock(), QStringLiteral("T1"));
        // The second click on the followed tile lets the clock go, which reaches the station as an
        // empty channel.
        QTest::mouseClick(strip->tile(QStringLiteral("T1")), Qt::LeftButton, {}, QPoint(4, 4));
        auto* store = pelk::oxa::ui::action::Oxa_ActionStore::getInstance();
        store->getAction(WorkstationActions::ToggleInventoryService)->trigger();
        store->getAction(WorkstationActions::InventoryChanges)->trigger();
        QCOMPARE(station.calls, QStringList({QStringLiteral("followClockOf(T1)"), QStringLiteral("followClockOf()"),
                                             QStringLiteral("setInventoryServiceAvailable(0)"),
                                             QStringLiteral("startInventoryChanges(200, 10000)")}));
    }

    // The demonstration's running orders grow to the size asked for, with stories of five items on
    // their studio's channels; a size below what a rundown holds leaves it as it is.
    void shouldFillTheRunningOrdersUpToTheSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("expected"); // nodes of the two rundowns
        // The demonstration itself holds 8 and 4 nodes, so a size of 4 adds nothing to either.
        QTest::newRow("below the demonstration's") << 4 << QList<int>{8, 4};
        // A full story is six nodes, itself and five items. From 8 to 20 takes two of them; from 4
        // to 20 takes 16 nodes, which full stories alone cannot give, yet the size must be met
        // exactly.
        QTest::newRow("a few stories") << 20 << QList<int>{20, 20};
        QTest::newRow("thousands") << 2500 << QList<int>{2500, 2500};
    }

    void shouldFillTheRunningOrdersUpToTheSize()
    {
        QFETCH(int, size);
        QFETCH(QList<int>, expected);
        // init() clears only the playlists; the channels are separate state and are cleared here
        // for each row.
        pelk::sim::Channels::reset();
        SimulatedStationDemo(m_simulated).populate(size);
        const auto playlists = m_simulated.playlists();
        QCOMPARE(int(playlists.size()), 2);
        // Indexed like the playlists: the first rundown may use only the first pair, the second
        // only the other.
        const QStringList studioChannels[] = {{"VS1-1", "VS1-2"}, {"VS1-3", "VS1-4"}};
        for (std::size_t p = 0; p < playlists.size(); ++p) {
            int nodes = 0;
            QSet<QString> channels; // of the items made to fill the rundown
            for (int s = 0; s < playlists[p].getChildCount(); ++s) {
                const auto story = playlists[p].getChild(s);
                // The story counts as a node along with its items: five items make six.
                nodes += 1 + story.getChildCount();
                QVERIFY(story.getChildCount() <= 5);
                for (int i = 0; i < story.getChildCount(); ++i) {
                    const auto values = pelk::sim::Playlists::itemValues(pl::IItem::dyna_cast(story.getChild(i)));
                    // rfind() from position 0 is a prefix test, which picks the items made as
                    // filling by their slug. One without a channel enters as "-", which is in
                    // neither studio and so fails the check below.
                    if (values.slug.value_or("").rfind("Item ", 0) == 0)
                        channels << QString::fromStdString(values.itemChannel.value_or("-"));
                }
            }
            QCOMPARE(nodes, expected[int(p)]);
            const QSet<QString> studio(studioChannels[p].begin(), studioChannels[p].end());
            // Sizes below 9 are the untouched 8 and 4, where no filling item may be found; at 20
            // and 2500 there must be some. Taking the studio's channels away must leave nothing:
            // VS1-3 in the first rundown would remain and be printed.
            QVERIFY2(channels.isEmpty() == (expected[int(p)] < 9) && (channels - studio).isEmpty(),
                     qPrintable(QStringList(channels.values()).join(',')));
        }
    }
};

// The tests build real widgets in this process, so they need the full application object.
QTEST_MAIN(tst_workstation_station)
#include "tst_workstation_station.moc"
