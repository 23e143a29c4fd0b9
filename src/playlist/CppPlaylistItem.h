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
    /**
     * @name Cached values
     * Read at construction and refreshed by applyModelChangeEvent() for the fields an event names; named after
     * the framework's item fields.
     */
    ///@{

    /** The cached value, as the framework last reported it. */
    virtual CppAutomationDeviceCategory::Value getDeviceCategory() const;
    /** The channel the item is placed on. */
    virtual const QString& getItemChannelAsString() const;
    /** The channel that overrides the item's own; empty for none. */
    virtual const QString& getOverrideChannelAsString() const;
    /** The edited duration as timecode text in the framework's literal format. */
    virtual const QString& getItemEdDurAsString() const;
    /** The edited start (mark in) as timecode text. */
    virtual const QString& getItemEdStartAsString() const;
    virtual const QString& getItemSlug() const;
    /** The media ID the item plays. */
    virtual const QString& getObjID() const;
    /** The playout flags word; see CppItemConstants. */
    virtual std::int64_t getPlayoutFlags() const;
    /** The media format's name. */
    virtual const QString& getFormatAsString() const;
    /** The GPI outputs the item fires, as the framework writes them. */
    virtual const QString& getGPIOutAsString() const;
    /** A CppItemTriggerType value. */
    virtual int getItemTriggerTypeValue() const;
    /** The media ID the device has loaded for the item; may differ from getObjID() while it changes. */
    virtual const QString& getLoadedObjID() const;
    /** How often the item loops; CppItemConstants::get_INFINITE_LOOP_COUNT() for no end. */
    virtual int getLoopCount() const;
    virtual bool isLoopItem() const;
    /** The loops played so far. */
    virtual int getCurrentLoopCount() const;
    /** How often the item is to play. */
    virtual int getPlayCount() const;
    /** The plays so far. */
    virtual int getCurrentPlayCount() const;
    /** The channel group the item plays in; a null identifier for none. */
    virtual const CppAutomationID& getChannelGroupID() const;
    /** That channel group's name. */
    virtual const QString& getChannelGroupAsString() const;
    /** A CppItemTransportStatus value. */
    virtual int getTransportStatusValue() const;
    /** A CppItemPlayability value. */
    virtual int getPlayabilityValue() const;
    /** No object ID, and not a graphics item (those are built from their style alone). */
    virtual bool isNullItem() const;
    /** Whether the framework marks the item a break. */
    virtual bool isBreak() const;
    ///@}

    /**
     * Computed on each call: asks the framework about the channel group and the controller settings. Empty when the
     * item has no channel.
     */
    virtual QString getEffectiveChannelAsString() const;
    /** The remaining time playout wrote into the item's transient data; empty until it has. */
    virtual const QString& getTimeRemainingAsString() const;
    /** The time of day the framework computed when an item of the playlist started playing; empty until then. */
    virtual const QString& getTimeOfDayAsString() const;
    /** Whether the shotbox rules give the item a channel other than its own (cached). */
    virtual bool hasShotboxItemOverrideChannel() const;
    /** The channel the shotbox rules play the item on (cached). */
    virtual const QString& getShotboxItemEffectiveChannel() const;
    /**
     * True when the item's transient data holds a thumbnail that reads as a JPEG image; the icon and image getters
     * return null ones otherwise.
     */
    virtual bool hasPlaylistThumbnail() const;
    /** The thumbnail as an icon; null without one. */
    virtual const QIcon& getPlaylistThumbnailIcon() const;
    /** The thumbnail as an image; null without one. */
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
