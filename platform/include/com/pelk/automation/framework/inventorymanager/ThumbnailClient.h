#pragma once

#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/automation/framework/inventorymanager/command/IThumbnailRequestCommand.h"
#include "com/pelk/automation/framework/thumbnail/IThumbnail.h"
#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"
#include "java/io/Serializable.h"
#include "xmog/xmog_java_callback.h"

// Generated callback base of IThumbnailClientListener. Answers arrive on the thumbnail service's thread.
class PELK_PLATFORM_EXPORT com_pelk_automation_framework_inventorymanager_IThumbnailClientListenerCB
    : public xmog_java_callback
{
public:
    explicit com_pelk_automation_framework_inventorymanager_IThumbnailClientListenerCB(xmog_localenv* env = nullptr)
        : xmog_java_callback(env)
    {
    }
    // item is the playlist item of an item request, null for a media request.
    virtual void thumbnailReceived(const com::pelk::automation::framework::inventorymanager::command::IThumbnailRequestCommand& command,
                                   const com::pelk::automation::framework::thumbnail::IThumbnail& thumbnail,
                                   const com::pelk::automation::news::framework::playlist::IItem& item) = 0;
};

namespace com::pelk::automation::framework::inventorymanager {

class PELK_PLATFORM_EXPORT ThumbnailPriority : public java::lang::Object
{
    XMOG_PROXY(ThumbnailPriority, java::lang::Object)

public:
    static ThumbnailPriority LOW();
    static ThumbnailPriority NORMAL();
    static ThumbnailPriority HIGH();
};

// A client of the thumbnail service. Requests return at once; each answer comes later to the listeners.
class PELK_PLATFORM_EXPORT ThumbnailClient : public java::lang::Object
{
    XMOG_PROXY(ThumbnailClient, java::lang::Object)

public:
    using Listener = com_pelk_automation_framework_inventorymanager_IThumbnailClientListenerCB;

    // A new client, not yet started (the Java default constructor).
    static ThumbnailClient create(xmog_localenv* env = nullptr, int flags = xmog_default_flags);

    void addThumbnailClientListener(Listener* listener, xmog_localenv* env = nullptr,
                                    int flags = xmog_default_flags) const;
    // Once it returns, the listener is not called again.
    void removeThumbnailClientListener(Listener* listener, xmog_localenv* env = nullptr,
                                       int flags = xmog_default_flags) const;
    void startThumbnailClient(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool isThumbnailServiceAvailable(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;

    // width and height are the largest picture wanted, in pixels.
    void requestItemThumbnail(const news::framework::playlist::IItem& item, const java::io::Serializable& clientData,
                              int width, int height, xmog_localenv* env = nullptr,
                              int flags = xmog_default_flags) const;
    // devices: the names of the devices to look on; null looks on every device of the group.
    void requestMediaThumbnail(const device::IAutomationDeviceMediaItem& mediaItem, const java::util::List& devices,
                               const news::framework::channel::IChannelGroup& channelGroup,
                               const ThumbnailPriority& priority, int width, int height,
                               xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::framework::inventorymanager
