#pragma once

#include "base/options/Oxa_AbstractOptionsPanelProvider.h"

#include <QHash>
#include <QStringList>

namespace pelk::oxa::ui::base::options {

/**
 * The process-wide registry of panel providers, by the name of the options provider they edit. Lives until the
 * process ends. GUI thread only.
 */
class OXA_UI_EXPORT Oxa_OptionsPanelProviderFactory
{
public:
    /** Returns a new panel provider, owned by the caller. */
    using Creator = Oxa_AbstractOptionsPanelProvider* (*)();

    /** Registers @p creator under @p name, replacing any creator registered under it before; always true. */
    static bool registerProvider(const QString& name, Creator creator);
    /** A new panel provider that the caller owns and deletes; null for a name never registered. */
    static Oxa_AbstractOptionsPanelProvider* createProvider(const QString& name);
    /** The registered names, in no defined order. */
    static QStringList registeredIds();

private:
    Oxa_OptionsPanelProviderFactory() = default;
    ~Oxa_OptionsPanelProviderFactory() = default;
    static Oxa_OptionsPanelProviderFactory* instance();

    bool reg(const QString& name, Creator creator);
    Oxa_AbstractOptionsPanelProvider* getProv(const QString& name) const;
    QStringList regIds() const;

    QHash<QString, Creator> m_creators;
};

} // namespace pelk::oxa::ui::base::options
