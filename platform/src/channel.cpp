// The channel family: channel groups and their provider, channels, channel types, channel devices and
// their provider, and the channel group exception.

#include "com/pelk/automation/framework/device/AutomationDeviceType.h"
#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "detail/framework.h"
#include "store/hooks.h"
#include "java/util/ArrayList.h"

#include <algorithm>

namespace xmog_detail {

// Keeps the station's channel groups, channels and devices, and lets callers read and edit them
// through handles that share one body per object. Reads run countCall; edits are journaled instead
// and take the model's recursive lock. An edit to a group checks its arguments first, then passes
// groupCall, which may throw, and only then touches the state, so a refused edit leaves the group
// as it was. Adding, removing and reordering channels take effect at once and also raise a pending
// count that applyChannelChanges sets back to zero.
ChannelStation& channelStation()
{
    // The object is never deleted, so references to it stay valid even while other statics are
    // being destroyed at exit.
    static ChannelStation* station = new ChannelStation; // lives with the rest of the framework state
    return *station;
}

// The value is used directly as the table index with no range check, so callers must pass one of
// the three constants, and the order of the entries must follow the constants' values.
const ch::ChannelType& channelTypeConstant(int value)
{
    // toString gives the names operators know the kinds by.
    static const ch::ChannelType types[] = {
        ch::ChannelType(adopt, std::make_shared<ChannelTypeBody>(ch::ChannelType::PLAYOUT_VALUE, "Standard")),
        ch::ChannelType(adopt, std::make_shared<ChannelTypeBody>(ch::ChannelType::BROWSE_VALUE, "Browse")),
        ch::ChannelType(adopt, std::make_shared<ChannelTypeBody>(ch::ChannelType::HOTSWAP_VALUE, "Hotswap")),
    };
    return types[value];
}

// A channel has no name of its own and shows as its device does; the plain word is the fallback
// for a body without a device.
std::u16string ChannelBody::toText() const
{
    return device == xmog_null ? std::u16string(u"channel") : device.xmog_body()->toText();
}

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Null shows as null, text in quotes, so the journal tells a null string from an empty one.
std::string quoted(const String& s)
{
    return s == xmog_null ? std::string("null") : "\"" + s.toUtf8() + "\"";
}

// Accepts a null device so that the journal text of a call can be built before its arguments are
// checked, as addChannel does.
std::string deviceText(const ch::IChannelDeviceInfo& device)
{
    return device == xmog_null ? std::string("null") : bodyOf<DeviceInfoBody>(device)->name;
}

// Dereferences the body without a test, so callers run requireNonNull first. The reference is to
// the shared body, which is how const methods on a handle can change the group for everyone who
// holds it.
ChannelGroupBody& groupBody(const ch::IChannelGroup& group)
{
    return *bodyOf<ChannelGroupBody>(group);
}

// Journals the refusal before throwing, so it leaves a trace even if the caller swallows the
// exception. Refusing here does not move the injected-failure countdown: a call with bad arguments
// does not use up a step of it.
[[noreturn]] void refuse(const ChannelGroupBody& group, const std::string& what, const std::string& reason)
{
    Journal::record("channel-group", group.name + ": " + what + " refused: " + reason);
    throw ch::ChannelGroupException(String::fromUtf8(reason));
}

// Every operation that changes a group (and getChannelID, which a change relies on) passes here: it is
// journaled, and refused when the simulation injected a failure at this call. Called with the lock held.
void groupCall(const ChannelGroupBody& group, const std::string& what)
{
    // Tested before the countdown, so a call on a deleted group does not use up a step either.
    // Argument checks in the callers run earlier still, so a bad argument on a deleted group is
    // reported as the bad argument.
    if (group.deleted)
        refuse(group, what, "the channel group was deleted");
    auto& station = channelStation();
    // A countdown of 3 lets two calls pass (3 to 2, 2 to 1) and refuses the third, which takes it
    // to 0. Zero means no failure is armed, so the calls after that pass again.
    if (station.failCountdown > 0 && --station.failCountdown == 0) {
        Journal::record("channel-group", group.name + ": " + what + " refused: " + station.failMessage);
        throw ch::ChannelGroupException(String::fromUtf8(station.failMessage));
    }
    Journal::record("channel-group", group.name + ": " + what);
    // Reached only when the call was accepted. The caller has not changed the group yet at this
    // point, so the store must not take its copy here.
    xmog_detail::station_store::groupsChanged(); // written as it is once the operation is over
}

// Returns a null handle both for a null identifier and for one that no device has. A caller that
// must tell the two apart has to look at the identifier again.
ch::IChannelDeviceInfo findDevice(const fw::AutomationID& id)
{
    if (id == xmog_null)
        return ch::IChannelDeviceInfo();
    for (const auto& device : channelStation().devices) {
        if (bodyOf<DeviceInfoBody>(device)->id.equals(id))
            return device;
    }
    return ch::IChannelDeviceInfo();
}

// Builds a new list on each call, so a caller who edits the result does not alter the station's
// own vectors. The elements are still handles to the shared bodies.
java::util::List listOf(const std::vector<Object>& elements)
{
    java::util::ArrayList list = java::util::ArrayList::create();
    for (const auto& e : elements)
        list.add(e);
    return list;
}

} // namespace
} // namespace xmog_detail


using namespace xmog_detail;

namespace com::pelk::automation::news::framework::channel {

XMOG_PROXY_IMPL(ChannelType, ChannelTypeBody)

ChannelType ChannelType::PLAYOUT()
{
    return channelTypeConstant(PLAYOUT_VALUE);
}

ChannelType ChannelType::BROWSE()
{
    return channelTypeConstant(BROWSE_VALUE);
}

ChannelType ChannelType::HOTSWAP()
{
    return channelTypeConstant(HOTSWAP_VALUE);
}

int ChannelType::getValue(xmog_localenv*, int) const
{
    requireNonNull("getValue");
    countCall();
    return bodyAs<ChannelTypeBody>()->value;
}

XMOG_PROXY_IMPL(IChannelDeviceInfo, DeviceInfoBody)

AutomationID IChannelDeviceInfo::getID(xmog_localenv*, int) const
{
    requireNonNull("getID");
    countCall();
    return bodyAs<DeviceInfoBody>()->id;
}

String IChannelDeviceInfo::getName(xmog_localenv*, int) const
{
    requireNonNull("getName");
    countCall();
    return String::fromUtf8(bodyAs<DeviceInfoBody>()->name);
}

int IChannelDeviceInfo::getDeviceChannelIndex(xmog_localenv*, int) const
{
    requireNonNull("getDeviceChannelIndex");
    countCall();
    return bodyAs<DeviceInfoBody>()->channelIndex;
}

dev::AutomationDeviceLookupArgs IChannelDeviceInfo::getDeviceLookupArgs(xmog_localenv*, int) const
{
    requireNonNull("getDeviceLookupArgs");
    countCall();
    return bodyAs<DeviceInfoBody>()->args;
}

XMOG_PROXY_IMPL(ChannelDeviceInfoProvider, SingletonBody)

java::util::List ChannelDeviceInfoProvider::getAllChannels(xmog_localenv*, int)
{
    countCall();
    Lock lock(model().mutex);
    // The copy turns the typed device handles into plain Objects, which listOf takes. It is made
    // under the lock so that the device vector cannot change halfway through.
    return listOf(std::vector<Object>(channelStation().devices.begin(), channelStation().devices.end()));
}

// The readers below share one pattern: null check, countCall, lock, then one expression on the
// body c. The lock is held while the result is built. getName goes on to the device's own getName,
// so countCall runs twice for a channel that has a device.
XMOG_PROXY_IMPL(IChannel, ChannelBody)

#define CHANNEL_READ(Type, Name, expression)                                                                 \
    Type IChannel::Name(xmog_localenv*, int) const                                                          \
    {                                                                                                       \
        requireNonNull(#Name);                                                                              \
        countCall();                                                                                        \
        Lock lock(model().mutex);                                                                           \
        const ChannelBody& c = *bodyAs<ChannelBody>();                                                      \
        return expression;                                                                                  \
    }

CHANNEL_READ(AutomationID, getID, c.id)
CHANNEL_READ(String, getName, c.device == xmog_null ? String() : c.device.getName())
CHANNEL_READ(ChannelType, getType, c.type)
CHANNEL_READ(IChannelDeviceInfo, getChannelDeviceInfo, c.device)
CHANNEL_READ(IChannelDeviceInfo, getMirrorDeviceInfo, c.mirror)
CHANNEL_READ(IChannelDeviceInfo, getPreviewDeviceInfo, c.preview)
CHANNEL_READ(String, getRippleGroup, toJava(c.rippleGroup))
CHANNEL_READ(String, getGpoCued, toJava(c.gpoCued))
CHANNEL_READ(String, getGpoPlaying, toJava(c.gpoPlaying))
CHANNEL_READ(String, getGpoRemote, toJava(c.gpoRemote))

#undef CHANNEL_READ

void IChannel::setGpoTransportSettings(const String& cued, const String& playing, const String& remote,
                                       xmog_localenv*, int) const
{
    // A channel body is changed here with no group at hand, so this does not pass groupCall and
    // has no deleted-group check. It repeats the other steps itself.
    requireNonNull("setGpoTransportSettings");
    Lock lock(model().mutex);
    ChannelBody& c = *bodyAs<ChannelBody>();
    auto& station = channelStation();
    const std::string what = deviceText(c.device) + ": setGpoTransportSettings(" + quoted(cued) + ", "
                             + quoted(playing) + ", " + quoted(remote) + ")";
    // This is the same countdown that groupCall uses, so channel and group edits together count
    // towards one injected failure. With 2 armed, a setNote followed by this call makes this one
    // fail.
    if (station.failCountdown > 0 && --station.failCountdown == 0) {
        Journal::record("channel", what + " refused: " + station.failMessage);
        throw ChannelGroupException(String::fromUtf8(station.failMessage));
    }
    Journal::record("channel", what);
    xmog_detail::station_store::groupsChanged();
    // The three names are assigned only after the possible refusal, so a failed call keeps all the
    // old ones rather than a mixture.
    c.gpoCued = fromJava(cued);
    c.gpoPlaying = fromJava(playing);
    c.gpoRemote = fromJava(remote);
}

String IChannelGroup::getNote(xmog_localenv*, int) const
{
    requireNonNull("getNote");
    countCall();
    Lock lock(model().mutex);
    return toJava(groupBody(*this).state.note);
}

void IChannelGroup::setName(const String& name, xmog_localenv*, int) const
{
    requireNonNull("setName");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    // Null is refused before groupCall because toUtf8 below needs a real string. An empty name is
    // not refused here.
    if (name == xmog_null)
        refuse(g, "setName(null)", "a channel group needs a name");
    groupCall(g, "setName(" + quoted(name) + ")");
    g.name = name.toUtf8();
}

void IChannelGroup::setNote(const String& note, xmog_localenv*, int) const
{
    requireNonNull("setNote");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    // Unlike setName, a null note is let through, and the journal shows it as null without quotes.
    groupCall(g, "setNote(" + quoted(note) + ")");
    g.state.note = fromJava(note);
}

bool IChannelGroup::isAutocueDisabled(xmog_localenv*, int) const
{
    requireNonNull("isAutocueDisabled");
    countCall();
    Lock lock(model().mutex);
    return groupBody(*this).state.autocueDisabled;
}

void IChannelGroup::setAutocueDisabled(bool disabled, xmog_localenv*, int) const
{
    requireNonNull("setAutocueDisabled");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    groupCall(g, std::string("setAutocueDisabled(") + (disabled ? "true" : "false") + ")");
    g.state.autocueDisabled = disabled;
}

String IChannelGroup::getPlayGpo(xmog_localenv*, int) const
{
    requireNonNull("getPlayGpo");
    countCall();
    Lock lock(model().mutex);
    return toJava(groupBody(*this).state.playGpo);
}

void IChannelGroup::setPlayGpo(const String& gpo, xmog_localenv*, int) const
{
    requireNonNull("setPlayGpo");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    groupCall(g, "setPlayGpo(" + quoted(gpo) + ")");
    g.state.playGpo = fromJava(gpo);
}

String IChannelGroup::getEjectGpo(xmog_localenv*, int) const
{
    requireNonNull("getEjectGpo");
    countCall();
    Lock lock(model().mutex);
    return toJava(groupBody(*this).state.ejectGpo);
}

void IChannelGroup::setEjectGpo(const String& gpo, xmog_localenv*, int) const
{
    requireNonNull("setEjectGpo");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    groupCall(g, "setEjectGpo(" + quoted(gpo) + ")");
    g.state.ejectGpo = fromJava(gpo);
}

int IChannelGroup::getEjectGpoDelay(xmog_localenv*, int) const
{
    requireNonNull("getEjectGpoDelay");
    countCall();
    Lock lock(model().mutex);
    return groupBody(*this).state.ejectGpoDelay;
}

void IChannelGroup::setEjectGpoDelay(int delay, xmog_localenv*, int) const
{
    requireNonNull("setEjectGpoDelay");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    const std::string what = "setEjectGpoDelay(" + std::to_string(delay) + ")";
    // Zero is allowed. A delay of -1 is refused here, before groupCall, so the old delay stays and
    // the countdown does not move.
    if (delay < 0)
        refuse(g, what, "the eject delay cannot be negative");
    groupCall(g, what);
    g.state.ejectGpoDelay = delay;
}

bool IChannelGroup::isLockRestricted(xmog_localenv*, int) const
{
    requireNonNull("isLockRestricted");
    countCall();
    Lock lock(model().mutex);
    return groupBody(*this).state.lockRestricted;
}

void IChannelGroup::setLockRestricted(bool restricted, xmog_localenv*, int) const
{
    requireNonNull("setLockRestricted");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    groupCall(g, std::string("setLockRestricted(") + (restricted ? "true" : "false") + ")");
    g.state.lockRestricted = restricted;
}

java::util::List IChannelGroup::getLockWorkstations(xmog_localenv*, int) const
{
    requireNonNull("getLockWorkstations");
    countCall();
    Lock lock(model().mutex);
    // The aliases are copied into new strings under the lock, so the returned list is a snapshot
    // that later edits do not reach.
    std::vector<Object> aliases;
    for (const auto& alias : groupBody(*this).state.lockWorkstations)
        aliases.push_back(toJava(alias));
    return listOf(aliases);
}

void IChannelGroup::clearLockWorkstations(xmog_localenv*, int) const
{
    requireNonNull("clearLockWorkstations");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    // Replacing the list takes this call and then one addLockWorkstation per alias. Each is a
    // separate step that can be refused, so a failure in between leaves the list partly filled.
    groupCall(g, "clearLockWorkstations");
    g.state.lockWorkstations.clear();
}

void IChannelGroup::addLockWorkstation(const String& alias, xmog_localenv*, int) const
{
    requireNonNull("addLockWorkstation");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    groupCall(g, "addLockWorkstation(" + quoted(alias) + ")");
    // Appends in call order with no duplicate check, so adding the same alias twice lists it
    // twice.
    g.state.lockWorkstations.push_back(fromJava(alias));
}

java::util::List IChannelGroup::getChannels(xmog_localenv*, int) const
{
    requireNonNull("getChannels");
    countCall();
    Lock lock(model().mutex);
    const ChannelGroupState& state = groupBody(*this).state;
    std::vector<Object> out;
    // The list is a snapshot of the order, but each handle shares the live channel body, so later
    // GPO changes show through it.
    for (const auto& c : state.channels)
        out.push_back(IChannel(adopt, c));
    // Lets the simulation plant a string among the channels, so callers must check the type of
    // what they take out. A negative index plants nothing, and a large one is cut to the end: with
    // two channels, index 5 puts the string at position 2.
    if (state.foreignElementAt >= 0)
        out.insert(out.begin() + std::min<std::ptrdiff_t>(state.foreignElementAt, static_cast<std::ptrdiff_t>(out.size())),
                   String::fromUtf8("not a channel"));
    return listOf(out);
}

IChannel IChannelGroup::addChannel(const AutomationID& deviceId, const ChannelType& type, const AutomationID& mirrorId,
                                   const AutomationID& previewId, const String& rippleGroup, xmog_localenv*, int) const
{
    requireNonNull("addChannel");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    // All three lookups come before the checks so that the journal text can name the devices even
    // when the call is refused.
    const IChannelDeviceInfo device = findDevice(deviceId);
    const IChannelDeviceInfo mirror = findDevice(mirrorId);
    const IChannelDeviceInfo preview = findDevice(previewId);
    const std::string what = "addChannel(" + deviceText(device) + ", "
                             + (type == xmog_null ? std::string("null") : type.toString().toUtf8())
                             + ", mirror=" + deviceText(mirror) + ", preview=" + deviceText(preview)
                             + ", ripple=" + quoted(rippleGroup) + ")";
    if (device == xmog_null)
        refuse(g, what, "no channel device has the identifier");
    if (type == xmog_null)
        refuse(g, what, "a channel needs a type");
    // A null mirror or preview identifier means none is wanted and passes. An identifier that was
    // given but matches no device also looks up as null, so both the identifier and the result
    // have to be tested.
    if ((mirrorId != xmog_null && mirror == xmog_null) || (previewId != xmog_null && preview == xmog_null))
        refuse(g, what, "no channel device has the mirror or preview identifier");
    for (const auto& c : g.state.channels) {
        // Only the main device must be unique within the group; mirror and preview devices are not
        // compared. reorderChannels relies on this, since it finds channels by their device.
        if (c->device.isSameObject(device))
            refuse(g, what, deviceText(device) + " already plays a channel of the group");
    }
    // The last point at which the call can be refused; the channel is built and added only after
    // it.
    groupCall(g, what);
    auto channel = std::make_shared<ChannelBody>();
    // generate takes the model lock again, which works because the mutex is recursive.
    channel->id = AutomationID::generate();
    channel->type = type;
    channel->device = device;
    channel->mirror = mirror;
    channel->preview = preview;
    channel->rippleGroup = fromJava(rippleGroup);
    g.state.channels.push_back(channel);
    // Counts the edits made since the last applyChannelChanges. The channel is already visible
    // through getChannels before that call.
    ++g.state.pendingChanges;
    return IChannel(adopt, channel);
}

AutomationID IChannelGroup::getChannelID(int position, xmog_localenv*, int) const
{
    requireNonNull("getChannelID");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    const auto& channels = g.state.channels;
    const std::string what = "getChannelID(" + std::to_string(position) + ")";
    // The negative test must come first, because a negative position cast to size_t would become a
    // huge number. With two channels, only 0 and 1 are accepted.
    if (position < 0 || static_cast<std::size_t>(position) >= channels.size())
        refuse(g, what, "no channel at position " + std::to_string(position));
    // Although it only reads, this call is journaled and counts towards an injected failure like
    // an edit. The device name is added so that the journal shows which channel the position meant
    // at that time.
    groupCall(g, what + " -> " + deviceText(channels[static_cast<std::size_t>(position)]->device));
    return channels[static_cast<std::size_t>(position)]->id;
}

void IChannelGroup::removeChannel(const AutomationID& channelId, xmog_localenv*, int) const
{
    requireNonNull("removeChannel");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    auto& channels = g.state.channels;
    auto it = channels.begin();
    // The null test inside the loop makes a null identifier match nothing, so it runs to the end
    // and is refused like an unknown one.
    while (it != channels.end() && !(channelId != xmog_null && (*it)->id.equals(channelId)))
        ++it;
    if (it == channels.end())
        refuse(g, "removeChannel(unknown)", "the group has no channel with the identifier");
    // Must run before the erase: the text reads the channel through the iterator, and a refusal
    // here has to leave the channel in place.
    groupCall(g, "removeChannel(" + deviceText((*it)->device) + ")");
    channels.erase(it);
    ++g.state.pendingChanges;
}

void IChannelGroup::reorderChannels(const java::util::List& deviceIds, xmog_localenv*, int) const
{
    requireNonNull("reorderChannels");
    if (deviceIds == xmog_null)
        throwNullPointer("reorderChannels: null list");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    auto& channels = g.state.channels;
    // The new order is built beside the old one, which stays untouched until every check has
    // passed.
    std::vector<std::shared_ptr<ChannelBody>> ordered;
    std::string names;
    for (auto it = deviceIds.iterator(); it.hasNext();) {
        // The list holds device identifiers, not channel identifiers. An unknown one gives a null
        // device, which shows as null in the journal text and matches no channel.
        const IChannelDeviceInfo device = findDevice(AutomationID::dyna_cast(it.next()));
        names += (names.empty() ? "" : ", ") + deviceText(device);
        for (const auto& c : channels) {
            // A channel already placed is skipped, so a repeated device adds nothing. For channels
            // A and B, the order A, A places only A.
            if (device != xmog_null && c->device.isSameObject(device)
                && std::find(ordered.begin(), ordered.end(), c) == ordered.end()) {
                ordered.push_back(c);
                break;
            }
        }
    }
    const std::string what = "reorderChannels(" + names + ")";
    // The first test catches missing or repeated devices: A, A places one channel out of two. The
    // second catches extras: A, B, A places both channels but has three entries. Together they
    // accept only a full reordering.
    if (ordered.size() != channels.size() || static_cast<std::size_t>(deviceIds.size()) != channels.size())
        refuse(g, what, "the order must name every channel of the group once");
    groupCall(g, what);
    channels = std::move(ordered);
    ++g.state.pendingChanges;
}

void IChannelGroup::applyChannelChanges(xmog_localenv*, int) const
{
    requireNonNull("applyChannelChanges");
    Lock lock(model().mutex);
    ChannelGroupBody& g = groupBody(*this);
    groupCall(g, "applyChannelChanges");
    // Only the count is reset, since the channel list already holds the edits. Calling it with
    // nothing pending is accepted and still journaled.
    g.state.pendingChanges = 0;
}

XMOG_PROXY_IMPL(ChannelGroupException, ChannelGroupExceptionBody)

ChannelGroupException::ChannelGroupException(const String& message)
    : Throwable(adopt, std::make_shared<ChannelGroupExceptionBody>(
                           "com.pelk.automation.news.framework.channel.ChannelGroupException", message, Throwable()))
{
}

XMOG_PROXY_IMPL(IChannelGroup, ChannelGroupBody)

AutomationID IChannelGroup::getID(xmog_localenv*, int) const
{
    requireNonNull("getID");
    countCall();
    return bodyAs<ChannelGroupBody>()->id;
}

String IChannelGroup::getName(xmog_localenv*, int) const
{
    requireNonNull("getName");
    countCall();
    Lock lock(model().mutex);
    return String::fromUtf8(bodyAs<ChannelGroupBody>()->name);
}

dev::AutomationDeviceType IChannelGroup::getAutomationDeviceType(xmog_localenv*, int) const
{
    requireNonNull("getAutomationDeviceType");
    countCall();
    const auto* group = bodyAs<ChannelGroupBody>();
    {
        auto& m = model();
        std::lock_guard<std::recursive_mutex> lock(m.mutex);
        // A device type set on the group wins. Otherwise the type is chosen by the graphics flag
        // below.
        if (group->deviceType != xmog_null)
            return group->deviceType;
    }
    return deviceTypeConstant(group->graphics ? 2 : 1);
}

XMOG_PROXY_IMPL(ChannelGroupProvider, SingletonBody)

ChannelGroupProvider ChannelGroupProvider::getInstance(xmog_localenv*, int)
{
    // Built on the first call and shared from then on; C++ makes this initialization safe when
    // several threads arrive at once.
    static const ChannelGroupProvider provider(adopt, std::make_shared<SingletonBody>("ChannelGroupProvider"));
    return provider;
}

IChannelGroup ChannelGroupProvider::getChannelGroup(const AutomationID& id, xmog_localenv*, int) const
{
    countCall();
    auto group = findGroup(id);
    // An unknown identifier gives a null handle and no exception, so callers must test the result.
    // deleteChannelGroup throws in the same case.
    return group ? IChannelGroup(adopt, group) : IChannelGroup();
}

java::util::List ChannelGroupProvider::getAllChannelGroups(xmog_localenv*, int)
{
    countCall();
    Lock lock(model().mutex);
    std::vector<Object> groups;
    for (const auto& g : model().groups)
        groups.push_back(IChannelGroup(adopt, g));
    return listOf(groups);
}

IChannelGroup ChannelGroupProvider::createChannelGroup(const String& name, xmog_localenv*, int) const
{
    // Thrown directly because refuse needs a group to name, and none exists yet. This refusal is
    // therefore not journaled.
    if (name == xmog_null)
        throw ChannelGroupException(String::fromUtf8("a channel group needs a name"));
    Lock lock(model().mutex);
    auto group = std::make_shared<ChannelGroupBody>(AutomationID::generate(), name.toUtf8(), false);
    // Runs before the group joins the list, so an injected failure drops the new group and leaves
    // the station unchanged.
    groupCall(*group, "created");
    model().groups.push_back(group);
    return IChannelGroup(adopt, group);
}

void ChannelGroupProvider::deleteChannelGroup(const AutomationID& id, xmog_localenv*, int) const
{
    Lock lock(model().mutex);
    auto& groups = model().groups;
    const auto it = std::find_if(groups.begin(), groups.end(),
                                 [&](const auto& g) { return id != xmog_null && g->id.equals(id); });
    // A null identifier matches no group and ends here too. The journal entry is written by hand
    // because there is no group to pass to refuse.
    if (it == groups.end()) {
        Journal::record("channel-group", "deleteChannelGroup refused: no such group");
        throw ChannelGroupException(String::fromUtf8("no channel group has the identifier"));
    }
    // Must come before the deleted flag is set, or groupCall would refuse the deletion itself. If
    // it throws, the group stays listed and usable.
    groupCall(**it, "deleted");
    (*it)->deleted = true; // handles others still hold must not change it
    // Removes only the station's reference. Handles still held keep the body alive and can read
    // it, while their edits are refused in groupCall.
    groups.erase(it);
}

} // namespace com::pelk::automation::news::framework::channel
