// The panel registries and the panel providers of the channel and inventory explorer modules.

#include "base/options/Oxa_OptionsPanelProviderFactory.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "channel/Oxa_ChannelPanelProvider.h"
#include "inventory/explorer/Oxa_InventoryPanelProvider.h"

#include <QtTest>

#include <memory>

using namespace pelk::oxa::ui;
using base::options::Oxa_OptionsPanelProviderFactory;

namespace {

// Gives the inventory provider a creator function to match the static create of the channel
// provider. The object is new on each call and the caller must delete it.
base::options::Oxa_AbstractOptionsPanelProvider* makeInventoryPanels()
{
    return new inventory::explorer::Oxa_InventoryPanelProvider;
}

} // namespace

// QtTest runs these slots in declaration order within one process. The first one fills the static
// registry, but the later ones build their providers directly and do not depend on what it left
// there.
class tst_options_panels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldCreateANewPanelProviderEachTime()
    {
        const QString name = "pelk/oxa/ui/inventory/explorer/Oxa_InventoryExplorerOptionsProvider";
        Oxa_OptionsPanelProviderFactory::registerProvider(name, &channel::Oxa_ChannelPanelProvider::create);
        // Same name, different creator: the checks below expect one id, not two, and the second
        // creator in force.
        Oxa_OptionsPanelProviderFactory::registerProvider(name, makeInventoryPanels);
        QCOMPARE(Oxa_OptionsPanelProviderFactory::registeredIds().count(name), 1);
        // Both objects are kept alive until the comparison, so equal addresses could only mean a
        // shared instance.
        std::unique_ptr<base::options::Oxa_AbstractOptionsPanelProvider> a(Oxa_OptionsPanelProviderFactory::createProvider(name));
        std::unique_ptr<base::options::Oxa_AbstractOptionsPanelProvider> b(Oxa_OptionsPanelProviderFactory::createProvider(name));
        QVERIFY(a && b && a.get() != b.get());
        QVERIFY(dynamic_cast<inventory::explorer::Oxa_InventoryPanelProvider*>(a.get())); // the later creator
        // An unknown name yields null instead of a fallback provider.
        QVERIFY(!Oxa_OptionsPanelProviderFactory::createProvider("never registered"));
    }

    void shouldRegisterOnePageEach_data()
    {
        // Selects which provider the test builds; the other two columns are what its page must
        // report.
        QTest::addColumn<bool>("inventory");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("module");
        QTest::newRow("inventory") << true << "Inventory" << "pelk/oxa/ui/inventory/explorer/Oxa_InventoryExplorerOptionsProvider";
        QTest::newRow("channel") << false << "Channel/Appearance" << "pelk/oxa/ui/channel/Oxa_ChannelOptionsProvider";
    }

    void shouldRegisterOnePageEach()
    {
        QFETCH(bool, inventory);
        QFETCH(QString, path);
        QFETCH(QString, module);
        std::unique_ptr<base::options::Oxa_AbstractOptionsPanelProvider> provider(
            inventory ? makeInventoryPanels() : channel::Oxa_ChannelPanelProvider::create());
        const auto pages = provider->registerPanels();
        // QCOMPARE leaves the test on failure, so the indexing below is reached only when there is
        // exactly one page.
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].pagePath, path);
        std::unique_ptr<base::options::Oxa_AbstractOptionsPanel> page(pages[0].creator());
        // The unique_ptr owns the page, so no parent may own it as well.
        QVERIFY(!page->parent());
        QCOMPARE(page->getModuleName(), module);
    }
};

QTEST_MAIN(tst_options_panels)
#include "tst_options_panels.moc"
