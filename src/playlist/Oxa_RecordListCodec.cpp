#include "playlist/Oxa_RecordListCodec.h"

#include <QtEndian>

#include <cstring>
#include <map>
#include <vector>

namespace pelk::oxa::ui::playlist {
namespace {

constexpr quint32 kNullString = 0xFFFFFFFFu;

void putUInt32(char*& out, quint32 value)
{
    qToBigEndian(value, out);
    out += 4;
}

void putString(char*& out, const QString& text)
{
    if (text.isNull()) {
        putUInt32(out, kNullString);
        return;
    }
    const auto units = static_cast<quint32>(text.size());
    putUInt32(out, units * 2);
    qToBigEndian<quint16>(text.utf16(), units, out);
    out += units * 2;
}

qsizetype encodedSize(const QString& text)
{
    return 4 + (text.isNull() ? 0 : text.size() * 2);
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

    bool string(QString* text) { return string(text, nullptr); }

    // A string that may repeat the one last read at the same place (record keys do): the text is then
    // shared instead of built again.
    struct Repeat
    {
        const uchar* bytes = nullptr;
        quint32 length = kNullString;
        QString text;
    };

    bool string(QString* text, Repeat* repeat)
    {
        quint32 length = 0;
        if (!uint32(&length))
            return false;
        if (length == kNullString) {
            *text = QString();
            return true;
        }
        if ((length & 1u) || length > static_cast<quint64>(remaining()))
            return false;
        if (repeat && repeat->length == length && repeat->bytes && std::memcmp(repeat->bytes, m_pos, length) == 0) {
            *text = repeat->text;
        } else {
            const qsizetype units = length / 2;
            QString result(units, Qt::Uninitialized);
            qFromBigEndian<quint16>(m_pos, units, result.data());
            *text = std::move(result);
            if (repeat) {
                repeat->bytes = m_pos;
                repeat->length = length;
                repeat->text = *text;
            }
        }
        m_pos += length;
        return true;
    }

private:
    const uchar* m_pos;
    const uchar* const m_end;
};

// Smallest encodings: a record is at least its entry count, an entry at least two string lengths.
constexpr qsizetype kMinRecordBytes = 4;
constexpr qsizetype kMinEntryBytes = 8;

} // namespace

QByteArray Oxa_RecordListCodec::encode(const Oxa_NodeRecordList& records)
{
    qsizetype size = 4;
    for (const auto& record : records) {
        size += 4;
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            size += encodedSize(it.key()) + encodedSize(it.value());
    }
    QByteArray bytes(size, Qt::Uninitialized);
    char* out = bytes.data();
    putUInt32(out, static_cast<quint32>(records.size()));
    for (const auto& record : records) {
        putUInt32(out, static_cast<quint32>(record.size()));
        // Descending key order, the order the format has always used.
        for (auto it = record.cend(); it != record.cbegin();) {
            --it;
            putString(out, it.key());
            putString(out, it.value());
        }
    }
    Q_ASSERT(out == bytes.constData() + bytes.size());
    return bytes;
}

bool Oxa_RecordListCodec::decode(const QByteArray& bytes, Oxa_NodeRecordList* records)
{
    records->clear();
    Reader in(bytes.constData(), bytes.size());
    quint32 recordCount = 0;
    if (!in.uint32(&recordCount) || recordCount > 0x7FFFFFFFu
        || static_cast<qsizetype>(recordCount) > in.remaining() / kMinRecordBytes)
        return false;

    Oxa_NodeRecordList list;
    list.reserve(static_cast<qsizetype>(recordCount));
    std::vector<Reader::Repeat> keys; // by position in the record: records of one list share their keys
    for (quint32 r = 0; r < recordCount; ++r) {
        quint32 entryCount = 0;
        if (!in.uint32(&entryCount) || entryCount > 0x7FFFFFFFu
            || static_cast<qsizetype>(entryCount) > in.remaining() / kMinEntryBytes)
            return false;
        if (keys.size() < entryCount)
            keys.resize(entryCount);
        std::map<QString, QString> entries;
        for (quint32 e = 0; e < entryCount; ++e) {
            QString key;
            QString value;
            if (!in.string(&key, &keys[e]) || !in.string(&value))
                return false;
            // Keys arrive in descending order, so each belongs at the front: the hint makes that cheap.
            // A repeated key keeps the value read last.
            const auto placed = entries.emplace_hint(entries.begin(), std::move(key), QString());
            placed->second = std::move(value);
        }
        list.append(Oxa_NodeRecord(std::move(entries)));
    }
    // Whatever follows a complete list is not ours: Qt's own reading stops there too, and some clipboard
    // transports pad the buffer past the data.
    *records = std::move(list);
    return true;
}

Oxa_NodeRecordList Oxa_RecordListCodec::decode(const QByteArray& bytes)
{
    Oxa_NodeRecordList records;
    decode(bytes, &records);
    return records;
}

} // namespace pelk::oxa::ui::playlist
