#pragma once

#include <iterator>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/norvane.h"

namespace Norvane::Collections {

/// A key-value cache of shared values. A miss gives an empty value; caches never make values themselves.
template <class TKey, class TValue>
class ICache {
public:
    using Value = std::shared_ptr<TValue>;
    virtual ~ICache() = default;
    virtual int Count() const = 0;
    virtual Value Get(const TKey& key) = 0;
    virtual void Set(const TKey& key, Value value) = 0;
    virtual bool Remove(const TKey& key) = 0;
    virtual void Clear() = 0;
    virtual void CheckAndRemoveDeadReferences() = 0;
};

/// Keeps up to a number of values alive and, when full, lets go of the least recently used. With a limit below one
/// it keeps nothing.
template <class TKey, class TValue>
class StrongCache final : public ICache<TKey, TValue> {
public:
    using typename ICache<TKey, TValue>::Value;

    explicit StrongCache(int capacity) : limit(capacity) {}

    int Count() const override { return static_cast<int>(map.size()); }

    Value Get(const TKey& key) override {
        const auto found = map.find(key);
        if (found == map.end()) return {};
        const auto entry = found->second;
        if (!entry->value) {
            map.erase(found);
            recency.erase(entry);
            return {};
        }
        MoveToEnd(entry);
        return entry->value;
    }

    void Set(const TKey& key, Value value) override {
        if (!value) throw Error::NullArgument("value");
        if (const auto found = map.find(key); found != map.end()) {
            MoveToEnd(found->second);
            found->second->value = std::move(value);
            return;
        }
        if (limit <= 0) return;
        if (Count() >= limit) {
            // The evicted entry is reused for the new key, so a full cache allocates no entry.
            const auto oldest = recency.begin();
            auto node = map.extract(oldest->key);
            node.key() = key;
            map.insert(std::move(node));
            oldest->key = key;
            oldest->value = std::move(value);
            MoveToEnd(oldest);
            return;
        }
        recency.push_back({key, std::move(value)});
        map.emplace(key, std::prev(recency.end()));
    }

    bool Remove(const TKey& key) override {
        const auto found = map.find(key);
        if (found == map.end()) return false;
        recency.erase(found->second);
        map.erase(found);
        return true;
    }

    void Clear() override {
        map.clear();
        recency.clear();
    }

    void CheckAndRemoveDeadReferences() override {
        for (auto entry = recency.begin(); entry != recency.end();) {
            if (entry->value) {
                ++entry;
                continue;
            }
            map.erase(entry->key);
            entry = recency.erase(entry);
        }
    }

    /// From the least to the most recently used.
    std::vector<TKey> KeysByRecency() const {
        std::vector<TKey> keys;
        for (const auto& entry : recency) keys.push_back(entry.key);
        return keys;
    }

private:
    struct Entry {
        TKey key;
        Value value;
    };
    using Position = typename std::list<Entry>::iterator;

    void MoveToEnd(Position entry) { recency.splice(recency.end(), recency, entry); }

    std::unordered_map<TKey, Position> map;
    std::list<Entry> recency;  // least recently used first
    int limit;
};

/// Remembers every value for as long as something else keeps it alive, and never keeps one alive itself.
template <class TKey, class TValue>
class WeakCache final : public ICache<TKey, TValue> {
public:
    using typename ICache<TKey, TValue>::Value;

    /// Dead entries count until they are met or purged.
    int Count() const override { return static_cast<int>(map.size()); }

    Value Get(const TKey& key) override {
        const auto found = map.find(key);
        if (found == map.end()) return {};
        if (auto alive = found->second.lock()) return alive;
        map.erase(found);
        return {};
    }

    void Set(const TKey& key, Value value) override {
        if (!value) throw Error::NullArgument("value");
        map.insert_or_assign(key, std::weak_ptr<TValue>(value));
    }

    bool Remove(const TKey& key) override { return map.erase(key) > 0; }
    void Clear() override { map.clear(); }
    void CheckAndRemoveDeadReferences() override {
        std::erase_if(map, [](const auto& entry) { return entry.second.expired(); });
    }

private:
    std::unordered_map<TKey, std::weak_ptr<TValue>> map;
};

/// Remembers everything still alive anywhere, and keeps the most recently used values alive even when nobody else
/// holds them.
template <class TKey, class TValue>
class RAMCache final : public ICache<TKey, TValue> {
public:
    using typename ICache<TKey, TValue>::Value;

    explicit RAMCache(int entriesInStrongCache) : strongCache(Checked(entriesInStrongCache)) {}

    int Count() const override { return weakCache.Count(); }

    /// A value alive elsewhere is taken back into the strong part.
    Value Get(const TKey& key) override {
        auto value = weakCache.Get(key);
        if (value) {
            strongCache.Set(key, value);
        } else {
            strongCache.Remove(key);
        }
        return value;
    }

    void Set(const TKey& key, Value value) override {
        if (!value) throw Error::NullArgument("value");
        strongCache.Set(key, value);
        weakCache.Set(key, std::move(value));
    }

    bool Remove(const TKey& key) override { return Remove(key, false); }
    /// The answer is that of the last cache asked.
    bool Remove(const TKey& key, bool onlyFromStrongCache) {
        const bool strong = strongCache.Remove(key);
        return onlyFromStrongCache ? strong : weakCache.Remove(key);
    }

    void Clear() override {
        strongCache.Clear();
        weakCache.Clear();
    }
    void CheckAndRemoveDeadReferences() override {
        strongCache.CheckAndRemoveDeadReferences();
        weakCache.CheckAndRemoveDeadReferences();
    }

    const StrongCache<TKey, TValue>& Strong() const { return strongCache; }

private:
    static int Checked(int capacity) {
        if (capacity < 0) throw Error::ArgumentOutOfRange("entriesInStrongCache", "value can't be negative");
        return capacity;
    }

    StrongCache<TKey, TValue> strongCache;
    WeakCache<TKey, TValue> weakCache;
};

}  // namespace Norvane::Collections
