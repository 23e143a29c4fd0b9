/*
 * Implements Java's collections, iterator, date and event object as handles over bodies.
 * Collection methods check the handle and then work on the elements vector of a CollectionBody
 * under its mutex. Array lists and linked lists run on the same vector code and differ in class
 * name, while the hash set adds an index from hash to position that has to follow every change of
 * the vector. Searches, iterators and text output that need no change work on a snapshot, so they
 * do not see what other threads add or remove afterwards.
 */
#include "detail/bodies.h"
#include "java/util/ArrayList.h"
#include "java/util/Date.h"
#include "java/util/EventObject.h"
#include "java/util/HashSet.h"
#include "java/util/LinkedList.h"
#include "pelk/sim/Journal.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace xmog_detail {
namespace {

class DateBody final : public Body
{
public:
    explicit DateBody(long long ms) : millis(ms) {}
    const char* javaClassName() const override { return "java.util.Date"; }
    // The text is the bare millisecond count, not a calendar date.
    std::u16string toText() const override { return fromUtf8(std::to_string(millis)); }
    bool equalsBody(const Body& other) const override
    {
        const auto* d = dynamic_cast<const DateBody*>(&other);
        return d && d->millis == millis;
    }
    // Mixes the upper half into the lower before the cast drops it: 4294967301, which is 2^32 + 5,
    // gives 5 ^ 1 = 4.
    int hashBody() const override { return static_cast<int>(millis ^ (millis >> 32)); }
    const long long millis;
};

// Collections keep their elements behind a mutex: the framework fills them on its own threads.
class CollectionBody : public Body
{
public:
    // Copies the handles, not the objects behind them. The copy is complete before the guard
    // releases the mutex.
    std::vector<java::lang::Object> snapshot() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return elements;
    }
    virtual bool addElement(const java::lang::Object& e)
    {
        std::lock_guard<std::mutex> lock(mutex);
        elements.push_back(e);
        return true;
    }
    std::u16string toText() const override
    {
        std::u16string out = u"[";
        bool first = true;
        // Walks a snapshot so that no lock is held while the elements' own toText runs; an element
        // may then use this collection without locking the mutex twice.
        for (const auto& e : snapshot()) {
            if (!first)
                out += u", ";
            first = false;
            out += e == xmog_null ? u"null" : e.xmog_body()->toText();
        }
        return out + u"]";
    }

    // Not recursive: code that holds it must not call snapshot or addElement on the same body.
    mutable std::mutex mutex;
    std::vector<java::lang::Object> elements;
};

// Null equals null and nothing else. Otherwise identity decides first, and then the body of the
// first element is asked.
bool sameElement(const java::lang::Object& a, const java::lang::Object& b)
{
    if (a == xmog_null || b == xmog_null)
        return a == xmog_null && b == xmog_null;
    return a.isSameObject(b) || a.xmog_body()->equalsBody(*b.xmog_body());
}

// Adds no data; the type marks the bodies whose elements can be reached by index through List.
class ListBody : public CollectionBody
{
};

class ArrayListBody final : public ListBody
{
public:
    const char* javaClassName() const override { return "java.util.ArrayList"; }
};

class LinkedListBody final : public ListBody
{
public:
    const char* javaClassName() const override { return "java.util.LinkedList"; }
};

// The elements stay in order of insertion, and byHash holds one entry for each of them, from its
// hash to its position. An element's hash must not change while it is in the set, or a duplicate
// could get in.
class HashSetBody final : public CollectionBody
{
public:
    const char* javaClassName() const override { return "java.util.HashSet"; }
    bool addElement(const java::lang::Object& e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Null counts as hash 0, and reindex must use the same rule. The Integer 0 has that hash
        // too, so sameElement still has to tell the two apart.
        const int hash = e == xmog_null ? 0 : e.xmog_body()->hashBody();
        auto range = byHash.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it) {
            if (sameElement(elements[it->second], e))
                return false;
        }
        // Must come before push_back: the present size is the position the new element is about to
        // take.
        byHash.emplace(hash, elements.size());
        elements.push_back(e);
        return true;
    }
    // After a removal shifted the positions; called with the mutex held.
    void reindex()
    {
        // Every position behind the removed one is off by one: in [a, b, c], removing a moves c
        // from 2 to 1, and its old entry would point past the end.
        byHash.clear();
        for (std::size_t i = 0; i < elements.size(); ++i)
            byHash.emplace(elements[i] == xmog_null ? 0 : elements[i].xmog_body()->hashBody(), i);
    }
    std::unordered_multimap<int, std::size_t> byHash;
};

// Walks a copy of its own, so changes to the collection do not disturb it. It has no mutex, so one
// iterator should be used by one thread at a time.
class IteratorBody final : public Body
{
public:
    explicit IteratorBody(std::vector<java::lang::Object> e) : elements(std::move(e)) {}
    const char* javaClassName() const override { return "java.util.Iterator"; }
    std::vector<java::lang::Object> elements;
    mutable std::size_t position = 0;
};

} // namespace

std::u16string EventObjectBody::toText() const
{
    return fromUtf8(javaClassName()) + u"[source=" + (source == xmog_null ? u"null" : source.xmog_body()->toText())
           + u"]";
}

} // namespace xmog_detail

using namespace xmog_detail;

namespace java::util {

XMOG_PROXY_IMPL(Date, DateBody)

Date::Date(long long millisecondsSinceEpoch) : Object(adopt, std::make_shared<DateBody>(millisecondsSinceEpoch)) {}

long long Date::getTime(xmog_localenv*, int) const
{
    requireNonNull("getTime");
    return bodyAs<DateBody>()->millis;
}

XMOG_PROXY_IMPL(EventObject, EventObjectBody)

EventObject::EventObject(const lang::Object& source) : Object(adopt, std::make_shared<EventObjectBody>(source))
{
    // Throwing from the constructor also destroys the body made above, so no event with a null
    // source is left behind.
    if (source == xmog_null)
        throwIllegalArgument("null source");
}

lang::Object EventObject::getSource(xmog_localenv*, int) const
{
    requireNonNull("getSource");
    return bodyAs<EventObjectBody>()->source;
}

XMOG_PROXY_IMPL(Iterator, IteratorBody)

bool Iterator::hasNext(xmog_localenv*, int) const
{
    requireNonNull("hasNext");
    const auto* b = bodyAs<IteratorBody>();
    return b->position < b->elements.size();
}

lang::Object Iterator::next(xmog_localenv*, int) const
{
    requireNonNull("next");
    auto* b = bodyAs<IteratorBody>();
    // Running off the end is reported as an IndexOutOfBoundsException, and the position stays
    // where it was.
    if (b->position >= b->elements.size())
        throwIndexOutOfBounds("iterator has no next element");
    return b->elements[b->position++];
}

XMOG_PROXY_IMPL(Collection, CollectionBody)

int Collection::size(xmog_localenv*, int) const
{
    requireNonNull("size");
    std::lock_guard<std::mutex> lock(bodyAs<CollectionBody>()->mutex);
    return static_cast<int>(bodyAs<CollectionBody>()->elements.size());
}

bool Collection::isEmpty(xmog_localenv* env, int flags) const
{
    // Leaves the null check and the lock to size, so an empty handle is reported under the name
    // "size".
    return size(env, flags) == 0;
}

bool Collection::add(const lang::Object& element, xmog_localenv*, int) const
{
    requireNonNull("add");
    return bodyAs<CollectionBody>()->addElement(element);
}

bool Collection::contains(const lang::Object& element, xmog_localenv*, int) const
{
    requireNonNull("contains");
    // Compares one element after another, for sets as well; byHash is not used here.
    for (const auto& e : bodyAs<CollectionBody>()->snapshot()) {
        if (sameElement(e, element))
            return true;
    }
    return false;
}

Iterator Collection::iterator(xmog_localenv*, int) const
{
    requireNonNull("iterator");
    return Iterator(adopt, std::make_shared<IteratorBody>(bodyAs<CollectionBody>()->snapshot()));
}

// Removes the first match and leaves later equal elements of a list in place.
bool Collection::remove(const lang::Object& element, xmog_localenv*, int) const
{
    requireNonNull("remove");
    auto* b = bodyAs<CollectionBody>();
    // A set needs its index rebuilt under the same lock as the erase. This branch returns in every
    // case, so the lock further down is never a second one on the same mutex.
    if (auto* set = dynamic_cast<HashSetBody*>(b)) {
        std::lock_guard<std::mutex> lock(set->mutex);
        for (std::size_t i = 0; i < set->elements.size(); ++i) {
            if (sameElement(set->elements[i], element)) {
                set->elements.erase(set->elements.begin() + static_cast<std::ptrdiff_t>(i));
                set->reindex();
                return true;
            }
        }
        return false;
    }
    std::lock_guard<std::mutex> lock(b->mutex);
    for (auto it = b->elements.begin(); it != b->elements.end(); ++it) {
        if (sameElement(*it, element)) {
            b->elements.erase(it);
            return true;
        }
    }
    return false;
}

bool Collection::addAll(const Collection& elements, xmog_localenv*, int) const
{
    requireNonNull("addAll");
    elements.requireNonNull("addAll");
    bool changed = false;
    // The snapshot lets a list be added to itself: [1, 2] ends as [1, 2, 1, 2]. It also means the
    // two mutexes are never held together.
    for (const auto& e : elements.bodyAs<CollectionBody>()->snapshot())
        changed = bodyAs<CollectionBody>()->addElement(e) || changed;
    return changed;
}

void Collection::clear(xmog_localenv*, int) const
{
    requireNonNull("clear");
    auto* b = bodyAs<CollectionBody>();
    std::lock_guard<std::mutex> lock(b->mutex);
    b->elements.clear();
    // The index goes under the same lock; positions left over would make addElement read elements
    // that are gone.
    if (auto* set = dynamic_cast<HashSetBody*>(b))
        set->byHash.clear();
}

XMOG_PROXY_IMPL(List, ListBody)

lang::Object List::get(int index, xmog_localenv*, int) const
{
    requireNonNull("get");
    auto* b = bodyAs<ListBody>();
    std::lock_guard<std::mutex> lock(b->mutex);
    // Checked under the lock that also covers the read, so another thread cannot shorten the list
    // in between.
    if (index < 0 || static_cast<std::size_t>(index) >= b->elements.size())
        throwIndexOutOfBounds("Index: " + std::to_string(index) + ", Size: " + std::to_string(b->elements.size()));
    return b->elements[static_cast<std::size_t>(index)];
}

lang::Object List::remove(int index, xmog_localenv*, int) const
{
    requireNonNull("remove");
    auto* b = bodyAs<ListBody>();
    std::lock_guard<std::mutex> lock(b->mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= b->elements.size())
        throwIndexOutOfBounds("Index: " + std::to_string(index) + ", Size: " + std::to_string(b->elements.size()));
    // Keeps a handle before erase destroys the slot.
    lang::Object removed = b->elements[static_cast<std::size_t>(index)];
    b->elements.erase(b->elements.begin() + index);
    return removed;
}

int List::indexOf(const lang::Object& element, xmog_localenv*, int) const
{
    requireNonNull("indexOf");
    const auto elements = bodyAs<ListBody>()->snapshot();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (sameElement(elements[i], element))
            return static_cast<int>(i);
    }
    return -1;
}

XMOG_PROXY_IMPL(ArrayList, ArrayListBody)

ArrayList ArrayList::create()
{
    return ArrayList(adopt, std::make_shared<ArrayListBody>());
}

ArrayList ArrayList::create(int initialCapacity)
{
    if (initialCapacity < 0)
        throwIllegalArgument("Illegal Capacity: " + std::to_string(initialCapacity));
    auto body = std::make_shared<ArrayListBody>();
    // The capacity is a hint, capped at 65536 elements: a request for 2000000 reserves 65536, and
    // the list still grows beyond that as needed.
    body->elements.reserve(static_cast<std::size_t>(std::min(initialCapacity, 1 << 16)));
    return ArrayList(adopt, std::move(body));
}

XMOG_PROXY_IMPL(LinkedList, LinkedListBody)

LinkedList LinkedList::create()
{
    return LinkedList(adopt, std::make_shared<LinkedListBody>());
}

XMOG_PROXY_IMPL(HashSet, HashSetBody)

HashSet HashSet::create()
{
    return HashSet(adopt, std::make_shared<HashSetBody>());
}

HashSet HashSet::create(const Collection& elements)
{
    HashSet set = create();
    // Goes through addElement, so duplicates drop out: [1, 1, 2] makes a set of two. An empty
    // handle as argument throws there.
    set.addAll(elements);
    return set;
}

} // namespace java::util
