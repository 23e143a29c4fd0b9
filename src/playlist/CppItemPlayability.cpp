/*
 * Finds a value's name by using its number as a table index, then derives both the translated text
 * and the icon file name from that name.
 */
#include "playlist/CppItemPlayability.h"

#include "playlist/EnumText_p.h"

namespace pelk::oxa::ui::playlist {
namespace {

// The order must follow the numbers of Value: PLAYABLE = 4 reads the fifth entry.
// QT_TRANSLATE_NOOP only marks a text for extraction and leaves it untranslated.
const char* const kTexts[] = {
    QT_TRANSLATE_NOOP("CppItemPlayability", "UNKNOWN"),
    QT_TRANSLATE_NOOP("CppItemPlayability", "UNPLAYABLE"),
    QT_TRANSLATE_NOOP("CppItemPlayability", "PRIMARY"),
    QT_TRANSLATE_NOOP("CppItemPlayability", "BACKUP"),
    QT_TRANSLATE_NOOP("CppItemPlayability", "PLAYABLE"),
    "",
    "",
    "",
};

} // namespace

const char* CppItemPlayability::toString(Value value)
{
    return detail::textAt(kTexts, value);
}

QString CppItemPlayability::toLocalizedString(Value value)
{
    return detail::localized("CppItemPlayability", toString(value));
}

QString CppItemPlayability::toIconFilename(Value value)
{
    return detail::iconFilename(toString(value));
}

} // namespace pelk::oxa::ui::playlist
