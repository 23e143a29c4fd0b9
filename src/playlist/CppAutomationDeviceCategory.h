#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::playlist {

/// The category of device an item plays on; negative: none of these. The numbers are the framework's. Plain
/// values, usable on any thread.
class OXA_UI_EXPORT CppAutomationDeviceCategory
{
public:
    /// The framework's numbers for these values.
    enum Value : int
    {
        VIDEO = 0,
        CG = 1,
        SS = 2,
        GPI = 3
    };

    /// The value's name as the framework spells it ("VIDEO"); empty outside the list.
    static const char* toString(Value value);
    /// toString() translated in the context "CppAutomationDeviceCategory"; empty outside the list.
    static QString toLocalizedString(Value value);
    /// toString() plus ".png", the icon's file name; empty for a negative value (no category).
    static QString toIconFilename(Value value);
};

} // namespace pelk::oxa::ui::playlist
