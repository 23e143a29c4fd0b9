// The settings family: the playlist controller settings, the GPI settings and the administrator
// password check.

#include "com/pelk/automation/news/framework/settings/GPISettingsFactory.h"
#include "com/pelk/automation/news/framework/settings/PlaylistControllerSettings.h"
#include "com/pelk/automation/news/framework/settings/SettingsProvider.h"
#include "detail/framework.h"
#include "detail/station_settings.h"
#include "java/util/ArrayList.h"

#include <mutex>

using namespace xmog_detail;

namespace com::pelk::automation::news::framework::settings {

// Answers questions about the station's settings from state kept outside these classes: flags in
// model() and output names in channelStation(). Those reads hold the model's mutex, while the
// password check takes no lock here and leaves its outcome in the journal. The queries also pass
// through countCall, and the shared instances are built on first use.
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
    // The flag is copied into the result before the lock is released, so the answer is a snapshot
    // that may be outdated soon after.
    return m.autocue;
}

bool PlaylistControllerSettings::isStrongRippleEnabled(xmog_localenv*, int) const
{
    countCall();
    auto& m = model();
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    return m.strongRipple;
}

XMOG_PROXY_IMPL(GPISettings, SingletonBody)

java::util::List GPISettings::getGpoNames(int groupOutputs, int transportOutputs, int stationOutputs, xmog_localenv*,
                                          int) const
{
    // Comes before countCall, so a call it rejects by throwing is not counted.
    requireNonNull("getGpoNames");
    countCall();
    std::lock_guard<std::recursive_mutex> lock(model().mutex);
    const auto& names = channelStation().gpoNames;
    // Position ties each argument to a group in gpoNames, so both must keep the same order. A
    // non-zero value selects its group: (1, 0, 1) lists the names of group 0, then those of group
    // 2. Three zeros give an empty list, not null.
    const int selected[] = {groupOutputs, transportOutputs, stationOutputs};
    java::util::ArrayList list = java::util::ArrayList::create();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (selected[i] == 0)
            continue;
        for (const auto& name : names[i])
            list.add(toJava(name));
    }
    return list;
}

XMOG_PROXY_IMPL(GPISettingsFactory, SingletonBody)

GPISettings GPISettingsFactory::getSettings(xmog_localenv*, int)
{
    static const GPISettings settings(adopt, std::make_shared<SingletonBody>("GPISettings"));
    return settings;
}

XMOG_PROXY_IMPL(SettingsProvider, SingletonBody)

bool SettingsProvider::checkAdministratorPassword(const String& password, xmog_localenv*, int)
{
    // Refused attempts count too. A null password is refused without a call to
    // verifyAdministratorPassword, since the null test ends the expression first.
    countCall();
    // The text itself never reaches the journal or any log: only the outcome does.
    const bool accepted = password != xmog_null && verifyAdministratorPassword(password.toU16());
    Journal::record("settings", std::string("checkAdministratorPassword: ") + (accepted ? "accepted" : "refused"));
    return accepted;
}

} // namespace com::pelk::automation::news::framework::settings
