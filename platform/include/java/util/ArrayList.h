#pragma once

#include "java/util/List.h"

namespace java::util {

class PELK_PLATFORM_EXPORT ArrayList : public List
{
    XMOG_PROXY(ArrayList, List)

public:
    // A new, empty list (the Java constructor).
    static ArrayList create();
    // The capacity is a hint; a negative one throws IllegalArgumentException, as in Java.
    static ArrayList create(int initialCapacity);
};

} // namespace java::util
