// The flatten proxy: pre-order rows kept in step with the source, mapping, drops.

#include "base/Oxa_FlattenProxyModel.h"
#include "playlist/Oxa_RecordListCodec.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

#include <boost/make_shared.hpp>

using pelk::oxa::ui::base::Oxa_FlattenProxyModel;

namespace {

QStandardItem* node(const QString& text, QList<QStandardItem*> children = {})
{
    auto* item = new QStandardItem(text);
    for (QStandardItem* c : children)
        item->appendRow(c);
    return item;
}

// A, A1, A2, B
boost::shared_ptr<QStandardItemModel> sample()
{
    auto model = boost::make_shared<QStandardItemModel>();
    model->appendRow(node("A", {node("A1"), node("A2")}));
    model->appendRow(node("B"));
    return model;
}

QString flat(const QAbstractItemModel& proxy)
{
    QStringList out;
    for (int r = 0; r < proxy.rowCount(); ++r)
        out << proxy.index(r, 0).data().toString();
    return out.join(',');
}

// The source walked afresh, as the proxy's rows must be.
void preOrder(const QAbstractItemModel& model, const QModelIndex& parent, QStringList& out)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex i = model.index(r, 0, parent);
        out << i.data().toString();
        if (model.hasChildren(i))
            preOrder(model, i, out);
    }
}

QString expected(const QAbstractItemModel& model)
{
    QStringList out;
    preOrder(model, QModelIndex(), out);
    return out.join(',');
}

// Records what a drop reaches the source with.
class DropRecorder : public QStandardItemModel
{
public:
    int row = -99;
    QString parentText = "unset";
    bool dropMimeData(const QMimeData*, Qt::DropAction, int r, int, const QModelIndex& parent) override
    {
        row = r;
        parentText = parent.isValid() ? parent.data().toString() : QStringLiteral("root");
        return true;
    }
};

// A source that says a node has children before it has loaded them.
class LazyModel : public QStandardItemModel
{
public:
    bool hasChildren(const QModelIndex& parent) const override
    {
        if (parent.isValid() && parent.data().toString().startsWith("lazy"))
            return true;
        return QStandardItemModel::hasChildren(parent);
    }
};

// A source that keeps some nodes closed: a node whose text starts with "closed" says it has no children
// whatever rows it holds, so neither they nor their subtrees are flat rows.
class ClosedModel : public QStandardItemModel
{
public:
    bool hasChildren(const QModelIndex& parent) const override
    {
        if (parent.isValid() && parent.data().toString().startsWith("closed"))
            return false;
        return QStandardItemModel::hasChildren(parent);
    }
};

// Groups A (A1, A2) and B over a source that records the drop.
boost::shared_ptr<DropRecorder> dropSource()
{
    auto source = boost::make_shared<DropRecorder>();
    source->appendRow(node("A", {node("A1"), node("A2")}));
    source->appendRow(node("B"));
    return source;
}

QMimeData* recordsWithHint(const QString& mime, const QString& hint)
{
    auto* data = new QMimeData;
    pelk::oxa::ui::playlist::Oxa_NodeRecordList records{{{"objectId", "X"}}, {{"objectId", "Y"}}};
    if (!hint.isNull())
        records.last().insert("inventoryDropRow", hint);
    data->setData(mime, pelk::oxa::ui::playlist::Oxa_RecordListCodec::encode(records));
    return data;
}

} // namespace

class tst_Oxa_FlattenProxyModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldListNodesInPreOrder()
    {
        auto source = sample();
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(flat(proxy), QStringLiteral("A,A1,A2,B"));
        const QModelIndex a2 = source->item(0)->child(1)->index();
        QCOMPARE(proxy.mapFromSource(a2).row(), 2);
        QCOMPARE(proxy.mapToSource(proxy.index(2, 0)), a2);
        QCOMPARE(proxy.rowCount(proxy.index(0, 0)), 0);
        QVERIFY(!proxy.parent(proxy.index(1, 0)).isValid());
        QVERIFY(!proxy.index(4, 0).isValid());
        QVERIFY(!proxy.mapToSource(QModelIndex()).isValid());
        QVERIFY(!proxy.mapFromSource(QModelIndex()).isValid());
    }

    void shouldInsertASubtreeInOneNotification()
    {
        auto source = sample();
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
        source->item(0)->appendRow(node("A3", {node("A3a")}));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 3);
        QCOMPARE(inserted.at(0).at(2).toInt(), 4);
        QCOMPARE(flat(proxy), QStringLiteral("A,A1,A2,A3,A3a,B"));
        QCOMPARE(proxy.mapFromSource(source->item(1)->index()).row(), 5);
    }

    void shouldRemoveASubtreeInOneNotification()
    {
        auto source = sample();
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy removed(&proxy, &QAbstractItemModel::rowsAboutToBeRemoved);
        source->removeRow(0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 0);
        QCOMPARE(removed.at(0).at(2).toInt(), 2);
        QCOMPARE(flat(proxy), QStringLiteral("B"));
    }

    void shouldForwardColumnsDataAndHeaders()
    {
        auto source = sample();
        source->setColumnCount(3);
        source->item(0)->child(1)->parent()->setChild(1, 2, new QStandardItem("A2 col 2"));
        source->setHorizontalHeaderLabels({"Slug", "Channel", "Note"});
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(proxy.columnCount(), 3);
        QCOMPARE(proxy.index(2, 2).data().toString(), QStringLiteral("A2 col 2"));
        QCOMPARE(proxy.mapToSource(proxy.index(2, 2)).column(), 2);
        QCOMPARE(proxy.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Channel"));
        QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
        QVERIFY(proxy.setData(proxy.index(3, 0), "B renamed"));
        QCOMPARE(source->item(1)->text(), QStringLiteral("B renamed"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 3);
    }

    void shouldResetWithTheSource()
    {
        auto source = sample();
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        source->clear();
        source->appendRow(node("X", {node("X1")}));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(flat(proxy), QStringLiteral("X,X1"));
    }

    void shouldStayInStepThroughRandomChanges_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 7u, 42u, 99u, 1234u, 20261222u})
            QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
    }

    void shouldStayInStepThroughRandomChanges()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        auto source = boost::make_shared<ClosedModel>();
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        int counter = 0;
        // One node in five is closed: changes below it, and below its hidden children, show nothing.
        const auto name = [&] {
            return QString(random.bounded(5) == 0 ? "closed n%1" : "n%1").arg(++counter);
        };
        std::vector<QStandardItem*> items; // every live item, to pick parents from
        const auto collect = [&] {
            items.clear();
            std::vector<QStandardItem*> pending{source->invisibleRootItem()};
            while (!pending.empty()) {
                QStandardItem* it = pending.back();
                pending.pop_back();
                items.push_back(it);
                for (int r = 0; r < it->rowCount(); ++r)
                    pending.push_back(it->child(r));
            }
        };
        for (int step = 0; step < 400; ++step) {
            collect();
            QStandardItem* parent = items[random.bounded(int(items.size()))];
            const bool insert = parent->rowCount() == 0 || random.bounded(100) < 60;
            if (insert) {
                // A whole subtree at the front, the back or between.
                const int at = random.bounded(parent->rowCount() + 1);
                QList<QStandardItem*> children;
                for (int c = random.bounded(3); c > 0; --c)
                    children << node(name(), {node(name())});
                parent->insertRow(at, node(name(), children));
            } else {
                const int at = random.bounded(parent->rowCount());
                const int n = 1 + random.bounded(qMin(2, parent->rowCount() - at));
                parent->removeRows(at, n);
            }
            QCOMPARE(flat(proxy), expected(*source));
            // Nodes map to their rows and back, wherever the last change was.
            for (int probe = 0; probe < 3 && proxy.rowCount(); ++probe) {
                const int r = random.bounded(proxy.rowCount());
                QCOMPARE(proxy.mapFromSource(proxy.mapToSource(proxy.index(r, 0))).row(), r);
            }
        }
    }

    void shouldRebuildOnMoves()
    {
        // QStringListModel moves rows for real (rowsAboutToBeMoved / rowsMoved).
        auto source = boost::make_shared<QStringListModel>(QStringList{"A", "B", "C", "D"});
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        QVERIFY(source->moveRows(QModelIndex(), 2, 2, QModelIndex(), 0)); // C, D to the front
        QCOMPARE(resets.count(), 1);
        QCOMPARE(flat(proxy), QStringLiteral("C,D,A,B"));
        QVERIFY(source->insertRows(1, 1));
        source->setData(source->index(1), "X");
        QCOMPARE(flat(proxy), expected(*source));
        QCOMPARE(proxy.mapFromSource(source->index(3)).row(), 3);
    }

    void shouldKeepFlatOrderOnLayoutChangeAndStaySound()
    {
        auto source = boost::make_shared<QStandardItemModel>();
        source->appendRow(node("B", {node("B2"), node("B1")}));
        source->appendRow(node("A"));
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        source->sort(0); // layoutChanged: A, B(B1, B2) in the source
        QCOMPARE(flat(proxy), QStringLiteral("B,B2,B1,A")); // the flat order waits for the next reset
        // A structural change now must not use positions computed from the sorted source.
        source->item(1)->appendRow(node("B3"));
        QCOMPARE(flat(proxy), expected(*source));
        source->removeRow(0);
        QCOMPARE(flat(proxy), expected(*source));
    }

    void shouldFollowALazySource()
    {
        auto source = boost::make_shared<LazyModel>();
        source->appendRow(node("lazy folder"));
        source->appendRow(node("after"));
        Oxa_FlattenProxyModel proxy(source);
        QCOMPARE(flat(proxy), QStringLiteral("lazy folder,after"));
        source->item(0)->appendRow(node("loaded"));
        QCOMPARE(flat(proxy), QStringLiteral("lazy folder,loaded,after"));
        QCOMPARE(proxy.mapFromSource(source->item(1)->index()).row(), 2);
        source->item(0)->removeRow(0);
        QCOMPARE(flat(proxy), QStringLiteral("lazy folder,after"));
    }

    void shouldLeaveRowsOfClosedParentsAlone_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("remove a closed parent's first child") << "remove C1";
        QTest::newRow("remove a closed parent's children one by one") << "remove C2, C1";
        QTest::newRow("insert a first child under a closed leaf") << "insert under D";
        QTest::newRow("insert below a hidden child") << "insert under C2";
        QTest::newRow("remove below a hidden child") << "remove C2a";
    }

    void shouldLeaveRowsOfClosedParentsAlone()
    {
        QFETCH(QString, change);
        auto source = boost::make_shared<ClosedModel>();
        source->appendRow(node("A", {node("A1"), node("A2")}));
        source->appendRow(node("closed C", {node("C1"), node("C2", {node("C2a")})}));
        source->appendRow(node("closed D"));
        source->appendRow(node("B"));
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(flat(proxy), QStringLiteral("A,A1,A2,closed C,closed D,B"));
        QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        QStandardItem* c = source->item(1);
        if (change == "remove C1") {
            c->removeRow(0);
        } else if (change == "remove C2, C1") {
            c->removeRow(1);
            c->removeRow(0);
        } else if (change == "insert under D") {
            source->item(2)->appendRow(node("D1"));
        } else if (change == "insert under C2") {
            c->child(1)->insertRow(0, node("C2x"));
        } else if (change == "remove C2a") {
            c->child(1)->removeRow(0);
        }
        QCOMPARE(flat(proxy), QStringLiteral("A,A1,A2,closed C,closed D,B"));
        QCOMPARE(flat(proxy), expected(*source));
        QCOMPARE(inserted.count() + removed.count() + resets.count(), 0);
        QCOMPARE(proxy.mapFromSource(source->item(3)->index()).row(), 5);
        for (int r = 0; r < c->rowCount(); ++r)
            QVERIFY(!proxy.mapFromSource(c->child(r)->index()).isValid());
    }

    void shouldTranslateDropRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("sourceRow");
        QTest::addColumn<QString>("sourceParent");
        QTest::newRow("between A1 and A2") << 2 << 1 << "A";
        QTest::newRow("below A's last child") << 3 << 2 << "A";
        QTest::newRow("above A") << 0 << -1 << "A";
        QTest::newRow("below B") << 4 << 0 << "B";
    }

    void shouldTranslateDropRows()
    {
        QFETCH(int, row);
        QFETCH(int, sourceRow);
        QFETCH(QString, sourceParent);
        auto source = dropSource();
        Oxa_FlattenProxyModel proxy(source);
        QMimeData data;
        QVERIFY(proxy.dropMimeData(&data, Qt::CopyAction, row, 0, QModelIndex()));
        QCOMPARE(source->row, sourceRow);
        QCOMPARE(source->parentText, sourceParent);
    }

    void shouldTakeTheDropRowHintFromTheLastRecord_data()
    {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("sourceRow");
        QTest::addColumn<QString>("sourceParent");
        QTest::newRow("inventory hint 1: drop row 2") << "com.pelk.automation.framework.device.inventory/InventoryObject"
                                                      << "1" << 1 << "A";
        QTest::newRow("playlist hint") << "com.pelk.automation.news.framework.playlist/PlaylistNodes" << "1" << 1 << "A";
        QTest::newRow("hint 0 is ignored") << "com.pelk.automation.framework.device.inventory/InventoryObject" << "0"
                                           << -1 << "A";
        QTest::newRow("hint past the rows is ignored")
            << "com.pelk.automation.framework.device.inventory/InventoryObject" << "9" << -1 << "A";
        QTest::newRow("negative hint is ignored")
            << "com.pelk.automation.framework.device.inventory/InventoryObject" << "-5" << -1 << "A";
        QTest::newRow("hint giving drop row -1 is ignored")
            << "com.pelk.automation.framework.device.inventory/InventoryObject" << "-2" << -1 << "A";
        QTest::newRow("hint at the integer limit is ignored")
            << "com.pelk.automation.framework.device.inventory/InventoryObject" << "2147483647" << -1 << "A";
        QTest::newRow("hint 3: drop below the last row") << "com.pelk.automation.framework.device.inventory/InventoryObject"
                                                         << "3" << 0 << "B";
        QTest::newRow("no number is ignored") << "com.pelk.automation.framework.device.inventory/InventoryObject"
                                              << "two" << -1 << "A";
        QTest::newRow("foreign type") << "text/plain" << "1" << -1 << "A";
    }

    void shouldTakeTheDropRowHintFromTheLastRecord()
    {
        QFETCH(QString, mime);
        QFETCH(QString, hint);
        QFETCH(int, sourceRow);
        QFETCH(QString, sourceParent);
        auto source = dropSource();
        Oxa_FlattenProxyModel proxy(source);
        std::unique_ptr<QMimeData> data(recordsWithHint(mime, hint));
        proxy.dropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex());
        QCOMPARE(source->row, sourceRow);
        QCOMPARE(source->parentText, sourceParent);
    }

    void shouldDropOntoItemsAndIntoEmptyLists()
    {
        auto source = boost::make_shared<DropRecorder>();
        Oxa_FlattenProxyModel empty(source);
        QMimeData data;
        empty.dropMimeData(&data, Qt::CopyAction, 3, 0, QModelIndex());
        QCOMPARE(source->row, 3);
        QCOMPARE(source->parentText, QStringLiteral("root"));
        source->appendRow(node("A", {node("A1")}));
        empty.dropMimeData(&data, Qt::CopyAction, -1, 0, empty.index(1, 0));
        QCOMPARE(source->row, -1);
        QCOMPARE(source->parentText, QStringLiteral("A1"));
    }

    void shouldLetTheSourceEncodeDrags()
    {
        auto source = sample();
        Oxa_FlattenProxyModel proxy(source);
        QCOMPARE(proxy.mimeTypes(), source->mimeTypes());
        std::unique_ptr<QMimeData> data(proxy.mimeData({proxy.index(2, 0)}));
        std::unique_ptr<QMimeData> direct(source->mimeData({source->item(0)->child(1)->index()}));
        QCOMPARE(data->data(source->mimeTypes().first()), direct->data(source->mimeTypes().first()));
    }
};

QTEST_GUILESS_MAIN(tst_Oxa_FlattenProxyModel)
#include "tst_Oxa_FlattenProxyModel.moc"
