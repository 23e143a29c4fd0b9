#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::playlist {

/// A playlist's on-air state as the framework numbers it. Plain values, usable on any thread.
class OXA_UI_EXPORT CppPlaylistOnAirStatus
{
public:
    /// The framework's numbers for these values.
    enum Value : int
    {
        NONE = 0,
        ON_AIR = 1,
        TAKING_CONTROL = 2,
        OFF_AIR = 3,
        RESERVED_4 = 4,
        RESERVED_5 = 5,
        RESERVED_6 = 6
    };

    /// Empty for the states that have no icon.
    static QString toIconFilename(Value value);
};

} // namespace pelk::oxa::ui::playlist
