#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/value.h"
#include "framework/core/listener_table.h"

// Events and questions on process-wide buses numbered instead of named: no key text is built. The tables belong to
// the callback type, so `EvInt<int>` and `EvInt<float>` never meet.

template <class... Args>
using EvIntDelegate = Engine::Function<void(Args...)>;
template <class R, class... Args>
using QuerryIntDelegate = Engine::Function<R(Args...)>;

namespace Norvane::EvIntKeys {

/// The magnitude of a signed hash; the smallest one has no signed magnitude, so it is taken unsigned.
inline std::uint32_t Magnitude(std::int32_t hash) {
    const auto bits = static_cast<std::uint32_t>(hash);
    return hash < 0 ? 0u - bits : bits;
}

inline std::int32_t HashOf(const Engine::Value& subject) {
    if (subject.IsAbsent()) throw Engine::Error::NullReference("The subject is missing.");
    return subject.GetHashCode();
}

/// The id in the upper half, the subject in the lower; only the id's low 32 bits survive the shift.
inline std::uint64_t SubjectKey(std::uint64_t id, const Engine::Value& subject) {
    return (id << 32) | Magnitude(HashOf(subject));
}

}  // namespace Norvane::EvIntKeys

/// A second record of registrations, counted per id and callback type, for finding listeners that were never removed.
class EvIntDebug {
public:
    /// One line per key that still has callbacks, in the order keys were first recorded.
    static std::string listenersAlive();

    /// The id in the upper half, plus the signed hash of the callback's type.
    static std::uint64_t DebugKey(std::uint64_t id, std::int32_t typeHash) {
        return (id << 32) + static_cast<std::uint64_t>(static_cast<std::int64_t>(typeHash));
    }

    /// The callbacks of one key; the key holds the type, so each list has one callback type.
    struct Listeners {
        virtual ~Listeners() = default;
        virtual std::size_t Count() const = 0;
    };
    template <class DT>
    struct TypedListeners final : Listeners {
        std::size_t Count() const override { return list.size(); }
        std::vector<DT> list;
    };

    /// Finds or makes the key's list.
    template <class DT>
    static std::vector<DT>& ListOf(std::uint64_t key, bool create) {
        static std::vector<DT> none;
        for (auto& [recorded, listeners] : Records()) {
            if (recorded != key) continue;
            if (auto* typed = dynamic_cast<TypedListeners<DT>*>(listeners.get())) return typed->list;
        }
        if (!create) return none = {};
        auto listeners = std::make_unique<TypedListeners<DT>>();
        auto& list = listeners->list;
        Records().emplace_back(key, std::move(listeners));
        return list;
    }

private:
    static std::vector<std::pair<std::uint64_t, std::unique_ptr<Listeners>>>& Records();
};

namespace Norvane::EvIntKeys {
template <class F>
struct Traits;
template <class R, class... Args>
struct Traits<Engine::Function<R(Args...)>> {
    using Signature = R(Args...);
    static constexpr bool isQuery = !std::is_void_v<R>;
};
}  // namespace Norvane::EvIntKeys

/// Registration on one integer-keyed table, that of the callback type `DT`.
template <class DT>
class EvIntBase {
protected:
    using Table = Norvane::ListenerTable<std::uint64_t, typename Norvane::EvIntKeys::Traits<DT>::Signature>;

public:
    static void Register(std::uint32_t eventName, DT listener) {
        Register(std::uint64_t{eventName}, std::move(listener));
    }
    static void Register(std::uint64_t eventName, DT listener) { Table::Shared().Add(eventName, std::move(listener)); }
    static void Register(std::uint32_t eventName, const Engine::Value& subject, DT listener) {
        Register(std::uint64_t{eventName}, subject, std::move(listener));
    }
    static void Register(std::uint64_t eventName, const Engine::Value& subject, DT listener) {
        Register(Norvane::EvIntKeys::SubjectKey(eventName, subject), std::move(listener));
    }

    static void Unregister(std::uint32_t eventName, const DT& listener) {
        Unregister(std::uint64_t{eventName}, listener);
    }
    static void Unregister(std::uint64_t eventName, const DT& listener) { Table::Shared().Remove(eventName, listener); }
    static void Unregister(std::uint32_t eventName, const Engine::Value& subject, const DT& listener) {
        Unregister(std::uint64_t{eventName}, subject, listener);
    }
    /// A missing subject has nothing registered.
    static void Unregister(std::uint64_t eventName, const Engine::Value& subject, const DT& listener) {
        if (!subject.IsAbsent()) Unregister(Norvane::EvIntKeys::SubjectKey(eventName, subject), listener);
    }

    static std::vector<DT> Enumerate(std::uint32_t eventName) { return Enumerate(std::uint64_t{eventName}); }
    static std::vector<DT> Enumerate(std::uint64_t eventName) { return Table::Shared().Snapshot(eventName); }
    static DT First(std::uint32_t eventName) { return Table::Shared().First(eventName); }

    /// Keeps the second record beside `Register`, and refuses a second answer to one question.
    static void RegisterDebug(std::uint64_t eventName, const DT& listener, const std::vector<DT>* list) {
        if (!listener) throw Engine::Error::NullReference("The listener is missing.");
        EvIntDebug::ListOf<DT>(EvIntDebug::DebugKey(eventName, TypeHash()), true).push_back(listener);
        if (!list) throw Engine::Error::NullReference("The list of registered listeners is missing.");
        if (isQuery && !list->empty()) {
            throw Engine::Error::InvalidArgument(
                "You can't register more than 1 listener for QuerryIntName=" + std::to_string(eventName) + ".");
        }
    }
    static void UnregisterDebug(std::uint64_t eventName, const DT& listener) {
        if (!listener) throw Engine::Error::NullReference("The listener is missing.");
        auto& list = EvIntDebug::ListOf<DT>(EvIntDebug::DebugKey(eventName, TypeHash()), false);
        if (const auto found = std::ranges::find(list, listener); found != list.end()) list.erase(found);
    }

private:
    static constexpr bool isQuery = Norvane::EvIntKeys::Traits<DT>::isQuery;
    static std::int32_t TypeHash() {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(typeid(DT).hash_code()));
    }
};

/// Events numbered by the caller: `EvInt<int>::Dispatch(EvInt<>::Get("Score"), 3)`.
template <class... Args>
class EvInt : public EvIntBase<EvIntDelegate<Args...>> {
public:
    /// Any value's hash, read as unsigned.
    static std::uint32_t Get(const Engine::Value& eventName) {
        return static_cast<std::uint32_t>(Norvane::EvIntKeys::HashOf(eventName));
    }

    static void Dispatch(std::uint32_t eventName, Args... args) { Dispatch(std::uint64_t{eventName}, args...); }
    static void Dispatch(std::uint64_t eventName, Args... args) { EvInt::Table::Shared().Raise(eventName, args...); }
    /// Reaches only those who registered with this subject, not those of the bare id.
    static void Notify(std::uint32_t eventName, const Engine::Value& subject, Args... args) {
        Dispatch(Norvane::EvIntKeys::SubjectKey(eventName, subject), args...);
    }
};

/// Questions that the earliest registered callback answers; without one the answer is `R`'s default.
template <class R, class... Args>
class QuerryInt : public EvIntBase<QuerryIntDelegate<R, Args...>> {
public:
    static R Ask(std::uint32_t QuerryIntName, Args... args) {
        const auto first = QuerryInt::First(QuerryIntName);
        return first ? first(args...) : R();
    }
};
