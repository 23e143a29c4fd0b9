/*
 * Wraps a moment in time as a Java object; a null handle is distinct from Date(0), the epoch
 * itself.
 */
#pragma once

#include "java/lang/Object.h"

namespace java::util {

class PELK_PLATFORM_EXPORT Date : public lang::Object
{
    XMOG_PROXY(Date, lang::Object)

public:
    explicit Date(long long millisecondsSinceEpoch);
    // Milliseconds since 1970-01-01 00:00 UTC.
    long long getTime(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace java::util
