#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/value.h"
#include "framework/core/listener_table.h"

namespace Norvane {

/// An event object that its owner holds and raises. A callback listens to every raising or to one subject; subjects
/// are told apart by their hash, sign included. One callback can serve a static event and a signal alike.
template <class DT>
class SignalBase;

template <class... Args>
class SignalBase<Callback<Args...>> {
public:
    using Listener = Callback<Args...>;

    /// Duplicates and empty callbacks are listed like any other.
    void Register(Listener listener) {
        allListeners.push_back(std::move(listener));
        ++version;
    }
    void Register(const Value& subject, Listener listener) {
        subjectListeners.Add(HashOf(subject), std::move(listener));
    }

    /// Removes the earliest equal registration.
    void Unregister(const Listener& listener) {
        const auto found = std::ranges::find(allListeners, listener);
        if (found == allListeners.end()) return;
        allListeners.erase(found);
        ++version;
    }
    void Unregister(const Value& subject, const Listener& listener) {
        subjectListeners.Remove(HashOf(subject), listener);
    }

    std::vector<Listener> Enumerate(const Value& subject) const { return subjectListeners.Snapshot(HashOf(subject)); }
    Listener First(const Value& subject) const { return subjectListeners.First(HashOf(subject)); }

protected:
    SignalBase() = default;

    /// Walks the live list, so a callback that changes it ends the raising with an error.
    void RaiseAll(Args... args) {
        const std::uint64_t started = version;
        for (std::size_t i = 0; i < allListeners.size(); ++i) {
            const Listener listener = allListeners[i];
            if (!listener) throw Error::NullReference("An empty listener was registered.");
            listener(args...);
            if (version != started)
                throw Error::InvalidOperation("The listeners changed while they were being called.");
        }
    }
    void RaiseSubject(const Value& subject, Args... args) { subjectListeners.Raise(HashOf(subject), args...); }

private:
    static std::int32_t HashOf(const Value& subject) {
        if (subject.IsAbsent()) throw Error::NullReference("The subject is missing.");
        return subject.GetHashCode();
    }

    std::vector<Listener> allListeners;
    ListenerTable<std::int32_t, void(Args...)> subjectListeners;
    std::uint64_t version = 0;
};

template <class... Args>
class Signal final : public SignalBase<Callback<Args...>> {
public:
    /// Only the subject's callbacks, from a snapshot.
    void Notify(const Value& subject, Args... args) { this->RaiseSubject(subject, args...); }
    /// Only the callbacks for every raising.
    void Dispatch(Args... args) { this->RaiseAll(args...); }
};

}  // namespace Norvane
