#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

namespace pelk::oxa::ui::module {

class Oxa_IModuleUnloadProgress;

// A module's entry point: load registers its options provider and panel provider (once).
class OXA_UI_EXPORT Oxa_IModuleLoader
{
public:
    virtual ~Oxa_IModuleLoader() = default;
    virtual void load() = 0;
    virtual void unload(Oxa_IModuleUnloadProgress* progress) = 0;
};

} // namespace pelk::oxa::ui::module
