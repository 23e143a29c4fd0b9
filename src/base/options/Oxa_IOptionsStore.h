#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

namespace pelk::oxa::ui::base::options {

/// Option values by option key, as providers and stores hand them over.
using Oxa_OptionsHash = QHash<QString, QVariant>;

/**
 * A key/value store of options: a provider's own options, or a repository seen through an adapter. Keys are plain
 * option keys such as "tally/bgcolor"; the store does not own what the variants refer to. GUI thread only.
 */
class OXA_UI_EXPORT Oxa_IOptionsStore : public QObject
{
public:
    ~Oxa_IOptionsStore() override = default;

    /**
     * The value stored under @p key, or @p defaultValue when the store holds no such key. An empty or null key is
     * an ordinary key. Reading never adds a key. No signal follows.
     */
    virtual QVariant getOption(QString key, QVariant defaultValue) = 0;
    /**
     * Stores @p value under @p key, replacing what was there. A null (invalid) QVariant is stored as such. No
     * signal follows: announcing changes is the coordinator's (Oxa_OptionsCoordinator::notifyProvidersOfChanges).
     */
    virtual void setOption(QString key, QVariant value) = 0;
    /**
     * Offers a whole options hash at once; what a store does with it is its own (the library's stores accept and
     * ignore it).
     */
    virtual void setOptions(Oxa_OptionsHash options) = 0;
};

} // namespace pelk::oxa::ui::base::options
