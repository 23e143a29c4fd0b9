#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::playlist {

/// How an item starts. The numbers are the framework's. Plain values, usable on any thread.
class OXA_UI_EXPORT CppItemTriggerType
{
public:
    /// The framework's numbers for these values.
    enum Value : int
    {
        MANUAL = 0,
        FOLLOW_ON = 1
    };

    /// The value's name as the framework spells it ("FOLLOW_ON"); empty outside the list.
    static const char* toString(Value value);
    /// toString() translated in the context "CppItemTriggerType"; empty outside the list.
    static QString toLocalizedString(Value value);
    /// toString() plus ".png", the icon's file name.
    static QString toIconFilename(Value value);
};

} // namespace pelk::oxa::ui::playlist
