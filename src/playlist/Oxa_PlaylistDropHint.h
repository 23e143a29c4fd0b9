#pragma once
// The drop-row hint a drag source may add to the records it drags ("inventoryDropRow").

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QtGlobal>

#include <optional>

class QMimeData;

namespace pelk::oxa::ui::playlist {

/// The value of "inventoryDropRow" in the last record of the dragged records, read under the inventory MIME
/// type or, failing that, the playlist MIME type: no value when neither is there, the key is absent or
/// its text is no decimal integer. Only the hint is read; the records are not built. Suits
/// `base::Oxa_FlattenProxyModel::setDropHintReader`.
OXA_UI_EXPORT std::optional<qint64> inventoryDropRow(const QMimeData* data);

} // namespace pelk::oxa::ui::playlist
