#pragma once

#include "playlist/CppPlaylistNode.h"

#include <QString>

#include <boost/shared_ptr.hpp>

namespace pelk::oxa::ui::playlist {

/// The cached wrapper of a framework story. Text A is the story's slug, text B its number, the extra text its
/// page notes. Made and shared through the node cache (boost::shared_ptr); GUI thread only.
class OXA_UI_EXPORT CppPlaylistStory : public CppPlaylistNode
{
public:
    static boost::shared_ptr<CppPlaylistStory> makeStory(const com::pelk::automation::news::framework::playlist::IStory& story);
    ~CppPlaylistStory() override;

    void applyModelChangeEvent(const com::pelk::automation::news::framework::playlist::ModelChangeEvent& event) override;
    int getPlaylistNodeTypeValue() const override;

    virtual com::pelk::automation::news::framework::playlist::IStory getJavaStory() const;
    virtual bool isBreak() const;
    virtual const QString& getStoryExtraText() const;
    virtual const QString& getStoryTextA() const;
    virtual const QString& getStoryTextB() const;
    /// The number of the story's children.
    virtual int getStoryCount() const;

    struct Values;

private:
    struct Impl;
    struct Block; // the wrapper and its implementation objects, in one allocation

    CppPlaylistStory(Impl& impl, CppPlaylistNode::Impl& nodeImpl,
                     const com::pelk::automation::news::framework::playlist::IStory& story);

    Impl* const d;
    const Values* v;
};

} // namespace pelk::oxa::ui::playlist
