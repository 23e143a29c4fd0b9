#pragma once

#include "com/pelk/automation/news/framework/tally/TallyState.h"
#include "xmog/xmog_java_callback.h"

// Generated callback base of ITallyStateListener.
class PELK_PLATFORM_EXPORT com_pelk_automation_news_framework_tally_ITallyStateListenerCB : public xmog_java_callback
{
public:
    explicit com_pelk_automation_news_framework_tally_ITallyStateListenerCB(xmog_localenv* env = nullptr)
        : xmog_java_callback(env)
    {
    }
    // Called on a framework thread; the event is a TallyStateEvent.
    virtual void tallyStateChanged(const java::util::EventObject& event) = 0;
};

namespace com::pelk::automation::news::framework::tally {

// The station's tally service. Listeners hear of every tally change, on the framework's threads, in
// the order the changes happened on each channel.
class PELK_PLATFORM_EXPORT TallyStateClient : public java::lang::Object
{
    XMOG_PROXY(TallyStateClient, java::lang::Object)

public:
    static TallyStateClient getInstance(xmog_localenv* env = nullptr, int flags = xmog_default_flags);

    void addTallyStateListener(com_pelk_automation_news_framework_tally_ITallyStateListenerCB* listener,
                               xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void removeTallyStateListener(com_pelk_automation_news_framework_tally_ITallyStateListenerCB* listener,
                                  xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The channel's current tally; LOW for a channel the service has not reported.
    TallyState getTallyState(const java::lang::String& channelName, xmog_localenv* env = nullptr,
                             int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::tally
