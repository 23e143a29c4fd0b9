#include "playlist/Oxa_RecordListCodec.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace pelk::oxa::ui::playlist {
namespace {

constexpr quint32 kNullString = 0xFFFFFFFFu;

// UTF-16 code units to big-endian bytes. Most strings of a record are a few units long, where a plain
// loop (which the compiler vectorises) beats a call into Qt's byte swapper.
void putUnits(char* out, const QChar* units, qsizetype count)
{
    if (count > 32) {
        qToBigEndian<quint16>(units, count, out);
        return;
    }
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = units[i].unicode();
        out[2 * i] = static_cast<char>(unit >> 8);
        out[2 * i + 1] = static_cast<char>(unit & 0xFF);
    }
}

void getUnits(QChar* units, const uchar* in, qsizetype count)
{
    if (count > 32) {
        qFromBigEndian<quint16>(in, count, units);
        return;
    }
    for (qsizetype i = 0; i < count; ++i)
        units[i] = QChar(static_cast<char16_t>((in[2 * i] << 8) | in[2 * i + 1]));
}

// Reads from a bounded buffer; every read checks what is left first.
class Reader
{
public:
    Reader(const char* data, qsizetype size) : m_pos(reinterpret_cast<const uchar*>(data)), m_end(m_pos + size) {}

    qsizetype remaining() const { return m_end - m_pos; }

    bool uint32(quint32* value)
    {
        if (remaining() < 4)
            return false;
        *value = qFromBigEndian<quint32>(m_pos);
        m_pos += 4;
        return true;
    }

    // The string last built at one place of a record, and where the list keeps it (a node of an earlier
    // record's map: those nodes stay where they are while the list grows).
    struct Repeat
    {
        const uchar* bytes = nullptr;
        quint32 length = kNullString;
        const QString* text = nullptr;
    };

    enum class Got { Malformed, Null, Shared, Built };

    // A string whose bytes equal those last built at the same place shares that text instead of being
    // built again: it is left in repeat.text, for the caller to copy where it keeps it, and text is
    // untouched (a copy made here would cost two more reference counts). A string that is built (and only
    // that) leaves repeat.text empty, for the caller to point at where the text is kept.
    Got string(QString* text, Repeat& repeat)
    {
        quint32 length = 0;
        if (!uint32(&length))
            return Got::Malformed;
        if (length == kNullString) {
            *text = QString();
            return Got::Null;
        }
        if ((length & 1u) || length > static_cast<quint64>(remaining()))
            return Got::Malformed;
        const uchar* const at = m_pos;
        m_pos += length;
        if (repeat.text && repeat.length == length && std::memcmp(repeat.bytes, at, length) == 0)
            return Got::Shared;
        const qsizetype units = length / 2;
        QString result(units, Qt::Uninitialized);
        getUnits(result.data(), at, units);
        *text = std::move(result);
        repeat.bytes = at;
        repeat.length = length;
        repeat.text = nullptr;
        return Got::Built;
    }

    // Where the next string's bytes are, without reading it (null bytes for a null string); false when
    // what follows is no complete string.
    bool peekString(const uchar** bytes, quint32* length) const
    {
        if (remaining() < 4)
            return false;
        *length = qFromBigEndian<quint32>(m_pos);
        *bytes = nullptr;
        if (*length == kNullString)
            return true;
        if ((*length & 1u) || *length > static_cast<quint64>(remaining() - 4))
            return false;
        *bytes = m_pos + 4;
        return true;
    }

private:
    const uchar* m_pos;
    const uchar* const m_end;
};

// Smallest encodings: a record is at least its entry count, an entry at least two string lengths.
constexpr qsizetype kMinRecordBytes = 4;
constexpr qsizetype kMinEntryBytes = 8;

using Entries = std::map<QString, QString>;

// The format's own keys. A key read from the bytes that is one of them takes the constant's text, which
// lives for the process and is copied without touching a reference count: every record of a list copies
// its keys, and the counts of shared texts cost more than the rest of a copy.
void internKey(QString& text)
{
    static const QString* const known[] = {
        &key::NODE_TYPE,          &key::ITEM_AUTO_ID,     &key::STORY_AUTO_ID,       &key::PLAYLIST_AUTO_ID,
        &key::REFERENCE_AUTO_ID,  &key::REFERENCE_PLAYLIST_ID, &key::BREAK,          &key::TRANSPORT_STATUS,
        &key::OBJECT_ID,          &key::CHANNEL_NAME,     &key::OVERRIDE_CHANNEL_NAME, &key::CHANNEL_GROUP_ID,
        &key::SLUG,               &key::ITEM_TRIGGER,     &key::STYLE,               &key::STYLE_DATA,
        &key::STYLE_DATA_UPDATED, &key::MOS_EXTERNAL_METADATA, &key::TIME_CODE_FORMAT, &key::ITEM_ED_START,
        &key::ITEM_ED_DUR,        &key::RAW_ITEM_ED_START, &key::RAW_ITEM_ED_DUR,    &key::ITEM_OBJ_START,
        &key::ITEM_OBJ_DUR,       &key::FRAMERATE,        &key::DROPFRAME,           &key::FORMAT,
        &key::STORY_NUM,          &key::CHANNEL_GROUP_NAME, &key::AVAILABILITY,      &key::INVENTORY_DROP_ROW};
    for (const QString* k : known) {
        if (k->size() == text.size() && *k == text) {
            text = *k;
            return;
        }
    }
}

// Builds the records of one list. Records of a list are alike: they share their keys and many of their
// values (node type, style, frame rate...), so a string equal to the previous record's at the same
// place is shared rather than built again, and a record with the previous record's keys is made by
// copying the shape of the map those keys form (no key comparisons, no rebalancing) and filling in
// its values.
class RecordBuilder
{
    // What the records of one kind share. A list may hold kinds in turn (a story and its items, an
    // item and its story...): each kind keeps its own, found by the entry count and the first key,
    // which differ between kinds.
    struct Profile
    {
        std::vector<Reader::Repeat> keys;   // by place in the record
        std::vector<Reader::Repeat> values; // by place in the record
        std::size_t lastCount = 0;
        Entries shape; // the kind's last record's keys, with null values
        std::vector<std::size_t> placeOfRank;
        bool shapeValid = false;
        const uchar* firstKey = nullptr; // the kind's first key, in the bytes
        quint32 firstKeyLength = kNullString;
        bool used = false;
        unsigned lastUse = 0;
    };
    static constexpr int kProfiles = 4;

    Profile& profileFor(const Reader& in, std::size_t count)
    {
        const uchar* firstKey = nullptr;
        quint32 length = kNullString - 1; // no key at all
        if (count > 0 && !in.peekString(&firstKey, &length))
            return m_profiles[0]; // malformed: the read fails anyway
        Profile* oldest = &m_profiles[0];
        for (Profile& p : m_profiles) {
            if (p.used && p.lastCount == count && p.firstKeyLength == length
                && (!firstKey || std::memcmp(p.firstKey, firstKey, length) == 0)) {
                p.lastUse = ++m_clock;
                return p;
            }
            if (!p.used || (oldest->used && p.lastUse < oldest->lastUse))
                oldest = &p;
        }
        *oldest = Profile();
        oldest->used = true;
        oldest->lastCount = count; // nothing read yet: no key can be shared, so no shape is assumed
        oldest->firstKey = firstKey;
        oldest->firstKeyLength = length;
        oldest->lastUse = ++m_clock;
        return *oldest;
    }

public:
    bool read(Reader& in, Oxa_NodeRecordList& list)
    {
        quint32 entryCount = 0;
        if (!in.uint32(&entryCount) || entryCount > 0x7FFFFFFFu
            || static_cast<qsizetype>(entryCount) > in.remaining() / kMinEntryBytes)
            return false;
        const std::size_t count = entryCount;
        Profile& p = profileFor(in, count);
        if (p.keys.size() < count) {
            p.keys.resize(count);
            p.values.resize(count);
        }
        m_read.resize(count);
        // Every key shares the text last built at its place: while the shape is valid, those are the
        // previous record's keys (all non-null and distinct), so this record has exactly them.
        bool sameKeys = count == p.lastCount;
        for (std::size_t e = 0; e < count; ++e) {
            Read& read = m_read[e];
            read.keyGot = in.string(&read.key, p.keys[e]);
            if (read.keyGot == Reader::Got::Malformed)
                return false;
            read.valueGot = in.string(&read.value, p.values[e]);
            if (read.valueGot == Reader::Got::Malformed)
                return false;
            sameKeys = sameKeys && read.keyGot == Reader::Got::Shared;
        }

        Entries entries;
        if (sameKeys && p.shapeValid) {
            entries = p.shape;
            std::size_t rank = 0;
            for (auto it = entries.begin(); it != entries.end(); ++it, ++rank) {
                const std::size_t e = p.placeOfRank[rank];
                Read& read = m_read[e];
                if (read.valueGot == Reader::Got::Shared) {
                    it->second = *p.values[e].text;
                } else {
                    it->second = std::move(read.value);
                    if (read.valueGot == Reader::Got::Built)
                        p.values[e].text = &it->second;
                }
            }
        } else {
            p.shapeValid = false;
            m_nodeOfPlace.resize(count);
            auto last = entries.end();
            for (std::size_t e = 0; e < count; ++e) {
                // Keys arrive sorted (descending in this format, ascending from Qt 6's own streaming), so
                // each belongs next to the one placed before it: that hint makes the insertion constant
                // time in either order. A repeated key keeps the value read last.
                Read& read = m_read[e];
                if (read.keyGot == Reader::Got::Shared)
                    read.key = *p.keys[e].text;
                else if (read.keyGot == Reader::Got::Built)
                    internKey(read.key);
                if (read.valueGot == Reader::Got::Shared)
                    read.value = *p.values[e].text;
                last = entries.emplace_hint(last, std::move(read.key), QString());
                last->second = std::move(read.value);
                m_nodeOfPlace[e] = last;
                if (read.keyGot == Reader::Got::Built)
                    p.keys[e].text = &last->first;
                if (read.valueGot == Reader::Got::Built)
                    p.values[e].text = &last->second;
            }
            const bool duplicates = entries.size() != count;
            if (duplicates) {
                // A key came twice: its node took the later value but kept the earlier key (a null key
                // and an empty one are the same key), so a place may no longer hold the text its bytes
                // gave, key or value.
                for (auto& repeat : p.keys)
                    repeat = Reader::Repeat();
                for (auto& repeat : p.values)
                    repeat = Reader::Repeat();
            } else if (sameKeys && count <= kMaxShapeEntries) {
                // The second record in a row with these keys: later ones copy its shape.
                makeShape(p, entries);
            }
        }
        p.lastCount = count;
        list.append(Oxa_NodeRecord(std::move(entries)));
        return true;
    }

private:
    // Records have a few dozen keys; finding the places of a larger one's keys is not worth it.
    static constexpr std::size_t kMaxShapeEntries = 64;

    void makeShape(Profile& p, const Entries& entries)
    {
        p.shape = entries;
        p.placeOfRank.clear();
        auto node = entries.begin();
        for (auto it = p.shape.begin(); it != p.shape.end(); ++it, ++node) {
            it->second = QString();
            std::size_t e = 0;
            while (m_nodeOfPlace[e] != node)
                ++e;
            p.placeOfRank.push_back(e);
        }
        p.shapeValid = true;
    }

    struct Read
    {
        QString key, value;
        Reader::Got keyGot = Reader::Got::Null, valueGot = Reader::Got::Null;
    };
    std::vector<Read> m_read; // the record being read, by place
    std::vector<Entries::iterator> m_nodeOfPlace;
    Profile m_profiles[kProfiles];
    unsigned m_clock = 0;
};

} // namespace

QByteArray Oxa_RecordListCodec::encode(const Oxa_NodeRecordList& records)
{
    // One walk of every map, in its own (ascending) order, notes where each entry's texts are and adds up
    // the exact size; the bytes are then written into one buffer of that size, each record's entries from
    // the last noted back to the first, as the format wants them. Walking a map backwards costs more than
    // the writing, an estimated buffer either wastes room or grows by copying, and the notes are read in
    // order: the writing waits on nothing but the texts themselves, which it asks for ahead.
    struct Text
    {
        const QChar* units;
        qsizetype size; // -1: null
    };
    struct Entry
    {
        Text key, value;
    };
    const auto note = [](const QString& text) {
        return Text{text.constData(), text.isNull() ? qsizetype(-1) : text.size()};
    };
    qsizetype count = 0;
    for (const auto& record : records)
        count += record.size();
    std::vector<Entry> entries(static_cast<std::size_t>(count));
    qsizetype total = 4 + 4 * records.size();
    // A map's walk waits on memory at every node once a list outgrows the caches; the maps of a few
    // records are walked side by side, so their waits overlap instead of adding up.
    constexpr qsizetype kSideBySide = 8;
    Entry* at = entries.data();
    for (qsizetype first = 0; first < records.size(); first += kSideBySide) {
        const qsizetype group = std::min(kSideBySide, records.size() - first);
        Oxa_NodeRecord::const_iterator it[kSideBySide];
        Oxa_NodeRecord::const_iterator end[kSideBySide];
        Entry* place[kSideBySide];
        for (qsizetype g = 0; g < group; ++g) {
            const Oxa_NodeRecord& record = records[first + g];
            it[g] = record.cbegin();
            end[g] = record.cend();
            place[g] = at;
            at += record.size();
        }
        for (bool more = true; more;) {
            more = false;
            for (qsizetype g = 0; g < group; ++g) {
                if (it[g] == end[g])
                    continue;
                Entry& e = *place[g]++;
                e = {note(it[g].key()), note(it[g].value())};
                total += 8 + 2 * (std::max<qsizetype>(e.key.size, 0) + std::max<qsizetype>(e.value.size, 0));
                ++it[g];
                more = true;
            }
        }
    }

    QByteArray bytes(total, Qt::Uninitialized);
    char* out = bytes.data();
    const auto uint32 = [&out](quint32 value) {
        qToBigEndian(value, out);
        out += 4;
    };
    const auto string = [&](const Text& text) {
        if (text.size < 0) {
            uint32(kNullString);
            return;
        }
        uint32(static_cast<quint32>(2 * text.size));
        putUnits(out, text.units, text.size);
        out += 2 * text.size;
    };
    uint32(static_cast<quint32>(records.size()));
    // The texts of the entries this far ahead are asked for while these are written.
    constexpr std::size_t kAhead = 16;
    std::size_t ahead = 0;
    const auto askAhead = [&](std::size_t upTo) {
        for (upTo = std::min(upTo, entries.size()); ahead < upTo; ++ahead) {
            __builtin_prefetch(entries[ahead].key.units);
            __builtin_prefetch(entries[ahead].value.units);
        }
    };
    std::size_t next = 0;
    for (const auto& record : records) {
        const auto size = static_cast<std::size_t>(record.size());
        uint32(static_cast<quint32>(size));
        askAhead(next + size + kAhead);
        for (std::size_t e = next + size; e != next;) {
            --e;
            string(entries[e].key);
            string(entries[e].value);
        }
        next += size;
    }
    Q_ASSERT(out == bytes.constData() + total);
    return bytes;
}

struct Oxa_RecordListCodec::Decoder::Impl
{
    explicit Impl(const QByteArray& b) : bytes(b), in(bytes.constData(), bytes.size()) {}

    const QByteArray bytes; // held, so the reader's view of them stays valid
    Reader in;
    RecordBuilder builder;
    Oxa_NodeRecordList list;
    quint32 count = 0;
    bool rejected = false;
};

Oxa_RecordListCodec::Decoder::Decoder(const QByteArray& bytes) : d(std::make_unique<Impl>(bytes))
{
    if (!d->in.uint32(&d->count) || d->count > 0x7FFFFFFFu
        || static_cast<qsizetype>(d->count) > d->in.remaining() / kMinRecordBytes) {
        d->count = 0;
        d->rejected = true;
        return;
    }
    // The records' map nodes must not move while the builder points at texts kept in them.
    d->list.reserve(static_cast<qsizetype>(d->count));
}

Oxa_RecordListCodec::Decoder::~Decoder() = default;

bool Oxa_RecordListCodec::Decoder::step(qsizetype count)
{
    for (qsizetype i = 0; i < count && !isComplete() && !d->rejected; ++i) {
        if (!d->builder.read(d->in, d->list)) {
            d->rejected = true;
            d->list = Oxa_NodeRecordList();
        }
    }
    // Whatever follows a complete list is not ours: Qt's own reading stops there too, and some clipboard
    // transports pad the buffer past the data.
    return !isComplete() && !d->rejected;
}

bool Oxa_RecordListCodec::Decoder::isComplete() const
{
    return !d->rejected && d->list.size() == static_cast<qsizetype>(d->count);
}

bool Oxa_RecordListCodec::Decoder::isRejected() const
{
    return d->rejected;
}

qsizetype Oxa_RecordListCodec::Decoder::size() const
{
    return static_cast<qsizetype>(d->count);
}

qsizetype Oxa_RecordListCodec::Decoder::decoded() const
{
    return d->list.size();
}

Oxa_NodeRecordList Oxa_RecordListCodec::Decoder::take()
{
    return isComplete() ? std::move(d->list) : Oxa_NodeRecordList();
}

bool Oxa_RecordListCodec::decode(const QByteArray& bytes, Oxa_NodeRecordList* records)
{
    Decoder decoder(bytes);
    decoder.step(decoder.size());
    const bool complete = decoder.isComplete();
    *records = decoder.take();
    return complete;
}

QString Oxa_RecordListCodec::valueInLastRecord(const QByteArray& bytes, const QString& key)
{
    // The same bounds as decode, each string stepped over rather than read.
    const auto* at = reinterpret_cast<const uchar*>(bytes.constData());
    const uchar* const end = at + bytes.size();
    const auto count = [&](quint32* value, qsizetype minBytes) {
        if (end - at < 4)
            return false;
        *value = qFromBigEndian<quint32>(at);
        at += 4;
        return *value <= 0x7FFFFFFFu && static_cast<qsizetype>(*value) <= (end - at) / minBytes;
    };
    const auto string = [&](const uchar** text, quint32* length) {
        if (end - at < 4)
            return false;
        *length = qFromBigEndian<quint32>(at);
        at += 4;
        *text = at;
        if (*length == kNullString)
            return true;
        if ((*length & 1u) || *length > static_cast<quint64>(end - at))
            return false;
        at += *length;
        return true;
    };
    QByteArray wanted(key.size() * 2, Qt::Uninitialized);
    putUnits(wanted.data(), key.constData(), key.size());

    quint32 records = 0;
    if (!count(&records, kMinRecordBytes))
        return QString();
    const uchar* found = nullptr;
    quint32 foundLength = kNullString;
    for (quint32 r = 0; r < records; ++r) {
        quint32 entries = 0;
        if (!count(&entries, kMinEntryBytes))
            return QString();
        const bool last = r + 1 == records;
        for (quint32 e = 0; e < entries; ++e) {
            const uchar* keyText = nullptr;
            const uchar* valueText = nullptr;
            quint32 keyLength = 0;
            quint32 valueLength = 0;
            if (!string(&keyText, &keyLength) || !string(&valueText, &valueLength))
                return QString();
            // A repeated key keeps the value read last, as in decode.
            // A null key is the empty key once in a map.
            const bool match = keyLength == kNullString
                                   ? wanted.isEmpty()
                                   : keyLength == static_cast<quint32>(wanted.size())
                                         && std::memcmp(keyText, wanted.constData(), keyLength) == 0;
            if (last && match) {
                found = valueText;
                foundLength = valueLength;
            }
        }
    }
    if (!found || foundLength == kNullString)
        return QString();
    QString value(static_cast<qsizetype>(foundLength / 2), Qt::Uninitialized);
    getUnits(value.data(), found, value.size());
    return value;
}

Oxa_NodeRecordList Oxa_RecordListCodec::decode(const QByteArray& bytes)
{
    Oxa_NodeRecordList records;
    decode(bytes, &records);
    return records;
}

} // namespace pelk::oxa::ui::playlist
