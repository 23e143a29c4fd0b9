#pragma once

#include "java/util/List.h"

namespace com::pelk::automation::news::framework::settings {

// The station's general-purpose input and output configuration.
class PELK_PLATFORM_EXPORT GPISettings : public java::lang::Object
{
    XMOG_PROXY(GPISettings, java::lang::Object)

public:
    // The names of the GPOs the selectors pick (each selector 0 or 1): the first selects the group
    // outputs (Play, Eject), the second the channel transport outputs (cued, playing, remote), the third
    // the outputs reserved to the station. A new list of strings, in configuration order.
    java::util::List getGpoNames(int groupOutputs, int transportOutputs, int stationOutputs,
                                 xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT GPISettingsFactory : public java::lang::Object
{
    XMOG_PROXY(GPISettingsFactory, java::lang::Object)

public:
    static GPISettings getSettings(xmog_localenv* env = nullptr, int flags = xmog_default_flags);
};

} // namespace com::pelk::automation::news::framework::settings
