// The workstation's menus, the About text and the Keyboard Shortcuts window, as an operator finds them.

#include "ShortcutsDialog.h"
#include "SimulatedStation.h"
#include "WorkstationActions.h"
#include "WorkstationWindow.h"

#include "action/Oxa_ActionOptionsEphemeral.h"
#include "action/Oxa_ActionData.h"
#include "action/Oxa_ActionStore.h"
#include "util/Oxa_Resource.h"

#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

using namespace pelk::oxa::ui;

namespace {

// Checks the menus, the About text and the shortcuts window through the action store the program
// itself uses. The station is started and the actions registered once, before the first case;
// cases that need a window or dialog build their own over that shared state. Small helpers turn
// menus and trees into one line of text, so a failed comparison shows the whole content. The store
// outlives each case, so a case that changes an action has to put it back, as the German one does
// with Quit.
QAction* registered(const std::string& id)
{
    return action::Oxa_ActionStore::getInstance()->getAction(id);
}

// Returns null when no menu bar entry both owns a menu and bears the title, so callers check the
// result before using it.
QMenu* menu(WorkstationWindow& window, const QString& title)
{
    for (QAction* entry : window.menuBar()->actions()) {
        // text() returns a copy, so stripping the mnemonic marker here leaves the entry itself
        // alone; "&Help" is found as "Help".
        if (entry->menu() && entry->text().remove('&') == title)
            return entry->menu();
    }
    return nullptr;
}

// A menu's entries an operator sees, "|" for a separator.
QString shown(QMenu* menu)
{
    QStringList out;
    for (QAction* entry : menu->actions()) {
        // Hidden entries are skipped before their text is read. A visible Search, a visible
        // separator and a hidden command give "Search,|".
        if (entry->isVisible())
            out << (entry->isSeparator() ? QStringLiteral("|") : entry->text().remove('&'));
    }
    return out.join(',');
}

// The shown leaves of the shortcuts tree as "name=keys", in tree order.
void leaves(QTreeWidgetItem* item, QStringList& out)
{
    // isHidden() tells only of the item itself, so the return here is what keeps the children of a
    // hidden branch out of the list.
    if (item->isHidden())
        return;
    // An action without keys still counts and ends in a bare "=", as in "Delete=".
    if (item->childCount() == 0)
        out << item->text(0) + '=' + item->text(1);
    for (int i = 0; i < item->childCount(); ++i)
        leaves(item->child(i), out);
}

// Joined with ';' because a key text may itself hold a comma, as in "Ctrl+,". With every top-level
// item hidden the result is an empty string.
QString shownLeaves(QTreeWidget* tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        leaves(tree->topLevelItem(i), out);
    return out.join(';');
}

} // namespace

class tst_workstation_menus : public QObject
{
    Q_OBJECT

    SimulatedStation m_station;

private Q_SLOTS:
    void initTestCase()
    {
        m_station.start();
        SimulatedStationDemo(m_station).populate();
        // Set before registration, so whatever registering the actions loads is looked for in the
        // source tree's resources.
        Oxa_Resource::setResourcePath(QStringLiteral(OXA_TEST_SOURCE_DIR "/resources/"));
        WorkstationActions::registerAll();
    }

    void cleanupTestCase() { m_station.stop(); }

    // An action without its picture is an empty slot in the menu and a warning at every start.
    void shouldGiveEveryActionItsPicture()
    {
        // Collected instead of failing at the first one, so that one run names every action
        // without a picture.
        QStringList bare;
        int workstation = 0;
        for (const QPointer<QAction>& entry : action::Oxa_ActionStore::getInstance()->getActions()) {
            const std::string id = action::Oxa_ActionData::fromVariant(entry->data()).getID();
            // A search from the end that starts at position 0 can match only there, which makes
            // this a prefix test.
            if (id.rfind("workstation::", 0) != 0)
                continue;
            ++workstation;
            if (entry->icon().isNull())
                bare << QString::fromStdString(id);
        }
        // Without this, an empty store or a changed prefix would leave the list of bare actions
        // empty and the case would pass having looked at nothing.
        QVERIFY(workstation > 20);
        QVERIFY2(bare.isEmpty(), qPrintable(QStringLiteral("no picture: ") + bare.join(QStringLiteral(", "))));
    }

    void shouldOfferFaultInjectionOnlyWithTheDiagnosticActions()
    {
        WorkstationWindow window(m_station);
        QMenu* diagnostics = menu(window, "Diagnostics");
        QVERIFY(diagnostics);
        // The two throwing actions are registered but hidden at this point, so the menu shows the
        // switch alone.
        QCOMPARE(shown(diagnostics), QStringLiteral("Show Diagnostic Actions"));
        action::Oxa_ActionOptionsEphemeral::instance()->showDiagnosticActions(60000);
        QVERIFY(registered(WorkstationActions::ThrowCpp)->isVisible());
        QVERIFY(registered(WorkstationActions::ThrowJava)->isVisible());
        action::Oxa_ActionOptionsEphemeral::instance()->hideDiagnosticActions();
        QVERIFY(!registered(WorkstationActions::ThrowCpp)->isVisible());
        QVERIFY(!registered(WorkstationActions::ThrowJava)->isVisible());
    }

    void shouldGiveTheInventoryMenuTheExplorersCommands()
    {
        WorkstationWindow window(m_station);
        QMenu* inventory = menu(window, "Inventory");
        QVERIFY(inventory);
        QCOMPARE(shown(inventory), QStringLiteral("Search,|,Rename...,Delete,Protect,Unprotect"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        registered(WorkstationActions::InventorySearch)->trigger();
        // The focus may move only after trigger() has returned, so this polls while events are
        // processed; until then the focus widget may be null. The expected widget is the first
        // line edit found in the window, matched by object name.
        QTRY_VERIFY(window.focusWidget()
                    && window.focusWidget()->objectName() == window.findChild<QLineEdit*>()->objectName());
    }

    void shouldEndTheMenuBarWithHelp()
    {
        WorkstationWindow window(m_station);
        const QList<QAction*> menus = window.menuBar()->actions();
        // constLast() needs a list that is not empty.
        QVERIFY(!menus.isEmpty());
        QCOMPARE(menus.constLast()->text().remove('&'), QStringLiteral("Help"));
        QCOMPARE(shown(menus.constLast()->menu()), QStringLiteral("Keyboard Shortcuts,|,About the Workstation"));
        const QString about = window.aboutText();
        QVERIFY2(about.contains(QString::fromLatin1(qVersion())), qPrintable(about));
        QVERIFY2(about.contains(m_station.name()), qPrintable(about));
        // The newline is part of the pattern: "Workstation 1.2.3" must end its line, and a version
        // of two numbers does not match.
        QVERIFY2(about.contains(QRegularExpression("Workstation \\d+\\.\\d+\\.\\d+\n")), qPrintable(about));
    }

    void shouldNarrowTheShortcutsToWhatMatches_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("leaves");
        QTest::newRow("an action's name") << "prefer"
                                          << "Preferences=Ctrl+,";
        // The keys are searched as well as the names.
        QTest::newRow("a key") << "F9"
                               << "Take Next (GPI)=F9";
        // The leaf does not contain the search text; it is shown because its branch matches.
        QTest::newRow("a branch shows all it holds") << "Help"
                                                     << "About the Workstation=";
        // Five leaves come from the matching branch, the last one matches by its own name. Menu
        // texts may carry dots ("Rename..."), the names here do not.
        QTest::newRow("a branch and a leaf elsewhere")
            << "inventory"
            << "Delete=;Protect=;Rename=;Search=Ctrl+F;Unprotect=;Find in Inventory=";
        QTest::newRow("nothing") << "no such action"
                                 << "";
    }

    void shouldNarrowTheShortcutsToWhatMatches()
    {
        QFETCH(QString, search);
        // This local hides the helper function of the same name, so the tree is read through
        // shownLeaves().
        QFETCH(QString, leaves);
        ShortcutsDialog dialog;
        auto* tree = dialog.findChild<QTreeWidget*>("m_actionTree");
        auto* field = dialog.findChild<QLineEdit*>("m_searchEdit");
        QVERIFY(tree && field);
        const QString all = shownLeaves(tree);
        // setText() emits textChanged but not textEdited, so the filter has to listen to the
        // former to run here.
        field->setText(search);
        QCOMPARE(shownLeaves(tree), leaves);
        // Clearing must undo every hidden mark the search left, not just stop filtering.
        field->clear();
        QCOMPARE(shownLeaves(tree), all);
    }

    // In German the window reads as the menus do: translated names, "Strg+" keys.
    void shouldShowTheShortcutsAsTheMenusDo()
    {
        QTranslator workstation;
        QTranslator qt;
        QVERIFY(workstation.load(QStringLiteral("oxa_workstation_de"), QStringLiteral(OXA_TEST_QM_DIR)));
        QVERIFY2(qt.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                 "Qt's German catalogue (qt6-translations-l10n) is missing");
        QCoreApplication::installTranslator(&workstation);
        QCoreApplication::installTranslator(&qt);
        // Runs on an early return from a failed check too, and before the translators it names are
        // destroyed, so later cases see English again.
        auto untranslate = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&qt);
            QCoreApplication::removeTranslator(&workstation);
        });
        // The action got its text at registration, before the translators were installed; a
        // catalogue does not change text already set.
        action::Oxa_ActionStore::getInstance()
            ->getAction(WorkstationActions::Quit)
            ->setText(QCoreApplication::translate("WorkstationActions", "&Quit"));
        ShortcutsDialog dialog;
        auto* tree = dialog.findChild<QTreeWidget*>("m_actionTree");
        const QString all = shownLeaves(tree);
        const QString quit = QCoreApplication::translate("WorkstationActions", "&Quit").remove('&');
        // translate() gives back the source text when it finds no entry, and the check after this
        // one would then say nothing about translation.
        QVERIFY(quit != QStringLiteral("Quit"));
        QVERIFY2(all.contains(quit + QStringLiteral("=Strg+Q")), qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("Ctrl+")), qPrintable(all));
        QStringList branches;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            branches << tree->topLevelItem(i)->text(0);
        QVERIFY2(branches.contains(QCoreApplication::translate("ShortcutsDialog", "Workstation")),
                 qPrintable(branches.join(',')));
        // Together with the check before it, this fails when the branch name has no German entry,
        // since one name cannot be both present and absent.
        QVERIFY(!branches.contains(QStringLiteral("Workstation")));
        action::Oxa_ActionStore::getInstance()->getAction(WorkstationActions::Quit)->setText(QStringLiteral("&Quit"));
    }
};

QTEST_MAIN(tst_workstation_menus)
#include "tst_workstation_menus.moc"
