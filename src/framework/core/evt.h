#pragma once

#include <string>

#include "engine/base/value.h"
#include "framework/core/listener_table.h"

namespace Norvane {

/// The key that narrows an event to one subject: the name followed by the subject's hash code.
inline std::string SubjectKey(const std::string& eventName, const Value& subject) {
    if (subject.IsAbsent()) throw Error::NullReference("The subject is missing.");
    return eventName + std::to_string(subject.GetHashCode());
}

/// Registration on the static buses that are keyed by text. Each signature has a table of its own.
template <class Signature>
class EvtBaseStatic {
protected:
    using Table = ListenerTable<std::string, Signature>;

public:
    using Listener = Function<Signature>;

    static void Register(const std::string& eventName, Listener listener) {
        Table::Shared().Add(eventName, std::move(listener));
    }
    static void Register(const std::string& eventName, const Value& subject, Listener listener) {
        Register(SubjectKey(eventName, subject), std::move(listener));
    }

    static void Unregister(const std::string& eventName, const Listener& listener) {
        Table::Shared().Remove(eventName, listener);
    }
    static void Unregister(const std::string& eventName, const Value& subject, const Listener& listener) {
        if (!subject.IsAbsent()) Unregister(SubjectKey(eventName, subject), listener);
    }

    static std::vector<Listener> Enumerate(const std::string& eventName) { return Table::Shared().Snapshot(eventName); }
    static Listener First(const std::string& eventName) { return Table::Shared().First(eventName); }
};

/// Events that need no bus object: `Evt<>::Dispatch("Jump")`, `Evt<int>::Dispatch("Score", 3)`.
template <class... Args>
class Evt : public EvtBaseStatic<void(Args...)> {
public:
    static void Dispatch(const std::string& eventName, Args... args) { Evt::Table::Shared().Raise(eventName, args...); }
    /// Reaches only those who registered with this subject.
    static void Notify(const std::string& eventName, const Value& subject, Args... args) {
        Dispatch(SubjectKey(eventName, subject), args...);
    }
};

/// Questions that the earliest registered callback answers; without one the answer is `R`'s default.
template <class R, class... Args>
class Querry : public EvtBaseStatic<R(Args...)> {
public:
    static R Ask(const std::string& querryName, Args... args) { return Querry::First(querryName)(args...); }
};

}  // namespace Norvane
