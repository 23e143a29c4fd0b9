// Every control of the workstation's windows and of the library's dialogs is reached with Tab: the
// main window with its side panels open, the inventory explorer, the Channel Groups window, the channel
// group editor, its GPO dialog and the chooser.

#include "ChannelGroupsWindow.h"
#include "InventoryExplorerPanel.h"
#include "StationFixture.h"
#include "StationSidePanel.h"
#include "TabReach.h"
#include "WorkstationWindow.h"

#include "dialog/Oxa_ChannelGroupChooser.h"
#include "dialog/Oxa_ChannelGroupDialog.h"
#include "dialog/Oxa_GPOTransportDialog.h"
#include "pelk/sim/ChannelSim.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTreeView>
#include <QtTest>

#include <memory>

using pelk::oxa::ui::dialog::Oxa_ChannelGroupChooser;
using pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog;
using pelk::oxa::ui::dialog::Oxa_GPOTransportDialog;

// Shows each window or dialog in turn, waits until it is exposed, and passes it with a starting
// widget to tabreach::unreachable, which returns the names of the controls Tab missed. Comparing
// with an empty list makes a failure print those names. One station, built before the first test
// and released after the last, serves both station windows; the dialogs are built without it.
class tst_keyboard_reach : public QObject
{
    Q_OBJECT

    std::unique_ptr<StationFixture> m_fixture;

    // Dereferences m_fixture, so it may be called only between initTestCase() and
    // cleanupTestCase().
    SimulatedStation& station() { return m_fixture->station; }

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<StationFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }

    // The check itself: a control that refuses the focus is named, one inside a collapsed panel is not.
    void shouldNameWhatTabNeverReaches()
    {
        QWidget window;
        auto* first = new QLineEdit(&window);
        first->setObjectName(QStringLiteral("first"));
        auto* skipped = new QPushButton(QStringLiteral("skipped"), &window);
        skipped->setObjectName(QStringLiteral("skipped"));
        // Both buttons refuse the focus, yet only the visible one may appear in the result; that
        // separates "refuses Tab" from "cannot be seen".
        skipped->setFocusPolicy(Qt::NoFocus);
        auto* hidden = new QPushButton(QStringLiteral("hidden"), &window);
        hidden->setFocusPolicy(Qt::NoFocus);
        hidden->hide();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(skipped);
        layout->addWidget(hidden);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(tabreach::unreachable(&window, first), QStringList({"skipped"}));
        // Only the focus policy changes here, so the empty result shows that the policy alone had
        // put the button on the list.
        skipped->setFocusPolicy(Qt::TabFocus);
        QCOMPARE(tabreach::unreachable(&window, first), QStringList());
    }

    void shouldReachEveryControlOfTheMainWindow()
    {
        WorkstationWindow window(station());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Controls in a collapsed panel are not reported, so without this step they would pass
        // unchecked. The event round after it lets the expanded panels settle before the walk
        // starts.
        window.sidePanel()->expandAll();
        QCoreApplication::processEvents();
        QWidget* start = window.findChild<QTreeView*>();
        QVERIFY(start);
        QCOMPARE(tabreach::unreachable(&window, start), QStringList());
    }

    void shouldReachEveryControlOfTheChannelGroupsWindow()
    {
        ChannelGroupsWindow window(station());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The walk covers the window with its first row selected, not with an empty selection.
        window.selectRow(0);
        QCOMPARE(tabreach::unreachable(&window, window.view()), QStringList());
    }

    void shouldReachEveryControlOfTheChannelGroupEditor()
    {
        const auto group = pelk::sim::Channels::group("Studio A");
        Oxa_ChannelGroupDialog::ChannelGroupData data;
        auto handle = group;
        data.readFrom(handle);
        Oxa_ChannelGroupDialog editor(data, nullptr);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto* name = editor.findChild<QLineEdit*>(QStringLiteral("m_nameEdit"));
        // The channel controls open once a channel is current: Tab into the list makes the first one so.
        QCOMPARE(tabreach::unreachable(&editor, name), QStringList());
        // The first walk has a side effect this line relies on: it makes a channel current, which
        // enables the details. The second walk then covers controls that were still disabled
        // during the first, so neither walk can be dropped.
        QVERIFY(editor.findChild<QWidget*>(QStringLiteral("m_channelDetails"))->isEnabled());
        QCOMPARE(tabreach::unreachable(&editor, name), QStringList());
    }

    void shouldReachEveryControlOfTheSmallDialogs()
    {
        Oxa_GPOTransportDialog gpo({}, nullptr);
        gpo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gpo));
        QCOMPARE(tabreach::unreachable(&gpo, gpo.findChild<QWidget*>(QStringLiteral("m_cuedGPOCombo"))), QStringList());

        Oxa_ChannelGroupChooser chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QCOMPARE(tabreach::unreachable(&chooser, chooser.findChild<QTreeView*>()), QStringList());
    }
};

// Supplies main() with an application object for the widgets. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_keyboard_reach)
#include "tst_keyboard_reach.moc"
