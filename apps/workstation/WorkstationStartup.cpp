/*
 * Carries the operator's options between the options file and the providers. The steps build on
 * each other: installOptions() gives the coordinator its repository, loadModules() registers the
 * providers, and applyStoredOptions() then reads them and tells them of the change. saveOptions()
 * goes the other way and finds the repository again through the coordinator. Problems with the
 * file go to the operator as alerts, and those met at start-up also to standard error.
 */
#include "WorkstationStartup.h"

#include "InventoryModuleLoader.h"
#include "WorkstationOptionsProvider.h"

#include "base/options/Oxa_OptionsCoordinator.h"
#include "base/options/Oxa_OptionsFileRepository.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "channel/Oxa_ChannelModuleLoader.h"
#include "message/Oxa_Alerter.h"

#include "java/lang/Throwable.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

using namespace pelk::oxa::ui::base::options;
using pelk::oxa::ui::message::Oxa_Alert;
using pelk::oxa::ui::message::Oxa_Alerter;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("WorkstationStartup", text);
}

// Built on the first call, not during static initialisation before main().
Oxa_Alerter& alerter()
{
    static Oxa_Alerter instance(QStringLiteral("pelk::oxa::ui::workstation::WorkstationStartup"));
    return instance;
}

} // namespace

QString WorkstationStartup::defaultOptionsFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Creates missing parent folders too, and succeeds when the folder is already there.
    QDir().mkpath(folder);
    return folder + QLatin1String("/options.ini");
}

bool WorkstationStartup::installOptions(const QString& optionsFile)
{
    auto* repository = new Oxa_OptionsFileRepository(optionsFile);
    Oxa_OptionsCoordinator::instance().setRepository(repository);
    // Damage and refusal are separate: a damaged file is reported and may still be usable, in
    // which case the function returns true.
    if (!repository->damageReport().isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(repository->damageReport()));
        alerter().warning(tr("Options file damaged"), repository->damageReport(), QStringLiteral("Options file damaged"),
                          java::lang::Throwable(), Oxa_Alert::WARNING);
    }
    if (repository->isUsable())
        return true;
    const QString text = tr("%1 The session runs on the default options and saves none.").arg(repository->errorString());
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    alerter().warning(tr("Options file not used"), text, QStringLiteral("Options file refused"), java::lang::Throwable(),
                      Oxa_Alert::WARNING);
    return false;
}

void WorkstationStartup::loadModules()
{
    pelk::oxa::ui::channel::Oxa_ChannelModuleLoader::instance()->load();
    InventoryModuleLoader::instance()->load();
    // Calling instance() here already builds the provider with its defaults. The registered
    // create() returns that same object, the one the main window reads and connects to.
    Oxa_OptionsProviderFactory::registerProvider(WorkstationOptionsProvider::instance().providerName(),
                                                 &WorkstationOptionsProvider::create);
}

void WorkstationStartup::applyStoredOptions()
{
    auto& coordinator = Oxa_OptionsCoordinator::instance();
    // Read before notifying, or the views would apply the values from before the read.
    coordinator.readFromRepository();
    coordinator.notifyProvidersOfChanges();
}

bool WorkstationStartup::saveOptions(QString* errorString)
{
    auto& coordinator = Oxa_OptionsCoordinator::instance();
    // The capture must come first, so that the views' present state is what gets written; save()
    // then puts it in the file.
    coordinator.captureOptions();
    coordinator.writeToRepository();
    auto* repository = dynamic_cast<Oxa_OptionsFileRepository*>(coordinator.getRepository());
    // With a repository of another kind, or none, there is no options file to save, and that
    // counts as success.
    if (!repository || repository->save())
        return true;
    if (errorString)
        *errorString = repository->errorString();
    // A refused file was told at start-up already; a failed write is news.
    if (repository->isUsable())
        alerter().critical(tr("Options not saved"), repository->errorString(), QStringLiteral("Options not saved"),
                           java::lang::Throwable(), Oxa_Alert::CRITICAL);
    return false;
}
