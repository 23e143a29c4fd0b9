#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::playlist {

/// Whether and where an item can play. The numbers are the framework's. Plain values, usable on any thread.
class OXA_UI_EXPORT CppItemPlayability
{
public:
    /// The framework's numbers for these values.
    enum Value : int
    {
        UNKNOWN = 0,
        UNPLAYABLE = 1,
        PRIMARY = 2,
        BACKUP = 3,
        PLAYABLE = 4
    };

    /// The value's name as the framework spells it ("PLAYABLE"); empty outside the list.
    static const char* toString(Value value);
    /// toString() translated in the context "CppItemPlayability"; empty outside the list.
    static QString toLocalizedString(Value value);
    /// toString() plus ".png", the icon's file name.
    static QString toIconFilename(Value value);
};

} // namespace pelk::oxa::ui::playlist
