#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

namespace pelk::oxa::ui::module {

class Oxa_IModuleUnloadProgress;

/**
 * A module's entry point, called by the host on the GUI thread. The host owns nothing the loader registers:
 * providers stay the module's singletons.
 */
class OXA_UI_EXPORT Oxa_IModuleLoader
{
public:
    virtual ~Oxa_IModuleLoader() = default;
    /**
     * Registers the module's options provider and options page provider by name and creates its views. Calling it
     * again registers nothing twice.
     */
    virtual void load() = 0;
    /**
     * Takes the module down, reporting its steps to @p progress, which may be null (nothing is reported) and is not
     * owned. Registrations stay: the registries live until the process ends.
     */
    virtual void unload(Oxa_IModuleUnloadProgress* progress) = 0;
};

} // namespace pelk::oxa::ui::module
