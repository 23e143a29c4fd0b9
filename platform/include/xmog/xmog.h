#pragma once
// Core conventions of the Java bridge runtime: the null marker, the local environment and the call
// options word that every proxy operation takes last.

#include "xmog/xmog_export.h"

struct xmog_null_t
{
    constexpr explicit xmog_null_t(int) {}
};
inline constexpr xmog_null_t xmog_null{0};

// Per-thread bridge environment. The native runtime needs none; the type keeps call sites honest.
struct xmog_localenv;

// The call options word the library passes to every proxy operation.
inline constexpr int xmog_default_flags = 64;
