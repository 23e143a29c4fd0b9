#pragma once

#include "java/lang/Throwable.h"
#include "java/util/logging/Level.h"

namespace com::pelk::workgroup::framework::logging {

// The workgroup framework's logger for native code. One logger per name.
class PELK_PLATFORM_EXPORT NativeLogger : public java::lang::Object
{
    XMOG_PROXY(NativeLogger, java::lang::Object)

public:
    static NativeLogger getLogger(const java::lang::String& name, xmog_localenv* env = nullptr,
                                  int flags = xmog_default_flags);

    java::lang::String getName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;

    // One log entry: the English text for the service desk, the same in the operator's language, the OS
    // id of the thread that logged, the source class and method (null when unknown) and the cause.
    void logNative(const java::util::logging::Level& level, const java::lang::String& englishMessage,
                           const java::lang::String& alternativeMessage, int threadId,
                           const java::lang::String& sourceClass, const java::lang::String& sourceMethod,
                           const java::lang::Throwable& cause, xmog_localenv* env = nullptr,
                           int flags = xmog_default_flags) const;
};

} // namespace com::pelk::workgroup::framework::logging
