/*
 * Converts between framework strings and QStrings by copying UTF-16 units, with separate functions
 * for how null and empty text are to come out on the other side.
 */
#include "util/Oxa_JavaString.h"

namespace pelk::oxa::ui::util {

QString toQString(const java::lang::String& text)
{
    if (text == xmog_null)
        return QString();
    return QString(reinterpret_cast<const QChar*>(text.utf16()), text.length());
}

java::lang::String toJavaString(const QString& text)
{
    return java::lang::String(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int>(text.size()));
}

QString nonNullText()
{
    // A QString made from an empty literal is empty but not null, whereas a default-constructed
    // one would be null.
    return QString(QLatin1String(""));
}

QString nonNullText(const java::lang::String& text)
{
    return text == xmog_null ? nonNullText() : toQString(text);
}

QString nonNullText(const java::lang::Object& value)
{
    return value == xmog_null ? nonNullText() : toQString(value.toString());
}

QString identifierText(const com::pelk::automation::news::framework::AutomationID& id)
{
    return nonNullText(id);
}

java::lang::String toJavaStringOrNull(const QString& text)
{
    return text.isEmpty() ? java::lang::String() : toJavaString(text);
}

} // namespace pelk::oxa::ui::util
