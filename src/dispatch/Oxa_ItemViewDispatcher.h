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
    static Oxa_ItemViewDispatcher* getInstance();

    void emitDisplayItem(com::pelk::automation::news::framework::playlist::IItem jpItem);
    void emitDisplayInventory(com::pelk::automation::news::framework::playlist::IItem jpItem);
    void emitDisplayMediaItem(com::pelk::automation::framework::device::IAutomationDeviceMediaItem jpMedia,
                              com::pelk::automation::news::framework::AutomationID jpChannelGroupID);

Q_SIGNALS:
    void displayItem(com::pelk::automation::news::framework::playlist::IItem jpItem);
    void displayInventory(com::pelk::automation::news::framework::playlist::IItem jpItem);
    void displayMediaItem(com::pelk::automation::framework::device::IAutomationDeviceMediaItem jpMedia,
                          com::pelk::automation::news::framework::AutomationID jpChannelGroupID);

private:
    Oxa_ItemViewDispatcher();
    ~Oxa_ItemViewDispatcher() override;
};

} // namespace pelk::oxa::ui::dispatch
