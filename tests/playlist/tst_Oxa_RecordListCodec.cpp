// The record list's bytes, and what hostile bytes decode to.

#include "playlist/Oxa_RecordListCodec.h"

#include <QDataStream>
#include <QtTest>

using namespace pelk::oxa::ui::playlist;

namespace {

QByteArray utf16be(const char* ascii)
{
    QByteArray out;
    for (const char* c = ascii; *c; ++c) {
        out.append('\0');
        out.append(*c);
    }
    return out;
}

QByteArray be32(quint32 v)
{
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

QByteArray playlistRecordBytes()
{
    return be32(1) + be32(1) + be32(16) + utf16be("nodeType") + be32(18) + utf16be("IPlaylist");
}

} // namespace

class tst_Oxa_RecordListCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldWriteTheFormatsBytes()
    {
        const Oxa_NodeRecordList list{{{"nodeType", "IPlaylist"}}};
        QCOMPARE(Oxa_RecordListCodec::encode(list).toHex(' '), playlistRecordBytes().toHex(' '));
        QCOMPARE(Oxa_RecordListCodec::decode(playlistRecordBytes()), list);
    }

    void shouldWriteKeysInDescendingOrderAndNullsAsAllOnes()
    {
        Oxa_NodeRecord record;
        record.insert("a", "");
        record.insert("b", QString());
        const QByteArray expected = be32(1) + be32(2) + be32(2) + utf16be("b") + be32(0xFFFFFFFF) + be32(2)
                                    + utf16be("a") + be32(0);
        QCOMPARE(Oxa_RecordListCodec::encode({record}).toHex(' '), expected.toHex(' '));
        const auto back = Oxa_RecordListCodec::decode(expected);
        QVERIFY(back.at(0).value("b").isNull());
        QVERIFY(!back.at(0).value("a").isNull());
        QVERIFY(back.at(0).value("a").isEmpty());
    }

    void shouldRoundTripText()
    {
        Oxa_NodeRecordList list;
        for (int r = 0; r < 3; ++r) {
            Oxa_NodeRecord record;
            record.insert("slug", QString::fromUtf8("Nachrichten \xC3\xA4 \xF0\x9F\x8E\xAC #") + QString::number(r));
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
        QCOMPARE(Oxa_RecordListCodec::encode(list), bytes);
    }

    void shouldDecodeHostileBytesToEmptyList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = playlistRecordBytes();
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("three bytes") << QByteArray("\0\0\0", 3);
        QTest::newRow("truncated in a string") << good.left(good.size() - 1);
        QTest::newRow("truncated after a key") << good.left(4 + 4 + 4 + 16);
        QTest::newRow("negative record count") << be32(0xFFFFFFFE);
        QTest::newRow("count larger than bytes") << be32(0x7FFFFFFF) + be32(0);
        QTest::newRow("entry count larger than bytes") << be32(1) + be32(0x10000000) + be32(0);
        QTest::newRow("string past the end") << be32(1) + be32(1) + be32(0x7FFFFFF0) + utf16be("x");
        QTest::newRow("odd string length") << be32(1) + be32(1) + be32(3) + QByteArray("\0a\0", 3) + be32(0);
        QTest::newRow("second record missing") << be32(2) + good.mid(4);
    }

    void shouldDecodeHostileBytesToEmptyList()
    {
        QFETCH(QByteArray, bytes);
        Oxa_NodeRecordList records{{{"stale", "x"}}};
        QVERIFY(!Oxa_RecordListCodec::decode(bytes, &records));
        QVERIFY(records.isEmpty());
        QVERIFY(Oxa_RecordListCodec::decode(bytes).isEmpty());
    }

    void shouldIgnoreBytesAfterACompleteList_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArray>("trailing");
        const QByteArray good = playlistRecordBytes();
        QTest::newRow("one byte") << good << QByteArray("\x01", 1);
        QTest::newRow("zero padding") << good << QByteArray(64, '\0');
        QTest::newRow("all ones") << good << QByteArray(7, '\xFF');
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
        QCOMPARE(in.status(), QDataStream::Ok);

        Oxa_NodeRecordList records;
        QVERIFY(Oxa_RecordListCodec::decode(bytes, &records));
        QCOMPARE(records, qts);
        QCOMPARE(records, Oxa_RecordListCodec::decode(list));
    }

    void shouldAcceptAWellFormedEmptyList()
    {
        Oxa_NodeRecordList records;
        QVERIFY(Oxa_RecordListCodec::decode(be32(0), &records));
        QVERIFY(records.isEmpty());
        QCOMPARE(Oxa_RecordListCodec::encode({}), be32(0));
    }

    void shouldKeepLastOfDuplicateKeys()
    {
        const QByteArray bytes = be32(1) + be32(2) + be32(2) + utf16be("k") + be32(2) + utf16be("1") + be32(2)
                                 + utf16be("k") + be32(2) + utf16be("2");
        const auto list = Oxa_RecordListCodec::decode(bytes);
        QCOMPARE(list.at(0).size(), 1);
        QCOMPARE(list.at(0).value("k"), QStringLiteral("2"));
    }
};

QTEST_GUILESS_MAIN(tst_Oxa_RecordListCodec)
#include "tst_Oxa_RecordListCodec.moc"
