// Menus from action IDs, the action tree, and the diagnostic switch.

#include "action/Oxa_Action.h"
#include "action/Oxa_ActionMenuFactory.h"
#include "action/Oxa_ActionOptionsEphemeral.h"
#include "action/Oxa_ActionStore.h"
#include "action/Oxa_ActionTreeUtil.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

using namespace pelk::oxa::ui::action;

namespace {

// The tree as "text[+ when expanded]" nested with parentheses, e.g. "Playlist+(Edit+(Copy,Cut))".
QString outline(QTreeWidgetItem* item)
{
    // Leaves show a plus sign too if they are marked expanded, so the expected strings also say
    // that leaves are left alone.
    QString out = item->text(0) + (item->isExpanded() ? "+" : "");
    if (item->childCount()) {
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children << outline(item->child(i));
        out += '(' + children.join(',') + ')';
    }
    return out;
}

QString outline(QTreeWidget& tree)
{
    QStringList top;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        top << outline(tree.topLevelItem(i));
    return top.join(',');
}

void registerAction(const std::string& id, const QString& name, long flags = 0, const QKeySequence& keys = {})
{
    // The text is the last part of the dotted name: "Playlist.Edit.Cut" gives "Cut". The outlines
    // in the tests are made of these parts.
    auto* action = new Oxa_Action(id, name, name.section('.', -1), QString(), flags);
    action->setShortcut(keys);
    // The action is not deleted anywhere in these tests, because all of them look it up in the
    // shared store.
    Oxa_ActionStore::getInstance()->add(action);
}

} // namespace

// The actions registered in initTestCase serve all tests, so the expected outlines depend on that
// list: an action added there shows up in each tree whose flags let it through. The diagnostic
// switch is shared as well, so a test that turns it on must see it off again before it ends.
class tst_Oxa_ActionTreeUtil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Cut is registered before Copy on purpose of order: the outlines list Copy first, which
        // shows that leaves are sorted and not kept in order of registration.
        registerAction("playlist::edit::cut", "Playlist.Edit.Cut", 0, QKeySequence(Qt::CTRL | Qt::Key_X));
        registerAction("playlist::edit::copy", "Playlist.Edit.Copy", 0, QKeySequence(Qt::CTRL | Qt::Key_C));
        registerAction("playlist::view::zoom", "Playlist.View.Zoom");
        registerAction("station::reload", "Station.Reload", 1);
        registerAction("gpi::start", "GPI.Start");
        registerAction("gpi::tally::red", "GPI.Tally.Red");
    }

    void shouldSortLeavesUnderSharedBranches()
    {
        QTreeWidget tree;
        Oxa_ActionTreeUtil util;
        util.setupTree(&tree, {}, 0);
        // Flags 0 leave out both GPI actions, and the diagnostic station::reload is missing too,
        // so only the Playlist branch remains.
        QCOMPARE(outline(tree), QStringLiteral("Playlist(Edit(Copy,Cut),View(Zoom))"));
        QCOMPARE(tree.headerItem()->text(0), QStringLiteral("ACTION"));
        QCOMPARE(tree.headerItem()->text(1), QStringLiteral("SHORTCUT"));
        QCOMPARE(tree.columnWidth(0), 260);
        QTreeWidgetItem* copy = util.findNode("playlist::edit::copy");
        QVERIFY(copy);
        QCOMPARE(copy->text(1), QStringLiteral("Ctrl+C"));
        QCOMPARE(copy->data(0, Qt::UserRole).toString(), QStringLiteral("Playlist.Edit.Copy"));
        QCOMPARE(copy->data(0, Qt::UserRole + 1).toString(), QStringLiteral("playlist::edit::copy"));
        // Branches carry their dotted path in the same role in which leaves carry their full name.
        QCOMPARE(copy->parent()->data(0, Qt::UserRole).toString(), QStringLiteral("Playlist.Edit"));
        QVERIFY(!util.findNode("station::reload")); // diagnostic actions never appear
    }

    void shouldFilterGpiActions_data()
    {
        QTest::addColumn<long>("flags");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("tally");
        QTest::newRow("flags 0") << 0L << false << false;
        // The value 2 admits gpi::start but not the tally action, while 4 admits both. The last
        // row, 6 = 2 | 4, therefore gives the same result as 4 alone.
        QTest::newRow("flags 2") << 2L << true << false;
        QTest::newRow("flags 4") << 4L << true << true;
        QTest::newRow("flags 6") << 6L << true << true;
    }

    void shouldFilterGpiActions()
    {
        QFETCH(long, flags);
        QFETCH(bool, start);
        QFETCH(bool, tally);
        QTreeWidget tree;
        Oxa_ActionTreeUtil util;
        util.setupTree(&tree, {}, flags);
        QCOMPARE(util.findNode("gpi::start") != nullptr, start);
        QCOMPARE(util.findNode("gpi::tally::red") != nullptr, tally);
        QVERIFY(!util.findNode("station::reload"));
    }

    void shouldExpandExactlyTheGivenPath()
    {
        QTreeWidget tree;
        Oxa_ActionTreeUtil util;
        // The path names the inner branch only, yet its parent Playlist is opened with it. The
        // sibling View stays closed.
        util.setupTree(&tree, {"Playlist.Edit"}, 0);
        QCOMPARE(outline(tree), QStringLiteral("Playlist+(Edit+(Copy,Cut),View(Zoom))"));
        QTreeWidget all;
        // Flag 1 expands all branches without any path given. The temporary util is gone after
        // this statement, but the tree keeps its nodes for the outline.
        Oxa_ActionTreeUtil().setupTree(&all, {}, 1);
        QCOMPARE(outline(all), QStringLiteral("Playlist+(Edit+(Copy,Cut),View+(Zoom))"));
    }

    void shouldReuseNodesOnASecondSetup()
    {
        QTreeWidget tree;
        Oxa_ActionTreeUtil util;
        util.setupTree(&tree, {}, 0);
        QTreeWidgetItem* before = util.findNode("playlist::edit::cut");
        util.setupTree(&tree, {}, 0);
        // The same pointer means the node was kept, so an item held across a second setup stays
        // usable. The outline below shows that nothing was added twice.
        QCOMPARE(util.findNode("playlist::edit::cut"), before);
        QCOMPARE(outline(tree), QStringLiteral("Playlist(Edit(Copy,Cut),View(Zoom))"));
    }

    void shouldBuildMenusFromIDs()
    {
        QMenu menu;
        Oxa_ActionMenuFactory().addActions(&menu, {"separator", "no::such::action", "playlist::edit::cut"});
        const auto actions = menu.actions();
        // Three IDs give two entries, because the unknown one is skipped without leaving a gap.
        QCOMPARE(actions.size(), 2);
        QVERIFY(actions[0]->isSeparator());
        QCOMPARE(actions[0]->parent(), &menu);
        // The menu shows the store's own action, not a copy, so a change to that action reaches
        // the menu.
        QCOMPARE(actions[1], Oxa_ActionStore::getInstance()->getAction("playlist::edit::cut"));
    }

    void shouldShowDiagnosticActionsForAWhile()
    {
        QMenu menu;
        Oxa_ActionMenuFactory factory;
        factory.addActions(&menu, {"playlist::edit::copy", "separator_diagnostics", "station::reload"});
        // The entries keep the order of the IDs: 0 is Copy, 1 the diagnostic separator, 2 the
        // reload action.
        QAction* separator = menu.actions().at(1);
        QAction* reload = Oxa_ActionStore::getInstance()->getAction("station::reload");
        QVERIFY(separator->isSeparator());
        QCOMPARE(separator->parent(), nullptr); // entered in the store, detached
        QVERIFY(!separator->isVisible());
        QVERIFY(!reload->isVisible());

        auto* diagnostics = Oxa_ActionOptionsEphemeral::instance();
        QSignalSpy hidden(diagnostics, &Oxa_ActionOptionsEphemeral::hideDiagnostics);
        // The interval is 100 milliseconds. What was hidden becomes visible within this call, as
        // the checks below run without an event loop in between.
        diagnostics->showDiagnosticActions(100);
        QVERIFY(diagnostics->shouldShowDiagnosticActions());
        QVERIFY(separator->isVisible());
        QVERIFY(reload->isVisible());
        QVERIFY(menu.actions().at(0)->isVisible());

        // The interval ends through the event loop, which this wait runs. The limit of 2000
        // milliseconds leaves a slow machine plenty of room.
        QVERIFY(hidden.wait(2000));
        QCOMPARE(hidden.count(), 1);
        QVERIFY(!diagnostics->shouldShowDiagnosticActions());
        QVERIFY(!separator->isVisible());
        QVERIFY(!reload->isVisible());
        QVERIFY(menu.actions().at(0)->isVisible());
    }

    void shouldRestartTheIntervalWhenShownAgain()
    {
        auto* diagnostics = Oxa_ActionOptionsEphemeral::instance();
        QSignalSpy hidden(diagnostics, &Oxa_ActionOptionsEphemeral::hideDiagnostics);
        diagnostics->showDiagnosticActions(1000);
        QTest::qWait(100);
        // Shown again at about 100 ms, so the end moves from 1000 to about 5100 ms. The check
        // follows at about 1400 ms, between the two.
        diagnostics->showDiagnosticActions(5000);
        QTest::qWait(1300); // past the first interval
        QCOMPARE(hidden.count(), 0); // the first interval was replaced
        QVERIFY(diagnostics->shouldShowDiagnosticActions());
        // Hiding by hand emits the signal at once, and it leaves the shared switch off for
        // whatever runs next.
        diagnostics->hideDiagnosticActions();
        QCOMPARE(hidden.count(), 1);
    }
};

QTEST_MAIN(tst_Oxa_ActionTreeUtil)
#include "tst_Oxa_ActionTreeUtil.moc"
