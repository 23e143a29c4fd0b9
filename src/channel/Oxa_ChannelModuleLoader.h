#pragma once

#include "module/Oxa_IModuleLoader.h"

namespace pelk::oxa::ui::channel {

/// The channel module's entry point: registers its options provider and panel provider once. A process-wide
/// object that lives until the process ends; call it on the GUI thread.
class OXA_UI_EXPORT Oxa_ChannelModuleLoader : public module::Oxa_IModuleLoader
{
public:
    /// The loader, made on first use and never deleted.
    static Oxa_ChannelModuleLoader* instance();

    ~Oxa_ChannelModuleLoader() override;
    void load() override;
    /// Registrations stay.
    void unload(module::Oxa_IModuleUnloadProgress* progress) override;

private:
    Oxa_ChannelModuleLoader();

    bool m_loaded = false;
};

} // namespace pelk::oxa::ui::channel
