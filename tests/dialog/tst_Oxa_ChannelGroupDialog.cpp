// The channel group editor and its GPO transport dialog, driven through their widgets: clicks in the
// channel list, choices in the boxes, the workstation list, validation and the result.

#include "ChannelFixture.h"
#include "ModalDriver.h"

#include "dialog/Oxa_ChannelGroupDialog.h"
#include "dialog/Oxa_GPOTransportDialog.h"
#include "util/Oxa_JavaString.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QValidator>
#include <QtTest>

using namespace channelfixture;
using pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog;
using pelk::oxa::ui::dialog::Oxa_GPOTransportDialog;
using pelk::oxa::ui::util::toQString;
using Data = Oxa_ChannelGroupDialog::ChannelGroupData;
using Entry = Data::ChannelEntry;

namespace {

// Looks a widget up by object name anywhere below the dialog. A widget of another class counts as
// missing, because findChild also checks the type. qFatal ends the whole test run, so a caller can
// use the returned pointer without a null check.
template <class W>
W* child(QWidget& dialog, const char* name)
{
    W* w = dialog.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// A user's pick in a box: the current item changes and the box reports the activation.
void choose(QComboBox* combo, int index)
{
    // setCurrentIndex alone does not emit activated, which Qt keeps for user picks, so the signal
    // is sent by hand. It goes out even when the index stays the same, just as when a user picks
    // the entry already shown.
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

// Finds the entry by its exact text at the moment of the call, because earlier choices change what
// a box offers. A failed check here marks the test as failed but returns from this helper only;
// the calling test runs on.
void chooseText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    choose(combo, index);
}

// The click goes to the viewport, which receives an item view's mouse events and whose coordinates
// visualRect uses. The callers show the dialog first, so that the row has a place on screen to
// hit.
void clickRow(QWidget& dialog, int row)
{
    auto* view = child<QTreeView>(dialog, "m_treeView");
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// Entry texts in box order. An empty entry stays in the list as "", so the blank first choice of
// the GPO boxes can be checked too.
QStringList items(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out.append(combo->itemText(i));
    return out;
}

// Flattens the first three columns into one string: device, type and ripple group split by
// slashes, rows by semicolons. A channel without a ripple group ends in a bare slash, as in
// "VS1-1/Standard/;VS1-2/Hotswap/A".
QString rows(QAbstractItemModel* model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out.append(model->index(r, 0).data().toString() + QLatin1Char('/') + model->index(r, 1).data().toString()
                   + QLatin1Char('/') + model->index(r, 2).data().toString());
    return out.join(QLatin1Char(';'));
}

// Writes the channels in their order with the roles each one fills, so "D1 m:D2 p:D3,D4" is a
// first channel with mirror and preview and a second with neither. Null devices are skipped, which
// makes a cleared role show up as a missing part.
QString devices(const Data& data)
{
    QStringList out;
    for (const Entry& e : data.channels) {
        QString text = toQString(e.channelDevice.getName());
        if (!e.mirrorDevice.isNull())
            text += QStringLiteral(" m:") + toQString(e.mirrorDevice.getName());
        if (!e.previewDevice.isNull())
            text += QStringLiteral(" p:") + toQString(e.previewDevice.getName());
        out.append(text);
    }
    return out.join(QLatin1Char(','));
}

// Item texts in display order, joined by commas, so both the sorting and the effect of a removal
// can be compared.
QString listed(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out.join(QLatin1Char(','));
}

// Reads the group through readFrom, so the tests start from data filled by the same class that
// later carries the result.
Data readGroup(ch::IChannelGroup group)
{
    Data data;
    data.readFrom(group);
    return data;
}

// Devices D1..Dn on one server, "D<i> : SERVER(<i>)" in the boxes.
void devicesD(int count)
{
    addServer("D", "SERVER", count);
}

// Adds a group called "Edited" to the station and reads it back. The callers set up the devices
// first, because the channel specs refer to them by name.
Data groupOf(std::vector<ChannelSpec> channels)
{
    GroupSpec spec = named("Edited");
    spec.channels = std::move(channels);
    return readGroup(Channels::addGroup(spec));
}

// A channel that takes up two devices at once. The preview stays as channel() left it; tests that
// need one set it on the returned copy.
ChannelSpec withMirror(const std::string& device, const std::string& mirror)
{
    ChannelSpec c = channel(device);
    c.mirror = mirror;
    return c;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests keep their dialogs and data in local variables; what they share
// is the station that the fixture fills.
class tst_Oxa_ChannelGroupDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test and again before every data row. Devices and groups
    // left from an earlier one would change what is free: with D3 still there from a larger set, a
    // group using D1 and D2 would not have run out of devices.
    void init()
    {
        resetStation();
    }

    void shouldBuildTheFormAsDesigned()
    {
        buildNewsroom();
        Oxa_ChannelGroupDialog dialog(nullptr);
        QCOMPARE(dialog.objectName(), QStringLiteral("ChannelGroupDialog"));
        QCOMPARE(dialog.size(), QSize(576, 477));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Channel Group Editor"));
        QCOMPARE(child<QGroupBox>(dialog, "m_channelDetails")->title(), QStringLiteral("Channel detail"));
        QCOMPARE(child<QGroupBox>(dialog, "m_channelDetails")->minimumSize(), QSize(16, 166));
        QCOMPARE(child<QWidget>(dialog, "layoutWidget_3_2")->geometry(), QRect(40, 30, 331, 126));
        QCOMPARE(child<QLabel>(dialog, "label2")->text(), QStringLiteral("      to lock/unlock this channel group"));
        QCOMPARE(child<QLineEdit>(dialog, "m_ejectGPODelayEdit")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(child<QComboBox>(dialog, "m_channelTypeCombo")->maxVisibleItems(), 3);
        // Later tests pick types by position, 0 for Standard and 1 for Browse, so this order is
        // part of what they rely on.
        QCOMPARE(items(child<QComboBox>(dialog, "m_channelTypeCombo")),
                 QStringList({"Standard", "Browse", "Hotswap"}));
        // The empty first entry stands for no GPO. The play box also lists the eject name, so the
        // names are not split by purpose.
        QCOMPARE(items(child<QComboBox>(dialog, "m_playGPOCombo")),
                 QStringList({"", "GPO Play 1", "GPO Play 2", "GPO Eject 1"}));
        QCOMPARE(child<QTreeView>(dialog, "m_treeView")->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("RIPPLE GROUP"));
        // With no channel and no workstation selected there is nothing for these to act on. The
        // GPO group is closed as well, since an empty group does not count as a graphics group.
        for (const char* disabled : {"m_upButton", "m_downButton", "m_deleteButton", "m_channelDetails",
                                     "m_mirrorCombo", "m_previewCombo", "m_gpo", "m_removeWorkstation"})
            QVERIFY2(!child<QWidget>(dialog, disabled)->isEnabled(), disabled);
        QVERIFY(child<QPushButton>(dialog, "m_addButton")->isEnabled());
        // Enabled in its own right, inside the disabled details.
        QVERIFY(child<QPushButton>(dialog, "m_GPOButton")->isEnabledTo(child<QWidget>(dialog, "m_channelDetails")));
        QCOMPARE(child<QLineEdit>(dialog, "m_ejectGPODelayEdit")->text(), QStringLiteral("0"));
    }

    void shouldMoveTheFocusInTheDesignedOrder()
    {
        buildNewsroom();
        Oxa_ChannelGroupDialog dialog(nullptr);
        // Tab skips disabled widgets, and a dialog without channels starts with many of them
        // disabled. Enabling everything lets the whole chain be walked.
        for (QWidget* w : dialog.findChildren<QWidget*>())
            w->setEnabled(true);
        // Keyboard focus exists only in a window that is on screen, so the test waits for exposure
        // before it sets the focus and sends keys.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList order{"m_nameEdit",       "m_notesEdit",       "m_upButton",        "m_downButton",
                                "m_addButton",      "m_deleteButton",    "m_treeView",        "m_channelTypeCombo",
                                "m_primaryCombo",   "m_mirrorCombo",     "m_previewCombo",    "m_autocueDisabled",
                                "m_playGPOCombo",   "m_ejectGPOCombo",   "m_ejectGPODelayEdit", "m_okButton",
                                "m_cancelButton"};
        child<QWidget>(dialog, "m_nameEdit")->setFocus();
        QStringList visited;
        // Forty presses for seventeen names leave room for stops outside the list, which use up a
        // press without being recorded. Each name is noted on its first visit only, so running
        // round the chain again does no harm, while a widget that is not reached leaves the list
        // short and fails the comparison.
        for (int i = 0; i < 40; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (focus && order.contains(focus->objectName()) && !visited.contains(focus->objectName()))
                visited.append(focus->objectName());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(visited, order);
    }

    void shouldShowTheGivenGroup()
    {
        buildNewsroom();
        GroupSpec spec = named("Studio A");
        spec.note = "Main studio";
        spec.autocueDisabled = true;
        spec.playGpo = "GPO Play 2";
        // A name that is missing from the station's GPO list, to see what the dialog does with a
        // stale setting.
        spec.ejectGpo = "Not configured any more";
        spec.ejectGpoDelay = 1500;
        spec.lockRestricted = true;
        // Given in reverse on purpose: the aliases are held in a std::set, so the list further
        // down shows WS-1 before WS-2.
        spec.lockWorkstations = {"WS-2", "WS-1"};
        ChannelSpec second = channel("VS1-2", ch::ChannelType::HOTSWAP_VALUE);
        second.rippleGroup = "A";
        spec.channels = {channel("VS1-1"), second};
        const Data data = readGroup(Channels::addGroup(spec));

        Oxa_ChannelGroupDialog dialog(data, nullptr);
        QCOMPARE(child<QLineEdit>(dialog, "m_nameEdit")->text(), QStringLiteral("Studio A"));
        QCOMPARE(child<QLineEdit>(dialog, "m_notesEdit")->text(), QStringLiteral("Main studio"));
        QVERIFY(child<QCheckBox>(dialog, "m_autocueDisabled")->isChecked());
        QCOMPARE(rows(child<QTreeView>(dialog, "m_treeView")->model()), QStringLiteral("VS1-1/Standard/;VS1-2/Hotswap/A"));
        QCOMPARE(child<QComboBox>(dialog, "m_playGPOCombo")->currentText(), QStringLiteral("GPO Play 2"));
        // A stored GPO the station no longer lists leaves the box at its empty entry.
        QCOMPARE(child<QComboBox>(dialog, "m_ejectGPOCombo")->currentIndex(), 0);
        QCOMPARE(child<QLineEdit>(dialog, "m_ejectGPODelayEdit")->text(), QStringLiteral("1500"));
        QVERIFY(child<QCheckBox>(dialog, "m_lockBySpecificWS")->isChecked());
        QCOMPARE(listed(child<QListWidget>(dialog, "m_workstationList")), QStringLiteral("WS-1,WS-2"));
        // Opening a group selects no channel, so the details stay closed even though there are
        // rows. The GPO group is closed because these channels play on video devices.
        QVERIFY(!child<QWidget>(dialog, "m_channelDetails")->isEnabled());
        QVERIFY(!child<QWidget>(dialog, "m_gpo")->isEnabled());

        // The eject GPO comes back empty because its box had no entry to hold the stored name, so
        // opening and confirming the dialog drops the stale name.
        const Data result = dialog.getResult();
        QCOMPARE(result.getEjectGPO(), QString());
        QCOMPARE(result.getAutomationID(), data.getAutomationID());
        // All other settings have to survive the round trip. The expectation is the original with
        // the eject GPO alone emptied, so the delay of 1500 must be kept although its GPO is gone
        // and its field is disabled.
        Data expected = data;
        expected.setEjectGPO(QString());
        QVERIFY(result == expected);
    }

    // One video channel among graphics channels is enough to close the group; the second dialog
    // differs from the first in just that channel.
    void shouldOfferTheGpoGroupOnlyForGraphicsChannels()
    {
        buildNewsroom();
        Oxa_ChannelGroupDialog graphics(groupOf({channel("CG-1"), channel("CG-2")}), nullptr);
        QVERIFY(child<QWidget>(graphics, "m_gpo")->isEnabled());
        Oxa_ChannelGroupDialog mixed(groupOf({channel("CG-1"), channel("VS1-1")}), nullptr);
        QVERIFY(!child<QWidget>(mixed, "m_gpo")->isEnabled());
    }

    void shouldAddTheDefaultDevice_data()
    {
        QTest::addColumn<QStringList>("channels"); // "D3" or "D1+D4" (device with mirror)
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("addStaysEnabled");
        // D3 is the last channel's device. D4 follows it but is in use as the mirror of D1, so the
        // search goes on to D5. D2 stays free, which keeps Add enabled.
        QTest::newRow("the free device after the last channel's, past a mirror in use")
            << QStringList{"D1+D4", "D3"} << "D5" << true;
        // Nothing follows D5, so the search starts again from the front and finds D1. D2 is still
        // free afterwards.
        QTest::newRow("the first free device when none follows the last channel's")
            << QStringList{"D3", "D4", "D5"} << "D1" << true;
        QTest::newRow("the first device of an empty group") << QStringList{} << "D1" << true;
        // Nothing follows D5 here either, and from the front D4 is the first gap. Taking it uses
        // up all five devices, so Add has to close.
        QTest::newRow("the last free device disables Add") << QStringList{"D1", "D2", "D3", "D5"} << "D4" << false;
    }

    void shouldAddTheDefaultDevice()
    {
        QFETCH(QStringList, channels);
        QFETCH(QString, added);
        QFETCH(bool, addStaysEnabled);
        devicesD(5);
        std::vector<ChannelSpec> specs;
        // "D1+D4" splits into the device and its mirror; a text without a plus sign gives a single
        // part and a plain channel.
        for (const QString& c : channels) {
            const QStringList parts = c.split(QLatin1Char('+'));
            specs.push_back(parts.size() > 1 ? withMirror(parts[0].toStdString(), parts[1].toStdString())
                                             : channel(parts[0].toStdString()));
        }
        Oxa_ChannelGroupDialog dialog(groupOf(specs), nullptr);
        // Watches the model's signals and indexes while the row is added and turns any breach of
        // the model contract into a test failure. It has to exist before the change it is to
        // observe.
        QAbstractItemModelTester tester(child<QTreeView>(dialog, "m_treeView")->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        dialog.show();
        auto* add = child<QPushButton>(dialog, "m_addButton");
        QVERIFY(add->isEnabled());
        add->click();
        auto* primary = child<QComboBox>(dialog, "m_primaryCombo");
        // Closes the list of the primary box in case the add opened it, so that no popup stays
        // over the dialog. On a closed box the call does nothing.
        primary->hidePopup();

        const Data result = dialog.getResult();
        QCOMPARE(toQString(result.channels.last().channelDevice.getName()), added);
        // A new channel starts as PLAYOUT, which the type column below shows as "Standard".
        QVERIFY(result.channels.last().type.isSameObject(ch::ChannelType::PLAYOUT()));
        QCOMPARE(add->isEnabled(), addStaysEnabled);
        auto* view = child<QTreeView>(dialog, "m_treeView");
        // The channel goes to the end, so its row equals the old channel count: with two channels
        // before, the current row is now 2.
        QCOMPARE(view->currentIndex().row(), static_cast<int>(channels.size()));
        QCOMPARE(view->model()->index(view->currentIndex().row(), 1).data().toString(), QStringLiteral("Standard"));
        // mid(1) takes the "D" off to get the number, so "D5" gives "D5 : SERVER(5)".
        QCOMPARE(primary->currentText(), added + QStringLiteral(" : SERVER(") + added.mid(1) + QLatin1Char(')'));
        QVERIFY(child<QWidget>(dialog, "m_channelDetails")->isEnabled());
        QVERIFY(child<QWidget>(dialog, "m_deleteButton")->isEnabled());
    }

    void shouldNotAddWithoutAFreeDevice()
    {
        devicesD(2);
        Oxa_ChannelGroupDialog dialog(groupOf({channel("D1"), channel("D2")}), nullptr);
        QVERIFY(!child<QPushButton>(dialog, "m_addButton")->isEnabled());
        // Calls the slot by name, since a click on the disabled button would not reach it. The
        // slot itself must therefore refuse when no device is free. invokeMethod returns false if
        // there is no such slot, so the check also shows that the call took place.
        QVERIFY(QMetaObject::invokeMethod(&dialog, "doAdd"));
        QCOMPARE(dialog.getResult().channels.size(), 2);
    }

    void shouldClearMirrorAndPreviewForBrowse()
    {
        // D1 to D3 fill the three roles of one channel and D4 stays free, so the boxes have
        // something to offer beyond the current choice.
        devicesD(4);
        ChannelSpec c = withMirror("D1", "D2");
        c.preview = "D3";
        Oxa_ChannelGroupDialog dialog(groupOf({c}), nullptr);
        dialog.show();
        clickRow(dialog, 0);
        auto* mirror = child<QComboBox>(dialog, "m_mirrorCombo");
        auto* preview = child<QComboBox>(dialog, "m_previewCombo");
        QVERIFY(mirror->isEnabled());
        // The mirror list leaves out the channel's own primary but keeps D3, although D3 is its
        // preview. Such a clash is settled after the choice, not by hiding the entry.
        QCOMPARE(items(mirror), QStringList({"None", "D2 : SERVER(2)", "D3 : SERVER(3)", "D4 : SERVER(4)"}));
        QCOMPARE(mirror->currentText(), QStringLiteral("D2 : SERVER(2)"));
        QCOMPARE(preview->currentText(), QStringLiteral("D3 : SERVER(3)"));

        choose(child<QComboBox>(dialog, "m_channelTypeCombo"), 1);
        // For Browse the boxes are emptied and disabled, not set to "None". The devices must also
        // leave the channel data, which the result below checks.
        QCOMPARE(mirror->count(), 0);
        QCOMPARE(preview->count(), 0);
        QVERIFY(!mirror->isEnabled());
        QVERIFY(!preview->isEnabled());
        QCOMPARE(rows(child<QTreeView>(dialog, "m_treeView")->model()), QStringLiteral("D1/Browse/"));
        const Data result = dialog.getResult();
        QCOMPARE(devices(result), QStringLiteral("D1"));
        QVERIFY(result.channels[0].type.isSameObject(ch::ChannelType::BROWSE()));
    }

    // Within one channel a device fills one role at a time, and the latest choice wins: the role
    // that held the device before is cleared. The steps build on each other, each starting from
    // the devices the one before has left.
    void shouldClearTheOtherRoleOnAClash()
    {
        devicesD(4);
        ChannelSpec c = withMirror("D1", "D2");
        c.preview = "D3";
        Oxa_ChannelGroupDialog dialog(groupOf({c}), nullptr);
        dialog.show();
        clickRow(dialog, 0);
        auto* mirror = child<QComboBox>(dialog, "m_mirrorCombo");
        auto* preview = child<QComboBox>(dialog, "m_previewCombo");

        // The preview device chosen as mirror: the preview goes.
        chooseText(mirror, QStringLiteral("D3 : SERVER(3)"));
        QCOMPARE(preview->currentIndex(), 0);
        QCOMPARE(devices(dialog.getResult()), QStringLiteral("D1 m:D3"));

        // And back: the mirror chosen as preview clears the mirror.
        chooseText(preview, QStringLiteral("D3 : SERVER(3)"));
        QCOMPARE(mirror->currentIndex(), 0);
        QCOMPARE(devices(dialog.getResult()), QStringLiteral("D1 p:D3"));

        // The preview device chosen as primary: the preview goes, the boxes offer the old primary.
        chooseText(child<QComboBox>(dialog, "m_primaryCombo"), QStringLiteral("D3 : SERVER(3)"));
        QCOMPARE(devices(dialog.getResult()), QStringLiteral("D3"));
        QCOMPARE(preview->currentText(), QStringLiteral("None"));
        // The primary D3 is no longer on offer, and D1, given up as primary, is back in the list.
        QCOMPARE(items(mirror), QStringList({"None", "D1 : SERVER(1)", "D2 : SERVER(2)", "D4 : SERVER(4)"}));
        QCOMPARE(rows(child<QTreeView>(dialog, "m_treeView")->model()), QStringLiteral("D3/Standard/"));

        // The same clash between mirror and primary: D4 is first the mirror, then becomes the
        // primary, so the mirror falls back to "None" and D4 is left as the only device.
        chooseText(mirror, QStringLiteral("D4 : SERVER(4)"));
        chooseText(child<QComboBox>(dialog, "m_primaryCombo"), QStringLiteral("D4 : SERVER(4)"));
        QCOMPARE(devices(dialog.getResult()), QStringLiteral("D4"));
        QCOMPARE(mirror->currentText(), QStringLiteral("None"));
    }

    // For the second channel D1 is taken by the first and D2 is its own primary. No device is left
    // for a second role, so the boxes are empty and disabled and do not even show "None".
    void shouldOfferNoMirrorWhenOnlyTheOwnDeviceIsFree()
    {
        devicesD(2);
        Oxa_ChannelGroupDialog dialog(groupOf({channel("D1"), channel("D2")}), nullptr);
        dialog.show();
        clickRow(dialog, 1);
        QCOMPARE(items(child<QComboBox>(dialog, "m_primaryCombo")), QStringList({"D2 : SERVER(2)"}));
        QVERIFY(!child<QComboBox>(dialog, "m_mirrorCombo")->isEnabled());
        QCOMPARE(child<QComboBox>(dialog, "m_mirrorCombo")->count(), 0);
        QVERIFY(!child<QComboBox>(dialog, "m_previewCombo")->isEnabled());
    }

    void shouldFreeADeviceAgainWhenItsMirrorRoleGoes()
    {
        devicesD(3);
        // Three devices, all in use: D1 and D3 as primaries, D2 as a mirror. Add is closed from
        // the start for that reason.
        Oxa_ChannelGroupDialog dialog(groupOf({withMirror("D1", "D2"), channel("D3")}), nullptr);
        dialog.show();
        auto* add = child<QPushButton>(dialog, "m_addButton");
        QVERIFY(!add->isEnabled());
        clickRow(dialog, 0);
        // Entry 0 is "None". Dropping the mirror releases D2, and the state of Add must be worked
        // out again at once, not only when channels are added or deleted.
        choose(child<QComboBox>(dialog, "m_mirrorCombo"), 0);
        QVERIFY(add->isEnabled());
    }

    void shouldMoveAndDeleteChannels()
    {
        buildNewsroom();
        Oxa_ChannelGroupDialog dialog(groupOf({channel("VS1-1"), channel("VS1-2"), channel("VS1-3")}), nullptr);
        auto* view = child<QTreeView>(dialog, "m_treeView");
        QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        dialog.show();
        auto* up = child<QPushButton>(dialog, "m_upButton");
        auto* down = child<QPushButton>(dialog, "m_downButton");
        // The middle one of three rows, the only place where both directions are open.
        clickRow(dialog, 1);
        QVERIFY(up->isEnabled() && down->isEnabled());
        // The current row must travel with the moved channel. VS1-2 goes from row 1 to row 0,
        // where Up has nowhere left to go.
        up->click();
        QCOMPARE(view->currentIndex().row(), 0);
        QVERIFY(!up->isEnabled());
        QVERIFY(down->isEnabled());
        QCOMPARE(devices(dialog.getResult()), QStringLiteral("VS1-2,VS1-1,VS1-3"));
        // Two clicks on the same channel: the first gives VS1-1, VS1-2, VS1-3, the second VS1-1,
        // VS1-3, VS1-2. The second moves the right channel only because the current row followed
        // the first.
        down->click();
        down->click();
        QCOMPARE(view->currentIndex().row(), 2);
        QVERIFY(!down->isEnabled());
        QCOMPARE(devices(dialog.getResult()), QStringLiteral("VS1-1,VS1-3,VS1-2"));
        QCOMPARE(rows(view->model()), QStringLiteral("VS1-1/Standard/;VS1-3/Standard/;VS1-2/Standard/"));

        clickRow(dialog, 1);
        // setText does not emit editingFinished, the signal that stands for the end of a user's
        // edit, so the test sends it itself.
        child<QLineEdit>(dialog, "m_rippleGroupEdit")->setText(QStringLiteral("Ripple B"));
        Q_EMIT child<QLineEdit>(dialog, "m_rippleGroupEdit")->editingFinished();
        QCOMPARE(dialog.getResult().channels[1].rippleGroup, QStringLiteral("Ripple B"));

        // Row 1 is still current and holds VS1-3, so that channel goes, together with the ripple
        // group just entered.
        child<QPushButton>(dialog, "m_deleteButton")->click();
        QCOMPARE(devices(dialog.getResult()), QStringLiteral("VS1-1,VS1-2"));
        QCOMPARE(rows(view->model()), QStringLiteral("VS1-1/Standard/;VS1-2/Standard/"));
        // After a deletion no row takes the place of the deleted one: the row buttons and the
        // details close and the primary box is emptied. Otherwise a second click on Delete could
        // take a neighbour.
        for (const char* disabled : {"m_upButton", "m_downButton", "m_deleteButton", "m_channelDetails"})
            QVERIFY2(!child<QWidget>(dialog, disabled)->isEnabled(), disabled);
        QCOMPARE(child<QComboBox>(dialog, "m_primaryCombo")->count(), 0);
        QVERIFY(child<QWidget>(dialog, "m_addButton")->isEnabled());
    }

    // The buttons and boxes act on the current row; the details must show that row, however it moved.
    void shouldShowTheChannelTheKeyboardMovesTo_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shown");
        // The rows cover a single step each way and a jump over a row, with the expected row
        // counted from 0.
        QTest::newRow("Down from the first row") << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("Up from the last row") << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("End from the first row") << 0 << int(Qt::Key_End) << 2;
    }

    void shouldShowTheChannelTheKeyboardMovesTo()
    {
        QFETCH(int, clicked);
        QFETCH(int, key);
        QFETCH(int, shown);
        devicesD(5);
        // Only the third channel has a mirror, so the mirror box tells it from the others. D5
        // stays free so that the first two channels have something to choose from; without a free
        // device their box would be empty and not read "None".
        Oxa_ChannelGroupDialog dialog(groupOf({channel("D1"), channel("D2"), withMirror("D3", "D4")}), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* view = child<QTreeView>(dialog, "m_treeView");
        clickRow(dialog, clicked);
        // The key moves the current row without a mouse click, so details that were refreshed only
        // on clicks would still show the old channel.
        QTest::keyClick(view, Qt::Key(key));
        QCOMPARE(view->currentIndex().row(), shown);

        // Rows count from 0 and devices from 1, so row 1 must show "D2 : SERVER(2)".
        const QString device = QStringLiteral("D%1").arg(shown + 1);
        auto* primary = child<QComboBox>(dialog, "m_primaryCombo");
        QCOMPARE(primary->currentText(), QStringLiteral("%1 : SERVER(%2)").arg(device).arg(shown + 1));
        QCOMPARE(child<QComboBox>(dialog, "m_mirrorCombo")->currentText(),
                 shown == 2 ? QStringLiteral("D4 : SERVER(4)") : QStringLiteral("None"));
        QCOMPARE(child<QPushButton>(dialog, "m_upButton")->isEnabled(), shown > 0);
        QCOMPARE(child<QPushButton>(dialog, "m_downButton")->isEnabled(), shown < 2);
        // Picking the primary shown keeps every channel on its own device.
        choose(primary, primary->currentIndex());
        // Had the box still shown D1 after the move from row 0 to row 1, the pick would have put
        // D1 on the second channel and given "D1,D1,D3 m:D4".
        QCOMPARE(devices(dialog.getResult()), QStringLiteral("D1,D2,D3 m:D4"));
    }

    void shouldShowTheKeptDevicesWhenStandardIsChosenAgain()
    {
        devicesD(4);
        ChannelSpec c = withMirror("D1", "D2");
        c.preview = "D3";
        Oxa_ChannelGroupDialog dialog(groupOf({c}), nullptr);
        dialog.show();
        clickRow(dialog, 0);
        // The channel is Standard already, so the index does not change and activated is the only
        // signal sent. The handler must fill the boxes from the channel's stored devices and not
        // reset them to "None".
        choose(child<QComboBox>(dialog, "m_channelTypeCombo"), 0);
        QCOMPARE(child<QComboBox>(dialog, "m_mirrorCombo")->currentText(), QStringLiteral("D2 : SERVER(2)"));
        QCOMPARE(child<QComboBox>(dialog, "m_previewCombo")->currentText(), QStringLiteral("D3 : SERVER(3)"));
        QCOMPARE(devices(dialog.getResult()), QStringLiteral("D1 m:D2 p:D3"));
    }

    // Return in a text field ends that edit; it never reaches a list button.
    void shouldLeaveTheChannelOrderAloneOnReturnInATextField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("ripple group") << "m_rippleGroupEdit";
        QTest::newRow("name") << "m_nameEdit";
        QTest::newRow("notes") << "m_notesEdit";
    }

    void shouldLeaveTheChannelOrderAloneOnReturnInATextField()
    {
        QFETCH(QString, field);
        buildNewsroom();
        Oxa_ChannelGroupDialog dialog(groupOf({channel("VS1-1"), channel("VS1-2"), channel("VS1-3")}), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // With the middle row current, both move buttons and Delete are enabled, so a stray press
        // of one of them would change the channel list and be noticed.
        clickRow(dialog, 1);
        auto* edit = child<QLineEdit>(dialog, qPrintable(field));
        edit->setFocus();
        // Selecting the text first makes the typed "R7" replace what the field held.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("R7"));
        QTest::keyClick(edit, Qt::Key_Return);
        const Data result = dialog.getResult();
        QCOMPARE(devices(result), QStringLiteral("VS1-1,VS1-2,VS1-3"));
        // The ripple group belongs to the current channel, so Return must also write it into that
        // channel. The other two fields belong to the whole group and have no channel to check.
        if (field == QLatin1String("m_rippleGroupEdit"))
            QCOMPARE(result.channels[1].rippleGroup, QStringLiteral("R7"));
        for (const char* name : {"m_upButton", "m_downButton", "m_addButton", "m_deleteButton", "m_GPOButton",
                                 "m_addWorkstation", "m_removeWorkstation"}) {
            // In a dialog, Return presses the default button, and a push button placed there is an
            // auto-default candidate unless that is switched off. Both flags have to be off on all
            // of these, which leaves OK as the only target.
            QVERIFY2(!child<QPushButton>(dialog, name)->isDefault(), name);
            QVERIFY2(!child<QPushButton>(dialog, name)->autoDefault(), name);
        }
        QVERIFY(child<QPushButton>(dialog, "m_okButton")->isDefault());
    }

    // A line edit holds 32,767 characters unless told otherwise; OK on an untouched group changes nothing.
    void shouldKeepLongTextsWhole_data()
    {
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<int>("noteLength");
        QTest::addColumn<int>("rippleLength");
        QTest::newRow("name") << 40000 << 3 << 0;
        // 32,768 is one character more than the default limit, the shortest text that would be
        // cut.
        QTest::newRow("note") << 4 << 32768 << 0;
        QTest::newRow("ripple group") << 4 << 0 << 50000;
    }

    void shouldKeepLongTextsWhole()
    {
        QFETCH(int, nameLength);
        QFETCH(int, noteLength);
        QFETCH(int, rippleLength);
        buildNewsroom();
        GroupSpec spec = named(std::string(nameLength, 'n'));
        spec.note = std::string(noteLength, 'o');
        ChannelSpec c = channel("VS1-1");
        c.rippleGroup = std::string(rippleLength, 'r');
        spec.channels = {c};
        const Data data = readGroup(Channels::addGroup(spec));
        Oxa_ChannelGroupDialog dialog(data, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Selecting the row loads its ripple group into the field, and Return then ends the edit.
        // If the field had cut the text, the shortened version would now be written back into the
        // channel.
        clickRow(dialog, 0);
        auto* ripple = child<QLineEdit>(dialog, "m_rippleGroupEdit");
        ripple->setFocus();
        QTest::keyClick(ripple, Qt::Key_Return);
        const Data result = dialog.getResult();
        // The lengths are compared first because a failure then prints two numbers. The comparison
        // of the whole data at the end covers the contents and the remaining settings.
        QCOMPARE(result.getName().size(), nameLength);
        QCOMPARE(result.getNote().size(), noteLength);
        QCOMPARE(result.channels[0].rippleGroup.size(), rippleLength);
        QVERIFY(result == data);
    }

    // The GPO group is open only while every channel plays on a graphics device, whatever changed the channels.
    void shouldFollowTheGpoGroupThroughChannelChanges_data()
    {
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QString>("change"); // "primary <device text>", "add" or "delete <row>"
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("a video primary for the only graphics channel")
            << QStringList{"CG-1"} << "primary VS1-1 : VIDEO-SERVER-1(1)" << true << false;
        QTest::newRow("a graphics primary for the only video channel")
            << QStringList{"VS1-1"} << "primary CG-2 : CG-ENGINE-1(2)" << false << true;
        QTest::newRow("a video channel added to graphics") << QStringList{"CG-1", "CG-2"} << "add" << true << false;
        QTest::newRow("the video channel deleted") << QStringList{"CG-1", "VS1-1"} << "delete 1" << false << true;
        // An empty group has no video channel either, yet the GPO group must close: at least one
        // graphics channel is needed.
        QTest::newRow("the last channel deleted") << QStringList{"CG-1"} << "delete 0" << true << false;
    }

    void shouldFollowTheGpoGroupThroughChannelChanges()
    {
        QFETCH(QStringList, channels);
        QFETCH(QString, change);
        QFETCH(bool, before);
        QFETCH(bool, after);
        buildNewsroom();
        std::vector<ChannelSpec> specs;
        for (const QString& c : channels)
            specs.push_back(channel(c.toStdString()));
        Oxa_ChannelGroupDialog dialog(groupOf(specs), nullptr);
        dialog.show();
        auto* gpo = child<QGroupBox>(dialog, "m_gpo");
        QCOMPARE(gpo->isEnabled(), before);
        if (change.startsWith(QLatin1String("primary "))) {
            clickRow(dialog, 0);
            // mid(8) cuts off "primary " and leaves the entry text. Both rows of this kind have a
            // single channel, so row 0 is the one to change.
            chooseText(child<QComboBox>(dialog, "m_primaryCombo"), change.mid(8));
        } else if (change == QLatin1String("add")) {
            child<QPushButton>(dialog, "m_addButton")->click();
            child<QComboBox>(dialog, "m_primaryCombo")->hidePopup();
        } else {
            // mid(7) cuts off "delete " and leaves the row number, so "delete 1" clicks the second
            // row.
            clickRow(dialog, change.mid(7).toInt());
            child<QPushButton>(dialog, "m_deleteButton")->click();
        }
        QCOMPARE(gpo->isEnabled(), after);
    }

    void shouldEditTheGpoTransportNamesOfVideoChannels()
    {
        buildNewsroom();
        ChannelSpec video = channel("VS1-1");
        video.gpoPlaying = "Tally On Air";
        Oxa_ChannelGroupDialog dialog(groupOf({video, channel("CG-1")}), nullptr);
        dialog.show();
        auto* gpoButton = child<QPushButton>(dialog, "m_GPOButton");
        clickRow(dialog, 1);
        // The transport names belong to video channels, so the button closes when the graphics
        // channel is selected and opens again for the video one.
        QVERIFY(!gpoButton->isEnabled());
        clickRow(dialog, 0);
        QVERIFY(gpoButton->isEnabled());

        QString title;
        QStringList offered;
        QString playing;
        // The driver has to exist before the click, because click() does not return while the
        // modal dialog is open. The lambda only copies values out and presses OK; the checks wait
        // until the dialog has closed, since a failed QVERIFY inside would leave just the lambda
        // and keep the dialog open.
        ModalDriver driver([&](QWidget* modal) {
            title = modal->windowTitle();
            auto* cued = child<QComboBox>(*modal, "m_cuedGPOCombo");
            offered = items(cued);
            playing = child<QComboBox>(*modal, "m_playingGPOCombo")->currentText();
            cued->setCurrentIndex(cued->findText(QStringLiteral("Tally Cued")));
            child<QPushButton>(*modal, "m_okButton")->click();
        });
        gpoButton->click();
        QVERIFY(driver.handled());
        QCOMPARE(title, QStringLiteral("Setup GPO"));
        QCOMPARE(offered, QStringList({"", "Tally Cued", "Tally On Air", "Remote 1"}));
        QCOMPARE(playing, QStringLiteral("Tally On Air"));
        const Entry e = dialog.getResult().channels[0];
        // Only the cued name was changed in the dialog. The playing name comes back as it was, and
        // the remote name stays empty.
        QCOMPARE(e.gpoCued, QStringLiteral("Tally Cued"));
        QCOMPARE(e.gpoPlaying, QStringLiteral("Tally On Air"));
        QCOMPARE(e.gpoRemote, QString());

        // Entry 3 is "Remote 1", a real change that Cancel must discard, so the channel's remote
        // name is still empty afterwards.
        ModalDriver cancel([](QWidget* modal) {
            auto* remote = child<QComboBox>(*modal, "m_remoteGPOCombo");
            remote->setCurrentIndex(3);
            child<QPushButton>(*modal, "m_cancelButton")->click();
        });
        gpoButton->click();
        QVERIFY(cancel.handled());
        QCOMPARE(dialog.getResult().channels[0].gpoRemote, QString());
    }

    void shouldNameNewWorkstationsAndRefuseDuplicates()
    {
        buildNewsroom();
        Oxa_ChannelGroupDialog dialog(nullptr);
        auto* list = child<QListWidget>(dialog, "m_workstationList");
        auto* add = child<QPushButton>(dialog, "m_addWorkstation");
        auto* remove = child<QPushButton>(dialog, "m_removeWorkstation");
        add->click();
        add->click();
        add->click();
        // The first new name has no number, and later ones take the first number that is not in
        // use.
        QCOMPARE(listed(list), QStringLiteral("Workstation,Workstation 1,Workstation 2"));
        // Adding selects nothing; row -1 means no current item, so Remove has nothing to act on
        // and stays closed.
        QCOMPARE(list->currentRow(), -1);
        QVERIFY(!remove->isEnabled());
        QVERIFY(list->item(0)->flags() & Qt::ItemIsEditable);

        list->setCurrentRow(2);
        QVERIFY(remove->isEnabled());
        // Setting the text has the same effect as a finished edit in the list. "Workstation"
        // belongs to row 0, so the dialog puts the previous name back.
        list->item(2)->setText(QStringLiteral("Workstation"));
        QCOMPARE(list->item(2)->text(), QStringLiteral("Workstation 2"));
        // Two renames in a row: the second starts from "Gallery", so the dialog must remember each
        // accepted name and not just the one the item was created with.
        list->item(2)->setText(QStringLiteral("Gallery"));
        list->item(2)->setText(QStringLiteral("Gallery 2"));
        QCOMPARE(listed(list), QStringLiteral("Workstation,Workstation 1,Gallery 2"));
        // The rename gave "Workstation 2" free, so the next new entry takes it instead of going on
        // to 3.
        add->click();
        QCOMPARE(list->item(3)->text(), QStringLiteral("Workstation 2"));

        list->setCurrentRow(0);
        remove->click();
        QCOMPARE(listed(list), QStringLiteral("Workstation 1,Gallery 2,Workstation 2"));
        // The result holds the aliases as a set, so the comparison does not depend on the order in
        // the list.
        std::set<QString> expected{QStringLiteral("Workstation 1"), QStringLiteral("Gallery 2"),
                                   QStringLiteral("Workstation 2")};
        QVERIFY(dialog.getResult().workstationAliases == expected);

        // A removal without a current row (a click queued before the row went) takes nothing.
        list->setCurrentRow(-1);
        QVERIFY(QMetaObject::invokeMethod(&dialog, "handleRemoveWorkstation"));
        QCOMPARE(list->count(), 3);
        QVERIFY(!remove->isEnabled());
    }

    void shouldValidateBeforeClosing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<bool>("withAlias");
        QTest::addColumn<QString>("warning"); // empty: accepted
        QTest::addColumn<QString>("focus");
        QTest::newRow("no name") << "" << false << false << "Please provide a name for the channel group."
                                 << "m_nameEdit";
        QTest::newRow("restricted without workstations")
            << "News" << true << false
            << "You must identify at least one workstation with Lock/Unlock privileges. Please enter a workstation "
               "alias or disable this setting."
            << "m_addWorkstation";
        QTest::newRow("restricted with a workstation") << "News" << true << true << "" << "";
        QTest::newRow("unrestricted without workstations") << "News" << false << false << "" << "";
        // Only an empty name is refused. Blanks are not trimmed before the check, so three of them
        // pass.
        QTest::newRow("a name of blanks") << "   " << false << false << "" << "";
    }

    void shouldValidateBeforeClosing()
    {
        QFETCH(QString, name);
        QFETCH(bool, restricted);
        QFETCH(bool, withAlias);
        QFETCH(QString, warning);
        QFETCH(QString, focus);
        buildNewsroom();
        Oxa_ChannelGroupDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        child<QLineEdit>(dialog, "m_nameEdit")->setText(name);
        child<QCheckBox>(dialog, "m_lockBySpecificWS")->setChecked(restricted);
        if (withAlias)
            child<QPushButton>(dialog, "m_addWorkstation")->click();

        QString title, text;
        QStringList buttons;
        // Set up before the click in every row, accepted ones included, because a warning box
        // would hold up click() until something closes it.
        ModalDriver driver(ModalDriver::clickButton(QStringLiteral("OK"), &title, &text, &buttons), 2000);
        child<QPushButton>(dialog, "m_okButton")->click();
        // No warning is expected here, so the driver is not asked whether it handled one. The
        // dialog must have closed with Accepted.
        if (warning.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(!dialog.isVisible());
            return;
        }
        QVERIFY(driver.handled());
        QCOMPARE(title, QStringLiteral("Validation failed"));
        QCOMPARE(text, warning);
        QCOMPARE(buttons, QStringList({"OK"}));
        // A refused OK leaves the dialog open and puts the focus where the user can mend the
        // entry: the name field, or the button that adds a workstation.
        QVERIFY(dialog.isVisible());
        // Checked first because the next line dereferences it. The dialog's own focusWidget is
        // used, which does not depend on the window being the active one.
        QVERIFY(dialog.focusWidget());
        QCOMPARE(dialog.focusWidget()->objectName(), focus);
    }

    void shouldKeepTheEjectDelayInRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("delay");
        QTest::newRow("in range") << "1500" << 1500;
        QTest::newRow("the limit") << "20000" << 20000;
        QTest::newRow("empty") << "" << 0;
        // The validator turns away each letter as it is typed, so "12ab" leaves 12 in the field.
        QTest::newRow("letters are refused") << "12ab" << 12;
        // The expected value is 20000 and not 9999: the fifth digit is not simply refused, the
        // value is brought down to the limit.
        QTest::newRow("past the limit") << "99999" << 20000;
        // With a lower limit of 0 the minus sign is turned away and the 5 typed after it stays.
        QTest::newRow("a minus sign") << "-5" << 5;
    }

    void shouldKeepTheEjectDelayInRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, delay);
        buildNewsroom();
        // The GPO settings are open to graphics groups only.
        Oxa_ChannelGroupDialog dialog(groupOf({channel("CG-1")}), nullptr);
        auto* edit = child<QLineEdit>(dialog, "m_ejectGPODelayEdit");
        // The cast gives null for a validator of another kind or for none at all, so it is checked
        // before the limits are read.
        const auto* validator = qobject_cast<const QIntValidator*>(edit->validator());
        QVERIFY(validator);
        QCOMPARE(validator->bottom(), 0);
        QCOMPARE(validator->top(), 20000);
        dialog.show();
        edit->setFocus();
        // The field starts at "0", so it is emptied to let the typed text stand alone. Key presses
        // are used because setText bypasses the validator.
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(dialog.getResult().getEjectGPODelay(), delay);
    }

    void shouldTakeTheGroupSettingsFromTheWidgets()
    {
        buildNewsroom();
        Oxa_ChannelGroupDialog dialog(nullptr);
        child<QLineEdit>(dialog, "m_nameEdit")->setText(QStringLiteral("Late News"));
        child<QLineEdit>(dialog, "m_notesEdit")->setText(QStringLiteral("Studio C"));
        child<QCheckBox>(dialog, "m_autocueDisabled")->setChecked(true);
        // The boxes are set without an activated signal, so getResult has to read the widgets when
        // it is called. Entry 2 is "GPO Play 2" and entry 3 is "GPO Eject 1". The values count
        // even though the GPO group is disabled for a group without channels.
        child<QComboBox>(dialog, "m_playGPOCombo")->setCurrentIndex(2);
        child<QComboBox>(dialog, "m_ejectGPOCombo")->setCurrentIndex(3);
        child<QLineEdit>(dialog, "m_ejectGPODelayEdit")->setText(QStringLiteral("250"));
        child<QCheckBox>(dialog, "m_lockBySpecificWS")->setChecked(true);
        const Data result = dialog.getResult();
        QCOMPARE(result.getName(), QStringLiteral("Late News"));
        QCOMPARE(result.getNote(), QStringLiteral("Studio C"));
        QVERIFY(result.getAutocueDisabled());
        QCOMPARE(result.getPlayGPO(), QStringLiteral("GPO Play 2"));
        QCOMPARE(result.getEjectGPO(), QStringLiteral("GPO Eject 1"));
        QCOMPARE(result.getEjectGPODelay(), 250);
        // The restriction is on with no workstation listed, which OK would refuse. getResult does
        // not validate; it only reports what the widgets hold.
        QVERIFY(result.getRestricWS());
        QVERIFY(result.workstationAliases.empty());
    }

    void gpoDialogShouldOfferTheTransportNames()
    {
        buildNewsroom();
        // The names are given in the order cued, playing, remote. "Gone" is not among the
        // station's names, so its box falls back to the empty entry and the result loses it.
        Oxa_GPOTransportDialog dialog({QStringLiteral("Tally Cued"), QStringLiteral("Gone"), QString()}, nullptr);
        QCOMPARE(dialog.objectName(), QStringLiteral("ChannelGroupGPOSettingsDialog"));
        QCOMPARE(dialog.size(), QSize(200, 150));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Setup GPO"));
        QCOMPARE(child<QLabel>(dialog, "playingLabel")->text(), QStringLiteral("Playing/Stopped:"));
        QCOMPARE(items(child<QComboBox>(dialog, "m_remoteGPOCombo")),
                 QStringList({"", "Tally Cued", "Tally On Air", "Remote 1"}));
        const Oxa_GPOTransportDialog::GPOTransportData result = dialog.getResult();
        QCOMPARE(result.gpoCued, QStringLiteral("Tally Cued"));
        QCOMPARE(result.gpoPlaying, QString()); // no longer listed
        QCOMPARE(result.gpoRemote, QString());
    }

    // Unlike the other tests, this one builds no station after the reset, so there are no
    // transport names to offer. The empty entry must still be there, and the stored "Tally Cued"
    // finds no match and comes back empty.
    void gpoDialogWithoutNamesShouldOfferOnlyTheEmptyEntry()
    {
        Oxa_GPOTransportDialog dialog({QStringLiteral("Tally Cued"), QString(), QString()}, nullptr);
        QCOMPARE(items(child<QComboBox>(dialog, "m_cuedGPOCombo")), QStringList({""}));
        QCOMPARE(dialog.getResult().gpoCued, QString());
    }
};

// Creates the QApplication that widgets need and runs the class. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Oxa_ChannelGroupDialog)
#include "tst_Oxa_ChannelGroupDialog.moc"
