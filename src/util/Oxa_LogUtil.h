#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

namespace pelk::oxa::ui::util {

/// Helpers for log entries. getThreadID() is safe on any thread and costs no system call after a thread's first
/// entry.
class OXA_UI_EXPORT Oxa_LogUtil
{
public:
    /// The operating system's identifier of the calling thread, as log entries name it.
    static int getThreadID();
};

} // namespace pelk::oxa::ui::util
