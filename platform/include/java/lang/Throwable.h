#pragma once

#include "java/lang/String.h"

namespace java::lang {

// java.lang.Throwable as the bridge throws it: a C++ exception that is also a proxy handle. A null
// Throwable stands for "no cause".
class PELK_PLATFORM_EXPORT Throwable : public Object
{
    XMOG_PROXY(Throwable, Object)

public:
    explicit Throwable(const String& message, const Throwable& cause = Throwable());

    String getMessage(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    Throwable getCause(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT NullPointerException : public Throwable
{
    XMOG_PROXY(NullPointerException, Throwable)

public:
    explicit NullPointerException(const String& message);
};

class PELK_PLATFORM_EXPORT IndexOutOfBoundsException : public Throwable
{
    XMOG_PROXY(IndexOutOfBoundsException, Throwable)

public:
    explicit IndexOutOfBoundsException(const String& message);
};

class PELK_PLATFORM_EXPORT IllegalArgumentException : public Throwable
{
    XMOG_PROXY(IllegalArgumentException, Throwable)

public:
    explicit IllegalArgumentException(const String& message);
};

} // namespace java::lang
