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

} // namespace pelk::oxa::ui::util
