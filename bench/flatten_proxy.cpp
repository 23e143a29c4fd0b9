// Flatten proxy costs on trees of 1,000, 10,000 and 100,000 nodes, playlist-shaped (stories of ten
// items) and one deep chain:
//   bench_flatten_proxy [--shape=playlist|chain|drop] [--chain-removals=N] [sizes...]
// Every figure is wall-clock time of one run of the workload on a fresh proxy, with the proxy's own heap
// use per node measured by the allocator around its construction.
// Runs on a thread with a large stack: QStandardItemModel frees a deep chain recursively.

#include "base/Oxa_FlattenProxyModel.h"
#include "playlist/Oxa_RecordListCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QThread>

#include <boost/make_shared.hpp>

#include <malloc.h>

#include <algorithm>
#include <cstdio>

using pelk::oxa::ui::base::Oxa_FlattenProxyModel;

namespace {

// A source that can announce a reset of everything it holds, as a playlist does when it is reloaded.
class Source : public QStandardItemModel
{
public:
    void announceReset()
    {
        beginResetModel();
        endResetModel();
    }
};

QStandardItem* story(int& made, int items)
{
    auto* s = new QStandardItem(QStringLiteral("story %1").arg(made++));
    for (int i = 0; i < items; ++i)
        s->appendRow(new QStandardItem(QStringLiteral("item %1").arg(made++)));
    return s;
}

boost::shared_ptr<Source> playlistShaped(int nodes)
{
    auto model = boost::make_shared<Source>();
    int made = 0;
    while (made < nodes)
        model->appendRow(story(made, std::min(10, nodes - made - 1)));
    return model;
}

boost::shared_ptr<Source> chain(int nodes)
{
    auto model = boost::make_shared<Source>();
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

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

struct Figures
{
    double build = 0, bytesPerNode = 0, mapTo = 0, mapFrom = 0, dataChanged = 0, sort = 0, firstEditAfterSort = 0,
           inserts = 0, insertsAfterSort = 0, removals = 0, storyInserts = 0, storyRemovals = 0, reset = 0;
    int removed = 0, storiesRemoved = 0;
};

Figures measure(const boost::shared_ptr<Source>& source, int removalCount, bool stories)
{
    Figures f;
    QElapsedTimer t;
    const std::size_t before = heapInUse();
    t.start();
    auto proxy = std::make_unique<Oxa_FlattenProxyModel>(source);
    f.build = ms(t);
    f.bytesPerNode = double(heapInUse() - before) / std::max(1, proxy->rowCount());

    long long checksum = 0;
    std::vector<QModelIndex> sourceIndexes;
    sourceIndexes.reserve(static_cast<std::size_t>(proxy->rowCount()));
    t.restart();
    for (int r = 0; r < proxy->rowCount(); ++r)
        sourceIndexes.push_back(proxy->mapToSource(proxy->index(r, 0)));
    f.mapTo = ms(t);
    t.restart();
    for (const QModelIndex& i : sourceIndexes)
        checksum += proxy->mapFromSource(i).row();
    f.mapFrom = ms(t);

    long long changes = 0;
    QObject::connect(proxy.get(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
    t.restart();
    for (const QModelIndex& i : sourceIndexes)
        source->setData(i, QStringLiteral("changed %1").arg(i.row()));
    f.dataChanged = ms(t);
    sourceIndexes.clear();

    QRandomGenerator random(4711);
    const auto randomNode = [&]() -> QStandardItem* {
        const int r = random.bounded(proxy->rowCount());
        return source->itemFromIndex(proxy->mapToSource(proxy->index(r, 0)));
    };
    const auto insertBefore = [&](QStandardItem* at, QStandardItem* added) {
        QStandardItem* parent = at->parent() ? at->parent() : source->invisibleRootItem();
        parent->insertRow(at->row(), added);
    };

    // Single-row inserts and removals at random places of the tree.
    t.restart();
    for (int i = 0; i < 1000; ++i)
        insertBefore(randomNode(), new QStandardItem(QStringLiteral("new")));
    f.inserts = ms(t);
    // Random leaves: single rows, not subtrees, each found before its clock runs. Only the removal is
    // timed, and no index of the source is held meanwhile (Qt would update each one per removal).
    for (int i = 0; i < removalCount; ++i) {
        QStandardItem* leaf = nullptr;
        for (int tries = 0; !leaf && tries < 100000; ++tries) {
            QStandardItem* at = randomNode();
            if (!at->hasChildren())
                leaf = at;
        }
        if (!leaf)
            break;
        QStandardItem* parent = leaf->parent() ? leaf->parent() : source->invisibleRootItem();
        const int row = leaf->row();
        t.restart();
        parent->removeRow(row);
        f.removals += ms(t);
        ++f.removed;
    }

    if (stories) {
        // Whole stories of ten items in and out at the top level, as a user pastes and deletes them.
        int made = 0;
        t.restart();
        for (int i = 0; i < 100; ++i)
            source->insertRow(random.bounded(source->rowCount() + 1), story(made, 10));
        f.storyInserts = ms(t);
        t.restart();
        for (int i = 0; i < 100 && source->rowCount() > 0; ++i) {
            source->removeRow(random.bounded(source->rowCount()));
            ++f.storiesRemoved;
        }
        f.storyRemovals = ms(t);
    }

    // A sort reorders every level (a layout change); the edit after it is the one a user makes next.
    t.restart();
    source->sort(0, Qt::DescendingOrder);
    f.sort = ms(t);
    QStandardItem* first = randomNode();
    t.restart();
    insertBefore(first, new QStandardItem(QStringLiteral("after sort")));
    f.firstEditAfterSort = ms(t);
    t.restart();
    for (int i = 0; i < 1000; ++i)
        insertBefore(randomNode(), new QStandardItem(QStringLiteral("new after sort")));
    f.insertsAfterSort = ms(t);

    t.restart();
    source->announceReset();
    f.reset = ms(t);
    std::fprintf(stderr, "[%lld %lld]\n", checksum % 7, changes);
    return f;
}

void report(const char* shape, int nodes, const Figures& f)
{
    std::printf("%-8s %6d  build %8.2f ms  %5.1f B/node  mapToSource(all) %7.2f ms  mapFromSource(all) %7.2f ms"
                "  dataChanged(all) %8.2f ms  1000 inserts %8.2f ms  %d removals %8.2f ms (%.3f ms each)",
                shape, nodes, f.build, f.bytesPerNode, f.mapTo, f.mapFrom, f.dataChanged, f.inserts, f.removed,
                f.removals, f.removals / std::max(1, f.removed));
    if (f.storiesRemoved > 0)
        std::printf("  100 story inserts %8.2f ms  %d story removals %8.2f ms", f.storyInserts, f.storiesRemoved,
                    f.storyRemovals);
    std::printf("  sort %8.2f ms  first edit after sort %8.3f ms  1000 inserts after sort %8.2f ms  reset %8.2f ms\n",
                f.sort, f.firstEditAfterSort, f.insertsAfterSort, f.reset);
    std::fflush(stdout);
}

// A drop's hint: the proxy reads it from the payload that the source then decodes.
void dropHint(int records)
{
    using namespace pelk::oxa::ui::playlist;
    Oxa_NodeRecordList list;
    for (int i = 0; i < records; ++i) {
        Oxa_NodeRecord record;
        for (int k = 0; k < 20; ++k)
            record.insert(QStringLiteral("key%1").arg(k), QStringLiteral("value %1 of %2").arg(k).arg(i));
        list.append(record);
    }
    list.last().insert(key::INVENTORY_DROP_ROW, QStringLiteral("3"));
    const QByteArray bytes = Oxa_RecordListCodec::encode(list);
    list.clear();
    QElapsedTimer t;
    t.start();
    Oxa_NodeRecordList decoded = Oxa_RecordListCodec::decode(bytes);
    const double decode = ms(t);
    const QString viaDecode = decoded.last().value(key::INVENTORY_DROP_ROW);
    decoded.clear(); // not timed: freeing the records
    t.restart();
    const QString hint = Oxa_RecordListCodec::valueInLastRecord(bytes, key::INVENTORY_DROP_ROW);
    const double scan = ms(t);
    std::printf("drop hint of %d records (%lld bytes): decoding the list %8.2f ms, reading the hint alone %8.2f ms "
                "[%s]\n",
                records, static_cast<long long>(bytes.size()), decode, scan, hint == viaDecode ? "same" : "DIFFERENT");
    std::fflush(stdout);
}

class Runner : public QThread
{
public:
    std::vector<int> sizes;
    int chainRemovals = -1;
    QByteArray shape; // "playlist", "chain" or "drop" for one part only
    void run() override
    {
        for (int n : sizes) {
            if (shape.isEmpty() || shape == "playlist")
                report("playlist", n, measure(playlistShaped(n), 1000, true));
            const int removals = chainRemovals >= 0 ? chainRemovals : 1000;
            if (shape.isEmpty() || shape == "chain")
                report("chain", n, measure(chain(n), removals, false));
            if (shape.isEmpty() || shape == "drop")
                dropHint(n);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Runner runner;
    for (int i = 1; i < argc; ++i) {
        if (qstrncmp(argv[i], "--chain-removals=", 17) == 0)
            runner.chainRemovals = std::atoi(argv[i] + 17);
        else if (qstrncmp(argv[i], "--shape=", 8) == 0)
            runner.shape = QByteArray(argv[i] + 8);
        else
            runner.sizes.push_back(std::atoi(argv[i]));
    }
    if (runner.sizes.empty())
        runner.sizes = {1000, 10000, 100000};
    runner.setStackSize(1u << 30);
    runner.start();
    runner.wait();
    return 0;
}
