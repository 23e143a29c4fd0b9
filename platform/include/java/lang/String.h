#pragma once

#include "java/lang/Object.h"

#include <string>

namespace java::lang {

// java.lang.String: UTF-16 text. A null handle is distinct from the empty string.
class PELK_PLATFORM_EXPORT String : public Object
{
    XMOG_PROXY(String, Object)

public:
    String(const char16_t* data, int length);
    explicit String(std::u16string text);
    static String fromUtf8(const std::string& text);

    int length(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The UTF-16 characters; valid while a handle to this string exists.
    const char16_t* utf16() const;
    std::u16string toU16() const;
    std::string toUtf8() const;
};

} // namespace java::lang
