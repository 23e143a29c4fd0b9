// The editable copy of a channel group: reading a framework group, comparing copies, and writing the
// settings and channels back in the calls and order the framework expects.

#include "ChannelFixture.h"

#include "dialog/Oxa_ChannelGroupDialog.h"
#include "util/Oxa_JavaString.h"

#include <QtTest>

using namespace channelfixture;
using Data = pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog::ChannelGroupData;
using Entry = Data::ChannelEntry;
namespace fw = com::pelk::automation::news::framework;

namespace {

// Joins the aliases in the container's own iteration order, without sorting here, so callers that
// compare with "A,B" also check that order.
QString aliases(const Data& data)
{
    QStringList out;
    for (const QString& a : data.workstationAliases)
        out.append(a);
    return out.join(QLatin1Char(','));
}

// Reads into a fresh copy, so nothing from an earlier read can hide a field that readFrom() fails
// to set.
Data readGroup(ch::IChannelGroup group)
{
    Data data;
    data.readFrom(group);
    return data;
}

// A group "News" playing VS1-1, VS1-2 and VS1-3, each with its own GPO names, as the station holds it.
ch::IChannelGroup threeChannelGroup()
{
    GroupSpec spec;
    spec.name = "News";
    for (const char* device : {"VS1-1", "VS1-2", "VS1-3"}) {
        ChannelSpec c = channel(device);
        c.rippleGroup = "R";
        // A cued GPO that is set from the start lets the tests below change it to "Remote 1" and
        // get a real difference.
        c.gpoCued = "Tally Cued";
        spec.channels.push_back(c);
    }
    return Channels::addGroup(spec);
}

// Sets only the type and the device. Mirror and preview stay null and the texts empty, which the
// journal shows as null arguments when such an entry is added.
Entry entryOn(const std::string& device)
{
    Entry e;
    e.type = ch::ChannelType::PLAYOUT();
    e.channelDevice = Channels::device(device);
    return e;
}

} // namespace

// The tests work against a simulated station that records the framework calls it receives. Most of
// them read a group into a copy, edit the copy, write it back and compare two things: the recorded
// calls, including their order, and the group as read again. Checking both matters, because a
// wrong order of calls can still end in the right channels.
class tst_ChannelGroupData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and each data row, so groups, recorded calls and
    // a planned failure from one case do not reach the next.
    void init()
    {
        resetStation();
        buildNewsroom();
    }

    void shouldStartEmptyWithAnIdentifierOfItsOwn()
    {
        const Data data;
        QCOMPARE(data.getName(), QString());
        QCOMPARE(data.getNote(), QString());
        QVERIFY(!data.getAutocueDisabled());
        QCOMPARE(data.getPlayGPO(), QString());
        QCOMPARE(data.getEjectGPO(), QString());
        QCOMPARE(data.getEjectGPODelay(), 0);
        QVERIFY(!data.getRestricWS());
        QVERIFY(data.workstationAliases.empty());
        QVERIFY(data.channels.isEmpty());
        // A new copy already carries an identifier: its text converts back to a non-null
        // AutomationID.
        QVERIFY(!fw::AutomationID(pelk::oxa::ui::util::toJavaString(data.getAutomationID())).isNull());

        Data other;
        fw::AutomationID none;
        other.setAutomationID(none);
        // A null identifier is kept as an empty string, so reading it back does not fail.
        QCOMPARE(other.getAutomationID(), QString());
    }

    void shouldReadEveryFieldAndSkipElementsThatAreNotChannels()
    {
        GroupSpec spec;
        spec.name = "Studio A";
        spec.note = "Main studio";
        spec.autocueDisabled = true;
        spec.playGpo = "GPO Play 1";
        // eject GPO stays null: it reads as empty
        spec.ejectGpoDelay = 1200;
        spec.lockRestricted = true;
        // Unsorted and with a duplicate on purpose: the copy must hold "A,B", each alias once and
        // in order.
        spec.lockWorkstations = {"B", "A", "A"};
        ChannelSpec first = channel("VS1-1");
        first.mirror = "VS2-1";
        first.preview = "VS2-2";
        first.rippleGroup = "Ripple A";
        first.gpoCued = "Tally Cued";
        first.gpoPlaying = "Tally On Air";
        first.gpoRemote = "Remote 1";
        spec.channels = {first, channel("CG-1", ch::ChannelType::BROWSE_VALUE)};
        // The foreign element goes in at position 1, next to two real channels. The copy must
        // still have size 2 with CG-1 as entry 1, so positions in the copy need not equal
        // positions in the group's element list.
        spec.foreignElementAt = 1;
        ch::IChannelGroup group = Channels::addGroup(spec);

        const Data data = readGroup(group);
        QCOMPARE(data.getName(), QStringLiteral("Studio A"));
        QCOMPARE(data.getNote(), QStringLiteral("Main studio"));
        // Reading replaces the identifier the copy was created with by the group's own.
        QCOMPARE(data.getAutomationID(), pelk::oxa::ui::util::toQString(group.getID().toString()));
        QVERIFY(data.getAutocueDisabled());
        QCOMPARE(data.getPlayGPO(), QStringLiteral("GPO Play 1"));
        QCOMPARE(data.getEjectGPO(), QString());
        QCOMPARE(data.getEjectGPODelay(), 1200);
        QVERIFY(data.getRestricWS());
        QCOMPARE(aliases(data), QStringLiteral("A,B"));
        QCOMPARE(data.channels.size(), 2);
        const Entry& e = data.channels[0];
        // isSameObject() compares Java references, so the entry has to hold the framework's own
        // type and device objects, not look-alikes.
        QVERIFY(e.type.isSameObject(ch::ChannelType::PLAYOUT()));
        QVERIFY(e.channelDevice.isSameObject(Channels::device("VS1-1")));
        QVERIFY(e.mirrorDevice.isSameObject(Channels::device("VS2-1")));
        QVERIFY(e.previewDevice.isSameObject(Channels::device("VS2-2")));
        QCOMPARE(e.rippleGroup, QStringLiteral("Ripple A"));
        QCOMPARE(e.gpoCued, QStringLiteral("Tally Cued"));
        QCOMPARE(e.gpoPlaying, QStringLiteral("Tally On Air"));
        QCOMPARE(e.gpoRemote, QStringLiteral("Remote 1"));
        QVERIFY(data.channels[1].type.isSameObject(ch::ChannelType::BROWSE()));
        QVERIFY(data.channels[1].mirrorDevice.isNull());
        // A ripple group left unset on the channel reads as an empty text.
        QCOMPARE(data.channels[1].rippleGroup, QString());
        // A space follows each device name, the last one included, so expected strings end in a
        // space and an empty list gives an empty string.
        QCOMPARE(data.getChannelsAsQString(), QStringLiteral("VS1-1 CG-1 "));
        QCOMPARE(Data().getChannelsAsQString(), QString());
    }

    void shouldWriteSettingsWithEmptyNotNullTextsAndAliasesInOrder()
    {
        ch::IChannelGroup group = Channels::addGroup(named("Studio B"));
        Data data;
        data.setAutocueDisabled(true);
        data.setEjectGPO(QStringLiteral("GPO Eject 1"));
        data.setEjectGPODelay(500);
        data.workstationAliases.insert(QStringLiteral("B"));
        data.workstationAliases.insert(QStringLiteral("A"));
        data.workstationAliases.insert(QStringLiteral("A"));
        // The copy's name and note are empty while the group is called "Studio B". The expected
        // calls contain no setter for either, so this method leaves both to the caller.
        data.writeSettingsTo(group);
        // The workstation list is cleared before the aliases are added, so the write replaces the
        // old list instead of merging into it. The duplicate "A" leads to one call, and the unset
        // play GPO is sent as "" and not as null.
        QCOMPARE(groupCalls(), QStringList({
                                   "Studio B: setAutocueDisabled(true)",
                                   "Studio B: setPlayGpo(\"\")",
                                   "Studio B: setEjectGpo(\"GPO Eject 1\")",
                                   "Studio B: setEjectGpoDelay(500)",
                                   "Studio B: setLockRestricted(false)",
                                   "Studio B: clearLockWorkstations",
                                   "Studio B: addLockWorkstation(\"A\")",
                                   "Studio B: addLockWorkstation(\"B\")",
                               }));
        const Data back = readGroup(group);
        QCOMPARE(back.getPlayGPO(), QString());
        QCOMPARE(aliases(back), QStringLiteral("A,B"));
    }

    void shouldAddEveryChannelToANewGroupWithNullsForEmptyTexts()
    {
        ch::IChannelGroup group = Channels::addGroup(named("Graphics"));
        Data data;
        Entry first = entryOn("CG-1");
        first.previewDevice = Channels::device("CG-2");
        Entry second = entryOn("VS1-4");
        second.type = ch::ChannelType::HOTSWAP();
        second.rippleGroup = QStringLiteral("R2");
        second.gpoPlaying = QStringLiteral("Tally On Air");
        data.channels = {first, second};
        // Without a previous state there is nothing to compare with: each entry is added in list
        // order, followed by one apply. No reorder is needed, because adding in order already
        // gives the final sequence.
        data.writeChannelsTo(group);
        // Here empty texts go out as null, unlike in the settings. The GPO names are set on the
        // channel itself right after it is added, with the cued name first and the playing name
        // second.
        QCOMPARE(groupCalls(), QStringList({
                                   "Graphics: addChannel(CG-1, Standard, mirror=null, preview=CG-2, ripple=null)",
                                   "CG-1: setGpoTransportSettings(null, null, null)",
                                   "Graphics: addChannel(VS1-4, Hotswap, mirror=null, preview=null, ripple=\"R2\")",
                                   "VS1-4: setGpoTransportSettings(null, \"Tally On Air\", null)",
                                   "Graphics: applyChannelChanges",
                               }));
        // The nulls that were written read back as empty texts, so the round trip compares equal.
        QCOMPARE(readGroup(group).channels, data.channels);
    }

    // The rows fix the order of a write that has a previous state: removals, then additions, then
    // one reorder with the full final sequence, then apply. Entries that are equal in both states
    // are neither removed nor added, even if they moved.
    void shouldBringTheChannelsFromThePreviousState_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("channels");

        QTest::newRow("a pure move gives one reorder and no removal or addition")
            << "move 2 up"
            << QStringList{"News: reorderChannels(VS1-1, VS1-3, VS1-2)", "News: applyChannelChanges"}
            << "VS1-1 VS1-3 VS1-2 ";
        // An entry is not altered in place. VS1-2 is removed at position 1 and added again at the
        // end, giving VS1-1, VS1-3, VS1-2, and the reorder then puts it back in the middle.
        QTest::newRow("a changed GPO removes and adds that channel")
            << "cued GPO of 1"
            << QStringList{"News: getChannelID(1) -> VS1-2",
                           "News: removeChannel(VS1-2)",
                           "News: addChannel(VS1-2, Standard, mirror=null, preview=null, ripple=\"R\")",
                           "VS1-2: setGpoTransportSettings(\"Remote 1\", null, null)",
                           "News: reorderChannels(VS1-1, VS1-2, VS1-3)",
                           "News: applyChannelChanges"}
            << "VS1-1 VS1-2 VS1-3 ";
        // Once VS1-1 is gone, VS1-3 has moved from position 2 to 1, so the second lookup must ask
        // for 1. Using the old index 2 would point past the two channels left.
        QTest::newRow("removal positions count the removals before them")
            << "delete 0 and 2"
            << QStringList{"News: getChannelID(0) -> VS1-1", "News: removeChannel(VS1-1)",
                           "News: getChannelID(1) -> VS1-3", "News: removeChannel(VS1-3)",
                           "News: reorderChannels(VS1-2)", "News: applyChannelChanges"}
            << "VS1-2 ";
        // addChannel() takes no position, so VS2-1 lands behind VS1-3 and only the reorder brings
        // it to the front.
        QTest::newRow("an added channel is appended, then put in place")
            << "insert VS2-1 at 0"
            << QStringList{"News: addChannel(VS2-1, Standard, mirror=null, preview=null, ripple=null)",
                           "VS2-1: setGpoTransportSettings(null, null, null)",
                           "News: reorderChannels(VS2-1, VS1-1, VS1-2, VS1-3)", "News: applyChannelChanges"}
            << "VS2-1 VS1-1 VS1-2 VS1-3 ";
        QTest::newRow("nothing changed still reorders and applies")
            << "none"
            << QStringList{"News: reorderChannels(VS1-1, VS1-2, VS1-3)", "News: applyChannelChanges"}
            << "VS1-1 VS1-2 VS1-3 ";
    }

    void shouldBringTheChannelsFromThePreviousState()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, calls);
        QFETCH(QString, channels);

        ch::IChannelGroup group = threeChannelGroup();
        const Data previous = readGroup(group);
        // Both copies come from the same read, so the named edit is the only difference the write
        // can find.
        Data edited = previous;
        // A name that matches no branch leaves the copy unedited, which is what the "none" row
        // relies on.
        if (edit == QLatin1String("move 2 up"))
            edited.channels.swapItemsAt(1, 2);
        else if (edit == QLatin1String("cued GPO of 1"))
            edited.channels[1].gpoCued = QStringLiteral("Remote 1");
        else if (edit == QLatin1String("delete 0 and 2"))
            edited.channels = {edited.channels[1]};
        else if (edit == QLatin1String("insert VS2-1 at 0"))
            edited.channels.prepend(entryOn("VS2-1"));
        // Drops whatever building and reading the group recorded, so that the comparison sees the
        // write alone.
        pelk::sim::Journal::clear();

        edited.writeChannelsTo(group, previous);
        QCOMPARE(groupCalls(), calls);
        const Data after = readGroup(group);
        QCOMPARE(after.getChannelsAsQString(), channels);
        // Compares whole entries, which also catches a lost GPO or ripple group that the device
        // names would not show.
        QCOMPARE(after.channels, edited.channels);
    }

    void shouldRefuseAnEntryWithoutDeviceBeforeTouchingTheGroup()
    {
        ch::IChannelGroup group = threeChannelGroup();
        const Data previous = readGroup(group);
        Data edited = previous;
        // Removing VS1-1 as well gives the write real work to do. If the missing device were
        // noticed only while adding, a removal would already have been recorded.
        edited.channels.removeFirst();
        edited.channels.append(Entry());
        pelk::sim::Journal::clear();

        QVERIFY_THROWS_EXCEPTION(java::lang::NullPointerException, edited.writeChannelsTo(group, previous));
        // The overload without a previous state has to refuse the same list, also before its first
        // call.
        QVERIFY_THROWS_EXCEPTION(java::lang::NullPointerException, edited.writeChannelsTo(group));
        QCOMPARE(groupCalls(), QStringList());
        QCOMPARE(readGroup(group).getChannelsAsQString(), QStringLiteral("VS1-1 VS1-2 VS1-3 "));
    }

    void shouldLeaveWhatWasWrittenWhenTheFrameworkFailsHalfWay()
    {
        ch::IChannelGroup group = threeChannelGroup();
        const Data previous = readGroup(group);
        Data edited = previous;
        // Entries 0 and 2 both differ, so a complete write would remove two channels and add two.
        edited.channels[0].gpoCued = QStringLiteral("Remote 1");
        edited.channels[2].gpoCued = QStringLiteral("Remote 1");
        pelk::sim::Journal::clear();
        // Call 1 looks up position 0, call 2 removes VS1-1, and call 3, the lookup for VS1-3, is
        // the one that fails. The write therefore stops between its two removals, before any
        // addition or apply.
        Channels::failAtCall(3, "station offline");

        try {
            edited.writeChannelsTo(group, previous);
            // Reached only if nothing was thrown; without it a swallowed exception would go
            // unnoticed at this point.
            QFAIL("the failure did not reach the caller");
        } catch (const ch::ChannelGroupException& e) {
            QCOMPARE(QString::fromStdString(e.getMessage().toUtf8()), QStringLiteral("station offline"));
        }
        QCOMPARE(groupCalls(), QStringList({"News: getChannelID(0) -> VS1-1", "News: removeChannel(VS1-1)",
                                            "News: getChannelID(1) -> VS1-3 refused: station offline"}));
        // Not rolled back: the station holds what it was given before the failure.
        QCOMPARE(readGroup(group).getChannelsAsQString(), QStringLiteral("VS1-2 VS1-3 "));
    }

    void shouldCompareEveryFieldButNotTheAliasInsertionOrder_data()
    {
        // The number selects the edit in the switch of the test function, so rows and cases must
        // be kept in step. Row 0 has no case of its own and falls to the default, leaving a plain
        // copy.
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("equal");
        QTest::newRow("a copy") << 0 << true;
        QTest::newRow("aliases inserted in another order") << 1 << true;
        QTest::newRow("channels in another order") << 2 << false;
        QTest::newRow("name") << 3 << false;
        QTest::newRow("note") << 4 << false;
        QTest::newRow("autocue") << 5 << false;
        QTest::newRow("play GPO") << 6 << false;
        QTest::newRow("eject GPO") << 7 << false;
        QTest::newRow("eject delay") << 8 << false;
        QTest::newRow("restriction") << 9 << false;
        QTest::newRow("one alias more") << 10 << false;
        QTest::newRow("a mirror where there was none") << 11 << false;
        QTest::newRow("another type") << 12 << false;
        QTest::newRow("a ripple group") << 13 << false;
        QTest::newRow("the remote GPO") << 14 << false;
        QTest::newRow("one channel fewer") << 15 << false;
        QTest::newRow("the identifier") << 16 << false;
    }

    void shouldCompareEveryFieldButNotTheAliasInsertionOrder()
    {
        QFETCH(int, change);
        QFETCH(bool, equal);
        Data a = readGroup(threeChannelGroup());
        // The aliases are set before b is copied, so both sides start equal and each case
        // introduces a single difference.
        a.workstationAliases = {QStringLiteral("A"), QStringLiteral("B")};
        Data b = a;
        switch (change) {
        case 1:
            // Clearing first is needed: inserting into the existing set would change nothing, and
            // the other insertion order would not be exercised.
            b.workstationAliases.clear();
            b.workstationAliases.insert(QStringLiteral("B"));
            b.workstationAliases.insert(QStringLiteral("A"));
            break;
        case 2: b.channels.swapItemsAt(0, 1); break;
        case 3: b.setName(QStringLiteral("x")); break;
        case 4: b.setNote(QStringLiteral("x")); break;
        case 5: b.setAutocueDisabled(true); break;
        case 6: b.setPlayGPO(QStringLiteral("x")); break;
        case 7: b.setEjectGPO(QStringLiteral("x")); break;
        // The fixture leaves the delay at its default of 0, so 1 is enough to differ.
        case 8: b.setEjectGPODelay(1); break;
        case 9: b.setRestricWS(true); break;
        case 10: b.workstationAliases.insert(QStringLiteral("C")); break;
        // Compares a set device with a null one; the comparison has to cope with null on one side.
        case 11: b.channels[1].mirrorDevice = Channels::device("VS2-1"); break;
        case 12: b.channels[1].type = ch::ChannelType::BROWSE(); break;
        case 13: b.channels[1].rippleGroup = QStringLiteral("x"); break;
        case 14: b.channels[1].gpoRemote = QStringLiteral("x"); break;
        case 15: b.channels.removeLast(); break;
        case 16: {
            // Only the identifier changes, so two groups with identical settings and channels
            // still count as different.
            fw::AutomationID other = fw::AutomationID::generate();
            b.setAutomationID(other);
            break;
        }
        default: break;
        }
        // Checks that != is the exact opposite of == and that the result does not depend on which
        // side a copy stands.
        QCOMPARE(a == b, equal);
        QCOMPARE(a != b, !equal);
        QCOMPARE(b == a, equal);
    }

    void shouldTellDevicesApartByIdentifierNotByHandle()
    {
        Entry a = entryOn("VS1-1");
        Entry b = a;
        // Another handle of the same device (a list element) is the same device.
        b.channelDevice = ch::IChannelDeviceInfo::dyna_cast(
            ch::ChannelDeviceInfoProvider::getAllChannels().get(0));
        QVERIFY(a == b);
        b.channelDevice = Channels::device("VS1-2");
        QVERIFY(a != b);
        b = a;
        // The preview is null in a and set in b, which must count as a difference until a gets the
        // same device.
        b.previewDevice = Channels::device("VS1-2");
        QVERIFY(a != b);
        a.previewDevice = Channels::device("VS1-2");
        QVERIFY(a == b);
    }
};

// Runs with a QCoreApplication and no GUI, so these tests must not create widgets; the group data
// can be used without opening its dialog.
QTEST_GUILESS_MAIN(tst_ChannelGroupData)
#include "tst_ChannelGroupData.moc"
