// Flatten proxy costs on trees of 1,000, 10,000 and 100,000 nodes (or the sizes given), playlist-shaped
// (stories of ten items under one root, as a running order), flat (every node a top-level row) and one
// deep chain:
//   bench_flatten_proxy [--shape=playlist|flat|chain|drop] [--chain-removals=N] [--edits=N] [--rows=N]
//                       [--runs=N] [--no-kde] [sizes...]
// Every figure is wall-clock time of one run of the workload on a fresh proxy, with the proxy's own heap
// use per node measured by the allocator around its construction and again after the rows were mapped
// both ways. Edits are timed one by one, their places picked outside the clock; "source alone" runs the
// same edits on the same source without a proxy, so what the proxy adds is the difference.
// On the chain, as many rows also go in and out one by one under its deepest node.
// --edits=N makes N single-row edits of each kind (1,000 unless given) and a tenth as many of stories.
// --rows=N maps and changes N rows spread over the list instead of every row (for proxies whose
// mapping costs the list's length). --runs=N repeats each shape and size N times, the source alone,
// ours and KDE's taking turns, and ends each with the medians.
// Where the build was given KDE's kitemmodels (OXA_KDE_KITEMMODELS_CORE_DIR), its KDescendantsProxyModel
// runs beside ours on the same sources and edits; the first line says whether it is there.
// Runs on a thread with a large stack: QStandardItemModel frees a deep chain recursively.

#include "base/Oxa_FlattenProxyModel.h"
#include "playlist/Oxa_RecordListCodec.h"

#ifdef OXA_BENCH_KDE
#include "kdescendantsproxymodel.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QThread>

#include <boost/make_shared.hpp>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <vector>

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

boost::shared_ptr<Source> flatList(int nodes)
{
    auto model = boost::make_shared<Source>();
    QList<QStandardItem*> rows;
    rows.reserve(nodes);
    for (int i = 0; i < nodes; ++i)
        rows.append(new QStandardItem(QStringLiteral("row %1").arg(i)));
    model->invisibleRootItem()->appendRows(rows);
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

// A node and every node below it.
std::vector<QStandardItem*> allItemsBelow(QStandardItem* item)
{
    std::vector<QStandardItem*> items;
    std::vector<QStandardItem*> pending{item};
    while (!pending.empty()) {
        QStandardItem* at = pending.back();
        pending.pop_back();
        items.push_back(at);
        for (int r = 0; r < at->rowCount(); ++r)
            pending.push_back(at->child(r));
    }
    return items;
}

template<typename P>
std::unique_ptr<P> makeProxy(const boost::shared_ptr<Source>& source)
{
    return std::make_unique<P>(source);
}

#ifdef OXA_BENCH_KDE
template<>
std::unique_ptr<KDescendantsProxyModel> makeProxy<KDescendantsProxyModel>(const boost::shared_ptr<Source>& source)
{
    auto proxy = std::make_unique<KDescendantsProxyModel>();
    proxy->setSourceModel(source.get());
    return proxy;
}
#endif

int mappedRows = 0; // rows mapped and changed; 0 for every row
int edits = 1000;   // single-row edits of each kind; a tenth as many story edits

double ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

std::size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd; // large blocks are mapped apart from the heap
}

struct Figures
{
    double build = 0, bytesPerNode = 0, bytesPerNodeMapped = 0, mapTo = 0, mapFrom = 0, dataChanged = 0, sort = 0, firstEditAfterSort = 0,
           inserts = 0, insertsAfterSort = 0, storySorts = 0, removals = 0, storyInserts = 0, storyRemovals = 0, reset = 0,
           deepInserts = 0, deepRemovals = 0;
    int removed = 0, storiesRemoved = 0;
};

// Every node of the source, in pre-order: the places of the edits are picked from it, so that every proxy
// and the bare source get the same places for the same seed.
std::vector<QStandardItem*> allItems(Source& source)
{
    std::vector<QStandardItem*> items;
    std::vector<QStandardItem*> pending{source.invisibleRootItem()};
    while (!pending.empty()) {
        QStandardItem* at = pending.back();
        pending.pop_back();
        if (at != source.invisibleRootItem())
            items.push_back(at);
        for (int r = at->rowCount() - 1; r >= 0; --r)
            pending.push_back(at->child(r));
    }
    return items;
}

// P: the proxy measured; none for the source alone.
template<typename P>
Figures measure(const boost::shared_ptr<Source>& source, int removalCount, bool stories, bool deep)
{
    Figures f;
    QElapsedTimer t;
    std::conditional_t<std::is_void_v<P>, int, std::unique_ptr<P>> proxy{}; // alive to the end
    std::vector<QStandardItem*> items = allItems(*source);
    long long changes = 0; // outlives the connection below: some proxies announce data changes on edits
    if constexpr (!std::is_same_v<P, void>) {
        const std::size_t before = heapInUse();
        t.start();
        proxy = makeProxy<P>(source);
        f.build = ms(t);
        f.bytesPerNode = double(heapInUse() - before) / std::max(1, proxy->rowCount());

        long long checksum = 0;
        std::vector<QModelIndex> sourceIndexes;
        const int rows = proxy->rowCount();
        const int mapped = mappedRows > 0 ? std::min(mappedRows, rows) : rows;
        sourceIndexes.reserve(static_cast<std::size_t>(mapped));
        t.restart();
        for (int k = 0; k < mapped; ++k)
            sourceIndexes.push_back(proxy->mapToSource(proxy->index(static_cast<int>(qint64(k) * rows / mapped), 0)));
        f.mapTo = ms(t);
        t.restart();
        for (const QModelIndex& i : sourceIndexes)
            checksum += proxy->mapFromSource(i).row();
        f.mapFrom = ms(t);
        f.bytesPerNodeMapped = double(heapInUse() - before - sourceIndexes.capacity() * sizeof(QModelIndex))
                               / std::max(1, proxy->rowCount());

        QObject::connect(proxy.get(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
        t.restart();
        for (const QModelIndex& i : sourceIndexes)
            source->setData(i, QStringLiteral("changed %1").arg(i.row()));
        f.dataChanged = ms(t);
        std::fprintf(stderr, "[%lld %lld]\n", checksum % 7, changes);
    }

    QRandomGenerator random(4711);
    const auto insertBefore = [&](QStandardItem* at, QStandardItem* added) {
        QStandardItem* parent = at->parent() ? at->parent() : source->invisibleRootItem();
        const int row = at->row();
        t.restart();
        parent->insertRow(row, added);
        const double took = ms(t);
        items.push_back(added);
        return took;
    };
    const auto randomAt = [&] { return static_cast<std::size_t>(random.bounded(static_cast<int>(items.size()))); };
    const auto randomNode = [&] { return items[randomAt()]; };

    // Single-row inserts and removals at random places of the tree.
    for (int i = 0; i < edits; ++i)
        f.inserts += insertBefore(randomNode(), new QStandardItem(QStringLiteral("new")));
    // Random leaves: single rows, not subtrees. No index of the source is held meanwhile (Qt would
    // update each one per removal).
    for (int i = 0; i < removalCount; ++i) {
        QStandardItem* leaf = nullptr;
        for (int tries = 0; !leaf && tries < 100000; ++tries) {
            const std::size_t at = randomAt();
            if (!items[at]->hasChildren()) {
                leaf = items[at];
                items[at] = items.back();
                items.pop_back();
            }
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
        for (int i = 0; i < edits / 10; ++i) {
            QStandardItem* added = story(made, 10);
            const int row = random.bounded(source->rowCount() + 1);
            t.restart();
            source->insertRow(row, added);
            f.storyInserts += ms(t);
            items.push_back(added);
            for (int r = 0; r < added->rowCount(); ++r)
                items.push_back(added->child(r));
        }
        for (int i = 0; i < edits / 10 && source->rowCount() > 0; ++i) {
            const int row = random.bounded(source->rowCount());
            std::vector<QStandardItem*> gone = allItemsBelow(source->item(row));
            std::sort(gone.begin(), gone.end());
            items.erase(std::remove_if(items.begin(), items.end(),
                                       [&](QStandardItem* i) { return std::binary_search(gone.begin(), gone.end(), i); }),
                        items.end());
            t.restart();
            source->removeRow(row);
            f.storyRemovals += ms(t);
            ++f.storiesRemoved;
        }
    }

    if (deep) {
        // Rows in and out at one place, as an operator edits where they edited last: under the deepest node.
        QStandardItem* bottom = source->invisibleRootItem();
        while (bottom->hasChildren()) {
            QStandardItem* next = bottom->child(0);
            for (int r = 0; r < bottom->rowCount(); ++r) {
                if (bottom->child(r)->hasChildren())
                    next = bottom->child(r);
            }
            bottom = next;
        }
        for (int i = 0; i < edits; ++i) {
            t.restart();
            bottom->insertRow(0, new QStandardItem(QStringLiteral("deep")));
            f.deepInserts += ms(t);
        }
        for (int i = 0; i < edits; ++i) {
            t.restart();
            bottom->removeRow(0);
            f.deepRemovals += ms(t);
        }
    }

    if (stories) {
        // One story's items sorted, as a user sorts the story open in front of them.
        for (int i = 0; i < edits / 10; ++i) {
            QStandardItem* story = source->item(random.bounded(source->rowCount()));
            t.restart();
            story->sortChildren(0, i % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
            f.storySorts += ms(t);
        }
    }

    // A sort reorders every level (a layout change); the edit after it is the one a user makes next.
    t.restart();
    source->sort(0, Qt::DescendingOrder);
    f.sort = ms(t);
    f.firstEditAfterSort = insertBefore(randomNode(), new QStandardItem(QStringLiteral("after sort")));
    for (int i = 0; i < edits; ++i)
        f.insertsAfterSort += insertBefore(randomNode(), new QStandardItem(QStringLiteral("new after sort")));

    t.restart();
    source->announceReset();
    f.reset = ms(t);
    return f;
}

void report(const char* who, const char* shape, int nodes, const Figures& f)
{
    std::printf("%-12s %-8s %7d", who, shape, nodes);
    const QByteArray rows = mappedRows > 0 ? QByteArray::number(mappedRows) + " rows" : QByteArray("all");
    if (f.build > 0)
        std::printf("  build %8.2f ms  %5.1f B/node (%5.1f mapped)  mapToSource(%s) %8.2f ms  mapFromSource(%s) "
                    "%8.2f ms  dataChanged(%s) %8.2f ms",
                    f.build, f.bytesPerNode, f.bytesPerNodeMapped, rows.constData(), f.mapTo, rows.constData(),
                    f.mapFrom, rows.constData(), f.dataChanged);
    std::printf("  %d inserts %8.2f ms  %d removals %8.2f ms", edits, f.inserts, f.removed, f.removals);
    if (f.storiesRemoved > 0)
        std::printf("  %d story inserts %8.2f ms  %d story removals %8.2f ms  %d one-story sorts %8.2f ms", edits / 10,
                    f.storyInserts, f.storiesRemoved, f.storyRemovals, edits / 10, f.storySorts);
    if (f.deepInserts > 0)
        std::printf("  %d inserts under the deepest node %8.2f ms  %d removals there %8.2f ms", edits, f.deepInserts, edits,
                    f.deepRemovals);
    std::printf("  sort %8.2f ms  first edit after sort %8.3f ms  %d inserts after sort %8.2f ms  reset %8.2f ms\n",
                f.sort, f.firstEditAfterSort, edits, f.insertsAfterSort, f.reset);
    std::fflush(stdout);
}

// QStandardItemModel frees a long list of children one by one, each looking its row up: the items are
// taken out of the model first, so that they go at once (a source of a million rows would take minutes).
void discard(boost::shared_ptr<Source> source)
{
    const QList<QStandardItem*> top = source->takeColumn(0);
    source.reset();
    qDeleteAll(top);
}

// Each figure's median over the runs.
Figures median(std::vector<Figures> runs)
{
    Figures m = runs.front();
    const auto middle = [&runs](auto member) {
        std::vector<std::decay_t<decltype(runs.front().*member)>> values;
        for (const Figures& f : runs)
            values.push_back(f.*member);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    for (double Figures::*member :
         {&Figures::build, &Figures::bytesPerNode, &Figures::bytesPerNodeMapped, &Figures::mapTo, &Figures::mapFrom,
          &Figures::dataChanged, &Figures::sort, &Figures::firstEditAfterSort, &Figures::inserts,
          &Figures::insertsAfterSort, &Figures::storySorts, &Figures::removals, &Figures::storyInserts,
          &Figures::storyRemovals, &Figures::reset, &Figures::deepInserts, &Figures::deepRemovals})
        m.*member = middle(member);
    return m;
}

bool withKde = true;
int runs = 1;

// One shape and size: the source alone, then with each proxy, each on a fresh source of its own, taking
// turns run by run.
template<typename Make>
void compare(const char* shape, int n, Make make, int removals, bool stories, bool deep = false)
{
    std::vector<Figures> alone, ours, kde;
    for (int run = 0; run < runs; ++run) {
        boost::shared_ptr<Source> source = make(n);
        alone.push_back(measure<void>(source, removals, stories, deep));
        report("source alone", shape, n, alone.back());
        discard(std::move(source));
        source = make(n);
        ours.push_back(measure<Oxa_FlattenProxyModel>(source, removals, stories, deep));
        report("ours", shape, n, ours.back());
        discard(std::move(source));
#ifdef OXA_BENCH_KDE
        if (withKde) {
            source = make(n);
            kde.push_back(measure<KDescendantsProxyModel>(source, removals, stories, deep));
            report("KDE", shape, n, kde.back());
            discard(std::move(source));
        }
#endif
    }
    if (runs < 2)
        return;
    std::printf("median of %d runs:\n", runs);
    report("source alone", shape, n, median(alone));
    report("ours", shape, n, median(ours));
    if (!kde.empty())
        report("KDE", shape, n, median(kde));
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
                compare("playlist", n, playlistShaped, edits, true);
            if (shape.isEmpty() || shape == "flat")
                compare("flat", n, flatList, edits, false);
            const int removals = chainRemovals >= 0 ? chainRemovals : edits;
            if (shape.isEmpty() || shape == "chain")
                compare("chain", n, chain, removals, false, true);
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
        else if (qstrncmp(argv[i], "--edits=", 8) == 0)
            edits = std::max(10, std::atoi(argv[i] + 8));
        else if (qstrncmp(argv[i], "--rows=", 7) == 0)
            mappedRows = std::atoi(argv[i] + 7);
        else if (qstrncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
        else if (qstrcmp(argv[i], "--no-kde") == 0)
            withKde = false;
        else if (qstrncmp(argv[i], "--shape=", 8) == 0)
            runner.shape = QByteArray(argv[i] + 8);
        else
            runner.sizes.push_back(std::atoi(argv[i]));
    }
    if (runner.sizes.empty())
        runner.sizes = {1000, 10000, 100000};
#ifdef OXA_BENCH_KDE
    std::printf("KDE's KDescendantsProxyModel: %s\n", withKde ? "beside ours" : "built, not run (--no-kde)");
#else
    std::printf("KDE's KDescendantsProxyModel: not built (configure with -DOXA_KDE_KITEMMODELS_CORE_DIR=<kitemmodels>/src/core)\n");
#endif
    std::fflush(stdout);
    runner.setStackSize(1u << 30);
    runner.start();
    runner.wait();
    return 0;
}
