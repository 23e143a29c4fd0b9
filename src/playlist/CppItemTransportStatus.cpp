/*
 * Maps a transport status number to its name through one table. The translated text and the icon
 * file name both start from that name, so changing an entry changes all three results.
 */
#include "playlist/CppItemTransportStatus.h"

#include "playlist/EnumText_p.h"

namespace pelk::oxa::ui::playlist {
namespace {

// Entries stand at the index of their enumerator: PLAYING = 6 reads the seventh. A new status
// needs its text at the matching position, or the later names shift. The blank entries at 12 to 14
// belong to no enumerator.
const char* const kTexts[] = {
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "ERROR"),
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "IDLE"),
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "STANDBY"),
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "CUEING"),
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "CUED"),
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "STARTING"),
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "PLAYING"),
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "RECORDING"),
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "PAUSING"),
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "PAUSED"),
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "EJECTING"),
    QT_TRANSLATE_NOOP("CppItemTransportStatus", "DONE"),
    "",
    "",
    "",
};

} // namespace

const char* CppItemTransportStatus::toString(Value value)
{
    return detail::textAt(kTexts, value);
}

QString CppItemTransportStatus::toLocalizedString(Value value)
{
    return detail::localized("CppItemTransportStatus", toString(value));
}

QString CppItemTransportStatus::toIconFilename(Value value)
{
    return detail::iconFilename(toString(value));
}

} // namespace pelk::oxa::ui::playlist
