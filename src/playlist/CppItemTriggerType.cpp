/*
 * Looks up a trigger type's name by its number and builds the translated text and the icon file
 * name from it.
 */
#include "playlist/CppItemTriggerType.h"

#include "playlist/EnumText_p.h"

namespace pelk::oxa::ui::playlist {
namespace {

// Position is the enum number: MANUAL = 0 comes first, FOLLOW_ON = 1 second.
const char* const kTexts[] = {
    QT_TRANSLATE_NOOP("CppItemTriggerType", "MANUAL"),
    QT_TRANSLATE_NOOP("CppItemTriggerType", "FOLLOW_ON"),
};

} // namespace

const char* CppItemTriggerType::toString(Value value)
{
    return detail::textAt(kTexts, value);
}

QString CppItemTriggerType::toLocalizedString(Value value)
{
    return detail::localized("CppItemTriggerType", toString(value));
}

QString CppItemTriggerType::toIconFilename(Value value)
{
    return detail::iconFilename(toString(value));
}

} // namespace pelk::oxa::ui::playlist
