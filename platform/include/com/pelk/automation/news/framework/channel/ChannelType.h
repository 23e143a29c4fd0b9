#pragma once

#include "java/lang/Object.h"

namespace com::pelk::automation::news::framework::channel {

// The kinds of channel a group holds: three constant objects, each with its number. toString gives
// the constant's name ("PLAYOUT", "BROWSE", "HOTSWAP").
class PELK_PLATFORM_EXPORT ChannelType : public java::lang::Object
{
    XMOG_PROXY(ChannelType, java::lang::Object)

public:
    static constexpr int PLAYOUT_VALUE = 0;
    static constexpr int BROWSE_VALUE = 1;
    static constexpr int HOTSWAP_VALUE = 2;

    static ChannelType PLAYOUT();
    static ChannelType BROWSE();
    static ChannelType HOTSWAP();

    int getValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::channel
