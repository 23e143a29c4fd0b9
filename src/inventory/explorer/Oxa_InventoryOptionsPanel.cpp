/*
 * Edits two of the explorer provider's options, the font and the warning switch, on a preferences
 * page. fromStore() copies them into the page, onFontClick() changes only the page's own copy of
 * the font, and toStore() writes both back, so a newly chosen font reaches the provider only
 * through toStore().
 */
#include "inventory/explorer/Oxa_InventoryOptionsPanel.h"

#include "base/options/Oxa_ColumnHelper.h"
#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"

#include "ui_InventoryOptionsPanel.h"

#include <QFontDialog>

namespace pelk::oxa::ui::inventory::explorer {

namespace {
constexpr QLatin1String kFont("inventoryexplorer/font");
constexpr QLatin1String kShowWarnings("inventoryexplorer/showwarnings");
} // namespace

struct Oxa_InventoryOptionsPanel::Impl
{
    explicit Impl(Oxa_InventoryOptionsPanel* panel) : q(panel) {}

    // Call after each change of font, or the name and the sample keep showing the former one.
    void showFont()
    {
        form.txtFont->setText(base::options::NiceFontString(font));
        form.lblSample->setFont(font);
    }

    Oxa_InventoryOptionsPanel* q;
    Ui::InventoryOptionsPanelClass form;
    // The font being edited; the labels only display it, so toStore() reads it from here.
    QFont font;
};

Oxa_InventoryOptionsPanel::Oxa_InventoryOptionsPanel(QWidget*) : d(std::make_unique<Impl>(this))
{
    d->form.setupUi(this);
    connect(d->form.btnFont, &QPushButton::clicked, this, &Oxa_InventoryOptionsPanel::onFontClick);
}

Oxa_InventoryOptionsPanel::~Oxa_InventoryOptionsPanel() = default;

QString Oxa_InventoryOptionsPanel::getModuleName()
{
    return QStringLiteral("pelk/oxa/ui/inventory/explorer/Oxa_InventoryExplorerOptionsProvider");
}

void Oxa_InventoryOptionsPanel::fromStore()
{
    auto& provider = Oxa_InventoryExplorerOptionsProvider::instance();
    d->font = provider.getOption(kFont, QVariant(0)).value<QFont>();
    d->form.cb_ShowWarning->setChecked(provider.getOption(kShowWarnings, QVariant(0)).toBool());
    d->showFont();
}

void Oxa_InventoryOptionsPanel::toStore()
{
    auto& provider = Oxa_InventoryExplorerOptionsProvider::instance();
    provider.setOption(kFont, d->font);
    // The provider's setOption() also passes this value on to Oxa_InventoryModel.
    provider.setOption(kShowWarnings, d->form.cb_ShowWarning->isChecked());
}

void Oxa_InventoryOptionsPanel::onFontClick()
{
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, d->font, this);
    if (!accepted)
        return;
    d->font = chosen;
    d->showFont();
}

} // namespace pelk::oxa::ui::inventory::explorer
