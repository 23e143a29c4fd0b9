#pragma once

#include "base/options/Oxa_AbstractOptionsPanel.h"

namespace pelk::oxa::ui::base::options {

/**
 * One page: its translated place in the page tree ("Channel/Appearance", levels separated by "/") and its maker,
 * which returns a new parentless page that the caller owns. A default entry has an empty path and a null creator.
 */
struct OXA_UI_EXPORT Oxa_OptionsPanelRegistrationInfo
{
    using Creator = Oxa_AbstractOptionsPanel* (*)();

    QString pagePath;
    Creator creator = nullptr;
};

} // namespace pelk::oxa::ui::base::options
