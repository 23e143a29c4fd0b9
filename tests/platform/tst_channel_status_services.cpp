// The stand-in's tally and device status services: what they report, to whom, in which order, and
// how the simulated playout moves the channels.

#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/news/framework/channel/DeviceChannelStatusClient.h"
#include "com/pelk/automation/news/framework/tally/TallyStateClient.h"
#include "pelk/sim/ChannelStatusSim.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/Playout.h"
#include "pelk/sim/Station.h"

#include <QtTest>

#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

using pelk::oxa::ui::util::toJavaString;
using pelk::oxa::ui::util::toQString;
using pelk::sim::ChannelStatuses;
using pelk::sim::DeviceRole;
using pelk::sim::Journal;
namespace ch = com::pelk::automation::news::framework::channel;
namespace tally = com::pelk::automation::news::framework::tally;
using Status = ch::DeviceChannelStatus::Status;

namespace {

// Shows a null object as "-", so missing values can be seen in the compared lines and no member is
// called through a null handle.
QString text(const java::lang::Object& o)
{
    return o == xmog_null ? QStringLiteral("-") : toQString(o.toString());
}

// Writes an event as the channel name and the primary, mirror and preview states in that order.
// "VT3 DEFAULT/-/OFFLINE" is a channel without a mirror whose preview is off line.
QString describe(const ch::DeviceChannelStatusEvent& e)
{
    const auto status = [](const ch::DeviceChannelStatus& s) {
        // The status object itself is null when the channel lacks that device, so this is tested
        // before getStatus() is called on it.
        return s == xmog_null ? QStringLiteral("-") : text(s.getStatus());
    };
    return toQString(e.getChannelName()) + QLatin1Char(' ') + status(e.getPrimaryStatus()) + QLatin1Char('/')
           + status(e.getMirrorStatus()) + QLatin1Char('/') + status(e.getPreviewStatus());
}

// Listens to both services and writes down what it hears, one line per event.
class Recorder : public com_pelk_automation_news_framework_tally_ITallyStateListenerCB,
                 public com_pelk_automation_news_framework_channel_IDeviceChannelStatusListenerCB
{
public:
    // Registers one object with both services. It can be called from other threads from here on,
    // which is why the lines are kept under a mutex.
    Recorder()
    {
        tally::TallyStateClient::getInstance().addTallyStateListener(this);
        ch::DeviceChannelStatusClient::getInstance().addDeviceChannelStatusListener(this);
    }
    ~Recorder() override
    {
        // Both callback sides are disabled before anything is unregistered or destroyed. A
        // reporting thread may be inside one of the handlers, and these calls wait until it has
        // left and keep new ones out. Each base has its own switch, so each is named in full.
        com_pelk_automation_news_framework_tally_ITallyStateListenerCB::xmog_disable();
        com_pelk_automation_news_framework_channel_IDeviceChannelStatusListenerCB::xmog_disable();
        tally::TallyStateClient::getInstance().removeTallyStateListener(this);
        ch::DeviceChannelStatusClient::getInstance().removeDeviceChannelStatusListener(this);
    }

    // The event arrives as the general EventObject and is cast to the tally type. A wrong type is
    // written down as "tally ?", so it shows up in the comparison instead of throwing on the
    // reporting thread.
    void tallyStateChanged(const java::util::EventObject& event) override
    {
        const auto e = tally::TallyStateEvent::dyna_cast(event);
        add(QStringLiteral("tally ") + (e == xmog_null ? QStringLiteral("?")
                                                        : toQString(e.getChannelName()) + QLatin1Char(' ')
                                                              + text(e.getTallyState())));
    }
    void deviceChannelStatusChanged(const java::util::EventObject& event) override
    {
        const auto e = ch::DeviceChannelStatusEvent::dyna_cast(event);
        add(e == xmog_null ? QStringLiteral("?") : describe(e));
    }

    // Returns the lines gathered so far and leaves the list empty, in one step under the lock. A
    // line added by another thread lands either in this result or in the next, and each call shows
    // only what is new.
    QStringList take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    void add(const QString& line)
    {
        // Counted apart from the lines, so a test can watch the number of calls without the lock.
        // take() does not set it back.
        ++calls;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines << line;
    }

public:
    std::atomic<int> calls{0};

private:
    std::mutex m_mutex;
    QStringList m_lines;
};

// Makes a playout tick for a source; started tells the start of a clip from a tick within one.
pelk::sim::PlayoutTick tick(const char* source, bool started)
{
    pelk::sim::PlayoutTick t;
    t.source = source;
    t.started = started;
    return t;
}

} // namespace

// Tests push changes into ChannelStatuses, either one by one or through simulated playout ticks,
// and a Recorder registered with both clients turns the resulting events into lines. Because an
// event describes the whole channel, comparing the lines checks the order of the changes as well
// as their results. The state is also asked for through the clients and looked up in the journal.
// One station serves the whole class, while init() gives each test fresh channels.
class tst_channel_status_services : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pelk::sim::Station::start("STATUS-TEST", 2); }
    void cleanupTestCase() { pelk::sim::Station::stop(); }

    void init()
    {
        ChannelStatuses::reset();
        // The fields are the channel name and its primary, mirror and preview devices. VT2 has no
        // preview and VT3 no mirror, so both kinds of gap are covered.
        ChannelStatuses::defineChannel({"VT1", "VDS1.1", "VDS2.1", "VDS3.1"});
        ChannelStatuses::defineChannel({"VT2", "VDS1.2", "VDS2.2", ""});
        ChannelStatuses::defineChannel({"VT3", "VDS1.3", "", "VDS3.3"});
        // Cleared last, so the journal checks see only what the test itself causes.
        Journal::clear();
    }

    void shouldRefuseUnknownChannelsAndMissingDevices_data()
    {
        QTest::addColumn<QString>("channel");
        // The role travels through the table as an int and is cast back to DeviceRole in the test.
        QTest::addColumn<int>("role");
        QTest::newRow("unknown channel") << QStringLiteral("VT9") << int(DeviceRole::Primary);
        QTest::newRow("no mirror") << QStringLiteral("VT3") << int(DeviceRole::Mirror);
        QTest::newRow("no preview") << QStringLiteral("VT2") << int(DeviceRole::Preview);
    }

    void shouldRefuseUnknownChannelsAndMissingDevices()
    {
        QFETCH(QString, channel);
        QFETCH(int, role);
        // Created before the attempts, so an event sent in spite of a refusal would be heard.
        Recorder recorder;
        // A refusal here is the return value false, not an exception.
        QVERIFY(!ChannelStatuses::setDeviceStatus(channel.toStdString(), DeviceRole(role), Status::ERROR()));
        QVERIFY(!ChannelStatuses::setTally("VT9", true));
        QCOMPARE(recorder.take(), QStringList());
        // The single entry comes from the Recorder registering itself; the refused change leaves
        // no trace in the journal.
        QCOMPARE(Journal::entries("channel-status"), std::vector<std::string>{"listener added"});
    }

    void shouldReportEveryChangeAsOneEventOfTheWholeChannel()
    {
        Recorder recorder;
        QVERIFY(ChannelStatuses::setDeviceStatus("VT1", DeviceRole::Mirror, Status::ERROR()));
        QVERIFY(ChannelStatuses::setDeviceStatus("VT3", DeviceRole::Preview, Status::OFFLINE()));
        QVERIFY(ChannelStatuses::setTally("VT2", true));
        // Each setter changed one value, yet the status lines carry all devices of the channel.
        // The lines are read straight after the calls, so the events must have been delivered by
        // the time the setters return.
        QCOMPARE(recorder.take(), QStringList({QStringLiteral("VT1 DEFAULT/ERROR/DEFAULT"),
                                               QStringLiteral("VT3 DEFAULT/-/OFFLINE"), QStringLiteral("tally VT2 HIGH")}));

        // Asking for the status gives the same kind of object as the event, so describe() can be
        // used on it and must yield the same line.
        const auto now = ch::DeviceChannelStatusClient::getInstance().getChannelStatus(toJavaString(QStringLiteral("VT1")));
        QCOMPARE(describe(now), QStringLiteral("VT1 DEFAULT/ERROR/DEFAULT"));
        QCOMPARE(toQString(now.getMirrorStatus().getDeviceName()), QStringLiteral("VDS2.1"));
        QVERIFY(now.getSource().isSameObject(ch::DeviceChannelStatusClient::getInstance()));
        // The two services answer differently for an unknown channel: the status is null, while
        // the tally further down is LOW. A caller must test the first for null.
        QVERIFY(ch::DeviceChannelStatusClient::getInstance().getChannelStatus(toJavaString(QStringLiteral("VT9"))) == xmog_null);
        QVERIFY(tally::TallyStateClient::getInstance().getTallyState(toJavaString(QStringLiteral("VT2")))
                    .isSameObject(tally::TallyState::HIGH()));
        QVERIFY(tally::TallyStateClient::getInstance().getTallyState(toJavaString(QStringLiteral("VT9")))
                    .isSameObject(tally::TallyState::LOW()));
        // The events are what they say they are, and nothing else.
        QVERIFY(tally::TallyStateEvent::dyna_cast(now) == xmog_null);
        // The cast to the base type succeeds while the one to the other service's event gives
        // null, so a listener can tell by dyna_cast what it received.
        QVERIFY(java::util::EventObject::dyna_cast(now) != xmog_null);
        QVERIFY(toQString(now.toString()).startsWith(QLatin1String("com.pelk.automation.news.framework.channel.DeviceChannelStatusEvent[source=")));
    }

    void shouldMoveTheChannelsWithThePlayout()
    {
        Recorder recorder;
        ChannelStatuses::followPlayout(tick("PREVIEW", true)); // not a channel of the station
        QCOMPARE(recorder.take(), QStringList());

        ChannelStatuses::followPlayout(tick("VT1", true));
        // The first clip start also wakes the station: all seven devices go from DEFAULT to IDLE,
        // one event each, channel by channel. Then VT1 cues on its three devices, primary and
        // mirror play, and the preview stops at CUED. The tally goes HIGH last, which makes 7 + 3
        // + 3 + 1 = 14 lines.
        QCOMPARE(recorder.take(),
                 QStringList({QStringLiteral("VT1 IDLE/DEFAULT/DEFAULT"), QStringLiteral("VT1 IDLE/IDLE/DEFAULT"),
                              QStringLiteral("VT1 IDLE/IDLE/IDLE"), QStringLiteral("VT2 IDLE/DEFAULT/-"),
                              QStringLiteral("VT2 IDLE/IDLE/-"), QStringLiteral("VT3 IDLE/-/DEFAULT"),
                              QStringLiteral("VT3 IDLE/-/IDLE"), QStringLiteral("VT1 CUEING/IDLE/IDLE"),
                              QStringLiteral("VT1 CUEING/CUEING/IDLE"), QStringLiteral("VT1 CUEING/CUEING/CUEING"),
                              QStringLiteral("VT1 PLAYING/CUEING/CUEING"), QStringLiteral("VT1 PLAYING/PLAYING/CUEING"),
                              QStringLiteral("VT1 PLAYING/PLAYING/CUED"), QStringLiteral("tally VT1 HIGH")}));
        ChannelStatuses::followPlayout(tick("VT1", false)); // ticks within a clip change nothing
        QCOMPARE(recorder.take(), QStringList());

        // Changing channels takes the old tally down first and raises the new one last, so the two
        // are never HIGH together. VT1 goes idle device by device in between. VT2 has no preview,
        // so it needs two cueing and two playing events and has no CUED step.
        ChannelStatuses::followPlayout(tick("VT2", true));
        QCOMPARE(recorder.take(),
                 QStringList({QStringLiteral("tally VT1 LOW"), QStringLiteral("VT1 IDLE/PLAYING/CUED"),
                              QStringLiteral("VT1 IDLE/IDLE/CUED"), QStringLiteral("VT1 IDLE/IDLE/IDLE"),
                              QStringLiteral("VT2 CUEING/IDLE/-"), QStringLiteral("VT2 CUEING/CUEING/-"),
                              QStringLiteral("VT2 PLAYING/CUEING/-"), QStringLiteral("VT2 PLAYING/PLAYING/-"),
                              QStringLiteral("tally VT2 HIGH")}));

        // The third clip: a mirror fails by itself, while its channel's primary plays on; it stays
        // failed through the next clip start, when its channel plays, and comes back at the fifth,
        // when a preview drops off line instead.
        const auto now = [](const char* channel) {
            return describe(ch::DeviceChannelStatusClient::getInstance().getChannelStatus(toJavaString(QLatin1String(channel))));
        };
        ChannelStatuses::followPlayout(tick("VT1", true));
        // Every event repeats the whole channel, so any later VT2 event within this tick would
        // contain ERROR as well. A count of one means the failure is the last thing reported for
        // VT2 here.
        QCOMPARE(recorder.take().filter(QStringLiteral("ERROR")).size(), 1);
        QCOMPARE(now("VT2"), QStringLiteral("VT2 IDLE/ERROR/-"));
        // The fourth start: VT2's primary plays, but the failed mirror is passed over and stays at
        // ERROR.
        ChannelStatuses::followPlayout(tick("VT2", true));
        QCOMPARE(now("VT2"), QStringLiteral("VT2 PLAYING/ERROR/-"));
        // The fifth start: the mirror of VT2 is back at IDLE, and the preview of VT3 is OFFLINE
        // although VT3 never played.
        ChannelStatuses::followPlayout(tick("VT1", true));
        QCOMPARE(now("VT2"), QStringLiteral("VT2 IDLE/IDLE/-"));
        QCOMPARE(now("VT3"), QStringLiteral("VT3 IDLE/-/OFFLINE"));
        QCOMPARE(now("VT1"), QStringLiteral("VT1 PLAYING/PLAYING/CUED"));
        recorder.take();

        // All of it journaled.
        const auto journal = Journal::entries("tally");
        // VT1 went on air at the first, third and fifth start, which makes three HIGH entries.
        QCOMPARE(std::count(journal.begin(), journal.end(), std::string("VT1 HIGH")), 3L);
        // The first start brings 13 status events and the second 7, so the limit of 20 is passed
        // only if the later changes are journaled too.
        QVERIFY(Journal::entries("channel-status").size() > 20);
    }

    // Once xmog_disable() returns, the listener is not called again, although a framework thread keeps
    // reporting; then it can be removed and destroyed safely.
    void shouldNotCallADisabledListener()
    {
        // Held by pointer so that it can be destroyed in the middle of the test, while the
        // reporter is still running.
        auto recorder = std::make_unique<Recorder>();
        std::atomic<bool> stop{false};
        std::thread reporter([&] {
            // The value alternates between true and false, so each call differs from the one
            // before it.
            for (int i = 0; !stop; ++i)
                ChannelStatuses::setTally("VT1", i % 2 == 0);
        });
        // Stops and joins the reporter however the function ends. A failed check returns early,
        // and a thread still joinable at its destruction would end the process.
        const auto joinReporter = qScopeGuard([&] {
            stop = true;
            reporter.join();
        });
        // Waits until calls are really arriving, so the disabling below happens under load and not
        // before the first event.
        QTRY_VERIFY(recorder->calls > 10);
        // Only the tally side is switched off here. The destructor disables it once more later, so
        // a second xmog_disable has to be harmless.
        recorder->com_pelk_automation_news_framework_tally_ITallyStateListenerCB::xmog_disable();
        // Read after xmog_disable has returned, when calls in progress are over; from here the
        // number must stand still although the reporter goes on.
        const int afterDisable = recorder->calls;
        QTest::qWait(20);
        QCOMPARE(recorder->calls.load(), afterDisable);
        recorder.reset(); // unregisters while the reporter still runs
        QTest::qWait(20);
        // The destructor must have removed the listener from both services; an entry left behind
        // would point to a destroyed object.
        QCOMPARE(ChannelStatuses::tallyListenerCount(), std::size_t(0));
        QCOMPARE(ChannelStatuses::statusListenerCount(), std::size_t(0));
    }

    void shouldListEveryStatusValueOnce()
    {
        QStringList names;
        // The values come as a Java collection of plain objects, so each is cast back and checked
        // for null before its name is used.
        for (java::util::Iterator it = Status::values().iterator(); it.hasNext();) {
            const Status s = Status::dyna_cast(it.next());
            QVERIFY(s != xmog_null);
            names << toQString(s.toString());
        }
        // The comparison fixes the order of the values as well as the set, and a repeated value
        // would make the list too long.
        QCOMPARE(names, QStringList({QStringLiteral("DEFAULT"), QStringLiteral("IDLE"), QStringLiteral("CUEING"),
                                     QStringLiteral("CUED"), QStringLiteral("PLAYING"), QStringLiteral("OFFLINE"),
                                     QStringLiteral("ERROR")}));
        // Each status is one shared object, so it may be compared by identity; the next line makes
        // sure that different values are different objects.
        QVERIFY(Status::PLAYING().isSameObject(Status::PLAYING()));
        QVERIFY(!Status::PLAYING().isSameObject(Status::CUED()));
    }
};

QTEST_GUILESS_MAIN(tst_channel_status_services)

#include "tst_channel_status_services.moc"
