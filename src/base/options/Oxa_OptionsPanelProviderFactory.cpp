/*
 * Keeps a table from provider name to creator function and makes a new panel provider on each
 * request. The static functions forward to private members of one shared object, built on first
 * use, so registration needs no earlier setup.
 */
#include "base/options/Oxa_OptionsPanelProviderFactory.h"

#include "base/options/CreatorRegistry_p.h"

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
    return detail::addCreator(m_creators, name, creator);
}

Oxa_AbstractOptionsPanelProvider* Oxa_OptionsPanelProviderFactory::getProv(const QString& name) const
{
    const Creator creator = detail::findCreator(m_creators, name);
    // Tested before the call because an unknown name gives a null function pointer, and calling
    // that is undefined.
    return creator ? creator() : nullptr;
}

QStringList Oxa_OptionsPanelProviderFactory::regIds() const
{
    return m_creators.keys();
}

} // namespace pelk::oxa::ui::base::options
