/*
 * Turns a cause number into translated tooltip text by using it as an index into a fixed table; a
 * number outside the table, or one that lands on an empty slot, gives an empty text.
 */
#include "playlist/CppSharedPlaylistUnattachedCause.h"

#include "playlist/EnumText_p.h"

namespace pelk::oxa::ui::playlist {
namespace {

// Position carries the meaning: each text sits at the index of its enum value, so 16 finds its
// text only because seven empty slots fill 9 to 15.
const char* const kToolTips[] = {
    "",
    QT_TRANSLATE_NOOP("CppSharedPlaylistUnattachedCause", "Not loaded due to unexpected condition."),
    QT_TRANSLATE_NOOP("CppSharedPlaylistUnattachedCause", "Downloading in progress."),
    QT_TRANSLATE_NOOP("CppSharedPlaylistUnattachedCause", "Download failed."),
    QT_TRANSLATE_NOOP("CppSharedPlaylistUnattachedCause", "Internal synchronization failure."),
    QT_TRANSLATE_NOOP("CppSharedPlaylistUnattachedCause", "Embedded playlist reference is cyclic."),
    QT_TRANSLATE_NOOP("CppSharedPlaylistUnattachedCause", "Maximum embedding depth exceeded."),
    QT_TRANSLATE_NOOP("CppSharedPlaylistUnattachedCause", "Refresh initiated."),
    QT_TRANSLATE_NOOP("CppSharedPlaylistUnattachedCause", "This embedded playlist was deleted or unloaded."),
    "", "", "", "", "", "", "", // 9 to 15 are no causes
    QT_TRANSLATE_NOOP("CppSharedPlaylistUnattachedCause", "Embedded more than once in one composite playlist."),
    QT_TRANSLATE_NOOP("CppSharedPlaylistUnattachedCause",
                      "This embedded playlist had one or more channel groups that parent did not."),
};

} // namespace

QString CppSharedPlaylistUnattachedCause::toLocalizedToolTip(Value value)
{
    // The context must equal the one in the table's QT_TRANSLATE_NOOP marks, or the translation is
    // not found.
    return detail::localized("CppSharedPlaylistUnattachedCause", detail::textAt(kToolTips, value));
}

} // namespace pelk::oxa::ui::playlist
