#include "base/Oxa_FlattenProxyModel.h"

#include <QHash>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

namespace pelk::oxa::ui::base {
namespace {

struct Kids;

// One listed source node. The proxy holds no index of the source per node (Qt would update each one on
// every insertion and removal of the source): it mirrors the listed tree and the size of every subtree,
// so a flat row is found by descending the sizes and a node by its path of rows from the root.
// A node is one word, its listed children with a flag in the low bit: a row costs eight bytes here.
class Node
{
public:
    Node() = default;
    Node(Node&& other) noexcept : bits(std::exchange(other.bits, 0)) {}
    Node& operator=(Node&& other) noexcept
    {
        if (this != &other) {
            release();
            bits = std::exchange(other.bits, 0);
        }
        return *this;
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() { release(); }

    // The listed children; null while there are none.
    Kids* kids() const { return reinterpret_cast<Kids*>(bits & ~kOpen); }
    void setKids(std::unique_ptr<Kids> kids)
    {
        const std::uintptr_t open = bits & kOpen;
        release();
        bits = reinterpret_cast<std::uintptr_t>(kids.release()) | open;
    }
    std::unique_ptr<Kids> takeKids()
    {
        std::unique_ptr<Kids> kids(this->kids());
        bits &= kOpen;
        return kids;
    }
    // Its children are listed: the source said it had children when they were read.
    bool open() const { return (bits & kOpen) != 0; }
    // A closed leaf: no children listed, and none to list when rows come in until the source shows them.
    bool bare() const { return bits == 0; }
    void setOpen(bool open) { bits = open ? bits | kOpen : bits & ~kOpen; }
    // The node and its listed descendants.
    inline int size() const;

private:
    inline void release();
    static constexpr std::uintptr_t kOpen = 1;
    std::uintptr_t bits = 0;
};

// One of the two sequences of a sorted parent's children: each entry names the place of the same child in
// the other sequence. Entries sit in blocks of at most kMax, with the count before each block, so that an
// entry's rank is its block's start plus its slot, and an insertion or removal moves one block's entries
// and shifts the block starts: a parent of a million children edits in microseconds.
class Sequence
{
public:
    struct Place
    {
        int block = -1; // -1: none (an entry with no counterpart)
        int slot = -1;
    };

    static constexpr int kMax = 512;
    static constexpr int kMin = 64;

    int size() const { return starts.empty() ? 0 : starts.back(); }
    int rank(Place at) const { return starts[static_cast<std::size_t>(pool[static_cast<std::size_t>(at.block)].pos)] + at.slot; }
    Place placeOf(int rank) const
    {
        const auto i = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end() - 1, rank) - starts.begin() - 1);
        return {order[i], rank - starts[i]};
    }
    Place& entry(Place at) { return pool[static_cast<std::size_t>(at.block)].entries[static_cast<std::size_t>(at.slot)]; }
    Place entry(Place at) const { return pool[static_cast<std::size_t>(at.block)].entries[static_cast<std::size_t>(at.slot)]; }

    // n entries naming no counterpart yet, in full blocks of half the limit.
    void fill(int n)
    {
        pool.clear();
        spare.clear();
        order.clear();
        starts.assign(1, 0);
        for (int done = 0; done < n; done += kMax / 2) {
            const int id = makeBlock();
            pool[static_cast<std::size_t>(id)].entries.resize(static_cast<std::size_t>(std::min(kMax / 2, n - done)));
            pool[static_cast<std::size_t>(id)].pos = static_cast<int>(order.size());
            order.push_back(id);
            starts.push_back(std::min(n, done + kMax / 2));
        }
    }

    // The place of rank r in a filled sequence (before any edit: blocks of half the limit).
    static Place filledPlace(int r) { return {r / (kMax / 2), r % (kMax / 2)}; }

    // A new entry at rank r (up to the size); where the entries it moves are named in `other`, their
    // names there follow them.
    Place insert(int r, Place counterpart, Sequence& other)
    {
        if (order.empty()) {
            const int id = makeBlock();
            pool[static_cast<std::size_t>(id)].pos = 0;
            order.push_back(id);
            starts.assign({0, 0});
        }
        std::size_t i = order.size() - 1;
        int slot = starts[i + 1] - starts[i];
        if (r < size()) {
            const Place at = placeOf(r);
            i = static_cast<std::size_t>(pool[static_cast<std::size_t>(at.block)].pos);
            slot = at.slot;
        }
        const int id = order[i];
        std::vector<Place>& entries = pool[static_cast<std::size_t>(id)].entries;
        entries.insert(entries.begin() + slot, counterpart);
        moved(id, slot + 1, other);
        for (std::size_t k = i + 1; k < starts.size(); ++k)
            ++starts[k];
        Place placed{id, slot};
        if (static_cast<int>(entries.size()) > kMax) {
            // Split in halves, so that the next insertions find room.
            const int half = kMax / 2 + 1;
            const int next = makeBlock(); // may move the pool: `entries` is not used after
            std::vector<Place>& low = pool[static_cast<std::size_t>(id)].entries;
            std::vector<Place>& high = pool[static_cast<std::size_t>(next)].entries;
            high.assign(low.begin() + half, low.end());
            low.erase(low.begin() + half, low.end());
            moved(next, 0, other);
            order.insert(order.begin() + static_cast<std::ptrdiff_t>(i) + 1, next);
            starts.insert(starts.begin() + static_cast<std::ptrdiff_t>(i) + 1, starts[i] + half);
            renumber(i + 1);
            if (placed.slot >= half)
                placed = {next, placed.slot - half};
        }
        return placed;
    }

    // The entry at rank r taken out; the entries it moves follow in `other`. Returns its counterpart.
    Place erase(int r, Sequence& other)
    {
        const Place at = placeOf(r);
        const auto i = static_cast<std::size_t>(pool[static_cast<std::size_t>(at.block)].pos);
        std::vector<Place>& entries = pool[static_cast<std::size_t>(at.block)].entries;
        const Place counterpart = entries[static_cast<std::size_t>(at.slot)];
        entries.erase(entries.begin() + at.slot);
        moved(at.block, at.slot, other);
        for (std::size_t k = i + 1; k < starts.size(); ++k)
            --starts[k];
        if (entries.empty()) {
            drop(i);
        } else if (static_cast<int>(entries.size()) < kMin && i + 1 < order.size()
                   && starts[i + 2] - starts[i] <= kMax) {
            // Small neighbours merge, so that the blocks stay few.
            std::vector<Place>& after = pool[static_cast<std::size_t>(order[i + 1])].entries;
            const auto from = static_cast<int>(entries.size());
            entries.insert(entries.end(), after.begin(), after.end());
            moved(at.block, from, other);
            starts[i + 1] = starts[i + 2]; // block i + 1, now empty, ends where it ended
            drop(i + 1);
        }
        return counterpart;
    }

private:
    struct Block
    {
        std::vector<Place> entries;
        int pos = 0; // in `order`
    };

    int makeBlock()
    {
        if (!spare.empty()) {
            const int id = spare.back();
            spare.pop_back();
            return id;
        }
        pool.emplace_back();
        return static_cast<int>(pool.size()) - 1;
    }

    // Block i of the order, empty, let go.
    void drop(std::size_t i)
    {
        const int id = order[i];
        std::vector<Place>().swap(pool[static_cast<std::size_t>(id)].entries);
        spare.push_back(id);
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
        starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        renumber(i);
    }

    void renumber(std::size_t from)
    {
        for (std::size_t k = from; k < order.size(); ++k)
            pool[static_cast<std::size_t>(order[k])].pos = static_cast<int>(k);
    }

    // The entries of a block from `slot` on changed places: their counterparts learn the new ones.
    void moved(int id, int slot, Sequence& other) const
    {
        const std::vector<Place>& entries = pool[static_cast<std::size_t>(id)].entries;
        for (auto j = static_cast<std::size_t>(slot); j < entries.size(); ++j) {
            if (entries[j].block >= 0)
                other.entry(entries[j]) = {id, static_cast<int>(j)};
        }
    }

    std::vector<Block> pool; // by id, some spare
    std::vector<int> spare;  // ids of blocks let go
    std::vector<int> order;  // block ids in sequence order, none empty
    std::vector<int> starts; // starts[i]: entries before order[i]; one more than the blocks
};

// The order in which a parent's children are listed, where it is no longer the source's: after a source
// layout change (a sort) the flat rows keep their order, so the n-th listed child is some other source row.
// A few children keep both maps as arrays; many keep them as two sequences that name each other, so that
// an insertion or removal costs a block, not every child.
class Order
{
public:
    // listed position -> source row; a permutation of the source's rows
    explicit Order(std::vector<int> sourceRows)
    {
        plain.sourceRow = std::move(sourceRows);
        plain.index(plain.sourceRow.size());
        if (plain.sourceRow.size() > kPlain)
            toSequences();
    }

    // Whether rows is every source row once.
    static bool isPermutation(const std::vector<int>& rows)
    {
        std::vector<bool> seen(rows.size(), false);
        for (int r : rows) {
            if (r < 0 || static_cast<std::size_t>(r) >= rows.size() || seen[static_cast<std::size_t>(r)])
                return false;
            seen[static_cast<std::size_t>(r)] = true;
        }
        return true;
    }

    int sourceRow(int position) const
    {
        if (!many)
            return plain.sourceRow[static_cast<std::size_t>(position)];
        return many->rows.rank(many->listed.entry(many->listed.placeOf(position)));
    }

    // -1 for a row not listed (or none).
    int position(int row) const
    {
        if (!many) {
            const std::vector<int>& positions = plain.position;
            return row >= 0 && static_cast<std::size_t>(row) < positions.size() ? positions[static_cast<std::size_t>(row)] : -1;
        }
        if (row < 0 || row >= many->rows.size())
            return -1;
        const Sequence::Place at = many->rows.entry(many->rows.placeOf(row));
        return at.block < 0 ? -1 : many->listed.rank(at);
    }

    // k new source rows from row `from` on, listed from position `at` on.
    void insert(int at, int from, int k)
    {
        if (!many) {
            plain.insert(at, from, k);
            if (plain.sourceRow.size() > kPlain)
                toSequences();
            return;
        }
        if (k > Sequence::kMax && static_cast<std::size_t>(k) * 8 > static_cast<std::size_t>(many->listed.size())) {
            // Many rows at once: cheaper to lay both sequences out again.
            toArrays();
            insert(at, from, k);
            return;
        }
        for (int i = 0; i < k; ++i) {
            const Sequence::Place listed = many->listed.insert(at + i, {}, many->rows);
            const Sequence::Place row = many->rows.insert(from + i, listed, many->listed);
            many->listed.entry(listed) = row;
        }
    }

    // The children at positions [from, to) are no longer listed; their source rows stay until dropRows().
    void unlist(int from, int to)
    {
        if (!many) {
            plain.sourceRow.erase(plain.sourceRow.begin() + from, plain.sourceRow.begin() + to);
            plain.index(plain.position.size());
            return;
        }
        for (int p = from; p < to; ++p)
            many->rows.entry(many->listed.erase(from, many->rows)) = {};
    }

    // The source rows [first, first + k) are gone, none of them listed.
    void dropRows(int first, int k)
    {
        if (!many) {
            for (int& r : plain.sourceRow)
                r -= r >= first + k ? k : 0;
            plain.index(plain.sourceRow.size());
            return;
        }
        for (int i = 0; i < k; ++i) {
            const Sequence::Place listed = many->rows.erase(first, many->listed);
            Q_ASSERT(listed.block < 0);
        }
    }

    bool isIdentity() const
    {
        const int n = many ? many->listed.size() : static_cast<int>(plain.sourceRow.size());
        for (int p = 0; p < n; ++p) {
            if (sourceRow(p) != p)
                return false;
        }
        return true;
    }

private:
    // Up to this many children the maps are arrays: shifting them costs no more than a block.
    static constexpr std::size_t kPlain = 1024;

    struct Arrays
    {
        std::vector<int> sourceRow; // listed position -> source row
        std::vector<int> position;  // source row -> listed position, -1 for none

        // rows: how many the source holds (more than are listed while a removal is under way).
        void index(std::size_t rows)
        {
            position.assign(rows, -1);
            for (std::size_t p = 0; p < sourceRow.size(); ++p)
                position[static_cast<std::size_t>(sourceRow[p])] = static_cast<int>(p);
        }

        // Four passes over the parent's children that the compiler vectorises, where indexing both maps
        // afresh scatters its writes.
        void insert(int at, int from, int k)
        {
            const bool inStep = position.size() == sourceRow.size() && static_cast<std::size_t>(from) <= position.size();
            for (int& r : sourceRow)
                r += r >= from ? k : 0;
            sourceRow.insert(sourceRow.begin() + at, static_cast<std::size_t>(k), 0);
            std::iota(sourceRow.begin() + at, sourceRow.begin() + at + k, from);
            if (!inStep) {
                index(sourceRow.size());
                return;
            }
            for (int& p : position)
                p += p >= at ? k : 0;
            position.insert(position.begin() + from, static_cast<std::size_t>(k), 0);
            std::iota(position.begin() + from, position.begin() + from + k, at);
        }
    };

    struct Sequences
    {
        Sequence listed; // each entry names its source row's
        Sequence rows;   // each entry names its listed position's, none while not listed
    };

    // Only from arrays in step (every source row listed).
    void toSequences()
    {
        auto s = std::make_unique<Sequences>();
        const int n = static_cast<int>(plain.sourceRow.size());
        s->listed.fill(n);
        s->rows.fill(n);
        for (int p = 0; p < n; ++p) {
            const Sequence::Place listed = Sequence::filledPlace(p);
            const Sequence::Place row = Sequence::filledPlace(plain.sourceRow[static_cast<std::size_t>(p)]);
            s->listed.entry(listed) = row;
            s->rows.entry(row) = listed;
        }
        many = std::move(s);
        std::vector<int>().swap(plain.sourceRow);
        std::vector<int>().swap(plain.position);
    }

    void toArrays()
    {
        const int n = many->listed.size();
        plain.sourceRow.resize(static_cast<std::size_t>(n));
        for (int p = 0; p < n; ++p)
            plain.sourceRow[static_cast<std::size_t>(p)] = sourceRow(p);
        plain.index(static_cast<std::size_t>(n));
        many.reset();
    }

    Arrays plain;                     // while there are few children
    std::unique_ptr<Sequences> many;  // else
};

// The listed children of one node, with the running sums of their subtree sizes. The children are kept
// in blocks of at most kSplit, each with its sums once a scan of its sizes costs more (none where every
// child is a leaf: the sizes are the positions), and sums of the blocks' counts and sizes: an edit costs
// a block plus the list of blocks, not every child, so that a parent of a million children (a flat list,
// a running order's top level) edits in microseconds. A block of closed leaves only (most of a flat
// list) keeps its count and no node: it costs a few bytes per thousand rows. An only child (every level
// of a chain) is held in place, so that each node of a chain costs one small block.
struct Kids
{
    static constexpr int kScanned = 16;
    static constexpr int kSplit = 1024;

    struct Block
    {
        std::vector<Node> child;     // empty for a bare block: `count` closed leaves
        std::unique_ptr<int[]> sums; // sums[i]: sizes of child[0, i], i up to the count; null when not kept
        int size = 0;
        int count = 0;

        bool bare() const { return child.empty(); }
    };

    // Children and their sizes in the blocks before one.
    struct Mark
    {
        int count;
        int size;
    };

    struct More
    {
        std::vector<Block> blocks;    // in listed order, none empty
        std::vector<Mark> marks;      // marks[b]: before block b; size blocks + 1, empty for one block
        std::unique_ptr<Order> order; // null while listed order is source order
    };

    Kids() = default;
    Kids(const Kids&) = delete;
    Kids& operator=(const Kids&) = delete;
    // Deep chains are released without recursion: each level hands its children's children to a list.
    ~Kids()
    {
        std::vector<std::unique_ptr<Kids>> pending;
        const auto release = [&pending](Kids& kids) {
            if (!kids.more) {
                if (kids.one.kids())
                    pending.push_back(kids.one.takeKids());
                return;
            }
            for (Block& block : kids.more->blocks) {
                for (Node& node : block.child) {
                    if (node.kids())
                        pending.push_back(node.takeKids());
                }
            }
        };
        release(*this);
        while (!pending.empty()) {
            std::unique_ptr<Kids> k = std::move(pending.back());
            pending.pop_back();
            release(*k);
        }
    }

    int count() const { return more ? totalCount() : oneSize > 0 ? 1 : 0; }
    // The sizes of all the children.
    int total() const { return more ? totalSize() : oneSize; }
    // The child at j, to read: a closed leaf of a bare block is one shared node.
    const Node& at(int j) const
    {
        if (!more)
            return one;
        const auto [b, i] = blockOf(j);
        const Block& block = more->blocks[b];
        return block.bare() ? leaf() : block.child[static_cast<std::size_t>(i)];
    }
    // The child at j, to change: a bare block gets its nodes.
    Node& edit(int j)
    {
        if (!more)
            return one;
        const auto [b, i] = blockOf(j);
        Block& block = more->blocks[b];
        if (block.bare())
            block.child.resize(static_cast<std::size_t>(block.count));
        return block.child[static_cast<std::size_t>(i)];
    }
    Order* order() const { return more ? more->order.get() : nullptr; }

    void setOrder(std::unique_ptr<Order> order)
    {
        if (!order && !more)
            return;
        spill();
        more->order = std::move(order);
    }

    // m closed leaves, where there were none; the subtrees are set through edit() before reindex().
    void resize(int m)
    {
        if (m == 1 && !more) {
            one = Node();
            oneSize = 1;
            return;
        }
        spill();
        more->blocks.clear();
        for (int done = 0; done < m; done += kSplit) {
            more->blocks.emplace_back();
            more->blocks.back().count = std::min(kSplit, m - done);
            more->blocks.back().size = more->blocks.back().count;
        }
        sumBlocks();
    }

    void insert(int at, std::vector<Node>&& nodes)
    {
        spill();
        std::vector<Block>& blocks = more->blocks;
        if (blocks.empty())
            blocks.emplace_back();
        std::size_t b = blocks.size() - 1;
        int i = blocks[b].count;
        if (at < count())
            std::tie(b, i) = blockOf(at);
        Block& block = blocks[b];
        const auto n = static_cast<int>(nodes.size());
        int size = 0;
        bool bare = true;
        for (const Node& node : nodes) {
            size += node.size();
            bare = bare && node.bare();
        }
        if (!bare || !block.bare()) {
            if (block.bare())
                block.child.resize(static_cast<std::size_t>(block.count));
            block.child.insert(block.child.begin() + i, std::make_move_iterator(nodes.begin()),
                               std::make_move_iterator(nodes.end()));
        }
        block.count += n;
        if (block.count > kSplit) {
            split(b);
            sumBlocks();
            return;
        }
        if (block.sums || !block.bare() || needsSums(block))
            refresh(block);
        else
            block.size += size;
        shiftMarks(b, n, size);
    }

    // The children at positions from up to (not including) to, taken out; into `out` where given.
    void take(int from, int to, std::vector<Node>* out)
    {
        spill();
        if (out)
            out->reserve(static_cast<std::size_t>(to - from));
        std::vector<Block>& blocks = more->blocks;
        int left = to - from;
        while (left > 0) {
            const auto [b, i] = blockOf(from);
            Block& block = blocks[b];
            const int n = std::min(left, block.count - i);
            int size = n;
            if (block.bare()) {
                if (out)
                    out->resize(out->size() + static_cast<std::size_t>(n));
            } else {
                size = 0;
                const auto first = block.child.begin() + i;
                for (auto it = first; it != first + n; ++it)
                    size += it->size();
                if (out)
                    out->insert(out->end(), std::make_move_iterator(first), std::make_move_iterator(first + n));
                block.child.erase(first, first + n);
            }
            block.count -= n;
            left -= n;
            if (block.count == 0) {
                blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(b));
                sumBlocks();
                continue;
            }
            if (block.sums || !block.bare())
                refresh(block);
            else
                block.size -= size;
            shiftMarks(b, -n, -size);
        }
    }

    void erase(int from, int to) { take(from, to, nullptr); }

    // Sizes of the listed children before position j.
    int prefix(int j) const
    {
        if (!more)
            return j > 0 ? oneSize : 0;
        if (j >= count())
            return totalSize();
        const auto [b, i] = blockOf(j);
        return (more->marks.empty() ? 0 : more->marks[b].size) + within(more->blocks[b], i);
    }

    // The subtree of the child at j has grown by delta (the child itself is already updated: it has
    // children, so its block is not bare).
    void add(int j, int delta)
    {
        if (!more) {
            oneSize += delta;
            return;
        }
        const auto [b, i] = blockOf(j);
        Block& block = more->blocks[b];
        Q_ASSERT(!block.bare());
        block.size += delta;
        if (block.sums) {
            for (std::size_t k = static_cast<std::size_t>(i) + 1; k <= block.child.size(); ++k)
                block.sums[k] += delta;
        } else if (needsSums(block)) {
            refresh(block);
        }
        for (std::size_t k = b + 1; k < more->marks.size(); ++k)
            more->marks[k].size += delta;
    }

    // After the children's subtrees were set through edit().
    void reindex()
    {
        if (!more) {
            if (oneSize > 0)
                oneSize = one.size();
            return;
        }
        for (Block& block : more->blocks)
            refresh(block);
        sumBlocks();
    }

    // Whether every sum kept agrees with the children's sizes (for debug builds' checks).
    bool consistent() const
    {
        if (!more)
            return oneSize == (oneSize > 0 ? one.size() : 0);
        int c = 0;
        int z = 0;
        for (std::size_t b = 0; b < more->blocks.size(); ++b) {
            const Block& block = more->blocks[b];
            if (!more->marks.empty() && (more->marks[b].count != c || more->marks[b].size != z))
                return false;
            if (block.count <= 0 || (!block.bare() && block.child.size() != static_cast<std::size_t>(block.count)))
                return false;
            int s = block.bare() ? block.count : 0;
            for (std::size_t k = 0; k < block.child.size(); ++k) {
                if (block.sums && block.sums[k] != s)
                    return false;
                s += block.child[k].size();
            }
            if (s != block.size || (block.sums && block.sums[block.child.size()] != s) || (!block.sums && needsSums(block)))
                return false;
            c += block.count;
            z += s;
        }
        return more->marks.empty() ? more->blocks.size() <= 1
                                   : more->marks.back().count == c && more->marks.back().size == z;
    }

    // The child whose subtree holds the offset-th row below this node, and the offset within it.
    std::pair<int, int> find(int offset) const
    {
        if (!more) {
            if (oneSize > 0 && offset < oneSize)
                return {0, offset};
            return {count(), offset - oneSize};
        }
        const std::vector<Mark>& marks = more->marks;
        const int whole = totalSize();
        if (offset >= whole)
            return {count(), offset - whole};
        // The last block starting at or before the offset.
        const auto b = marks.empty() ? std::size_t(0)
                                     : static_cast<std::size_t>(
                                           std::upper_bound(marks.begin(), marks.end(), offset,
                                                            [](int o, const Mark& m) { return o < m.size; })
                                           - marks.begin() - 1);
        const Block& block = more->blocks[b];
        int rest = offset - (marks.empty() ? 0 : marks[b].size);
        int i = 0;
        if (block.sums) {
            const int* sums = block.sums.get();
            i = static_cast<int>(std::upper_bound(sums, sums + block.count + 1, rest) - sums - 1);
            rest -= sums[i];
        } else if (block.size == block.count) {
            i = rest; // leaves only
            rest = 0;
        } else {
            while (rest >= block.child[static_cast<std::size_t>(i)].size())
                rest -= block.child[static_cast<std::size_t>(i++)].size();
        }
        return {(marks.empty() ? 0 : marks[b].count) + i, rest};
    }

private:
    static const Node& leaf()
    {
        static const Node closed;
        return closed;
    }

    // The block holding position j (below the count), and j's place in it.
    std::pair<std::size_t, int> blockOf(int j) const
    {
        const std::vector<Mark>& marks = more->marks;
        if (marks.empty())
            return {0, j};
        const auto b = static_cast<std::size_t>(
            std::upper_bound(marks.begin(), marks.end(), j, [](int p, const Mark& m) { return p < m.count; })
            - marks.begin() - 1);
        return {b, j - marks[b].count};
    }

    // Sums pay where a scan would be long, except over leaves only, whose sizes are their positions.
    static bool needsSums(const Block& block)
    {
        return block.count > kScanned && block.size != block.count;
    }

    static int within(const Block& block, int i)
    {
        if (block.sums)
            return block.sums[static_cast<std::size_t>(i)];
        if (block.size == block.count)
            return i;
        int s = 0;
        for (int k = 0; k < i; ++k)
            s += block.child[static_cast<std::size_t>(k)].size();
        return s;
    }

    // A block's size and sums from its nodes; one whose nodes are all closed leaves lets them go.
    static void refresh(Block& block)
    {
        if (block.bare()) {
            block.size = block.count;
            block.sums.reset();
            return;
        }
        const std::size_t m = block.child.size();
        int s = 0;
        bool bare = true;
        for (const Node& node : block.child) {
            s += node.size();
            bare = bare && node.bare();
        }
        block.size = s;
        if (bare)
            std::vector<Node>().swap(block.child);
        if (!needsSums(block)) {
            block.sums.reset();
            return;
        }
        block.sums = std::make_unique<int[]>(m + 1);
        s = 0;
        for (std::size_t k = 0; k < m; ++k) {
            block.sums[k] = s;
            s += block.child[k].size();
        }
        block.sums[m] = s;
    }

    // Block b, over the limit, into blocks of half the limit, so that the next inserts find room.
    void split(std::size_t b)
    {
        std::vector<Block>& blocks = more->blocks;
        Block all = std::move(blocks[b]);
        std::vector<Block> parts;
        for (int from = 0; from < all.count; from += kSplit / 2) {
            parts.emplace_back();
            Block& part = parts.back();
            part.count = std::min(all.count, from + kSplit / 2) - from;
            if (!all.bare())
                part.child.assign(std::make_move_iterator(all.child.begin() + from),
                                  std::make_move_iterator(all.child.begin() + from + part.count));
            refresh(part);
        }
        blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(b));
        blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(b), std::make_move_iterator(parts.begin()),
                      std::make_move_iterator(parts.end()));
    }

    // One block needs no sums over blocks: it is most parents, and they cost no more than its block.
    int totalSize() const
    {
        return more->marks.empty() ? (more->blocks.empty() ? 0 : more->blocks.front().size) : more->marks.back().size;
    }
    int totalCount() const
    {
        return more->marks.empty() ? (more->blocks.empty() ? 0 : more->blocks.front().count) : more->marks.back().count;
    }

    // Block b gained n children of the given sizes (or lost them, both negative).
    void shiftMarks(std::size_t b, int n, int size)
    {
        std::vector<Mark>& marks = more->marks;
        for (std::size_t k = b + 1; k < marks.size(); ++k) {
            marks[k].count += n;
            marks[k].size += size;
        }
    }

    void sumBlocks()
    {
        const std::vector<Block>& blocks = more->blocks;
        if (blocks.size() <= 1) {
            std::vector<Mark>().swap(more->marks);
            return;
        }
        more->marks.resize(blocks.size() + 1);
        int c = 0;
        int z = 0;
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            more->marks[b] = {c, z};
            c += blocks[b].count;
            z += blocks[b].size;
        }
        more->marks[blocks.size()] = {c, z};
    }

    // To the general form, which every change of the children takes.
    void spill()
    {
        if (more)
            return;
        more = std::make_unique<More>();
        if (oneSize > 0) {
            more->blocks.emplace_back();
            Block& block = more->blocks.back();
            block.count = 1;
            if (!one.bare())
                block.child.push_back(std::move(one));
            refresh(block);
        }
        sumBlocks();
        one = Node();
        oneSize = 0;
    }

    std::unique_ptr<More> more; // null while there is at most one child, listed in source order
    Node one;                   // that child
    int oneSize = 0;            // its size; 0 while there is none
};

int Node::size() const
{
    const Kids* k = kids();
    return k ? 1 + k->total() : 1;
}

void Node::release()
{
    delete kids();
    bits = 0;
}

// A source change in flight under one parent: while the source has inserted rows the mirror does not
// hold yet, or the mirror has dropped rows the source still holds, source rows from `first` on are
// `count` further down than the mirror's numbering says.
struct Shift
{
    const Kids* kids = nullptr;
    int first = 0;
    int count = 0;
};

} // namespace

// The mirror is kept in step by the source's insertions and removals, each costing the depth of the
// parent times the log of its sibling count plus the rows changed. Source indexes are made when first
// asked for (a cursor over the last flat row read makes the next one cheaply: views read rows in order)
// and kept by row until the next structural change drops them. A layout change or a move is the only
// walk over everything.
class Oxa_FlattenProxyModel::Impl
{
public:
    Impl(Oxa_FlattenProxyModel* owner, boost::shared_ptr<QAbstractItemModel> model)
        : q(owner), source(std::move(model))
    {
    }

    struct Step
    {
        Node* parent;
        int position; // of the next node on the path among parent's listed children
    };

    // Listed position and source row of a parent's children, allowing for a change in flight.
    int sourceRow(const Kids* kids, int position) const
    {
        int row = kids->order() ? kids->order()->sourceRow(position) : position;
        if (kids == shift.kids && row >= shift.first)
            row += shift.count;
        return row;
    }

    int position(const Kids* kids, int row) const
    {
        if (kids == shift.kids && row >= shift.first) {
            if (row < shift.first + shift.count)
                return -1;
            row -= shift.count;
        }
        if (kids->order())
            return kids->order()->position(row);
        return row >= 0 && row < kids->count() ? row : -1;
    }

    // Where a source index is: Listed, Unlisted (below a closed node) or Foreign (not an index the source
    // holds: a model below may give one; Qt 6.4's sort/filter proxy gives a node below a filtered-out
    // parent a top-level index).
    enum class Found { Listed, Unlisted, Foreign };

    // The node of a source index, its flat row (-1 for the root) and, when asked for, the path to it.
    // The path last found is kept, each level on it checked once against the source, so that finding
    // nodes in order (a dataChanged per row) climbs only to the first ancestor shared with the node
    // before, and rows inserted or removed under a node keep the path down to that node: edits deep in
    // a tree ask the source for the levels that changed, not for every level up to the root.
    Found find(const QModelIndex& index, Node** node, int* flatRow, std::vector<Step>* path = nullptr) const
    {
        ancestors.clear();
        int depth = -1; // of the deepest ancestor on the kept path; -1 for the root
        for (QModelIndex i = index; i.isValid();) {
            depth = keptDepthOf(i);
            if (depth >= 0)
                break;
            const QModelIndex up = i.parent();
            if (i.model() != source.get() || source->index(i.row(), i.column(), up) != i)
                return Found::Foreign;
            ancestors.push_back(i);
            i = up;
        }
        truncateKept(static_cast<std::size_t>(depth + 1));
        Node* at = depth < 0 ? const_cast<Node*>(&root) : kept.back().node;
        int flat = depth < 0 ? -1 : kept.back().flat;
        for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
            const Kids* kids = at->kids();
            const int p = kids ? position(kids, it->row()) : -1;
            if (p < 0)
                return Found::Unlisted;
            flat += 1 + kids->prefix(p);
            kept.push_back({*it, at, p, const_cast<Node*>(&at->kids()->at(p)), flat}); // to read: see editable()
            if (kept.size() > kLinear)
                onPath.insert(*it, static_cast<int>(kept.size()) - 1);
            at = kept.back().node;
        }
        *node = at;
        *flatRow = flat;
        if (path) {
            path->clear();
            path->reserve(kept.size());
            for (const Kept& k : kept)
                path->push_back({k.parent, k.position});
        }
        return Found::Listed;
    }

    bool locate(const QModelIndex& index, Node** node, int* flatRow, std::vector<Step>* path = nullptr) const
    {
        return find(index, node, flatRow, path) == Found::Listed;
    }

    // A located node, to change: a closed leaf found is the one shared by its bare block until it gets
    // its own (only the last node of a path can be a leaf).
    Node* editable(Node* node, const std::vector<Step>& path)
    {
        if (path.empty())
            return node; // the root
        Node* own = &path.back().parent->kids()->edit(path.back().position);
        if (!kept.empty() && kept.back().node == node)
            kept.back().node = own;
        return own;
    }

    void truncateKept(std::size_t size) const
    {
        while (kept.size() > size) {
            if (kept.size() > kLinear)
                onPath.remove(kept.back().index);
            kept.pop_back();
        }
    }

    // Shallow paths are searched, deep ones looked up.
    static constexpr std::size_t kLinear = 8;
    int keptDepthOf(const QModelIndex& index) const
    {
        const std::size_t shallow = std::min(kept.size(), kLinear);
        for (std::size_t k = 0; k < shallow; ++k) {
            if (kept[k].index == index)
                return static_cast<int>(k);
        }
        if (kept.size() <= kLinear)
            return -1;
        return onPath.value(index, -1);
    }

    // A node's subtree grew by delta (its own children are already changed); its ancestors are on the path.
    static void grow(Node* node, const std::vector<Step>& path, int delta)
    {
        for (auto it = path.rbegin(); it != path.rend(); ++it)
            it->parent->kids()->add(it->position, delta);
        assertSizes(node, path);
    }

    // Every sum on the path agrees with the sizes below it (debug builds).
    static void assertSizes(const Node* node, const std::vector<Step>& path)
    {
#ifndef QT_NO_DEBUG
        const auto whole = [](const Node* n) { return !n->kids() || n->kids()->consistent(); };
        Q_ASSERT(whole(node));
        for (const Step& step : path)
            Q_ASSERT(whole(step.parent));
#else
        Q_UNUSED(node);
        Q_UNUSED(path);
#endif
    }

    // The listed subtree of a source node, read in pre-order without recursion.
    // seen: told every listed index in pre-order (the whole list when reading from the root).
    template<typename Seen>
    Node read(const QModelIndex& index, bool isRoot, Seen seen) const
    {
        Node top;
        struct Pending
        {
            Node* node;
            QModelIndex index;
            int next;
        };
        std::vector<Pending> pending;
        const auto open = [&](Node* node, const QModelIndex& at) {
            node->setOpen(isRoot || source->hasChildren(at));
            isRoot = false;
            if (!node->open())
                return;
            const int m = source->rowCount(at);
            if (m <= 0)
                return;
            node->setKids(std::make_unique<Kids>());
            node->kids()->resize(m);
            pending.push_back({node, at, 0});
        };
        open(&top, index);
        while (!pending.empty()) {
            Pending& p = pending.back();
            Kids& kids = *p.node->kids();
            if (p.next == kids.count()) {
                kids.reindex();
                pending.pop_back();
                continue;
            }
            const int r = p.next++;
            const QModelIndex child = source->index(r, 0, p.index);
            seen(child);
            // A closed leaf stays in its bare block.
            if (source->hasChildren(child))
                open(&kids.edit(r), child); // may grow `pending`: p is not used after
        }
        return top;
    }

    Node read(const QModelIndex& index) const
    {
        return read(index, false, [](const QModelIndex&) {});
    }

    void rebuild()
    {
        dropCursor();
        shift = Shift();
        tracked.clear(); // the views' rows went with the reset
        heldRows.clear();
        root = read(QModelIndex(), true, [](const QModelIndex&) {});
    }

    int count() const { return root.size() - 1; }

    // Before and after every structural change: source indexes and node addresses no longer hold.
    void dropCursor() const
    {
        dropReads();
        kept.clear();
        onPath.clear();
    }

    void dropReads() const
    {
        cursor.clear();
        cursorRow = -1;
        known.clear();
        knownBlocks = 0;
    }

    // Before rows are inserted under a parent: the kept path is led to the parent, while the source still
    // holds what it shows, so that nothing below the parent stays on it and finding the parent after the
    // insertion costs nothing.
    void findBefore(const QModelIndex& parent) const
    {
        dropReads();
        Node* node = nullptr;
        int flat = -1;
        if (find(parent, &node, &flat) == Found::Foreign)
            dropCursor();
    }

    // Around rows inserted or removed under a parent: the kept path holds down to the parent (its own row,
    // flat row and node stay; every change is below it), the rows read do not.
    void keepPathTo(const QModelIndex& parent) const
    {
        const int depth = parent.isValid() ? keptDepthOf(parent) : -1;
        if (parent.isValid() && depth < 0) {
            dropCursor();
            return;
        }
        dropReads();
        truncateKept(static_cast<std::size_t>(depth + 1));
    }

    // The source index of flat rows read out of order since the last structural change, in blocks of
    // rows made when first needed: between changes a row a view shows again maps to its source index
    // without asking the source. Views read a few screens of rows; whoever reads more, reads in order,
    // which the cursor serves: at most kKnownBlocks are kept, so that the list costs no index per row.
    static constexpr int kBlock = 512;
    static constexpr int kKnownBlocks = 16;
    using Block = std::unique_ptr<QModelIndex[]>;

    const QModelIndex* remembered(int row) const
    {
        const auto b = static_cast<std::size_t>(row / kBlock);
        if (b >= known.size() || !known[b])
            return nullptr;
        const QModelIndex& index = known[b][static_cast<std::size_t>(row % kBlock)];
        return index.isValid() ? &index : nullptr;
    }

    void remember(int row, const QModelIndex& index) const
    {
        const auto b = static_cast<std::size_t>(row / kBlock);
        if (b >= known.size())
            known.resize(b + 1);
        if (!known[b]) {
            if (knownBlocks == kKnownBlocks) {
                known.clear();
                known.resize(b + 1);
                knownBlocks = 0;
            }
            known[b] = std::make_unique<QModelIndex[]>(kBlock);
            ++knownBlocks;
        }
        known[b][static_cast<std::size_t>(row % kBlock)] = index;
    }

    // The source index of a flat row (below the row count). A row read in order (a view's relayout reads
    // every row once) comes from the cursor and is not remembered; one read out of order is.
    QModelIndex sourceIndexOfRow(int row) const
    {
        if (cursorRow >= 0) {
            if (row == cursorRow)
                return cursor.back().index;
            if (row == cursorRow + 1 && advance())
                return cursor.back().index;
        }
        if (const QModelIndex* index = remembered(row))
            return *index;
        descend(row);
        remember(row, cursor.back().index);
        return cursor.back().index;
    }

    // The cursor: the path to the last flat row read, with the source index of each node on it.
    struct Frame
    {
        const Kids* kids;
        int position;
        QModelIndex index;
    };

    QModelIndex indexOfRow(int row) const
    {
        if (cursorRow >= 0) {
            if (row == cursorRow)
                return cursor.back().index;
            if (row == cursorRow + 1 && advance())
                return cursor.back().index;
        }
        descend(row);
        return cursor.back().index;
    }

    void descend(int row) const
    {
        cursor.clear();
        const Kids* kids = root.kids();
        QModelIndex parent;
        int offset = row;
        for (;;) {
            const auto [p, within] = kids->find(offset);
            const QModelIndex index = source->index(sourceRow(kids, p), 0, parent);
            cursor.push_back({kids, p, index});
            if (within == 0)
                break;
            kids = kids->at(p).kids();
            offset = within - 1;
            parent = index;
        }
        cursorRow = row;
    }

    // To the next row in pre-order.
    bool advance() const
    {
        const Frame& at = cursor.back();
        const Kids* below = at.kids->at(at.position).kids();
        if (below && below->count() > 0) {
            const QModelIndex parent = at.index;
            cursor.push_back({below, 0, source->index(sourceRow(below, 0), 0, parent)});
            ++cursorRow;
            return true;
        }
        while (!cursor.empty()) {
            Frame& f = cursor.back();
            if (f.position + 1 < f.kids->count()) {
                ++f.position;
                const QModelIndex parent = cursor.size() >= 2 ? cursor[cursor.size() - 2].index : QModelIndex();
                f.index = source->index(sourceRow(f.kids, f.position), 0, parent);
                ++cursorRow;
                return true;
            }
            cursor.pop_back();
        }
        cursorRow = -1;
        return false;
    }

    // A column change under a listed parent from the first column on: the first column holds the nodes,
    // so the parent's children are other nodes after it (a node without columns has none). Their rows
    // leave the list before the change and the children the source then holds come in after it: the
    // views keep every other row.
    void unlistChildren(const QModelIndex& parent, int start)
    {
        regrouping = false;
        if (start != 0 || resetPending || !holds(parent))
            return;
        dropCursor();
        std::vector<Step> path;
        Node* node = nullptr;
        int flat = -1;
        if (!locate(parent, &node, &flat, &path))
            return; // below a closed node: nothing of it is listed, before or after
        regrouping = true;
        regroupAt = parent;
        const int size = node->size() - 1;
        if (size == 0)
            return;
        q->beginRemoveRows(QModelIndex(), flat + 1, flat + size);
        node->setKids(nullptr);
        grow(node, path, -size);
        dropCursor();
        q->endRemoveRows();
    }

    void relistChildren()
    {
        if (!std::exchange(regrouping, false))
            return;
        dropCursor();
        std::vector<Step> path;
        Node* node = nullptr;
        int flat = -1;
        if (!locate(regroupAt, &node, &flat, &path))
            return;
        node = editable(node, path);
        Node fresh = read(regroupAt, node == &root, [](const QModelIndex&) {});
        node->setOpen(fresh.open());
        const int size = fresh.size() - 1;
        if (size == 0)
            return;
        q->beginInsertRows(QModelIndex(), flat + 1, flat + size);
        node->setKids(fresh.takeKids());
        grow(node, path, size);
        dropCursor();
        q->endInsertRows();
    }

    // Whether a sort has reordered the listed children of a source node.
    bool reordered(const QModelIndex& parent) const
    {
        Node* node = nullptr;
        int flat = -1;
        return locate(parent, &node, &flat, nullptr) && node->kids() && node->kids()->order();
    }

    // The node shown at a flat row, with its source index.
    const Node& nodeOfRow(int row, QModelIndex* index) const
    {
        *index = indexOfRow(row);
        const Frame& f = cursor.back();
        return f.kids->at(f.position);
    }

    // Source layout changes: every listed node is held by a persistent index while the source reorders,
    // then each parent's listed order is matched to its new source rows.
    // A sort (Qt's vertical sort hint) only reorders siblings: an only child needs no index to be found
    // again, and the tree's shape needs no checking.
    // parents: those whose subtrees the source says it reorders (none: all of it).
    void track(bool sortOnly, const QList<QPersistentModelIndex>& parents)
    {
        dropCursor();
        sorting = sortOnly;
        tracked.clear();
        heldRows.clear();
        items.clear();
        standard = sortOnly ? qobject_cast<const QStandardItemModel*>(source.get()) : nullptr;
        // A QStandardItem sorts its own subtree only: that is all there is to note and match.
        sorted = standard && parents.size() == 1 && parents.first().column() == 0 ? parents.first()
                                                                                 : QPersistentModelIndex();
        if (standard && holdItems())
            return;
        standard = nullptr;
        // An only child is found again without an index, unless the sort turns out to have changed the
        // tree: then the rows that views hold are mapped by their indexes, an only child's too.
        std::vector<bool> held;
        if (sortOnly) {
            held.assign(static_cast<std::size_t>(count()), false);
            for (const QModelIndex& index : q->persistentIndexList()) {
                if (index.row() >= 0 && index.row() < count())
                    held[static_cast<std::size_t>(index.row())] = true;
            }
        }
        tracked.reserve(static_cast<std::size_t>(count()));
        for (int r = 0; r < count(); ++r) {
            const QModelIndex index = indexOfRow(r);
            if (sortOnly && cursor.back().kids->count() == 1 && !held[static_cast<std::size_t>(r)])
                tracked.emplace_back();
            else
                tracked.emplace_back(index);
        }
        dropCursor();
    }

    // A QStandardItemModel sorts its items in place: an item is its node, so the listed items are found
    // again by their addresses, without a persistent index each (which the model would move one by one
    // and whose table it keeps at its largest size afterwards, slowing every later change). Rows that
    // views hold are tracked as well, in case the source's tree changed after all. False where a listed
    // row has no item to be known by.
    // The listed node whose subtree the sort reorders, its flat row and item; false where it is not listed.
    bool sortedTop(Node** top, int* flat, const QStandardItem** item) const
    {
        *top = const_cast<Node*>(&root);
        *flat = -1;
        *item = standard->invisibleRootItem();
        if (!sorted.isValid())
            return true;
        *item = standard->itemFromIndex(sorted);
        return locate(sorted, top, flat, nullptr) && *item;
    }

    bool holdItems()
    {
        Node* top = nullptr;
        int topFlat = -1;
        const QStandardItem* topItem = nullptr;
        if (!sortedTop(&top, &topFlat, &topItem)) {
            sorted = QPersistentModelIndex();
            sortedTop(&top, &topFlat, &topItem);
        }
        items.reserve(static_cast<std::size_t>(top->size() - 1));
        struct Pending
        {
            const Kids* kids;
            const QStandardItem* item;
            int next;
        };
        std::vector<Pending> pending;
        if (top->kids() && top->kids()->count() > 0)
            pending.push_back({top->kids(), topItem, 0});
        while (!pending.empty()) {
            Pending& p = pending.back();
            if (p.next == p.kids->count()) {
                pending.pop_back();
                continue;
            }
            const int position = p.next++;
            const QStandardItem* item = p.item->child(sourceRow(p.kids, position), 0);
            if (!item) {
                items.clear();
                return false;
            }
            items.push_back(item);
            const Kids* below = p.kids->at(position).kids();
            if (below && below->count() > 0)
                pending.push_back({below, item, 0}); // p is not used after
        }
        // Noted by row, not for every row: a sort of one subtree costs that subtree and the views' rows.
        std::vector<int> rows;
        for (const QModelIndex& index : q->persistentIndexList()) {
            if (index.row() >= 0 && index.row() < count())
                rows.push_back(index.row());
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (int r : rows)
            heldRows.emplace_back(r, QPersistentModelIndex(sourceIndexOfRow(r)));
        return true;
    }

    // After a QStandardItemModel sorted: each listed parent's items matched to their new rows.
    bool followItems()
    {
        struct Pending
        {
            Kids* kids;
            const QStandardItem* item;
            int flat; // of the parent, -1 for the root
        };
        Node* top = nullptr;
        int topFlat = -1;
        const QStandardItem* topItem = nullptr;
        // Rows the source inserted or removed while it sorted left the noted items out of step.
        if (!sortedTop(&top, &topFlat, &topItem) || items.size() != static_cast<std::size_t>(top->size() - 1))
            return false;
        const int base = topFlat + 1; // the flat row of items.front()
        std::vector<Pending> pending;
        if (top->kids() && top->kids()->count() > 0)
            pending.push_back({top->kids(), topItem, topFlat});
        std::vector<std::pair<const QStandardItem*, int>> byAddress; // a parent's items, by address
        while (!pending.empty()) {
            const Pending p = pending.back();
            pending.pop_back();
            Kids& kids = *p.kids;
            const int m = kids.count();
            if (p.item->rowCount() != m)
                return false;
            byAddress.clear();
            int flat = p.flat + 1;
            for (int position = 0; position < m; ++position) {
                const Node& child = kids.at(position);
                const QStandardItem* item = items[static_cast<std::size_t>(flat - base)];
                byAddress.emplace_back(item, position);
                if (child.kids() && child.kids()->count() > 0)
                    pending.push_back({child.kids(), item, flat});
                flat += child.size();
            }
            if (m == 1) {
                if (p.item->child(0, 0) != byAddress.front().first)
                    return false;
                continue;
            }
            std::sort(byAddress.begin(), byAddress.end());
            std::vector<int> sourceRows(static_cast<std::size_t>(m), -1);
            for (int r = 0; r < m; ++r) {
                const QStandardItem* item = p.item->child(r, 0);
                const auto at = std::lower_bound(byAddress.begin(), byAddress.end(), std::make_pair(item, -1));
                if (!item || at == byAddress.end() || at->first != item)
                    return false;
                int& row = sourceRows[static_cast<std::size_t>(at->second)];
                if (row >= 0)
                    return false;
                row = r;
            }
            auto order = std::make_unique<Order>(std::move(sourceRows));
            if (order->isIdentity())
                order.reset();
            kids.setOrder(std::move(order));
        }
        return true;
    }

    // False when the source's tree is no longer the mirror's (a node went to another parent, or away).
    bool follow()
    {
        if (standard) {
            const bool followed = followItems();
            standard = nullptr;
            sorted = QPersistentModelIndex();
            std::vector<const QStandardItem*>().swap(items);
            return followed;
        }
        struct Pending
        {
            Node* node;
            QModelIndex index;
            int next;
            std::vector<int> rows;
        };
        std::size_t t = 0;
        std::vector<Pending> pending;
        // A node, below a parent (null for the root) at a listed position.
        const auto enter = [&](Kids* parent, int position, const QModelIndex& index) -> bool {
            Node* node = parent ? const_cast<Node*>(&parent->at(position)) : &root; // to read
            const int listed = node->kids() ? node->kids()->count() : 0;
            if (sorting) {
                if (listed > 0)
                    pending.push_back({node, index, 0, {}});
                return true;
            }
            const bool shows = node == &root || source->hasChildren(index);
            if ((shows ? source->rowCount(index) : 0) != listed)
                return false;
            if (node->open() != shows) {
                node = parent ? &parent->edit(position) : node;
                node->setOpen(shows);
            }
            if (listed > 0)
                pending.push_back({node, index, 0, {}});
            return true;
        };
        if (!enter(nullptr, 0, QModelIndex()))
            return false;
        while (!pending.empty()) {
            Pending& p = pending.back();
            Kids& kids = *p.node->kids();
            if (p.next == kids.count()) {
                if (!Order::isPermutation(p.rows))
                    return false;
                auto order = std::make_unique<Order>(std::move(p.rows));
                if (order->isIdentity())
                    order.reset();
                kids.setOrder(std::move(order));
                pending.pop_back();
                continue;
            }
            const int position = p.next++;
            if (t >= tracked.size())
                return false;
            const QPersistentModelIndex& held = tracked[t++];
            const bool only = sorting && kids.count() == 1;
            const QModelIndex now = only ? source->index(0, 0, p.index) : QModelIndex(held);
            if (!now.isValid() || (!sorting && now.parent() != p.index) || now.row() >= kids.count())
                return false;
            p.rows.push_back(now.row());
            if (!enter(&kids, position, now)) // may grow `pending`
                return false;
        }
        return t == tracked.size();
    }

    // Rows inserted (delta > 0) or removed at flat row `at` while the source's layout changes (a source
    // that changes rows inside it): the rows noted for the views move as the views' rows do.
    void keepTracked(int at, int delta)
    {
        for (auto it = heldRows.begin(); it != heldRows.end();) {
            if (it->first >= at && delta < 0 && it->first < at - delta) {
                it = heldRows.erase(it);
                continue;
            }
            if (it->first >= at)
                it->first += delta;
            ++it;
        }
        if (tracked.empty())
            return;
        const auto from = static_cast<std::size_t>(at);
        if (delta > 0) {
            tracked.insert(tracked.begin() + static_cast<std::ptrdiff_t>(std::min(from, tracked.size())),
                           static_cast<std::size_t>(delta), QPersistentModelIndex());
        } else if (from < tracked.size()) {
            const std::size_t to = std::min(tracked.size(), from + static_cast<std::size_t>(-delta));
            tracked.erase(tracked.begin() + static_cast<std::ptrdiff_t>(from),
                          tracked.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }

    // Whether a parent a source signal names is one the source holds. A model below may name one it does
    // not (Qt 6.4's sort/filter proxy gives a node below a filtered-out parent a top-level index):
    // following it would list rows that map to nothing.
    bool holds(const QModelIndex& parent) const
    {
        Node* node = nullptr;
        int flat = -1;
        return find(parent, &node, &flat) != Found::Foreign;
    }

    bool ignores(const QModelIndex& parent, const char* signal) const
    {
        if (holds(parent))
            return false;
#ifndef QT_NO_DEBUG
        qWarning("Oxa_FlattenProxyModel: the source's %s names a parent it does not hold; ignored", signal);
#else
        Q_UNUSED(signal);
#endif
        return true;
    }

    // The positions from the root's children down to a listed node, and back to the node.
    static std::vector<int> positionsOf(const std::vector<Step>& path)
    {
        std::vector<int> positions;
        positions.reserve(path.size());
        for (const Step& step : path)
            positions.push_back(step.position);
        return positions;
    }

    Node* walk(const std::vector<int>& positions, std::vector<Step>* path)
    {
        path->clear();
        Node* at = &root;
        for (int p : positions) {
            path->push_back({at, p});
            at = &at->kids()->edit(p);
        }
        return at;
    }

    // A source move in flight: the listed rows it takes along (by their parent's path and positions),
    // where they go, and whether they stay listed there (a node that had no children shows what it gets,
    // unless the source says otherwise after the move).
    struct Move
    {
        std::vector<int> from;
        std::vector<int> to;
        int first = 0;
        int last = 0;
        int destination = 0; // among to's children, before the move takes any away
        bool rows = false;   // announced as a move of flat rows; else as a layout change
        bool flatMove = false; // the flat rows change places (not when they land where they were)
        QModelIndexList before; // for a layout change: the views' rows, and the nodes they show
        std::vector<QPersistentModelIndex> nodes;
    };
    Move move;

    // Before a source move: as a move of flat rows where both parents are listed in source order, else as
    // a layout change after which the list is read again and the views' rows follow their nodes.
    void beginMove(const QModelIndex& from, int first, int last, const QModelIndex& to, int destination)
    {
        dropCursor();
        move = Move();
        std::vector<Step> fromPath;
        std::vector<Step> toPath;
        Node* f = nullptr;
        Node* t = nullptr;
        int fromFlat = -1;
        int toFlat = -1;
        const bool listed = locate(from, &f, &fromFlat, &fromPath) && locate(to, &t, &toFlat, &toPath);
        const bool inStep = listed && f->kids() && !f->kids()->order() && f->kids()->count() == source->rowCount(from)
                            && last < f->kids()->count()
                            && (t->kids() ? t->open() && !t->kids()->order() && t->kids()->count() == source->rowCount(to)
                                        : source->rowCount(to) == 0)
                            && destination >= 0 && destination <= source->rowCount(to);
        if (!inStep) {
            Q_EMIT q->layoutAboutToBeChanged();
            move.before = q->persistentIndexList();
            move.nodes.reserve(static_cast<std::size_t>(move.before.size()));
            for (const QModelIndex& index : move.before)
                move.nodes.emplace_back(q->mapToSource(q->index(index.row(), 0)));
            return;
        }
        move.rows = true;
        move.from = positionsOf(fromPath);
        move.to = positionsOf(toPath);
        move.first = first;
        move.last = last;
        move.destination = destination;
        const int s = fromFlat + 1 + f->kids()->prefix(first);
        const int n = f->kids()->prefix(last + 1) - f->kids()->prefix(first);
        const int d = toFlat + 1 + (t->kids() ? t->kids()->prefix(destination) : 0);
        move.flatMove = d < s || d > s + n;
        if (move.flatMove)
            q->beginMoveRows(QModelIndex(), s, s + n - 1, QModelIndex(), d);
    }

    void endMove(const QModelIndex& to)
    {
        dropCursor();
        if (!move.rows) {
            rebuild();
            QModelIndexList after;
            after.reserve(move.before.size());
            for (qsizetype i = 0; i < move.before.size(); ++i) {
                const QModelIndex now = q->mapFromSource(move.nodes[static_cast<std::size_t>(i)]);
                after.append(now.isValid() ? q->index(now.row(), move.before[i].column()) : QModelIndex());
            }
            q->changePersistentIndexList(move.before, after);
            move = Move();
            dropCursor();
            Q_EMIT q->layoutChanged();
            return;
        }
        std::vector<Step> path;
        Node* f = walk(move.from, &path);
        Kids& fromKids = *f->kids();
        const int k = move.last - move.first + 1;
        const int n = fromKids.prefix(move.last + 1) - fromKids.prefix(move.first);
        std::vector<Node> taken;
        fromKids.take(move.first, move.last + 1, &taken);
        grow(f, path, -n);
        // The destination's path may run through the children just taken out.
        const bool sameParent = move.to == move.from;
        if (move.to.size() > move.from.size() && std::equal(move.from.begin(), move.from.end(), move.to.begin())) {
            int& p = move.to[move.from.size()];
            if (p > move.last)
                p -= k;
        }
        int destination = move.destination;
        if (sameParent && destination > move.last)
            destination -= k;
        Node* t = walk(move.to, &path);
        if (!t->kids())
            t->setKids(std::make_unique<Kids>());
        t->setOpen(true);
        t->kids()->insert(destination, std::move(taken));
        grow(t, path, n);
        Q_ASSERT(t->kids()->count() == source->rowCount(to));
        const bool flatMove = move.flatMove;
        move = Move();
        if (flatMove)
            q->endMoveRows();
        if (!source->hasChildren(to) && t != &root) {
            // The source keeps what it got closed: the rows leave the list.
            int flat = -1;
            Node* node = nullptr;
            std::vector<Step> steps;
            if (locate(to, &node, &flat, &steps) && node->kids() && node->kids()->count() > 0) {
                const int size = node->size() - 1;
                q->beginRemoveRows(QModelIndex(), flat + 1, flat + size);
                node->setKids(nullptr);
                node->setOpen(false);
                grow(node, steps, -size);
                dropCursor();
                q->endRemoveRows();
            }
        }
        dropCursor();
    }

    Oxa_FlattenProxyModel* q;
    boost::shared_ptr<QAbstractItemModel> source;
    DropHintReader dropHint;
    Node root;
    Shift shift;
    std::vector<QPersistentModelIndex> tracked; // only while the source's layout changes
    std::vector<std::pair<int, QPersistentModelIndex>> heldRows; // then, where tracked is not: views' rows
    const QStandardItemModel* standard = nullptr; // while a QStandardItemModel sorts
    std::vector<const QStandardItem*> items;      // its listed items then, by flat row from the sorted top
    QPersistentModelIndex sorted;                 // the top of the subtree it sorts; invalid for all of it
    bool sorting = false; // the layout change is a sort
    bool resetPending = false; // a reset begun before a source change and ended after it
    bool regrouping = false;   // a column change in flight regroups the children of regroupAt
    QModelIndex regroupAt;     // the change is among its children: its own index holds
    bool moveIgnored = false;  // the source's move in flight is not followed
    mutable std::vector<Frame> cursor;
    mutable int cursorRow = -1;
    mutable std::vector<Block> known; // by row / kBlock
    mutable int knownBlocks = 0;      // made in it
    struct Kept
    {
        QModelIndex index;
        Node* parent;
        int position;
        Node* node;
        int flat;
    };
    mutable std::vector<Kept> kept; // the path last located, from the top level down
    mutable QHash<QModelIndex, int> onPath; // its indexes, to their depth on it
    mutable std::vector<QModelIndex> ancestors; // scratch of locate
};

Oxa_FlattenProxyModel::Oxa_FlattenProxyModel(const boost::shared_ptr<QAbstractItemModel>& source, QObject* parent)
    : QAbstractItemModel(parent), d(std::make_unique<Impl>(this, source))
{
    d->rebuild();
    QAbstractItemModel* s = source.get();
    connect(s, &QAbstractItemModel::columnsAboutToBeInserted, this, &Oxa_FlattenProxyModel::handleSourceColumnsAboutToBeInserted);
    connect(s, &QAbstractItemModel::columnsAboutToBeRemoved, this, &Oxa_FlattenProxyModel::handleSourceColumnsAboutToBeRemoved);
    connect(s, &QAbstractItemModel::columnsInserted, this, &Oxa_FlattenProxyModel::handleSourceColumnsInserted);
    connect(s, &QAbstractItemModel::columnsRemoved, this, &Oxa_FlattenProxyModel::handleSourceColumnsRemoved);
    connect(s, &QAbstractItemModel::dataChanged, this, &Oxa_FlattenProxyModel::handleSourceDataChanged);
    connect(s, &QAbstractItemModel::headerDataChanged, this, &Oxa_FlattenProxyModel::handleSourceHeaderDataChanged);
    connect(s, &QAbstractItemModel::layoutChanged, this, &Oxa_FlattenProxyModel::handleSourceLayoutChanged);
    connect(s, &QAbstractItemModel::modelReset, this, &Oxa_FlattenProxyModel::handleSourceModelReset);
    connect(s, &QAbstractItemModel::rowsAboutToBeInserted, this, &Oxa_FlattenProxyModel::handleSourceRowsAboutToBeInserted);
    connect(s, &QAbstractItemModel::rowsInserted, this, &Oxa_FlattenProxyModel::handleSourceRowsInserted);
    connect(s, &QAbstractItemModel::rowsAboutToBeRemoved, this, &Oxa_FlattenProxyModel::handleSourceRowsAboutToBeRemoved);
    connect(s, &QAbstractItemModel::rowsRemoved, this, &Oxa_FlattenProxyModel::handleSourceRowsRemoved);
    connect(s, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this](const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint) {
                Q_EMIT layoutAboutToBeChanged();
                d->track(hint == QAbstractItemModel::VerticalSortHint, parents);
            });
    // The source's indexes die with its reset; the list is read again when it ends.
    connect(s, &QAbstractItemModel::modelAboutToBeReset, this, [this] { d->dropCursor(); });
    // A move is passed on as a move of the flat rows it takes along, the views' rows going with them.
    connect(s, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex& from, int first, int last, const QModelIndex& to, int destination) {
                d->moveIgnored = d->resetPending || d->ignores(from, "rowsAboutToBeMoved")
                                 || d->ignores(to, "rowsAboutToBeMoved");
                if (!d->moveIgnored)
                    d->beginMove(from, first, last, to, destination);
            });
    connect(s, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int, int, const QModelIndex& to, int) {
                if (!std::exchange(d->moveIgnored, false))
                    d->endMove(to);
            });
}

Oxa_FlattenProxyModel::~Oxa_FlattenProxyModel() = default;

void Oxa_FlattenProxyModel::setDropHintReader(DropHintReader reader)
{
    d->dropHint = std::move(reader);
}

const Oxa_FlattenProxyModel::DropHintReader& Oxa_FlattenProxyModel::dropHintReader() const
{
    return d->dropHint;
}

QAbstractItemModel* Oxa_FlattenProxyModel::sourceModel() const
{
    return d->source.get();
}

QModelIndex Oxa_FlattenProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    Q_ASSERT(checkIndex(proxyIndex));
    if (!proxyIndex.isValid() || proxyIndex.row() < 0 || proxyIndex.row() >= d->count())
        return QModelIndex();
    const QModelIndex entry = d->sourceIndexOfRow(proxyIndex.row());
    return proxyIndex.column() == entry.column() ? entry : siblingInSameSourceRow(entry, proxyIndex.column());
}

QModelIndex Oxa_FlattenProxyModel::siblingInSameSourceRow(const QModelIndex& sourceIndex, int column) const
{
    return sourceIndex.sibling(sourceIndex.row(), column);
}

QModelIndex Oxa_FlattenProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    Q_ASSERT(sourceIndex.model() == d->source.get());
    Node* node = nullptr;
    int flat = -1;
    if (!d->locate(sourceIndex, &node, &flat, nullptr))
        return QModelIndex();
    return createIndex(flat, sourceIndex.column());
}

QModelIndex Oxa_FlattenProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    // Out of range gives an invalid index, as every view and proxy expects of a model.
    if (parent.isValid() || row < 0 || row >= d->count() || column < 0 || column >= d->source->columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex Oxa_FlattenProxyModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int Oxa_FlattenProxyModel::rowCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    return parent.isValid() ? 0 : d->count();
}

int Oxa_FlattenProxyModel::columnCount(const QModelIndex& parent) const
{
    Q_ASSERT(checkIndex(parent));
    return d->source->columnCount(mapToSource(parent));
}

QVariant Oxa_FlattenProxyModel::data(const QModelIndex& index, int role) const
{
    Q_ASSERT(checkIndex(index));
    return d->source->data(mapToSource(index), role);
}

bool Oxa_FlattenProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_ASSERT(checkIndex(index));
    return d->source->setData(mapToSource(index), value, role);
}

Qt::ItemFlags Oxa_FlattenProxyModel::flags(const QModelIndex& index) const
{
    Q_ASSERT(checkIndex(index));
    return d->source->flags(mapToSource(index));
}

QVariant Oxa_FlattenProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return d->source->headerData(section, orientation, role);
}

QStringList Oxa_FlattenProxyModel::mimeTypes() const
{
    return d->source->mimeTypes();
}

QMimeData* Oxa_FlattenProxyModel::mimeData(const QModelIndexList& indexes) const
{
    QModelIndexList mapped;
    mapped.reserve(indexes.size());
    for (const QModelIndex& index : indexes) {
        Q_ASSERT(checkIndex(index));
        mapped.append(mapToSource(index));
    }
    return d->source->mimeData(mapped);
}

Qt::DropActions Oxa_FlattenProxyModel::supportedDropActions() const
{
    return d->source->supportedDropActions();
}

bool Oxa_FlattenProxyModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                         const QModelIndex& parent)
{
    Q_ASSERT(checkIndex(parent));
    const int count = d->count();
    if (data && d->dropHint) {
        // Only a hint that gives a drop row within the list counts (the list's end included). A hint of 0
        // is no hint: drag sources write 0 for "no row", and a drop after the first row is asked for as 1.
        const std::optional<qint64> h = d->dropHint(data);
        if (h && *h != 0 && *h + 1 >= 0 && *h + 1 <= count && *h != row)
            row = static_cast<int>(*h + 1);
    }
    if (row == -1)
        return d->source->dropMimeData(data, action, -1, column, mapToSource(parent));
    if (count == 0)
        return d->source->dropMimeData(data, action, row, column, parent);

    int pos = 0;
    QModelIndex cur;
    const Node* node = &d->nodeOfRow(0, &cur);
    for (;;) {
        const int n = node->size();
        int c = 0;
        if (pos + n >= row) {
            c = d->source->rowCount(cur) + 1;
            if (c == n)
                break;
        }
        if (pos + n == row)
            break;
        pos += c > 0 ? 1 : n;
        if (pos >= count) // past the last row: append at the source's top level
            return d->source->dropMimeData(data, action, d->source->rowCount(), column, QModelIndex());
        node = &d->nodeOfRow(pos, &cur);
    }
    // The row among cur's listed children, in the source's numbering where a sort has reordered them:
    // new rows are listed after their source predecessor, so the drop goes right after the source row
    // of the child listed before it (source row 0 when it goes first).
    int childRow = row - pos - 1;
    if (node->kids() && childRow > 0 && childRow <= node->kids()->count())
        childRow = d->sourceRow(node->kids(), childRow - 1) + 1;
    return d->source->dropMimeData(data, action, childRow, column, cur);
}

void Oxa_FlattenProxyModel::reset()
{
    beginResetModel();
    d->rebuild();
    endResetModel();
}

void Oxa_FlattenProxyModel::handleSourceColumnsAboutToBeInserted(const QModelIndex& parent, int start, int end)
{
    d->unlistChildren(parent, start);
    beginInsertColumns(mapFromSource(parent), start, end);
}

void Oxa_FlattenProxyModel::handleSourceColumnsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    d->unlistChildren(parent, start);
    beginRemoveColumns(mapFromSource(parent), start, end);
}

void Oxa_FlattenProxyModel::handleSourceColumnsInserted(const QModelIndex&, int, int)
{
    d->dropCursor();
    endInsertColumns();
    d->relistChildren();
}

void Oxa_FlattenProxyModel::handleSourceColumnsRemoved(const QModelIndex&, int, int)
{
    d->dropCursor();
    endRemoveColumns();
    d->relistChildren();
}

void Oxa_FlattenProxyModel::handleSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    QModelIndex from = mapFromSource(topLeft);
    QModelIndex to = mapFromSource(bottomRight);
    if (!from.isValid() || !to.isValid())
        return;
    if (topLeft.row() != bottomRight.row() && d->reordered(topLeft.parent())) {
        // After a sort the rows between may be listed anywhere: cover them all.
        int low = std::min(from.row(), to.row());
        int high = std::max(from.row(), to.row());
        for (int r = topLeft.row() + 1; r < bottomRight.row(); ++r) {
            const QModelIndex between = mapFromSource(topLeft.sibling(r, topLeft.column()));
            if (between.isValid()) {
                low = std::min(low, between.row());
                high = std::max(high, between.row());
            }
        }
        from = index(low, topLeft.column());
        to = index(high, bottomRight.column());
    }
    Q_EMIT dataChanged(from, to);
}

void Oxa_FlattenProxyModel::handleSourceHeaderDataChanged(Qt::Orientation orientation, int first, int last)
{
    Q_EMIT headerDataChanged(orientation, first, last);
}

void Oxa_FlattenProxyModel::handleSourceLayoutChanged()
{
    // The flat order stays; each listed node follows its source row. Only where the source's tree itself
    // changed is the list read again in the source's order, the views' rows following their nodes.
    d->dropCursor();
    if (!d->follow()) {
        std::vector<QPersistentModelIndex> nodes = std::move(d->tracked);
        std::vector<std::pair<int, QPersistentModelIndex>> held = std::move(d->heldRows);
        const auto nodeOf = [&](int row) -> QModelIndex {
            if (row < static_cast<int>(nodes.size()))
                return nodes[static_cast<std::size_t>(row)];
            const auto at = std::lower_bound(held.begin(), held.end(), row,
                                             [](const auto& entry, int r) { return entry.first < r; });
            return at != held.end() && at->first == row ? QModelIndex(at->second) : QModelIndex();
        };
        d->rebuild();
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& old : before) {
            const QModelIndex node = nodeOf(old.row());
            const QModelIndex now = mapFromSource(node);
            after.append(now.isValid() ? index(now.row(), old.column()) : QModelIndex());
        }
        changePersistentIndexList(before, after);
    }
    d->tracked.clear();
    d->heldRows.clear();
    d->dropCursor();
    Q_EMIT layoutChanged();
}

void Oxa_FlattenProxyModel::handleSourceModelReset()
{
    reset();
}

void Oxa_FlattenProxyModel::handleSourceRowsAboutToBeInserted(const QModelIndex& parent, int, int)
{
    d->findBefore(parent); // the source's rows below it are about to move under the indexes kept of them
}

void Oxa_FlattenProxyModel::handleSourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (d->resetPending || d->ignores(parent, "rowsInserted"))
        return;
    d->keepPathTo(parent);
    std::vector<Impl::Step> path;
    Node* node = nullptr;
    int flat = -1;
    if (!d->locate(parent, &node, &flat, &path))
        return; // below a closed node: nothing of it is listed
    node = d->editable(node, path);
    int from = first;
    int to = last;
    const int listed = node->kids() ? node->kids()->count() : 0;
    if (!node->open()) {
        if (!d->source->hasChildren(parent))
            return;
        // Opened by the insertion: every child is listed now, the ones held back before included.
        node->setOpen(true);
        from = 0;
        to = d->source->rowCount(parent) - 1;
        if (listed != 0) {
            reset();
            return;
        }
    } else if (listed + (last - first + 1) != d->source->rowCount(parent)) {
        reset(); // the source changed without telling: nothing to follow
        return;
    }

    std::vector<Node> added;
    added.reserve(static_cast<std::size_t>(to - from + 1));
    int n = 0;
    for (int r = from; r <= to; ++r) {
        added.push_back(d->read(d->source->index(r, 0, parent)));
        n += added.back().size();
    }
    if (!node->kids())
        node->setKids(std::make_unique<Kids>());
    Kids& kids = *node->kids();
    // After a sort, new children are listed after the one that precedes them in the source.
    const int at = !kids.order() ? from : from == 0 ? 0 : kids.order()->position(from - 1) + 1;
    const int s = flat + 1 + kids.prefix(at);
    const int k = to - from + 1;

    // Until the mirror holds them, the source's new rows must not be mistaken for listed ones.
    d->shift = Shift{&kids, from, k};
    beginInsertRows(QModelIndex(), s, s + n - 1);
    d->shift = Shift();
    d->keepPathTo(parent);
    d->keepTracked(s, n);
    kids.insert(at, std::move(added));
    if (kids.order())
        kids.order()->insert(at, from, k);
    Impl::grow(node, path, n);
    Q_ASSERT(kids.count() == d->source->rowCount(parent));
    endInsertRows();
}

void Oxa_FlattenProxyModel::handleSourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    if (d->resetPending || d->ignores(parent, "rowsAboutToBeRemoved"))
        return;
    d->keepPathTo(parent);
    std::vector<Impl::Step> path;
    Node* node = nullptr;
    int flat = -1;
    if (!d->locate(parent, &node, &flat, &path) || !node->kids())
        return; // nothing below parent is listed
    Kids& kids = *node->kids();
    if (kids.count() != d->source->rowCount(parent) || last >= kids.count()) {
        // Nothing to compute positions from: start a reset the removal will complete.
        beginResetModel();
        d->resetPending = true;
        return;
    }

    // The listed positions of the rows, as runs of neighbours (one run unless a sort reordered them).
    std::vector<int> positions;
    positions.reserve(static_cast<std::size_t>(last - first + 1));
    for (int r = first; r <= last; ++r)
        positions.push_back(d->position(&kids, r));
    if (kids.order())
        std::sort(positions.begin(), positions.end());
    const int k = last - first + 1;
    std::size_t end = positions.size();
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && positions[begin - 1] == positions[begin] - 1)
            --begin;
        const int a = positions[begin];
        const int b = positions[end - 1];
        const int start = flat + 1 + kids.prefix(a);
        const int n = kids.prefix(b + 1) - kids.prefix(a);
        beginRemoveRows(QModelIndex(), start, start + n - 1);
        d->keepPathTo(parent);
        d->keepTracked(start, -n);
        kids.erase(a, b + 1);
        if (kids.order())
            kids.order()->unlist(a, b + 1); // their source rows stay until the last run
        Impl::grow(node, path, -n);
        if (begin == 0) {
            // The last run: renumber to the source's rows after the removal, which is still to come.
            if (kids.order())
                kids.order()->dropRows(first, k);
            d->shift = Shift{&kids, first, k};
            Q_ASSERT(kids.count() + k == d->source->rowCount(parent)); // the source removes them next
        }
        endRemoveRows();
        end = begin;
    }
}

void Oxa_FlattenProxyModel::handleSourceRowsRemoved(const QModelIndex& parent, int, int)
{
    d->shift = Shift();
    d->keepPathTo(parent);
    if (!d->resetPending)
        return;
    d->rebuild();
    d->resetPending = false;
    endResetModel();
}

} // namespace pelk::oxa::ui::base
