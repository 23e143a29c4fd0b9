// Oxa_ChannelGroupDialog::ChannelGroupData, the editable copy of a channel group: reading a framework
// channel group and writing it back. Named after that nested class, which the dialog's header declares.

#include "dialog/Oxa_ChannelGroupDialog.h"

#include "java/util/ArrayList.h"
#include "util/Oxa_JavaString.h"

namespace pelk::oxa::ui::dialog {

namespace fw = com::pelk::automation::news::framework;
namespace ch = com::pelk::automation::news::framework::channel;
using util::toJavaString;
using util::toJavaStringOrNull;
using util::toQString;

namespace {

// Compares by identifier, so two info objects for one device match even if they are different
// objects. Two nulls match as well, because a mirror or preview unset on both sides is no
// difference; a null against a device is one.
bool sameDevice(const ch::IChannelDeviceInfo& a, const ch::IChannelDeviceInfo& b)
{
    if (a == xmog_null || b == xmog_null)
        return a == xmog_null && b == xmog_null;
    return a.getID(nullptr, xmog_default_flags).equals(b.getID(nullptr, xmog_default_flags));
}

// Lets writeEntry() pass a missing mirror or preview on as a default-constructed identifier,
// without calling getID() on a null handle.
fw::AutomationID idOrNull(const ch::IChannelDeviceInfo& device)
{
    return device == xmog_null ? fw::AutomationID() : device.getID(nullptr, xmog_default_flags);
}

using ChannelEntry = Oxa_ChannelGroupDialog::ChannelGroupData::ChannelEntry;

// Searches by value with ChannelEntry::operator==, so an entry with a single changed field, say
// another ripple group, counts as not contained. The two-argument writeChannelsTo() relies on this
// to tell kept channels from edited ones.
bool containsEntry(const QList<ChannelEntry>& entries, const ChannelEntry& entry)
{
    for (const ChannelEntry& e : entries) {
        if (e == entry)
            return true;
    }
    return false;
}

// An entry without a channel device cannot be written: refuse before the group is touched, so that a
// write never stops half-way through its removals.
void requireDevices(const QList<ChannelEntry>& entries)
{
    // The position in the message counts from 0: if the second entry lacks its device, channel 1
    // is reported.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].channelDevice == xmog_null)
            throw java::lang::NullPointerException(
                toJavaString(QStringLiteral("channel %1 of the group has no channel device").arg(i)));
    }
}

// Adds one channel to the group. The entry's primary device must be set, which both callers ensure
// with requireDevices(); mirror and preview may be missing.
void writeEntry(ch::IChannelGroup& group, const ChannelEntry& entry)
{
    const fw::AutomationID deviceId = entry.channelDevice.getID(nullptr, xmog_default_flags);
    const fw::AutomationID mirrorId = idOrNull(entry.mirrorDevice);
    const fw::AutomationID previewId = idOrNull(entry.previewDevice);
    const java::lang::String rippleGroup = toJavaStringOrNull(entry.rippleGroup);
    ch::ChannelType type = entry.type;
    ch::IChannel channel = group.addChannel(deviceId, type, mirrorId, previewId, rippleGroup, nullptr, xmog_default_flags);
    // addChannel() takes no GPO texts, so they are set afterwards on the channel it returned.
    channel.setGpoTransportSettings(toJavaStringOrNull(entry.gpoCued), toJavaStringOrNull(entry.gpoPlaying),
                                    toJavaStringOrNull(entry.gpoRemote), nullptr, xmog_default_flags);
}

} // namespace

// Types are compared as objects, devices by identifier and the rest as text. QString treats null
// and empty as equal, so a field that was never set and one that was emptied do not count as a
// change.
bool Oxa_ChannelGroupDialog::ChannelGroupData::ChannelEntry::operator==(const ChannelEntry& other) const
{
    return type.isSameObject(other.type) && sameDevice(channelDevice, other.channelDevice)
           && sameDevice(mirrorDevice, other.mirrorDevice) && sameDevice(previewDevice, other.previewDevice)
           && rippleGroup == other.rippleGroup && gpoCued == other.gpoCued && gpoPlaying == other.gpoPlaying
           && gpoRemote == other.gpoRemote;
}

Oxa_ChannelGroupDialog::ChannelGroupData::ChannelGroupData()
{
    // A new group's copy carries a new identifier of its own, as the framework's constructor makes one.
    fw::AutomationID id = fw::AutomationID::generate();
    // The setter takes a non-const reference, so the new identifier needs a named variable and
    // cannot be passed as a temporary.
    setAutomationID(id);
}

Oxa_ChannelGroupDialog::ChannelGroupData::ChannelGroupData(const ChannelGroupData& other) = default;
Oxa_ChannelGroupDialog::ChannelGroupData&
Oxa_ChannelGroupDialog::ChannelGroupData::operator=(const ChannelGroupData& other) = default;
Oxa_ChannelGroupDialog::ChannelGroupData::~ChannelGroupData() = default;

QString Oxa_ChannelGroupDialog::ChannelGroupData::getName() const
{
    return m_name;
}

void Oxa_ChannelGroupDialog::ChannelGroupData::setName(const QString& name)
{
    m_name = name;
}

QString Oxa_ChannelGroupDialog::ChannelGroupData::getNote() const
{
    return m_note;
}

void Oxa_ChannelGroupDialog::ChannelGroupData::setNote(const QString& note)
{
    m_note = note;
}

QString Oxa_ChannelGroupDialog::ChannelGroupData::getAutomationID() const
{
    return m_automationID;
}

// Only the text form is kept; the identifier object is not needed after the call.
void Oxa_ChannelGroupDialog::ChannelGroupData::setAutomationID(fw::AutomationID& id)
{
    m_automationID = util::identifierText(id);
}

bool Oxa_ChannelGroupDialog::ChannelGroupData::getAutocueDisabled() const
{
    return m_autocueDisabled;
}

void Oxa_ChannelGroupDialog::ChannelGroupData::setAutocueDisabled(bool disabled)
{
    m_autocueDisabled = disabled;
}

QString Oxa_ChannelGroupDialog::ChannelGroupData::getPlayGPO() const
{
    return m_playGPO;
}

void Oxa_ChannelGroupDialog::ChannelGroupData::setPlayGPO(const QString& gpo)
{
    m_playGPO = gpo;
}

QString Oxa_ChannelGroupDialog::ChannelGroupData::getEjectGPO() const
{
    return m_ejectGPO;
}

void Oxa_ChannelGroupDialog::ChannelGroupData::setEjectGPO(const QString& gpo)
{
    m_ejectGPO = gpo;
}

int Oxa_ChannelGroupDialog::ChannelGroupData::getEjectGPODelay() const
{
    return m_ejectGPODelay;
}

// Stores the number as given. The dialog's getResult() is what limits it to 0 to 20000 before
// calling this.
void Oxa_ChannelGroupDialog::ChannelGroupData::setEjectGPODelay(int delay)
{
    m_ejectGPODelay = delay;
}

bool Oxa_ChannelGroupDialog::ChannelGroupData::getRestricWS() const
{
    return m_restrictWS;
}

void Oxa_ChannelGroupDialog::ChannelGroupData::setRestricWS(bool restricted)
{
    m_restrictWS = restricted;
}

// Compares the plain settings first, then the workstation aliases, then the channels position by
// position. The same channels in another order therefore make two copies unequal, and so does a
// different identifier.
bool Oxa_ChannelGroupDialog::ChannelGroupData::operator==(const ChannelGroupData& other) const
{
    if (m_name != other.m_name || m_note != other.m_note || m_automationID != other.m_automationID
        || m_autocueDisabled != other.m_autocueDisabled || m_playGPO != other.m_playGPO
        || m_ejectGPO != other.m_ejectGPO || m_ejectGPODelay != other.m_ejectGPODelay
        || m_restrictWS != other.m_restrictWS)
        return false;
    if (workstationAliases != other.workstationAliases)
        return false;
    // Equal sizes must be established first, as the loop below uses one index for both lists.
    if (channels.size() != other.channels.size())
        return false;
    for (qsizetype i = 0; i < channels.size(); ++i) {
        if (channels[i] != other.channels[i])
            return false;
    }
    return true;
}

bool Oxa_ChannelGroupDialog::ChannelGroupData::operator!=(const ChannelGroupData& other) const
{
    return !(*this == other);
}

// Overwrites the plain settings but adds the aliases and channels to those already held, so it
// expects an object whose two collections are still empty. The group itself is only read.
void Oxa_ChannelGroupDialog::ChannelGroupData::readFrom(ch::IChannelGroup& group)
{
    constexpr int f = xmog_default_flags;
    m_name = toQString(group.getName(nullptr, f));
    m_note = toQString(group.getNote(nullptr, f));
    m_automationID = util::identifierText(group.getID(nullptr, f));
    m_autocueDisabled = group.isAutocueDisabled(nullptr, f);
    m_playGPO = toQString(group.getPlayGpo(nullptr, f));
    m_ejectGPO = toQString(group.getEjectGpo(nullptr, f));
    m_ejectGPODelay = group.getEjectGpoDelay(nullptr, f);
    m_restrictWS = group.isLockRestricted(nullptr, f);

    const java::util::List workstations = group.getLockWorkstations(nullptr, f);
    for (auto it = workstations.iterator(nullptr, f); it.hasNext(nullptr, f);) {
        const java::lang::Object alias = it.next(nullptr, f);
        // The aliases go into a set: one that the group lists twice is held once.
        workstationAliases.insert(util::nonNullText(alias));
    }

    const java::util::List list = group.getChannels(nullptr, f);
    for (auto it = list.iterator(nullptr, f); it.hasNext(nullptr, f);) {
        const ch::IChannel channel = ch::IChannel::dyna_cast(it.next(nullptr, f));
        // An element that is not a channel is passed over, so positions in channels can then be
        // lower than in the group's own list.
        if (channel == xmog_null)
            continue;
        ChannelEntry entry;
        entry.type = channel.getType(nullptr, f);
        entry.channelDevice = channel.getChannelDeviceInfo(nullptr, f);
        entry.mirrorDevice = channel.getMirrorDeviceInfo(nullptr, f);
        entry.previewDevice = channel.getPreviewDeviceInfo(nullptr, f);
        entry.rippleGroup = toQString(channel.getRippleGroup(nullptr, f));
        entry.gpoCued = toQString(channel.getGpoCued(nullptr, f));
        entry.gpoPlaying = toQString(channel.getGpoPlaying(nullptr, f));
        entry.gpoRemote = toQString(channel.getGpoRemote(nullptr, f));
        channels.append(entry);
    }
}

// Writes the settings other than name, note and identifier, which the caller has to deal with.
// Channels are written separately by writeChannelsTo().
void Oxa_ChannelGroupDialog::ChannelGroupData::writeSettingsTo(ch::IChannelGroup& group) const
{
    constexpr int f = xmog_default_flags;
    group.setAutocueDisabled(m_autocueDisabled, nullptr, f);
    group.setPlayGpo(toJavaString(m_playGPO), nullptr, f);
    group.setEjectGpo(toJavaString(m_ejectGPO), nullptr, f);
    group.setEjectGpoDelay(m_ejectGPODelay, nullptr, f);
    group.setLockRestricted(m_restrictWS, nullptr, f);
    // The group's old aliases are cleared first; without this, an alias removed in the copy would
    // stay in the group.
    group.clearLockWorkstations(nullptr, f);
    for (const QString& alias : workstationAliases)
        group.addLockWorkstation(toJavaString(alias), nullptr, f);
}

// Adds every entry and removes nothing, so it suits a group that has no channels yet. For a group
// that already has some, the overload with the previous state works out the difference.
void Oxa_ChannelGroupDialog::ChannelGroupData::writeChannelsTo(ch::IChannelGroup& group) const
{
    requireDevices(channels);
    for (const ChannelEntry& entry : channels)
        writeEntry(group, entry);
    // Comes last, once all additions have been made on the group.
    group.applyChannelChanges(nullptr, xmog_default_flags);
}

// Brings the group from the state in previous to the state in this copy: channels that are gone or
// edited are removed, new and edited ones are added, and then the order is set. The group's
// channels must still stand in the order of previous, because removal goes by position.
void Oxa_ChannelGroupDialog::ChannelGroupData::writeChannelsTo(ch::IChannelGroup& group,
                                                               const ChannelGroupData& previous) const
{
    constexpr int f = xmog_default_flags;
    requireDevices(channels);

    // Counts the removals so far, by which later channels have moved up in the group.
    int removed = 0;
    QList<ChannelEntry> kept;
    for (qsizetype i = 0; i < previous.channels.size(); ++i) {
        const ChannelEntry& before = previous.channels[i];
        // An edited channel equals no current entry, so it is removed here and added again below
        // with its new values.
        if (!containsEntry(channels, before)) {
            // With previous channels A, B, C, D of which B and D go, B is removed at 1 - 0 = 1.
            // The group then holds A, C, D, so D, at position 3 in previous, is found at 3 - 1 =
            // 2.
            group.removeChannel(group.getChannelID(static_cast<int>(i) - removed, nullptr, f), nullptr, f);
            ++removed;
        } else {
            kept.append(before);
        }
    }

    // Collects the primary device identifiers of all channels, kept and new, in the order the copy
    // wants.
    java::util::ArrayList order = java::util::ArrayList::create(static_cast<int>(channels.size()));
    for (const ChannelEntry& entry : channels) {
        order.add(entry.channelDevice.getID(nullptr, f), nullptr, f);
        // Kept channels are already in the group; writing them again would add them a second time.
        if (!containsEntry(kept, entry))
            writeEntry(group, entry);
    }
    // Reordering has to wait until the additions are done, because the order also names the
    // devices of the channels just added.
    group.reorderChannels(order, nullptr, f);
    group.applyChannelChanges(nullptr, f);
}

// Puts a space after every name, the last one included: channels A and B give "A B ", and no
// channels give an empty text.
QString Oxa_ChannelGroupDialog::ChannelGroupData::getChannelsAsQString() const
{
    QString text;
    for (const ChannelEntry& entry : channels)
        text += toQString(entry.channelDevice.getName(nullptr, xmog_default_flags)) + QLatin1Char(' ');
    return text;
}

} // namespace pelk::oxa::ui::dialog
