#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace pelk::oxa::ui::base::options {

// The persistent home of every provider's options.
class OXA_UI_EXPORT Oxa_AbstractOptionsRepository
{
public:
    virtual ~Oxa_AbstractOptionsRepository() = default;
    virtual QStringList profileList() = 0;
    virtual void setOption(QString providerName, QString profile, QString key, QVariant value) = 0;
    virtual QVariant getOption(QString providerName, QString profile, QString key, QVariant defaultValue) = 0;
};

} // namespace pelk::oxa::ui::base::options
