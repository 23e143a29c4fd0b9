#pragma once

#include "xmog/xmog_java_byte_array.h"

namespace com::pelk::automation::framework::thumbnail {

class PELK_PLATFORM_EXPORT IThumbnail : public java::lang::Object
{
    XMOG_PROXY(IThumbnail, java::lang::Object)

public:
    // A thumbnail of JPEG bytes (the framework's own constructor, used by the simulation).
    explicit IThumbnail(const xmog_java_byte_array& jpegBytes);
    xmog_java_byte_array getBytes(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::framework::thumbnail
