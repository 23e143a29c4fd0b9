#pragma once

#include "java/util/logging/Level.h"

namespace java::util::logging {

class PELK_PLATFORM_EXPORT Logger : public lang::Object
{
    XMOG_PROXY(Logger, lang::Object)

public:
    // One logger per name: the same name gives the same object.
    static Logger getLogger(const lang::String& name, xmog_localenv* env = nullptr, int flags = xmog_default_flags);

    lang::String getName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void log(const Level& level, const lang::String& message, xmog_localenv* env = nullptr,
             int flags = xmog_default_flags) const;
};

} // namespace java::util::logging
