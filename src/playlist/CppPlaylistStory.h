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
    /// A new wrapper of \a story with its values read now, shared.
    static boost::shared_ptr<CppPlaylistStory> makeStory(const com::pelk::automation::news::framework::playlist::IStory& story);
    ~CppPlaylistStory() override;

    /// A story field change re-reads that field; an insertion or deletion below the story re-reads the child
    /// count.
    void applyModelChangeEvent(const com::pelk::automation::news::framework::playlist::ModelChangeEvent& event) override;
    /// CppPlaylistNodeType::STORY.
    int getPlaylistNodeTypeValue() const override;

    /// The framework handle the wrapper was made from.
    virtual com::pelk::automation::news::framework::playlist::IStory getJavaStory() const;
    /// Whether the story is a break, as cached.
    virtual bool isBreak() const;
    /// The cached page notes; a null text reads as empty.
    virtual const QString& getStoryExtraText() const;
    /// The cached slug.
    virtual const QString& getStoryTextA() const;
    /// The cached story number.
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
