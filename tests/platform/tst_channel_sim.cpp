// The stand-in's channel family: what a channel group refuses, and that a refusal changes nothing.

#include "ChannelFixture.h"

#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "com/pelk/automation/news/framework/settings/GPISettingsFactory.h"
#include "java/util/ArrayList.h"

#include <QtTest>

using namespace channelfixture;
namespace fw = com::pelk::automation::news::framework;
namespace settings = com::pelk::automation::news::framework::settings;

namespace {

// Joins the channel names in group order, for example "VS1-1,VS1-2", so one comparison checks both
// which channels are there and how they are ordered.
QString channelNames(const ch::IChannelGroup& group)
{
    QStringList out;
    const java::util::List channels = group.getChannels();
    // The Java list hands out plain objects, so each element is cast back to a channel before its
    // name is read.
    for (int i = 0; i < channels.size(); ++i)
        out.append(QString::fromStdString(ch::IChannel::dyna_cast(channels.get(i)).getName().toUtf8()));
    return out.join(QLatin1Char(','));
}

// Builds the Java list of device identifiers that reorderChannels takes. Order and repeats are
// kept as given, which the test with a channel named twice depends on.
java::util::List ids(std::initializer_list<const char*> devices)
{
    java::util::ArrayList list = java::util::ArrayList::create();
    for (const char* d : devices)
        list.add(Channels::device(d).getID());
    return list;
}

} // namespace

// Tests change a channel group through its handle and then look at three things: the exception,
// the group's state read back, and the last line of the call journal. Refusals are table-driven: a
// row carries a number, and a switch in the test turns it into one call. That call runs on a group
// made for the row, so no row depends on an earlier one.
class tst_channel_sim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt runs this before every test function and every data row, so groups, deletions and journal
    // lines of one row do not reach the next. The station is reset first and then filled again.
    void init()
    {
        resetStation();
        buildNewsroom();
    }

    void shouldRefuseWhatTheStationCannotTake_data()
    {
        // The numbers must match the cases of the switch in the test. A row without a case would
        // make no call, and the test would fail for want of an exception.
        QTest::addColumn<int>("operation");
        QTest::newRow("a device the group already plays") << 0;
        QTest::newRow("an unknown device") << 1;
        QTest::newRow("a position with no channel") << 2;
        QTest::newRow("an unknown channel") << 3;
        QTest::newRow("an order that leaves a channel out") << 4;
        QTest::newRow("an order that names a channel twice") << 5;
        QTest::newRow("a negative eject delay") << 6;
    }

    void shouldRefuseWhatTheStationCannotTake()
    {
        QFETCH(int, operation);
        GroupSpec spec = named("News");
        // Two channels take positions 0 and 1; the rows below are chosen against exactly this
        // group.
        spec.channels = {channel("VS1-1"), channel("VS1-2")};
        ch::IChannelGroup group = Channels::addGroup(spec);
        // Wrapping the switch in a lambda gives the macro below a single expression to watch for
        // the exception.
        const auto attempt = [&] {
            switch (operation) {
            case 0:
                group.addChannel(Channels::device("VS1-2").getID(), ch::ChannelType::PLAYOUT(), fw::AutomationID(),
                                 fw::AutomationID(), java::lang::String());
                break;
            // A freshly generated identifier belongs to no device of the station; case 3 uses the
            // same trick for a channel.
            case 1:
                group.addChannel(fw::AutomationID::generate(), ch::ChannelType::PLAYOUT(), fw::AutomationID(),
                                 fw::AutomationID(), java::lang::String());
                break;
            // Position 2 is the first one past the end of a group of two.
            case 2: group.getChannelID(2); break;
            case 3: group.removeChannel(fw::AutomationID::generate()); break;
            case 4: group.reorderChannels(ids({"VS1-2"})); break;
            // Two identifiers for two channels: the count is right, so only a check for repeats,
            // or for the missing VS1-1, can refuse this list.
            case 5: group.reorderChannels(ids({"VS1-2", "VS1-2"})); break;
            case 6: group.setEjectGpoDelay(-1); break;
            }
        };
        QVERIFY_THROWS_EXCEPTION(ch::ChannelGroupException, attempt());
        // The refusal must come before any change: both channels are still there, in their old
        // order, and the delay on the next line is still 0.
        QCOMPARE(channelNames(group), QStringLiteral("VS1-1,VS1-2"));
        QCOMPARE(group.getEjectGpoDelay(), 0);
        // Refused calls are journaled too, even the one that only reads a channel identifier.
        QVERIFY(groupCalls().last().contains(QStringLiteral("refused")));
    }

    // Another workstation deleted the group: a handle still held may read it but change nothing.
    void shouldRefuseEveryChangeToADeletedGroup_data()
    {
        // As in the table above, the numbers select the cases of the switch in the test. Each
        // operation is one that changes the group.
        QTest::addColumn<int>("operation");
        QTest::newRow("name") << 0;
        QTest::newRow("autocue") << 1;
        QTest::newRow("play GPO") << 2;
        QTest::newRow("lock workstations") << 3;
        QTest::newRow("a new channel") << 4;
        QTest::newRow("a removed channel") << 5;
        QTest::newRow("the channel order") << 6;
        QTest::newRow("applying the channel changes") << 7;
    }

    void shouldRefuseEveryChangeToADeletedGroup()
    {
        QFETCH(int, operation);
        GroupSpec spec = named("News");
        spec.channels = {channel("VS1-1"), channel("VS1-2")};
        ch::IChannelGroup group = Channels::addGroup(spec);
        // Taken while the group still exists, so case 5 names a real channel and the deletion is
        // the only ground for refusing it.
        const fw::AutomationID removedId = group.getChannelID(0);
        // Deletion goes through the provider by identifier. The handle in group stays usable for
        // reading, which the checks after the attempt rely on.
        ch::ChannelGroupProvider::getInstance().deleteChannelGroup(group.getID());
        const auto attempt = [&] {
            switch (operation) {
            case 0: group.setName(java::lang::String::fromUtf8("Late News")); break;
            case 1: group.setAutocueDisabled(true); break;
            case 2: group.setPlayGpo(java::lang::String::fromUtf8("GPO Play 1")); break;
            case 3: group.addLockWorkstation(java::lang::String::fromUtf8("WS-1")); break;
            case 4:
                group.addChannel(Channels::device("VS1-3").getID(), ch::ChannelType::PLAYOUT(), fw::AutomationID(),
                                 fw::AutomationID(), java::lang::String());
                break;
            case 5: group.removeChannel(removedId); break;
            // A complete order without repeats, which a living group has no reason to refuse on
            // the grounds tested earlier.
            case 6: group.reorderChannels(ids({"VS1-2", "VS1-1"})); break;
            case 7: group.applyChannelChanges(); break;
            }
        };
        QVERIFY_THROWS_EXCEPTION(ch::ChannelGroupException, attempt());
        // These reads go through the handle of the deleted group. They must still answer, and with
        // the values from before the attempt.
        QCOMPARE(channelNames(group), QStringLiteral("VS1-1,VS1-2"));
        QCOMPARE(QString::fromStdString(group.getName().toUtf8()), QStringLiteral("News"));
        QVERIFY(!group.isAutocueDisabled());
        QCOMPARE(group.getLockWorkstations().size(), 0);
        // The exact ending matters: the exception type is the same for other refusals, and only
        // this text shows that the deletion was the reason.
        QVERIFY2(groupCalls().last().endsWith(QLatin1String(" refused: the channel group was deleted")),
                 qPrintable(groupCalls().last()));
    }

    void shouldRefuseTheNthCallOnly()
    {
        ch::IChannelGroup group = Channels::addGroup(named("News"));
        // Counting starts here: setPlayGpo is call 1 and passes, the first setEjectGpo is call 2
        // and fails, and the second is call 3 and passes again.
        Channels::failAtCall(2, "link down");
        group.setPlayGpo(java::lang::String::fromUtf8("GPO Play 1"));
        QVERIFY_THROWS_EXCEPTION(ch::ChannelGroupException, group.setEjectGpo(java::lang::String()));
        // The same call with the same argument now succeeds, so it was the count that refused it
        // and not the value.
        group.setEjectGpo(java::lang::String());
        // The journal keeps all three calls in order. Text arguments appear in quotes and a null
        // string as a bare null; a refused call also carries the reason given to failAtCall.
        QCOMPARE(groupCalls(), QStringList({"News: setPlayGpo(\"GPO Play 1\")",
                                            "News: setEjectGpo(null) refused: link down", "News: setEjectGpo(null)"}));
    }

    void shouldListTheSelectedGpoNames()
    {
        // Takes the three selectors of getGpoNames and returns the names as a QStringList, in the
        // order of the Java list.
        const auto names = [](int a, int b, int c) {
            QStringList out;
            const java::util::List list = settings::GPISettingsFactory::getSettings().getGpoNames(a, b, c);
            for (int i = 0; i < list.size(); ++i)
                out.append(QString::fromStdString(java::lang::String::dyna_cast(list.get(i)).toUtf8()));
            return out;
        };
        // Each of the first three calls switches on one selector, so each list shows what that
        // selector contributes alone. With all of them at 0 the result is an empty list that can
        // still be walked.
        QCOMPARE(names(1, 0, 0), QStringList({"GPO Play 1", "GPO Play 2", "GPO Eject 1"}));
        QCOMPARE(names(0, 1, 0), QStringList({"Tally Cued", "Tally On Air", "Remote 1"}));
        QCOMPARE(names(0, 0, 1), QStringList({"House Alarm"}));
        QCOMPARE(names(0, 0, 0), QStringList());
    }

    void shouldDescribeDevicesByTheirLookupArguments()
    {
        const ch::IChannelDeviceInfo device = Channels::device("CG-2");
        // The index is a number within the device's engine, so CG-2 is found as channel 2 of the
        // device named on the next line.
        QCOMPARE(device.getDeviceChannelIndex(), 2);
        QCOMPARE(device.getDeviceLookupArgs().getDeviceName().toString().toUtf8(), std::string("CG-ENGINE-1"));
        // Categories are compared by identity, so the device must hand out the shared category
        // object and not an equal copy.
        QVERIFY(device.getDeviceLookupArgs().getDeviceCategory().isSameObject(
            com::pelk::automation::framework::device::AutomationDeviceCategory::CG()));
        // Counts the devices of the whole station as init() built it, so a change to the fixture's
        // devices changes this number.
        QCOMPARE(ch::ChannelDeviceInfoProvider::getAllChannels().size(), 8);
        QCOMPARE(ch::ChannelType::HOTSWAP().getValue(), ch::ChannelType::HOTSWAP_VALUE);
    }
};

QTEST_GUILESS_MAIN(tst_channel_sim)
#include "tst_channel_sim.moc"
