/*
 * Gives list and set handles one shared interface; elements pass as plain Object handles, so
 * callers narrow what they read back with dyna_cast, which yields null for an object of another
 * class.
 */
#pragma once

#include "java/util/Iterator.h"

namespace java::util {

class PELK_PLATFORM_EXPORT Collection : public lang::Object
{
    XMOG_PROXY(Collection, lang::Object)

public:
    int size(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isEmpty(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Const covers the handle, not the elements: copies of a handle name the same collection, so
    // an addition through one shows through all.
    bool add(const lang::Object& element, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool contains(const lang::Object& element, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    Iterator iterator(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Removes the first element equal to the given one; false when there is none.
    bool remove(const lang::Object& element, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool addAll(const Collection& elements, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void clear(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace java::util
