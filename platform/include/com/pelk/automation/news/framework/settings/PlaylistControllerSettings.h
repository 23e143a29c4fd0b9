/*
 * Gives access, through one static getter, to the settings object that tells whether autocue and
 * strong ripple are enabled; it declares no setters, so callers can only read the two switches.
 */
#pragma once

#include "java/lang/Object.h"

namespace com::pelk::automation::news::framework::settings {

class PELK_PLATFORM_EXPORT PlaylistControllerSettings : public java::lang::Object
{
    XMOG_PROXY(PlaylistControllerSettings, java::lang::Object)

public:
    static PlaylistControllerSettings getInstance(xmog_localenv* env = nullptr, int flags = xmog_default_flags);
    bool isAutocueEnabled(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isStrongRippleEnabled(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::settings
