#pragma once

#include "base/options/Oxa_AbstractOptionsRepository.h"
#include "base/options/Oxa_IOptionsStore.h"

namespace pelk::oxa::ui::base::options {

// One provider's view of a repository, for the length of one transfer.
class OXA_UI_EXPORT OptionsStoreAdapter : public Oxa_IOptionsStore
{
public:
    OptionsStoreAdapter(Oxa_AbstractOptionsRepository& repository, const QString& providerName, const QString& profile);

    QVariant getOption(QString key, QVariant defaultValue) override;
    void setOption(QString key, QVariant value) override;
    // Accepted and ignored.
    void setOptions(Oxa_OptionsHash options) override;

private:
    Oxa_AbstractOptionsRepository& m_repository;
    QString m_profile;
    QString m_providerName;
};

} // namespace pelk::oxa::ui::base::options
