/*
 * Keeps entries in a linked list, which gives the walking order, beside a hash index from key to
 * list position, which gives quick look-ups. Inserting and erasing change both, so that they hold
 * the same keys. A functor that extracts the key lets one table serve as a set, where the entry is
 * its own key, and as a map, where the key is the first of a pair.
 */
#pragma once

#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>

#include "engine/base/error.h"

namespace Engine {
namespace Detail {

/// A hash table that is walked in the order of insertion. Iterators stay valid until their own entry is erased.
template <class Key, class Entry, class KeyOf, class Hash>
class OrderedTable {
public:
    using key_type = Key;
    using value_type = Entry;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    OrderedTable() = default;
    OrderedTable(std::initializer_list<Entry> initial) {
        for (const Entry& entry : initial) insert(entry);
    }
    // Reinserts entry by entry, because a copied index would still point into the other table's
    // list.
    OrderedTable(const OrderedTable& other) {
        for (const Entry& entry : other) insert(entry);
    }
    OrderedTable(OrderedTable&&) noexcept = default;
    // The argument is already a copy or a moved table, so swapping is enough. Swapped lists keep
    // their iterators valid, and the index stays right without a rebuild.
    OrderedTable& operator=(OrderedTable other) noexcept {
        entries.swap(other.entries);
        index.swap(other.index);
        return *this;
    }
    ~OrderedTable() = default;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    bool contains(const Key& key) const { return index.contains(key); }

    iterator find(const Key& key) {
        const auto found = index.find(key);
        return found == index.end() ? end() : found->second;
    }
    const_iterator find(const Key& key) const { return const_cast<OrderedTable*>(this)->find(key); }

    // When the key is present, the new entry is dropped: the old one keeps its value and place,
    // and the flag is false.
    std::pair<iterator, bool> insert(Entry entry) {
        if (const auto found = find(KeyOf()(entry)); found != end()) return {found, false};
        const auto added = entries.insert(entries.end(), std::move(entry));
        // The key is read from the stored entry, since `entry` has been moved from.
        index.emplace(KeyOf()(*added), added);
        return {added, true};
    }

    iterator erase(const_iterator position) {
        // The index goes first, because the key is read from the entry that the next line
        // destroys. `position` must not be `end()`.
        index.erase(KeyOf()(*position));
        return entries.erase(position);
    }
    iterator erase(iterator position) { return erase(const_iterator(position)); }
    std::size_t erase(const Key& key) {
        const auto found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    void clear() {
        index.clear();
        entries.clear();
    }

    // Order counts: the same entries inserted in another order compare unequal.
    bool operator==(const OrderedTable& other) const { return entries == other.entries; }

private:
    std::list<Entry> entries;
    std::unordered_map<Key, iterator, Hash> index;
};

struct FirstOfPair {
    template <class Pair>
    const auto& operator()(const Pair& pair) const {
        return pair.first;
    }
};

}  // namespace Detail

/// A set that is walked in the order of insertion.
template <class Key, class Hash = std::hash<Key>>
using OrderedSet = Detail::OrderedTable<Key, Key, std::identity, Hash>;

/// A map that is walked in the order of insertion.
template <class Key, class T, class Hash = std::hash<Key>>
class OrderedMap : public Detail::OrderedTable<Key, std::pair<const Key, T>, Detail::FirstOfPair, Hash> {
public:
    using mapped_type = T;
    using Detail::OrderedTable<Key, std::pair<const Key, T>, Detail::FirstOfPair, Hash>::OrderedTable;

    auto emplace(Key key, T value) { return this->insert({std::move(key), std::move(value)}); }

    // A missing key is added at the end with the value `T()`, so even a read can grow the map.
    T& operator[](const Key& key) {
        const auto found = this->find(key);
        return (found != this->end() ? found : emplace(key, T()).first)->second;
    }

    T& at(const Key& key) {
        const auto found = this->find(key);
        if (found == this->end()) throw Error::KeyNotFound();
        return found->second;
    }
    const T& at(const Key& key) const { return const_cast<OrderedMap*>(this)->at(key); }
};

}  // namespace Engine
