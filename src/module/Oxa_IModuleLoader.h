#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QtPlugin>

namespace pelk::oxa::ui::module {

class Oxa_IModuleUnloadProgress;

/**
 * A module's entry point, called by the host on the GUI thread. The host owns nothing the loader registers:
 * providers stay the module's singletons.
 *
 * A module the workstation loads from its module folder is a Qt plugin whose exported object derives from QObject
 * and from this interface, declared with Q_PLUGIN_METADATA(IID OXA_MODULE_LOADER_IID) and
 * Q_INTERFACES(pelk::oxa::ui::module::Oxa_IModuleLoader). The host refuses a plugin that declares another IID.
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

/**
 * The plugin IID of Oxa_IModuleLoader: the interface's name and, after the "/", its version. The version
 * changes whenever a module built for the old interface would misbehave with the new one.
 */
#define OXA_MODULE_LOADER_IID "com.pelk.oxa.ui.module.Oxa_IModuleLoader/1"

Q_DECLARE_INTERFACE(pelk::oxa::ui::module::Oxa_IModuleLoader, OXA_MODULE_LOADER_IID)
