/*
 * Carries the object an event came from as a plain Object, which receivers can narrow with
 * dyna_cast.
 */
#pragma once

#include "java/lang/Object.h"

namespace java::util {

class PELK_PLATFORM_EXPORT EventObject : public lang::Object
{
    XMOG_PROXY(EventObject, lang::Object)

public:
    explicit EventObject(const lang::Object& source);
    lang::Object getSource(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace java::util
