#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QObject>

namespace pelk::oxa::ui::dispatch {

/// The hub that tells modules the channel groups or the inventory settings have changed. A process-wide
/// singleton of the GUI thread; signals are emitted on the calling thread.
class OXA_UI_EXPORT Oxa_ChannelGroupEventDispatcher : public QObject
{
    Q_OBJECT

public:
    /// The hub, made on first use and never deleted.
    static Oxa_ChannelGroupEventDispatcher* getInstance();

    /// Emits channelGroupsChanged(); call it after writing a channel group back.
    void emitChannelGroupsChanged();
    /// Emits inventorySettingsChanged().
    void emitInventorySettingsChanged();

Q_SIGNALS:
    /// A channel group was added, changed or removed: re-read the ones shown.
    void channelGroupsChanged();
    /// The inventory settings of a channel group changed: re-read the inventories shown.
    void inventorySettingsChanged();

private:
    Oxa_ChannelGroupEventDispatcher();
    ~Oxa_ChannelGroupEventDispatcher() override;
};

} // namespace pelk::oxa::ui::dispatch
