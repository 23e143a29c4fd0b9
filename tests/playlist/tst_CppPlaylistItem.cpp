// Node wrappers: values read once, refreshed field by field, and repaint reads that ask nothing.

#include "PlaylistFixture.h"

#include "playlist/CppPlaylistInfo.h"
#include "playlist/CppPlaylistItem.h"
#include "playlist/CppPlaylistPlaylistReference.h"
#include "playlist/CppPlaylistStory.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/framework/thumbnail/IThumbnail.h"
#include "com/pelk/automation/news/framework/playlist/ModelChangeEvents.h"
#include "java/lang/Integer.h"
#include "java/lang/Throwable.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace pelk::oxa::ui::playlist;
using pelk::oxa::ui::util::toJavaString;
using pelk::sim::Journal;
using pelk::sim::Playlists;
namespace pl = com::pelk::automation::news::framework::playlist;

namespace {

// Every cached value as one line, so a test sees at a glance what a change touched.
QString snapshot(const CppPlaylistItem& i)
{
    // The order of the values is a contract: the expected line in shouldReadEveryValueOnce and the
    // names list in shouldRefreshOnlyTheNamedFields both go by position, so a value added here
    // must be added there at the same place. A value must not contain the separator, or every
    // later position shifts. Null and empty strings look alike in the joined line, so tests that
    // care about the difference ask the getter directly.
    return QStringList{QString::number(i.getDeviceCategory()), i.getItemChannelAsString(), i.getOverrideChannelAsString(),
                       i.getItemEdDurAsString(), i.getItemEdStartAsString(), i.getItemSlug(), i.getObjID(),
                       QString::number(i.getPlayoutFlags()), i.getFormatAsString(), i.getGPIOutAsString(),
                       QString::number(i.getItemTriggerTypeValue()), i.getLoadedObjID(),
                       QString::number(i.getLoopCount()), QString::number(i.isLoopItem()),
                       QString::number(i.getCurrentLoopCount()), QString::number(i.getPlayCount()),
                       QString::number(i.getCurrentPlayCount()), i.getChannelGroupAsString(),
                       QString::number(i.getTransportStatusValue()), QString::number(i.getPlayabilityValue()),
                       QString::number(i.isBreak()), i.getTimeRemainingAsString(), i.getTimeOfDayAsString(),
                       QString::number(i.hasShotboxItemOverrideChannel()), i.getShotboxItemEffectiveChannel()}
        .join('|');
}

// Encodes a small one-colour image in memory, so the thumbnail tests need no file on disk. JPEG is
// lossy: a test can rely on the size of the decoded image, but not on exact pixel values.
QByteArray jpeg(QColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Java bytes are signed, so the bytes are copied into a signed char vector before they are
// wrapped; 0xFF becomes -1 with the same bits.
com::pelk::automation::framework::thumbnail::IThumbnail thumbnail(const QByteArray& bytes)
{
    return com::pelk::automation::framework::thumbnail::IThumbnail(
        xmog_java_byte_array(std::vector<signed char>(bytes.begin(), bytes.end())));
}

} // namespace

// Most tests follow one pattern: build a wrapper, change the simulated framework behind its back,
// then pass the wrapper an event by hand. Changing the framework alone leaves the cached values as
// they were, so the difference before and after the event shows exactly what that event re-reads.
// The journal's call count shows whether the framework was asked at all.
class tst_CppPlaylistItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The simulated playlists and the journal are static and outlive a test, so both are
        // emptied before each one. Without this, the journal entries counted in the time of day
        // test could come from an earlier test.
        Playlists::reset();
        Journal::clear();
    }

    void shouldReadEveryValueOnce()
    {
        fixture::Rundown rundown;
        const auto group = Playlists::addChannelGroup("Studio A", false);
        auto values = fixture::fullItem("Lead");
        values.channelGroupId = group;
        values.loopCount = 3;
        values.loopItem = true;
        values.playCount = 2;
        values.loadedObjId = "LOADED";
        // An empty output gives the empty position between FORMAT_7 and 1 in the expected line.
        // The two empty positions after the break value are the time remaining and the time of
        // day, which nobody has set.
        values.gpiOut = "";
        const pl::IItem item = Playlists::addItem(rundown.stories[0], values);
        const auto wrapper = CppPlaylistItem::makeItem(item);
        QCOMPARE(snapshot(*wrapper), QStringLiteral("0|VT1|VT2|00:00:10:00|00:00:01:00|Lead|CLIP-Lead|32768|FORMAT_7||1|LOADED|3|1|0|2|0|Studio A|4|0|1|||1|VT2"));
        QCOMPARE(wrapper->getPlaylistNodeTypeValue(), 0);
        QVERIFY(wrapper->getID() == CppAutomationID(item.getID()));
        // The group's ID is not part of the snapshot, which holds only its name, so it is compared
        // on its own.
        QVERIFY(wrapper->getChannelGroupID() == CppAutomationID(group));
        QVERIFY(wrapper->getJavaItem().isSameObject(item));
    }

    void shouldKeepDefaultsForNullItem()
    {
        // A wrapper can be made around a null item and then holds fixed defaults: category -1, a
        // loop count of 1 and no thumbnail. Its strings are not uniform: slug and time remaining
        // are null, while time of day and GPI output are empty but not null.
        const auto wrapper = CppPlaylistItem::makeItem(pl::IItem());
        QCOMPARE(wrapper->getDeviceCategory(), CppAutomationDeviceCategory::Value(-1));
        QCOMPARE(wrapper->getLoopCount(), 1);
        QVERIFY(wrapper->getItemSlug().isNull());
        QVERIFY(wrapper->getChannelGroupID().isNull());
        QVERIFY(wrapper->getTimeRemainingAsString().isNull());
        QVERIFY(!wrapper->getTimeOfDayAsString().isNull() && wrapper->getTimeOfDayAsString().isEmpty());
        QVERIFY(!wrapper->getGPIOutAsString().isNull() && wrapper->getGPIOutAsString().isEmpty());
        QVERIFY(!wrapper->hasPlaylistThumbnail() && wrapper->getPlaylistThumbnailImage().isNull());
        // Events are ignored, whatever node they name: nothing cached changes, nothing is asked.
        fixture::Rundown rundown;
        // The slug is changed so that a wrapper wrongly reading from the event's node would pick
        // up a value that differs from its default.
        Playlists::updateItem(rundown.items[0], [](pelk::sim::ItemValues& v) { v.slug = "changed"; });
        const QString before = snapshot(*wrapper);
        const long long calls = Journal::callCount();
        for (int field : {65, 67, 71})
            wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(rundown.items[0], field));
        // The event's node is null just like the wrapped item, so comparing the two nodes is not
        // enough to turn this event away; the wrapper must also not read from a null item.
        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(pl::IPlaylistNode(), 65));
        QCOMPARE(Journal::callCount() - calls, 0LL);
        QCOMPARE(snapshot(*wrapper), before);
        // The snapshot shows a null and an empty slug alike, so null is checked separately.
        QVERIFY(wrapper->getItemSlug().isNull());
    }

    void shouldRefreshOnlyTheNamedFields_data()
    {
        QTest::addColumn<int>("field");
        // The names are those of the list in shouldRefreshOnlyTheNamedFields. An empty list means
        // that the event must change nothing.
        QTest::addColumn<QStringList>("changed"); // names of snapshot positions that change
        // 72 re-reads the duration alone, whereas 71 and 76 each re-read start and duration
        // together. The update changes both values, so the difference shows.
        QTest::newRow("72: ED duration only") << 72 << QStringList{"edDur"};
        QTest::newRow("71: ED start and duration") << 71 << QStringList{"edDur", "edStart"};
        QTest::newRow("76: ED start and duration") << 76 << QStringList{"edDur", "edStart"};
        QTest::newRow("65: slug") << 65 << QStringList{"slug"};
        QTest::newRow("64: object id") << 64 << QStringList{"objId"};
        QTest::newRow("66: channel, shotbox, category")
            << 66 << QStringList{"category", "channel", "shotbox", "shotboxChannel"};
        // The shotbox values depend on the override as well as on the item's channel, so 66 and 78
        // both refresh them.
        QTest::newRow("78: override, shotbox") << 78 << QStringList{"override", "shotbox", "shotboxChannel"};
        QTest::newRow("515: loop count and loop item") << 515 << QStringList{"loopCount", "loopItem"};
        QTest::newRow("69: transport") << 69 << QStringList{"transport"};
        QTest::newRow("80: break") << 80 << QStringList{"break"};
        QTest::newRow("73: ignored") << 73 << QStringList{};
        QTest::newRow("518: ignored") << 518 << QStringList{};
        QTest::newRow("999: ignored") << 999 << QStringList{};
    }

    void shouldRefreshOnlyTheNamedFields()
    {
        QFETCH(int, field);
        QFETCH(QStringList, changed);
        fixture::Rundown rundown;
        // The second argument makes this a graphics group, so moving the item into it changes the
        // category as well as the group's name.
        const auto gfx = Playlists::addChannelGroup("Graphics", true);
        const pl::IItem item = rundown.items[0];
        // The wrapper has to be built before the update; built afterwards, it would already hold
        // the new values and no event could show a difference.
        const auto wrapper = CppPlaylistItem::makeItem(item);
        const QStringList before = snapshot(*wrapper).split('|');

        // Change everything in the framework, then tell the wrapper about one field.
        Playlists::updateItem(item, [&](pelk::sim::ItemValues& v) {
            // These values are all changed at once, whichever field the row names. A wrapper that
            // re-reads too much then gives extra names in the result, and one that reads too
            // little leaves names out.
            v.edDur = fixture::tc("00:01:00:00");
            v.edStart = fixture::tc("00:00:02:00");
            v.slug = "changed";
            v.objId = "NEW";
            v.itemChannel = "VT9";
            v.overrideChannel = "VT8";
            v.channelGroupId = gfx;
            v.loopCount = 5;
            v.loopItem = true;
            v.transportStatus = 9;
            v.flags = 1;
        });
        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(item, field));
        const QStringList after = snapshot(*wrapper).split('|');

        // One name for each snapshot position, in the same order, since the loop below pairs them
        // by index.
        const QStringList names{"category", "channel", "override", "edDur", "edStart", "slug", "objId", "flags",
                                "format", "gpi", "trigger", "loaded", "loopCount", "loopItem", "curLoop", "plays",
                                "curPlays", "group", "transport", "playability", "break", "remaining", "tod",
                                "shotbox", "shotboxChannel"};
        QStringList actual;
        for (int i = 0; i < names.size(); ++i) {
            if (before[i] != after[i])
                actual << names[i];
        }
        // Rows may list their names in any order, while the loop finds them in snapshot order;
        // sorting both makes the comparison one of content only.
        changed.sort();
        actual.sort();
        QCOMPARE(actual, changed);
    }

    void shouldRefreshChannelGroupAndCategoryTogether()
    {
        fixture::Rundown rundown;
        const auto gfx = Playlists::addChannelGroup("Graphics", true);
        const auto wrapper = CppPlaylistItem::makeItem(rundown.items[0]);
        QCOMPARE(wrapper->getDeviceCategory(), CppAutomationDeviceCategory::VIDEO);
        Playlists::updateItem(rundown.items[0], [&](auto& v) { v.channelGroupId = gfx; });
        // One event for the group has to refresh two cached values, because the category follows
        // from the group. Refreshing only the name would leave a graphics item shown as video.
        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(rundown.items[0], 67));
        QCOMPARE(wrapper->getDeviceCategory(), CppAutomationDeviceCategory::CG);
        QCOMPARE(wrapper->getChannelGroupAsString(), QStringLiteral("Graphics"));
    }

    void shouldReadCategoryAsNoneWhenChannelGroupFails()
    {
        fixture::Rundown rundown;
        const auto group = Playlists::addChannelGroup("Broken", false);
        // The group is broken before the wrapper is built, so the failure occurs while the values
        // are first read. It must not escape from makeItem; the category falls back to -1, the
        // value a null item has.
        Playlists::breakChannelGroup(group);
        Playlists::updateItem(rundown.items[0], [&](auto& v) { v.channelGroupId = group; });
        const auto wrapper = CppPlaylistItem::makeItem(rundown.items[0]);
        QCOMPARE(int(wrapper->getDeviceCategory()), -1);
    }

    void shouldApplyCustomKeysByName()
    {
        fixture::Rundown rundown;
        const pl::IItem item = rundown.items[0];
        const auto wrapper = CppPlaylistItem::makeItem(item);
        // Setting the data sends the wrapper nothing. It keeps what it read when it was built
        // until an event names the key.
        item.setTransientUserData(toJavaString("playout.time.remaining"), toJavaString("00:00:12"));
        item.setTransientUserData(toJavaString("playout.time.ofday"), toJavaString("18:00:00"));
        item.setTransientUserData(toJavaString("something.else"), toJavaString("x"));

        // Read at construction, before the values were set: empty, not null.
        QVERIFY(!wrapper->getTimeRemainingAsString().isNull() && wrapper->getTimeRemainingAsString().isEmpty());
        const QString before = snapshot(*wrapper);
        // The key is passed as an Object, which makes this an event for a named key instead of a
        // numbered field. Both times are already set in the framework, so an unknown key that
        // caused a general refresh would show up in the snapshot.
        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(item, java::lang::Object(toJavaString("something.else"))));
        QCOMPARE(snapshot(*wrapper), before);

        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(item, java::lang::Object(toJavaString("playout.time.remaining"))));
        QCOMPARE(wrapper->getTimeRemainingAsString(), QStringLiteral("00:00:12"));
        // The time of day has been set too, but its own event has not come yet: each key refreshes
        // its own value only.
        QVERIFY(wrapper->getTimeOfDayAsString().isEmpty());
        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(item, java::lang::Object(toJavaString("playout.time.ofday"))));
        QCOMPARE(wrapper->getTimeOfDayAsString(), QStringLiteral("18:00:00"));

        // A value that is not a string reads as empty.
        item.setTransientUserData(toJavaString("playout.time.remaining"), java::lang::Integer(12));
        // The number is not turned into "12". It replaces the cached 00:00:12 with an empty
        // string, and the time of day stays untouched.
        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(item, java::lang::Object(toJavaString("playout.time.remaining"))));
        QVERIFY(!wrapper->getTimeRemainingAsString().isNull() && wrapper->getTimeRemainingAsString().isEmpty());
        QCOMPARE(wrapper->getTimeOfDayAsString(), QStringLiteral("18:00:00"));
    }

    void shouldLoadThumbnailOnlyFromThumbnailObjects()
    {
        fixture::Rundown rundown;
        const pl::IItem item = rundown.items[0];
        const java::lang::String key = toJavaString("playlist.thumbnail");
        // Wrong data is in place before the wrapper is built, so this covers the first read; the
        // later steps cover the refresh through events.
        item.setTransientUserData(key, toJavaString("not a thumbnail"));
        const auto wrapper = CppPlaylistItem::makeItem(item);
        QVERIFY(!wrapper->hasPlaylistThumbnail());
        QVERIFY(wrapper->getPlaylistThumbnailImage().isNull());

        item.setTransientUserData(key, thumbnail(jpeg(Qt::red)));
        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(item, java::lang::Object(key)));
        QVERIFY(wrapper->hasPlaylistThumbnail());
        QCOMPARE(wrapper->getPlaylistThumbnailImage().size(), QSize(8, 6));
        // A pixel well inside the 8 x 6 image is compared with a threshold, because JPEG
        // compression may shift pure red a little.
        QVERIFY(wrapper->getPlaylistThumbnailImage().pixelColor(4, 3).red() > 200);

        // The bytes start like a JPEG but cannot be decoded. The red image loaded before must go,
        // so a failed load does not leave an outdated picture behind.
        item.setTransientUserData(key, thumbnail(QByteArray("\xFF\xD8 garbage", 10)));
        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(item, java::lang::Object(key)));
        QVERIFY(!wrapper->hasPlaylistThumbnail());
    }

    void shouldComputeEffectiveChannel_data()
    {
        QTest::addColumn<QString>("override");
        QTest::addColumn<bool>("graphicsGroup");
        QTest::addColumn<bool>("autocue");
        QTest::addColumn<bool>("strongRipple");
        QTest::addColumn<QString>("expected");
        // Without an override the item's own channel A is shown, even with both settings on.
        QTest::newRow("no override") << "" << false << true << true << "A";
        // A graphics group shows the override plainly. The row differs from the next one only in
        // the group, which proves that the group wins over the settings.
        QTest::newRow("graphics group") << "B" << true << true << true << "B";
        // The brackets need all of these together: an override, a group that is not graphics, and
        // both settings on. Turning strong ripple off, as in the next row, already removes them.
        QTest::newRow("autocue and strong ripple") << "B" << false << true << true << "<B>";
        QTest::newRow("autocue only") << "B" << false << true << false << "B";
        QTest::newRow("neither") << "B" << false << false << false << "B";
    }

    void shouldComputeEffectiveChannel()
    {
        QFETCH(QString, override);
        QFETCH(bool, graphicsGroup);
        QFETCH(bool, autocue);
        QFETCH(bool, strongRipple);
        QFETCH(QString, expected);
        fixture::Rundown rundown;
        const auto group = Playlists::addChannelGroup("G", graphicsGroup);
        Playlists::updateItem(rundown.items[0], [&](auto& v) {
            v.itemChannel = "A";
            v.overrideChannel = override.toStdString();
            v.channelGroupId = group;
        });
        // The settings belong to the playlist controller and not to the item, so they are set
        // apart from the item's values, before the channel is asked for.
        Playlists::setPlaylistControllerSettings(autocue, strongRipple);
        QCOMPARE(CppPlaylistItem::makeItem(rundown.items[0])->getEffectiveChannelAsString(), expected);
    }

    void shouldTellNullItems_data()
    {
        QTest::addColumn<bool>("graphics");
        QTest::addColumn<QString>("objectId");
        QTest::addColumn<bool>("isNull");
        QTest::newRow("video without object") << false << "" << true;
        // An empty object ID makes an item null only outside graphics; a graphics item without one
        // still counts as a real item.
        QTest::newRow("graphics without object") << true << "" << false;
        QTest::newRow("video with object") << false << "CLIP" << false;
    }

    void shouldTellNullItems()
    {
        QFETCH(bool, graphics);
        QFETCH(QString, objectId);
        QFETCH(bool, isNull);
        fixture::Rundown rundown;
        const auto group = Playlists::addChannelGroup("G", graphics);
        Playlists::updateItem(rundown.items[0], [&](auto& v) {
            v.objId = objectId.toStdString();
            v.channelGroupId = group;
        });
        QCOMPARE(CppPlaylistItem::makeItem(rundown.items[0])->isNullItem(), isNull);
    }

    void shouldRecomputeTimesOfDayWhenItemStartsPlaying()
    {
        fixture::Rundown rundown;
        for (const auto& item : rundown.items)
            Playlists::updateItem(item, [](auto& v) { v.edDur = fixture::tc("00:00:10:00"); });
        const auto wrapper = CppPlaylistItem::makeItem(rundown.items[1]);
        // Building a wrapper for an item that is not playing starts no traversal, so the single
        // entry found below comes from the event.
        QVERIFY(Journal::entries("traverse").empty());
        // Status 6 means playing. The framework's value is set first, because the event only says
        // that field 69 changed and the wrapper reads the new status itself.
        Playlists::updateItem(rundown.items[1], [](auto& v) { v.transportStatus = 6; });
        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(rundown.items[1], 69));
        QCOMPARE(int(Journal::entries("traverse").size()), 1);
        // The traversal starts at the playing item, the second of story 0, so items[0] before it
        // gets no time of day while items[3] in the next story does.
        QCOMPARE(QString::fromStdString(Journal::entries("traverse")[0]), QStringLiteral("time of day from Item 0.1"));
        // The framework stamped the playing item and those after it.
        QVERIFY(rundown.items[3].containsTransientUserDataKey(toJavaString("playout.time.ofday")));
        QVERIFY(!rundown.items[0].containsTransientUserDataKey(toJavaString("playout.time.ofday")));

        // An item outside any playlist tree starts playing without a traversal.
        pelk::sim::StoryValues loose;
        // The item is created inside a playlist, and then its story is removed. It still has a
        // parent, but the way up no longer ends at a playlist.
        const auto orphan = Playlists::addItem(Playlists::addStory(Playlists::createPlaylist({}), loose), {});
        Playlists::removeNode(orphan.getParent());
        Playlists::updateItem(orphan, [](auto& v) { v.transportStatus = 6; });
        // The item already has status 6 when it is wrapped, so this covers construction without an
        // event. The count of one below is the entry left from the first part.
        CppPlaylistItem::makeItem(orphan);
        QCOMPARE(int(Journal::entries("traverse").size()), 1);
    }

    void shouldAskTheFrameworkNothingOnRepaint()
    {
        // 5,000 wrapped items; reading every cached getter makes no framework call.
        fixture::Rundown rundown;
        std::vector<boost::shared_ptr<CppPlaylistItem>> wrappers;
        for (int i = 0; i < 5000; ++i) {
            auto values = fixture::fullItem("item" + std::to_string(i));
            wrappers.push_back(CppPlaylistItem::makeItem(Playlists::addItem(rundown.stories[i % 2], values)));
        }
        // Building the wrappers does call the framework, so the count is taken only after the last
        // one is made.
        const long long before = Journal::callCount();
        qsizetype characters = 0;
        for (const auto& w : wrappers) {
            // The results are added up so that the reads have a visible use and can be checked
            // below. The group ID and the getters in the next statement are not part of the
            // snapshot.
            characters += snapshot(*w).size() + w->getChannelGroupID().getMostSignificantBits() % 2;
            characters += w->isNullItem() + w->hasPlaylistThumbnail() + w->getPlaylistThumbnailIcon().isNull()
                          + w->getPlaylistThumbnailImage().isNull() + w->getID().isNull();
        }
        QVERIFY(characters > 0);
        QCOMPARE(Journal::callCount() - before, 0LL);
        // The computed getter does ask.
        wrappers[0]->getEffectiveChannelAsString();
        // This also proves that the counter moves when the framework is asked; without it, the
        // zero above could come from a counter that never counts.
        QVERIFY(Journal::callCount() > before);
    }

    void shouldRefreshStoryFields()
    {
        fixture::Rundown rundown;
        const pl::IStory story = rundown.stories[0];
        Playlists::updateStory(story, [](auto& v) { v.pageNotes = "notes"; });
        const auto wrapper = CppPlaylistStory::makeStory(story);
        // Text A is the story's slug, text B its number and the extra text its page notes. The
        // count is the number of items in the story.
        QCOMPARE(wrapper->getStoryTextA(), QStringLiteral("Story 0"));
        QCOMPARE(wrapper->getStoryTextB(), QStringLiteral("A1"));
        QCOMPARE(wrapper->getStoryExtraText(), QStringLiteral("notes"));
        QCOMPARE(wrapper->getStoryCount(), 2);
        QCOMPARE(wrapper->getPlaylistNodeTypeValue(), 1);

        // Three values change together, but each event below may bring in only its own: 97 the
        // number, 64 the break.
        Playlists::updateStory(story, [](auto& v) {
            v.slug = "New slug";
            v.storyNum = "B7";
            v.isBreak = true;
        });
        wrapper->applyModelChangeEvent(pl::ModelStoryFieldChange(story, 97));
        QCOMPARE(wrapper->getStoryTextB(), QStringLiteral("B7"));
        QCOMPARE(wrapper->getStoryTextA(), QStringLiteral("Story 0"));
        QVERIFY(!wrapper->isBreak());
        wrapper->applyModelChangeEvent(pl::ModelStoryFieldChange(story, 64));
        QVERIFY(wrapper->isBreak());
        wrapper->applyModelChangeEvent(pl::ModelStoryFieldChange(story, 50));
        // The slug has been "New slug" in the framework since the update. Neither 97, 64 nor the
        // unhandled 50 may fetch it.
        QCOMPARE(wrapper->getStoryTextA(), QStringLiteral("Story 0"));

        Playlists::addItem(story, {});
        // The story has three items by now, but an item event leaves its count at 2 even though it
        // names the story's node. Only the insert event that follows brings the count to 3.
        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(story, 65)); // not a story event
        QCOMPARE(wrapper->getStoryCount(), 2);
        wrapper->applyModelChangeEvent(pl::ModelInsertChange(story, 2));
        QCOMPARE(wrapper->getStoryCount(), 3);
        Playlists::removeNode(rundown.items[0]);
        // The removal comes before its event, as with the insert, so the count goes from 3 back to
        // 2 and agrees with the framework at both steps.
        wrapper->applyModelChangeEvent(pl::ModelDeleteChange(story, 0));
        QCOMPARE(wrapper->getStoryCount(), 2);
    }

    void shouldWrapReferenceAndIgnoreItsEvents()
    {
        fixture::Rundown rundown;
        const auto embedded = Playlists::createPlaylist({});
        const auto reference = Playlists::addReference(rundown.playlist, embedded);
        // The three node types are told apart by number: 0 for an item, 1 for a story and 2 for a
        // reference.
        const auto wrapper = CppPlaylistPlaylistReference::makePlaylistReference(reference);
        QCOMPARE(wrapper->getPlaylistNodeTypeValue(), 2);
        QVERIFY(wrapper->getJavaPlaylistReference().isSameObject(reference));
        // Counted after the wrapper is built, so only calls made while handling the three events
        // would show.
        const long long calls = Journal::callCount();
        wrapper->applyModelChangeEvent(pl::ModelItemFieldChange(reference, 65));
        wrapper->applyModelChangeEvent(pl::ModelStoryFieldChange(reference, 97));
        wrapper->applyModelChangeEvent(pl::ModelInsertChange(reference, 0));
        QCOMPARE(Journal::callCount() - calls, 0LL); // ignored: nothing asked of the framework
        QVERIFY(wrapper->getJavaPlaylistReference().isSameObject(reference));
        QCOMPARE(wrapper->getPlaylistNodeTypeValue(), 2);
    }

    void shouldAskTheFrameworkForPlaylistInfo()
    {
        fixture::Rundown rundown;
        // Unlike the node wrappers, this one caches nothing that the test reads: the changes made
        // below are visible through the same object without any event.
        const auto info = CppPlaylistInfo::makePlaylistInfo(rundown.playlist.getPlaylistInfo());
        QCOMPARE(info->getRoSlug(), QStringLiteral("Evening"));
        QCOMPARE(info->getOnAirStatusValue(), 3);
        // A playlist without a start time gives an invalid date and not the start of the epoch.
        QVERIFY(!info->getRoEdStart().isValid());
        QVERIFY(info->getPlaylistID() == CppAutomationID(rundown.playlist.getID()));
        Playlists::updatePlaylist(rundown.playlist, [](auto& v) {
            v.onAirStatus = -1;
            v.readyStatus = 1;
            v.hasRoEdStart = true;
            // The 999 milliseconds show that the start is not rounded up: the seconds must be
            // 1766426400 and not 1766426401.
            v.roEdStartMs = 1766426400999LL;
            v.locked = true;
            v.roSlug.reset();
        });
        QCOMPARE(info->getOnAirStatusValue(), -1);
        QCOMPARE(info->getReadyStatusValue(), 1);
        QCOMPARE(info->getRoEdStart().toSecsSinceEpoch(), 1766426400LL);
        QVERIFY(info->isLocked());
        QVERIFY(info->getRoSlug().isEmpty());
        // Copying the wrapper does not copy the playlist info; both refer to the same Java object.
        const CppPlaylistInfo copy = *info;
        QVERIFY(copy.getJavaPlaylistInfo().isSameObject(info->getJavaPlaylistInfo()));
    }

    void shouldRefusePlaylistInfoOfNull()
    {
        // A null playlist info is refused at once, whereas a null item is accepted and given
        // defaults. The exception is caught by hand because its message is checked too, not just
        // its type.
        try {
            CppPlaylistInfo::makePlaylistInfo(pl::PlaylistInfo());
            QFAIL("no exception");
        } catch (const java::lang::NullPointerException& e) {
            QCOMPARE(pelk::oxa::ui::util::toQString(e.getMessage()), QStringLiteral("CppPlaylistInfo::Impl(null)"));
        }
    }
};

// The thumbnail tests use images and icons, so this program gets a GUI application, unlike the
// timecode test.
QTEST_MAIN(tst_CppPlaylistItem)
#include "tst_CppPlaylistItem.moc"
