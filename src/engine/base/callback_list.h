#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/base/callback.h"

namespace Engine {

/// Subscribers that are called in order. A raise walks a snapshot, so a subscriber may change or destroy the list.
template <class... Args>
class CallbackList {
public:
    using Entry = Callback<Args...>;

    /// Appends; an empty callback is ignored.
    CallbackList& operator+=(Entry callback) {
        if (!callback) return *this;
        auto& list = Writable();
        std::erase_if(list, [](const Entry& entry) { return entry.IsExpired(); });
        list.push_back(std::move(callback));
        return *this;
    }

    /// Removes the last equal subscriber, if there is one.
    CallbackList& operator-=(const Entry& callback) {
        for (std::size_t i = Entries().size(); i-- > 0;) {
            if (Entries()[i] != callback) continue;
            auto& list = Writable();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        return *this;
    }

    /// Makes `callback` the only subscriber; `nullptr` leaves none.
    CallbackList& operator=(Entry callback) {
        Clear();
        *this += std::move(callback);
        return *this;
    }

    /// Appends unless an equal subscriber is there already.
    void AddOnce(Entry callback) {
        if (!Contains(callback)) *this += std::move(callback);
    }

    void Clear() {
        if (entries.use_count() == 1) {
            entries->clear();
        } else {
            entries.reset();
        }
    }

    void operator()(Args... args) const {
        const auto snapshot = entries;
        if (!snapshot) return;
        for (const Entry& entry : *snapshot) entry(args...);
    }

    bool Contains(const Entry& callback) const {
        for (const Entry& entry : Entries()) {
            if (entry == callback) return true;
        }
        return false;
    }

    std::span<const Entry> Entries() const {
        return entries ? std::span<const Entry>(*entries) : std::span<const Entry>();
    }
    /// Whether there are subscribers.
    explicit operator bool() const { return !Entries().empty(); }

private:
    std::vector<Entry>& Writable() {
        if (entries.use_count() != 1)
            entries = std::make_shared<std::vector<Entry>>(Entries().begin(), Entries().end());
        return *entries;
    }

    std::shared_ptr<std::vector<Entry>> entries;  // shared with running raises and with copies until it changes
};

}  // namespace Engine
