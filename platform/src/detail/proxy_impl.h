/*
 * Defines a proxy class's dyna_cast: the handle's body is tested against the body type, and a
 * match yields a new handle on the same body, any other a null one.
 */
#pragma once

#include "java/lang/Object.h"

#define XMOG_PROXY_IMPL(Class, BodyType)                                                                    \
    Class Class::dyna_cast(const ::java::lang::Object& handle)                                              \
    {                                                                                                       \
        return dynamic_cast<BodyType*>(handle.xmog_body().get()) ? Class(xmog_detail::adopt, handle.xmog_body()) \
                                                                 : Class();                                 \
    }
