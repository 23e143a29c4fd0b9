// Pasting records into a playlist through the workstation's tree model: every record applied whole or
// not at all, one alert for what was refused, large pastes in cancellable steps that leave nothing
// behind when cancelled, and payloads too large to decode refused unread.

#include "PlaylistFixture.h"

#include "PasteProgress.h"
#include "PlaylistTreeModel.h"
#include "SimulatedStation.h"

#include "dialog/Oxa_MultiProgressDialog.h"
#include "message/Oxa_AlertQueue.h"
#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace pelk::oxa::ui::playlist;
using pelk::oxa::ui::dialog::Oxa_MultiProgressDialog;
using pelk::oxa::ui::message::Oxa_AlertQueue;
using pelk::sim::Playlists;
namespace pl = com::pelk::automation::news::framework::playlist;

Q_DECLARE_METATYPE(Oxa_NodeRecordList)

namespace {

Oxa_NodeRecord story(const QString& slug)
{
    return {{key::NODE_TYPE, value::NODE_STORY}, {key::SLUG, slug}, {key::STORY_NUM, QStringLiteral("P")}};
}

Oxa_NodeRecord item(const QString& slug)
{
    return {{key::NODE_TYPE, value::NODE_ITEM}, {key::SLUG, slug}, {key::CHANNEL_NAME, QStringLiteral("VT1")}};
}

// An item the framework refuses half-way through applying it: its ED start is no timecode.
Oxa_NodeRecord badItem(const QString& slug)
{
    Oxa_NodeRecord record = item(slug);
    record.insert(key::ITEM_ED_START, QStringLiteral("99:99:99:99"));
    record.insert(key::FRAMERATE, QStringLiteral("25"));
    record.insert(key::DROPFRAME, QStringLiteral("0"));
    return record;
}

std::unique_ptr<QMimeData> payload(const Oxa_NodeRecordList& records)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(mime::PLAYLIST_NODES, Oxa_RecordListCodec::encode(records));
    return data;
}

// The tree as one line: stories, then their items in brackets.
QString tree(const QAbstractItemModel& model)
{
    QStringList out;
    for (int s = 0; s < model.rowCount(); ++s) {
        const QModelIndex story = model.index(s, 0);
        QStringList items;
        for (int i = 0; i < model.rowCount(story); ++i)
            items << model.index(i, 0, story).data().toString().trimmed();
        out << story.data().toString().trimmed() + QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return out.join(QLatin1Char(' '));
}

// Every node of the framework's playlist, counted.
int nodeCount(const pl::IPlaylistNode& node)
{
    int count = 0;
    for (int i = 0; i < node.getChildCount(); ++i)
        count += 1 + nodeCount(node.getChild(i));
    return count;
}

QStringList alertTexts()
{
    QStringList out;
    for (const auto& alert : Oxa_AlertQueue::getInstance().getAlerts())
        out << alert.getTitle() + QStringLiteral(": ") + alert.getText();
    return out;
}

Oxa_MultiProgressDialog* progressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<Oxa_MultiProgressDialog*>(widget))
            return dialog;
    }
    return nullptr;
}

Oxa_NodeRecordList manyItems(int count)
{
    Oxa_NodeRecordList records;
    for (int i = 0; i < count; ++i)
        records << item(QStringLiteral("Bulk %1").arg(i));
    return records;
}

} // namespace

class tst_playlist_paste : public QObject
{
    Q_OBJECT

    // Not started: the models make and take back nodes, which needs no station threads.
    SimulatedStation m_station;

    // One small rundown per test, shown by a model under the tester.
    std::unique_ptr<fixture::Rundown> m_rundown;
    std::unique_ptr<PlaylistTreeModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    int m_steps = 0;

private Q_SLOTS:
    void init()
    {
        Playlists::reset();
        Oxa_AlertQueue::getInstance().clear();
        m_rundown = std::make_unique<fixture::Rundown>();
        m_model = std::make_unique<PlaylistTreeModel>(m_station);
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                               QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_model->setPlaylist(m_rundown->playlist);
        // As a pane shows it: a window for large pastes; the steps are counted.
        m_steps = 0;
        m_model->setPasteProgress([this, window = PasteProgress::window(nullptr)](PlaylistPasteJob::Phase phase,
                                                                                  qsizetype done, qsizetype total) {
            ++m_steps;
            return window(phase, done, total);
        });
    }

    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
        m_rundown.reset();
    }

    void shouldApplyEachRecordWholeOrNotAtAll_data()
    {
        QTest::addColumn<Oxa_NodeRecordList>("records");
        QTest::addColumn<QString>("rejectedSetter");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("applied");
        QTest::addColumn<int>("addedNodes");
        QTest::addColumn<QString>("alert");
        QTest::newRow("good, bad, good item onto an item")
            << Oxa_NodeRecordList{item(QStringLiteral("Good 1")), badItem(QStringLiteral("Bad")), item(QStringLiteral("Good 2"))}
            << QString() << QStringLiteral("item")
            << QStringLiteral("A1  Story 0[Item 0.0,Good 1,Good 2,Item 0.1] A2  Story 1[Item 1.0,Item 1.1]") << 2 << 2
            << QStringLiteral("Paste incomplete: 1 of 3 pasted records were refused: invalid timecode \"99:99:99:99\"");
        // A refused story: its items still arrive, in a story of their own; the next story arrives whole.
        QTest::newRow("refused story, its items, good story onto a story")
            << Oxa_NodeRecordList{story(QStringLiteral("Locked")), item(QStringLiteral("Orphan 1")),
                                  item(QStringLiteral("Orphan 2")), story(QStringLiteral("Fine"))}
            << QStringLiteral("setStorySlug") << QStringLiteral("story")
            << QStringLiteral("A1  Story 0[Item 0.0,Item 0.1] Pasted items[Orphan 1,Orphan 2] P  Fine[] A2  Story 1[Item 1.0,Item 1.1]")
            << 3 << 4 << QStringLiteral("Paste incomplete: 1 of 4 pasted records were refused: story slug locked");
        // A story pasted while an item is selected follows that item's story, as the drop line places it.
        QTest::newRow("story and its item onto an item")
            << Oxa_NodeRecordList{story(QStringLiteral("Pasted")), item(QStringLiteral("In it"))} << QString()
            << QStringLiteral("item")
            << QStringLiteral("A1  Story 0[Item 0.0,Item 0.1] P  Pasted[In it] A2  Story 1[Item 1.0,Item 1.1]") << 2 << 2
            << QString();
        QTest::newRow("every item refused: no story left to hold them")
            << Oxa_NodeRecordList{badItem(QStringLiteral("Bad 1")), badItem(QStringLiteral("Bad 2"))} << QString()
            << QStringLiteral("top") << QStringLiteral("A1  Story 0[Item 0.0,Item 0.1] A2  Story 1[Item 1.0,Item 1.1]") << 0
            << 0 << QStringLiteral("Paste incomplete: 2 of 2 pasted records were refused: invalid timecode \"99:99:99:99\"");
    }

    void shouldApplyEachRecordWholeOrNotAtAll()
    {
        QFETCH(Oxa_NodeRecordList, records);
        QFETCH(QString, rejectedSetter);
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QFETCH(int, applied);
        QFETCH(int, addedNodes);
        QFETCH(QString, alert);
        if (!rejectedSetter.isEmpty())
            Playlists::rejectNextOperatorCall(rejectedSetter.toStdString(), "story slug locked");
        const QModelIndex firstStory = m_model->index(0, 0);
        const QModelIndex onto = target == QLatin1String("item")    ? m_model->index(0, 0, firstStory)
                                 : target == QLatin1String("story") ? firstStory
                                                                    : QModelIndex();
        const int nodesBefore = nodeCount(m_rundown->playlist);

        QCOMPARE(m_model->insertRecords(payload(records).get(), onto, -1), applied);
        QCOMPARE(tree(*m_model), expected);
        // The framework holds exactly what the model shows: no blank or half-filled node anywhere.
        QCOMPARE(nodeCount(m_rundown->playlist), nodesBefore + addedNodes);
        if (alert.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(alertTexts(), QStringList());
        } else {
            QTRY_COMPARE(alertTexts(), QStringList{alert});
        }
    }

    void shouldPasteALargePayloadInStepsWhileTheGuiGoesOn()
    {
        const pl::IPlaylistNode story0 = m_rundown->stories[0];
        int ticks = 0;
        bool sawProgressWindow = false;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            ++ticks;
            sawProgressWindow = sawProgressWindow || progressWindow();
        });
        ticker.start(0);
        const int applied = m_model->insertRecords(payload(manyItems(3000)).get(), m_model->index(0, 0), -1);
        ticker.stop();

        QCOMPARE(applied, 3000);
        QCOMPARE(story0.getChildCount(), 2 + 3000);
        QCOMPARE(m_model->rowCount(m_model->index(0, 0)), 3002);
        QCOMPARE(m_model->index(2, 0, m_model->index(0, 0)).data().toString().trimmed(), QStringLiteral("Bulk 0"));
        QCOMPARE(m_model->index(3001, 0, m_model->index(0, 0)).data().toString().trimmed(), QStringLiteral("Bulk 2999"));
        // The paste ran in steps, and events ran between them (the last call only says it is over).
        QVERIFY2(m_steps >= 3, qPrintable(QString::number(m_steps)));
        QVERIFY2(ticks >= m_steps - 1, qPrintable(QStringLiteral("%1 ticks, %2 steps").arg(ticks).arg(m_steps)));
        QVERIFY(sawProgressWindow);
        QVERIFY(!progressWindow()); // gone with the paste
    }

    void shouldTakeEverythingBackWhenALargePasteIsCancelled()
    {
        const QString before = tree(*m_model);
        const int nodesBefore = nodeCount(m_rundown->playlist);
        const pl::IPlaylistNode playlist = m_rundown->playlist;
        // Stories with items, so that both kinds are taken back; cancelled once a good part has arrived.
        Oxa_NodeRecordList records;
        for (int s = 0; s < 300; ++s) {
            records << story(QStringLiteral("Bulk story %1").arg(s));
            for (int i = 0; i < 9; ++i)
                records << item(QStringLiteral("Bulk %1.%2").arg(s).arg(i));
        }
        int nodesWhenCancelled = 0;
        QTimer canceller;
        connect(&canceller, &QTimer::timeout, this, [&] {
            Oxa_MultiProgressDialog* dialog = progressWindow();
            if (!dialog || nodesWhenCancelled || nodeCount(playlist) < nodesBefore + 1000)
                return;
            nodesWhenCancelled = nodeCount(playlist);
            dialog->findChild<QPushButton*>(QStringLiteral("m_btnCancelStep"))->click();
        });
        canceller.start(0);
        const int applied = m_model->insertRecords(payload(records).get(), m_model->index(0, 0), -1);
        canceller.stop();

        QVERIFY2(nodesWhenCancelled > nodesBefore, "the paste was not cancelled midway");
        QVERIFY(nodesWhenCancelled < nodesBefore + int(records.size()));
        QCOMPARE(applied, 0);
        QCOMPARE(nodeCount(playlist), nodesBefore);
        QCOMPARE(tree(*m_model), before);
        QTRY_COMPARE(alertTexts(), QStringList{QStringLiteral("Paste cancelled: The paste was cancelled; nothing was pasted.")});
    }

    void shouldRefuseAPayloadTooLargeToPaste()
    {
        // Well-formed, but larger than any rundown: refused before it is decoded.
        const QString huge(600 * 1024, QLatin1Char('x')); // 1.2 MB of UTF-16 per record
        Oxa_NodeRecordList records;
        for (int i = 0; i < 14; ++i)
            records << item(huge);
        const int nodesBefore = nodeCount(m_rundown->playlist);
        QCOMPARE(m_model->insertRecords(payload(records).get(), m_model->index(0, 0), -1), 0);
        QCOMPARE(nodeCount(m_rundown->playlist), nodesBefore);
        QTRY_COMPARE(alertTexts(), QStringList{QStringLiteral("Paste refused: The pasted data is larger than 16 MB; nothing was pasted.")});

        // Just under the limit it arrives.
        records.resize(13);
        QCOMPARE(m_model->insertRecords(payload(records).get(), m_model->index(0, 0), -1), 13);
    }
};

QTEST_MAIN(tst_playlist_paste)
#include "tst_playlist_paste.moc"
