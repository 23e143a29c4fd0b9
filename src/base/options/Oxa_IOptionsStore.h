#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

namespace pelk::oxa::ui::base::options {

using Oxa_OptionsHash = QHash<QString, QVariant>;

// A key/value store of options: a provider's own options, or a repository seen through an adapter.
class OXA_UI_EXPORT Oxa_IOptionsStore : public QObject
{
public:
    ~Oxa_IOptionsStore() override = default;

    virtual QVariant getOption(QString key, QVariant defaultValue) = 0;
    virtual void setOption(QString key, QVariant value) = 0;
    virtual void setOptions(Oxa_OptionsHash options) = 0;
};

} // namespace pelk::oxa::ui::base::options
