/*
 * Registers the channel options provider and the panel provider for its page under one shared
 * name. The first load() does the work and later calls return at once, even after unload(), which
 * leaves the flag set.
 */
#include "channel/Oxa_ChannelModuleLoader.h"

#include "base/options/Oxa_OptionsPanelProviderFactory.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "channel/Oxa_ChannelOptionsProvider.h"
#include "channel/Oxa_ChannelPanelProvider.h"

namespace pelk::oxa::ui::channel {

Oxa_ChannelModuleLoader::Oxa_ChannelModuleLoader() = default;

Oxa_ChannelModuleLoader::~Oxa_ChannelModuleLoader() = default;

Oxa_ChannelModuleLoader* Oxa_ChannelModuleLoader::instance()
{
    static Oxa_ChannelModuleLoader* loader = new Oxa_ChannelModuleLoader; // lives until process exit
    return loader;
}

void Oxa_ChannelModuleLoader::load()
{
    if (m_loaded)
        return;
    // Must equal what the provider's providerName() and the page's getModuleName() return, since
    // each spells the string out separately.
    const QString name = QStringLiteral("pelk/oxa/ui/channel/Oxa_ChannelOptionsProvider");
    base::options::Oxa_OptionsProviderFactory::registerProvider(name, &Oxa_ChannelOptionsProvider::create);
    base::options::Oxa_OptionsPanelProviderFactory::registerProvider(name, &Oxa_ChannelPanelProvider::create);
    m_loaded = true;
}

void Oxa_ChannelModuleLoader::unload(module::Oxa_IModuleUnloadProgress*) {}

} // namespace pelk::oxa::ui::channel
