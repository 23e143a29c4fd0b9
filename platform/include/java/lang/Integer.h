/*
 * Wraps an int in an Object handle, so it can travel where Java objects are expected.
 */
#pragma once

#include "java/lang/Object.h"

namespace java::lang {

class PELK_PLATFORM_EXPORT Integer : public Object
{
    XMOG_PROXY(Integer, Object)

public:
    explicit Integer(int value);
    int intValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace java::lang
