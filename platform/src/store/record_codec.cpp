/*
 * Turns the station's records into the bytes of one stored row and back. Each encode function
 * pushes a record's fields through a RowWriter in a fixed order, every field led by a tag byte for
 * its kind, and the matching decode function pulls them from a RowReader in that same order.
 * Nothing in a row names a field, so the two sequences must change together. The reader's failure
 * is sticky: after the first field that does not fit, later reads fail too and return their
 * fallbacks, so a decode function needs no check after each field.
 */
#include "store/record_codec.h"

#include <cstring>

namespace xmog_detail::station_store {

namespace {

// These values are written into rows, so a number already in use must keep its meaning. The null
// forms have tags of their own, which keeps a null text apart from an empty one.
enum Tag : unsigned char
{
    NullText = 1,
    Text = 2,
    Number = 3,
    NullTimecode = 4,
    TimecodeValue = 5,
    NullId = 6,
    IdValue = 7,
    NullTexts = 8,
    Texts = 9
};

// Far beyond any value the station keeps; a longer length is damage, not data.
constexpr std::uint32_t kMaxLength = 64u * 1024u * 1024u;

} // namespace

// Copies the bytes as they lie in memory, so lengths and numbers are in the byte order of the
// machine that wrote the row.
void RowWriter::raw(const void* data, std::size_t size)
{
    m_bytes.append(static_cast<const char*>(data), size);
}

// A null takes one byte, the tag. Otherwise come the tag, a 32-bit length and the bytes without a
// terminator: "abc" takes 1 + 4 + 3 = 8 bytes, and an empty text takes 5.
void RowWriter::text(const std::optional<std::string>& value)
{
    if (!value) {
        m_bytes.push_back(static_cast<char>(NullText));
        return;
    }
    m_bytes.push_back(static_cast<char>(Text));
    const auto length = static_cast<std::uint32_t>(value->size());
    raw(&length, sizeof length);
    raw(value->data(), value->size());
}

// Widened to 64 bits whatever the field's own type, so each number, flag or enum takes 9 bytes and
// a field can change its integer type without changing the row.
void RowWriter::number(long long value)
{
    m_bytes.push_back(static_cast<char>(Number));
    const auto v = static_cast<std::int64_t>(value);
    raw(&v, sizeof v);
}

// Nests tagged fields behind its own tag: frames, drop-frame flag, frame rate and whether the
// string format is LITERAL. With the rate "25" that is 1 + 9 + 9 + 7 + 9 = 35 bytes.
// RowReader::timecode() reads the four in this order.
void RowWriter::timecode(const pl::Timecode& value)
{
    if (value == xmog_null) {
        m_bytes.push_back(static_cast<char>(NullTimecode));
        return;
    }
    m_bytes.push_back(static_cast<char>(TimecodeValue));
    number(value.getFrames());
    number(value.isDropFrame() ? 1 : 0);
    text(value.getFrameRate().toUtf8());
    number(value.getStringFormat().isSameObject(tc::TimecodeStringFormat::LITERAL()) ? 1 : 0);
}

// The two halves follow the tag without tags of their own, and RowReader::id() takes each as 64
// bits. A null handle and one without an AutomationIDBody are both written as NullId.
void RowWriter::id(const fw::AutomationID& value)
{
    const auto* body = value == xmog_null ? nullptr : bodyOf<AutomationIDBody>(value);
    if (!body) {
        m_bytes.push_back(static_cast<char>(NullId));
        return;
    }
    m_bytes.push_back(static_cast<char>(IdValue));
    raw(&body->msb, sizeof body->msb);
    raw(&body->lsb, sizeof body->lsb);
}

void RowWriter::texts(const std::optional<std::vector<std::string>>& values)
{
    if (!values) {
        m_bytes.push_back(static_cast<char>(NullTexts));
        return;
    }
    m_bytes.push_back(static_cast<char>(Texts));
    number(static_cast<long long>(values->size()));
    for (const auto& v : *values)
        text(v);
}

// m_at never passes m_size, so the subtraction cannot wrap, whereas adding size to m_at could. On
// a shortfall nothing is consumed and the reader fails for good.
bool RowReader::take(void* out, std::size_t size)
{
    if (!m_ok || m_size - m_at < size) {
        m_ok = false;
        return false;
    }
    std::memcpy(out, m_data + m_at, size);
    m_at += size;
    return true;
}

// A mismatch leaves both the position and m_ok alone, so a caller can try the null tag first and
// the value tag next. Failing the reader when neither fits is the caller's part.
bool RowReader::tag(unsigned char expected)
{
    if (!m_ok || m_at >= m_size || m_data[m_at] != expected)
        return false;
    ++m_at;
    return true;
}

std::optional<std::string> RowReader::text()
{
    if (tag(NullText))
        return std::nullopt;
    std::uint32_t length = 0;
    // The length is compared with the bytes left before the string is built, so a damaged length
    // causes neither a large allocation nor a read past the row: a length of 100 with 10 bytes
    // left fails here.
    if (!tag(Text) || !take(&length, sizeof length) || length > kMaxLength || m_size - m_at < length) {
        m_ok = false;
        return std::nullopt;
    }
    std::string out(reinterpret_cast<const char*>(m_data + m_at), length);
    m_at += length;
    return out;
}

// The fallback is returned only when the field is missing or damaged; a stored 0 comes back as 0.
// A row cut short therefore gives each of its remaining numbers that number's own fallback.
long long RowReader::number(long long fallback)
{
    std::int64_t v = 0;
    if (!tag(Number) || !take(&v, sizeof v)) {
        m_ok = false;
        return fallback;
    }
    return v;
}

pl::Timecode RowReader::timecode()
{
    if (tag(NullTimecode))
        return pl::Timecode();
    if (!tag(TimecodeValue)) {
        m_ok = false;
        return pl::Timecode();
    }
    const long long frames = number();
    const bool dropFrame = number() != 0;
    const auto rate = text();
    const bool literal = number() != 0;
    if (!m_ok || !rate)
        return pl::Timecode();
    try {
        return pl::Timecode(frames, dropFrame, String::fromUtf8(*rate),
                            literal ? tc::TimecodeStringFormat::LITERAL() : tc::TimecodeStringFormat());
    } catch (const java::lang::Throwable&) {
        m_ok = false; // a rate that is no rate
        return pl::Timecode();
    }
}

fw::AutomationID RowReader::id()
{
    if (tag(NullId))
        return fw::AutomationID();
    std::int64_t msb = 0, lsb = 0;
    if (!tag(IdValue) || !take(&msb, sizeof msb) || !take(&lsb, sizeof lsb)) {
        m_ok = false;
        return fw::AutomationID();
    }
    return fw::AutomationID(msb, lsb);
}

std::optional<std::vector<std::string>> RowReader::texts()
{
    if (tag(NullTexts))
        return std::nullopt;
    if (!tag(Texts)) {
        m_ok = false;
        return std::nullopt;
    }
    const long long count = number();
    std::vector<std::string> out;
    // The count only bounds the loop, and nothing is reserved from it. A count larger than the row
    // holds ends at the first element that fails, and a negative one gives an empty list.
    for (long long i = 0; m_ok && i < count; ++i) {
        auto t = text();
        if (!m_ok)
            break;
        // The result has no room for a null element, so one becomes an empty string.
        out.push_back(t.value_or(std::string()));
    }
    return out;
}

std::string encodeItem(const pelk::sim::ItemValues& v)
{
    RowWriter w;
    w.text(v.itemChannel);
    w.text(v.overrideChannel);
    w.text(v.slug);
    w.text(v.objId);
    w.text(v.loadedObjId);
    w.text(v.style);
    w.text(v.mosExternalMetadata);
    w.text(v.rawItemEdStart);
    w.text(v.rawItemEdDur);
    w.text(v.gpiOut);
    w.timecode(v.edStart);
    w.timecode(v.edDur);
    w.timecode(v.objStart);
    w.timecode(v.objDur);
    w.id(v.channelGroupId);
    w.number(v.playoutFlags);
    w.number(v.flags);
    w.number(v.loopCount);
    w.number(v.currentLoopCount);
    w.number(v.playCount);
    w.number(v.currentPlayCount);
    w.number(v.loopItem);
    w.number(v.transportStatus);
    w.number(v.playability);
    w.number(v.format);
    w.number(v.followOnTrigger);
    w.texts(v.styleData);
    return w.bytes();
}

// Fallbacks are chosen per field for a row that ends early: loopCount and transportStatus become
// 1, format becomes -1, and the other numbers become 0.
pelk::sim::ItemValues decodeItem(RowReader& r)
{
    pelk::sim::ItemValues v;
    v.itemChannel = r.text();
    v.overrideChannel = r.text();
    v.slug = r.text();
    v.objId = r.text();
    v.loadedObjId = r.text();
    v.style = r.text();
    v.mosExternalMetadata = r.text();
    v.rawItemEdStart = r.text();
    v.rawItemEdDur = r.text();
    v.gpiOut = r.text().value_or(std::string());
    v.edStart = r.timecode();
    v.edDur = r.timecode();
    v.objStart = r.timecode();
    v.objDur = r.timecode();
    v.channelGroupId = r.id();
    v.playoutFlags = r.number();
    v.flags = r.number();
    v.loopCount = static_cast<int>(r.number(1));
    v.currentLoopCount = static_cast<int>(r.number());
    v.playCount = static_cast<int>(r.number());
    v.currentPlayCount = static_cast<int>(r.number());
    v.loopItem = r.number() != 0;
    v.transportStatus = static_cast<int>(r.number(1));
    v.playability = static_cast<int>(r.number());
    v.format = static_cast<int>(r.number(-1));
    v.followOnTrigger = r.number() != 0;
    v.styleData = r.texts();
    return v;
}

std::string encodeStory(const pelk::sim::StoryValues& v)
{
    RowWriter w;
    w.text(v.slug);
    w.text(v.storyNum);
    w.text(v.pageNotes);
    w.number(v.isBreak);
    return w.bytes();
}

pelk::sim::StoryValues decodeStory(RowReader& r)
{
    pelk::sim::StoryValues v;
    v.slug = r.text();
    v.storyNum = r.text();
    v.pageNotes = r.text();
    v.isBreak = r.number() != 0;
    return v;
}

// The on-air status is playout's: a playlist is stored off the air.
std::string encodePlaylist(const pelk::sim::PlaylistValues& v)
{
    RowWriter w;
    w.text(v.roId);
    w.text(v.roSlug);
    w.number(v.roEdStartMs);
    w.number(v.hasRoEdStart);
    w.number(v.readyStatus);
    w.number(v.playlistType);
    w.number(v.locked);
    w.number(v.orphan);
    w.number(v.standalone);
    w.number(v.timeOfDay);
    w.number(v.mos);
    return w.bytes();
}

pelk::sim::PlaylistValues decodePlaylist(RowReader& r)
{
    pelk::sim::PlaylistValues v;
    v.roId = r.text();
    v.roSlug = r.text();
    v.roEdStartMs = r.number();
    v.hasRoEdStart = r.number() != 0;
    v.readyStatus = static_cast<int>(r.number());
    v.playlistType = static_cast<int>(r.number());
    v.locked = r.number() != 0;
    v.orphan = r.number() != 0;
    v.standalone = r.number(1) != 0;
    v.timeOfDay = r.number() != 0;
    v.mos = r.number() != 0;
    return v;
}

std::string encodeMedia(const pelk::sim::MediaValues& v)
{
    RowWriter w;
    w.number(static_cast<int>(v.kind));
    w.text(v.objectId);
    w.text(v.slug);
    w.text(v.channelGroup);
    w.texts(v.rippleGroups);
    w.number(v.format);
    w.text(v.frameRate);
    w.number(v.dropFrame);
    w.number(v.startFrames);
    w.number(v.durationFrames);
    w.number(v.lastModifiedMs);
    w.number(v.devicesHolding);
    w.number(v.devicesProtected);
    w.number(v.transferring);
    w.number(v.mismatch);
    w.number(static_cast<int>(v.state));
    w.number(v.brokenThumbnail);
    return w.bytes();
}

pelk::sim::MediaValues decodeMedia(RowReader& r)
{
    pelk::sim::MediaValues v;
    v.kind = r.number() == 1 ? pelk::sim::MediaKind::Graphics : pelk::sim::MediaKind::VideoClip;
    v.objectId = r.text();
    v.slug = r.text();
    v.channelGroup = r.text().value_or(std::string());
    v.rippleGroups = r.texts().value_or(std::vector<std::string>());
    v.format = static_cast<int>(r.number(3));
    v.frameRate = r.text().value_or(std::string("25"));
    v.dropFrame = r.number() != 0;
    v.startFrames = r.number();
    v.durationFrames = r.number();
    v.lastModifiedMs = r.number();
    v.devicesHolding = static_cast<int>(r.number(-1));
    v.devicesProtected = static_cast<int>(r.number());
    v.transferring = r.number() != 0;
    v.mismatch = r.number() != 0;
    // A state outside 0 to 4 is not cast to the enum but read as Idle, so a stored 7 becomes Idle.
    const long long state = r.number();
    v.state = state >= 0 && state <= 4 ? static_cast<pelk::sim::MediaState>(state) : pelk::sim::MediaState::Idle;
    v.brokenThumbnail = r.number() != 0;
    return v;
}

std::string encodeInventoryGroup(const inventory::GroupInfo& g)
{
    RowWriter w;
    w.id(g.id);
    w.text(g.name);
    w.number(g.deviceCount);
    w.texts(g.deviceNames);
    w.number(g.graphics);
    w.number(g.vds);
    const auto& c = g.capabilities;
    w.number(c.deleteItems);
    w.number(c.deleteProtect);
    w.number(c.rename);
    w.number(c.renameSlug);
    w.number(c.transferStatus);
    return w.bytes();
}

inventory::GroupInfo decodeInventoryGroup(RowReader& r)
{
    inventory::GroupInfo g;
    g.id = r.id();
    g.name = r.text().value_or(std::string());
    g.deviceCount = static_cast<int>(r.number(1));
    g.deviceNames = r.texts().value_or(std::vector<std::string>());
    g.graphics = r.number() != 0;
    g.vds = r.number() != 0;
    auto& c = g.capabilities;
    // The capabilities fall back to allowed, so a row that ends before them gives a group that has
    // all five.
    c.deleteItems = r.number(1) != 0;
    c.deleteProtect = r.number(1) != 0;
    c.rename = r.number(1) != 0;
    c.renameSlug = r.number(1) != 0;
    c.transferStatus = r.number(1) != 0;
    return g;
}

std::string encodeGroup(const StoredGroup& g)
{
    RowWriter w;
    w.id(g.id);
    w.text(g.name);
    w.number(g.graphics);
    w.text(g.note);
    w.number(g.autocueDisabled);
    w.text(g.playGpo);
    w.text(g.ejectGpo);
    w.number(g.ejectGpoDelay);
    w.number(g.lockRestricted);
    // Written as a count and single texts, since an alias may be null and texts() takes only lists
    // of plain strings.
    w.number(static_cast<long long>(g.lockWorkstations.size()));
    for (const auto& alias : g.lockWorkstations)
        w.text(alias);
    w.number(static_cast<long long>(g.channels.size()));
    for (const auto& c : g.channels) {
        w.id(c.id);
        w.number(c.type);
        w.text(c.device);
        w.text(c.mirror);
        w.text(c.preview);
        w.text(c.rippleGroup);
        w.text(c.gpoCued);
        w.text(c.gpoPlaying);
        w.text(c.gpoRemote);
    }
    w.text(g.deviceType);
    return w.bytes();
}

StoredGroup decodeGroup(RowReader& r)
{
    StoredGroup g;
    g.id = r.id();
    g.name = r.text().value_or(std::string());
    g.graphics = r.number() != 0;
    g.note = r.text();
    g.autocueDisabled = r.number() != 0;
    g.playGpo = r.text();
    g.ejectGpo = r.text();
    g.ejectGpoDelay = static_cast<int>(r.number());
    g.lockRestricted = r.number() != 0;
    const long long aliases = r.number();
    for (long long i = 0; r.ok() && i < aliases; ++i)
        g.lockWorkstations.push_back(r.text());
    const long long channels = r.number();
    for (long long i = 0; r.ok() && i < channels; ++i) {
        StoredChannel c;
        c.id = r.id();
        c.type = static_cast<int>(r.number());
        c.device = r.text().value_or(std::string());
        c.mirror = r.text();
        c.preview = r.text();
        c.rippleGroup = r.text();
        c.gpoCued = r.text();
        c.gpoPlaying = r.text();
        c.gpoRemote = r.text();
        // A channel whose fields ran out halfway is dropped whole rather than kept with fallback
        // values.
        if (r.ok())
            g.channels.push_back(std::move(c));
    }
    g.deviceType = r.text();
    return g;
}

} // namespace xmog_detail::station_store
