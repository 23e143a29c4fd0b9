#pragma once

#include "base/options/Oxa_AbstractOptionsRepository.h"

#include <boost/shared_ptr.hpp>

namespace pelk::oxa::ui::base::options {

// The options in one INI file, one settings key "<provider name>-<option key>" per option. Keys no
// provider holds are kept as they are when the file is written back.
class OXA_UI_EXPORT Oxa_OptionsFileRepository : public Oxa_AbstractOptionsRepository
{
public:
    explicit Oxa_OptionsFileRepository(QString fileName);
    ~Oxa_OptionsFileRepository() override;

    // Always empty: the file holds one set of options, whatever the profile.
    QStringList profileList() override;
    void setOption(QString providerName, QString profile, QString key, QVariant value) override;
    QVariant getOption(QString providerName, QString profile, QString key, QVariant defaultValue) override;

    static QString settingsKey(const QString& providerName, const QString& key);

private:
    struct Impl;
    boost::shared_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base::options
