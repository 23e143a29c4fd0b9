// Records made from framework nodes, and records applied back to new nodes.

#include "PlaylistFixture.h"

#include "playlist/Oxa_PlaylistMimeFactory.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_JavaString.h"

#include "java/lang/Throwable.h"
#include "java/util/LinkedList.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

using namespace pelk::oxa::ui::playlist;
using pelk::oxa::ui::util::toQString;
using pelk::sim::Journal;
using pelk::sim::Playlists;
namespace pl = com::pelk::automation::news::framework::playlist;

namespace {

// Records as "type:slug" in order, e.g. "IStory:Story 0,IItem:Item 0.0".
QString outline(const Oxa_NodeRecordList& records)
{
    // A key missing from a record reads as a null string here, so a record without a slug comes
    // out as its type and a bare colon instead of failing.
    QStringList out;
    for (const auto& r : records)
        out << r.value("nodeType") + ':' + r.value("slug");
    return out.join(',');
}

// Builds the Java list that toMimeVector takes, keeping the order of the arguments, since the
// order of a selection can show in the order of the records.
java::util::LinkedList selection(std::initializer_list<pl::IPlaylistNode> nodes)
{
    auto list = java::util::LinkedList::create();
    for (const auto& n : nodes)
        list.add(n);
    return list;
}

// Puts a list of std::string on one line, so that a single QCOMPARE checks content, order and
// count, and a failure prints the whole sequence. It serves journal entries as well as style data.
QString joined(const std::vector<std::string>& v)
{
    QStringList out;
    for (const auto& s : v)
        out << QString::fromStdString(s);
    return out.join(',');
}

} // namespace

// Tests both directions of the factory. Framework nodes become string records, which may pass
// through the codec or the clipboard, and toItem and toStory write such records onto existing
// nodes. The simulated framework keeps the node values and a journal of calls, so a test can check
// the end state as well as which setters and saves ran, and in what order.
class tst_Oxa_PlaylistMimeFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before each test function and again before each data row. Without it,
    // journal entries and pending state of one row would show up in the next.
    void init()
    {
        Playlists::reset();
        Journal::clear();
    }

    void shouldLeaveOutAbsentOptionalKeys()
    {
        fixture::Rundown rundown;
        // Nothing is set on these values, so the keys found below are the ones written even for an
        // item without content. Frame rate, timecodes, object id and trigger are not among them.
        pelk::sim::ItemValues bare;
        const auto item = Playlists::addItem(rundown.stories[0], bare);
        const auto record = Oxa_PlaylistMimeFactory().toMimeDataPartItem(item);
        QStringList keys = record.keys();
        // The complete key list is compared, in ascending order, so a key added to bare items
        // fails here just as a lost one does.
        QCOMPARE(keys.join(','),
                 QStringLiteral("break,channelName,itemAutoId,moseExternalMetaData,nodeType,playlistAutoId,rawItemEdDur,"
                                "rawItemEdStart,slug,storyAutoId,style,styleData,styleDataUpdated,transportStatus"));
        QCOMPARE(record.value("nodeType"), QStringLiteral("IItem"));
        QCOMPARE(record.value("itemAutoId"), toQString(item.getID().toString()));
        QCOMPARE(record.value("storyAutoId"), toQString(rundown.stories[0].getID().toString()));
        QCOMPARE(record.value("playlistAutoId"), toQString(rundown.playlist.getID().toString()));
        QCOMPARE(record.value("transportStatus"), QStringLiteral("1"));
        QCOMPARE(record.value("styleDataUpdated"), QStringLiteral("0"));
        // A null string also compares equal to an empty one, so QCOMPARE could not tell these two
        // apart. Style data that was not set is a present key with a null value, while the channel
        // name is present, empty and not null.
        QVERIFY(record.value("styleData").isNull());
        QVERIFY(!record.value("channelName").isNull() && record.value("channelName").isEmpty());
    }

    // A record has room for one frame rate, one drop flag and one format, however many timecodes
    // it carries. With an ED start at 25 and an object duration at 30, the record says 30.
    void shouldCarryOneFrameRateFromTheLastTimecode_data()
    {
        QTest::addColumn<bool>("withObjectDuration");
        QTest::addColumn<QString>("framerate");
        QTest::newRow("ED start at 25 only") << false << "25";
        QTest::newRow("object duration at 30 wins") << true << "30";
    }

    void shouldCarryOneFrameRateFromTheLastTimecode()
    {
        QFETCH(bool, withObjectDuration);
        QFETCH(QString, framerate);
        fixture::Rundown rundown;
        pelk::sim::ItemValues v;
        // The ED start stays at 25 in both rows. In the second row its text is still recorded as
        // 00:00:01:00, although the rate next to it is then the 30 of the object duration.
        v.edStart = fixture::tc("00:00:01:00", 25);
        if (withObjectDuration)
            v.objDur = fixture::tc("00:00:02;02", 30, true);
        const auto record = Oxa_PlaylistMimeFactory().toMimeDataPartItem(Playlists::addItem(rundown.stories[0], v));
        QCOMPARE(record.value("framerate"), framerate);
        // The drop flag comes from the same timecode as the rate: 1 with the 30 drop-frame
        // duration, 0 when only the 25 start is there.
        QCOMPARE(record.value("dropframe"), withObjectDuration ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(record.value("timeCodeFormat"), QStringLiteral("NORMAL"));
        QCOMPARE(record.value("itemEdStart"), QStringLiteral("00:00:01:00"));
    }

    void shouldJoinStyleDataWithBars()
    {
        fixture::Rundown rundown;
        auto v = fixture::fullItem("x");
        const auto full = Oxa_PlaylistMimeFactory().toMimeDataPartItem(Playlists::addItem(rundown.stories[0], v));
        QCOMPARE(full.value("styleData"), QStringLiteral("Anna Berg|Reporter|Oslo"));
        QCOMPARE(full.value("styleDataUpdated"), QStringLiteral("1"));
        QCOMPARE(full.value("itemTrigger"), QStringLiteral("follow"));
        QCOMPARE(full.value("break"), QStringLiteral("BREAK"));
        QCOMPARE(full.value("format"), QStringLiteral("7"));
        QCOMPARE(full.value("transportStatus"), QStringLiteral("4"));

        // A list that is set but has no entries still writes the key, with a null value rather
        // than an empty text.
        v.styleData = std::vector<std::string>{};
        const auto empty = Oxa_PlaylistMimeFactory().toMimeDataPartItem(Playlists::addItem(rundown.stories[0], v));
        QVERIFY(empty.contains("styleData"));
        QVERIFY(empty.value("styleData").isNull());
        // ...and reads back null through the bytes.
        const auto back = Oxa_RecordListCodec::decode(Oxa_RecordListCodec::encode({empty}));
        QVERIFY(back.at(0).contains("styleData") && back.at(0).value("styleData").isNull());
    }

    void shouldRecordStoriesReferencesAndPlaylists()
    {
        // The calls to toMimeDataPart below pass a story, a reference and a playlist, and the
        // record's nodeType shows which kind it recognised.
        fixture::Rundown rundown;
        Oxa_PlaylistMimeFactory factory;
        const auto story = factory.toMimeDataPart(rundown.stories[1]);
        QCOMPARE(story.keys().join(','), QStringLiteral("break,nodeType,playlistAutoId,slug,storyAutoId,storyNum"));
        QCOMPARE(story.value("storyNum"), QStringLiteral("A2"));

        pelk::sim::PlaylistValues embeddedValues;
        embeddedValues.roSlug = "Sports";
        const auto embedded = Playlists::createPlaylist(embeddedValues);
        // Two playlists meet in a reference record: referencePlaylistId is the embedded one,
        // playlistAutoId the one that contains the reference. The slug is taken from the embedded
        // playlist.
        const auto reference = Playlists::addReference(rundown.playlist, embedded);
        const auto ref = factory.toMimeDataPart(reference);
        QCOMPARE(ref.value("nodeType"), QStringLiteral("IPlaylistReference"));
        QCOMPARE(ref.value("referencePlaylistId"), toQString(embedded.getID().toString()));
        QCOMPARE(ref.value("playlistAutoId"), toQString(rundown.playlist.getID().toString()));
        QCOMPARE(ref.value("slug"), QStringLiteral("Sports"));

        QCOMPARE(factory.toMimeDataPart(rundown.playlist), (Oxa_NodeRecord{{"nodeType", "IPlaylist"}}));

        // A story without a slug leaves the key out, whereas the bare item in
        // shouldLeaveOutAbsentOptionalKeys still has its slug key. Code that reads records has to
        // allow for both.
        pelk::sim::StoryValues noSlug;
        const auto bare = factory.toMimeDataPartStory(Playlists::addStory(rundown.playlist, noSlug));
        QVERIFY(!bare.contains("slug") && !bare.contains("storyNum"));
    }

    // A selected story brings its items along, so an item also picked by itself must not appear a
    // second time, whichever of the two was picked first. Repeats of the story are not merged: "s0
    // s0 i00" gives twice three records, and none extra for i00. A selected playlist covers what
    // is inside it and gives no record itself, hence the empty result.
    void shouldLetSelectedAncestorsCoverDescendants_data()
    {
        QTest::addColumn<QString>("pick"); // s0 s1 i00 i01 i10 i11 p
        QTest::addColumn<QString>("expected");
        QTest::newRow("items alone, in selection order") << "i11 i00" << "IItem:Item 1.1,IItem:Item 0.0";
        QTest::newRow("story and one of its items") << "s0 i01"
                                                    << "IStory:Story 0,IItem:Item 0.0,IItem:Item 0.1";
        QTest::newRow("item before its story") << "i01 s0" << "IStory:Story 0,IItem:Item 0.0,IItem:Item 0.1";
        QTest::newRow("story twice and an item")
            << "s0 s0 i00" << "IStory:Story 0,IItem:Item 0.0,IItem:Item 0.1,IStory:Story 0,IItem:Item 0.0,IItem:Item 0.1";
        QTest::newRow("inside a selected playlist") << "p i10 s1" << "";
    }

    void shouldLetSelectedAncestorsCoverDescendants()
    {
        QFETCH(QString, pick);
        QFETCH(QString, expected);
        fixture::Rundown rundown;
        const QMap<QString, pl::IPlaylistNode> nodes{
            {"s0", rundown.stories[0]}, {"s1", rundown.stories[1]}, {"i00", rundown.items[0]},
            {"i01", rundown.items[1]},  {"i10", rundown.items[2]},  {"i11", rundown.items[3]},
            {"p", rundown.playlist}};
        // Filled in the order of the names in the row, because the expected text depends on it:
        // "i11 i00" must give Item 1.1 first.
        auto list = java::util::LinkedList::create();
        for (const QString& name : pick.split(' '))
            list.add(nodes.value(name));
        // The list belongs to the caller, so dropping covered nodes must not shorten it.
        const int sizeBefore = list.size();
        QCOMPARE(outline(Oxa_PlaylistMimeFactory().toMimeVector(list, true)), expected);
        QCOMPARE(list.size(), sizeBefore);
    }

    void shouldPutRecordsOnTheClipboardAlone()
    {
        fixture::Rundown rundown;
        Oxa_PlaylistMimeFactory factory;
        auto list = selection({rundown.items[0]});
        const auto records = factory.toMimeVector(list, false);
        factory.toClipboard(records);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        // Exactly one format may be present; a text or other fallback type added beside it would
        // fail here.
        QCOMPARE(data->formats(), QStringList{mime::PLAYLIST_NODES});
        QCOMPARE(factory.toMimeTypePlaylistNodes(data), records);
    }

    void shouldReadOnlyThePlaylistNodesType()
    {
        Oxa_PlaylistMimeFactory factory;
        QVERIFY(factory.toMimeTypePlaylistNodes(nullptr).isEmpty());
        QMimeData inventory;
        // These bytes are properly encoded records, so it is the type they are stored under that
        // makes the factory return nothing.
        inventory.setData(mime::INVENTORY_OBJECT, Oxa_RecordListCodec::encode({{{"objectId", "X"}}}));
        QVERIFY(factory.toMimeTypePlaylistNodes(&inventory).isEmpty());
        QMimeData garbage;
        // The length has to be given, since the literal starts with zero bytes and QByteArray
        // would otherwise stop at the first and be empty. The 8 bytes are three zeros, a five and
        // the four letters.
        garbage.setData(mime::PLAYLIST_NODES, QByteArray("\x00\x00\x00\x05junk", 8));
        QVERIFY(factory.toMimeTypePlaylistNodes(&garbage).isEmpty());
    }

    // Two things decide: nodeType says which of the two questions can be true, and a break text
    // that is not empty makes it so. The text need not be BREAK, as the row with "x" shows.
    void shouldClassifyBreaks_data()
    {
        QTest::addColumn<QString>("nodeType");
        QTest::addColumn<QString>("breakValue");
        QTest::addColumn<bool>("itemBreak");
        QTest::addColumn<bool>("storyBreak");
        QTest::newRow("story break") << "IStory" << "BREAK" << false << true;
        QTest::newRow("item break") << "IItem" << "BREAK" << true << false;
        QTest::newRow("item, no break") << "IItem" << "" << false << false;
        QTest::newRow("any text counts") << "IItem" << "x" << true << false;
    }

    void shouldClassifyBreaks()
    {
        QFETCH(QString, nodeType);
        QFETCH(QString, breakValue);
        QFETCH(bool, itemBreak);
        QFETCH(bool, storyBreak);
        const Oxa_NodeRecord record{{"nodeType", nodeType}, {"break", breakValue}};
        QCOMPARE(Oxa_PlaylistMimeFactory().isItemBreak(record), itemBreak);
        QCOMPARE(Oxa_PlaylistMimeFactory().isStoryBreak(record), storyBreak);
    }

    void shouldCopyEveryFieldIntoAFreshItem()
    {
        fixture::Rundown rundown;
        const auto group = Playlists::addChannelGroup("Studio A", false);
        auto values = fixture::fullItem("Lead");
        values.channelGroupId = group;
        // withStringFormat returns the changed timecode, so the result must be assigned back. Only
        // the ED start gets the literal format, and that is enough for the record to say LITERAL.
        values.edStart = values.edStart.withStringFormat(fixture::TimecodeStringFormat::LITERAL());
        const auto source = Playlists::addItem(rundown.stories[0], values);
        Oxa_PlaylistMimeFactory factory;
        const auto record = factory.toMimeDataPartItem(source);
        QCOMPARE(record.value("timeCodeFormat"), QStringLiteral("LITERAL"));

        const auto target = Playlists::addItem(rundown.stories[1], {});
        const auto targetId = toQString(target.getID().toString());
        // Creating the nodes may leave entries as well; clearing here limits the checks below to
        // what toItem does.
        Journal::clear();
        // The record goes through bytes and back first, so the test also covers values that the
        // codec has to preserve for toItem.
        factory.toItem(Oxa_RecordListCodec::decode(Oxa_RecordListCodec::encode({record})).at(0), target);

        // The exact sequence of setters is fixed here, so moving a call inside toItem fails this
        // test even when the item ends up the same.
        QCOMPARE(joined(fixture::calls("item-operator")),
                 QStringLiteral("setChannelGroupID,setObjID,setItemChannel,setOverrideChannel,setItemSlug,setStyle,"
                                "setStyleData,setPlayoutFlags,setMosExternalMetadata,setFlags,setItemTrigger,setObjStart,"
                                "setObjDur,setItemEdStart,setItemEdDur,setRawItemEdStart,setRawItemEdDur,setFormat"));
        // An item needs two saves, its own and that of the playout data, in this order. A story
        // record leads to one save only.
        QCOMPARE(joined(fixture::calls("save")), QStringLiteral("save item,savePlayoutData"));

        const auto copied = Playlists::itemValues(target);
        QCOMPARE(*copied.slug, std::string("Lead"));
        QCOMPARE(*copied.itemChannel, std::string("VT1"));
        QCOMPARE(*copied.overrideChannel, std::string("VT2"));
        QVERIFY(copied.channelGroupId.equals(group));
        QCOMPARE(*copied.objId, std::string("CLIP-Lead"));
        QCOMPARE(*copied.style, std::string("LowerThird"));
        // The commas come from joined(), not from the record, which held the text with bars. The
        // match therefore shows that the text was split into three entries again.
        QCOMPARE(QString::fromStdString(joined(*copied.styleData).toStdString()), QStringLiteral("Anna Berg,Reporter,Oslo"));
        QCOMPARE(*copied.mosExternalMetadata, std::string("<mos>meta</mos>"));
        QCOMPARE(*copied.rawItemEdStart, std::string("00:00:01:00"));
        QCOMPARE(*copied.rawItemEdDur, std::string("00:00:10:00"));
        QCOMPARE(copied.format, 7);
        QCOMPARE(copied.flags, 1LL);
        QCOMPARE(copied.playoutFlags, 0x8000LL);
        QVERIFY(copied.followOnTrigger);
        // The one rate and drop flag of the record are applied to the four timecodes alike, which
        // loses nothing here because the source has them all at 25 without drop frame.
        for (const auto& [tc, text] : {std::pair{copied.objStart, "00:00:00:05"}, std::pair{copied.objDur, "00:00:30:00"},
                                       std::pair{copied.edStart, "00:00:01:00"}, std::pair{copied.edDur, "00:00:10:00"}}) {
            QCOMPARE(toQString(tc.toString()), QString::fromLatin1(text));
            QCOMPARE(toQString(tc.getFrameRate()), QStringLiteral("25"));
            QVERIFY(!tc.isDropFrame());
        }
        QCOMPARE(toQString(target.getID().toString()), targetId); // identity is never applied
    }

    // The format of the record does not reach the four timecodes evenly. With LITERAL, the first
    // three become literal and the ED duration does not; with NORMAL or no format, it is the ED
    // duration alone that is literal.
    void shouldGiveLiteralFormatByTheRecordsRule_data()
    {
        QTest::addColumn<QString>("timeCodeFormat");
        QTest::addColumn<QString>("expected"); // objStart objDur edStart edDur, L for LITERAL
        QTest::newRow("LITERAL record") << "LITERAL" << "L L L N";
        QTest::newRow("no format") << "" << "N N N L";
        QTest::newRow("NORMAL record") << "NORMAL" << "N N N L";
    }

    void shouldGiveLiteralFormatByTheRecordsRule()
    {
        QFETCH(QString, timeCodeFormat);
        QFETCH(QString, expected);
        fixture::Rundown rundown;
        // The frame rate and drop flag are needed for the timecodes to be applied at all, as
        // shouldSkipTimecodesWithoutUsableFrameRate shows.
        Oxa_NodeRecord record{{"itemObjStart", "00:00:00:01"}, {"itemObjDur", "00:00:00:02"},
                              {"itemEdStart", "00:00:00:03"},  {"itemEdDur", "00:00:00:04"},
                              {"framerate", "25"},             {"dropframe", "0"}};
        // An empty column stands for a missing key, so that row tests a record without the key
        // rather than one with an empty value.
        if (!timeCodeFormat.isEmpty())
            record.insert("timeCodeFormat", timeCodeFormat);
        const auto target = Playlists::addItem(rundown.stories[0], {});
        Oxa_PlaylistMimeFactory().toItem(record, target);
        const auto v = Playlists::itemValues(target);
        QStringList formats;
        // The order of this list must match the order of letters in the expected column. LITERAL
        // is a single shared Java object, so comparing identity is enough.
        for (const auto& tc : {v.objStart, v.objDur, v.edStart, v.edDur})
            formats << (tc.getStringFormat().isSameObject(fixture::TimecodeStringFormat::LITERAL()) ? "L" : "N");
        QCOMPARE(formats.join(' '), expected);
    }

    // A null string in a column means that the key is left out, while "0" and "fast" are really
    // put into the record. The last row has a good rate and still fails for want of the drop flag.
    void shouldSkipTimecodesWithoutUsableFrameRate_data()
    {
        QTest::addColumn<QString>("framerate");
        QTest::addColumn<QString>("dropframe");
        QTest::newRow("missing") << QString() << "0";
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("not a number") << "fast" << "0";
        QTest::newRow("no drop flag") << "25" << QString();
    }

    void shouldSkipTimecodesWithoutUsableFrameRate()
    {
        QFETCH(QString, framerate);
        QFETCH(QString, dropframe);
        fixture::Rundown rundown;
        auto values = fixture::fullItem("keep");
        const auto target = Playlists::addItem(rundown.stories[0], values);
        // Both timecodes differ from those of the target, which start at one second and last ten.
        // Nine seconds in either place afterwards would mean that a timecode was applied without a
        // usable rate.
        Oxa_NodeRecord record{{"itemEdStart", "00:00:09:00"}, {"itemEdDur", "00:00:09:00"}};
        if (!framerate.isNull())
            record.insert("framerate", framerate);
        if (!dropframe.isNull())
            record.insert("dropframe", dropframe);
        Oxa_PlaylistMimeFactory().toItem(record, target);
        const auto v = Playlists::itemValues(target);
        QCOMPARE(toQString(v.edStart.toString()), QStringLiteral("00:00:01:00"));
        QCOMPARE(toQString(v.edDur.toString()), QStringLiteral("00:00:10:00"));
    }

    // Missing keys are not treated alike: without an object id key the id is set to empty, but
    // without a channel key the item keeps its channel VT1.
    void shouldClearObjectIdButKeepChannelWhenKeysAreMissing()
    {
        fixture::Rundown rundown;
        const auto target = rundown.items[0];
        Oxa_PlaylistMimeFactory().toItem({{"nodeType", "IItem"}, {"slug", "s"}}, target);
        const auto v = Playlists::itemValues(target);
        QCOMPARE(*v.objId, std::string());
        QCOMPARE(*v.itemChannel, std::string("VT1"));
        QVERIFY(!v.styleData); // no "styleData" key: untouched
        QVERIFY(!v.followOnTrigger);
    }

    void shouldStopAtARejectedChangeAndSaveNothing()
    {
        fixture::Rundown rundown;
        // The simulated framework refuses the slug, which falls between the object id and the
        // style in toItem's order, so calls on both sides of the failure can be checked.
        Playlists::rejectNextOperatorCall("setItemSlug", "slug rejected by rules");
        QVERIFY_THROWS_EXCEPTION(java::lang::Throwable,
                                 Oxa_PlaylistMimeFactory().toItem({{"slug", "x"}, {"style", "y"}}, rundown.items[0]));
        // The object id was set before the failure, even though the record has no such key, and
        // setStyle was never reached. The exception goes through to the caller before anything is
        // saved.
        QCOMPARE(joined(fixture::calls("item-operator")), QStringLiteral("setObjID,setItemSlug rejected"));
        QVERIFY(Journal::entries("save").empty());
    }

    void shouldApplyStoryRecordsWithoutClearingBreaks()
    {
        fixture::Rundown rundown;
        const auto story = rundown.stories[1];
        // The break must be set beforehand: an empty break text in the record then has something
        // it could clear, and the test shows that it calls no setter. The missing storyNum
        // likewise leaves A2 in place.
        Playlists::updateStory(story, [](auto& v) { v.isBreak = true; });
        Oxa_PlaylistMimeFactory factory;
        factory.toStory({{"nodeType", "IStory"}, {"slug", "Copied"}, {"break", ""}}, story);
        QCOMPARE(joined(fixture::calls("story-operator")), QStringLiteral("setStorySlug"));
        QCOMPARE(joined(fixture::calls("save")), QStringLiteral("save story"));
        QVERIFY(Playlists::storyValues(story).isBreak);
        QCOMPARE(*Playlists::storyValues(story).storyNum, std::string("A2"));

        // Drops the entries of the first story, so that the next comparison sees the calls for the
        // second record alone.
        Journal::clear();
        factory.toStory({{"slug", "S"}, {"storyNum", "C3"}, {"break", "BREAK"}}, rundown.stories[0]);
        QCOMPARE(joined(fixture::calls("story-operator")), QStringLiteral("setStorySlug,setStoryNum,setBreak"));
        QVERIFY(Playlists::storyValues(rundown.stories[0]).isBreak);
    }
};

// The clipboard test needs a GUI application object, which this macro creates when the test is
// built with Qt GUI; QTEST_GUILESS_MAIN would only make a QCoreApplication.
QTEST_MAIN(tst_Oxa_PlaylistMimeFactory)
#include "tst_Oxa_PlaylistMimeFactory.moc"
