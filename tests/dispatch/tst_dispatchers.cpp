// The signal hubs, the playlist view manager and the tab-manager registry.

#include "PlaylistFixture.h"

#include "dispatch/Oxa_ChannelGroupEventDispatcher.h"
#include "dispatch/Oxa_ClockDispatcher.h"
#include "dispatch/Oxa_ItemViewDispatcher.h"
#include "dispatch/Oxa_PlaylistDispatcher.h"
#include "dispatch/Oxa_PlaylistViewManager.h"
#include "playlist/Oxa_PlaylistViewTabManagerRegistry.h"
#include "util/Oxa_JavaString.h"

#include <QSignalSpy>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <boost/make_shared.hpp>

#include <atomic>
#include <thread>

using namespace pelk::oxa::ui;
using dispatch::Oxa_ClockDispatcher;
using dispatch::Oxa_PlaylistViewManager;
namespace pl = com::pelk::automation::news::framework::playlist;
namespace fw = com::pelk::automation::news::framework;

namespace {

// Records the identifiers it is asked for and gives a fixed answer, so a case can tell whether a
// manager was consulted independently of what the call returned.
class TabManager : public playlist::Oxa_IPlaylistViewTabManager
{
public:
    explicit TabManager(bool answer) : m_answer(answer) {}
    bool showExistingView(const fw::AutomationID& id) override
    {
        asked.push_back(id);
        return m_answer;
    }
    std::vector<fw::AutomationID> asked;

private:
    bool m_answer;
};

// Lives in another thread and records what reaches it there.
class Receiver : public QObject
{
    Q_OBJECT

public:
    pl::IPlaylist received;
    QThread* receivedOn = nullptr;
    // Set last in the slot, after the two plain fields. Seeing it true in the test's thread
    // therefore guarantees that both of them have been written.
    std::atomic<bool> done{false};

public Q_SLOTS:
    void onFirstView(com::pelk::automation::news::framework::playlist::IPlaylist jpPlaylist)
    {
        received = jpPlaylist;
        receivedOn = QThread::currentThread();
        done = true;
    }
};

// Writes the emissions as "time@name", such as "00:00:05.000@null". The word null marks a null
// name, which would otherwise look the same as an empty one.
QString clockSpy(const QSignalSpy& spy)
{
    QStringList out;
    for (const auto& args : spy)
        out << args.at(0).toTime().toString("hh:mm:ss.zzz") + '@' + (args.at(1).toString().isNull() ? "null" : args.at(1).toString());
    return out.join(',');
}

} // namespace

// The hubs are singletons, so their state outlives a test function. Cases that set a channel or
// open a view undo it at the end, and later ones rely on that. Signal spies record emissions on
// the calling thread, while the threading cases use a direct and a queued connection of their own.
class tst_dispatchers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldBeSingletons()
    {
        QCOMPARE(dispatch::Oxa_PlaylistDispatcher::getInstance(), dispatch::Oxa_PlaylistDispatcher::getInstance());
        QCOMPARE(dispatch::Oxa_ItemViewDispatcher::getInstance(), dispatch::Oxa_ItemViewDispatcher::getInstance());
        QCOMPARE(Oxa_ClockDispatcher::getInstance(), Oxa_ClockDispatcher::getInstance());
        QCOMPARE(dispatch::Oxa_ChannelGroupEventDispatcher::getInstance(),
                 dispatch::Oxa_ChannelGroupEventDispatcher::getInstance());
        QCOMPARE(Oxa_PlaylistViewManager::instance(), Oxa_PlaylistViewManager::instance());
    }

    void shouldPublishTheGivenParameterNames()
    {
        // indexOfSignal() finds nothing unless the signature is in Qt's normalized form, and it
        // compares type names as text, so they are written out with full namespaces.
        const QMetaObject& mo = dispatch::Oxa_ItemViewDispatcher::staticMetaObject;
        const QMetaMethod media = mo.method(mo.indexOfSignal(QMetaObject::normalizedSignature(
            "displayMediaItem(com::pelk::automation::framework::device::IAutomationDeviceMediaItem,"
            "com::pelk::automation::news::framework::AutomationID)").constData()));
        // A signal that is not found has index -1, for which method() gives an invalid
        // QMetaMethod.
        QVERIFY(media.isValid());
        // moc takes these names from the signal's declaration, so renaming a parameter there
        // changes what is published.
        QCOMPARE(media.parameterNames(), (QList<QByteArray>{"jpMedia", "jpChannelGroupID"}));
        const QMetaObject& po = dispatch::Oxa_PlaylistDispatcher::staticMetaObject;
        const QMetaMethod open = po.method(po.indexOfSignal("openPlaylist(com::pelk::automation::news::framework::playlist::IPlaylist,long)"));
        QCOMPARE(open.parameterNames(), (QList<QByteArray>{"jpPlaylist", "flags"}));
    }

    void shouldPassHandlesThrough()
    {
        fixture::Rundown rundown;
        auto* playlists = dispatch::Oxa_PlaylistDispatcher::getInstance();
        auto* items = dispatch::Oxa_ItemViewDispatcher::getInstance();
        auto* groups = dispatch::Oxa_ChannelGroupEventDispatcher::getInstance();
        QSignalSpy open(playlists, &dispatch::Oxa_PlaylistDispatcher::openPlaylist);
        QSignalSpy remove(playlists, &dispatch::Oxa_PlaylistDispatcher::deletePlaylist);
        QSignalSpy display(items, &dispatch::Oxa_ItemViewDispatcher::displayItem);
        QSignalSpy inventory(items, &dispatch::Oxa_ItemViewDispatcher::displayInventory);
        QSignalSpy media(items, &dispatch::Oxa_ItemViewDispatcher::displayMediaItem);
        QSignalSpy changed(groups, &dispatch::Oxa_ChannelGroupEventDispatcher::channelGroupsChanged);
        QSignalSpy settings(groups, &dispatch::Oxa_ChannelGroupEventDispatcher::inventorySettingsChanged);

        // The largest value of a 32-bit signed integer, so it also fits on platforms where long
        // has 32 bits.
        playlists->emitOpenPlaylist(rundown.playlist, 0x7FFFFFFFL);
        playlists->emitDeletePlaylist(rundown.playlist.getID());
        items->emitDisplayItem(rundown.items[0]);
        items->emitDisplayInventory(rundown.items[1]);
        const com::pelk::automation::framework::device::IAutomationDeviceMediaItem clip(
            java::lang::String::fromUtf8("CLIP-1"), java::lang::String::fromUtf8("Opener"));
        items->emitDisplayMediaItem(clip, fw::AutomationID(1, 2));
        groups->emitChannelGroupsChanged();
        groups->emitInventorySettingsChanged();

        // Compares object identity: the receiver must get a handle to the same playlist, not to an
        // equal copy.
        QVERIFY(open.at(0).at(0).value<pl::IPlaylist>().isSameObject(rundown.playlist));
        // Read back as long because that is the signal's declared type; QVariant keeps long and
        // int apart.
        QCOMPARE(open.at(0).at(1).value<long>(), 0x7FFFFFFFL);
        QVERIFY(remove.at(0).at(0).value<fw::AutomationID>().equals(rundown.playlist.getID()));
        QVERIFY(display.at(0).at(0).value<pl::IItem>().isSameObject(rundown.items[0]));
        QVERIFY(inventory.at(0).at(0).value<pl::IItem>().isSameObject(rundown.items[1]));
        QVERIFY(media.at(0).at(0).value<com::pelk::automation::framework::device::IAutomationDeviceMediaItem>().isSameObject(clip));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings.count(), 1);
    }

    void shouldPassOnlyTheMostRecentChannelsClocks()
    {
        auto* clocks = Oxa_ClockDispatcher::getInstance();
        QSignalSpy elapsed(clocks, &Oxa_ClockDispatcher::elapsedInClip);
        QSignalSpy remaining(clocks, &Oxa_ClockDispatcher::remainingInClip);
        QSignalSpy show(clocks, &Oxa_ClockDispatcher::remainingInShow);

        // Nothing set yet: an empty source equals the null one.
        clocks->emitElapsedInClip(QLatin1String(""), QTime(0, 0, 5));
        // VT1 is not the current source yet, so this is dropped and the single entry below is the
        // one from the empty source.
        clocks->emitElapsedInClip("VT1", QTime(0, 0, 6));
        QCOMPARE(clockSpy(elapsed), QStringLiteral("00:00:05.000@null"));

        clocks->setMostRecentlyPlayed("VT1", "Video 1");
        clocks->emitRemainingInShow("VT2", QTime(0, 10, 0));
        clocks->emitRemainingInShow("VT1", QTime(0, 9, 59, 500));
        clocks->emitRemainingInClip("VT1", QTime(0, 0, 30));
        // VT2 reported first but is not the current source, so its ten minutes do not appear. The
        // name comes from setMostRecentlyPlayed(), not from the reporting call.
        QCOMPARE(clockSpy(show), QStringLiteral("00:09:59.500@Video 1"));
        QCOMPARE(clockSpy(remaining), QStringLiteral("00:00:30.000@Video 1"));

        elapsed.clear();
        remaining.clear();
        show.clear();
        clocks->setMostRecentlyPlayed("VT2", "Video 2");
        clocks->emitCurrentState();
        // The times reported for VT1, such as 9:59.5 left in the show, are not carried over to
        // Video 2: its clocks read zero until it reports. Setting the channel and emitting the
        // state together give one emission per clock.
        QCOMPARE(clockSpy(elapsed), QStringLiteral("00:00:00.000@Video 2"));
        QCOMPARE(clockSpy(remaining), QStringLiteral("00:00:00.000@Video 2"));
        QCOMPARE(clockSpy(show), QStringLiteral("00:00:00.000@Video 2"));
        // Puts back the null source that this case itself expects at its start, as the dispatcher
        // is shared by the whole program.
        clocks->setMostRecentlyPlayed(QString(), QString());
    }

    void shouldTakeClocksFromPlayoutThreads()
    {
        // Playout reports clocks from its threads while the GUI thread switches channels.
        auto* clocks = Oxa_ClockDispatcher::getInstance();
        // The time's seconds say which thread sent it, so each delivery's name can be checked against
        // the source that thread reported for: a torn source/name pair shows up as a wrong name.
        std::atomic<int> delivered{0};
        std::atomic<int> torn{0};
        // A direct connection runs the lambda in the thread that emits, before emit returns, so
        // the counters must be atomic. A queued one would wait for this thread's event loop, which
        // does not run during the loop below.
        const auto connection = connect(clocks, &Oxa_ClockDispatcher::elapsedInClip, clocks,
                                        [&](QTime time, QString name) {
                                            ++delivered;
                                            // Threads 1 and 3 report for VT1 and send 1 or 3
                                            // seconds; threads 0 and 2 report for VT2 and send 0
                                            // or 2. An odd second must therefore arrive with Video
                                            // 1 and an even one with Video 2.
                                            if (name != (time.second() % 2 ? "Video 1" : "Video 2"))
                                                ++torn;
                                        },
                                        Qt::DirectConnection);
        std::atomic<bool> stop{false};
        std::vector<std::thread> playout;
        for (int t = 0; t < 4; ++t)
            playout.emplace_back([&, t] {
                while (!stop)
                    clocks->emitElapsedInClip(t % 2 ? "VT1" : "VT2", QTime(0, 0, t));
            });
        QElapsedTimer clock;
        clock.start();
        // Switches channels until 2000 clocks got through. The limit of 10 seconds ends the loop
        // if nothing is delivered, and the check on delivered then fails instead of the test
        // hanging.
        for (int i = 0; delivered < 2000 && clock.elapsed() < 10000; ++i)
            clocks->setMostRecentlyPlayed(i % 2 ? "VT1" : "VT2", i % 2 ? "Video 1" : "Video 2");
        // Has to be set before joining, since the threads loop until they see it.
        stop = true;
        for (auto& t : playout)
            t.join();
        // The lambda refers to local counters while the dispatcher lives on, so the connection
        // must not outlast this function. It is cut after the join, when no playout thread can be
        // inside the lambda.
        disconnect(connection);
        // Without a single delivery the count of torn pairs would be 0 as well and prove nothing.
        QVERIFY(delivered > 0);
        QCOMPARE(torn.load(), 0);
        clocks->setMostRecentlyPlayed(QString(), QString());
    }

    void shouldCountViewsAndAnnounceFirstAndLast()
    {
        fixture::Rundown rundown;
        auto* views = Oxa_PlaylistViewManager::instance();
        QSignalSpy first(views, &Oxa_PlaylistViewManager::firstViewOpened);
        QSignalSpy last(views, &Oxa_PlaylistViewManager::lastViewClosed);

        // Must not leave a negative count behind, or the first opening below would not be
        // announced as the first.
        views->handleViewClosed(rundown.playlist); // never opened
        QCOMPARE(last.count(), 0);
        QVERIFY(!views->isViewOpen(rundown.playlist.getID()));

        views->handleViewOpened(rundown.playlist);
        views->handleViewOpened(rundown.playlist);
        views->handleViewClosed(rundown.playlist);
        // Two openings and one closing leave one view. Only the step from 0 to 1 is announced as
        // first, and only the step from 1 to 0 as last.
        QCOMPARE(first.count(), 1);
        QCOMPARE(last.count(), 0);
        QCOMPARE(views->countViews(rundown.playlist), 1);
        QVERIFY(views->isViewOpen(rundown.playlist.getID()));

        views->handleViewClosed(rundown.playlist);
        QCOMPARE(last.count(), 1);
        QVERIFY(last.at(0).at(0).value<pl::IPlaylist>().isSameObject(rundown.playlist));
        QVERIFY(!views->isViewOpen(rundown.playlist.getID()));
        QCOMPARE(views->countViews(rundown.playlist), 0);

        // Another handle of the same playlist counts as the same playlist.
        views->handleViewOpened(pl::IPlaylist::dyna_cast(java::lang::Object(rundown.playlist)));
        QCOMPARE(views->countViews(rundown.playlist), 1);
        // Balances the opening above, as the manager keeps its counts beyond this case.
        views->handleViewClosed(rundown.playlist);
    }

    void shouldQueueFirstViewToAnotherThread()
    {
        fixture::Rundown rundown;
        QThread worker;
        Receiver receiver;
        // An object can only be pushed to another thread from the one it lives in, so this is done
        // here and not by the worker.
        receiver.moveToThread(&worker);
        worker.start();
        // A queued call copies its arguments into an event, which needs the handle's type to be
        // known to Qt's meta-type system. The worker's event loop then runs the slot.
        connect(Oxa_PlaylistViewManager::instance(), &Oxa_PlaylistViewManager::firstViewOpened, &receiver,
                &Receiver::onFirstView, Qt::QueuedConnection);
        Oxa_PlaylistViewManager::instance()->handleViewOpened(rundown.playlist);
        QTRY_VERIFY(receiver.done);
        // Ends the worker's event loop, and wait() blocks until the thread is finished. Destroying
        // a QThread that is still running aborts the program.
        worker.quit();
        worker.wait();
        QVERIFY(receiver.received.isSameObject(rundown.playlist));
        QCOMPARE(receiver.receivedOn, &worker);
        QCOMPARE(pelk::oxa::ui::util::toQString(receiver.received.getPlaylistInfo().getRoSlug()), QStringLiteral("Evening"));
        QVERIFY(QMetaType::fromName("com::pelk::automation::news::framework::playlist::IPlaylist").isValid());
        disconnect(Oxa_PlaylistViewManager::instance(), nullptr, &receiver, nullptr);
        Oxa_PlaylistViewManager::instance()->handleViewClosed(rundown.playlist);
    }

    void shouldAskEveryTabManager()
    {
        const fw::AutomationID id(7, 7);
        // Has to come before the registrations below, after which the answer would be true.
        QVERIFY(!Oxa_PlaylistViewManager::instance()->showExistingViewOfPlaylist(id)); // none registered
        auto a = boost::make_shared<TabManager>(true);
        // Answers true like the first one, so a search that stopped at the first success would
        // leave this manager without a request.
        auto b = boost::make_shared<TabManager>(true);
        playlist::Oxa_PlaylistViewTabManagerRegistry::addPlaylistViewTabManager(a);
        playlist::Oxa_PlaylistViewTabManagerRegistry::addPlaylistViewTabManager(b);
        QVERIFY(Oxa_PlaylistViewManager::instance()->showExistingViewOfPlaylist(id));
        QCOMPARE(int(a->asked.size()), 1);
        QCOMPARE(int(b->asked.size()), 1);
        QVERIFY(b->asked[0].equals(id));
        const auto managers = playlist::Oxa_PlaylistViewTabManagerRegistry::getPlaylistViewTabManagers();
        QCOMPARE(int(managers.size()), 2);
        // The registry returns the managers in the order they were added.
        QCOMPARE(managers[0].get(), a.get());
    }
};

// Creates a QCoreApplication without a GUI, which is enough for the event loops and queued signals
// used here.
QTEST_GUILESS_MAIN(tst_dispatchers)
#include "tst_dispatchers.moc"
