#pragma once
// Native bodies and station state of the channel family: channel types, channel devices and their
// lookup arguments, channels, the editable state of a channel group, and the GPO names of the GPI
// settings. Guarded by the framework model's mutex, like the rest of the station.

#include "com/pelk/automation/framework/device/AutomationDeviceLookupArgs.h"
#include "com/pelk/automation/news/framework/channel/ChannelDeviceInfoProvider.h"
#include "com/pelk/automation/news/framework/channel/ChannelType.h"
#include "com/pelk/automation/news/framework/channel/IChannel.h"
#include "detail/bodies.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xmog_detail {

namespace ch = com::pelk::automation::news::framework::channel;
using fw_id = com::pelk::automation::news::framework::AutomationID;

class ChannelTypeBody final : public Body
{
public:
    ChannelTypeBody(int v, const char* n) : value(v), name(n) {}
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.channel.ChannelType"; }
    std::u16string toText() const override { return fromUtf8(name); }
    const int value;
    const char* const name;
};

class DeviceNameBody final : public Body
{
public:
    explicit DeviceNameBody(std::string n) : name(std::move(n)) {}
    const char* javaClassName() const override { return "com.pelk.automation.framework.device.AutomationDeviceName"; }
    std::u16string toText() const override { return fromUtf8(name); }
    bool equalsBody(const Body& other) const override
    {
        const auto* o = dynamic_cast<const DeviceNameBody*>(&other);
        return o && o->name == name;
    }
    int hashBody() const override { return javaHash(fromUtf8(name)); }
    const std::string name;
};

class LookupArgsBody final : public Body
{
public:
    LookupArgsBody(com::pelk::automation::framework::device::AutomationDeviceName n,
                   com::pelk::automation::framework::device::AutomationDeviceCategory c)
        : deviceName(std::move(n)), category(std::move(c))
    {
    }
    const char* javaClassName() const override
    {
        return "com.pelk.automation.framework.device.AutomationDeviceLookupArgs";
    }
    const com::pelk::automation::framework::device::AutomationDeviceName deviceName;
    const com::pelk::automation::framework::device::AutomationDeviceCategory category;
};

class DeviceInfoBody final : public Body
{
public:
    DeviceInfoBody(fw_id id_, std::string n, int index, com::pelk::automation::framework::device::AutomationDeviceLookupArgs a)
        : id(std::move(id_)), name(std::move(n)), channelIndex(index), args(std::move(a))
    {
    }
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.channel.ChannelDeviceInfo"; }
    std::u16string toText() const override { return fromUtf8(name); }
    const fw_id id;
    const std::string name;
    const int channelIndex;
    const com::pelk::automation::framework::device::AutomationDeviceLookupArgs args;
};

class ChannelBody final : public Body
{
public:
    const char* javaClassName() const override { return "com.pelk.automation.news.framework.channel.Channel"; }
    std::u16string toText() const override;
    fw_id id;
    ch::ChannelType type;
    ch::IChannelDeviceInfo device;
    ch::IChannelDeviceInfo mirror;  // null: none
    ch::IChannelDeviceInfo preview; // null: none
    std::optional<std::string> rippleGroup, gpoCued, gpoPlaying, gpoRemote;
};

// What a channel group holds beyond its identity. An unset optional text is a null framework string.
struct ChannelGroupState
{
    std::optional<std::string> note;
    bool autocueDisabled = false;
    std::optional<std::string> playGpo, ejectGpo;
    int ejectGpoDelay = 0;
    bool lockRestricted = false;
    std::vector<std::optional<std::string>> lockWorkstations;
    std::vector<std::shared_ptr<ChannelBody>> channels;
    // Where getChannels lists an element that is not a channel; -1: nowhere.
    int foreignElementAt = -1;
    // Channel changes made since the last applyChannelChanges.
    int pendingChanges = 0;
};

// The station's channel devices, GPO names and the injected failure, under the model's mutex.
struct ChannelStation
{
    std::vector<ch::IChannelDeviceInfo> devices;
    // GPO names per selector: group outputs, transport outputs, station outputs.
    std::array<std::vector<std::optional<std::string>>, 3> gpoNames;
    // Counts channel group operations down to the one that is refused; 0: none is.
    int failCountdown = 0;
    std::string failMessage;
};

ChannelStation& channelStation();

const ch::ChannelType& channelTypeConstant(int value);

} // namespace xmog_detail
