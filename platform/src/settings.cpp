// The settings family: the playlist controller settings.

#include "com/pelk/automation/news/framework/settings/PlaylistControllerSettings.h"
#include "detail/framework.h"

#include <mutex>

using namespace xmog_detail;

namespace com::pelk::automation::news::framework::settings {

XMOG_PROXY_IMPL(PlaylistControllerSettings, SingletonBody)

PlaylistControllerSettings PlaylistControllerSettings::getInstance(xmog_localenv*, int)
{
    static const PlaylistControllerSettings settings(adopt,
                                                     std::make_shared<SingletonBody>("PlaylistControllerSettings"));
    return settings;
}

bool PlaylistControllerSettings::isAutocueEnabled(xmog_localenv*, int) const
{
    countCall();
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    return m.autocue;
}

bool PlaylistControllerSettings::isStrongRippleEnabled(xmog_localenv*, int) const
{
    countCall();
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    return m.strongRipple;
}

} // namespace com::pelk::automation::news::framework::settings
