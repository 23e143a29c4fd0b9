// Flatten proxy costs on trees of 1,000, 10,000 and 100,000 nodes, playlist-shaped (stories of ten
// items) and one deep chain:   bench_flatten_proxy [sizes...]
// Runs on a thread with a large stack: QStandardItemModel frees a deep chain recursively.

#include "base/Oxa_FlattenProxyModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QThread>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdio>

using pelk::oxa::ui::base::Oxa_FlattenProxyModel;

namespace {

boost::shared_ptr<QStandardItemModel> playlistShaped(int nodes)
{
    auto model = boost::make_shared<QStandardItemModel>();
    int made = 0;
    while (made < nodes) {
        auto* story = new QStandardItem(QStringLiteral("story %1").arg(made++));
        for (int i = 0; i < 10 && made < nodes; ++i)
            story->appendRow(new QStandardItem(QStringLiteral("item %1").arg(made++)));
        model->appendRow(story);
    }
    return model;
}

boost::shared_ptr<QStandardItemModel> chain(int nodes)
{
    auto model = boost::make_shared<QStandardItemModel>();
    QStandardItem* parent = model->invisibleRootItem();
    for (int i = 0; i < nodes; ++i) {
        auto* child = new QStandardItem(QStringLiteral("link %1").arg(i));
        parent->appendRow(child);
        parent = child;
    }
    return model;
}

double ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// removalCount: in a deep chain every removal makes Qt walk each persistent index up to the root
// (QAbstractItemModel's own bookkeeping, O(rows x depth)), so large chains get a few removals only.
void measure(const char* shape, int nodes, const boost::shared_ptr<QStandardItemModel>& source, int removalCount)
{
    QElapsedTimer t;
    t.start();
    Oxa_FlattenProxyModel proxy(source);
    const double build = ms(t);

    std::vector<QModelIndex> sourceIndexes;
    sourceIndexes.reserve(static_cast<std::size_t>(proxy.rowCount()));
    for (int r = 0; r < proxy.rowCount(); ++r)
        sourceIndexes.push_back(proxy.mapToSource(proxy.index(r, 0)));
    t.restart();
    long long checksum = 0;
    for (const QModelIndex& i : sourceIndexes)
        checksum += proxy.mapFromSource(i).row();
    const double mapAll = ms(t);

    long long changes = 0;
    QObject::connect(&proxy, &QAbstractItemModel::dataChanged, [&] { ++changes; });
    t.restart();
    for (const QModelIndex& i : sourceIndexes)
        source->setData(i, QStringLiteral("changed"));
    const double dataChanged = ms(t);

    // Single-row inserts and removals at random places of the tree.
    QRandomGenerator random(4711);
    const auto randomNode = [&]() -> QStandardItem* {
        const int r = random.bounded(proxy.rowCount());
        return source->itemFromIndex(proxy.mapToSource(proxy.index(r, 0)));
    };
    t.restart();
    for (int i = 0; i < 1000; ++i) {
        QStandardItem* at = randomNode();
        QStandardItem* parent = at->parent() ? at->parent() : source->invisibleRootItem();
        parent->insertRow(at->row(), new QStandardItem(QStringLiteral("new")));
    }
    const double inserts = ms(t);
    // Random leaves: single rows, not subtrees (picked before the clock runs).
    std::vector<QPersistentModelIndex> leaves;
    for (int tries = 0; int(leaves.size()) < removalCount && tries < 1000000; ++tries) {
        QStandardItem* at = randomNode();
        const QPersistentModelIndex index(at->index());
        if (!at->hasChildren() && std::find(leaves.begin(), leaves.end(), index) == leaves.end())
            leaves.push_back(index);
    }
    t.restart();
    int removed = 0;
    for (const QPersistentModelIndex& leaf : leaves) {
        if (!leaf.isValid())
            continue;
        source->removeRow(leaf.row(), leaf.parent());
        ++removed;
    }
    const double removals = ms(t);
    leaves.clear();
    std::printf("%-9s %7d nodes  build %8.2f ms  mapFromSource(all) %8.2f ms (%6.1f ns/row)  dataChanged(all) %8.2f ms"
                "  1000 inserts %8.2f ms  %d removals %8.2f ms  [%lld %lld]\n",
                shape, nodes, build, mapAll, mapAll * 1e6 / nodes, dataChanged, inserts, removed, removals,
                checksum % 7, changes);
    std::fflush(stdout);
}

// The same inserts on a source that holds one persistent index per node but no proxy: what Qt's own
// persistent-index bookkeeping costs.
void baseline(int nodes)
{
    auto source = playlistShaped(nodes);
    std::vector<QPersistentModelIndex> held;
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex n = pending.back();
        pending.pop_back();
        for (int r = 0; r < source->rowCount(n); ++r) {
            held.emplace_back(source->index(r, 0, n));
            pending.push_back(source->index(r, 0, n));
        }
    }
    QRandomGenerator random(4711);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 1000; ++i) {
        const QModelIndex at = held[random.bounded(int(held.size()))];
        source->insertRow(at.row(), at.parent());
    }
    std::printf("baseline  %7d nodes  1000 inserts on the source alone, %zu persistent indexes: %8.2f ms\n", nodes,
                held.size(), ms(t));
    std::fflush(stdout);
}

class Runner : public QThread
{
public:
    std::vector<int> sizes;
    void run() override
    {
        for (int n : sizes) {
            measure("playlist", n, playlistShaped(n), 1000);
            measure("chain", n, chain(n), n >= 100000 ? 1 : n >= 10000 ? 10 : 1000);
            baseline(n);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Runner runner;
    for (int i = 1; i < argc; ++i)
        runner.sizes.push_back(std::atoi(argv[i]));
    if (runner.sizes.empty())
        runner.sizes = {1000, 10000, 100000};
    runner.setStackSize(1u << 30);
    runner.start();
    runner.wait();
    return 0;
}
