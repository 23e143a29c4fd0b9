#pragma once

#include "java/lang/String.h"
#include "java/util/EventObject.h"

namespace com::pelk::automation::news::framework::tally {

// The tally of a playout channel: one constant object per value, compared by reference. HIGH: on air.
class PELK_PLATFORM_EXPORT TallyState : public java::lang::Object
{
    XMOG_PROXY(TallyState, java::lang::Object)

public:
    static TallyState HIGH();
    static TallyState LOW();
};

// A channel's tally changed. The source is the tally service that reports it.
class PELK_PLATFORM_EXPORT TallyStateEvent : public java::util::EventObject
{
    XMOG_PROXY(TallyStateEvent, java::util::EventObject)

public:
    TallyStateEvent(const java::lang::Object& source, const java::lang::String& channelName, const TallyState& state);
    java::lang::String getChannelName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    TallyState getTallyState(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::tally
