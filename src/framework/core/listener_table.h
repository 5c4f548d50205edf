#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/base/run_local.h"
#include "framework/norvane.h"

namespace Norvane {

template <class Key, class Signature>
class ListenerTable;

/// Ordered lists of callbacks under keys: the mechanism of the static buses.
template <class Key, class R, class... Args>
class ListenerTable<Key, R(Args...)> {
public:
    using Listener = Function<R(Args...)>;

    /// The run's table for this key and signature.
    static ListenerTable& Shared() { return RunLocal<ListenerTable>(); }

    /// Duplicates and empty callbacks are listed like any other.
    void Add(const Key& key, Listener listener) { lists[key].push_back(std::move(listener)); }

    /// Removes the first equal callback.
    void Remove(const Key& key, const Listener& listener) {
        const auto found = lists.find(key);
        if (found == lists.end()) return;
        auto& list = found->second;
        if (const auto entry = std::ranges::find(list, listener); entry != list.end()) list.erase(entry);
    }

    std::vector<Listener> Snapshot(const Key& key) const {
        const auto found = lists.find(key);
        return found == lists.end() ? std::vector<Listener>() : found->second;
    }

    /// The first callback whose target is still there; empty when there is none.
    Listener First(const Key& key) const {
        const auto found = lists.find(key);
        if (found == lists.end()) return {};
        const auto first = std::ranges::find_if_not(found->second, &Listener::IsExpired);
        return first == found->second.end() ? Listener() : *first;
    }

    /// Calls the callbacks that are listed now, even those that are removed on the way.
    void Raise(const Key& key, Args... args) const {
        for (const Listener& listener : Snapshot(key)) {
            if (!listener) throw Error::NullReference("An empty listener was registered.");
            listener(args...);
        }
    }

private:
    std::unordered_map<Key, std::vector<Listener>> lists;
};

}  // namespace Norvane
