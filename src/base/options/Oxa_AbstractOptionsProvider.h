#pragma once

#include "base/options/Oxa_IOptionsStore.h"

namespace pelk::oxa::ui::base::options {

// A store that is also one functional area's options: a name, transfers to and from other stores, and
// the notifications of views.
class OXA_UI_EXPORT Oxa_AbstractOptionsProvider : public Oxa_IOptionsStore
{
public:
    virtual QString providerName() = 0;
    virtual void fromStore(Oxa_IOptionsStore& store) = 0;
    virtual void toStore(Oxa_IOptionsStore& store) = 0;
    virtual void optionsUpdated() = 0;
    virtual void captureOptions() = 0;
    virtual void restoreDefaults() = 0;
};

} // namespace pelk::oxa::ui::base::options
