/*
 * Moves options between the registered providers and the one repository it owns. Each operation
 * walks the provider registry afresh, and reads and writes give each provider its own adapter for
 * the chosen profile. The steps do not chain: a save that should include the state of the views
 * needs captureOptions() before writeToRepository(), and after readFromRepository() or
 * restoreDefaults() the views are told only by notifyProvidersOfChanges().
 */
#include "base/options/Oxa_OptionsCoordinator.h"

#include "base/options/OptionsStoreAdapter.h"
#include "base/options/Oxa_OptionsProviderFactory.h"

#include <memory>

namespace pelk::oxa::ui::base::options {

struct Oxa_OptionsCoordinator::Impl
{
    QString defaultProfile = QLatin1String("");
    std::unique_ptr<Oxa_AbstractOptionsRepository> repository;

    // Every registered provider, in the registry's order.
    template <class Fn>
    void forEachProvider(Fn fn)
    {
        // A name whose lookup gives null is skipped, so fn can take a reference.
        for (const QString& name : Oxa_OptionsProviderFactory::registeredIds()) {
            if (Oxa_AbstractOptionsProvider* provider = Oxa_OptionsProviderFactory::getProvider(name))
                fn(*provider);
        }
    }
};

Oxa_OptionsCoordinator::Oxa_OptionsCoordinator() : d(new Impl) {}

Oxa_OptionsCoordinator::~Oxa_OptionsCoordinator() = default;

Oxa_OptionsCoordinator& Oxa_OptionsCoordinator::instance()
{
    // Destroyed at process exit together with the repository it owns, whose destructor may still
    // write to disk.
    static Oxa_OptionsCoordinator coordinator;
    return coordinator;
}

void Oxa_OptionsCoordinator::setRepository(Oxa_AbstractOptionsRepository* repository)
{
    // Calling reset() with the pointer already held would delete the repository and then keep the
    // dangling pointer.
    if (repository == d->repository.get())
        return;
    d->repository.reset(repository);
}

Oxa_AbstractOptionsRepository* Oxa_OptionsCoordinator::getRepository()
{
    return d->repository.get();
}

Oxa_AbstractOptionsRepository* Oxa_OptionsCoordinator::getDefaultProfile()
{
    return d->repository.get();
}

void Oxa_OptionsCoordinator::setDefaultProfile(QString profile)
{
    d->defaultProfile = std::move(profile);
}

void Oxa_OptionsCoordinator::writeToRepository(QString profile)
{
    if (!d->repository)
        return;
    d->forEachProvider([&](Oxa_AbstractOptionsProvider& provider) {
        // Lives only for this provider's turn, so toStore() must not keep the reference.
        OptionsStoreAdapter adapter(*d->repository, provider.providerName(), profile);
        provider.toStore(adapter);
    });
}

void Oxa_OptionsCoordinator::writeToRepository()
{
    writeToRepository(d->defaultProfile);
}

void Oxa_OptionsCoordinator::readFromRepository(QString profile)
{
    if (!d->repository)
        return;
    d->forEachProvider([&](Oxa_AbstractOptionsProvider& provider) {
        OptionsStoreAdapter adapter(*d->repository, provider.providerName(), profile);
        provider.fromStore(adapter);
    });
}

void Oxa_OptionsCoordinator::readFromRepository()
{
    readFromRepository(d->defaultProfile);
}

void Oxa_OptionsCoordinator::captureOptions()
{
    d->forEachProvider([](Oxa_AbstractOptionsProvider& provider) { provider.captureOptions(); });
}

void Oxa_OptionsCoordinator::notifyProvidersOfChanges()
{
    d->forEachProvider([](Oxa_AbstractOptionsProvider& provider) { provider.optionsUpdated(); });
}

void Oxa_OptionsCoordinator::restoreDefaults()
{
    d->forEachProvider([](Oxa_AbstractOptionsProvider& provider) { provider.restoreDefaults(); });
}

} // namespace pelk::oxa::ui::base::options
