/*
 * Looks up a category's name by number and derives the translated label and icon file name from
 * it.
 */
#include "playlist/CppAutomationDeviceCategory.h"

#include "playlist/EnumText_p.h"

namespace pelk::oxa::ui::playlist {
namespace {

// Value is the index, so entries keep the enum's order: GPI = 3 comes fourth.
const char* const kTexts[] = {
    QT_TRANSLATE_NOOP("CppAutomationDeviceCategory", "VIDEO"),
    QT_TRANSLATE_NOOP("CppAutomationDeviceCategory", "CG"),
    QT_TRANSLATE_NOOP("CppAutomationDeviceCategory", "SS"),
    QT_TRANSLATE_NOOP("CppAutomationDeviceCategory", "GPI"),
};

} // namespace

const char* CppAutomationDeviceCategory::toString(Value value)
{
    return detail::textAt(kTexts, value);
}

QString CppAutomationDeviceCategory::toLocalizedString(Value value)
{
    // The context must match the table's, or no translation is found.
    return detail::localized("CppAutomationDeviceCategory", toString(value));
}

QString CppAutomationDeviceCategory::toIconFilename(Value value)
{
    // Returns early so that no file name is built without a category.
    if (value < 0)
        return util::nonNullText();
    return detail::iconFilename(toString(value));
}

} // namespace pelk::oxa::ui::playlist
