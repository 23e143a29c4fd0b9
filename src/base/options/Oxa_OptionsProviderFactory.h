#pragma once

#include "base/options/Oxa_AbstractOptionsProvider.h"

#include <QHash>
#include <QStringList>

namespace pelk::oxa::ui::base::options {

/**
 * The process-wide registry of options providers by name. It holds creator functions, which return the providers'
 * singletons; it owns neither. Lives until the process ends. GUI thread only.
 */
class OXA_UI_EXPORT Oxa_OptionsProviderFactory
{
public:
    /** Returns the provider's singleton, not owned by the caller. */
    using Creator = Oxa_AbstractOptionsProvider* (*)();

    /**
     * Registers @p creator under @p name, replacing any creator registered under it before; always true. A null
     * creator registers a name whose getProvider() is null.
     */
    static bool registerProvider(const QString& name, Creator creator);
    /**
     * Calls the creator again on every call; null for a name never registered. The caller does not own the
     * provider.
     */
    static Oxa_AbstractOptionsProvider* getProvider(const QString& name);
    /** True when a creator is registered under @p name. */
    static bool hasProvider(const QString& name);
    /** The registered names, in no defined order; empty before any registration. */
    static QStringList registeredIds();

private:
    Oxa_OptionsProviderFactory() = default;
    ~Oxa_OptionsProviderFactory() = default;
    static Oxa_OptionsProviderFactory& instance();

    bool reg(const QString& name, Creator creator);
    Oxa_AbstractOptionsProvider* getProv(const QString& name) const;
    bool hasProv(const QString& name) const;
    QStringList regIds() const;

    QHash<QString, Creator> m_creators;
};

} // namespace pelk::oxa::ui::base::options
