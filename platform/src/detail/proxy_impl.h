#pragma once

#include "java/lang/Object.h"

#include <memory>

#define XMOG_PROXY_IMPL(Class, BodyType)                                                                    \
    Class Class::dyna_cast(const ::java::lang::Object& handle)                                              \
    {                                                                                                       \
        return dynamic_cast<BodyType*>(handle.xmog_body().get()) ? Class(xmog_detail::adopt, handle.xmog_body()) \
                                                                 : Class();                                 \
    }

namespace xmog_detail {

template <class Handle, class B, class... Args>
Handle make(Args&&... args)
{
    return Handle(adopt, std::make_shared<B>(std::forward<Args>(args)...));
}

} // namespace xmog_detail
