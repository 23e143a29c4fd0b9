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
    static Oxa_ChannelGroupEventDispatcher* getInstance();

    void emitChannelGroupsChanged();
    void emitInventorySettingsChanged();

Q_SIGNALS:
    void channelGroupsChanged();
    void inventorySettingsChanged();

private:
    Oxa_ChannelGroupEventDispatcher();
    ~Oxa_ChannelGroupEventDispatcher() override;
};

} // namespace pelk::oxa::ui::dispatch
