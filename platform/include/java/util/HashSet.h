#pragma once

#include "java/util/Collection.h"

namespace java::util {

// Elements are unique by equals/hashCode; iteration order is insertion order in the stand-in.
class PELK_PLATFORM_EXPORT HashSet : public Collection
{
    XMOG_PROXY(HashSet, Collection)

public:
    static HashSet create();
    // A set of the collection's elements.
    static HashSet create(const Collection& elements);
};

} // namespace java::util
