/*
 * Adds only a distinct type to Oxa_ChannelGroupItemModel, which Oxa_ChannelGroupChooserItemView
 * recognises by dynamic_cast.
 */
#include "dialog/Oxa_ChannelGroupChooserModel.h"

namespace pelk::oxa::ui::dialog {

Oxa_ChannelGroupChooserModel::Oxa_ChannelGroupChooserModel(QObject* parent) : Oxa_ChannelGroupItemModel(parent) {}

Oxa_ChannelGroupChooserModel::~Oxa_ChannelGroupChooserModel() = default;

} // namespace pelk::oxa::ui::dialog
