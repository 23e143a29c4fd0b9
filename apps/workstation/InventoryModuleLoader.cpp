/*
 * Registers the creators of the inventory options provider and of its page, and does so once
 * however often load is called.
 */
#include "InventoryModuleLoader.h"

#include "base/options/Oxa_OptionsPanelProviderFactory.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"
#include "inventory/explorer/Oxa_InventoryPanelProvider.h"
#include "module/Oxa_IModuleUnloadProgress.h"

using namespace pelk::oxa::ui;

InventoryModuleLoader* InventoryModuleLoader::instance()
{
    static InventoryModuleLoader* loader = new InventoryModuleLoader; // lives until process exit
    return loader;
}

void InventoryModuleLoader::load()
{
    if (m_loaded)
        return;
    using inventory::explorer::Oxa_InventoryExplorerOptionsProvider;
    // Both creators go under this one name, which is what ties the page to its provider.
    const QString name = Oxa_InventoryExplorerOptionsProvider::instance().providerName();
    base::options::Oxa_OptionsProviderFactory::registerProvider(name, &Oxa_InventoryExplorerOptionsProvider::create);
    base::options::Oxa_OptionsPanelProviderFactory::registerProvider(
        name, &inventory::explorer::Oxa_InventoryPanelProvider::create);
    // Set last, so a registration that throws leaves load free to be tried again.
    m_loaded = true;
}

void InventoryModuleLoader::unload(pelk::oxa::ui::module::Oxa_IModuleUnloadProgress* progress)
{
    // Registrations stay for the life of the process; there is nothing to wind down.
    if (progress) {
        // Completion is reported although there are no steps, so a caller waiting for it can go
        // on. m_loaded stays set, and a later load registers nothing twice.
        progress->setStepCount(0);
        progress->finished();
    }
}
