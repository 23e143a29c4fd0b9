#pragma once

#include "playlist/Oxa_PlaylistMimeTypes.h"

#include <QByteArray>

#include <memory>

namespace pelk::oxa::ui::playlist {

/// The byte layout of a record list, as Qt 4's data stream wrote QVector<QMap<QString, QString>>:
/// big-endian counts, each record's entries in descending key order, strings as a byte length (0xFFFFFFFF
/// for null) and UTF-16BE text. Written and read here independently of the running Qt's own streaming.
class OXA_UI_EXPORT Oxa_RecordListCodec
{
public:
    /// The bytes of \a records in that layout; null strings stay null. Any thread.
    static QByteArray encode(const Oxa_NodeRecordList& records);

    /// The bytes come from other programs: anything that does not begin with one well-formed list (truncated,
    /// counts the bytes cannot hold, odd UTF-16 lengths) decodes to the empty list. Bytes after a complete
    /// list are ignored, as Qt's own reading ignores them.
    static Oxa_NodeRecordList decode(const QByteArray& bytes);
    /// As decode, telling a well-formed empty list apart from a rejected one.
    static bool decode(const QByteArray& bytes, Oxa_NodeRecordList* records);
    /// What decode(bytes).last().value(key) gives (a null string when the list is rejected, empty, or its
    /// last record lacks the key), found by walking the bytes without building any record: for a caller
    /// that needs one value of a payload that its receiver decodes anyway.
    static QString valueInLastRecord(const QByteArray& bytes, const QString& key);

    /// decode a few records at a time, for a caller that must keep its event loop turning through a large
    /// payload. The same rules as decode: a list found malformed at any step yields no records at all.
    class OXA_UI_EXPORT Decoder
    {
    public:
        /// A decoder of \a bytes (shared, not copied); nothing is read before step().
        explicit Decoder(const QByteArray& bytes);
        ~Decoder();
        Decoder(const Decoder&) = delete;
        Decoder& operator=(const Decoder&) = delete;

        /// Reads up to count more records; false once the list is complete or rejected.
        bool step(qsizetype count);
        /// Every record the list announced has been read.
        bool isComplete() const;
        /// The bytes were found malformed; no record will be given.
        bool isRejected() const;
        /// How many records the list says it holds (0 when its start is rejected), and how many are read.
        qsizetype size() const;
        /// The records read so far.
        qsizetype decoded() const;
        /// The whole list once it is complete; empty before, and when it is rejected.
        Oxa_NodeRecordList take();

    private:
        struct Impl;
        std::unique_ptr<Impl> d;
    };
};

} // namespace pelk::oxa::ui::playlist
