// Panel registries, the module loader, and the inventory and channel options with their pages.

#include "ModalDriver.h"

#include "base/options/Oxa_OptionsPanelProviderFactory.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "channel/Oxa_ChannelAppearancePanel.h"
#include "channel/Oxa_ChannelModuleLoader.h"
#include "channel/Oxa_ChannelOptionsProvider.h"
#include "channel/Oxa_ChannelPanelProvider.h"
#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"
#include "inventory/explorer/Oxa_InventoryOptionsPanel.h"
#include "inventory/explorer/Oxa_InventoryPanelProvider.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace pelk::oxa::ui;
using base::options::Oxa_OptionsPanelProviderFactory;
using base::options::Oxa_OptionsProviderFactory;
using channel::Oxa_ChannelOptionsProvider;
using inventory::explorer::Oxa_InventoryExplorerOptionsProvider;

namespace {

const char kChannel[] = "pelk/oxa/ui/channel/Oxa_ChannelOptionsProvider";

base::options::Oxa_AbstractOptionsPanelProvider* makeInventoryPanels()
{
    return new inventory::explorer::Oxa_InventoryPanelProvider;
}

QColor iconColour(QPushButton* button)
{
    return button->icon().pixmap(8, 8).toImage().pixelColor(4, 4);
}

} // namespace

class tst_options_panels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldLoadTheChannelModuleOnce()
    {
        QVERIFY(!Oxa_OptionsProviderFactory::hasProvider(kChannel));
        channel::Oxa_ChannelModuleLoader::instance()->load();
        channel::Oxa_ChannelModuleLoader::instance()->load();
        QCOMPARE(Oxa_OptionsProviderFactory::registeredIds().count(kChannel), 1);
        QCOMPARE(Oxa_OptionsPanelProviderFactory::registeredIds().count(kChannel), 1);
        QCOMPARE(Oxa_OptionsProviderFactory::getProvider(kChannel), &Oxa_ChannelOptionsProvider::instance());
        channel::Oxa_ChannelModuleLoader::instance()->unload(nullptr);
        QVERIFY(Oxa_OptionsProviderFactory::hasProvider(kChannel));
    }

    void shouldCreateANewPanelProviderEachTime()
    {
        const QString name = "pelk/oxa/ui/inventory/explorer/Oxa_InventoryExplorerOptionsProvider";
        Oxa_OptionsPanelProviderFactory::registerProvider(name, &channel::Oxa_ChannelPanelProvider::create);
        Oxa_OptionsPanelProviderFactory::registerProvider(name, makeInventoryPanels);
        QCOMPARE(Oxa_OptionsPanelProviderFactory::registeredIds().count(name), 1);
        std::unique_ptr<base::options::Oxa_AbstractOptionsPanelProvider> a(Oxa_OptionsPanelProviderFactory::createProvider(name));
        std::unique_ptr<base::options::Oxa_AbstractOptionsPanelProvider> b(Oxa_OptionsPanelProviderFactory::createProvider(name));
        QVERIFY(a && b && a.get() != b.get());
        QVERIFY(dynamic_cast<inventory::explorer::Oxa_InventoryPanelProvider*>(a.get())); // the later creator
        QVERIFY(!Oxa_OptionsPanelProviderFactory::createProvider("never registered"));
    }

    void shouldRegisterOnePageEach_data()
    {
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
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].pagePath, path);
        std::unique_ptr<base::options::Oxa_AbstractOptionsPanel> page(pages[0].creator());
        QVERIFY(!page->parent());
        QCOMPARE(page->getModuleName(), module);
    }

    void shouldStartTheInventoryProviderOnItsDefaults()
    {
        auto& p = Oxa_InventoryExplorerOptionsProvider::instance();
        QCOMPARE(p.providerName(), QStringLiteral("pelk/oxa/ui/inventory/explorer/Oxa_InventoryExplorerOptionsProvider"));
        QCOMPARE(p.getOption("inventoryexplorer/showdetails", QVariant()), QVariant(false));
        QCOMPARE(p.getOption("inventoryexplorer/showavailability", QVariant()), QVariant(true));
        QCOMPARE(p.getOption("inventoryexplorer/showdevices", QVariant()), QVariant(false));
        QCOMPARE(p.getOption("inventoryexplorer/showwarnings", QVariant()), QVariant(true));
        QCOMPARE(p.getOption("inventoryexplorer/splittersizes", QVariant()), QVariant(QStringList()));
        QCOMPARE(p.getOption("inventoryexplorer/font", QVariant()).value<QFont>().pointSize(), 8);
        QCOMPARE(p.getOption("inventoryexplorer/column/slug/width", QVariant()), QVariant(150));
        QCOMPARE(p.getOption("inventoryexplorer/column/ripplegroups/order1", QVariant()), QVariant(8));
        QCOMPARE(p.getOption("inventoryexplorer/column/_sort/column", QVariant()), QVariant(3));
        QCOMPARE(p.getOption("inventoryexplorer/column/_sort/order", QVariant()), QVariant(0));
        QCOMPARE(p.getOption("inventoryexplorer/detailcolumn/devices/width", QVariant()), QVariant(100));
        QCOMPARE(p.getOption("inventoryexplorer/detailcolumn/devices/order1", QVariant()), QVariant(2));
        QVERIFY(!p.getOption("inventoryexplorer/detailcolumn/_sort/column", QVariant()).isValid());
        QCOMPARE(p.columnHelper.getOption(4, "width"), QVariant(71)); // the helper reads the singleton
    }

    void shouldRestoreTheInventoryDefaults()
    {
        auto& p = Oxa_InventoryExplorerOptionsProvider::instance();
        const QStringList columns{"status", "protection", "id", "slug", "duration", "format", "lastmodified",
                                  "channelgroup", "ripplegroups"};
        for (const QString& c : columns)
            p.columnHelper.setOption(c, "width", 5);
        p.columnHelper.setSortByColumnOption(0, Qt::DescendingOrder);
        p.restoreDefaults();
        QList<int> widths;
        for (const QString& c : columns)
            widths << p.columnHelper.getOption(c, "width").toInt();
        QCOMPARE(widths, (QList<int>{42, 42, 42, 150, 71, 50, 50, 50, 50}));
        QCOMPARE(p.getOption("inventoryexplorer/column/_sort/column", QVariant()), QVariant(3));
        QCOMPARE(p.getOption("inventoryexplorer/column/_sort/order", QVariant()), QVariant(0));
    }

    void shouldBuildTheInventoryFormAsDesigned()
    {
        inventory::explorer::Oxa_InventoryOptionsPanel panel;
        QCOMPARE(panel.objectName(), QStringLiteral("InventoryOptionsPanelClass"));
        QCOMPARE(panel.windowTitle(), QStringLiteral("InventoryOptionsPanel"));
        QCOMPARE(panel.maximumSize(), QSize(440, 400));
        QCOMPARE(panel.findChild<QGroupBox*>("m_inventoryFont")->title(), QStringLiteral("Inventory"));
        QCOMPARE(panel.findChild<QGroupBox*>("gb_Warning")->title(), QStringLiteral("Warning Icons"));
        QCOMPARE(panel.findChild<QPushButton*>("btnFont")->text(), QStringLiteral("Change..."));
        QCOMPARE(panel.findChild<QCheckBox*>("cb_ShowWarning")->text(),
                 QStringLiteral("Present warning with partial availability"));
        QVERIFY(panel.findChild<QLineEdit*>("txtFont")->text().isEmpty()); // empty until fromStore
    }

    void shouldEditTheInventoryFontAndWarning()
    {
        auto& p = Oxa_InventoryExplorerOptionsProvider::instance();
        p.restoreDefaults();
        inventory::explorer::Oxa_InventoryOptionsPanel panel;
        panel.fromStore();
        auto* txtFont = panel.findChild<QLineEdit*>("txtFont");
        auto* sample = panel.findChild<QLabel*>("lblSample");
        auto* warning = panel.findChild<QCheckBox*>("cb_ShowWarning");
        QVERIFY(warning->isChecked());
        QVERIFY(txtFont->text().endsWith(", 8 pt"));
        const QString before = txtFont->text();

        // Cancelled: nothing changes.
        ModalDriver cancel([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        panel.findChild<QPushButton*>("btnFont")->click();
        QVERIFY(cancel.handled());
        QCOMPARE(txtFont->text(), before);

        // Confirmed with a 15-point font.
        ModalDriver accept([](QWidget* modal) {
            auto* dialog = qobject_cast<QFontDialog*>(modal);
            QFont font = dialog->currentFont();
            font.setPointSize(15);
            dialog->setCurrentFont(font);
            dialog->accept();
        });
        panel.findChild<QPushButton*>("btnFont")->click();
        QVERIFY(accept.handled());
        QVERIFY2(txtFont->text().endsWith(", 15 pt"), qPrintable(txtFont->text()));
        QCOMPARE(sample->font().pointSize(), 15);
        QCOMPARE(p.getOption("inventoryexplorer/font", QVariant()).value<QFont>().pointSize(), 8); // not yet stored

        warning->setChecked(false);
        panel.toStore();
        QCOMPARE(p.getOption("inventoryexplorer/font", QVariant()).value<QFont>().pointSize(), 15);
        QCOMPARE(p.getOption("inventoryexplorer/showwarnings", QVariant()), QVariant(false));
        p.restoreDefaults();
    }

    void shouldStartTheChannelProviderOnItsDefaults()
    {
        auto& p = Oxa_ChannelOptionsProvider::instance();
        QCOMPARE(p.getOption("tally/bgcolor", QVariant()).value<QColor>(), QColor(192, 223, 155, 255));
        QCOMPARE(p.getOption("tally/textcolor", QVariant()).value<QColor>(), QColor(Qt::black));
    }

    void shouldPickTallyColoursStartingAtWhite()
    {
        auto& p = Oxa_ChannelOptionsProvider::instance();
        p.restoreDefaults();
        channel::Oxa_ChannelAppearancePanel panel;
        QCOMPARE(panel.objectName(), QStringLiteral("ChannelAppearancePanel"));
        QCOMPARE(panel.findChild<QGroupBox*>("groupBox")->title(), QStringLiteral("Tally High"));
        panel.resize(406, 184);
        panel.show();
        panel.fromStore();
        auto* background = panel.findChild<QPushButton*>("m_btnBGColor");
        QCOMPARE(iconColour(background), QColor(192, 223, 155));

        QColor initial;
        ModalDriver cancel([&](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            initial = dialog->currentColor();
            dialog->reject();
        });
        background->click();
        QVERIFY(cancel.handled());
        QCOMPARE(initial, QColor(Qt::white));
        QCOMPARE(panel.backgroundColor(), QColor(192, 223, 155));
        QCOMPARE(iconColour(background), QColor(192, 223, 155));

        ModalDriver pick([](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            dialog->setCurrentColor(QColor(10, 20, 200));
            dialog->accept();
        });
        panel.findChild<QPushButton*>("m_btnTextColor")->click();
        QVERIFY(pick.handled());
        QCOMPARE(panel.textColor(), QColor(10, 20, 200));
        QCOMPARE(iconColour(panel.findChild<QPushButton*>("m_btnTextColor")), QColor(10, 20, 200));
        panel.toStore();
        QCOMPARE(p.getOption("tally/textcolor", QVariant()).value<QColor>(), QColor(10, 20, 200));
        p.restoreDefaults();
    }
};

QTEST_MAIN(tst_options_panels)
#include "tst_options_panels.moc"
