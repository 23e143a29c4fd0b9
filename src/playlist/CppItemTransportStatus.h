#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::playlist {

/// Where an item stands in its playout. The numbers are the framework's. Plain values, usable on any thread.
class OXA_UI_EXPORT CppItemTransportStatus
{
public:
    /// The framework's numbers for these values.
    enum Value : int
    {
        ERROR = 0,
        IDLE = 1,
        STANDBY = 2,
        CUEING = 3,
        CUED = 4,
        STARTING = 5,
        PLAYING = 6,
        RECORDING = 7,
        PAUSING = 8,
        PAUSED = 9,
        EJECTING = 10,
        DONE = 11
    };

    /// The value's name as the framework spells it ("PLAYING"); empty outside the list.
    static const char* toString(Value value);
    /// toString() translated in the context "CppItemTransportStatus"; empty outside the list.
    static QString toLocalizedString(Value value);
    /// toString() plus ".png", the icon's file name.
    static QString toIconFilename(Value value);
};

} // namespace pelk::oxa::ui::playlist
