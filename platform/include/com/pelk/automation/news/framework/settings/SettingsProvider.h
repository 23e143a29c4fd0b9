#pragma once

#include "java/lang/String.h"

namespace com::pelk::automation::news::framework::settings {

class PELK_PLATFORM_EXPORT SettingsProvider : public java::lang::Object
{
    XMOG_PROXY(SettingsProvider, java::lang::Object)

public:
    // True when the text is the station's administrator password; false for anything else, and always
    // false while the station has no administrator password.
    static bool checkAdministratorPassword(const java::lang::String& password, xmog_localenv* env = nullptr,
                                           int flags = xmog_default_flags);
};

} // namespace com::pelk::automation::news::framework::settings
