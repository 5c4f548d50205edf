/*
 * Gives callers read access to a container without letting them change it, and lets one thread
 * walk a shared collection under its lock. The views copy no elements: they keep a shared pointer
 * to the const container and read it through one accessor that checks for null, so what the owner
 * changes shows in the next read. The list and dictionary views add lookup by index and by key to
 * that base. The enumerator is separate: it takes the mutex when built, moves an optional
 * iterator, and blocks other threads from that mutex until it is released.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <span>

#include "engine/base/value.h"
#include "framework/collections/collection_extensions.h"

namespace Norvane {

/// A live view of a container that somebody else owns. Every change throws the not-supported error.
template <class Container>
class ReadOnlyView {
public:
    using Element = typename Container::value_type;

    int Count() const { return static_cast<int>(Viewed().size()); }
    bool IsReadOnly() const { return true; }
    bool Contains(const Element& item) const { return CollectionExtensions::ContainsElement(Viewed(), item); }
    auto begin() const { return Viewed().begin(); }
    auto end() const { return Viewed().end(); }

    template <class Array>
    void CopyTo(Array& array, int arrayIndex) const {
        // Both checks come before the copy, so a rejected call leaves the array untouched. The
        // sizes are signed: with 5 slots, index 3 and 3 elements, 5 - 3 = 2 is less than 3 and
        // throws, and an index past the end gives a negative room instead of a huge one.
        if (arrayIndex < 0) throw Error::ArgumentOutOfRange("arrayIndex");
        if (std::ssize(array) - arrayIndex < Count()) throw Error::InvalidArgument("The array is too short.");
        std::copy(begin(), end(), std::begin(array) + arrayIndex);
    }

    [[noreturn]] void Add(const auto&...) const { throw Error::NotSupported(); }
    [[noreturn]] void Set(const auto&, const auto&) const { throw Error::NotSupported(); }
    [[noreturn]] void Remove(const auto&) const { throw Error::NotSupported(); }
    [[noreturn]] void Clear() const { throw Error::NotSupported(); }

protected:
    explicit ReadOnlyView(std::shared_ptr<const Container> container) : container(std::move(container)) {}

    // The null check sits here because the base constructor accepts a null pointer.
    const Container& Viewed() const {
        if (!container) throw Error::NullReference("The view has no container.");
        return *container;
    }

private:
    std::shared_ptr<const Container> container;
};

template <class T, class List = std::vector<T>>
class ReadOnlyList : public ReadOnlyView<List> {
public:
    // The base takes its own copy of the pointer, so `list` can still be tested afterwards.
    explicit ReadOnlyList(const std::shared_ptr<const List>& list) : ReadOnlyView<List>(list) {
        if (!list) throw Error::NullArgument("list");
    }

    const T& operator[](int index) const { return CollectionExtensions::At(this->Viewed(), index); }
    /// -1 when it is not there.
    int IndexOf(const T& item) const {
        // A linear search with `==`; among equal elements the first one's index is returned.
        const auto found = std::find(this->begin(), this->end(), item);
        return found == this->end() ? -1 : static_cast<int>(found - this->begin());
    }

    [[noreturn]] void Insert(int /*index*/, const T& /*item*/) const { throw Error::NotSupported(); }
    [[noreturn]] void RemoveAt(int /*index*/) const { throw Error::NotSupported(); }
};

template <class TKey, class TValue, class Map = OrderedMap<TKey, TValue>>
class ReadOnlyDictionary : public ReadOnlyView<Map> {
public:
    // Null is accepted here, unlike in the list view; the error comes with the first read.
    explicit ReadOnlyDictionary(std::shared_ptr<const Map> dict) : ReadOnlyView<Map>(std::move(dict)) {}

    const TValue& operator[](const TKey& key) const {
        if (!ContainsKey(key)) throw Error::KeyNotFound();
        return this->Viewed().at(key);
    }
    bool ContainsKey(const TKey& key) const { return this->Viewed().contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        // A miss overwrites `value` with a default one, so whatever the caller had in it is lost.
        value = ContainsKey(key) ? (*this)[key] : TValue();
        return ContainsKey(key);
    }

    /// These are live too.
    auto Keys() const { return std::views::keys(this->Viewed()); }
    // A lazy view that refers to the container without owning it, so the container must outlive
    // it.
    auto Values() const { return std::views::values(this->Viewed()); }
};

/// Walks a collection that threads share, holding its lock from construction until `Dispose` or destruction.
template <class Collection>
class SafeEnumerator {
public:
    SafeEnumerator(std::shared_ptr<const Collection> enumerator, std::shared_ptr<std::recursive_mutex> lockObject)
        : collection(std::move(enumerator)), mutex(std::move(lockObject)) {
        if (!collection) throw Error::NullArgument("enumerator");
        if (!mutex) throw Error::NullArgument("lockObject");
        // Locked last, so a null argument throws with nothing held. The mutex is recursive, so the
        // same thread may lock it again while it walks.
        lock = std::unique_lock(*mutex);
    }

    /// Steps to the first element, then to each next; false at the end.
    bool MoveNext() {
        // No position means before the first element. The end is not stepped past: over two
        // elements the calls give true, true, false, and false from then on.
        if (!position) {
            position = collection->begin();
        } else if (*position != collection->end()) {
            ++*position;
        }
        return *position != collection->end();
    }

    const auto& Current() const {
        if (!position || *position == collection->end()) throw Error::InvalidOperation("There is no current element.");
        return **position;
    }

    Value UntypedCurrent() const { return Value::From(Current()); }

    // Goes back to before the first element without touching the lock.
    void Reset() { position.reset(); }
    // Assigning an empty lock releases the mutex; a second call finds nothing to release. It must
    // run on the thread that built the enumerator, as a mutex has to be unlocked by its owner.
    void Dispose() { lock = {}; }

private:
    std::shared_ptr<const Collection> collection;
    std::shared_ptr<std::recursive_mutex> mutex;
    // Declared after `mutex`, so it is destroyed first and unlocks a mutex that still exists.
    std::unique_lock<std::recursive_mutex> lock;
    std::optional<typename Collection::const_iterator> position;
};

}  // namespace Norvane
