#pragma once
// Qt meta-type declarations of the framework handles that the hubs carry in their signals.

#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/automation/news/framework/AutomationID.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"
#include "com/pelk/automation/news/framework/tally/TallyState.h"

#include <QMetaType>

Q_DECLARE_METATYPE(com::pelk::automation::news::framework::playlist::IPlaylist)
Q_DECLARE_METATYPE(com::pelk::automation::news::framework::playlist::IItem)
Q_DECLARE_METATYPE(com::pelk::automation::news::framework::AutomationID)
Q_DECLARE_METATYPE(com::pelk::automation::framework::device::IAutomationDeviceMediaItem)
Q_DECLARE_METATYPE(com::pelk::automation::news::framework::tally::TallyStateEvent)
