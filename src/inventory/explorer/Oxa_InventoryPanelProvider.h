#pragma once

#include "base/options/Oxa_AbstractOptionsPanelProvider.h"

namespace pelk::oxa::ui::inventory::explorer {

/// Offers the "Inventory" page. The caller owns a provider it creates; the pages it makes belong to the
/// Preferences dialog.
class OXA_UI_EXPORT Oxa_InventoryPanelProvider : public base::options::Oxa_AbstractOptionsPanelProvider
{
public:
    QVector<base::options::Oxa_OptionsPanelRegistrationInfo> registerPanels() override;
    /// The creator to register with the panel-provider factory.
    static base::options::Oxa_AbstractOptionsPanelProvider* create();
};

} // namespace pelk::oxa::ui::inventory::explorer
