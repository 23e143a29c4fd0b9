/*
 * Adds access by position to Collection.
 */
#pragma once

#include "java/util/Collection.h"

namespace java::util {

class PELK_PLATFORM_EXPORT List : public Collection
{
    XMOG_PROXY(List, Collection)

public:
    using Collection::remove;
    // Throws IndexOutOfBoundsException outside 0..size()-1.
    lang::Object get(int index, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // An int argument selects this overload: remove(5) takes out position 5, while
    // remove(Integer(5)) looks for an equal element.
    lang::Object remove(int index, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    int indexOf(const lang::Object& element, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace java::util
