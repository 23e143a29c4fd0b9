#pragma once

#include "playlist/CppAutomationDeviceCategory.h"
#include "playlist/CppPlaylistNode.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace pelk::oxa::ui::playlist {

// The cached wrapper of a framework item: every displayed value read once, refreshed per model change
// field, so that repainting a playlist asks the framework nothing.
class OXA_UI_EXPORT CppPlaylistItem : public CppPlaylistNode
{
public:
    static boost::shared_ptr<CppPlaylistItem> makeItem(const com::pelk::automation::news::framework::playlist::IItem& item);
    ~CppPlaylistItem() override;

    void applyModelChangeEvent(const com::pelk::automation::news::framework::playlist::ModelChangeEvent& event) override;
    int getPlaylistNodeTypeValue() const override;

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
    // No object ID, and not a graphics item (those are built from their style alone).
    virtual bool isNullItem() const;
    virtual bool isBreak() const;
    // Computed on each call: asks the framework about the channel group and the controller settings.
    virtual QString getEffectiveChannelAsString() const;
    virtual const QString& getTimeRemainingAsString() const;
    virtual const QString& getTimeOfDayAsString() const;
    virtual bool hasShotboxItemOverrideChannel() const;
    virtual const QString& getShotboxItemEffectiveChannel() const;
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
