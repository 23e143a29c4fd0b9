#pragma once

#include "java/lang/Object.h"

#include <vector>

// A Java byte[]: the bytes stay on the Java side until copied out with to_native.
class PELK_PLATFORM_EXPORT xmog_java_byte_array : public java::lang::Object
{
    XMOG_PROXY(xmog_java_byte_array, java::lang::Object)

public:
    explicit xmog_java_byte_array(std::vector<signed char> bytes);

    int length(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Copies count bytes from start into buffer; throws IndexOutOfBoundsException for a bad range.
    void to_native(signed char* buffer, int start, int count) const;
};
