#pragma once

#include "base/options/Oxa_IOptionsStore.h"

namespace pelk::oxa::ui::base::options {

/**
 * A store that is also one functional area's options: a name, transfers to and from other stores, and the
 * notifications of views. Providers are process-wide singletons owned by their module and registered by name in
 * Oxa_OptionsProviderFactory; nobody else deletes them. GUI thread only.
 */
class OXA_UI_EXPORT Oxa_AbstractOptionsProvider : public Oxa_IOptionsStore
{
public:
    /**
     * The name the provider is registered and stored under, such as
     * "pelk/oxa/ui/channel/Oxa_ChannelOptionsProvider"; never empty, never changes.
     */
    virtual QString providerName() = 0;
    /**
     * Reads the provider's options from @p store (not owned, used only during the call). Views are not told:
     * optionsUpdated() does that.
     */
    virtual void fromStore(Oxa_IOptionsStore& store) = 0;
    /** Writes the provider's options into @p store (not owned, used only during the call). */
    virtual void toStore(Oxa_IOptionsStore& store) = 0;
    /** Tells the provider's views that the options changed; the practical provider emits applyUpdatedOptions(). */
    virtual void optionsUpdated() = 0;
    /**
     * Asks the provider's views to write their current state (column widths, splitters) into the options before a
     * save; the practical provider emits gatherOptions().
     */
    virtual void captureOptions() = 0;
    /** Replaces every option by its default. Neither saves nor tells the views. */
    virtual void restoreDefaults() = 0;
};

} // namespace pelk::oxa::ui::base::options
