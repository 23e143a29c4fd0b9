#pragma once

#include "com/pelk/automation/news/framework/playlist/PlaylistNodes.h"

namespace com::pelk::automation::news::framework::playlist {

class PELK_PLATFORM_EXPORT ModelChangeEvent : public java::lang::Object
{
    XMOG_PROXY(ModelChangeEvent, java::lang::Object)

public:
    IPlaylistNode getNode(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

// A field of an item changed; field 0 is a custom key (transient user data) named by getKey.
class PELK_PLATFORM_EXPORT ModelItemFieldChange : public ModelChangeEvent
{
    XMOG_PROXY(ModelItemFieldChange, ModelChangeEvent)

public:
    ModelItemFieldChange(const IPlaylistNode& node, int fieldValue);
    ModelItemFieldChange(const IPlaylistNode& node, const java::lang::Object& customKey);
    int getItemFieldValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    java::lang::Object getKey(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT ModelStoryFieldChange : public ModelChangeEvent
{
    XMOG_PROXY(ModelStoryFieldChange, ModelChangeEvent)

public:
    ModelStoryFieldChange(const IPlaylistNode& node, int fieldValue);
    int getStoryFieldValue(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT ModelInsertChange : public ModelChangeEvent
{
    XMOG_PROXY(ModelInsertChange, ModelChangeEvent)

public:
    ModelInsertChange(const IPlaylistNode& parent, int index);
    int getIndex(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT ModelDeleteChange : public ModelChangeEvent
{
    XMOG_PROXY(ModelDeleteChange, ModelChangeEvent)

public:
    ModelDeleteChange(const IPlaylistNode& parent, int index);
    int getIndex(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework::playlist
