#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "dialog/Oxa_ChannelGroupItemModel.h"

namespace pelk::oxa::ui::dialog {

/// The channel group chooser's list: the channel group item model as it is. GUI thread only; the chooser owns
/// it.
class OXA_UI_EXPORT Oxa_ChannelGroupChooserModel : public Oxa_ChannelGroupItemModel
{
public:
    /// Empty until the chooser gives it a list.
    explicit Oxa_ChannelGroupChooserModel(QObject* parent = nullptr);
    ~Oxa_ChannelGroupChooserModel() override;
};

} // namespace pelk::oxa::ui::dialog
