#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::playlist {

/// Whether and where an item can play. The numbers are the framework's. Plain values, usable on any thread.
class OXA_UI_EXPORT CppItemPlayability
{
public:
    enum Value : int
    {
        UNKNOWN = 0,
        UNPLAYABLE = 1,
        PRIMARY = 2,
        BACKUP = 3,
        PLAYABLE = 4
    };

    static const char* toString(Value value);
    static QString toLocalizedString(Value value);
    static QString toIconFilename(Value value);
};

} // namespace pelk::oxa::ui::playlist
