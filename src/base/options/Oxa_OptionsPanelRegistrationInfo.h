#pragma once

#include "base/options/Oxa_AbstractOptionsPanel.h"

namespace pelk::oxa::ui::base::options {

// One page: its translated place in the page tree ("Channel/Appearance") and its maker.
struct OXA_UI_EXPORT Oxa_OptionsPanelRegistrationInfo
{
    using Creator = Oxa_AbstractOptionsPanel* (*)();

    QString pagePath;
    Creator creator = nullptr;
};

} // namespace pelk::oxa::ui::base::options
