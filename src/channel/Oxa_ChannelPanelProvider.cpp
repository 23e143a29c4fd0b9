/*
 * Describes the module's single options page by a translated path and a function that makes it, so
 * no page widget is built until that function is called.
 */
#include "channel/Oxa_ChannelPanelProvider.h"

#include "channel/Oxa_ChannelAppearancePanel.h"

#include <QCoreApplication>

namespace pelk::oxa::ui::channel {

using base::options::Oxa_OptionsPanelRegistrationInfo;

QVector<Oxa_OptionsPanelRegistrationInfo> Oxa_ChannelPanelProvider::registerPanels()
{
    Oxa_OptionsPanelRegistrationInfo page;
    page.pagePath = QCoreApplication::translate("pelk::oxa::ui::channel::Oxa_ChannelAppearancePanel", "Channel/Appearance");
    // The lambda must capture nothing, or it would not convert to the plain function pointer that
    // Creator is.
    page.creator = []() -> base::options::Oxa_AbstractOptionsPanel* { return new Oxa_ChannelAppearancePanel(nullptr); };
    return {page};
}

base::options::Oxa_AbstractOptionsPanelProvider* Oxa_ChannelPanelProvider::create()
{
    return new Oxa_ChannelPanelProvider;
}

} // namespace pelk::oxa::ui::channel
