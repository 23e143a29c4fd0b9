#pragma once

#include "base/options/Oxa_OptionsPanelRegistrationInfo.h"

#include <QVector>

namespace pelk::oxa::ui::base::options {

// A module's list of preferences pages.
class OXA_UI_EXPORT Oxa_AbstractOptionsPanelProvider
{
public:
    virtual ~Oxa_AbstractOptionsPanelProvider() = default;
    virtual QVector<Oxa_OptionsPanelRegistrationInfo> registerPanels() = 0;
};

} // namespace pelk::oxa::ui::base::options
