/*
 * Turns a ready state into an icon file name by table position.
 */
#include "playlist/CppPlaylistReadyStatus.h"

#include "playlist/EnumText_p.h"

namespace pelk::oxa::ui::playlist {
namespace {
// READY_TO_AIR is 1, hence the second entry.
const char* const kIcons[] = {"idle.png", "readytoair.png", "", "", ""};
}

QString CppPlaylistReadyStatus::toIconFilename(Value value)
{
    return QLatin1String(detail::textAt(kIcons, value));
}

} // namespace pelk::oxa::ui::playlist
