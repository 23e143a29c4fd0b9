// The flatten proxy: pre-order rows kept in step with the source, mapping, drops.

#include "base/Oxa_FlattenProxyModel.h"
#include "playlist/Oxa_PlaylistDropHint.h"
#include "playlist/Oxa_RecordListCodec.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

#include <boost/make_shared.hpp>

#include <functional>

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

// A source whose drops insert a node "dropped" where the drop lands.
class InsertingModel : public QStandardItemModel
{
public:
    bool dropMimeData(const QMimeData*, Qt::DropAction, int row, int, const QModelIndex& parent) override
    {
        QStandardItem* at = parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
        at->insertRow(row < 0 ? at->rowCount() : row, new QStandardItem("dropped"));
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

// A tree of named nodes whose indexes point at the node itself (QStandardItemModel's point at the parent),
// with every structural change a tree model can announce: insertions, removals, moves, layout changes
// that reorder or reparent, resets. A node named "closed..." says it has no children.
class TreeModel : public QAbstractItemModel
{
public:
    struct Node
    {
        QString name;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> kids;
    };

    Node root;

    static std::unique_ptr<Node> make(const QString& name)
    {
        auto n = std::make_unique<Node>();
        n->name = name;
        return n;
    }
    Node* nodeOf(const QModelIndex& index) const
    {
        return index.isValid() ? static_cast<Node*>(index.internalPointer()) : const_cast<Node*>(&root);
    }
    static int rowOf(const Node* n)
    {
        const auto& siblings = n->parent->kids;
        for (std::size_t r = 0; r < siblings.size(); ++r) {
            if (siblings[r].get() == n)
                return int(r);
        }
        return -1;
    }
    QModelIndex indexOf(Node* n) const { return n == &root ? QModelIndex() : createIndex(rowOf(n), 0, n); }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        const Node* p = nodeOf(parent);
        if (row < 0 || column != 0 || row >= int(p->kids.size()))
            return QModelIndex();
        return createIndex(row, 0, p->kids[std::size_t(row)].get());
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        Node* p = child.isValid() ? nodeOf(child)->parent : nullptr;
        return !p || p == &root ? QModelIndex() : createIndex(rowOf(p), 0, p);
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.column() > 0 ? 0 : int(nodeOf(parent)->kids.size());
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 1; }
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid() && nodeOf(parent)->name.startsWith("closed"))
            return false;
        return rowCount(parent) > 0;
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        return index.isValid() && role == Qt::DisplayRole ? QVariant(nodeOf(index)->name) : QVariant();
    }

    void insert(Node* parent, int row, std::unique_ptr<Node> subtree)
    {
        beginInsertRows(indexOf(parent), row, row);
        subtree->parent = parent;
        parent->kids.insert(parent->kids.begin() + row, std::move(subtree));
        endInsertRows();
    }
    // n rows made by make() at row, in one insertion (none for n = 0).
    template<typename Make>
    void insertRun(Node* parent, int row, int n, Make make)
    {
        if (n <= 0)
            return;
        beginInsertRows(indexOf(parent), row, row + n - 1);
        std::vector<std::unique_ptr<Node>> run;
        for (int i = 0; i < n; ++i) {
            run.push_back(make());
            run.back()->parent = parent;
        }
        parent->kids.insert(parent->kids.begin() + row, std::make_move_iterator(run.begin()),
                            std::make_move_iterator(run.end()));
        endInsertRows();
    }
    void remove(Node* parent, int row, int count)
    {
        beginRemoveRows(indexOf(parent), row, row + count - 1);
        parent->kids.erase(parent->kids.begin() + row, parent->kids.begin() + row + count);
        endRemoveRows();
    }
    // False where Qt refuses the move (onto itself or into its own subtree).
    bool move(Node* from, int row, int count, Node* to, int destination)
    {
        if (!beginMoveRows(indexOf(from), row, row + count - 1, indexOf(to), destination))
            return false;
        std::vector<std::unique_ptr<Node>> moved;
        for (int i = 0; i < count; ++i)
            moved.push_back(std::move(from->kids[std::size_t(row + i)]));
        from->kids.erase(from->kids.begin() + row, from->kids.begin() + row + count);
        if (from == to && destination > row)
            destination -= count;
        for (auto& m : moved)
            m->parent = to;
        to->kids.insert(to->kids.begin() + destination, std::make_move_iterator(moved.begin()),
                        std::make_move_iterator(moved.end()));
        endMoveRows();
        return true;
    }
    // A layout change: the change rearranges nodes (none is created or destroyed); every persistent
    // index follows its node.
    template<typename Change>
    void relayout(Change change, LayoutChangeHint hint = NoLayoutChangeHint)
    {
        Q_EMIT layoutAboutToBeChanged({}, hint);
        const QModelIndexList before = persistentIndexList();
        change();
        QModelIndexList after;
        for (const QModelIndex& i : before)
            after << createIndex(rowOf(nodeOf(i)), i.column(), nodeOf(i));
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged({}, hint);
    }
    void sortChildren(Node* parent, bool descending)
    {
        relayout([&] {
            std::stable_sort(parent->kids.begin(), parent->kids.end(), [&](const auto& a, const auto& b) {
                return descending ? a->name > b->name : a->name < b->name;
            });
        }, VerticalSortHint);
    }
    // Moves a node under another parent by a layout change rather than a move.
    void reparent(Node* node, Node* to, int destination)
    {
        relayout([&] {
            Node* from = node->parent;
            auto owned = std::move(from->kids[std::size_t(rowOf(node))]);
            from->kids.erase(std::find(from->kids.begin(), from->kids.end(), nullptr));
            owned->parent = to;
            to->kids.insert(to->kids.begin() + std::min(destination, int(to->kids.size())), std::move(owned));
        });
    }
    // An index the model itself would never give: a node at a row that is not its own.
    QModelIndex fakeIndex(int row, Node* n) const { return createIndex(row, 0, n); }
    template<typename Change>
    void resetWith(Change change)
    {
        beginResetModel();
        change();
        endResetModel();
    }
};

// The flat rows are a pre-order walk of the source in which each listed parent's children may come in
// any order (a layout change keeps the order the rows had): every shown node exactly once, each right
// below its parent's subtree, and nothing below a closed node. Empty when so, else what is wrong.
QString misplaced(const Oxa_FlattenProxyModel& proxy)
{
    const QAbstractItemModel& source = *proxy.sourceModel();
    QStringList walk;
    preOrder(source, QModelIndex(), walk);
    if (proxy.rowCount() != walk.size())
        return QString("%1 rows for %2 nodes").arg(proxy.rowCount()).arg(walk.size());
    std::vector<QModelIndex> open; // the chain of listed ancestors of the row being read
    QSet<QPersistentModelIndex> seen;
    for (int r = 0; r < proxy.rowCount(); ++r) {
        const QModelIndex node = proxy.mapToSource(proxy.index(r, 0));
        if (!node.isValid() || node.model() != &source)
            return QString("row %1 maps to nothing").arg(r);
        if (seen.contains(node))
            return QString("row %1 repeats %2").arg(r).arg(node.data().toString());
        seen.insert(node);
        while (!open.empty() && open.back() != node.parent())
            open.pop_back();
        if (open.empty() && node.parent().isValid())
            return QString("row %1 (%2) is not below its parent").arg(r).arg(node.data().toString());
        if (proxy.mapFromSource(node).row() != r)
            return QString("row %1 (%2) maps back to %3").arg(r).arg(node.data().toString()).arg(proxy.mapFromSource(node).row());
        if (source.hasChildren(node))
            open.push_back(node);
    }
    return QString();
}

// Rows a view holds, with the node each showed: empty when every row still held shows its node, else the
// first that does not. Rows no longer held (their node went) leave the list.
using HeldRows = std::vector<std::pair<QPersistentModelIndex, QString>>;
QString heldElsewhere(HeldRows& held)
{
    held.erase(std::remove_if(held.begin(), held.end(), [](const auto& row) { return !row.first.isValid(); }),
               held.end());
    for (const auto& [row, shown] : held) {
        if (row.data().toString() != shown)
            return QString("row %1 shows %2, not %3").arg(row.row()).arg(row.data().toString(), shown);
    }
    return QString();
}

// Groups A (A1, A2) and B over a source that records the drop.
boost::shared_ptr<DropRecorder> dropSource()
{
    auto source = boost::make_shared<DropRecorder>();
    source->appendRow(node("A", {node("A1"), node("A2")}));
    source->appendRow(node("B"));
    return source;
}

// mime "truncated" and "trailing": inventory payloads one byte short, and with bytes after the list.
QMimeData* recordsWithHint(const QString& mime, const QString& hint)
{
    auto* data = new QMimeData;
    pelk::oxa::ui::playlist::Oxa_NodeRecordList records{{{"objectId", "X"}}, {{"objectId", "Y"}}};
    if (!hint.isNull())
        records.last().insert("inventoryDropRow", hint);
    QByteArray bytes = pelk::oxa::ui::playlist::Oxa_RecordListCodec::encode(records);
    const QString inventory = "com.pelk.automation.framework.device.inventory/InventoryObject";
    if (mime == "truncated")
        bytes.chop(1);
    else if (mime == "trailing")
        bytes.append("\0\0\0\x05padding", 11);
    data->setData(mime == "truncated" || mime == "trailing" ? inventory : mime, bytes);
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

    // Every level an only child, deeper than the call stack could hold one frame per level for: the
    // list is built, edited at the bottom and released without recursing.
    void shouldFollowAChainDeeperThanTheStack()
    {
        constexpr int depth = 300000;
        auto source = boost::make_shared<TreeModel>();
        TreeModel::Node* bottom = &source->root;
        for (int i = 0; i < depth; ++i) {
            auto link = TreeModel::make(QString::number(i));
            link->parent = bottom;
            bottom->kids.push_back(std::move(link));
            bottom = bottom->kids.back().get();
        }
        {
            Oxa_FlattenProxyModel proxy(source);
            QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
            QCOMPARE(proxy.rowCount(), depth);
            QCOMPARE(proxy.index(depth - 1, 0).data().toString(), QString::number(depth - 1));
            QCOMPARE(proxy.mapFromSource(source->indexOf(bottom->parent)).row(), depth - 2);
            source->insert(bottom, 0, TreeModel::make("leaf"));
            source->insert(bottom, 1, TreeModel::make("second leaf"));
            QCOMPARE(proxy.rowCount(), depth + 2);
            QCOMPARE(proxy.index(depth + 1, 0).data().toString(), QStringLiteral("second leaf"));
            source->remove(bottom->parent, 0, 1); // the last link with its leaves
            QCOMPARE(proxy.rowCount(), depth - 1);
            QCOMPARE(proxy.index(depth - 2, 0).data().toString(), QString::number(depth - 2));
        }
        // The test's own tree frees its nodes recursively: unlink them one by one.
        std::unique_ptr<TreeModel::Node> link = std::move(source->root.kids.front());
        source->root.kids.clear();
        while (link) {
            std::unique_ptr<TreeModel::Node> next = link->kids.empty() ? nullptr : std::move(link->kids.front());
            link = std::move(next);
        }
    }

    // A list longer than the rows the proxy remembers between changes, read in order, backwards and at
    // random: every row maps to the node shown there, and back.
    void shouldMapRowsInAnyOrderInALongList()
    {
        auto source = boost::make_shared<QStandardItemModel>();
        for (int s = 0; s < 1500; ++s) {
            QStandardItem* story = node(QString("S%1").arg(s));
            for (int i = 0; i < s % 13; ++i)
                story->appendRow(node(QString("S%1.%2").arg(s).arg(i)));
            source->appendRow(story);
        }
        Oxa_FlattenProxyModel proxy(source);
        QStringList walk;
        preOrder(*source, QModelIndex(), walk);
        QCOMPARE(proxy.rowCount(), walk.size());
        QVERIFY(walk.size() > 10000);
        QRandomGenerator random(7);
        int wrong = 0;
        for (int pass = 0; pass < 3; ++pass) {
            for (int k = 0; k < walk.size(); ++k) {
                const int r = pass == 0 ? k : pass == 1 ? walk.size() - 1 - k : random.bounded(walk.size());
                const QModelIndex s = proxy.mapToSource(proxy.index(r, 0));
                if (s.data().toString() != walk[r] || proxy.mapFromSource(s).row() != r)
                    ++wrong;
            }
        }
        QCOMPARE(wrong, 0);
    }

    void shouldFindNodesBelowAParentWhoseRowsChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("depth"); // of the link whose rows change
        for (int depth : {3, 30}) {
            for (const char* change : {"insert before the path", "remove before the path", "insert after the path",
                                       "remove after the path", "insert at the top"})
                QTest::addRow("%s at depth %d", change, depth) << QString(change) << depth;
        }
    }

    // A chain of links, each with a leaf after the next link. The path to the deepest link is looked up,
    // then rows change under one link, the deepest link looked up again as the change begins: every node
    // is found where it is after the change, those below the change too.
    void shouldFindNodesBelowAParentWhoseRowsChanged()
    {
        QFETCH(QString, change);
        QFETCH(int, depth);
        constexpr int links = 50;
        auto source = boost::make_shared<QStandardItemModel>();
        std::vector<QStandardItem*> link;
        QStandardItem* parent = source->invisibleRootItem();
        for (int i = 0; i < links; ++i) {
            link.push_back(node(QString("L%1").arg(i)));
            parent->appendRow(link.back());
            parent->appendRow(node(QString("L%1 leaf").arg(i)));
            parent = link.back();
        }
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStandardItem* at = link[static_cast<std::size_t>(depth)];
        if (change == "remove before the path" || change == "remove after the path")
            at->insertRow(change == "remove before the path" ? 0 : at->rowCount(), node("X"));
        QCOMPARE(proxy.mapFromSource(link.back()->index()).data().toString(), QStringLiteral("L49"));
        // As a view noting where its rows are before they move.
        const auto lookUp = [&] { proxy.mapFromSource(link.back()->index()); };
        connect(&proxy, &QAbstractItemModel::rowsAboutToBeInserted, this, lookUp);
        connect(&proxy, &QAbstractItemModel::rowsAboutToBeRemoved, this, lookUp);
        if (change == "insert before the path")
            at->insertRow(0, node("X", {node("X1")}));
        else if (change == "remove before the path")
            at->removeRow(0);
        else if (change == "insert after the path")
            at->appendRow(node("X"));
        else if (change == "remove after the path")
            at->removeRow(at->rowCount() - 1);
        else if (change == "insert at the top")
            source->insertRow(0, node("X"));
        QStringList walk;
        preOrder(*source, QModelIndex(), walk);
        int wrong = 0;
        for (int i = links - 1; i >= 0; --i) {
            const QModelIndex found = proxy.mapFromSource(link[static_cast<std::size_t>(i)]->index());
            if (found.row() != walk.indexOf(QString("L%1").arg(i)) || found.data().toString() != QString("L%1").arg(i))
                ++wrong;
        }
        QCOMPARE(wrong, 0);
        QCOMPARE(misplaced(proxy), QString());
    }

    // Something connected to the source ahead of the proxy reads the list while the source's reset
    // is ending: the rows it reads are those of before, but none reaches a node the reset destroyed.
    void shouldKeepNoIndexOfTheSourceThroughItsReset()
    {
        auto source = boost::make_shared<TreeModel>();
        source->insert(&source->root, 0, TreeModel::make("A"));
        source->insert(source->root.kids[0].get(), 0, TreeModel::make("A1"));
        source->insert(source->root.kids[0].get(), 1, TreeModel::make("A2"));
        source->insert(&source->root, 1, TreeModel::make("B"));
        std::unique_ptr<Oxa_FlattenProxyModel> proxy;
        QStringList seen;
        QObject::connect(source.get(), &QAbstractItemModel::modelReset, [&] {
            for (int r = 0; r < proxy->rowCount(); ++r)
                seen << proxy->index(r, 0).data().toString();
        });
        proxy = std::make_unique<Oxa_FlattenProxyModel>(source);
        QAbstractItemModelTester tester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(flat(*proxy), QStringLiteral("A,A1,A2,B")); // every row's source index read
        source->resetWith([&] { source->root.kids.erase(source->root.kids.begin()); }); // A, A1, A2 freed
        QCOMPARE(seen.size(), 4);
        for (const QString& name : std::as_const(seen))
            QVERIFY2(name.isEmpty() || name == QStringLiteral("B"), qPrintable(name));
        QCOMPARE(flat(*proxy), QStringLiteral("B"));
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
        bool sorted = false; // the flat order is the source's pre-order until the first sort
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
            if (random.bounded(40) == 0) {
                // A sort keeps the flat order; the edits after it are followed all the same.
                const QString before = flat(proxy);
                source->sort(0, random.bounded(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
                QCOMPARE(flat(proxy), before);
                sorted = true;
            }
            QCOMPARE(misplaced(proxy), QString());
            if (!sorted)
                QCOMPARE(flat(proxy), expected(*source));
            // Nodes map to their rows and back, wherever the last change was.
            for (int probe = 0; probe < 3 && proxy.rowCount(); ++probe) {
                const int r = random.bounded(proxy.rowCount());
                QCOMPARE(proxy.mapFromSource(proxy.mapToSource(proxy.index(r, 0))).row(), r);
            }
        }
    }

    void shouldStayInStepThroughEveryKindOfChange_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 40; ++seed)
            QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
    }

    // Insertions, removals, moves, sorts, reparenting layout changes and resets in random order, checked
    // after each against a fresh walk of the source, with views' persistent rows following their nodes.
    void shouldStayInStepThroughEveryKindOfChange()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        // No tester on this source: its closed nodes hold rows while saying they have no children.
        auto source = boost::make_shared<TreeModel>();
        int counter = 0;
        const auto name = [&] { return QString(random.bounded(6) == 0 ? "closed n%1" : "n%1").arg(++counter); };
        const auto subtree = [&] {
            auto top = TreeModel::make(name());
            for (int c = random.bounded(4); c > 0; --c) {
                auto child = TreeModel::make(name());
                if (random.bounded(2))
                    child->kids.push_back(TreeModel::make(name()));
                for (auto& k : child->kids)
                    k->parent = child.get();
                child->parent = top.get();
                top->kids.push_back(std::move(child));
            }
            return top;
        };
        for (int i = 0; i < 5; ++i)
            source->insert(&source->root, i, subtree());
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);

        std::vector<TreeModel::Node*> nodes;
        const auto collect = [&] {
            nodes.clear();
            std::vector<TreeModel::Node*> pending{&source->root};
            while (!pending.empty()) {
                TreeModel::Node* n = pending.back();
                pending.pop_back();
                nodes.push_back(n);
                for (auto& k : n->kids)
                    pending.push_back(k.get());
            }
        };
        // Rows a view holds (its selection, its current row), each with the node it showed.
        std::vector<std::pair<QPersistentModelIndex, QPersistentModelIndex>> held;
        bool reordered = false;
        for (int step = 0; step < 300; ++step) {
            while (held.size() < 6 && proxy.rowCount() > 0) {
                const QModelIndex row = proxy.index(random.bounded(proxy.rowCount()), 0);
                held.emplace_back(row, proxy.mapToSource(row));
            }
            collect();
            TreeModel::Node* parent = nodes[random.bounded(int(nodes.size()))];
            const int rows = int(parent->kids.size());
            const int what = random.bounded(100);
            const int resetsBefore = int(resets.count());
            QString flatBefore = flat(proxy);
            bool layout = false;
            if (what < 40 || rows == 0) {
                source->insert(parent, random.bounded(rows + 1), subtree());
            } else if (what < 70) {
                const int at = random.bounded(rows);
                source->remove(parent, at, 1 + random.bounded(qMin(3, rows - at)));
            } else if (what < 78) {
                TreeModel::Node* to = nodes[random.bounded(int(nodes.size()))];
                const int at = random.bounded(rows);
                source->move(parent, at, 1, to, random.bounded(int(to->kids.size()) + 1));
            } else if (what < 90) {
                source->sortChildren(parent, random.bounded(2));
                layout = true;
            } else if (what < 96 && parent != &source->root) {
                // Reparent somewhere outside its own subtree (or leave it where it is).
                TreeModel::Node* to = nodes[random.bounded(int(nodes.size()))];
                bool inside = false;
                for (TreeModel::Node* n = to; n; n = n->parent)
                    inside = inside || n == parent;
                if (!inside) {
                    source->reparent(parent, to, random.bounded(int(to->kids.size()) + 1));
                    reordered = true; // the rows are read again in the source's order: some may move
                    flatBefore.clear();
                }
                layout = true;
            } else if (what < 98) {
                source->resetWith([&] { source->root.kids.erase(source->root.kids.begin()); });
            } else {
                source->resetWith([] {});
            }
            if (layout && !flatBefore.isEmpty()) {
                QCOMPARE(flat(proxy), flatBefore); // a sort keeps the flat order
                reordered = true;
            }
            if (int(resets.count()) != resetsBefore)
                reordered = false;
            QCOMPARE(misplaced(proxy), QString());
            if (!reordered)
                QCOMPARE(flat(proxy), expected(*source));
            // Unless the proxy was reset, every held row still shows its node, or is gone with it.
            const bool wasReset = int(resets.count()) != resetsBefore;
            for (auto it = held.begin(); it != held.end();) {
                if (wasReset) {
                    QVERIFY(!it->first.isValid());
                } else if (!it->second.isValid() || !proxy.mapFromSource(it->second).isValid()) {
                    QVERIFY(!it->first.isValid());
                } else {
                    QVERIFY(it->first.isValid());
                    QCOMPARE(proxy.mapToSource(it->first), QModelIndex(it->second));
                }
                it = it->first.isValid() ? std::next(it) : held.erase(it);
            }
        }
    }

    void shouldStayInStepInALongFlatList_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {3u, 17u, 2026u})
            QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
    }

    // Thousands of siblings, with runs of rows in and out and moved in one go (across the places where
    // the proxy splits its bookkeeping), some of them parents: checked against a fresh walk each time,
    // held rows following their nodes.
    void shouldStayInStepInALongFlatList()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        auto source = boost::make_shared<TreeModel>();
        int counter = 0;
        const auto fresh = [&] {
            auto n = TreeModel::make(QString("n%1").arg(++counter));
            if (random.bounded(8) == 0) {
                n->kids.push_back(TreeModel::make(QString("n%1").arg(++counter)));
                n->kids.back()->parent = n.get();
            }
            return n;
        };
        const auto insertRun = [&](int at, int n) {
            source->insertRun(&source->root, at, n, fresh);
        };
        insertRun(0, 3000);
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        HeldRows held;
        for (int step = 0; step < 40; ++step) {
            while (held.size() < 20) {
                const QModelIndex row = proxy.index(random.bounded(proxy.rowCount()), 0);
                held.emplace_back(row, row.data().toString());
            }
            const int rows = int(source->root.kids.size());
            const int what = random.bounded(4);
            if (what == 0 || rows < 100) {
                insertRun(random.bounded(rows + 1), 1 + random.bounded(random.bounded(2) ? 5 : 1500));
            } else if (what == 1) {
                const int at = random.bounded(rows);
                source->remove(&source->root, at, 1 + random.bounded(qMin(rows - at, random.bounded(2) ? 5 : 1500)));
            } else if (what == 2) {
                const int at = random.bounded(rows);
                const int n = 1 + random.bounded(qMin(rows - at, 1200));
                int to = random.bounded(rows + 1);
                if (to >= at && to <= at + n)
                    to = 0;
                if (to != 0 || at != 0)
                    QVERIFY(source->move(&source->root, at, n, &source->root, to));
            } else {
                // Into and out of a node's children.
                TreeModel::Node* parent = source->root.kids[std::size_t(random.bounded(rows))].get();
                if (random.bounded(2) && rows > 10) {
                    const int at = random.bounded(rows - 5);
                    if (source->root.kids[std::size_t(at)].get() != parent
                        && source->root.kids[std::size_t(at + 1)].get() != parent)
                        QVERIFY(source->move(&source->root, at, 1, parent, int(parent->kids.size())));
                } else {
                    source->insert(parent, int(parent->kids.size()), fresh());
                }
            }
            QCOMPARE(flat(proxy), expected(*source));
            QCOMPARE(misplaced(proxy), QString());
            QCOMPARE(heldElsewhere(held), QString());
        }
        QCOMPARE(resets.count(), 0);
    }

    void shouldFollowEditsToALongListAfterASort_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("reversed"); // the sort turns the list round: runs stay runs
        for (quint32 seed : {5u, 61u, 2027u}) {
            QTest::newRow(qPrintable(QString("shuffled, seed %1").arg(seed))) << seed << false;
            QTest::newRow(qPrintable(QString("reversed, seed %1").arg(seed))) << seed << true;
        }
    }

    // Thousands of sorted siblings keep their listed order through single rows and long runs in and out:
    // a new row is listed right after its source predecessor, and removed rows leave in as many runs as
    // they are listed in. Checked against a list kept by hand, with held rows following their nodes.
    void shouldFollowEditsToALongListAfterASort()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, reversed);
        QRandomGenerator random(seed);
        auto source = boost::make_shared<QStandardItemModel>();
        int counter = 0;
        const auto fresh = [&] {
            auto* item = node(QString("n%1").arg(++counter, 6, 10, QChar('0')));
            // Shuffled, but the first row stays first.
            item->setData(reversed ? counter : counter == 1 ? -1 : random.bounded(100000), Qt::UserRole);
            if (random.bounded(6) == 0)
                item->appendRow(node(QString("c%1").arg(counter)));
            return item;
        };
        QList<QStandardItem*> rows;
        for (int i = 0; i < 3000; ++i)
            rows << fresh();
        source->invisibleRootItem()->appendRows(rows);
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        source->setSortRole(Qt::UserRole);
        source->sort(0, reversed ? Qt::DescendingOrder : Qt::AscendingOrder);
        QStringList listed; // the top-level nodes in listed order: as before the sort
        for (int r = 0; r < 3000; ++r)
            listed << QString("n%1").arg(r + 1, 6, 10, QChar('0'));
        const auto topLevel = [&] {
            QStringList out;
            for (int r = 0; r < proxy.rowCount(); ++r) {
                const QModelIndex i = proxy.mapToSource(proxy.index(r, 0));
                if (!i.parent().isValid())
                    out << i.data().toString();
            }
            return out;
        };
        QCOMPARE(topLevel(), listed);
        HeldRows held;
        for (int step = 0; step < 40; ++step) {
            while (held.size() < 20) {
                const QModelIndex row = proxy.index(random.bounded(proxy.rowCount()), 0);
                held.emplace_back(row, row.data().toString());
            }
            const int count = source->rowCount();
            const int sizes[] = {4, 4, 300, 1500};
            // First a run right after the first row, which fills the first of the blocks the proxy keeps
            // the order in, and more.
            const int n = step == 0 ? 257 : 1 + random.bounded(sizes[random.bounded(4)]);
            if (step == 0 || random.bounded(2) || count < 2000) {
                const int at = step == 0 ? 1 : random.bounded(count + 1);
                const int after = at == 0 ? -1 : int(listed.indexOf(source->item(at - 1)->text()));
                QList<QStandardItem*> added;
                QStringList names;
                for (int i = 0; i < n; ++i) {
                    added << fresh();
                    names << added.back()->text();
                }
                if (n == 1)
                    source->insertRow(at, added.front());
                else
                    source->invisibleRootItem()->insertRows(at, added);
                for (int i = 0; i < n; ++i)
                    listed.insert(after + 1 + i, names[i]);
            } else {
                // Shuffled rows are listed far apart: each of them leaves on its own.
                const int at = random.bounded(count);
                const int k = qMin(reversed ? n : qMin(n, 40), count - at);
                for (int r = at; r < at + k; ++r)
                    listed.removeOne(source->item(r)->text());
                source->removeRows(at, k);
            }
            QCOMPARE(topLevel(), listed);
            QCOMPARE(misplaced(proxy), QString());
            QCOMPARE(heldElsewhere(held), QString());
        }
        QCOMPARE(resets.count(), 0);
    }

    void shouldPassAStringListMoveOnWithoutAReset()
    {
        // QStringListModel moves rows for real (rowsAboutToBeMoved / rowsMoved).
        auto source = boost::make_shared<QStringListModel>(QStringList{"A", "B", "C", "D"});
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        QSignalSpy moves(&proxy, &QAbstractItemModel::rowsMoved);
        const QPersistentModelIndex a(proxy.index(0, 0));
        const QPersistentModelIndex d(proxy.index(3, 0));
        QVERIFY(source->moveRows(QModelIndex(), 2, 2, QModelIndex(), 0)); // C, D to the front
        QCOMPARE(resets.count(), 0);
        QCOMPARE(moves.count(), 1);
        QCOMPARE(flat(proxy), QStringLiteral("C,D,A,B"));
        QCOMPARE(a.row(), 2);
        QCOMPARE(d.row(), 1);
        QVERIFY(source->insertRows(1, 1));
        source->setData(source->index(1), "X");
        QCOMPARE(flat(proxy), expected(*source));
        QCOMPARE(proxy.mapFromSource(source->index(3)).row(), 3);
    }

    void shouldPassMovesOnAsMoves_data()
    {
        // Over A (A1, A2, A3 (A31)), B (B1), C, "closed D" (D1), E, "closed F": the moved rows (their
        // parent's path of source rows, the first row, how many), where to and at which row; whether the
        // proxy moves flat rows (else the list is read again in a layout change).
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("to");
        QTest::addColumn<int>("destination");
        QTest::addColumn<bool>("sortFirst");
        QTest::addColumn<bool>("flatRowsMove");
        using L = QList<int>;
        QTest::newRow("a child down among its siblings") << L{0} << 0 << 1 << L{0} << 3 << false << true;
        QTest::newRow("two children up") << L{0} << 1 << 2 << L{0} << 0 << false << true;
        QTest::newRow("a subtree to the front") << L{} << 1 << 1 << L{} << 0 << false << true;
        QTest::newRow("a top-level subtree down") << L{} << 0 << 1 << L{} << 4 << false << true;
        QTest::newRow("to another parent") << L{0} << 0 << 1 << L{1} << 1 << false << true;
        QTest::newRow("into a leaf") << L{0} << 0 << 2 << L{2} << 0 << false << true;
        QTest::newRow("into a leaf, where the rows were") << L{} << 1 << 1 << L{0, 2, 0} << 0 << false << false;
        QTest::newRow("to the end of the previous sibling") << L{} << 1 << 1 << L{0} << 3 << false << false;
        QTest::newRow("out of a subtree to the end") << L{0, 2} << 0 << 1 << L{} << 6 << false << true;
        QTest::newRow("into a leaf that stays closed") << L{0} << 0 << 1 << L{5} << 0 << false << true;
        QTest::newRow("into a closed node") << L{0} << 0 << 1 << L{3} << 0 << false << false;
        QTest::newRow("out of a closed node") << L{3} << 0 << 1 << L{} << 0 << false << false;
        QTest::newRow("after a sort") << L{0} << 0 << 1 << L{1} << 0 << true << false;
    }

    // Every held row keeps showing its node (or goes with it where it is no longer listed), against a
    // fresh walk of the source, with no reset.
    void shouldPassMovesOnAsMoves()
    {
        QFETCH(QList<int>, from);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QList<int>, to);
        QFETCH(int, destination);
        QFETCH(bool, sortFirst);
        QFETCH(bool, flatRowsMove);
        auto source = boost::make_shared<TreeModel>();
        const auto add = [&](TreeModel::Node* parent, const QString& name) {
            source->insert(parent, int(parent->kids.size()), TreeModel::make(name));
            return parent->kids.back().get();
        };
        TreeModel::Node* a = add(&source->root, "A");
        add(a, "A1");
        add(a, "A2");
        add(add(a, "A3"), "A31");
        add(add(&source->root, "B"), "B1");
        add(&source->root, "C");
        add(add(&source->root, "closed D"), "D1");
        add(&source->root, "E");
        add(&source->root, "closed F");
        const auto nodeAt = [&](const QList<int>& rows) {
            TreeModel::Node* n = &source->root;
            for (int r : rows)
                n = n->kids[std::size_t(r)].get();
            return n;
        };
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (sortFirst)
            source->sortChildren(a, true);
        std::vector<std::pair<QPersistentModelIndex, QString>> held;
        for (int r = 0; r < proxy.rowCount(); ++r)
            held.emplace_back(proxy.index(r, 0), proxy.index(r, 0).data().toString());
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        QSignalSpy moves(&proxy, &QAbstractItemModel::rowsMoved);
        QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
        QVERIFY(source->move(nodeAt(from), first, count, nodeAt(to), destination));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(moves.count(), flatRowsMove ? 1 : 0);
        QCOMPARE(misplaced(proxy), QString());
        if (!sortFirst)
            QCOMPARE(flat(proxy), expected(*source));
        else
            QCOMPARE(layouts.count(), 1); // the list read again, the views' rows following their nodes
        const QStringList listed = flat(proxy).split(',');
        for (const auto& [row, name] : held) {
            // Only rows that went below a closed node left the list.
            QCOMPARE(row.isValid(), listed.contains(name));
            if (row.isValid())
                QCOMPARE(row.data().toString(), name);
        }
    }

    void shouldKeepTheFlatOrderThroughASortAndFollowEditsAfterIt()
    {
        auto source = boost::make_shared<QStandardItemModel>();
        source->appendRow(node("B", {node("B2"), node("B1")}));
        source->appendRow(node("A"));
        source->appendRow(node("C", {node("C1")}));
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
        const QPersistentModelIndex b1(proxy.index(2, 0));
        const QPersistentModelIndex a(proxy.index(3, 0));
        source->sort(0); // the source now reads A, B (B1, B2), C (C1)
        QCOMPARE(layouts.count(), 1);
        QCOMPARE(flat(proxy), QStringLiteral("B,B2,B1,A,C,C1")); // the rows stay where they were
        QCOMPARE(proxy.mapFromSource(source->item(0)->index()).row(), 3);
        QCOMPARE(proxy.mapToSource(proxy.index(2, 0)), source->item(1)->child(0)->index());
        QCOMPARE(misplaced(proxy), QString());

        // New rows are listed after the node that precedes them in the source, or first.
        QStandardItem* b = source->item(1);
        b->appendRow(node("B3"));
        QCOMPARE(flat(proxy), QStringLiteral("B,B2,B3,B1,A,C,C1"));
        b->insertRow(0, node("B0"));
        QCOMPARE(flat(proxy), QStringLiteral("B,B0,B2,B3,B1,A,C,C1"));
        QCOMPARE(misplaced(proxy), QString());
        // Source rows 1 and 2 (B1, B2) are listed apart: each run goes on its own.
        QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
        b->removeRows(1, 2);
        QCOMPARE(removed.count(), 2);
        QCOMPARE(flat(proxy), QStringLiteral("B,B0,B3,A,C,C1"));
        QCOMPARE(misplaced(proxy), QString());
        source->item(0)->appendRow(node("A1"));
        source->removeRow(2); // C
        QCOMPARE(flat(proxy), QStringLiteral("B,B0,B3,A,A1"));
        QCOMPARE(misplaced(proxy), QString());

        QCOMPARE(resets.count(), 0);
        QVERIFY(!b1.isValid());
        QCOMPARE(a.row(), 3);
        QCOMPARE(a.data().toString(), QStringLiteral("A"));
    }

    // An item sorting its own children (and theirs) reorders its subtree only: the flat order stays, the
    // rows inside and outside it keep their nodes, and later edits there land after their source
    // predecessors.
    void shouldFollowAnItemSortingItsChildren()
    {
        auto source = boost::make_shared<QStandardItemModel>();
        source->appendRow(node("A", {node("A1"), node("A2")}));
        source->appendRow(node("B", {node("B1", {node("B1b"), node("B1a")}), node("B3"), node("B2")}));
        source->appendRow(node("C", {node("C2"), node("C1")}));
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        source->item(2)->sortChildren(0); // C: C1, C2 in the source
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        const QString before = flat(proxy);
        QCOMPARE(before, QStringLiteral("A,A1,A2,B,B1,B1b,B1a,B3,B2,C,C2,C1"));
        std::vector<std::pair<QPersistentModelIndex, QString>> held;
        for (int r = 0; r < proxy.rowCount(); ++r)
            held.emplace_back(proxy.index(r, 0), proxy.index(r, 0).data().toString());
        QStandardItem* b = source->item(1);
        b->sortChildren(0); // B1 (B1a, B1b), B2, B3 in the source
        QCOMPARE(flat(proxy), before);
        QCOMPARE(misplaced(proxy), QString());
        for (const auto& [row, name] : held)
            QCOMPARE(row.data().toString(), name);
        for (int r = 0; r < proxy.rowCount(); ++r)
            QCOMPARE(proxy.mapFromSource(proxy.mapToSource(proxy.index(r, 0))).row(), r);

        b->insertRow(2, node("B2x")); // after B2 in the source
        b->child(0)->insertRow(1, node("B1ax")); // after B1a
        source->item(2)->insertRow(0, node("C0")); // first under C
        QCOMPARE(flat(proxy), QStringLiteral("A,A1,A2,B,B1,B1b,B1a,B1ax,B3,B2,B2x,C,C0,C2,C1"));
        QCOMPARE(misplaced(proxy), QString());
        QCOMPARE(resets.count(), 0);
    }

    void shouldReadTheSourceAfreshWhenALayoutChangeMovesNodesBetweenParents()
    {
        auto source = boost::make_shared<TreeModel>();
        QAbstractItemModelTester sourceTester(source.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        source->insert(&source->root, 0, TreeModel::make("A"));
        source->insert(source->root.kids[0].get(), 0, TreeModel::make("A1"));
        source->insert(&source->root, 1, TreeModel::make("B"));
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QPersistentModelIndex a1(proxy.index(1, 0));
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        source->reparent(source->root.kids[0]->kids[0].get(), source->root.kids[1].get(), 0);
        QCOMPARE(flat(proxy), QStringLiteral("A,B,A1"));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(a1.row(), 2);
        QCOMPARE(a1.data().toString(), QStringLiteral("A1"));
    }

    // A QStandardItemModel whose "sort" also moved an item to another parent (a subclass regrouping
    // its rows quietly): the items are not where their parents were, so the list is read afresh and the
    // views' rows follow their nodes.
    void shouldReadAStandardModelAfreshWhenASortRegroupedIt()
    {
        auto source = boost::make_shared<QStandardItemModel>();
        source->appendRow(node("A", {node("A1"), node("A2")}));
        source->appendRow(node("B", {node("B1")}));
        source->appendRow(node("C"));
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QPersistentModelIndex b(proxy.index(3, 0));
        const QPersistentModelIndex a2(proxy.index(2, 0));
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        Q_EMIT source->layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        {
            const QSignalBlocker quiet(source.get());
            source->item(1)->appendRow(source->item(0)->takeRow(1));
        }
        Q_EMIT source->layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        QCOMPARE(flat(proxy), QStringLiteral("A,A1,B,B1,A2,C"));
        QCOMPARE(misplaced(proxy), QString());
        QCOMPARE(resets.count(), 0);
        QCOMPARE(b.row(), 2);
        QCOMPARE(b.data().toString(), QStringLiteral("B"));
        QVERIFY(!a2.isValid()); // its item left its row: the source has no index that followed it
    }

    void shouldReadTheSourceAfreshWhenItGrewWhileSorting_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::newRow("QStandardItemModel") << true;
        QTest::newRow("tree model") << false;
    }

    // A source that files a row while it sorts, told as an insertion inside the sort: the list grew
    // under what was noted before the sort, so it is read afresh, and the views' rows (moved down by
    // the insertion) follow their nodes.
    void shouldReadTheSourceAfreshWhenItGrewWhileSorting()
    {
        QFETCH(bool, standard);
        boost::shared_ptr<QAbstractItemModel> source;
        std::function<void()> file;
        std::function<void()> sort;
        if (standard) {
            auto model = sample(); // A (A1, A2), B (B1)
            model->item(1)->appendRow(node("B1"));
            file = [model] { model->item(0)->insertRow(0, node("A0")); };
            sort = [model] { model->sort(0, Qt::DescendingOrder); };
            source = model;
        } else {
            auto model = boost::make_shared<TreeModel>();
            model->insert(&model->root, 0, TreeModel::make("A"));
            model->insert(model->root.kids[0].get(), 0, TreeModel::make("A1"));
            model->insert(model->root.kids[0].get(), 1, TreeModel::make("A2"));
            model->insert(&model->root, 1, TreeModel::make("B"));
            model->insert(model->root.kids[1].get(), 0, TreeModel::make("B1"));
            TreeModel* m = model.get();
            file = [m] { m->insert(m->root.kids[0].get(), 0, TreeModel::make("A0")); };
            sort = [m] { m->sortChildren(&m->root, true); };
            source = model;
        }
        Oxa_FlattenProxyModel proxy(source);
        // The insertion nests inside the proxy's layout change, which the tester reports: warnings only.
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
        const QPersistentModelIndex a2(proxy.index(2, 0));
        const QPersistentModelIndex b(proxy.index(3, 0));
        const QPersistentModelIndex b1(proxy.index(4, 0)); // an only child
        bool filed = false;
        QObject::connect(source.get(), &QAbstractItemModel::layoutAboutToBeChanged, [&] {
            if (!std::exchange(filed, true))
                file();
        });
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        sort();
        QCOMPARE(flat(proxy), expected(*source));
        QCOMPARE(misplaced(proxy), QString());
        QCOMPARE(resets.count(), 0);
        QCOMPARE(a2.data().toString(), QStringLiteral("A2"));
        QCOMPARE(b.data().toString(), QStringLiteral("B"));
        QCOMPARE(b1.data().toString(), QStringLiteral("B1"));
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

    void shouldAnnounceAFirstColumnChangeAsRowChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("othersKept"); // A and B are still the nodes they were
        QTest::newRow("first column removed under A") << "remove under A" << "A,A1 second,A1 second a,A1 second b,B" << true;
        QTest::newRow("first column inserted under A") << "insert under A" << "A,A0,A0a,A0b,B" << true;
        QTest::newRow("every column removed under A") << "none under A" << "A,B" << true;
        QTest::newRow("second column removed under A") << "second under A" << "A,A1,A1a,B" << true;
        QTest::newRow("first column removed at the top level") << "remove at the top" << "A second,A second a,B second" << false;
    }

    // The first column holds the nodes: where it changes under a listed parent, the parent's children
    // (and their subtrees) are others. Their rows go and the new ones come, without a reset: the views
    // keep the rows of every other node.
    void shouldAnnounceAFirstColumnChangeAsRowChanges()
    {
        QFETCH(QString, change);
        QFETCH(QString, after);
        QFETCH(bool, othersKept);
        auto source = boost::make_shared<QStandardItemModel>();
        QStandardItem* a = node("A");
        a->appendRow({node("A1", {node("A1a")}), node("A1 second", {node("A1 second a"), node("A1 second b")})});
        source->appendRow({a, node("A second", {node("A second a")})});
        source->appendRow({node("B"), node("B second")});
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(flat(proxy), QStringLiteral("A,A1,A1a,B"));
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelAboutToBeReset);
        const QPersistentModelIndex heldA(proxy.index(0, 0));
        const QPersistentModelIndex heldB(proxy.index(3, 0));
        if (change == "remove under A")
            a->removeColumn(0);
        else if (change == "insert under A")
            a->insertColumn(0, {node("A0", {node("A0a"), node("A0b")})});
        else if (change == "none under A")
            a->setColumnCount(0);
        else if (change == "second under A")
            a->removeColumn(1);
        else if (change == "remove at the top")
            source->removeColumn(0);
        QCOMPARE(misplaced(proxy), QString());
        QCOMPARE(flat(proxy), expected(*source));
        QCOMPARE(flat(proxy), after);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(heldA.isValid() && heldB.isValid(), othersKept);
        if (othersKept) {
            QCOMPARE(heldA.data().toString(), QStringLiteral("A"));
            QCOMPARE(heldB.data().toString(), QStringLiteral("B"));
            QCOMPARE(heldB.row(), proxy.rowCount() - 1);
        }
    }

    void shouldLandDropsWhereDroppedAfterASort_data()
    {
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<int>("row");
        for (bool sorted : {false, true}) {
            for (int row = 1; row <= 4; ++row)
                QTest::newRow(qPrintable(QString("%1 row %2").arg(sorted ? "sorted" : "unsorted").arg(row)))
                    << sorted << row;
        }
    }

    // A (A1, A2, A3) sorted by keys 3, 2, 1 keeps its listed order: the dropped node shows at the row it
    // was dropped on all the same, and the rows views hold keep their nodes.
    void shouldLandDropsWhereDroppedAfterASort()
    {
        QFETCH(bool, sorted);
        QFETCH(int, row);
        auto source = boost::make_shared<InsertingModel>();
        source->appendRow(node("A", {node("A1"), node("A2"), node("A3")}));
        source->appendRow(node("B"));
        for (int r = 0; r < 3; ++r)
            source->item(0)->child(r)->setData(3 - r, Qt::UserRole);
        source->setSortRole(Qt::UserRole);
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (sorted)
            source->sort(0);
        QStringList want = flat(proxy).split(',');
        QCOMPARE(want, QStringList({"A", "A1", "A2", "A3", "B"}));
        std::vector<std::pair<QPersistentModelIndex, QString>> held;
        for (int r = 0; r < proxy.rowCount(); ++r)
            held.emplace_back(proxy.index(r, 0), want[r]);
        QMimeData data;
        QVERIFY(proxy.dropMimeData(&data, Qt::CopyAction, row, 0, QModelIndex()));
        want.insert(row, "dropped");
        QCOMPARE(flat(proxy), want.join(','));
        QCOMPARE(misplaced(proxy), QString());
        for (const auto& [index, name] : held)
            QCOMPARE(index.data().toString(), name);
    }

    void shouldIgnoreRowSignalsUnderAParentTheSourceDoesNotHold_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::newRow("insertion") << "insert";
        QTest::newRow("removal") << "remove";
        QTest::newRow("move") << "move";
    }

    // A model that names a parent it does not hold (its parent() says top level, but the top level's row
    // is another node): the rows below it are not listed, and nothing listed changes.
    void shouldIgnoreRowSignalsUnderAParentTheSourceDoesNotHold()
    {
        QFETCH(QString, signal);
        auto source = boost::make_shared<TreeModel>();
        source->insert(&source->root, 0, TreeModel::make("A"));
        source->insert(source->root.kids[0].get(), 0, TreeModel::make("A1"));
        source->insert(&source->root, 1, TreeModel::make("B"));
        Oxa_FlattenProxyModel proxy(source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString before = flat(proxy);
        const QPersistentModelIndex a1(proxy.index(1, 0));
        QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&proxy, &QAbstractItemModel::rowsMoved);
        QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
        // Row 0 under the top level, pointing at a node that is not A: an index the source cannot give.
        TreeModel::Node phantom;
        phantom.name = "phantom";
        phantom.parent = &source->root;
        phantom.kids.push_back(TreeModel::make("ghost"));
        const QModelIndex bad = source->fakeIndex(0, &phantom);
        QVERIFY(bad.isValid());
        QCOMPARE(bad.parent(), QModelIndex());
        QVERIFY(!proxy.mapFromSource(bad).isValid()); // nor does it map to a row
        if (signal == "insert") {
            Q_EMIT source->rowsAboutToBeInserted(bad, 0, 0, {});
            Q_EMIT source->rowsInserted(bad, 0, 0, {});
        } else if (signal == "remove") {
            Q_EMIT source->rowsAboutToBeRemoved(bad, 0, 0, {});
            Q_EMIT source->rowsRemoved(bad, 0, 0, {});
        } else {
            const QModelIndex b = source->index(1, 0);
            Q_EMIT source->rowsAboutToBeMoved(bad, 0, 0, b, 0, {});
            Q_EMIT source->rowsMoved(bad, 0, 0, b, 0, {});
        }
        QCOMPARE(flat(proxy), before);
        QCOMPARE(misplaced(proxy), QString());
        QCOMPARE(inserted.count() + removed.count() + moved.count() + layouts.count(), 0);
        QCOMPARE(a1.data().toString(), QStringLiteral("A1"));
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
        QTest::newRow("hint of a truncated payload is ignored")
            << "truncated" << "1" << -1 << "A";
        QTest::newRow("hint of a payload with bytes after the list") << "trailing" << "1" << 1 << "A";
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
        proxy.setDropHintReader(&pelk::oxa::ui::playlist::inventoryDropRow);
        std::unique_ptr<QMimeData> data(recordsWithHint(mime, hint));
        proxy.dropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex());
        QCOMPARE(source->row, sourceRow);
        QCOMPARE(source->parentText, sourceParent);
    }

    // The proxy knows no record format: without a reader a hint in the records is no hint, and a reader's
    // answer is taken as it is, whatever the data.
    void shouldTakeTheHintOnlyFromItsReader_data()
    {
        QTest::addColumn<bool>("withReader");
        QTest::addColumn<qint64>("answer");
        QTest::addColumn<int>("sourceRow");
        QTest::addColumn<QString>("sourceParent");
        // Dropped at flat row 3, below A's last child.
        QTest::newRow("no reader") << false << qint64(0) << 2 << "A";
        QTest::newRow("reader says 1") << true << qint64(1) << 1 << "A";
        QTest::newRow("reader says 3, the drop row") << true << qint64(3) << 2 << "A";
        QTest::newRow("reader says 2") << true << qint64(2) << 2 << "A";
        QTest::newRow("reader says 0") << true << qint64(0) << 2 << "A";
        QTest::newRow("reader says 4, past the end") << true << qint64(4) << 2 << "A";
        QTest::newRow("reader says nothing") << true << qint64(-99) << 2 << "A";
    }

    void shouldTakeTheHintOnlyFromItsReader()
    {
        QFETCH(bool, withReader);
        QFETCH(qint64, answer);
        QFETCH(int, sourceRow);
        QFETCH(QString, sourceParent);
        auto source = dropSource();
        Oxa_FlattenProxyModel proxy(source);
        QVERIFY(!proxy.dropHintReader());
        const QMimeData* seen = nullptr;
        if (withReader) {
            proxy.setDropHintReader([&seen, answer](const QMimeData* data) -> std::optional<qint64> {
                seen = data;
                return answer == -99 ? std::nullopt : std::optional<qint64>(answer);
            });
        }
        std::unique_ptr<QMimeData> data(
            recordsWithHint("com.pelk.automation.framework.device.inventory/InventoryObject", "1"));
        proxy.dropMimeData(data.get(), Qt::CopyAction, 3, 0, QModelIndex());
        QCOMPARE(source->row, sourceRow);
        QCOMPARE(source->parentText, sourceParent);
        QCOMPARE(seen, withReader ? data.get() : nullptr);
    }

    // The hint is read without decoding the records, and must still be what the decoder would give:
    // every truncation and byte flip of a payload, against decode.
    void shouldReadTheHintAsTheDecoderReadsThePayload()
    {
        using pelk::oxa::ui::playlist::Oxa_RecordListCodec;
        const QString key = "inventoryDropRow";
        pelk::oxa::ui::playlist::Oxa_NodeRecordList records{{{"objectId", "X"}, {key, "7"}},
                                                             {{"objectId", "Y"}, {key, "12"}, {"slug", ""}}};
        QList<QByteArray> payloads{Oxa_RecordListCodec::encode(records), Oxa_RecordListCodec::encode({}),
                                   Oxa_RecordListCodec::encode({{{"objectId", "Z"}}})};
        records.last().insert(QString(), "null key");
        payloads << Oxa_RecordListCodec::encode(records) << Oxa_RecordListCodec::encode(records) + "trailing";
        // The last string odd-sized: the hint before it is whole, the list is not.
        QByteArray odd = Oxa_RecordListCodec::encode({{{key, "12"}, {"a", "v"}}});
        odd[odd.size() - 3] = 1;
        payloads << odd;
        QRandomGenerator random(5);
        const QByteArray whole = payloads.first();
        for (int size = 0; size < whole.size(); ++size)
            payloads << whole.left(size);
        for (int flip = 0; flip < 2000; ++flip) {
            QByteArray bent = whole;
            bent[random.bounded(int(bent.size()))] = char(random.bounded(256));
            payloads << bent;
        }
        int hints = 0;
        for (const QByteArray& bytes : payloads) {
            const auto decoded = Oxa_RecordListCodec::decode(bytes);
            for (const QString& k : {key, QString("slug"), QString()}) {
                const QString expected = decoded.isEmpty() ? QString() : decoded.last().value(k);
                const QString read = Oxa_RecordListCodec::valueInLastRecord(bytes, k);
                QCOMPARE(read, expected);
                QCOMPARE(read.isNull(), expected.isNull());
                hints += read == "12";
            }
        }
        QVERIFY(hints > 3); // the well-formed payloads gave their hint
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
