// The tally bridge: framework threads in, one signal per tally event on the GUI thread, in order.

#include "base/Oxa_ApplicationBase.h"
#include "base/Oxa_QEventObject.h"
#include "channel/Oxa_TallyStateClient.h"
#include "message/Oxa_AlertQueue.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/news/framework/tally/TallyStateClient.h"
#include "pelk/sim/ChannelStatusSim.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/Station.h"

#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <future>
#include <map>
#include <stdexcept>

using namespace pelk::oxa::ui;
using channel::Oxa_TallyStateClient;
using pelk::sim::ChannelStatuses;
namespace tally = com::pelk::automation::news::framework::tally;

namespace {

// "VT1 HIGH,VT2 LOW": what the spy saw, in order.
QString describe(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy) {
        // The spy stores each argument as a QVariant, so the event has to be cast back to its own
        // type before it can be read.
        const auto event = qvariant_cast<tally::TallyStateEvent>(args.at(0));
        const tally::TallyState state = event.getTallyState();
        // Whatever is not the HIGH object is written as LOW, a null state included.
        out << util::toQString(event.getChannelName()) + QLatin1Char(' ')
                   + (state.isSameObject(tally::TallyState::HIGH()) ? QStringLiteral("HIGH") : QStringLiteral("LOW"));
    }
    return out.join(QLatin1Char(','));
}

// Numbers start at 1: a count of 4 defines VT1 to VT4 with VDS1.1 to VDS1.4. The tests use these
// names when they set tally.
void defineChannels(int count)
{
    for (int i = 1; i <= count; ++i)
        ChannelStatuses::defineChannel({"VT" + std::to_string(i), "VDS1." + std::to_string(i), "", ""});
}

} // namespace

// The slots share one client and one simulated station, and tally set by one slot is still set in
// the next. Lambdas that capture a slot's locals by reference are disconnected before the slot
// ends, because the client outlives them.
class tst_Oxa_TallyStateClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pelk::sim::NativeLog::setSink({});
        // The station runs and its channels exist before the first slot asks for the client.
        pelk::sim::Station::start("TALLY-TEST", 4);
        defineChannels(4);
    }

    void cleanupTestCase() { pelk::sim::Station::stop(); }

    // Runs first: nothing may have asked for the client before.
    void shouldRegisterOneListenerForTheProcess()
    {
        // Zero at this point shows that it is getInstance() that registers the listener, and not
        // the start of the station.
        QCOMPARE(ChannelStatuses::tallyListenerCount(), std::size_t(0));
        // Empties the journal so that the single entry expected below can only come from the calls
        // in this slot.
        pelk::sim::Journal::clear();
        Oxa_TallyStateClient* first = Oxa_TallyStateClient::getInstance();
        Oxa_TallyStateClient* second = Oxa_TallyStateClient::getInstance();
        QVERIFY(first);
        QCOMPARE(first, second);
        QCOMPARE(ChannelStatuses::tallyListenerCount(), std::size_t(1));
        QCOMPARE(pelk::sim::Journal::entries("tally"), std::vector<std::string>{"listener added"});
        // Qt delivers posted events on the receiver's thread, so a client living on the
        // application's thread emits there whichever thread the tally came from.
        QCOMPARE(first->thread(), QCoreApplication::instance()->thread());
        QVERIFY(!first->parent());
    }

    void shouldNotHandleCarriedEventsThatAreNoTallyEvents_data()
    {
        QTest::addColumn<bool>("nullObject");
        QTest::newRow("plain event object") << false;
        QTest::newRow("null event object") << true;
    }

    void shouldNotHandleCarriedEventsThatAreNoTallyEvents()
    {
        QFETCH(bool, nullObject);
        auto* client = Oxa_TallyStateClient::getInstance();
        QSignalSpy spy(client, &Oxa_TallyStateClient::tallyStatusChanged);
        // Java's EventObject refuses a null source, so the framework's tally client serves as one.
        // The null row carries a null reference in place of the object.
        const java::util::EventObject object =
            nullObject ? java::util::EventObject() : java::util::EventObject(tally::TallyStateClient::getInstance());
        // Has the name that real tally deliveries carry, so only the object inside can make the
        // client turn it down.
        base::Oxa_QEventObject event(object, QStringLiteral("Oxa_TallyStateClient.tallyStatusChanged"));
        // sendEvent() delivers before it returns and passes back the receiver's answer. False
        // means not handled, and the spy can be checked straight away.
        QVERIFY(!QCoreApplication::sendEvent(client, &event));
        QCOMPARE(spy.count(), 0);
    }

    void shouldRefuseEventsOfOtherKinds_data()
    {
        QTest::addColumn<int>("type");
        // QEvent::User is the first number open to applications, so the first two rows are custom
        // events that the client did not define.
        QTest::newRow("plain user event") << int(QEvent::User);
        QTest::newRow("another user event") << int(QEvent::User + 7);
        QTest::newRow("unknown Qt event") << int(QEvent::None);
        QTest::newRow("polish request") << int(QEvent::PolishRequest);
    }

    void shouldRefuseEventsOfOtherKinds()
    {
        QFETCH(int, type);
        auto* client = Oxa_TallyStateClient::getInstance();
        QSignalSpy spy(client, &Oxa_TallyStateClient::tallyStatusChanged);
        QEvent event(static_cast<QEvent::Type>(type));
        QVERIFY(!QCoreApplication::sendEvent(client, &event));
        QCOMPARE(spy.count(), 0);
    }

    // Qt's own machinery (queued calls) still works on the client.
    void shouldStillRunQueuedCalls()
    {
        bool ran = false;
        // A queued call reaches the client as an event of Qt's own, so the client has to pass on
        // to QObject what it does not handle itself.
        QMetaObject::invokeMethod(Oxa_TallyStateClient::getInstance(), [&] { ran = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(ran);
    }

    void shouldEmitABurstInOrderOnTheGuiThread()
    {
        auto* client = Oxa_TallyStateClient::getInstance();
        QSignalSpy spy(client, &Oxa_TallyStateClient::tallyStatusChanged);
        QList<QThread*> emittedOn;
        const auto connection = connect(client, &Oxa_TallyStateClient::tallyStatusChanged, this,
                                        [&] { emittedOn << QThread::currentThread(); });
        // Written on the framework thread and read on the GUI thread, hence atomic. It proves that
        // the calls really came from a framework thread.
        std::atomic<bool> onFrameworkThread{false};
        QVERIFY(pelk::sim::FrameworkThreads::post([&] {
            onFrameworkThread = pelk::sim::FrameworkThreads::isFrameworkThread();
            ChannelStatuses::setTally("VT1", true);
            ChannelStatuses::setTally("VT2", true);
            ChannelStatuses::setTally("VT1", false);
        }));
        // The posted work runs on another thread, so this keeps the event loop going until all
        // three events have come through.
        QTRY_COMPARE(spy.count(), 3);
        disconnect(connection);
        QVERIFY(onFrameworkThread);
        QCOMPARE(describe(spy), QStringLiteral("VT1 HIGH,VT2 HIGH,VT1 LOW"));
        QCOMPARE(emittedOn, QList<QThread*>(3, QCoreApplication::instance()->thread()));
        // Gives a surplus signal another 50 ms to arrive; the check before this one was met as
        // soon as the count reached three.
        QTest::qWait(50);
        QCOMPARE(spy.count(), 3); // one signal per event, no more
        QVERIFY(tally::TallyStateClient::getInstance().getTallyState(util::toJavaString(QStringLiteral("VT2")))
                    .isSameObject(tally::TallyState::HIGH()));
    }

    // Several framework threads at once: every channel's changes arrive complete and in order.
    void shouldKeepEachChannelsOrderAcrossThreads()
    {
        auto* client = Oxa_TallyStateClient::getInstance();
        // Kept per channel because the order between channels is not fixed when four tasks run at
        // once.
        std::map<QString, QStringList> seen;
        const auto connection =
            connect(client, &Oxa_TallyStateClient::tallyStatusChanged, this, [&](const tally::TallyStateEvent& e) {
                seen[util::toQString(e.getChannelName())]
                    << (e.getTallyState().isSameObject(tally::TallyState::HIGH()) ? QStringLiteral("H")
                                                                                   : QStringLiteral("L"));
            });
        constexpr int kPerChannel = 300;
        for (int c = 1; c <= 4; ++c) {
            // The channel number is captured by value, since the task may run after the loop has
            // moved on.
            QVERIFY(pelk::sim::FrameworkThreads::post([c] {
                for (int i = 0; i < kPerChannel; ++i)
                    ChannelStatuses::setTally("VT" + std::to_string(c), i % 2 == 0);
            }));
        }
        // The size comes first because all_of is true for an empty map. Using >= lets a surplus
        // end the wait too, and the comparison below then reports it.
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() == 4 && std::all_of(seen.begin(), seen.end(), [](const auto& s) {
                                     return s.second.size() >= kPerChannel;
                                 }),
                                 20000);
        disconnect(connection);
        QStringList expected;
        // Matches the senders: even steps are H and odd ones L, so 300 entries start with H and
        // end with L.
        for (int i = 0; i < kPerChannel; ++i)
            expected << (i % 2 == 0 ? QStringLiteral("H") : QStringLiteral("L"));
        for (const auto& [channel, states] : seen)
            QCOMPARE(states, expected);
    }

    // A flood is emitted over several event-loop turns, in order: the loop runs in between.
    void shouldLetTheEventLoopRunWhileAFloodIsEmitted()
    {
        auto* client = Oxa_TallyStateClient::getInstance();
        constexpr int kFlood = 200000;
        int received = 0;
        bool inOrder = true;
        const auto connection =
            connect(client, &Oxa_TallyStateClient::tallyStatusChanged, this, [&](const tally::TallyStateEvent& e) {
                // Event 0 must be HIGH, event 1 LOW and so on. One lost or swapped event breaks
                // the pattern, and the flag then stays false.
                inOrder = inOrder && e.getTallyState().isSameObject(tally::TallyState::HIGH()) == (received % 2 == 0);
                ++received;
            });
        // All of it waits before the GUI thread takes any.
        std::promise<void> sent;
        QVERIFY(pelk::sim::FrameworkThreads::post([&] {
            for (int i = 0; i < kFlood; ++i)
                ChannelStatuses::setTally("VT3", i % 2 == 0);
            sent.set_value();
        }));
        // Blocks the GUI thread without running its event loop, so nothing is delivered until the
        // framework thread has sent all 200000.
        sent.get_future().wait();
        int turnsInBetween = 0;
        QTimer turn;
        // A timer with interval 0 fires whenever the event loop gets round to it, which makes its
        // timeouts a count of loop turns.
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, this, [&] {
            // Only turns after the first event and before the last one count; the others would
            // occur even if the flood went out in one go.
            if (received > 0 && received < kFlood)
                ++turnsInBetween;
        });
        turn.start();
        QTRY_COMPARE_WITH_TIMEOUT(received, kFlood, 60000);
        turn.stop();
        disconnect(connection);
        QVERIFY(inOrder);
        QVERIFY2(turnsInBetween > 0, "the flood held the event loop until its end");
    }

    // The event's name tells the guard which delivery failed.
    void shouldNameTheEventWhenAReceiverThrows()
    {
        auto* client = Oxa_TallyStateClient::getInstance();
        const auto connection = connect(client, &Oxa_TallyStateClient::tallyStatusChanged, this,
                                        [](const tally::TallyStateEvent&) { throw std::runtime_error("receiver failed"); });
        // Listens before the tally is sent, so the alert cannot be missed.
        QSignalSpy alerts(&message::Oxa_AlertQueue::getInstance(), &message::Oxa_AlertQueue::inserted);
        QVERIFY(pelk::sim::FrameworkThreads::post([] { ChannelStatuses::setTally("VT3", true); }));
        // Runs the event loop, in which the delivery, the receiver's throw and the resulting alert
        // all take place.
        QVERIFY(alerts.wait(5000));
        disconnect(connection);
        const auto alert = qvariant_cast<message::Oxa_Alert>(alerts.at(0).at(0));
        // The text ends with the name given to the event when it was posted, so changing that name
        // in the client changes this alert.
        QCOMPARE(alert.getText(), QStringLiteral("non-Java exception thrown from event handler: "
                                                    "Oxa_TallyStateClient.tallyStatusChanged"));
    }
};

int main(int argc, char** argv)
{
    // Built by hand instead of with QTEST_MAIN, because the last slot expects an exception from a
    // receiver to become an alert, which a plain QApplication does not do. It is created before
    // the test object and so outlives it.
    base::Oxa_ApplicationBase app(argc, argv);
    tst_Oxa_TallyStateClient test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Oxa_TallyStateClient.moc"
