#pragma once

#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/automation/news/framework/AutomationID.h"
#include "java/lang/Integer.h"
#include "java/util/ArrayList.h"
#include "xmog/xmog_java_callback.h"

// Generated callback base of IQTModelListener. The row and column notifications come only from within
// QTModel::applyPendingChanges, on the thread that calls it, each begin followed by its end before the
// call returns; every other notification may come on a framework thread.
class PELK_PLATFORM_EXPORT com_pelk_automation_framework_inventorymanager_model_IQTModelListenerCB
    : public xmog_java_callback
{
public:
    explicit com_pelk_automation_framework_inventorymanager_model_IQTModelListenerCB(xmog_localenv* env = nullptr)
        : xmog_java_callback(env)
    {
    }

    virtual void beginInsertRows(const java::lang::Integer& first, const java::lang::Integer& last) = 0;
    virtual void endInsertRows() = 0;
    virtual void beginRemoveRows(const java::lang::Integer& first, const java::lang::Integer& last) = 0;
    virtual void endRemoveRows() = 0;
    virtual void dataChanged(const java::lang::Integer& topRow, const java::lang::Integer& leftColumn,
                             const java::lang::Integer& bottomRow, const java::lang::Integer& rightColumn) = 0;
    virtual void reset() = 0;
    // Changes wait to be applied; call applyPendingChanges on the thread that shows the rows.
    virtual void changesPending() = 0;
    // After every deleteItems: a java.util.List of the names (object IDs) of the items that could not be
    // deleted, empty when none was refused.
    virtual void deleteFailed(const java::lang::Object& itemNames) = 0;
    virtual void renameFailed(const java::lang::String& itemName) = 0;
    virtual void serviceAvailabilityChanged(bool available) = 0;
    // A notification of the inventory manager meant for the model's owner.
    virtual void forwardNotification(const java::lang::Object& notification) = 0;
    // The number of rows a search found (a java.lang.Integer), once the search is applied.
    virtual void searchCompleted(const java::lang::Object& rowCount) = 0;
};

namespace com::pelk::automation::framework::inventorymanager::model {

// The inventory manager's table of media: one row per media object of the model's sources, sorted by
// slug and filtered by the search string. Rows change only inside applyPendingChanges.
//
// Columns: 0 status, 1 protection, 2 ID, 3 slug, 4 duration, 5 format, 6 last modified (a
// java.util.Date), 7 channel group, 8 ripple groups. Row queries outside 0..getRowCount()-1 throw
// IndexOutOfBoundsException.
class PELK_PLATFORM_EXPORT QTModel : public java::lang::Object
{
    XMOG_PROXY(QTModel, java::lang::Object)

public:
    using Listener = com_pelk_automation_framework_inventorymanager_model_IQTModelListenerCB;
    using AutomationID = news::framework::AutomationID;

    // sources: java.lang.String channel group names whose media the model lists; none, or a "*",
    // lists every group.
    QTModel(const java::util::Collection& sources, Listener* listener, xmog_localenv* env = nullptr,
            int flags = xmog_default_flags);

    // Loads the inventory; the rows arrive with the first applyPendingChanges.
    void start(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void applyPendingChanges(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Detaches from the inventory manager: no notification is sent after it returns.
    void dispose(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;

    int getRowCount(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Null for a cell without a value.
    java::lang::Object getValueAt(int row, int column, xmog_localenv* env = nullptr,
                                  int flags = xmog_default_flags) const;
    bool isPartiallyAvailable(int row, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool hasMismatch(int row, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isTransferring(int row, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // Positive: protected on every device; 0: on some; negative: on none.
    int getCompositeProtection(int row, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    AutomationID getChannelGroupID(int row, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    device::IAutomationDeviceMediaItem getMediaItem(int row, xmog_localenv* env = nullptr,
                                                    int flags = xmog_default_flags) const;
    java::lang::String getAvailabilityText(int row, xmog_localenv* env = nullptr,
                                           int flags = xmog_default_flags) const;
    java::lang::String getProtectionText(int row, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getInfoText(int row, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::String getChannelGroupName(int row, xmog_localenv* env = nullptr,
                                           int flags = xmog_default_flags) const;
    // The row of the media with that object ID in that channel group, or -1.
    int getModelIndex(const java::lang::String& objectId, const AutomationID& channelGroupId,
                      xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;

    // field: 2 searches the object IDs, 3 the slugs, any other number both. Case-insensitive substring;
    // an empty text shows every row.
    void setSearchString(const java::lang::String& text, int field, xmog_localenv* env = nullptr,
                         int flags = xmog_default_flags) const;
    // An empty new slug gives the item its default slug (its new object ID).
    void renameItem(const java::lang::String& objectId, const java::lang::String& newObjectId,
                    const java::lang::String& newSlug, const AutomationID& channelGroupId,
                    xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    // The item lists hold object IDs (java.lang.String) and their channel group IDs, position by
    // position. Items in an active state (cued, playing, paused, done) are not deleted or renamed; they
    // are reported through deleteFailed or renameFailed.
    void deleteItems(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds,
                     xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void refreshMetadata(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds,
                         xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void deleteProtectItems(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds,
                            bool protect, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    void setTransferStatus(java::util::ArrayList& objectIds, java::util::ArrayList& channelGroupIds,
                           bool transferring, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;

    bool supportsDelete(AutomationID channelGroupId, xmog_localenv* env = nullptr,
                        int flags = xmog_default_flags) const;
    bool supportsDeleteProtect(AutomationID channelGroupId, xmog_localenv* env = nullptr,
                               int flags = xmog_default_flags) const;
    bool supportsRename(AutomationID channelGroupId, xmog_localenv* env = nullptr,
                        int flags = xmog_default_flags) const;
    bool supportsRenameSlug(AutomationID channelGroupId, xmog_localenv* env = nullptr,
                            int flags = xmog_default_flags) const;
    bool showsTransferStatus(AutomationID channelGroupId, xmog_localenv* env = nullptr,
                             int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::framework::inventorymanager::model
