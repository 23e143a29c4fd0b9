#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>

namespace pelk::oxa::ui::playlist {

/// Why an embedded playlist is not attached to the composite playlist that refers to it. Plain values, usable
/// on any thread.
class OXA_UI_EXPORT CppSharedPlaylistUnattachedCause
{
public:
    /// The framework's numbers for these values.
    enum Value : int
    {
        UNEXPECTED_CONDITION = 1,
        DOWNLOADING = 2,
        DOWNLOAD_FAILED = 3,
        SYNCHRONIZATION_FAILURE = 4,
        CYCLIC_REFERENCE = 5,
        MAX_DEPTH_EXCEEDED = 6,
        REFRESH_INITIATED = 7,
        DELETED_OR_UNLOADED = 8,
        EMBEDDED_MORE_THAN_ONCE = 16,
        CHANNEL_GROUP_MISMATCH = 17
    };

    /// Empty for a value that is no cause.
    static QString toLocalizedToolTip(Value value);
};

} // namespace pelk::oxa::ui::playlist
