// The record list's bytes, and what hostile bytes decode to.

#include "playlist/Oxa_RecordListCodec.h"

#include <QDataStream>
#include <QtTest>

using namespace pelk::oxa::ui::playlist;

namespace {

// Puts a zero byte before each character, which is UTF-16 big-endian for plain ASCII only; "x"
// becomes 00 78. The result has no length in front, so callers write one themselves, in bytes:
// twice the number of characters.
QByteArray utf16be(const char* ascii)
{
    QByteArray out;
    for (const char* c = ascii; *c; ++c) {
        out.append('\0');
        out.append(*c);
    }
    return out;
}

// Four bytes, high byte first, for the counts and string lengths of hand-written lists. Taking an
// unsigned value lets the tests spell out 0xFFFFFFFF, the length that marks a null string.
QByteArray be32(quint32 v)
{
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

using Entries = QList<QPair<QString, QString>>;

// A record list's bytes with each record's entries in exactly the given order (duplicates and unsorted
// keys included), strings written by Qt's own stream.
QByteArray listBytes(const QList<Entries>& records)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The casts pin both counts to four bytes. In Qt 6 size() is a 64-bit qsizetype, which would
    // stream as eight bytes and shift everything after it.
    out << qint32(records.size());
    for (const Entries& record : records) {
        out << qint32(record.size());
        for (const auto& [key, value] : record)
            out << key << value;
    }
    return bytes;
}

// Every key and value, null strings told apart from empty ones.
QString dump(const Oxa_NodeRecordList& records)
{
    // QString's == takes a null string and an empty one as equal, so comparing two lists directly
    // can't show a mix-up between them. Here {"k"=null} and {"k"=""} differ as text, and a failed
    // comparison prints both lists in full.
    const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("null") : QLatin1Char('"') + s + QLatin1Char('"'); };
    QStringList out;
    for (const Oxa_NodeRecord& record : records) {
        QStringList entries;
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            entries << text(it.key()) + QLatin1Char('=') + text(it.value());
        out << QLatin1Char('{') + entries.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return out.join(QLatin1Char(' '));
}

// One record with one entry, 50 bytes: record count 4, entry count 4, key length 4, key 16, value
// length 4, value 18. Other tests cut it at these offsets: mid(4) drops the record count and
// leaves the bare record, left(28) ends right after the key.
QByteArray playlistRecordBytes()
{
    return be32(1) + be32(1) + be32(16) + utf16be("nodeType") + be32(18) + utf16be("IPlaylist");
}

} // namespace

// The codec is held against three measures: bytes written out by hand, what QDataStream reads from
// the same bytes into a vector of maps, and the codec's own other paths, such as stepwise against
// whole decoding. Where null and empty strings matter, results are compared through dump() or
// isNull() instead of ==.
class tst_Oxa_RecordListCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldWriteTheFormatsBytes()
    {
        const Oxa_NodeRecordList list{{{"nodeType", "IPlaylist"}}};
        // Both directions are compared with hand-written bytes, not with each other, so a mistake
        // made alike in encode and decode would still show. The spaced hex makes a failure
        // readable byte by byte.
        QCOMPARE(Oxa_RecordListCodec::encode(list).toHex(' '), playlistRecordBytes().toHex(' '));
        QCOMPARE(Oxa_RecordListCodec::decode(playlistRecordBytes()), list);
    }

    // Records without entries, alone and between others: nothing to write but their counts.
    void shouldWriteRecordsWithoutEntries()
    {
        // Two empty records take twelve bytes: the record count 2, then an entry count of 0 for
        // each.
        QCOMPARE(Oxa_RecordListCodec::encode({{}, {}}).toHex(' '), QByteArray(be32(2) + be32(0) + be32(0)).toHex(' '));
        const Oxa_NodeRecordList list{{}, {{"nodeType", "IPlaylist"}}, {}};
        // mid(4) strips the helper's own record count, so its 46-byte record can sit between two
        // empty ones under a count of 3: 4 + 4 + 46 + 4 = 58 bytes.
        QCOMPARE(Oxa_RecordListCodec::encode(list).toHex(' '),
                 QByteArray(be32(3) + be32(0) + playlistRecordBytes().mid(4) + be32(0)).toHex(' '));
        QCOMPARE(Oxa_RecordListCodec::decode(Oxa_RecordListCodec::encode(list)), list);
    }

    void shouldWriteKeysInDescendingOrderAndNullsAsAllOnes()
    {
        Oxa_NodeRecord record;
        record.insert("a", "");
        record.insert("b", QString());
        // "a" was inserted first but "b" is written first. The null value of "b" is the length
        // 0xFFFFFFFF with no bytes after it, while the empty value of "a" is the length 0.
        const QByteArray expected = be32(1) + be32(2) + be32(2) + utf16be("b") + be32(0xFFFFFFFF) + be32(2)
                                    + utf16be("a") + be32(0);
        QCOMPARE(Oxa_RecordListCodec::encode({record}).toHex(' '), expected.toHex(' '));
        const auto back = Oxa_RecordListCodec::decode(expected);
        // Checked with isNull() because == would accept an empty string for "b" and a null one for
        // "a".
        QVERIFY(back.at(0).value("b").isNull());
        QVERIFY(!back.at(0).value("a").isNull());
        QVERIFY(back.at(0).value("a").isEmpty());
    }

    void shouldRoundTripText()
    {
        Oxa_NodeRecordList list;
        for (int r = 0; r < 3; ++r) {
            Oxa_NodeRecord record;
            // The text holds a two-byte and a four-byte UTF-8 sequence. The four-byte one becomes
            // a surrogate pair, two UTF-16 units, so its length in the list differs from its
            // number of visible characters.
            record.insert("slug", QString::fromUtf8("Nachrichten \xC3\xA4 \xF0\x9F\x8E\xAC #") + QString::number(r));
            // Only the middle record gets a null value. The list comparison below would also pass
            // with an empty string there, hence the separate isNull() check at the end.
            record.insert("styleData", r == 1 ? QString() : QStringLiteral("a|b"));
            record.insert("", "empty key");
            list.append(record);
        }
        list.append(Oxa_NodeRecord());
        const auto back = Oxa_RecordListCodec::decode(Oxa_RecordListCodec::encode(list));
        QCOMPARE(back, list);
        QVERIFY(back.at(1).value("styleData").isNull());
    }

    void shouldReadWhatQt5DataStreamsWrite()
    {
        // Qt 5 streamed maps last key first: the same layout, written by Qt's own streaming.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_15);
        out << qint32(1) << qint32(2) << QStringLiteral("slug") << QStringLiteral("Weather") << QStringLiteral("nodeType")
            << QStringLiteral("IItem");
        const auto list = Oxa_RecordListCodec::decode(bytes);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].value("slug"), QStringLiteral("Weather"));
        // The bytes come back unchanged because the keys were already in the encoder's order,
        // "slug" before "nodeType". A list with ascending keys would be read too, but written back
        // in another order.
        QCOMPARE(Oxa_RecordListCodec::encode(list), bytes);
    }

    void shouldDecodeHostileBytesToEmptyList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = playlistRecordBytes();
        QTest::newRow("nothing") << QByteArray();
        // The explicit length is needed: without it the array would end at the first zero byte and
        // repeat the row above.
        QTest::newRow("three bytes") << QByteArray("\0\0\0", 3);
        // The value still claims 18 bytes, but only 17 are left.
        QTest::newRow("truncated in a string") << good.left(good.size() - 1);
        // 28 bytes end exactly after the key, so the length of its value is missing.
        QTest::newRow("truncated after a key") << good.left(4 + 4 + 4 + 16);
        // Read as a signed 32-bit number this is -2.
        QTest::newRow("negative record count") << be32(0xFFFFFFFE);
        // A count of 2147483647 records, each needing at least four bytes for its entry count,
        // with only four bytes left.
        QTest::newRow("count larger than bytes") << be32(0x7FFFFFFF) + be32(0);
        // An entry takes at least eight bytes, two lengths. 0x10000000 entries times 8 is 2^31,
        // one more than a signed 32-bit number holds, so a bound computed in 32 bits would
        // overflow.
        QTest::newRow("entry count larger than bytes") << be32(1) + be32(0x10000000) + be32(0);
        QTest::newRow("string past the end") << be32(1) + be32(1) + be32(0x7FFFFFF0) + utf16be("x");
        // Three bytes are all present, but they are one and a half UTF-16 units. The zero length
        // after them keeps the rest of the record well formed, so the odd length alone is at
        // fault.
        QTest::newRow("odd string length") << be32(1) + be32(1) + be32(3) + QByteArray("\0a\0", 3) + be32(0);
        QTest::newRow("second record missing") << be32(2) + good.mid(4);
    }

    void shouldDecodeHostileBytesToEmptyList()
    {
        QFETCH(QByteArray, bytes);
        // The list starts with a record in it, so the test shows that a failed decode empties the
        // caller's list and doesn't leave old content behind.
        Oxa_NodeRecordList records{{{"stale", "x"}}};
        QVERIFY(!Oxa_RecordListCodec::decode(bytes, &records));
        QVERIFY(records.isEmpty());
        QVERIFY(Oxa_RecordListCodec::decode(bytes).isEmpty());

        // Read one record at a time, the same bytes are rejected at the step that meets the fault.
        Oxa_RecordListCodec::Decoder decoder(bytes);
        int steps = 0;
        // step() returns true while records remain to be decoded and false both at the end and on
        // a fault. isRejected() and isComplete() tell the two apart afterwards.
        while (decoder.step(1))
            ++steps;
        QVERIFY(decoder.isRejected());
        QVERIFY(!decoder.isComplete());
        QVERIFY(decoder.take().isEmpty());
        // Only the calls that returned true are counted. With "second record missing" the first
        // record is whole, so a step may succeed before one fails; the bound holds the rejection
        // close to the fault.
        QVERIFY(steps <= 2);
    }

    void shouldDecodeInStepsWhatItDecodesAtOnce_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("perStep");
        // The rows cover a short last step (7 by 2), a last step that is exactly full and must
        // itself report the end (6 by 3), a step larger than the list, and a list that has nothing
        // to step through.
        QTest::newRow("7 records, 2 a step") << 7 << 2;
        QTest::newRow("6 records, 3 a step") << 6 << 3;
        QTest::newRow("1 record, 5 a step") << 1 << 5;
        QTest::newRow("no record") << 0 << 1;
    }

    void shouldDecodeInStepsWhatItDecodesAtOnce()
    {
        QFETCH(int, records);
        QFETCH(int, perStep);
        // Records alike and unlike, so the builder's sharing between records crosses the steps.
        Oxa_NodeRecordList list;
        for (int r = 0; r < records; ++r) {
            // Records 0, 3 and 6 are stories, the slug differs in each record, and odd records
            // have one key more, so neighbours differ in key count as well as in values.
            Oxa_NodeRecord record{{"nodeType", r % 3 ? "IItem" : "IStory"}, {"slug", QString::number(r)}};
            if (r % 2)
                record.insert("channelName", "VT1");
            list << record;
        }
        const QByteArray bytes = Oxa_RecordListCodec::encode(list);
        Oxa_RecordListCodec::Decoder decoder(bytes);
        // The record count is known before the first step.
        QCOMPARE(decoder.size(), qsizetype(records));
        // Starts at one because the final call, which returns false, never reaches the increment
        // in the loop.
        int steps = 1;
        while (decoder.step(perStep)) {
            // Holds only while step() returns true, when full steps have been taken: for 7 records
            // by 2 it sees 2, 4 and 6.
            QCOMPARE(decoder.decoded(), qsizetype(steps * perStep));
            QVERIFY(decoder.take().isEmpty()); // nothing before the list is whole
            ++steps;
        }
        // The quotient rounded up: 7 by 2 gives 8 / 2 = 4, 6 by 3 gives 8 / 3 = 2, 1 by 5 gives 1.
        // No records would give 0, but one call is still needed to learn that the list is
        // complete, hence qMax.
        QCOMPARE(steps, qMax(1, (records + perStep - 1) / perStep));
        QVERIFY(decoder.isComplete());
        QVERIFY(!decoder.isRejected());
        QCOMPARE(dump(decoder.take()), dump(list));
    }

    void shouldIgnoreBytesAfterACompleteList_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArray>("trailing");
        const QByteArray good = playlistRecordBytes();
        QTest::newRow("one byte") << good << QByteArray("\x01", 1);
        QTest::newRow("zero padding") << good << QByteArray(64, '\0');
        QTest::newRow("all ones") << good << QByteArray(7, '\xFF');
        // The second list is left unread, not appended: the result is still one record.
        QTest::newRow("a second list") << good << good;
        QTest::newRow("empty list, then bytes") << be32(0) << good;
    }

    void shouldIgnoreBytesAfterACompleteList()
    {
        // Qt's own reading of the list, what every peer of the format runs, stops where the list ends.
        QFETCH(QByteArray, list);
        QFETCH(QByteArray, trailing);
        const QByteArray bytes = list + trailing;
        QVector<QMap<QString, QString>> qts;
        QDataStream in(bytes);
        in >> qts;
        // Confirms that Qt accepts the row's bytes before the codec is held to the same result;
        // leftover bytes don't change the stream's status.
        QCOMPARE(in.status(), QDataStream::Ok);

        Oxa_NodeRecordList records;
        QVERIFY(Oxa_RecordListCodec::decode(bytes, &records));
        QCOMPARE(records, qts);
        QCOMPARE(records, Oxa_RecordListCodec::decode(list));
    }

    void shouldReadListsAsQtsOwnReadingDoes_data()
    {
        // Records of one list share strings and the shape of their maps; these lists test where sharing
        // must stop.
        QTest::addColumn<QByteArray>("bytes");
        const auto s = [](const char* text) { return QString::fromLatin1(text); };
        const auto item = [&](const char* slug, const char* channel) {
            // The three keys are in descending order, the order the encoder writes. Slug and
            // channel vary while the node type stays the same.
            return Entries{{s("slug"), s(slug)}, {s("nodeType"), s("IItem")}, {s("channelName"), s(channel)}};
        };
        // It has three keys like an item, but starts with another one, so the key count alone
        // can't tell the two shapes apart.
        const Entries story{{s("storyNum"), s("A1")}, {s("slug"), s("Weather")}, {s("nodeType"), s("IStory")}};
        QTest::newRow("a run of records with the same keys")
            << listBytes({item("a", "VT1"), item("b", "VT1"), item("c", "VT2"), item("d", "VT2"), item("a", "VT1")});
        QTest::newRow("key sets alternating")
            << listBytes({story, item("a", "VT1"), item("b", "VT1"), story, item("c", "VT1"), item("d", "VT2"), item("e", "VT2")});
        // A decoder that reused the previous record's value after comparing with == would turn
        // null into empty here, or the reverse.
        QTest::newRow("a value null, then empty, then the same text again")
            << listBytes({{{s("k"), s("x")}}, {{s("k"), QString()}}, {{s("k"), s("")}}, {{s("k"), s("x")}}, {{s("k"), QString()}}});
        // The third record has three entries like its neighbours, but "b" twice and no "a". It
        // must come out as b=9, c=1, with no "a" left over from the record before, and the full
        // key set must work again after it.
        QTest::newRow("a key twice within a run")
            << listBytes({{{s("c"), s("1")}, {s("b"), s("2")}, {s("a"), s("3")}},
                          {{s("c"), s("1")}, {s("b"), s("2")}, {s("a"), s("3")}},
                          {{s("c"), s("1")}, {s("b"), s("7")}, {s("b"), s("9")}},
                          {{s("c"), s("1")}, {s("b"), s("7")}, {s("a"), s("3")}},
                          {{s("c"), s("1")}, {s("b"), s("2")}, {s("a"), s("3")}}});
        QTest::newRow("the same key twice in every record")
            << listBytes({{{s("k"), s("1")}, {s("k"), s("2")}}, {{s("k"), s("3")}, {s("k"), s("4")}},
                          {{s("k"), s("5")}, {s("k"), s("6")}}, {{s("k"), s("7")}, {s("k"), s("8")}}});
        // Neither ascending nor descending, and the same in all three records, so a repeated key
        // order doesn't mean a sorted one.
        QTest::newRow("unsorted keys")
            << listBytes({{{s("b"), s("1")}, {s("c"), s("2")}, {s("a"), s("3")}},
                          {{s("b"), s("4")}, {s("c"), s("5")}, {s("a"), s("6")}},
                          {{s("b"), s("7")}, {s("c"), s("8")}, {s("a"), s("9")}}});
        QTest::newRow("keys ascending, as Qt 6 writes them")
            << listBytes({{{s("a"), s("1")}, {s("b"), s("2")}}, {{s("a"), s("3")}, {s("b"), s("4")}}, {{s("a"), s("5")}, {s("b"), s("6")}}});
        // In the last record the null key comes first and the empty one lands on the same entry,
        // which leaves one entry with a null key and the value 10.
        QTest::newRow("a null key and an empty key")
            << listBytes({{{QString(), s("1")}, {s("a"), s("2")}}, {{QString(), s("3")}, {s("a"), s("4")}},
                          {{s(""), s("5")}, {s("a"), s("6")}}, {{s(""), s("7")}, {s("a"), s("8")}},
                          {{QString(), s("9")}, {s(""), s("10")}}});
        // The two are one key in a map, which keeps the first one's text; the empty key read later is
        // still empty.
        QTest::newRow("a null key and an empty key in one record, then the empty key")
            << listBytes({{{QString(), s("1")}, {s(""), s("2")}}, {{s("a"), s("3")}, {s(""), s("4")}},
                          {{s("a"), s("5")}, {s(""), s("6")}}});
        QTest::newRow("an empty key and a null key in one record, then the null key")
            << listBytes({{{s(""), s("1")}, {QString(), s("2")}}, {{s("a"), s("3")}, {QString(), s("4")}}});
        {
            // Kinds of record in turn, each kind's values repeating; more kinds than the decoder keeps
            // apart, so some are forgotten and met again.
            QList<Entries> turns;
            for (int r = 0; r < 24; ++r) {
                const int kind = r % 6;
                Entries record;
                record.append({QStringLiteral("z%1").arg(kind), QStringLiteral("kind %1").arg(kind)});
                // Two to four entries follow the "z" one, depending on the kind. Their values are
                // "same" for records 0 to 5 and 12 to 17 and the record's own number otherwise, so
                // a kind's values change and then return.
                for (int k = 0; k < 2 + kind % 3; ++k)
                    record.append({QStringLiteral("k%1").arg(k), r % 12 < 6 ? QStringLiteral("same") : QString::number(r)});
                if (kind == 5)
                    record.append({QString(), r % 2 ? QString() : s("")});
                turns.append(record);
            }
            QTest::newRow("six kinds of record in turn") << listBytes(turns);
            // Even records hold "z" and "a", odd ones "z" and "b". Telling them apart takes the
            // second key; the values of "a" switch between 0 and 2, those of "b" between 1 and 3.
            QList<Entries> alike;
            for (int r = 0; r < 12; ++r) // the same count and first key, other keys after it
                alike.append({{s("z"), s("1")}, {r % 2 ? s("b") : s("a"), QString::number(r % 4)}});
            QTest::newRow("kinds alike in count and first key") << listBytes(alike);
        }
        // The two short records are the start of the long ones. Nothing of "a" may carry over into
        // them, and it must be back in the fourth.
        QTest::newRow("fewer keys, then more again")
            << listBytes({{{s("c"), s("1")}, {s("b"), s("2")}, {s("a"), s("3")}}, {{s("c"), s("1")}, {s("b"), s("2")}},
                          {{s("c"), s("1")}, {s("b"), s("2")}}, {{s("c"), s("1")}, {s("b"), s("2")}, {s("a"), s("3")}},
                          {{s("c"), s("4")}, {s("b"), s("5")}, {s("a"), s("6")}}});
        QList<Entries> wide;
        for (int r = 0; r < 4; ++r) {
            Entries record;
            // Counting down gives descending keys, since padding to three digits makes text order
            // follow number order; unpadded, "key9" would sort after "key10". Values change with
            // the record: key005 holds 1, 2, 1 and 0.
            for (int k = 99; k >= 0; --k)
                record.append({QStringLiteral("key%1").arg(k, 3, 10, QLatin1Char('0')), QString::number(k % (r + 2))});
            wide.append(record);
        }
        QTest::newRow("records with a hundred keys") << listBytes(wide);
        // The format's own keys are read as its constants; keys that only look like them stay themselves.
        QTest::newRow("keys close to the format's own")
            << listBytes({{{s("slug"), s("1")}, {s("slag"), s("2")}, {s("nodeTyp"), s("3")}, {s("nodeTypes"), s("4")},
                           {s("SLUG"), s("5")}, {s("channelName"), s("6")}},
                          {{s("slug"), s("7")}, {s("slag"), s("8")}, {s("nodeTyp"), s("3")}, {s("nodeTypes"), s("4")},
                           {s("SLUG"), s("5")}, {s("channelName"), s("6")}}});
    }

    void shouldReadListsAsQtsOwnReadingDoes()
    {
        QFETCH(QByteArray, bytes);
        QVector<QMap<QString, QString>> qts;
        QDataStream in(bytes);
        in >> qts;
        QCOMPARE(in.status(), QDataStream::Ok);

        Oxa_NodeRecordList records;
        QVERIFY(Oxa_RecordListCodec::decode(bytes, &records));
        QCOMPARE(dump(records), dump(qts));
        // The re-encoded bytes are not compared with the input, which may hold duplicate or
        // differently ordered keys that encoding doesn't keep. Only the content has to survive.
        QCOMPARE(dump(Oxa_RecordListCodec::decode(Oxa_RecordListCodec::encode(records))), dump(qts));
    }

    void shouldReadTheFuzzSeedsAsQtsOwnReadingDoes_data()
    {
        // The seeds hold inputs the fuzzer once found faults with; each must stay read as Qt reads it.
        QTest::addColumn<QString>("path");
        const QDir seeds(QStringLiteral(OXA_TEST_SOURCE_DIR "/fuzz/corpus/record_list"));
        const QStringList names = seeds.entryList(QDir::Files, QDir::Name);
        // A wrong directory yields an empty list and so no rows at all. Requiring one known seed
        // turns that into a failure.
        QVERIFY(names.contains(QStringLiteral("null_and_empty_key.bin")));
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << seeds.filePath(name);
    }

    void shouldReadTheFuzzSeedsAsQtsOwnReadingDoes()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVector<QMap<QString, QString>> qts;
        QDataStream in(bytes);
        in >> qts;
        Oxa_NodeRecordList records;
        const bool accepted = Oxa_RecordListCodec::decode(bytes, &records);
        // A seed may be malformed, so Qt's status isn't required to be Ok as in the tests above.
        // What must agree is the verdict, and the content only where both accept.
        QCOMPARE(accepted, in.status() == QDataStream::Ok);
        if (accepted)
            QCOMPARE(dump(records), dump(qts));
    }

    void shouldAcceptAWellFormedEmptyList()
    {
        Oxa_NodeRecordList records;
        // The bool is what separates this list from a rejected one, as both leave the records
        // empty.
        QVERIFY(Oxa_RecordListCodec::decode(be32(0), &records));
        QVERIFY(records.isEmpty());
        QCOMPARE(Oxa_RecordListCodec::encode({}), be32(0));
    }

    void shouldKeepLastOfDuplicateKeys()
    {
        // The key "k" comes twice in one record, first with "1", then with "2". The entry count in
        // the bytes is 2, the decoded map has one entry.
        const QByteArray bytes = be32(1) + be32(2) + be32(2) + utf16be("k") + be32(2) + utf16be("1") + be32(2)
                                 + utf16be("k") + be32(2) + utf16be("2");
        const auto list = Oxa_RecordListCodec::decode(bytes);
        QCOMPARE(list.at(0).size(), 1);
        QCOMPARE(list.at(0).value("k"), QStringLiteral("2"));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_Oxa_RecordListCodec)
#include "tst_Oxa_RecordListCodec.moc"
