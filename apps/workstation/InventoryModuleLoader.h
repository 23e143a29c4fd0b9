#pragma once

#include "module/Oxa_IModuleLoader.h"

// The workstation's inventory module: registers the inventory explorer's options and its page.
class InventoryModuleLoader : public pelk::oxa::ui::module::Oxa_IModuleLoader
{
public:
    static InventoryModuleLoader* instance();

    void load() override;
    void unload(pelk::oxa::ui::module::Oxa_IModuleUnloadProgress* progress) override;

private:
    InventoryModuleLoader() = default;
    bool m_loaded = false;
};
