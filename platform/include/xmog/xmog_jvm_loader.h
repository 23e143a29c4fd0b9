#pragma once

#include "xmog/xmog.h"

// The bridge's virtual-machine loader. Code that may run while the process winds down asks whether a
// loader exists (without creating one) and whether it is shutting down before touching the framework.
class PELK_PLATFORM_EXPORT xmog_jvm_loader
{
public:
    // Null when no virtual machine was ever started, or it is gone.
    static xmog_jvm_loader* get_jvm_loader_no_create();
    static bool isInShutdownMode();

    xmog_jvm_loader(const xmog_jvm_loader&) = delete;
    xmog_jvm_loader& operator=(const xmog_jvm_loader&) = delete;

private:
    xmog_jvm_loader() = default;
    friend struct xmog_jvm_loader_access;
};
