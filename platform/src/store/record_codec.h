#pragma once
// The bytes one stored row keeps of an item, a story, a playlist, a channel group, a media object or an
// inventory group. Fields go in a fixed order, each tagged with its kind; a reader of a short or damaged
// row gets the defaults for what is missing, never more than the row holds.

#include "detail/framework.h"
#include "detail/inventory_store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xmog_detail::station_store {

class RowWriter
{
public:
    void text(const std::optional<std::string>& value);
    void number(long long value);
    void timecode(const pl::Timecode& value);
    void id(const fw::AutomationID& value);
    void texts(const std::optional<std::vector<std::string>>& values);
    const std::string& bytes() const { return m_bytes; }

private:
    void raw(const void* data, std::size_t size);
    std::string m_bytes;
};

class RowReader
{
public:
    RowReader(const void* data, std::size_t size) : m_data(static_cast<const unsigned char*>(data)), m_size(size) {}
    std::optional<std::string> text();
    long long number(long long fallback = 0);
    pl::Timecode timecode();
    fw::AutomationID id();
    std::optional<std::vector<std::string>> texts();
    // False once a field was missing or did not parse.
    bool ok() const { return m_ok; }

private:
    bool take(void* out, std::size_t size);
    bool tag(unsigned char expected);
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_ok = true;
};

std::string encodeItem(const pelk::sim::ItemValues& values);
pelk::sim::ItemValues decodeItem(RowReader& row);
std::string encodeStory(const pelk::sim::StoryValues& values);
pelk::sim::StoryValues decodeStory(RowReader& row);
std::string encodePlaylist(const pelk::sim::PlaylistValues& values);
pelk::sim::PlaylistValues decodePlaylist(RowReader& row);
std::string encodeMedia(const pelk::sim::MediaValues& values);
pelk::sim::MediaValues decodeMedia(RowReader& row);
std::string encodeInventoryGroup(const inventory::GroupInfo& group);
inventory::GroupInfo decodeInventoryGroup(RowReader& row);

// A channel group as stored: its channels name their devices.
struct StoredChannel
{
    fw::AutomationID id;
    int type = 0;
    std::string device;
    std::optional<std::string> mirror, preview, rippleGroup, gpoCued, gpoPlaying, gpoRemote;
};

struct StoredGroup
{
    fw::AutomationID id;
    std::string name;
    bool graphics = false;
    std::optional<std::string> note;
    bool autocueDisabled = false;
    std::optional<std::string> playGpo, ejectGpo;
    int ejectGpoDelay = 0;
    bool lockRestricted = false;
    std::vector<std::optional<std::string>> lockWorkstations;
    std::vector<StoredChannel> channels;
    std::optional<std::string> deviceType; // null: by graphics
};

std::string encodeGroup(const StoredGroup& group);
StoredGroup decodeGroup(RowReader& row);

} // namespace xmog_detail::station_store
