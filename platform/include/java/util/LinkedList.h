/*
 * A List handle obtained through create, since default construction gives null.
 */
#pragma once

#include "java/util/List.h"

namespace java::util {

class PELK_PLATFORM_EXPORT LinkedList : public List
{
    XMOG_PROXY(LinkedList, List)

public:
    static LinkedList create();
};

} // namespace java::util
