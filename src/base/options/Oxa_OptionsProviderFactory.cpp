#include "base/options/Oxa_OptionsProviderFactory.h"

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
    return m_creators.add(name, creator);
}

Oxa_AbstractOptionsProvider* Oxa_OptionsProviderFactory::getProv(const QString& name) const
{
    const Creator creator = m_creators.find(name);
    return creator ? creator() : nullptr;
}

bool Oxa_OptionsProviderFactory::hasProv(const QString& name) const
{
    return m_creators.contains(name);
}

QStringList Oxa_OptionsProviderFactory::regIds() const
{
    return m_creators.names();
}

} // namespace pelk::oxa::ui::base::options
