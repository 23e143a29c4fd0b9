#include "WorkstationStartup.h"

#include "InventoryModuleLoader.h"
#include "WorkstationOptionsProvider.h"

#include "base/options/Oxa_OptionsCoordinator.h"
#include "base/options/Oxa_OptionsFileRepository.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "channel/Oxa_ChannelModuleLoader.h"

#include <QDir>
#include <QStandardPaths>

using namespace pelk::oxa::ui::base::options;

QString WorkstationStartup::defaultOptionsFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return folder + QLatin1String("/options.ini");
}

void WorkstationStartup::installOptions(const QString& optionsFile)
{
    Oxa_OptionsCoordinator::instance().setRepository(new Oxa_OptionsFileRepository(optionsFile));
}

void WorkstationStartup::loadModules()
{
    pelk::oxa::ui::channel::Oxa_ChannelModuleLoader::instance()->load();
    InventoryModuleLoader::instance()->load();
    Oxa_OptionsProviderFactory::registerProvider(WorkstationOptionsProvider::instance().providerName(),
                                                 &WorkstationOptionsProvider::create);
}

void WorkstationStartup::applyStoredOptions()
{
    auto& coordinator = Oxa_OptionsCoordinator::instance();
    coordinator.readFromRepository();
    coordinator.notifyProvidersOfChanges();
}

void WorkstationStartup::saveOptions()
{
    auto& coordinator = Oxa_OptionsCoordinator::instance();
    coordinator.captureOptions();
    coordinator.writeToRepository();
}
