/*
 * Passes requests to show an item, its inventory entry or a media item from any module to
 * whichever viewers are connected. The hub keeps no handle and does not check what it is given, so
 * receivers must cope with null, and a request made with no receiver connected is lost.
 */
#include "dispatch/Oxa_ItemViewDispatcher.h"

namespace pelk::oxa::ui::dispatch {

Oxa_ItemViewDispatcher::Oxa_ItemViewDispatcher() : QObject(nullptr) {}

Oxa_ItemViewDispatcher::~Oxa_ItemViewDispatcher() = default;

Oxa_ItemViewDispatcher* Oxa_ItemViewDispatcher::getInstance()
{
    static Oxa_ItemViewDispatcher* hub = new Oxa_ItemViewDispatcher; // lives until process exit
    return hub;
}

void Oxa_ItemViewDispatcher::emitDisplayItem(com::pelk::automation::news::framework::playlist::IItem jpItem)
{
    Q_EMIT displayItem(jpItem);
}

void Oxa_ItemViewDispatcher::emitDisplayInventory(com::pelk::automation::news::framework::playlist::IItem jpItem)
{
    Q_EMIT displayInventory(jpItem);
}

void Oxa_ItemViewDispatcher::emitDisplayMediaItem(
    com::pelk::automation::framework::device::IAutomationDeviceMediaItem jpMedia,
    com::pelk::automation::news::framework::AutomationID jpChannelGroupID)
{
    Q_EMIT displayMediaItem(jpMedia, jpChannelGroupID);
}

} // namespace pelk::oxa::ui::dispatch
