#pragma once

#include "java/lang/Object.h"

namespace java::io {

// Marker interface of objects the framework may carry as opaque client data; any object qualifies.
class PELK_PLATFORM_EXPORT Serializable : public lang::Object
{
    XMOG_PROXY(Serializable, lang::Object)
};

} // namespace java::io
