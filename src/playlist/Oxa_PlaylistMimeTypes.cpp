/*
 * Defines the texts that make up the exchange format: MIME types, record keys and fixed values.
 * Writers and readers find each other's data by comparing these strings, so changing one breaks
 * exchange with any program still using the former text. The header's extern declarations give
 * these const objects external linkage, so the include is required. They are constructed at run
 * time, so static initializers in other source files must not rely on them.
 */
#include "playlist/Oxa_PlaylistMimeTypes.h"

namespace pelk::oxa::ui::playlist {

namespace mime {
// The format toClipboard() writes and toMimeTypePlaylistNodes() reads.
const QString PLAYLIST_NODES = QStringLiteral("com.pelk.automation.news.framework.playlist/PlaylistNodes");
const QString INVENTORY_OBJECT = QStringLiteral("com.pelk.automation.framework.device.inventory/InventoryObject");
const QString PLAYLIST_AUTOMATION_ID =
    QStringLiteral("com.pelk.automation.news.framework.playlist.IPlaylist/com.pelk.automation.news.framework.AutomationID");
// Qt's notation on Windows for a native clipboard format, here the one registered under the quoted
// name.
const QString MOS_CONTROL_DATA = QStringLiteral("application/x-qt-windows-mime;value=\"CF_MOSCtrlData\"");
} // namespace mime

namespace key {
const QString NODE_TYPE = QStringLiteral("nodeType");
const QString ITEM_AUTO_ID = QStringLiteral("itemAutoId");
const QString STORY_AUTO_ID = QStringLiteral("storyAutoId");
const QString PLAYLIST_AUTO_ID = QStringLiteral("playlistAutoId");
const QString REFERENCE_AUTO_ID = QStringLiteral("referenceAutoId");
const QString REFERENCE_PLAYLIST_ID = QStringLiteral("referencePlaylistId");
// Shared by item and story records; readers only test whether its value is empty.
const QString BREAK = QStringLiteral("break");
const QString TRANSPORT_STATUS = QStringLiteral("transportStatus");
const QString OBJECT_ID = QStringLiteral("objectId");
const QString CHANNEL_NAME = QStringLiteral("channelName");
const QString OVERRIDE_CHANNEL_NAME = QStringLiteral("overrideChannelName");
const QString CHANNEL_GROUP_ID = QStringLiteral("channelGroupID");
const QString SLUG = QStringLiteral("slug");
const QString ITEM_TRIGGER = QStringLiteral("itemTrigger");
const QString STYLE = QStringLiteral("style");
const QString STYLE_DATA = QStringLiteral("styleData");
const QString STYLE_DATA_UPDATED = QStringLiteral("styleDataUpdated");
// The text differs from the constant's name; the text is what travels, so it must stay as it is.
const QString MOS_EXTERNAL_METADATA = QStringLiteral("moseExternalMetaData");
const QString TIME_CODE_FORMAT = QStringLiteral("timeCodeFormat");
const QString ITEM_ED_START = QStringLiteral("itemEdStart");
const QString ITEM_ED_DUR = QStringLiteral("itemEdDur");
const QString RAW_ITEM_ED_START = QStringLiteral("rawItemEdStart");
const QString RAW_ITEM_ED_DUR = QStringLiteral("rawItemEdDur");
const QString ITEM_OBJ_START = QStringLiteral("itemObjStart");
const QString ITEM_OBJ_DUR = QStringLiteral("itemObjDur");
// One rate and one drop-frame flag serve all timecodes of a record.
const QString FRAMERATE = QStringLiteral("framerate");
const QString DROPFRAME = QStringLiteral("dropframe");
const QString FORMAT = QStringLiteral("format");
const QString STORY_NUM = QStringLiteral("storyNum");
const QString CHANNEL_GROUP_NAME = QStringLiteral("channelGroupName");
const QString AVAILABILITY = QStringLiteral("availability");
const QString INVENTORY_DROP_ROW = QStringLiteral("inventoryDropRow");
} // namespace key

namespace value {
// Stored under the node type key, these tell a reader which kind of node a record describes.
const QString NODE_ITEM = QStringLiteral("IItem");
const QString NODE_STORY = QStringLiteral("IStory");
const QString NODE_PLAYLIST_REFERENCE = QStringLiteral("IPlaylistReference");
const QString NODE_PLAYLIST = QStringLiteral("IPlaylist");
const QString BREAK = QStringLiteral("BREAK");
const QString FOLLOW_TRIGGER = QStringLiteral("follow");
// Compared with the format name the framework returns for a timecode, so it must match that name
// exactly.
const QString LITERAL_FORMAT = QStringLiteral("LITERAL");
} // namespace value

} // namespace pelk::oxa::ui::playlist
