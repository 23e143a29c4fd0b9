#pragma once

#include "com/pelk/automation/framework/device/AutomationDeviceType.h"
#include "com/pelk/automation/news/framework/AutomationID.h"
#include "com/pelk/automation/news/framework/channel/IChannel.h"
#include "java/lang/Throwable.h"
#include "java/util/List.h"

namespace com::pelk::automation::news::framework::channel {

class PELK_PLATFORM_EXPORT ChannelGroupException : public java::lang::Throwable
{
    XMOG_PROXY(ChannelGroupException, java::lang::Throwable)

public:
    explicit ChannelGroupException(const java::lang::String& message);
};

// A named, ordered set of channels with its group-level settings. Channel changes (addChannel,
// removeChannel, reorderChannels) are pending until applyChannelChanges; a change the station cannot
// take throws ChannelGroupException and changes nothing.
class PELK_PLATFORM_EXPORT IChannelGroup : public java::lang::Object
{
    XMOG_PROXY(IChannelGroup, java::lang::Object)

public:
    AutomationID getID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The kind of device the group drives.
    com::pelk::automation::framework::device::AutomationDeviceType getAutomationDeviceType(
        xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void setName(const java::lang::String& name, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getNote(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void setNote(const java::lang::String& note, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;

    bool isAutocueDisabled(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void setAutocueDisabled(bool disabled, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getPlayGpo(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void setPlayGpo(const java::lang::String& gpo, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getEjectGpo(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void setEjectGpo(const java::lang::String& gpo, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Milliseconds.
    int getEjectGpoDelay(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void setEjectGpoDelay(int delay, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;

    // True when only the lock workstations may lock and unlock the group.
    bool isLockRestricted(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void setLockRestricted(bool restricted, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The aliases of the lock workstations, as a new list of strings.
    java::util::List getLockWorkstations(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void clearLockWorkstations(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void addLockWorkstation(const java::lang::String& alias, xmog_localenv* env = nullptr,
                            int flags = xmog_default_flags) const;

    // The channels (IChannel elements) in group order, as a new list.
    java::util::List getChannels(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Appends a channel; null mirror and preview identifiers for none, a null ripple group for none.
    // Refused (ChannelGroupException) for an unknown device, or one the group already uses.
    IChannel addChannel(const AutomationID& deviceId, const ChannelType& type, const AutomationID& mirrorId,
                        const AutomationID& previewId, const java::lang::String& rippleGroup,
                        xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The identifier of the channel at the position, as removeChannel takes it.
    AutomationID getChannelID(int position, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void removeChannel(const AutomationID& channelId, xmog_localenv* env = nullptr,
                       int flags = xmog_default_flags) const;
    // Puts the channels in the order of the list of their devices' identifiers, which must name every
    // channel of the group once.
    void reorderChannels(const java::util::List& deviceIds, xmog_localenv* env = nullptr,
                         int flags = xmog_default_flags) const;
    void applyChannelChanges(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT ChannelGroupProvider : public java::lang::Object
{
    XMOG_PROXY(ChannelGroupProvider, java::lang::Object)

public:
    static ChannelGroupProvider getInstance(xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    // Every channel group of the station, in creation order, as a new list.
    static java::util::List getAllChannelGroups(xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    // Null when no group has the identifier.
    IChannelGroup getChannelGroup(const AutomationID& id, xmog_localenv* env = nullptr,
                                  int flags = xmog_default_flags) const;
    // A new group without channels, with a new identifier.
    IChannelGroup createChannelGroup(const java::lang::String& name, xmog_localenv* env = nullptr,
                                     int flags = xmog_default_flags) const;
    // Refused (ChannelGroupException) when no group has the identifier.
    void deleteChannelGroup(const AutomationID& id, xmog_localenv* env = nullptr,
                            int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::channel
