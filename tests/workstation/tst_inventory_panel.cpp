// The workstation's inventory explorer: search, layout kept across restarts, icons, thumbnail, rename,
// delete, the service going away and back, and media dragged into a playlist pane.

#include "ModalDriver.h"
#include "StationFixture.h"

#include "InventoryExplorerPanel.h"
#include "PlaylistPane.h"
#include "PlaylistTreeModel.h"
#include "WorkstationWindow.h"

#include "action/Oxa_ActionStore.h"
#include "base/Oxa_FlattenProxyModel.h"
#include "base/options/Oxa_OptionsCoordinator.h"
#include "inventory/Oxa_InventoryModel.h"
#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"
#include "message/Oxa_AlertQueue.h"
#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_JavaString.h"
#include "util/Oxa_Resource.h"

#include <QAbstractItemModelTester>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace pelk::oxa::ui;
using base::options::Oxa_OptionsCoordinator;
using message::Oxa_Alert;
using message::Oxa_AlertQueue;

namespace {

QString column(const QAbstractItemModel& model, int c)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, c).data().toString().trimmed();
    return out.join(',');
}

int rowOf(const QAbstractItemModel& model, const QString& id)
{
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.index(r, 2).data().toString() == id)
            return r;
    }
    return -1;
}

void select(InventoryExplorerPanel& panel, int row)
{
    panel.view()->selectionModel()->setCurrentIndex(panel.model()->index(row, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString headerLayout(QTreeView* tree)
{
    QStringList out;
    QHeaderView* header = tree->header();
    for (int v = 0; v < header->count(); ++v) {
        const int section = header->logicalIndex(v);
        out << QString::number(section) + (header->isSectionHidden(section) ? "h" : "") + ':'
                   + QString::number(header->isSectionHidden(section) ? 0 : header->sectionSize(section));
    }
    return out.join(' ');
}

QList<Oxa_Alert> alertsRaised(QSignalSpy& spy, int atLeast)
{
    for (int i = 0; i < 50 && spy.count() < atLeast; ++i)
        spy.wait(100);
    spy.wait(150);
    QList<Oxa_Alert> out;
    for (const auto& args : spy)
        out << qvariant_cast<Oxa_Alert>(args.at(0));
    return out;
}

} // namespace

class tst_inventory_panel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<StationFixture> m_fixture;

    SimulatedStation& station() { return m_fixture->station; }

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<StationFixture>(); }

    void cleanupTestCase() { m_fixture.reset(); }

    void init()
    {
        station().setInventoryServiceAvailable(true);
        station().settle();
        Oxa_AlertQueue::getInstance().clear();
    }

    void shouldShowTheStationsMediaAndFindThemBySearch()
    {
        InventoryExplorerPanel panel;
        QAbstractItemModelTester tester(panel.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        station().settle();
        QCOMPARE(panel.model()->rowCount(), SimulatedStationCounters(station()).inventorySize());
        QVERIFY(panel.model()->rowCount() > 100);
        QCOMPARE(panel.view()->model(), panel.model());

        QTest::keyClicks(panel.searchBox(), QStringLiteral("flood"));
        QTRY_VERIFY(panel.model()->rowCount() < SimulatedStationCounters(station()).inventorySize());
        station().settle();
        QVERIFY(panel.model()->rowCount() > 0);
        for (int r = 0; r < panel.model()->rowCount(); ++r) {
            const QString text = panel.model()->index(r, 2).data().toString() + ' '
                                 + panel.model()->index(r, 3).data().toString();
            QVERIFY2(text.contains("FLOOD", Qt::CaseInsensitive), qPrintable(text));
        }
        panel.searchBox()->clear();
        QTRY_COMPARE(panel.model()->rowCount(), SimulatedStationCounters(station()).inventorySize());
    }

    void shouldShowIconsWithTheirToolTips()
    {
        InventoryExplorerPanel panel;
        station().settle();
        const auto* model = panel.model();
        QStringList tips;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex status = model->index(r, 0);
            const QString tip = status.data(Qt::ToolTipRole).toString();
            if (!tips.contains(tip))
                tips << tip;
            QVERIFY(!qvariant_cast<QIcon>(status.data(Qt::DecorationRole)).isNull());
        }
        tips.sort();
        QCOMPARE(tips, (QStringList{"Fully available", "Partially available",
                                    "Partially available -- MobID or duration mismatch?"}));
        const int protectedRow = rowOf(*model, SimulatedStationDemo::protectedMediaId());
        QVERIFY(protectedRow >= 0);
        QCOMPARE(model->index(protectedRow, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Fully protected"));
        QVERIFY(!qvariant_cast<QIcon>(model->index(protectedRow, 1).data(Qt::DecorationRole)).isNull());
    }

    void shouldShowTheThumbnailOfTheSelectedMedia()
    {
        InventoryExplorerPanel panel;
        station().settle();
        QSignalSpy shown(&panel, &InventoryExplorerPanel::thumbnailShown);
        const int row = rowOf(*panel.model(), SimulatedStationDemo::clipMediaId());
        select(panel, row);
        QVERIFY(shown.wait(5000));
        QCOMPARE(shown.at(0).at(0).toString(), SimulatedStationDemo::clipMediaId());
        QVERIFY(!panel.thumbnail()->pixmap().isNull());
        QVERIFY(panel.details()->text().contains(SimulatedStationDemo::clipMediaId()));

        // An answer without a picture says so.
        select(panel, rowOf(*panel.model(), SimulatedStationDemo::brokenThumbnailMediaId()));
        QVERIFY(shown.wait(5000));
        QVERIFY(panel.thumbnail()->pixmap().isNull());
        QCOMPARE(panel.thumbnail()->text(), QStringLiteral("No picture"));
    }

    void shouldRenameThroughTheMetadataEditor()
    {
        InventoryExplorerPanel panel;
        station().settle();
        const QString id = SimulatedStationDemo::renameableMediaId();
        select(panel, rowOf(*panel.model(), id));
        QString title;
        bool slugEnabled = false;
        ModalDriver driver([&](QWidget* modal) {
            title = modal->windowTitle();
            auto* slug = modal->findChild<QLineEdit*>("m_editSlug");
            slugEnabled = slug->isEnabled();
            slug->setText(QStringLiteral("  RENAMED BY TEST  "));
            modal->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        panel.renameSelected();
        QVERIFY(driver.handled());
        QCOMPARE(title, QStringLiteral("Rename %1").arg(id));
        QVERIFY(slugEnabled);
        station().settle();
        const int row = rowOf(*panel.model(), id);
        QCOMPARE(panel.model()->index(row, 3).data().toString(), QStringLiteral("RENAMED BY TEST"));
        QVERIFY(station().journal().contains(
            QStringLiteral("inventory: renameItem(%1, %1, RENAMED BY TEST)").arg(id)));
    }

    void shouldAlertWhenDeletingAnActiveItem()
    {
        InventoryExplorerPanel panel;
        station().settle();
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        const QString id = SimulatedStationDemo::activeMediaId();
        select(panel, rowOf(*panel.model(), id));
        panel.deleteSelected();
        station().settle();
        const auto alerts = alertsRaised(inserted, 1);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts[0].getTitle(), QStringLiteral("Cannot delete inventory item that is cued, playing, paused, or done."));
        QCOMPARE(alerts[0].getText(), QStringLiteral("Item(s):\n%1\n").arg(id));
        QVERIFY(rowOf(*panel.model(), id) >= 0);
    }

    void shouldTellWhenTheServiceGoesAwayAndComesBack()
    {
        WorkstationWindow window(station());
        station().settle();
        QSignalSpy inserted(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted);
        action::Oxa_ActionStore::getInstance()->getAction(WorkstationActions::ToggleInventoryService)->trigger();
        station().settle();
        action::Oxa_ActionStore::getInstance()->getAction(WorkstationActions::ToggleInventoryService)->trigger();
        station().settle();
        const auto alerts = alertsRaised(inserted, 2);
        QStringList titles;
        for (const auto& a : alerts)
            titles << a.getTitle();
        QCOMPARE(titles, (QStringList{"Inventory Manager Service is unavailable.",
                                      "Inventory Manager Service is available."}));
        QCOMPARE(alerts[1].getDisplayType(), Oxa_Alert::SUCCESS);
        // The alert window lists them too.
        QTRY_VERIFY(window.alertList()->model()->rowCount() >= 2);
    }

    void shouldKeepTheColumnLayoutAcrossRestarts()
    {
        const QString file = m_dir.filePath("inventory.ini");
        QString before;
        {
            WorkstationStartup::installOptions(file);
            Oxa_OptionsCoordinator::instance().restoreDefaults();
            WorkstationStartup::applyStoredOptions();
            InventoryExplorerPanel panel;
            QHeaderView* header = panel.view()->header();
            header->setStretchLastSection(false);
            header->resizeSection(3, 233);
            header->moveSection(3, 0);
            header->setSectionHidden(8, true);
            before = headerLayout(panel.view());
            WorkstationStartup::saveOptions();
            Oxa_OptionsCoordinator::instance().setRepository(nullptr);
        }
        Oxa_OptionsCoordinator::instance().restoreDefaults();
        InventoryExplorerPanel fresh;
        fresh.view()->header()->setStretchLastSection(false);
        fresh.applyOptions();
        QVERIFY(headerLayout(fresh.view()) != before); // the defaults, before the file is read
        WorkstationStartup::installOptions(file);
        WorkstationStartup::applyStoredOptions();
        QCOMPARE(headerLayout(fresh.view()), before);
        QVERIFY(before.startsWith("3:233"));
        QVERIFY(before.contains("8h:0"));
        Oxa_OptionsCoordinator::instance().setRepository(nullptr);
        Oxa_OptionsCoordinator::instance().restoreDefaults();
    }

    void shouldLandDraggedMediaWhereTheFlattenProxySays()
    {
        WorkstationWindow window(station());
        station().settle();
        InventoryExplorerPanel* panel = window.inventoryPanel();
        PlaylistPane* pane = window.pane(0);
        auto* flat = pane->flatModel();
        const QString before = column(*flat, 0);
        const QStringList rows = before.split(',');
        // The operator selected flat row 1 (the first item of the first story): media land after it.
        pane->view()->setCurrentIndex(flat->index(1, 0));
        const QString id = SimulatedStationDemo::clipMediaId();
        select(*panel, rowOf(*panel->model(), id));
        const QString slug = panel->model()->index(rowOf(*panel->model(), id), 3).data().toString();
        std::unique_ptr<QMimeData> drag(panel->dragData());
        const auto records = playlist::Oxa_RecordListCodec::decode(drag->data(playlist::mime::INVENTORY_OBJECT));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.last().value("inventoryDropRow"), QStringLiteral("1"));
        // Dropped further down the list, the hint decides: the copy lands as flat row 2.
        QVERIFY(flat->dropMimeData(drag.get(), Qt::CopyAction, 4, 0, QModelIndex()));
        QStringList expected = rows;
        expected.insert(2, slug);
        QCOMPARE(column(*flat, 0), expected.join(','));
        const auto dropped = com::pelk::automation::news::framework::playlist::IItem::dyna_cast(
            pane->model()->nodeAt(pane->treeIndex(flat->index(2, 0))));
        QVERIFY(dropped != xmog_null);
        QCOMPARE(util::toQString(dropped.getItemData().getObjID()), id);
        QCOMPARE(dropped.getItemData().getFormat().getValue(), 5);

        // Without a hint the drop row itself counts.
        panel->setDropRowHint({});
        std::unique_ptr<QMimeData> plain(panel->dragData());
        QVERIFY(!playlist::Oxa_RecordListCodec::decode(plain->data(playlist::mime::INVENTORY_OBJECT))
                     .last()
                     .contains("inventoryDropRow"));
    }

    void shouldIgnoreHostileInventoryPayloads_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QByteArray valid;
        {
            playlist::Oxa_NodeRecordList records{{{"objectId", "CLIP1"}, {"slug", "HOSTILE"}}};
            valid = playlist::Oxa_RecordListCodec::encode(records);
        }
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << valid.left(valid.size() - 3);
        QTest::newRow("garbage") << QByteArray::fromHex("ffffffff") + QByteArray(" not a record list");
        QTest::newRow("huge count") << QByteArray::fromHex("7fffffff00000001");
        QTest::newRow("odd string length") << QByteArray::fromHex("000000010000000100000003414243");
    }

    void shouldIgnoreHostileInventoryPayloads()
    {
        QFETCH(QByteArray, payload);
        WorkstationWindow window(station());
        PlaylistPane* pane = window.pane(0);
        auto* flat = pane->flatModel();
        QAbstractItemModelTester tester(flat, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString before = column(*flat, 0);
        QMimeData data;
        data.setData(playlist::mime::INVENTORY_OBJECT, payload);
        QVERIFY(!flat->dropMimeData(&data, Qt::CopyAction, 2, 0, QModelIndex()));
        QVERIFY(!flat->dropMimeData(&data, Qt::CopyAction, -1, 0, flat->index(0, 0)));
        QCOMPARE(column(*flat, 0), before);
    }
};

QTEST_MAIN(tst_inventory_panel)
#include "tst_inventory_panel.moc"
