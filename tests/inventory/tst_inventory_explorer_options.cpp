// The inventory explorer options and their page.

#include "ModalDriver.h"

#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"
#include "inventory/explorer/Oxa_InventoryOptionsPanel.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace pelk::oxa::ui;
using inventory::explorer::Oxa_InventoryExplorerOptionsProvider;

// The tests share one process-wide options provider, so a value written in one test is still there
// in the next. Qt Test runs the slots in the order they are declared: the first reads the provider
// untouched, and the tests that write to it put the defaults back. The panel is tested from
// outside, through its child widgets' object names.
class tst_inventory_explorer_options : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldStartTheInventoryProviderOnItsDefaults()
    {
        // No restoreDefaults() here: the values must be those the provider starts with. A test
        // that writes options and is placed before this one would spoil it.
        auto& p = Oxa_InventoryExplorerOptionsProvider::instance();
        QCOMPARE(p.providerName(), QStringLiteral("pelk/oxa/ui/inventory/explorer/Oxa_InventoryExplorerOptionsProvider"));
        QCOMPARE(p.getOption("inventoryexplorer/showdetails", QVariant()), QVariant(false));
        QCOMPARE(p.getOption("inventoryexplorer/showavailability", QVariant()), QVariant(true));
        QCOMPARE(p.getOption("inventoryexplorer/showdevices", QVariant()), QVariant(false));
        QCOMPARE(p.getOption("inventoryexplorer/showwarnings", QVariant()), QVariant(true));
        QCOMPARE(p.getOption("inventoryexplorer/splittersizes", QVariant()), QVariant(QStringList()));
        // Comparing the point size alone leaves the rest of the font free to differ.
        QCOMPARE(p.getOption("inventoryexplorer/font", QVariant()).value<QFont>().pointSize(), 8);
        QCOMPARE(p.getOption("inventoryexplorer/column/slug/width", QVariant()), QVariant(150));
        QCOMPARE(p.getOption("inventoryexplorer/column/ripplegroups/order1", QVariant()), QVariant(8));
        QCOMPARE(p.getOption("inventoryexplorer/column/_sort/column", QVariant()), QVariant(3));
        QCOMPARE(p.getOption("inventoryexplorer/column/_sort/order", QVariant()), QVariant(0));
        QCOMPARE(p.getOption("inventoryexplorer/detailcolumn/devices/width", QVariant()), QVariant(100));
        QCOMPARE(p.getOption("inventoryexplorer/detailcolumn/devices/order1", QVariant()), QVariant(2));
        // An option without a value hands back the default passed in, here an invalid QVariant. So
        // the detail columns have no sort column of their own, while the main columns start sorted
        // by column 3.
        QVERIFY(!p.getOption("inventoryexplorer/detailcolumn/_sort/column", QVariant()).isValid());
        QCOMPARE(p.columnHelper.getOption(4, "width"), QVariant(71)); // the helper reads the singleton
    }

    void shouldRestoreTheInventoryDefaults()
    {
        auto& p = Oxa_InventoryExplorerOptionsProvider::instance();
        const QStringList columns{"status", "protection", "id", "slug", "duration", "format", "lastmodified",
                                  "channelgroup", "ripplegroups"};
        // No column has 5 as its default width, so one that restoreDefaults() passed over would
        // show up as 5 in the list below.
        for (const QString& c : columns)
            p.columnHelper.setOption(c, "width", 5);
        // Both halves differ from the defaults: column 0 instead of 3, and descending (1) instead
        // of ascending (0).
        p.columnHelper.setSortByColumnOption(0, Qt::DescendingOrder);
        p.restoreDefaults();
        QList<int> widths;
        for (const QString& c : columns)
            widths << p.columnHelper.getOption(c, "width").toInt();
        // In the order of the names above: 42 for status, protection and id, 150 for slug, 71 for
        // duration, 50 for the last four. The 71 at index 4 is the value the first test reads by
        // number.
        QCOMPARE(widths, (QList<int>{42, 42, 42, 150, 71, 50, 50, 50, 50}));
        QCOMPARE(p.getOption("inventoryexplorer/column/_sort/column", QVariant()), QVariant(3));
        QCOMPARE(p.getOption("inventoryexplorer/column/_sort/order", QVariant()), QVariant(0));
    }

    void shouldBuildTheInventoryFormAsDesigned()
    {
        // Without fromStore() the checks see just what the constructor set up. A renamed child
        // makes findChild() return null, and the test then crashes instead of reporting a failed
        // comparison.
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
        // Gives the 8 pt and the checked warning box expected below, whatever ran before.
        p.restoreDefaults();
        inventory::explorer::Oxa_InventoryOptionsPanel panel;
        panel.fromStore();
        auto* txtFont = panel.findChild<QLineEdit*>("txtFont");
        auto* sample = panel.findChild<QLabel*>("lblSample");
        auto* warning = panel.findChild<QCheckBox*>("cb_ShowWarning");
        QVERIFY(warning->isChecked());
        QVERIFY(txtFont->text().endsWith(", 8 pt"));
        // The whole text is kept, as the part before the size depends on the font in use.
        const QString before = txtFont->text();

        // Cancelled: nothing changes.
        ModalDriver cancel([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        panel.findChild<QPushButton*>("btnFont")->click();
        // Without this check the unchanged text would also pass if no dialog had opened.
        QVERIFY(cancel.handled());
        QCOMPARE(txtFont->text(), before);

        // Confirmed with a 15-point font.
        ModalDriver accept([](QWidget* modal) {
            auto* dialog = qobject_cast<QFontDialog*>(modal);
            // Starting from the dialog's own font changes the size and keeps the family and style.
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

        // Both edits are made before the one toStore(), which has to write the font and the check
        // box together.
        warning->setChecked(false);
        panel.toStore();
        QCOMPARE(p.getOption("inventoryexplorer/font", QVariant()).value<QFont>().pointSize(), 15);
        QCOMPARE(p.getOption("inventoryexplorer/showwarnings", QVariant()), QVariant(false));
        p.restoreDefaults();
    }
};

// The panel is a widget and needs the QApplication that this macro creates. The moc include after
// it is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_inventory_explorer_options)
#include "tst_inventory_explorer_options.moc"
