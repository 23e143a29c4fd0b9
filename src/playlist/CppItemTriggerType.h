#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::playlist {

/// How an item starts. The numbers are the framework's. Plain values, usable on any thread.
class OXA_UI_EXPORT CppItemTriggerType
{
public:
    enum Value : int
    {
        MANUAL = 0,
        FOLLOW_ON = 1
    };

    static const char* toString(Value value);
    static QString toLocalizedString(Value value);
    static QString toIconFilename(Value value);
};

} // namespace pelk::oxa::ui::playlist
