// Providers, the store adapter and the provider registry.

#include "base/options/OptionsStoreAdapter.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "base/options/Oxa_PracticalOptionsProvider.h"

#include <QColor>
#include <QSignalSpy>
#include <QtTest>

using namespace pelk::oxa::ui::base::options;

namespace {

// A store that remembers what it was asked and told.
class RecordingStore : public Oxa_IOptionsStore
{
public:
    // Tests fill this directly to prepare a load, which leaves no trace in calls.
    Oxa_OptionsHash values;
    QStringList calls;
    QVariant getOption(QString key, QVariant defaultValue) override
    {
        // Logged before the lookup, so a key that is asked for but not stored shows up too.
        calls << "get " + key;
        return values.value(key, defaultValue);
    }
    void setOption(QString key, QVariant value) override
    {
        calls << "set " + key;
        values.insert(key, value);
    }
    void setOptions(Oxa_OptionsHash) override {}
};

// Holds two keys of different types, the number A and the colour B, so that loading has to convert
// each in its own way. With a journal it also records the order of hooks and setOption calls.
class TestProvider : public Oxa_PracticalOptionsProvider
{
public:
    // The virtual call resolves to this class's own restoreDefaults, since the object under
    // construction is a TestProvider by then. m_journal must be set first because setOption reads
    // it. With a journal, construction already leaves two entries, "setOption A" and "setOption
    // B".
    explicit TestProvider(QStringList* journal = nullptr) : m_journal(journal) { restoreDefaults(); }
    QString providerName() override { return QStringLiteral("pelk/test/TestProvider"); }
    void restoreDefaults() override
    {
        setOption("A", 1);
        setOption("B", QColor(Qt::red));
    }
    void setOption(QString key, QVariant value) override
    {
        if (m_journal)
            *m_journal << "setOption " + key;
        Oxa_PracticalOptionsProvider::setOption(key, value);
    }

protected:
    void preToStore() override
    {
        if (m_journal)
            *m_journal << "preToStore";
    }
    void postFromStore() override
    {
        if (m_journal)
            *m_journal << "postFromStore";
    }

private:
    // Not owned and may be null; a journal that is passed in must outlive the provider.
    QStringList* m_journal;
};

// Sets no options at all, to show that the hooks do not depend on there being keys to transfer.
class EmptyProvider : public Oxa_PracticalOptionsProvider
{
public:
    QStringList journal;
    QString providerName() override { return QStringLiteral("empty"); }

protected:
    void preToStore() override { journal << "pre"; }
    void postFromStore() override { journal << "post"; }
};

// Keeps everything in one flat map under "provider|profile|key", so a test can read from the key
// which name and profile a call arrived with.
class Repository : public Oxa_AbstractOptionsRepository
{
public:
    QMap<QString, QVariant> values;
    QStringList profileList() override { return {}; }
    void setOption(QString provider, QString profile, QString key, QVariant value) override
    {
        values.insert(provider + '|' + profile + '|' + key, value);
    }
    QVariant getOption(QString provider, QString profile, QString key, QVariant defaultValue) override
    {
        return values.value(provider + '|' + profile + '|' + key, defaultValue);
    }
};

// The function-local static is built on the first call and then stays the same object, so tests
// can compare its address. The creators below return that address, and whoever receives it must
// not delete it.
TestProvider& first()
{
    static TestProvider p;
    return p;
}
TestProvider& second()
{
    static TestProvider p;
    return p;
}
Oxa_AbstractOptionsProvider* makeFirst()
{
    return &first();
}
Oxa_AbstractOptionsProvider* makeSecond()
{
    return &second();
}

} // namespace

class tst_options_providers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldReadOnlyTheKeysItHolds()
    {
        TestProvider provider;
        RecordingStore store;
        store.values.insert("B", QColor(Qt::blue));
        // The provider does not hold C, so this value must be neither asked for nor taken over. A
        // is the opposite case: held but not stored, so it stays 1.
        store.values.insert("C", 3);
        provider.fromStore(store);
        QCOMPARE(provider.getOption("A", -1), QVariant(1));
        QCOMPARE(provider.getOption("B", QVariant()).value<QColor>(), QColor(Qt::blue));
        QCOMPARE(provider.getOption("C", "absent"), QVariant("absent"));
        // Sorted because the order in which the keys are read is not part of what is checked.
        store.calls.sort();
        QCOMPARE(store.calls, (QStringList{"get A", "get B"}));
    }

    void shouldNotAddKeysByReading()
    {
        TestProvider provider;
        // The fallback is returned but must not be kept: the store written below gets A and B
        // only, hence the size of 2.
        QCOMPARE(provider.getOption("X", 42), QVariant(42));
        RecordingStore store;
        provider.toStore(store);
        QVERIFY(!store.values.contains("X"));
        QCOMPARE(store.values.size(), 2);
    }

    void shouldIgnoreSetOptions()
    {
        TestProvider provider;
        // Neither the held key A nor the unknown key Z may change; bulk setting has no effect here
        // or in the adapter below.
        provider.setOptions({{"A", 99}, {"Z", 1}});
        QCOMPARE(provider.getOption("A", -1), QVariant(1));
        QCOMPARE(provider.getOption("Z", -1), QVariant(-1));
        Repository repository;
        OptionsStoreAdapter adapter(repository, "p", "");
        adapter.setOptions({{"A", 99}});
        QVERIFY(repository.values.isEmpty());
    }

    void shouldKeepHeldValueWhenStoredOneIsUnreadable_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expectedA");
        QTest::addColumn<QColor>("expectedB");
        // Each row stores one text under both keys. "7" reads as a number but not as a colour, so
        // A becomes 7 while B stays red.
        QTest::newRow("text numbers convert") << QVariant("7") << QVariant(7) << QColor(Qt::red);
        QTest::newRow("words do not") << QVariant("seven") << QVariant(1) << QColor(Qt::red);
        // The reverse of the first row: no number, so A stays 1, but a valid colour, so B turns
        // green.
        QTest::newRow("colour name converts") << QVariant("#00ff00") << QVariant(1) << QColor(Qt::green);
    }

    void shouldKeepHeldValueWhenStoredOneIsUnreadable()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expectedA);
        QFETCH(QColor, expectedB);
        TestProvider provider;
        RecordingStore store;
        store.values.insert("A", stored);
        store.values.insert("B", stored);
        provider.fromStore(store);
        QCOMPARE(provider.getOption("A", QVariant()), expectedA);
        QCOMPARE(provider.getOption("B", QVariant()).value<QColor>(), expectedB);
    }

    void shouldCallTheHooksAroundTransfers()
    {
        QStringList journal;
        TestProvider provider(&journal);
        // Drops the two entries logged while the defaults were set, so that preToStore can be the
        // first one.
        journal.clear();
        RecordingStore store;
        provider.toStore(store);
        QCOMPARE(journal.first(), QStringLiteral("preToStore"));
        journal.clear();
        provider.fromStore(store);
        QCOMPARE(journal.last(), QStringLiteral("postFromStore"));
        // The store was filled by toStore above, so the three entries are one setOption each for A
        // and B, then the hook.
        QCOMPARE(journal.size(), 3); // each loaded value passes the virtual setOption
        EmptyProvider empty;
        empty.toStore(store);
        empty.fromStore(store);
        // One entry per transfer: preToStore belongs to writing and postFromStore to reading, and
        // each runs even with no keys.
        QCOMPARE(empty.journal, (QStringList{"pre", "post"}));
    }

    void shouldEmitViewSignals()
    {
        TestProvider provider;
        // The spies have to exist before the calls below, as they count only what is emitted after
        // they connect.
        QSignalSpy apply(&provider, &Oxa_PracticalOptionsProvider::applyUpdatedOptions);
        QSignalSpy gather(&provider, &Oxa_PracticalOptionsProvider::gatherOptions);
        provider.optionsUpdated();
        provider.captureOptions();
        QCOMPARE(apply.count(), 1);
        QCOMPARE(gather.count(), 1);
    }

    void shouldForwardAdapterCallsUnderItsNameAndProfile()
    {
        Repository repository;
        OptionsStoreAdapter adapter(repository, "pelk/x", "studio");
        adapter.setOption("k", 5);
        // Provider name and profile come from the adapter's constructor and only "k" from the
        // call. Reading goes through the same composed key, which is why the 5 is found again.
        QCOMPARE(repository.values.keys(), QStringList{"pelk/x|studio|k"});
        QCOMPARE(adapter.getOption("k", 0), QVariant(5));
        QCOMPARE(adapter.getOption("missing", "d"), QVariant("d"));
    }

    void shouldLetTheLaterCreatorWin()
    {
        // The registry is static and shared by the whole process, so this name must not be used by
        // another test that runs earlier.
        QVERIFY(!Oxa_OptionsProviderFactory::hasProvider("pelk/test/Twice"));
        QVERIFY(!Oxa_OptionsProviderFactory::getProvider("pelk/test/Twice"));
        QVERIFY(Oxa_OptionsProviderFactory::registerProvider("pelk/test/Twice", makeFirst));
        // Replacing a creator also reports true, so the return value does not tell a new name from
        // a known one.
        QVERIFY(Oxa_OptionsProviderFactory::registerProvider("pelk/test/Twice", makeSecond));
        QCOMPARE(Oxa_OptionsProviderFactory::registeredIds().count("pelk/test/Twice"), 1);
        QCOMPARE(Oxa_OptionsProviderFactory::getProvider("pelk/test/Twice"), &second());
        // Repeated lookups give the same object, unlike the panel provider registry, which creates
        // a new one on each call.
        QCOMPARE(Oxa_OptionsProviderFactory::getProvider("pelk/test/Twice"),
                 Oxa_OptionsProviderFactory::getProvider("pelk/test/Twice"));
    }
};

// A core application is enough, since QColor is a plain value type that needs no GUI application.
QTEST_GUILESS_MAIN(tst_options_providers)
#include "tst_options_providers.moc"
