// Which rows views keep through each kind of source change, the flatten proxy beside KDE's
// KDescendantsProxyModel (where the build was given kitemmodels): every row of a fresh proxy is held by a
// persistent index, as views hold their current and selected rows, and after the change each held row
// counts as kept (it still shows the node it showed), wrong (it shows another node), stale (it still
// shows its node, which is no longer in the list), lost (it went invalid although its node is still in
// the list) or gone (it went invalid with its node). A node is in the list while it and its ancestors
// are in the source's first column, which holds the nodes.
//   bench_flatten_proxy_kept [nodes]
// Counts, not times: the figures are the same on every run and load.

#include "base/Oxa_FlattenProxyModel.h"

#ifdef OXA_BENCH_KDE
#include "kdescendantsproxymodel.h"
#endif

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QStringListModel>

#include <boost/make_shared.hpp>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using pelk::oxa::ui::base::Oxa_FlattenProxyModel;

namespace {

struct Count
{
    int kept = 0, wrong = 0, stale = 0, lost = 0, gone = 0;
};

bool listed(const QModelIndex& node)
{
    if (!node.isValid())
        return false;
    for (QModelIndex i = node; i.isValid(); i = i.parent()) {
        if (i.column() != 0)
            return false;
    }
    return true;
}

// Every row of the proxy held, with the node it shows; the change; then the held rows counted.
Count follow(QAbstractItemModel& proxy, const std::function<QModelIndex(const QModelIndex&)>& toSource,
             const std::function<void()>& change)
{
    std::vector<QPersistentModelIndex> rows;
    std::vector<QPersistentModelIndex> nodes;
    for (int r = 0; r < proxy.rowCount(); ++r) {
        rows.emplace_back(proxy.index(r, 0));
        nodes.emplace_back(toSource(rows.back()));
    }
    change();
    Count c;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool stays = listed(nodes[i]);
        if (!rows[i].isValid())
            ++(stays ? c.lost : c.gone);
        else if (toSource(rows[i]) != QModelIndex(nodes[i]))
            ++c.wrong;
        else
            ++(stays ? c.kept : c.stale);
    }
    return c;
}

// The shapes, as the timing benchmark builds them.
void playlist(QStandardItemModel& model, int nodes)
{
    int made = 0;
    while (made < nodes) {
        auto* story = new QStandardItem(QStringLiteral("story %1").arg(made++));
        for (int i = 0; i < 10 && made < nodes; ++i)
            story->appendRow(new QStandardItem(QStringLiteral("item %1").arg(made++)));
        model.appendRow(story);
    }
}

void flat(QStandardItemModel& model, int nodes)
{
    for (int i = 0; i < nodes; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(i)));
}

void chain(QStandardItemModel& model, int nodes)
{
    QStandardItem* parent = model.invisibleRootItem();
    for (int i = 0; i < nodes; ++i) {
        auto* link = new QStandardItem(QStringLiteral("link %1").arg(i));
        parent->appendRow(link);
        parent = link;
    }
}

std::vector<QStandardItem*> items(QStandardItemModel& model)
{
    std::vector<QStandardItem*> all;
    std::vector<QStandardItem*> pending{model.invisibleRootItem()};
    while (!pending.empty()) {
        QStandardItem* at = pending.back();
        pending.pop_back();
        if (at != model.invisibleRootItem())
            all.push_back(at);
        for (int r = at->rowCount() - 1; r >= 0; --r)
            pending.push_back(at->child(r));
    }
    return all;
}

QStandardItem* parentOf(QStandardItemModel& model, QStandardItem* item)
{
    return item->parent() ? item->parent() : model.invisibleRootItem();
}

// The changes, each with the same places for the same shape (one seed).
using Change = std::function<void(QStandardItemModel&)>;

void insertRows(QStandardItemModel& model)
{
    QRandomGenerator random(11);
    for (int i = 0; i < 50; ++i) {
        std::vector<QStandardItem*> all = items(model);
        QStandardItem* at = all[random.bounded(static_cast<int>(all.size()))];
        parentOf(model, at)->insertRow(at->row(), new QStandardItem(QStringLiteral("new %1").arg(i)));
    }
}

void removeLeaves(QStandardItemModel& model)
{
    QRandomGenerator random(12);
    for (int i = 0; i < 50; ++i) {
        std::vector<QStandardItem*> all = items(model);
        QStandardItem* at = all[random.bounded(static_cast<int>(all.size()))];
        if (!at->hasChildren())
            parentOf(model, at)->removeRow(at->row());
    }
}

void sortAll(QStandardItemModel& model)
{
    model.sort(0, Qt::DescendingOrder);
}

void sortOneParent(QStandardItemModel& model)
{
    std::vector<QStandardItem*> all = items(model);
    for (QStandardItem* at : all) {
        if (at->rowCount() > 1) {
            at->sortChildren(0, Qt::DescendingOrder);
            return;
        }
    }
    model.invisibleRootItem()->sortChildren(0, Qt::DescendingOrder);
}

// The first parent with children (the top level where none has).
void firstColumnUnderAParent(QStandardItemModel& model)
{
    QStandardItem* parent = model.invisibleRootItem();
    for (QStandardItem* at : items(model)) {
        if (at->rowCount() > 0) {
            parent = at;
            break;
        }
    }
    QList<QStandardItem*> column;
    for (int r = 0; r < parent->rowCount(); ++r)
        column.append(new QStandardItem(QStringLiteral("first %1").arg(r)));
    parent->insertColumn(0, column);
}

template<typename P>
std::unique_ptr<P> makeProxy(const boost::shared_ptr<QAbstractItemModel>& source);

template<>
std::unique_ptr<Oxa_FlattenProxyModel> makeProxy<Oxa_FlattenProxyModel>(const boost::shared_ptr<QAbstractItemModel>& source)
{
    return std::make_unique<Oxa_FlattenProxyModel>(source);
}

#ifdef OXA_BENCH_KDE
template<>
std::unique_ptr<KDescendantsProxyModel> makeProxy<KDescendantsProxyModel>(const boost::shared_ptr<QAbstractItemModel>& source)
{
    auto proxy = std::make_unique<KDescendantsProxyModel>();
    proxy->setSourceModel(source.get());
    return proxy;
}
#endif

template<typename P>
Count run(void (*shape)(QStandardItemModel&, int), int nodes, const Change& change)
{
    auto source = boost::make_shared<QStandardItemModel>();
    shape(*source, nodes);
    std::unique_ptr<P> proxy = makeProxy<P>(source);
    return follow(
        *proxy, [&](const QModelIndex& i) { return proxy->mapToSource(i); }, [&] { change(*source); });
}

// A flat list that moves rows as moves (QStringListModel), 50 single-row moves.
template<typename P>
Count runMoves(int nodes)
{
    QStringList rows;
    for (int i = 0; i < nodes; ++i)
        rows << QStringLiteral("row %1").arg(i);
    auto source = boost::make_shared<QStringListModel>(rows);
    std::unique_ptr<P> proxy = makeProxy<P>(source);
    QRandomGenerator random(13);
    return follow(
        *proxy, [&](const QModelIndex& i) { return proxy->mapToSource(i); },
        [&] {
            for (int i = 0; i < 50; ++i) {
                const int from = random.bounded(nodes);
                const int to = random.bounded(nodes + 1);
                source->moveRows(QModelIndex(), from, 1, QModelIndex(), to);
            }
        });
}

void print(const char* shape, const char* change, int nodes, const Count& ours, const Count* kde)
{
    const auto counts = [](const char* who, const Count& c) {
        std::printf("  %s kept %5d wrong %4d stale %4d lost %5d gone %4d", who, c.kept, c.wrong, c.stale, c.lost, c.gone);
    };
    std::printf("%-8s %5d  %-37s", shape, nodes, change);
    counts("ours", ours);
    if (kde) {
        std::printf("  |");
        counts("KDE", *kde);
    }
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int nodes = argc > 1 ? std::max(20, std::atoi(argv[1])) : 2000;
#ifdef OXA_BENCH_KDE
    std::printf("KDE's KDescendantsProxyModel: beside ours\n");
#else
    std::printf("KDE's KDescendantsProxyModel: not built (configure with -DOXA_KDE_KITEMMODELS_CORE_DIR=<kitemmodels>/src/core)\n");
#endif
    struct Shape
    {
        const char* name;
        void (*make)(QStandardItemModel&, int);
        int nodes;
    };
    // A chain is short: KDE's proxy costs its depth per row on it.
    const Shape shapes[] = {{"playlist", playlist, nodes}, {"flat", flat, nodes}, {"chain", chain, std::min(nodes, 300)}};
    const struct
    {
        const char* name;
        Change change;
    } changes[] = {{"50 single rows inserted", insertRows},
                   {"up to 50 leaves removed", removeLeaves},
                   {"sort of every level", sortAll},
                   {"sort of one parent's children", sortOneParent},
                   {"first column inserted under a parent", firstColumnUnderAParent}};
    for (const Shape& shape : shapes) {
        for (const auto& c : changes) {
            const Count ours = run<Oxa_FlattenProxyModel>(shape.make, shape.nodes, c.change);
#ifdef OXA_BENCH_KDE
            const Count kde = run<KDescendantsProxyModel>(shape.make, shape.nodes, c.change);
            print(shape.name, c.name, shape.nodes, ours, &kde);
#else
            print(shape.name, c.name, shape.nodes, ours, nullptr);
#endif
        }
    }
    const Count ours = runMoves<Oxa_FlattenProxyModel>(nodes);
#ifdef OXA_BENCH_KDE
    const Count kde = runMoves<KDescendantsProxyModel>(nodes);
    print("flat", "50 single-row moves (string list)", nodes, ours, &kde);
#else
    print("flat", "50 single-row moves (string list)", nodes, ours, nullptr);
#endif
    return 0;
}
