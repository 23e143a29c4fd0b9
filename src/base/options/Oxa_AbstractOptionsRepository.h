#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace pelk::oxa::ui::base::options {

/**
 * The persistent home of every provider's options, owned by the coordinator once installed with
 * Oxa_OptionsCoordinator::setRepository(). GUI thread only.
 */
class OXA_UI_EXPORT Oxa_AbstractOptionsRepository
{
public:
    virtual ~Oxa_AbstractOptionsRepository() = default;
    /** The profiles the repository knows; empty when it keeps one set of options whatever the profile. */
    virtual QStringList profileList() = 0;
    /**
     * Stores @p value for @p key of the provider named @p providerName in @p profile. Whether it reaches the disk
     * at once is the repository's.
     */
    virtual void setOption(QString providerName, QString profile, QString key, QVariant value) = 0;
    /** The stored value, or @p defaultValue when nothing is stored for the provider and key. */
    virtual QVariant getOption(QString providerName, QString profile, QString key, QVariant defaultValue) = 0;
};

} // namespace pelk::oxa::ui::base::options
