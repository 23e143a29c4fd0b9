#pragma once

#include "base/options/Oxa_AbstractOptionsPanel.h"

namespace pelk::oxa::ui::base::options {

/**
 * One page: its translated place in the page tree ("Channel/Appearance", levels separated by "/") and its maker,
 * which returns a new parentless page that the caller owns. A default entry has an empty path and a null creator.
 */
struct OXA_UI_EXPORT Oxa_OptionsPanelRegistrationInfo
{
    /** Returns a new parentless page, owned by the caller. */
    using Creator = Oxa_AbstractOptionsPanel* (*)();

    QString pagePath;          ///< translated, levels separated by "/"; empty in a default entry
    Creator creator = nullptr; ///< null in a default entry
};

} // namespace pelk::oxa::ui::base::options
