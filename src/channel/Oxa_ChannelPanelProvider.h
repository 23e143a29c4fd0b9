#pragma once

#include "base/options/Oxa_AbstractOptionsPanelProvider.h"

namespace pelk::oxa::ui::channel {

/// Offers the "Channel/Appearance" page. The caller owns a provider it creates; the pages it makes belong to
/// the Preferences dialog.
class OXA_UI_EXPORT Oxa_ChannelPanelProvider : public base::options::Oxa_AbstractOptionsPanelProvider
{
public:
    QVector<base::options::Oxa_OptionsPanelRegistrationInfo> registerPanels() override;
    /// A new provider, owned by the caller (the panel provider registry's creator).
    static base::options::Oxa_AbstractOptionsPanelProvider* create();
};

} // namespace pelk::oxa::ui::channel
