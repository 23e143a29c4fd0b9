// Action records, actions and the store.

#include "action/Oxa_Action.h"
#include "action/Oxa_ActionData.h"
#include "action/Oxa_ActionOptionsEphemeral.h"
#include "action/Oxa_ActionStore.h"
#include "util/Oxa_Resource.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

using namespace pelk::oxa::ui::action;

namespace {

// Turns the outcome of a registration into a string the tests can compare: the message of the
// std::invalid_argument that add() threw, or a null string when the action was accepted. An
// exception of another type passes through and fails the test.
QString addError(QAction* action)
{
    try {
        Oxa_ActionStore::getInstance()->add(action);
    } catch (const std::invalid_argument& e) {
        return QString::fromStdString(e.what());
    }
    return QString();
}

} // namespace

// The tests share one store for the whole run, and an ID entered there stays taken even after its
// action is destroyed. Each test that registers something therefore uses IDs of its own
// (test::dup, test::gone, thread::...), and a new test must not reuse one of them.
class tst_Oxa_ActionStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_resources;

private Q_SLOTS:
    void initTestCase()
    {
        // The action icons live under the resource path; one exists.
        QVERIFY(QDir().mkpath(m_resources.filePath("pelk_oxa_ui_actions/playlist")));
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::darkGreen);
        // The path mirrors the action ID: "playlist::cut" finds its icon in playlist/cut.png.
        // shouldBuildActionsFromTheirID relies on this file, and on there being none for
        // "playlist::nothing".
        QVERIFY(icon.save(m_resources.filePath("pelk_oxa_ui_actions/playlist/cut.png")));
        // QTemporaryDir::path() ends without a slash, so one is appended. The directory is a
        // member, so the icon stays on disk until the test object is destroyed.
        Oxa_Resource::setResourcePath(m_resources.path() + '/');
    }

    void shouldDefaultToAnInvalidRecord()
    {
        const Oxa_ActionData none;
        QVERIFY(!none.isValid());
        QCOMPARE(none.getGPI(), -1);
        QCOMPARE(none.getKeypadKey(), -1);
        QCOMPARE(none.getFlags(), 0L);
        Oxa_ActionData data("playlist::cut", "Playlist.Edit.Cut", 6);
        data.setGPI(3);
        // Copied between the two setters: the copy must have the GPI of 3 set before it, but not
        // the keypad key of 9 set after it.
        const Oxa_ActionData copy = data;
        data.setKeypadKey(9);
        QCOMPARE(copy.getGPI(), 3);
        QCOMPARE(copy.getKeypadKey(), -1);
        QCOMPARE(copy.getFlags(), 6L);
        QVERIFY(QMetaType::fromName("pelk_oxa_ui_action_Oxa_ActionData") == QMetaType::fromType<Oxa_ActionData>());
    }

    void shouldMakeUniqueSeparatorRecords()
    {
        const auto a = Oxa_ActionData::makeSeparatorData(1);
        const auto b = Oxa_ActionData::makeSeparatorData(0);
        QVERIFY(a.getID() != b.getID());
        QVERIFY(QString::fromStdString(a.getID()).startsWith('{'));
        // QUuid::fromString gives a null UUID for text it can't parse, so this shows that the
        // whole ID is well formed, not just its opening brace.
        QCOMPARE(QUuid::fromString(QString::fromStdString(a.getID())).isNull(), false);
        QCOMPARE(a.getName(), QStringLiteral("separator"));
        QCOMPARE(a.getFlags(), 1L);
    }

    void shouldRefuseBadActionsWithTheirMessages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("null") << 0 << "Null action";
        // No branch of the test handles kind 1, so the action keeps the invalid QVariant it was
        // created with.
        QTest::newRow("data never set") << 1 << "Action's data() property is not valid.";
        QTest::newRow("null data") << 2 << "Action's data() property is not null.";
        QTest::newRow("plain string") << 3 << "Must first set the action's data() property to a Oxa_ActionData.";
        QTest::newRow("invalid record") << 4 << "Must first set the action's data() property to a Oxa_ActionData.";
        QTest::newRow("null string") << 5 << "Action's data() property is not null.";
        QTest::newRow("null byte array") << 6 << "Action's data() property is not null.";
        // QStringLiteral("") is empty but not null. It therefore gets the message for a wrong
        // type, while the null QString of kind 5 gets the one for null data.
        QTest::newRow("empty string") << 7 << "Must first set the action's data() property to a Oxa_ActionData.";
    }

    void shouldRefuseBadActionsWithTheirMessages()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        // Taken before the attempt, since other tests may already have filled the store. The same
        // list afterwards shows that a refused action leaves no ID behind.
        const auto idsBefore = Oxa_ActionStore::getInstance()->getActionIDs();
        QAction action(QStringLiteral("bad"));
        // A variant made from nullptr is valid yet null, which sets it apart from data that was
        // never set.
        if (kind == 2)
            action.setData(QVariant::fromValue(nullptr));
        if (kind == 3)
            action.setData(QStringLiteral("playlist::cut"));
        if (kind == 4)
            action.setData(Oxa_ActionData().toVariant());
        if (kind == 5)
            action.setData(QVariant(QString()));
        if (kind == 6)
            action.setData(QVariant(QByteArray()));
        if (kind == 7)
            action.setData(QVariant(QStringLiteral("")));
        QCOMPARE(addError(kind == 0 ? nullptr : &action), message);
        QCOMPARE(Oxa_ActionStore::getInstance()->getActionIDs(), idsBefore);
    }

    void shouldKeepTheFirstOfTwoActionsWithOneID()
    {
        auto* first = new Oxa_Action("test::dup", "Test.Dup", "First", QString(), 0);
        auto* second = new Oxa_Action("test::dup", "Test.Dup", "Second", QString(), 0);
        // Destroyed at the end of the test together with any children it still has. If add() did
        // not detach the first action, the store would lose it here.
        QObject owner;
        first->setParent(&owner);
        QCOMPARE(addError(first), QString());
        QCOMPARE(first->parent(), nullptr); // detached: it outlives the widget that made it
        QCOMPARE(addError(second), QStringLiteral("Non-unique action ID: 'test::dup'."));
        QCOMPARE(Oxa_ActionStore::getInstance()->getAction("test::dup"), first);
        // The refused action has no parent and was not taken in, so the test deletes it. The first
        // one stays alive as the registered action.
        delete second;
    }

    void shouldReadDestroyedActionsAsNullButKeepTheirIDs()
    {
        auto* action = new Oxa_Action("test::gone", "Test.Gone", "Gone", QString(), 0);
        Oxa_ActionStore::getInstance()->add(action);
        // Deleted without telling the store, which must then answer null instead of handing out a
        // dangling pointer.
        delete action;
        QVERIFY(!Oxa_ActionStore::getInstance()->getAction("test::gone"));
        const auto ids = Oxa_ActionStore::getInstance()->getActionIDs();
        QVERIFY(std::find(ids.begin(), ids.end(), "test::gone") != ids.end());
        QVERIFY(std::is_sorted(ids.begin(), ids.end()));
        // Registering the ID again is still refused.
        auto* again = new Oxa_Action("test::gone", "Test.Gone", "Gone", QString(), 0);
        QCOMPARE(addError(again), QStringLiteral("Non-unique action ID: 'test::gone'."));
        delete again;
        const auto actions = Oxa_ActionStore::getInstance()->getActions();
        // One entry for each ID, so the destroyed action still counts in the list of actions.
        QCOMPARE(actions.size(), qsizetype(ids.size()));
    }

    void shouldBuildActionsFromTheirID()
    {
        // Built on the stack and not registered: icon, tooltip and name come from the
        // constructor's arguments alone.
        Oxa_Action cut("playlist::cut", "Playlist.Edit.Cut", "Cut", "Cut the selection", 0);
        QVERIFY(!cut.icon().isNull());
        QCOMPARE(cut.toolTip(), QStringLiteral("Cut the selection"));
        QCOMPARE(getOxaActionName(&cut), QStringLiteral("Playlist.Edit.Cut"));
        QVERIFY(cut.isVisible());

        Oxa_Action missing("playlist::nothing", "Playlist.Nothing", "Nothing", QString(), 0);
        QVERIFY(missing.icon().isNull());

        // Flag 1 marks a diagnostic action: its text gets the "Diagnostic: " prefix and it starts
        // hidden.
        Oxa_Action reload("station::reload", "Station.Reload", "Reload", QString(), 1);
        QCOMPARE(reload.text(), QStringLiteral("Diagnostic: Reload"));
        QVERIFY(!reload.isVisible());
        QCOMPARE(getOxaActionFlags(&reload), 1L);
    }

    void shouldReadRecordsOfAnyAction()
    {
        QVERIFY(getOxaActionName(nullptr).isEmpty());
        QVERIFY(getOxaActionNameForDiagnostics(nullptr).isEmpty());
        QAction plain(QStringLiteral("Plain text"));
        QVERIFY(getOxaActionName(&plain).isEmpty());
        QCOMPARE(getOxaActionNameForDiagnostics(&plain), QStringLiteral("Plain text"));
        QCOMPARE(getOxaActionFlags(&plain), 0L);
        QVERIFY(shouldBeVisibleImpl(&plain));
        // The record has flags but no name, so the name for diagnostics still falls back to the
        // action's text.
        plain.setData(Oxa_ActionData("x", QString(), 1).toVariant());
        QCOMPARE(getOxaActionNameForDiagnostics(&plain), QStringLiteral("Plain text"));
        QVERIFY(!shouldBeVisibleImpl(&plain));
        update(&plain);
        QVERIFY(!plain.isVisible());
    }

    void shouldStayConsistentForReadersOnOtherThreads()
    {
        // Readers on four threads while the GUI thread adds 2,000 actions: every snapshot is sorted,
        // only grows, and agrees with itself; nobody deadlocks.
        auto* store = Oxa_ActionStore::getInstance();
        std::atomic<bool> stop{false};
        std::atomic<int> inconsistent{0};
        std::atomic<long> reads{0};
        // Counts the passes that really looked up a living action, so that the test can't succeed
        // without having made that check.
        std::atomic<long> livingChecks{0};
        std::vector<std::thread> readers;
        for (int t = 0; t < 4; ++t) {
            readers.emplace_back([&] {
                std::size_t seen = 0;
                while (!stop) {
                    const auto ids = store->getActionIDs();
                    const auto actions = store->getActions();
                    // The IDs are read before the actions and the store only grows, so the second
                    // list may be longer but not shorter. With 5 IDs read and 2 actions added in
                    // between, 7 actions are fine and 4 would be a fault.
                    if (!std::is_sorted(ids.begin(), ids.end()) || ids.size() < seen
                        || std::size_t(actions.size()) < ids.size())
                        ++inconsistent;
                    seen = ids.size();
                    // A registered, living action must be found: the newest one this snapshot lists.
                    const auto newest = std::find_if(ids.rbegin(), ids.rend(),
                                                     [](const std::string& id) { return id.rfind("thread::", 0) == 0; });
                    // The search runs backwards through a sorted list, so it stops at the highest
                    // thread:: number. Early snapshots may hold none yet.
                    if (newest != ids.rend()) {
                        ++livingChecks;
                        if (!store->getAction(*newest))
                            ++inconsistent;
                    }
                    ++reads;
                }
            });
        }
        // Owns the actions while the readers look them up. It may be cleared only after the
        // readers are joined, or a lookup could rightly find null and be counted as inconsistent.
        std::vector<std::unique_ptr<Oxa_Action>> actions;
        for (int i = 0; i < 2000; ++i) {
            // Starting at 10000 keeps all numbers at five digits, so the text order of the IDs is
            // also the order in which they were added.
            actions.emplace_back(new Oxa_Action("thread::" + std::to_string(10000 + i), "Thread.Action", "A", QString(), 0));
            store->add(actions.back().get());
        }
        // Adding may finish before the readers have done much, so they are kept going until at
        // least 200 passes and 50 lookups have happened.
        while (reads < 200 || livingChecks < 50)
            std::this_thread::yield();
        stop = true;
        for (auto& r : readers)
            r.join();
        QCOMPARE(inconsistent.load(), 0);
        // The last action has i = 1999, hence 10000 + 1999 = 11999.
        QCOMPARE(store->getAction("thread::11999"), actions.back().get());
        actions.clear();
        QVERIFY(!store->getAction("thread::11999"));
    }
};

QTEST_MAIN(tst_Oxa_ActionStore)
#include "tst_Oxa_ActionStore.moc"
