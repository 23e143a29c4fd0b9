#pragma once

#include "java/lang/Object.h"

namespace java::util {

class PELK_PLATFORM_EXPORT Iterator : public lang::Object
{
    XMOG_PROXY(Iterator, lang::Object)

public:
    bool hasNext(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Throws java.util.NoSuchElementException (as a Throwable) past the end.
    lang::Object next(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace java::util
