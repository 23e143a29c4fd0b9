#pragma once

#include "playlist/CppAutomationDeviceCategory.h"
#include "playlist/CppPlaylistNode.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace pelk::oxa::ui::playlist {

/**
 * The cached wrapper of a framework item: every displayed value read once, refreshed per model change field, so
 * that repainting a playlist asks the framework nothing. Held by boost::shared_ptr (the node cache shares it); not
 * copyable. GUI thread only: model change events must be applied there. Texts that are null in the framework read
 * as empty (isEmpty()). The text getters return references into the cache: valid while the wrapper lives, showing
 * the new value after a change event.
 */
class OXA_UI_EXPORT CppPlaylistItem : public CppPlaylistNode
{
public:
    /**
     * A new wrapper of @p item, every value read from the framework now; a null item gives a wrapper whose values
     * are all empty. Framework failures (java::lang::Throwable) propagate to the caller.
     */
    static boost::shared_ptr<CppPlaylistItem> makeItem(const com::pelk::automation::news::framework::playlist::IItem& item);
    ~CppPlaylistItem() override;

    /**
     * Refreshes only the cached fields the event names; an event for another node or of another kind changes
     * nothing. No signal follows: the view repaints from the cache.
     */
    void applyModelChangeEvent(const com::pelk::automation::news::framework::playlist::ModelChangeEvent& event) override;
    /** CppPlaylistNodeType::ITEM. */
    int getPlaylistNodeTypeValue() const override;

    /** The framework item (a handle sharing the object). */
    virtual com::pelk::automation::news::framework::playlist::IItem getJavaItem() const;
    virtual CppAutomationDeviceCategory::Value getDeviceCategory() const;
    virtual const QString& getItemChannelAsString() const;
    virtual const QString& getOverrideChannelAsString() const;
    virtual const QString& getItemEdDurAsString() const;
    virtual const QString& getItemEdStartAsString() const;
    virtual const QString& getItemSlug() const;
    virtual const QString& getObjID() const;
    virtual std::int64_t getPlayoutFlags() const;
    virtual const QString& getFormatAsString() const;
    virtual const QString& getGPIOutAsString() const;
    virtual int getItemTriggerTypeValue() const;
    virtual const QString& getLoadedObjID() const;
    virtual int getLoopCount() const;
    virtual bool isLoopItem() const;
    virtual int getCurrentLoopCount() const;
    virtual int getPlayCount() const;
    virtual int getCurrentPlayCount() const;
    virtual const CppAutomationID& getChannelGroupID() const;
    virtual const QString& getChannelGroupAsString() const;
    virtual int getTransportStatusValue() const;
    virtual int getPlayabilityValue() const;
    /** No object ID, and not a graphics item (those are built from their style alone). */
    virtual bool isNullItem() const;
    virtual bool isBreak() const;
    /**
     * Computed on each call: asks the framework about the channel group and the controller settings. Empty when the
     * item has no channel.
     */
    virtual QString getEffectiveChannelAsString() const;
    /** The remaining time playout wrote into the item's transient data; empty until it has. */
    virtual const QString& getTimeRemainingAsString() const;
    /** The time of day the framework computed when an item of the playlist started playing; empty until then. */
    virtual const QString& getTimeOfDayAsString() const;
    virtual bool hasShotboxItemOverrideChannel() const;
    virtual const QString& getShotboxItemEffectiveChannel() const;
    /**
     * True when the item's transient data holds a thumbnail that reads as a JPEG image; the icon and image getters
     * return null ones otherwise.
     */
    virtual bool hasPlaylistThumbnail() const;
    virtual const QIcon& getPlaylistThumbnailIcon() const;
    virtual const QImage& getPlaylistThumbnailImage() const;

    struct Values;

private:
    struct Impl;
    struct Block; // the wrapper and its implementation objects, in one allocation

    CppPlaylistItem(Impl& impl, CppPlaylistNode::Impl& nodeImpl,
                    const com::pelk::automation::news::framework::playlist::IItem& item);

    Impl* const d;
    const Values* v; // the cached record inside d, for the getters
};

} // namespace pelk::oxa::ui::playlist
