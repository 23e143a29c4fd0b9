#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::module {

// How an unloading module reports to the host: it announces its steps, advances through them, may
// warn, and says when it is done. The host shows this however it likes.
class OXA_UI_EXPORT Oxa_IModuleUnloadProgress
{
public:
    virtual ~Oxa_IModuleUnloadProgress() = default;

    virtual void setStepCount(int steps) = 0;
    virtual void beginStep(const QString& description) = 0;
    virtual void endStep() = 0;
    virtual void reportWarning(const QString& text) = 0;
    // True when the operator asked to stop waiting for the module.
    virtual bool isCancelled() const = 0;
    virtual void finished() = 0;
};

} // namespace pelk::oxa::ui::module
