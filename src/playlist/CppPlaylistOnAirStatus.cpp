/*
 * Looks up a state's icon file name by its number.
 */
#include "playlist/CppPlaylistOnAirStatus.h"

#include "playlist/EnumText_p.h"

namespace pelk::oxa::ui::playlist {
namespace {
// Indexed by Value: TAKING_CONTROL (2) gives taking_control.png.
const char* const kIcons[] = {"", "on_air.png", "taking_control.png", "off_air.png", "", "", ""};
}

QString CppPlaylistOnAirStatus::toIconFilename(Value value)
{
    return QLatin1String(detail::textAt(kIcons, value));
}

} // namespace pelk::oxa::ui::playlist
