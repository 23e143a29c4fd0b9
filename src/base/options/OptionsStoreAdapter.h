#pragma once

#include "base/options/Oxa_AbstractOptionsRepository.h"
#include "base/options/Oxa_IOptionsStore.h"

namespace pelk::oxa::ui::base::options {

/**
 * One provider's view of a repository, for the length of one transfer: the coordinator hands it to the provider's
 * toStore() or fromStore(). It refers to the repository without owning it, so it must not outlive it. GUI thread
 * only.
 */
class OXA_UI_EXPORT OptionsStoreAdapter : public Oxa_IOptionsStore
{
public:
    /** Reads and writes the options of @p providerName in @p profile of @p repository. */
    OptionsStoreAdapter(Oxa_AbstractOptionsRepository& repository, const QString& providerName, const QString& profile);

    /** The repository's value for the provider's @p key, or @p defaultValue. */
    QVariant getOption(QString key, QVariant defaultValue) override;
    /** Stores @p value in the repository under the provider's @p key. */
    void setOption(QString key, QVariant value) override;
    /** Accepted and ignored. */
    void setOptions(Oxa_OptionsHash options) override;

private:
    Oxa_AbstractOptionsRepository& m_repository;
    QString m_profile;
    QString m_providerName;
};

} // namespace pelk::oxa::ui::base::options
