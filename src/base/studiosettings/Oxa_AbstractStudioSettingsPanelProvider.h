#pragma once

#include "base/studiosettings/Oxa_StudioSettingsPanelRegistrationInfo.h"

#include <QVector>

namespace pelk::oxa::ui::base::studiosettings {

/// A module's studio-settings pages (station-wide settings an administrator edits, as opposed to the operator's
/// own options). Implemented by modules; the host creates a provider, takes its pages and destroys it, on the
/// GUI thread.
class OXA_UI_EXPORT Oxa_AbstractStudioSettingsPanelProvider
{
public:
    virtual ~Oxa_AbstractStudioSettingsPanelProvider() = default;
    /// The module's pages, in the order the host lists them; the host calls each creator when it shows a page.
    virtual QVector<Oxa_StudioSettingsPanelRegistrationInfo> registerStudioSettingsPanels() = 0;
};

} // namespace pelk::oxa::ui::base::studiosettings
