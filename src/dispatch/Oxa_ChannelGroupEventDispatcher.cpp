/*
 * Relays two kinds of change notice through one shared object, so the code that makes a change and
 * the code that shows it need not know each other. The signals carry no data; receivers read the
 * new state themselves.
 */
#include "dispatch/Oxa_ChannelGroupEventDispatcher.h"

namespace pelk::oxa::ui::dispatch {

Oxa_ChannelGroupEventDispatcher::Oxa_ChannelGroupEventDispatcher() : QObject(nullptr) {}

Oxa_ChannelGroupEventDispatcher::~Oxa_ChannelGroupEventDispatcher() = default;

Oxa_ChannelGroupEventDispatcher* Oxa_ChannelGroupEventDispatcher::getInstance()
{
    static Oxa_ChannelGroupEventDispatcher* hub = new Oxa_ChannelGroupEventDispatcher; // lives until process exit
    return hub;
}

void Oxa_ChannelGroupEventDispatcher::emitChannelGroupsChanged()
{
    Q_EMIT channelGroupsChanged();
}

void Oxa_ChannelGroupEventDispatcher::emitInventorySettingsChanged()
{
    Q_EMIT inventorySettingsChanged();
}

} // namespace pelk::oxa::ui::dispatch
