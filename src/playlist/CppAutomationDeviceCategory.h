#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::playlist {

/// The category of device an item plays on; negative: none of these. The numbers are the framework's. Plain
/// values, usable on any thread.
class OXA_UI_EXPORT CppAutomationDeviceCategory
{
public:
    enum Value : int
    {
        VIDEO = 0,
        CG = 1,
        SS = 2,
        GPI = 3
    };

    static const char* toString(Value value);
    static QString toLocalizedString(Value value);
    static QString toIconFilename(Value value);
};

} // namespace pelk::oxa::ui::playlist
