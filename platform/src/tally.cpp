// The tally service: tally values and events, the client with its listeners, and what it offers the
// simulation controls.

#include "com/pelk/automation/news/framework/tally/TallyStateClient.h"
#include "detail/bodies.h"
#include "detail/channel_status_service.h"
#include "detail/listeners.h"
#include "pelk/sim/Journal.h"

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace tally = com::pelk::automation::news::framework::tally;
using java::lang::Object;
using java::lang::String;
using pelk::sim::Journal;
using TallyListener = com_pelk_automation_news_framework_tally_ITallyStateListenerCB;

namespace xmog_detail {
namespace {

class TallyStateBody final : public Body
{
public:
    explicit TallyStateBody(const char* n) : name(n) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.tally.TallyState"; }
    std::u16string toText() const override { return fromUtf8(name); }
    const char* const name;
};

// Every field is const and set in the constructor, so one event can go to several listeners and be
// read from any thread without a lock.
class TallyStateEventBody final : public EventObjectBody
{
public:
    TallyStateEventBody(Object source, String channel, tally::TallyState s)
        : EventObjectBody(std::move(source)), channelName(std::move(channel)), state(std::move(s))
    {
    }
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.tally.TallyStateEvent"; }
    const String channelName;
    const tally::TallyState state;
};

class TallyClientBody final : public Body
{
public:
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.tally.TallyStateClient"; }
};

// One channel's tally; its report lock keeps the store and the report of one change together, so
// that the listeners hear a channel's changes in the order they were made. Channels are locked one by
// one: framework threads that report on different channels do not wait for each other.
struct ChannelTally
{
    // Held from the store until the last listener has been told, and not recursive. The state has
    // its own mutex so that a reader does not wait for listeners to finish.
    std::mutex reportMutex;
    std::mutex stateMutex; // guards the state; a reader takes only this one
    // A channel starts LOW, the same answer getTallyState gives for a channel that has no entry
    // yet.
    tally::TallyState state = tally::TallyState::LOW();
};

struct TallyService
{
    ListenerSet<TallyListener> listeners;
    std::shared_mutex mutex; // guards the map, not the entries' states; shared for lookups
    // Entries are shared so that a thread still working on one keeps it alive when resetTallies
    // clears the map.
    std::map<std::string, std::shared_ptr<ChannelTally>> channels;

    // Returns null only when the name is unknown and create is false. Known channels are found
    // under the shared lock, so lookups do not block each other.
    std::shared_ptr<ChannelTally> channel(const std::string& name, bool create)
    {
        {
            std::shared_lock<std::shared_mutex> lock(mutex);
            const auto it = channels.find(name);
            if (it != channels.end() || !create)
                return it == channels.end() ? nullptr : it->second;
        }
        // The shared lock has been given up by now, so another thread may have added the same name
        // in between. Looking it up again and filling only an empty entry keeps both threads on
        // one ChannelTally and so on one report lock.
        std::lock_guard<std::shared_mutex> lock(mutex);
        auto& entry = channels[name];
        if (!entry)
            entry = std::make_shared<ChannelTally>();
        return entry;
    }
};

TallyService& service()
{
    static TallyService* s = new TallyService; // reported into from framework threads up to process exit
    return *s;
}

} // namespace

// Stores the state, journals it and then tells the listeners, under the channel's report lock
// throughout. A null state is accepted: it is stored as it is and journalled as "null".
void reportTally(const std::string& channel, const tally::TallyState& state)
{
    auto& s = service();
    const auto entry = s.channel(channel, true);
    std::lock_guard<std::mutex> report(entry->reportMutex);
    {
        // This inner lock ends before the listeners run, so a listener can call getTallyState for
        // the same channel and gets the new state.
        std::lock_guard<std::mutex> lock(entry->stateMutex);
        entry->state = state;
    }
    Journal::record("tally", channel + " " + (state == xmog_null ? std::string("null") : toUtf8(state.xmog_body()->toText())));
    const tally::TallyStateEvent event(tally::TallyStateClient::getInstance(), String::fromUtf8(channel), state);
    s.listeners.notify([&](TallyListener& listener) { listener.tallyStateChanged(event); });
}

std::size_t tallyListenerCount()
{
    return service().listeners.size();
}

// Forgets the channels but keeps the listeners and tells them nothing. A report already under way
// finishes on its detached entry, while later reads find no entry and answer LOW.
void resetTallies()
{
    auto& s = service();
    std::lock_guard<std::shared_mutex> lock(s.mutex);
    s.channels.clear();
}

} // namespace xmog_detail

using namespace xmog_detail;

namespace com::pelk::automation::news::framework::tally {

XMOG_PROXY_IMPL(TallyState, TallyStateBody)

TallyState TallyState::HIGH()
{
    // Built once, on first use. Each call returns a proxy to the same body, so HIGH is one shared
    // object, as LOW is below.
    static const TallyState high(adopt, std::make_shared<TallyStateBody>("HIGH"));
    return high;
}

TallyState TallyState::LOW()
{
    static const TallyState low(adopt, std::make_shared<TallyStateBody>("LOW"));
    return low;
}

XMOG_PROXY_IMPL(TallyStateEvent, TallyStateEventBody)

TallyStateEvent::TallyStateEvent(const Object& source, const String& channelName, const TallyState& state)
    : EventObject(adopt, std::make_shared<TallyStateEventBody>(source, channelName, state))
{
    if (source == xmog_null)
        throwIllegalArgument("null source");
}

String TallyStateEvent::getChannelName(xmog_localenv*, int) const
{
    requireNonNull("getChannelName");
    return bodyAs<TallyStateEventBody>()->channelName;
}

TallyState TallyStateEvent::getTallyState(xmog_localenv*, int) const
{
    requireNonNull("getTallyState");
    return bodyAs<TallyStateEventBody>()->state;
}

XMOG_PROXY_IMPL(TallyStateClient, TallyClientBody)

TallyStateClient TallyStateClient::getInstance(xmog_localenv*, int)
{
    // There is one client object for the process. It holds no state: listeners and channels live
    // in the service, so a registration counts for the whole service.
    static const TallyStateClient client(adopt, std::make_shared<TallyClientBody>());
    return client;
}

void TallyStateClient::addTallyStateListener(TallyListener* listener, xmog_localenv*, int) const
{
    requireNonNull("addTallyStateListener");
    service().listeners.addFromFramework(listener, "tally", "addTallyStateListener");
}

void TallyStateClient::removeTallyStateListener(TallyListener* listener, xmog_localenv*, int) const
{
    requireNonNull("removeTallyStateListener");
    service().listeners.removeFromFramework(listener, "tally");
}

TallyState TallyStateClient::getTallyState(const String& channelName, xmog_localenv*, int) const
{
    requireNonNull("getTallyState");
    // Counted before the null check, so a call that fails on a null name is counted too.
    Journal::countCall();
    if (channelName == xmog_null)
        throwNullPointer("getTallyState(null)");
    auto& s = service();
    // Looks up without creating, so asking about an unknown channel leaves no entry behind.
    const auto entry = s.channel(channelName.toUtf8(), false);
    if (!entry)
        return TallyState::LOW();
    std::lock_guard<std::mutex> lock(entry->stateMutex);
    return entry->state;
}

} // namespace com::pelk::automation::news::framework::tally
