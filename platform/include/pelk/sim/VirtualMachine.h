#pragma once

#include "xmog/xmog.h"

namespace pelk::sim {

// Simulation control of the bridge's virtual-machine state, as xmog_jvm_loader reports it.
enum class VmState
{
    Absent,
    Running,
    ShuttingDown
};

class PELK_PLATFORM_EXPORT VirtualMachine
{
public:
    static VmState state();
    static void setState(VmState state);
};

} // namespace pelk::sim
