/*
 * Reads the drop row out of dragged records, trying the inventory format before the playlist one.
 */
#include "playlist/Oxa_PlaylistDropHint.h"

#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"

#include <QMimeData>

namespace pelk::oxa::ui::playlist {

std::optional<qint64> inventoryDropRow(const QMimeData* data)
{
    if (!data)
        return std::nullopt;
    // With both formats present only the inventory payload is read, even if it lacks the key.
    const QString type = data->hasFormat(mime::INVENTORY_OBJECT) ? mime::INVENTORY_OBJECT
                         : data->hasFormat(mime::PLAYLIST_NODES) ? mime::PLAYLIST_NODES
                                                                 : QString();
    if (type.isEmpty())
        return std::nullopt;
    const QString text = Oxa_RecordListCodec::valueInLastRecord(data->data(type), key::INVENTORY_DROP_ROW);
    bool ok = false;
    const qint64 h = text.toLongLong(&ok, 10);
    // The flag tells a real row 0 from text that failed to parse, which also converts to 0.
    return ok ? std::optional<qint64>(h) : std::nullopt;
}

} // namespace pelk::oxa::ui::playlist
