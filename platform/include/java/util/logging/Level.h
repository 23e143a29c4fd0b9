/*
 * Supplies severities for log calls through static functions, since a default-constructed Level is
 * null.
 */
#pragma once

#include "java/lang/String.h"

namespace java::util::logging {

class PELK_PLATFORM_EXPORT Level : public lang::Object
{
    XMOG_PROXY(Level, lang::Object)

public:
    static Level INFO();
    static Level WARNING();
    static Level SEVERE();

    lang::String getName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // In Java's logging this number rises from INFO through WARNING to SEVERE.
    int intValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace java::util::logging
