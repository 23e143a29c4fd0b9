#pragma once
// The drag-and-drop and clipboard format of playlist nodes and inventory media: MIME types and record keys.

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QMap>
#include <QString>
#include <QVector>

namespace pelk::oxa::ui::playlist {

/// One node's record: its values by key (see the key namespace), all texts.
using Oxa_NodeRecord = QMap<QString, QString>;
/// The records of a drag or a copy, in the order of the nodes, as they travel under the MIME types.
using Oxa_NodeRecordList = QVector<QMap<QString, QString>>;

namespace mime {
OXA_UI_EXPORT extern const QString PLAYLIST_NODES;
OXA_UI_EXPORT extern const QString INVENTORY_OBJECT;
/// Declared for the modules; the library neither writes nor reads them.
OXA_UI_EXPORT extern const QString PLAYLIST_AUTOMATION_ID;
OXA_UI_EXPORT extern const QString MOS_CONTROL_DATA;
} // namespace mime

namespace key {
OXA_UI_EXPORT extern const QString NODE_TYPE;
OXA_UI_EXPORT extern const QString ITEM_AUTO_ID;
OXA_UI_EXPORT extern const QString STORY_AUTO_ID;
OXA_UI_EXPORT extern const QString PLAYLIST_AUTO_ID;
OXA_UI_EXPORT extern const QString REFERENCE_AUTO_ID;
OXA_UI_EXPORT extern const QString REFERENCE_PLAYLIST_ID;
OXA_UI_EXPORT extern const QString BREAK;
OXA_UI_EXPORT extern const QString TRANSPORT_STATUS;
OXA_UI_EXPORT extern const QString OBJECT_ID;
OXA_UI_EXPORT extern const QString CHANNEL_NAME;
OXA_UI_EXPORT extern const QString OVERRIDE_CHANNEL_NAME;
OXA_UI_EXPORT extern const QString CHANNEL_GROUP_ID;
OXA_UI_EXPORT extern const QString SLUG;
OXA_UI_EXPORT extern const QString ITEM_TRIGGER;
OXA_UI_EXPORT extern const QString STYLE;
OXA_UI_EXPORT extern const QString STYLE_DATA;
OXA_UI_EXPORT extern const QString STYLE_DATA_UPDATED;
OXA_UI_EXPORT extern const QString MOS_EXTERNAL_METADATA;
OXA_UI_EXPORT extern const QString TIME_CODE_FORMAT;
OXA_UI_EXPORT extern const QString ITEM_ED_START;
OXA_UI_EXPORT extern const QString ITEM_ED_DUR;
OXA_UI_EXPORT extern const QString RAW_ITEM_ED_START;
OXA_UI_EXPORT extern const QString RAW_ITEM_ED_DUR;
OXA_UI_EXPORT extern const QString ITEM_OBJ_START;
OXA_UI_EXPORT extern const QString ITEM_OBJ_DUR;
OXA_UI_EXPORT extern const QString FRAMERATE;
OXA_UI_EXPORT extern const QString DROPFRAME;
OXA_UI_EXPORT extern const QString FORMAT;
OXA_UI_EXPORT extern const QString STORY_NUM;
OXA_UI_EXPORT extern const QString CHANNEL_GROUP_NAME;
OXA_UI_EXPORT extern const QString AVAILABILITY;
OXA_UI_EXPORT extern const QString INVENTORY_DROP_ROW;
} // namespace key

namespace value {
OXA_UI_EXPORT extern const QString NODE_ITEM;
OXA_UI_EXPORT extern const QString NODE_STORY;
OXA_UI_EXPORT extern const QString NODE_PLAYLIST_REFERENCE;
OXA_UI_EXPORT extern const QString NODE_PLAYLIST;
OXA_UI_EXPORT extern const QString BREAK;
OXA_UI_EXPORT extern const QString FOLLOW_TRIGGER;
OXA_UI_EXPORT extern const QString LITERAL_FORMAT;
} // namespace value

} // namespace pelk::oxa::ui::playlist
