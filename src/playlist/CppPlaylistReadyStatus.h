#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::playlist {

/// Whether a playlist is ready to go to air, as the framework numbers it. Plain values, usable on any thread.
class OXA_UI_EXPORT CppPlaylistReadyStatus
{
public:
    /// The framework's numbers for these values.
    enum Value : int
    {
        IDLE = 0,
        READY_TO_AIR = 1,
        RESERVED_2 = 2,
        RESERVED_3 = 3,
        RESERVED_4 = 4
    };

    /// Empty for the states that have no icon.
    static QString toIconFilename(Value value);
};

} // namespace pelk::oxa::ui::playlist
