/*
 * Maps a provider name to a function that hands back the provider. Public static calls pass
 * through instance() to the private members, which work on one hash. Lookup runs the stored
 * function each time, so the table keeps no provider pointers of its own.
 */
#include "base/options/Oxa_OptionsProviderFactory.h"

#include "base/options/CreatorRegistry_p.h"

namespace pelk::oxa::ui::base::options {

Oxa_OptionsProviderFactory& Oxa_OptionsProviderFactory::instance()
{
    static Oxa_OptionsProviderFactory factory;
    return factory;
}

bool Oxa_OptionsProviderFactory::registerProvider(const QString& name, Creator creator)
{
    return instance().reg(name, creator);
}

Oxa_AbstractOptionsProvider* Oxa_OptionsProviderFactory::getProvider(const QString& name)
{
    return instance().getProv(name);
}

bool Oxa_OptionsProviderFactory::hasProvider(const QString& name)
{
    return instance().hasProv(name);
}

QStringList Oxa_OptionsProviderFactory::registeredIds()
{
    return instance().regIds();
}

bool Oxa_OptionsProviderFactory::reg(const QString& name, Creator creator)
{
    return detail::addCreator(m_creators, name, creator);
}

Oxa_AbstractOptionsProvider* Oxa_OptionsProviderFactory::getProv(const QString& name) const
{
    const Creator creator = detail::findCreator(m_creators, name);
    return creator ? creator() : nullptr;
}

bool Oxa_OptionsProviderFactory::hasProv(const QString& name) const
{
    // Looks at the key alone, so a name registered with a null creator counts as present although
    // getProv() returns null for it.
    return m_creators.contains(name);
}

QStringList Oxa_OptionsProviderFactory::regIds() const
{
    return m_creators.keys();
}

} // namespace pelk::oxa::ui::base::options
