/*
 * Forwards each single-option read or write to the repository, adding the provider name and
 * profile given at construction, so a provider can transfer itself with plain keys; a whole hash
 * is dropped and never reaches the repository.
 */
#include "base/options/OptionsStoreAdapter.h"

namespace pelk::oxa::ui::base::options {

OptionsStoreAdapter::OptionsStoreAdapter(Oxa_AbstractOptionsRepository& repository, const QString& providerName,
                                         const QString& profile)
    : m_repository(repository), m_profile(profile), m_providerName(providerName)
{
}

QVariant OptionsStoreAdapter::getOption(QString key, QVariant defaultValue)
{
    return m_repository.getOption(m_providerName, m_profile, key, defaultValue);
}

void OptionsStoreAdapter::setOption(QString key, QVariant value)
{
    m_repository.setOption(m_providerName, m_profile, key, value);
}

void OptionsStoreAdapter::setOptions(Oxa_OptionsHash) {}

} // namespace pelk::oxa::ui::base::options
