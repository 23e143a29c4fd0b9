#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "dispatch/Oxa_FrameworkMetaTypes.h"

#include <QObject>

namespace pelk::oxa::ui::dispatch {

/// The hub through which modules ask for an item, its inventory entry or a media item to be shown. A process-
/// wide singleton of the GUI thread; signals are emitted on the calling thread.
class OXA_UI_EXPORT Oxa_ItemViewDispatcher : public QObject
{
    Q_OBJECT

public:
    /// The hub, made on first use and never deleted.
    static Oxa_ItemViewDispatcher* getInstance();

    /// Emits displayItem() with the handle as given (a null handle too).
    void emitDisplayItem(com::pelk::automation::news::framework::playlist::IItem jpItem);
    /// Emits displayInventory() with the handle as given.
    void emitDisplayInventory(com::pelk::automation::news::framework::playlist::IItem jpItem);
    /// Emits displayMediaItem() with both handles as given.
    void emitDisplayMediaItem(com::pelk::automation::framework::device::IAutomationDeviceMediaItem jpMedia,
                              com::pelk::automation::news::framework::AutomationID jpChannelGroupID);

Q_SIGNALS:
    /// Show this playlist item in the item viewers.
    void displayItem(com::pelk::automation::news::framework::playlist::IItem jpItem);
    /// Show the inventory entry of this item's media.
    void displayInventory(com::pelk::automation::news::framework::playlist::IItem jpItem);
    /// Show this media item, of the inventory of the channel group \a jpChannelGroupID.
    void displayMediaItem(com::pelk::automation::framework::device::IAutomationDeviceMediaItem jpMedia,
                          com::pelk::automation::news::framework::AutomationID jpChannelGroupID);

private:
    Oxa_ItemViewDispatcher();
    ~Oxa_ItemViewDispatcher() override;
};

} // namespace pelk::oxa::ui::dispatch
