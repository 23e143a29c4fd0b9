// The workstation's Channel Groups window over the simulated station: New, Edit, Delete and Copy
// Settings To behind the administrator prompt, the result written back and announced, a refused write
// turned into an alert with the list showing what the station holds, and the password kept out of
// every sink.

#include "ChannelFixture.h"

#include "ChannelGroupsWindow.h"
#include "FaultInjector.h"
#include "SimulatedStation.h"
#include "WindowPlacement.h"
#include "WorkstationActions.h"
#include "WorkstationOptionsProvider.h"
#include "WorkstationStartup.h"

#include "action/Oxa_ActionStore.h"
#include "base/Oxa_ApplicationBase.h"
#include "dialog/Oxa_ChannelGroupChooser.h"
#include "dialog/Oxa_ChannelGroupChooserItemView.h"
#include "dialog/Oxa_ChannelGroupDialog.h"
#include "dialog/Oxa_ChannelGroupItemModel.h"
#include "dispatch/Oxa_ChannelGroupEventDispatcher.h"
#include "message/Oxa_AlertQueue.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/StationSettings.h"
#include "pelk/sim/VirtualMachine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <functional>

using namespace channelfixture;
using pelk::oxa::ui::dialog::Oxa_ChannelGroupChooser;
using pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog;
using pelk::oxa::ui::dispatch::Oxa_ChannelGroupEventDispatcher;
using pelk::oxa::ui::message::Oxa_AlertQueue;

namespace {

// Both texts are typed into prompts and later searched for in every collected sink, so each must
// be distinctive enough not to turn up there by chance. They must also differ from each other,
// because several scripts count on the first attempt being refused.
const QString kPassword = QStringLiteral("Tovrex-Admin-2026");
const QString kWrong = QStringLiteral("not-the-Password-9");

// Answers the modal windows the code under test opens, one step per window, in order. Each step names
// the class it expects; a window of another class fails the script.
class ModalScript
{
public:
    // The name is tested with QObject::inherits, so it must be the fully qualified class name the
    // meta-object reports, and a subclass passes too. The pointer is not copied, so pass string
    // literals. The action has to close the window, or the call that opened it does not return.
    struct Step
    {
        const char* className;
        std::function<void(QWidget*)> act;
    };

    // Build the script before the click that opens the first window. The click returns only once
    // the modal windows are closed, so the answers have to come from a timer running inside their
    // event loops.
    explicit ModalScript(std::vector<Step> steps) : m_steps(std::move(steps)) { poll(); }
    bool done() const { return m_next == m_steps.size() && m_failure.isEmpty(); }
    // A recorded mismatch takes precedence. Without one the text is "steps left" while steps
    // remain, and empty once all have run.
    QString failure() const { return m_failure.isEmpty() && !done() ? QStringLiteral("steps left") : m_failure; }

private:
    void poll()
    {
        // Using m_context as the receiver ties the timer to the script: when the script goes out
        // of scope a pending shot is dropped, so the lambda never runs on a dead object.
        QTimer::singleShot(10, &m_context, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // An answered dialog can still be the active modal window at the next poll, so m_seen
            // keeps one window from using up two steps. The entries are QPointers, which turn null
            // when a window is destroyed, so a new dialog at a reused address is not mistaken for
            // an old one.
            if (modal && modal->isVisible() && !m_seen.contains(modal) && m_next < m_steps.size()) {
                m_seen.append(modal);
                // The index moves on before the action runs, so the step counts as used even if
                // its action fails to close the window.
                const Step& step = m_steps[m_next++];
                if (!modal->inherits(step.className)) {
                    m_failure = QStringLiteral("expected %1, got %2")
                                    .arg(QLatin1String(step.className), QLatin1String(modal->metaObject()->className()));
                    // Closing the unexpected window lets the blocked click return, so the test
                    // reaches its check and prints the failure text.
                    modal->close();
                } else {
                    step.act(modal);
                }
            }
            // The next poll is armed only after the action has returned, so an action must not
            // itself wait for a window that a later step answers. Polling ends with the last step
            // or after 1000 rounds of 10 ms, about ten seconds.
            if (m_next < m_steps.size() && ++m_polls < 1000)
                poll();
        });
    }

    QObject m_context;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QList<QPointer<QWidget>> m_seen;
    QString m_failure;
    int m_polls = 0;
};

ModalScript::Step password(const QString& text)
{
    return {"QInputDialog", [text](QWidget* w) {
                // The cast holds because poll() runs an action only after the class check has
                // passed.
                auto* dialog = static_cast<QInputDialog*>(w);
                dialog->setTextValue(text);
                dialog->accept();
            }};
}

// Finds a descendant by type and object name and never returns null. A missing widget aborts the
// whole run with its name, because QVERIFY cannot be used in a function that returns a value.
template <class W>
W* child(QWidget* parent, const char* name)
{
    W* w = parent->findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// Runs the given edit on the open group editor and then presses OK, so the edit itself must leave
// the dialog open.
ModalScript::Step editor(std::function<void(QWidget*)> edit)
{
    return {"pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog", [edit](QWidget* w) {
                edit(w);
                child<QPushButton>(w, "m_okButton")->click();
            }};
}

void clickRow(QWidget* dialog, int row)
{
    auto* view = child<QTreeView>(dialog, "m_treeView");
    // The click goes to the viewport, whose coordinates visualRect() uses, so the view handles it
    // like a user's click. The row has to be scrolled into view, or its centre lies outside the
    // viewport.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
}

// Gives one "name|channels" string for each row, from columns 0 and 1. The channel text ends each
// channel with a space, which is why the expected strings do too, as in "Studio A|VS1-1 VS1-2 ".
QStringList rows(const QAbstractItemModel* model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out.append(model->index(r, 0).data().toString() + QLatin1Char('|') + model->index(r, 1).data().toString());
    return out;
}

// Returns the first row whose name matches exactly, or -1 if there is none.
int rowOf(const QAbstractItemModel* model, const QString& name)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString() == name)
            return r;
    }
    return -1;
}

QStringList alertTexts()
{
    QStringList out;
    for (const auto& alert : Oxa_AlertQueue::getInstance().getAlerts())
        out.append(alert.getTitle() + QLatin1String(": ") + alert.getText());
    return out;
}

} // namespace

// The slots share one station and one temporary directory. Since init() refills the station before
// each of them, a slot can change or delete groups and can also be run on its own.
class tst_channel_groups_window : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        pelk::sim::StationSettings::setIterations(1000);
        // A running virtual machine: the event guard reports escaping exceptions as alerts.
        pelk::sim::VirtualMachine::setState(pelk::sim::VmState::Running);
    }

    // The settings file is chosen before the password is set, so that the password is saved in the
    // temporary directory. The alerts and the journal are cleared last, which keeps the set-up's
    // own entries out of what a test compares.
    void init()
    {
        resetStation();
        SimulatedStationDemo(m_station).populateChannels();
        m_station.setStationSettingsFile(m_dir.filePath(QStringLiteral("station.ini")));
        // The call returns an error text, and an empty one means the password was saved.
        QCOMPARE(m_station.setAdministratorPassword(kPassword), QString());
        Oxa_AlertQueue::getInstance().clear();
        pelk::sim::Journal::clear();
    }

    void shouldListTheStationsGroups()
    {
        ChannelGroupsWindow window(m_station);
        QCOMPARE(rows(window.model()),
                 QStringList({"Studio A|VS1-1 VS1-2 ", "Studio B|VS1-3 VS1-4 ", "Studio Graphics|CG-1 CG-2 "}));
        // Edit stays disabled until a row is selected, so a test has to call selectRow() before it
        // clicks the button.
        QVERIFY(!child<QPushButton>(&window, "m_editButton")->isEnabled());
        window.selectRow(1);
        QVERIFY(child<QPushButton>(&window, "m_editButton")->isEnabled());
        QVERIFY(child<QPushButton>(&window, "m_copyButton")->isEnabled());
    }

    void shouldWriteAnEditBackAndAnnounceIt()
    {
        ChannelGroupsWindow window(m_station);
        window.show();
        QSignalSpy announced(Oxa_ChannelGroupEventDispatcher::getInstance(),
                             &Oxa_ChannelGroupEventDispatcher::channelGroupsChanged);
        window.selectRow(0);
        ModalScript script({password(kPassword), editor([](QWidget* dialog) {
                                child<QCheckBox>(dialog, "m_autocueDisabled")->setChecked(true);
                                clickRow(dialog, 1);
                                // Moving the second channel up turns VS1-1, VS1-2 into VS1-2,
                                // VS1-1, which is the order the reorderChannels call and the list
                                // must show.
                                child<QPushButton>(dialog, "m_upButton")->click();
                            })});
        child<QPushButton>(&window, "m_editButton")->click();
        QVERIFY2(script.done(), qPrintable(script.failure()));
        // Only one check box and the order were changed, yet all six settings calls are expected.
        // The channel calls come after them and applyChannelChanges closes the save.
        QCOMPARE(groupCalls(), QStringList({"Studio A: setAutocueDisabled(true)", "Studio A: setPlayGpo(\"\")",
                                            "Studio A: setEjectGpo(\"\")", "Studio A: setEjectGpoDelay(0)",
                                            "Studio A: setLockRestricted(false)", "Studio A: clearLockWorkstations",
                                            "Studio A: reorderChannels(VS1-2, VS1-1)",
                                            "Studio A: applyChannelChanges"}));
        // The whole save is announced once, not once for each call to the station.
        QCOMPARE(announced.count(), 1);
        QCOMPARE(rows(window.model()).at(0), QStringLiteral("Studio A|VS1-2 VS1-1 "));
        // The refreshed list must keep the edited group selected.
        QCOMPARE(window.view()->currentIndex().row(), 0);
    }

    void shouldTellOfARefusedWriteAndShowWhatTheStationHolds()
    {
        ChannelGroupsWindow window(m_station);
        window.show();
        QSignalSpy announced(Oxa_ChannelGroupEventDispatcher::getInstance(),
                             &Oxa_ChannelGroupEventDispatcher::channelGroupsChanged);
        window.selectRow(0);
        // Six settings calls, then getChannelID, removeChannel, and the station refuses the new channel.
        SimulatedStationFaults(m_station).failChannelGroupChange(9);
        ModalScript script({password(kPassword), editor([](QWidget* dialog) {
                                clickRow(dialog, 0);
                                auto* type = child<QComboBox>(dialog, "m_channelTypeCombo");
                                type->setCurrentIndex(2);
                                // setCurrentIndex() does not emit activated(), which QComboBox
                                // reserves for a choice by the user, so the test emits it by hand.
                                // Index 2 is the type that appears as Hotswap in the expected
                                // call.
                                Q_EMIT type->activated(2);
                            })});
        child<QPushButton>(&window, "m_editButton")->click();
        QVERIFY2(script.done(), qPrintable(script.failure()));
        // Skipping the six settings calls leaves calls seven to nine. The removal went through
        // before the ninth was refused, and no applyChannelChanges follows.
        QCOMPARE(groupCalls().mid(6), QStringList({"Studio A: getChannelID(0) -> VS1-1", "Studio A: removeChannel(VS1-1)",
                                                   "Studio A: addChannel(VS1-1, Hotswap, mirror=null, preview=null, "
                                                   "ripple=\"A\") refused: channel group service unavailable"}));
        QTRY_COMPARE(alertTexts().size(), 1);
        QCOMPARE(alertTexts().at(0),
                 QStringLiteral("Channel group not saved: The station refused a change of Studio A: channel group service "
                                "unavailable. The list shows what the station holds now."));
        // A refused save is announced as well, because the station has already lost VS1-1 by then.
        // The row therefore reads "Studio A|VS1-2 ".
        QCOMPARE(announced.count(), 1);
        QCOMPARE(rows(window.model()).at(0), QStringLiteral("Studio A|VS1-2 "));
    }

    // Another workstation deletes the group while the editor is open: the save is refused and said so.
    void shouldTellThatTheEditedGroupWasDeletedMeanwhile()
    {
        ChannelGroupsWindow window(m_station);
        window.show();
        window.selectRow(0);
        ModalScript script({password(kPassword), editor([](QWidget* dialog) {
                                child<QCheckBox>(dialog, "m_autocueDisabled")->setChecked(true);
                                // This runs between the password prompt and OK, so the window
                                // still holds a group that the station no longer has.
                                ch::ChannelGroupProvider::getInstance().deleteChannelGroup(
                                    Channels::group("Studio A").getID());
                            })});
        child<QPushButton>(&window, "m_editButton")->click();
        QVERIFY2(script.done(), qPrintable(script.failure()));
        // The very first write is refused and must be the last call, which shows that the save
        // stops there instead of trying the remaining settings.
        QCOMPARE(groupCalls().last(),
                 QStringLiteral("Studio A: setAutocueDisabled(true) refused: the channel group was deleted"));
        QTRY_COMPARE(alertTexts().size(), 1);
        QCOMPARE(alertTexts().at(0),
                 QStringLiteral("Channel group not saved: The station refused a change of Studio A: the channel group "
                                "was deleted. The list shows what the station holds now."));
        QCOMPARE(rows(window.model()), QStringList({"Studio B|VS1-3 VS1-4 ", "Studio Graphics|CG-1 CG-2 "}));
    }

    // The editor's form is taller than a 600-pixel screen: it scrolls, OK and Cancel stay in reach, and the
    // form keeps its widgets and focus order.
    void shouldKeepTheEditorsButtonsOnAShortScreen()
    {
        // A 1024 x 600 screen with a 24-pixel panel at the top.
        const QRect available(0, 24, 1024, 576);
        Oxa_ChannelGroupDialog::ChannelGroupData data;
        ch::IChannelGroup group = Channels::group("Studio A");
        data.readFrom(group);
        Oxa_ChannelGroupDialog editor(data, nullptr);
        // Guards the test's premise: if the form's minimum height were within the 576 available
        // pixels, the checks below would pass without any scrolling.
        QVERIFY2(editor.minimumSizeHint().height() > available.height(), "the form fits: nothing to show");
        // The named layout holds the buttons that have to stay outside the scrolling part. The
        // fitting is done before show(), so the editor first appears at its final size.
        WindowPlacement::fitDialog(&editor, editor.findChild<QLayout*>(QStringLiteral("hboxLayout2")), nullptr,
                                   available);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The allowance stands for the window frame around the editor. With it added, the
        // rectangle must lie between y = 24 and y = 600, so the editor itself has to be shorter
        // than 576 by the allowance.
        const QRect framed(editor.pos(), editor.size() + WindowPlacement::kFrameAllowance);
        QVERIFY2(available.contains(framed), qPrintable(QStringLiteral("the editor at %1,%2 %3x%4")
                                                             .arg(framed.x())
                                                             .arg(framed.y())
                                                             .arg(framed.width())
                                                             .arg(framed.height())));
        for (const char* name : {"m_okButton", "m_cancelButton"}) {
            auto* button = child<QPushButton>(&editor, name);
            // The button's full rectangle is mapped to the editor's coordinates, so a button cut
            // off at the edge fails too.
            QVERIFY2(editor.rect().contains(QRect(button->mapTo(&editor, QPoint(0, 0)), button->size())), name);
        }
        // The form is whole and keeps its focus order, and the focused field scrolls into view.
        const QStringList designed{"m_nameEdit", "m_notesEdit", "m_addButton", "m_treeView",
                                   "m_autocueDisabled", "m_okButton", "m_cancelButton"};
        QStringList order;
        child<QLineEdit>(&editor, "m_nameEdit")->setFocus(Qt::TabFocusReason);
        // Thirty Tab presses are more than the seven listed widgets need. Focus stops that are not
        // listed are ignored, and a widget reached again on a second round is not recorded twice.
        for (int i = 0; i < 30; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (designed.contains(focus->objectName()) && !order.contains(focus->objectName()))
                order.append(focus->objectName());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(order, designed);
        auto* autocue = child<QWidget>(&editor, "m_autocueDisabled");
        autocue->setFocus(Qt::TabFocusReason);
        QTest::keyClick(child<QWidget>(&editor, "m_treeView"), Qt::Key_Tab);
        auto* scroll = child<QWidget>(&editor, "m_formScrollArea");
        // The position is taken relative to the scroll area and not to the form, so a check box
        // scrolled out of view falls outside the rectangle.
        QVERIFY(scroll->rect().contains(QRect(autocue->mapTo(scroll, QPoint(0, 0)), autocue->size())));
        child<QPushButton>(&editor, "m_okButton")->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // Accepting without an edit must give back the data read from the group, so moving the
        // form into the scroll area has lost no value.
        QVERIFY(editor.getResult() == data);
    }

    // A screen with room keeps the form as designed.
    void shouldLeaveTheEditorAloneOnAScreenWithRoom()
    {
        Oxa_ChannelGroupDialog editor(nullptr);
        QWidget* form = editor.findChild<QWidget*>(QStringLiteral("m_nameEdit"))->parentWidget();
        WindowPlacement::fitDialog(&editor, editor.findChild<QLayout*>(QStringLiteral("hboxLayout2")), nullptr,
                                   QRect(0, 0, 1280, 900));
        QCOMPARE(editor.findChild<QWidget*>(QStringLiteral("m_formScrollArea")), nullptr);
        // An unchanged parent shows that the fields were not moved into another container.
        QCOMPARE(editor.findChild<QWidget*>(QStringLiteral("m_nameEdit"))->parentWidget(), form);
    }

    void shouldOpenOverTheMainWindowAndCloseOnEscape()
    {
        QWidget main;
        main.setGeometry(200, 150, 500, 400);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The main window owns this one as its child and deletes it at the end of the test.
        auto* window = new ChannelGroupsWindow(m_station, &main);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QPoint offset = window->frameGeometry().center() - main.frameGeometry().center();
        // The Manhattan length adds both offsets, so 25,15 passes with 40 and 25,16 fails.
        QVERIFY2(offset.manhattanLength() <= 40,
                 qPrintable(QStringLiteral("%1,%2 off centre").arg(offset.x()).arg(offset.y())));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    void shouldQuitWithTheProgramsShortcut()
    {
        WorkstationActions::registerAll();
        QAction* quit = pelk::oxa::ui::action::Oxa_ActionStore::getInstance()->getAction(WorkstationActions::Quit);
        QVERIFY(quit);
        ChannelGroupsWindow window(m_station);
        QVERIFY(window.actions().contains(quit));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Qt delivers a window shortcut only to the active window, so the window is activated
        // before the keys are sent.
        QApplication::setActiveWindow(&window);
        QSignalSpy triggered(quit, &QAction::triggered);
        QTest::keySequence(&window, quit->shortcut());
        QCOMPARE(triggered.count(), 1);
    }

    void shouldTitleTheCopyChooserAfterWhatItDoes()
    {
        ChannelGroupsWindow window(m_station);
        window.show();
        QString title, accept;
        ModalScript script({{"pelk::oxa::ui::dialog::Oxa_ChannelGroupChooser", [&](QWidget* chooser) {
                                 title = chooser->windowTitle();
                                 accept = child<QPushButton>(chooser, "okButton")->text();
                                 // Cancelling ends the chooser without a copy, so this script
                                 // needs no password step.
                                 child<QPushButton>(chooser, "cancelButton")->click();
                             }}});
        window.previewChooser(0);
        QVERIFY2(script.done(), qPrintable(script.failure()));
        QCOMPARE(title, QStringLiteral("Copy Settings To"));
        QCOMPARE(accept, QStringLiteral("Copy"));
    }

    void shouldCreateANewGroup()
    {
        ChannelGroupsWindow window(m_station);
        window.show();
        ModalScript script({password(kPassword), editor([](QWidget* dialog) {
                                child<QLineEdit>(dialog, "m_nameEdit")->setText(QStringLiteral("Studio C"));
                                child<QLineEdit>(dialog, "m_notesEdit")->setText(QStringLiteral("Remote studio"));
                                child<QPushButton>(dialog, "m_addButton")->click();
                                // No device is picked for the added channel, so it keeps the
                                // preset one. That is VS1-1, which Studio A holds as well, so a
                                // channel may belong to two groups.
                                child<QComboBox>(dialog, "m_primaryCombo")->hidePopup();
                            })});
        child<QPushButton>(&window, "m_newButton")->click();
        QVERIFY2(script.done(), qPrintable(script.failure()));
        const QStringList calls = groupCalls();
        QCOMPARE(calls.first(), QStringLiteral("Studio C: created"));
        QVERIFY(calls.contains(QStringLiteral("Studio C: setNote(\"Remote studio\")")));
        QCOMPARE(calls.last(), QStringLiteral("Studio C: applyChannelChanges"));
        QCOMPARE(rows(window.model()).last(), QStringLiteral("Studio C|VS1-1 "));
        // Rows 0 to 2 are the existing groups. The new one is appended as row 3 and becomes the
        // selected row.
        QCOMPARE(window.view()->currentIndex().row(), 3);
    }

    void shouldDeleteAGroupBehindThePrompt()
    {
        ChannelGroupsWindow window(m_station);
        window.show();
        window.selectRow(1);
        // The script answers a window only once, so a second attempt has to come as a new prompt
        // and not as the same dialog left open.
        ModalScript script({password(kWrong), password(kPassword)});
        child<QPushButton>(&window, "m_deleteButton")->click();
        QVERIFY2(script.done(), qPrintable(script.failure()));
        QCOMPARE(rows(window.model()), QStringList({"Studio A|VS1-1 VS1-2 ", "Studio Graphics|CG-1 CG-2 "}));

        // Cancel at the prompt deletes nothing.
        window.selectRow(0);
        ModalScript cancel({{"QInputDialog", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }}});
        child<QPushButton>(&window, "m_deleteButton")->click();
        QVERIFY(cancel.done());
        QCOMPARE(window.model()->rowCount(), 2);
    }

    void shouldCopySettingsToTheChosenGroups()
    {
        ChannelGroupsWindow window(m_station);
        window.show();
        window.selectRow(rowOf(window.model(), QStringLiteral("Studio Graphics")));
        QStringList offered;
        // Here the chooser comes before the password prompt, while New, Edit and Delete ask for
        // the password first.
        ModalScript script({{"pelk::oxa::ui::dialog::Oxa_ChannelGroupChooser",
                             [&offered](QWidget* w) {
                                 auto* view = w->findChild<pelk::oxa::ui::dialog::Oxa_ChannelGroupChooserItemView*>();
                                 offered = rows(view->model());
                                 view->selectAll();
                                 child<QPushButton>(w, "okButton")->click();
                             }},
                            password(kPassword)});
        child<QPushButton>(&window, "m_copyButton")->click();
        QVERIFY2(script.done(), qPrintable(script.failure()));
        // The source group is not offered as a target of its own settings.
        QCOMPARE(offered, QStringList({"Studio A|VS1-1 VS1-2 ", "Studio B|VS1-3 VS1-4 "}));
        const QStringList calls = groupCalls();
        QVERIFY(calls.contains(QStringLiteral("Studio A: setPlayGpo(\"GPO Play 1\")")));
        QVERIFY(calls.contains(QStringLiteral("Studio B: setEjectGpoDelay(500)")));
        // The colon limits the search to calls made on the source group, which a copy must not
        // write to.
        QVERIFY(!calls.join(QString()).contains(QStringLiteral("Studio Graphics:")));
    }

    void shouldSayThatNoPasswordIsSet()
    {
        // Takes back the password that init() has set, so the click must lead to a message box in
        // place of the prompt.
        QVERIFY(pelk::sim::StationSettings::clearAdministratorPassword() == pelk::sim::StationSettings::Result::Saved);
        ChannelGroupsWindow window(m_station);
        window.show();
        window.selectRow(0);
        QString text;
        ModalScript script({{"QMessageBox", [&text](QWidget* w) {
                                 text = static_cast<QMessageBox*>(w)->text();
                                 static_cast<QMessageBox*>(w)->accept();
                             }}});
        child<QPushButton>(&window, "m_editButton")->click();
        QVERIFY2(script.done(), qPrintable(script.failure()));
        QCOMPARE(text, Station::noAdministratorPasswordText());
        QVERIFY(text.contains(QStringLiteral("--set-admin-password")));
        // Nothing may be written to a group when no password is set.
        QCOMPARE(groupCalls(), QStringList());
    }

    void passwordShouldReachNoSink()
    {
        const QString logFile = m_dir.filePath(QStringLiteral("native.log"));
        // The log and options files are set up before the window exists, so they cover everything
        // the attempts below write.
        QVERIFY(m_station.setLogFile(logFile));
        const QString optionsFile = m_dir.filePath(QStringLiteral("options.ini"));
        WorkstationStartup::installOptions(optionsFile);
        WorkstationStartup::loadModules();
        {
            ChannelGroupsWindow window(m_station);
            window.show();
            window.selectRow(0);
            ModalScript script({password(kWrong), password(kPassword), editor([](QWidget*) {})});
            child<QPushButton>(&window, "m_editButton")->click();
            QVERIFY2(script.done(), qPrintable(script.failure()));
            // An exception escaping an event handler after the attempts: the guard's report is a sink too.
            FaultInjector faults;
            // The exception becomes an alert only because initTestCase() has set the virtual
            // machine to running. The alert arrives through the event loop, hence the wait.
            faults.injectJavaException();
            QTRY_VERIFY(!alertTexts().isEmpty());
        }
        QString saveError;
        QVERIFY2(WorkstationStartup::saveOptions(&saveError), qPrintable(saveError));
        // Moves the native log away from the file before the file is read below.
        pelk::sim::NativeLog::setSinkToStandardError();

        QStringList sinks = alertTexts();
        sinks.append(m_station.journal());
        for (const auto& r : pelk::sim::NativeLog::records())
            sinks.append(QString::fromStdString(r.englishMessage + r.alternativeMessage));
        // The station's settings file is included because init() saved the password through it,
        // and it must not hold the password in plain text.
        for (const QString& path : {logFile, optionsFile, m_dir.filePath(QStringLiteral("station.ini"))}) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            sinks.append(QString::fromUtf8(file.readAll()));
        }
        // Proves that the sinks did record the attempts. Without this line, empty sinks would pass
        // the search below.
        QVERIFY(sinks.join(QString()).contains(QStringLiteral("checkAdministratorPassword: refused")));
        // The refused text counts as a secret too, since a mistyped password can be close to the
        // real one.
        for (const QString& secret : {kPassword, kWrong}) {
            for (const QString& sink : sinks)
                QVERIFY2(!sink.contains(secret), qPrintable(sink.left(200)));
        }
    }

private:
    // Declared before the station and so destroyed after it, which keeps the directory in place
    // for as long as the station may use its files.
    QTemporaryDir m_dir;
    // Not started: the channel group services need no station threads.
    SimulatedStation m_station;
};

// QTEST_MAIN would create a plain Qt application, whereas these tests run under
// Oxa_ApplicationBase. It is built first because widgets need an application object.
int main(int argc, char** argv)
{
    pelk::oxa::ui::base::Oxa_ApplicationBase app(argc, argv);
    tst_channel_groups_window test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_channel_groups_window.moc"
