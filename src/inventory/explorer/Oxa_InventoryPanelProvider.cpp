/*
 * Describes a single preferences page by its translated path and a creator that makes a new,
 * parentless panel on each call.
 */
#include "inventory/explorer/Oxa_InventoryPanelProvider.h"

#include "inventory/explorer/Oxa_InventoryOptionsPanel.h"

#include <QCoreApplication>

namespace pelk::oxa::ui::inventory::explorer {

using base::options::Oxa_OptionsPanelRegistrationInfo;

QVector<Oxa_OptionsPanelRegistrationInfo> Oxa_InventoryPanelProvider::registerPanels()
{
    Oxa_OptionsPanelRegistrationInfo page;
    // The translation context is the panel's class name, not this class's; translations are looked
    // up under exactly this text.
    page.pagePath = QCoreApplication::translate("pelk::oxa::ui::inventory::explorer::Oxa_InventoryOptionsPanel", "Inventory");
    page.creator = []() -> base::options::Oxa_AbstractOptionsPanel* { return new Oxa_InventoryOptionsPanel(nullptr); };
    return {page};
}

base::options::Oxa_AbstractOptionsPanelProvider* Oxa_InventoryPanelProvider::create()
{
    return new Oxa_InventoryPanelProvider;
}

} // namespace pelk::oxa::ui::inventory::explorer
