#pragma once

namespace pelk::oxa::ui::playlist {

/// The kinds of playlist node. The numbers are the framework's (getPlaylistNodeTypeValue). Plain values, usable
/// on any thread.
class CppPlaylistNodeType
{
public:
    /// The framework's numbers for these values.
    enum Value : int
    {
        ITEM = 0,
        STORY = 1,
        PLAYLIST_REFERENCE = 2,
        PLAYLIST = 3
    };
};

} // namespace pelk::oxa::ui::playlist
