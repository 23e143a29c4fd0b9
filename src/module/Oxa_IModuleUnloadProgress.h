#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::module {

/**
 * How an unloading module reports to the host: it announces its steps, advances through them, may warn, and says
 * when it is done. The host implements it, shows it however it likes and owns it; every call comes on the GUI
 * thread, during Oxa_IModuleLoader::unload().
 */
class OXA_UI_EXPORT Oxa_IModuleUnloadProgress
{
public:
    virtual ~Oxa_IModuleUnloadProgress() = default;

    /** How many steps follow; 0 when the module has none to report. */
    virtual void setStepCount(int steps) = 0;
    /** A step begins; @p description is shown as it is and may be empty. */
    virtual void beginStep(const QString& description) = 0;
    /** The step begun last is done. */
    virtual void endStep() = 0;
    /** Something the operator should know; unloading goes on. */
    virtual void reportWarning(const QString& text) = 0;
    /** True when the operator asked to stop waiting for the module. */
    virtual bool isCancelled() const = 0;
    /** The module is done; no call follows. */
    virtual void finished() = 0;
};

} // namespace pelk::oxa::ui::module
