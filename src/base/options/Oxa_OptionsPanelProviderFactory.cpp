#include "base/options/Oxa_OptionsPanelProviderFactory.h"

namespace pelk::oxa::ui::base::options {

Oxa_OptionsPanelProviderFactory* Oxa_OptionsPanelProviderFactory::instance()
{
    static Oxa_OptionsPanelProviderFactory factory;
    return &factory;
}

bool Oxa_OptionsPanelProviderFactory::registerProvider(const QString& name, Creator creator)
{
    return instance()->reg(name, creator);
}

Oxa_AbstractOptionsPanelProvider* Oxa_OptionsPanelProviderFactory::createProvider(const QString& name)
{
    return instance()->getProv(name);
}

QStringList Oxa_OptionsPanelProviderFactory::registeredIds()
{
    return instance()->regIds();
}

bool Oxa_OptionsPanelProviderFactory::reg(const QString& name, Creator creator)
{
    return m_creators.add(name, creator);
}

Oxa_AbstractOptionsPanelProvider* Oxa_OptionsPanelProviderFactory::getProv(const QString& name) const
{
    const Creator creator = m_creators.find(name);
    return creator ? creator() : nullptr;
}

QStringList Oxa_OptionsPanelProviderFactory::regIds() const
{
    return m_creators.names();
}

} // namespace pelk::oxa::ui::base::options
