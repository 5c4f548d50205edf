#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/value.h"
#include "framework/core/tagged_game_log.h"
#include "framework/norvane.h"

namespace Engine {
struct Member;
}

namespace Norvane {

class State;
class StateMachine;

class MissingTransitionException : public Error {
public:
    explicit MissingTransitionException(const std::string& transitionName);
};

/// An edge from one state to another. Its source owns it: make it with `State::AddTransition`.
class Transition : public Object {
public:
    /// A method of the target state (see reflection.h), to be called before that state is entered.
    struct MethodCall {
        std::string name;
        std::vector<Value> arguments;
    };

    /// While the source is active, `Evt<>::Dispatch(performEventName)` performs the transition.
    Transition(Ref<State> from, Ref<State> to, std::string performEventName = {});

    /// Leaves the source and enters the target, at once. Nothing happens unless the source is active.
    void Perform() { PerformWithParameters({}); }
    void PerformWithMethods(const std::vector<std::string>& methodNames);
    void PerformWithParameters(const std::vector<MethodCall>& calls);
    /// Logs the complaint that `Perform` keeps to itself.
    void PerformDebug() const;

    void Enter();
    void Exit();
    void Update();
    bool IsActive() const { return active; }

    const Ref<State> from;
    const Ref<State> to;
    const std::string performEventName;
    CallbackList<> onEnter;
    CallbackList<> onExit;
    CallbackList<> onUpdate;
    /// Between the exit of the source and the entry of the target.
    CallbackList<> onTransition;

protected:
    virtual void OnEnter() { onEnter(); }
    virtual void OnExit() { onExit(); }
    virtual void OnUpdate() { onUpdate(); }
    virtual void OnTransition(const std::vector<MethodCall>& calls);

private:
    bool active = false;
};

/// One state of a machine. The machine owns it: make it with `StateMachine::Add`.
class State : public Object {
public:
    explicit State(StateMachine& machine, std::string name = {});

    template <class T = Transition, class... Args>
    Ref<T> AddTransition(const Ref<State>& to, Args&&... args) {
        const auto transition = std::make_shared<T>(this, to, std::forward<Args>(args)...);
        Add(transition);
        return transition;
    }
    void Add(std::shared_ptr<Transition> transition);

    void Enter();
    void Exit();
    void Update();
    void CheckIntegrity();
    bool IsActive() const { return active; }

    const Ref<StateMachine> parent;
    const std::string name;
    CallbackList<> onEnter;
    CallbackList<> onExit;
    CallbackList<> onUpdate;

protected:
    /// Before the machine is first entered: the place to complain of missing transitions.
    virtual void OnCheckIntegrity() {}
    /// Once in the state's life, before its first `OnEnter`.
    virtual void OnFirstEnter() {}
    virtual void OnEnter() { onEnter(); }
    virtual void OnExit() { onExit(); }
    virtual void OnUpdate() { onUpdate(); }

private:
    std::vector<std::shared_ptr<Transition>> transitions;
    bool active = false;
    bool firstEnter = true;
};

/// A flat state machine, with a cache through which one state hands values to the next. Its owner enters it once and
/// updates it every frame.
class StateMachine : public Object {
public:
    /// Makes a `T(*this, args...)`. The first state is the default initial one; a name may be used only once.
    template <class T = State, class... Args>
    Ref<T> Add(Args&&... args) {
        const auto state = std::make_shared<T>(*this, std::forward<Args>(args)...);
        Adopt(state);
        return state;
    }

    void Enter();
    /// Skips the integrity checks.
    void Enter(const std::string& initialStateName);
    /// Also empties the cache.
    void Exit();
    void Update();
    bool IsActive() const { return active; }

    /// Empty between the exit of one state and the entry of the next.
    const Ref<State>& CurrentState() const { return current; }
    std::string CurrentStateName() const { return current ? current->name : ""; }
    Ref<State> GetState(const std::string& stateName) const;

    void StoreValue(const Value& key, Value value) { cache[key] = std::move(value); }
    void CleanValue(const Value& key) { cache.erase(key); }

    /// Empty when the value is absent or of another class. The `Pop` forms also remove the key.
    template <class T>
    std::shared_ptr<T> GetObject(const Value& key) const {
        return Peek(key).TryAs<std::shared_ptr<T>>().value_or(nullptr);
    }
    template <class T>
    std::shared_ptr<T> PopObject(const Value& key) {
        auto object = GetObject<T>(key);
        CleanValue(key);
        return object;
    }
    /// The default when the value is absent; one of another type throws the invalid-cast error.
    template <class T>
    T GetStruct(const Value& key) const {
        const Value value = Peek(key);
        return value.IsAbsent() ? T() : value.As<T>();
    }
    template <class T>
    T PopStruct(const Value& key) {
        T value = GetStruct<T>(key);
        CleanValue(key);
        return value;
    }

    void InitializeLog();
    /// The machine's own channel stays muted: these record nothing, whatever `log` holds.
    template <class... Args>
    void Log(const Args&... /*entry*/) const {}
    template <class... Args>
    void LogError(const Args&... /*entry*/) const {}
    std::string ToString() const override;

    /// The registered constructor of that class with the most parameters; null when there is none.
    static const Member* GetSupremeConstructor(const std::string& className);

    std::string name;
    std::optional<TaggedGameLog> log;
    CallbackList<> onEnter;
    CallbackList<> onExit;
    CallbackList<> onUpdate;
    /// When a state has become current, before it is entered.
    CallbackList<> onStateChanged;

private:
    friend class State;

    void Adopt(std::shared_ptr<State> state);
    void Start(State& initial);
    void StateDidEnter(State& state);
    void StateWillExit(const State& state);
    Value Peek(const Value& key) const;

    std::vector<std::shared_ptr<State>> states;
    Ref<State> current;
    std::unordered_map<Value, Value> cache;
    bool active = false;
    bool wasChecked = false;
};

}  // namespace Norvane
