/*
 * Runs a flat state machine in which at most one state is current, and moves it along transitions
 * that can be tied to named events. Entering the machine enters one state, which enters its
 * transitions, and these register for their events. A dispatched event then leads through the
 * source's exit and the transition's own callbacks to the target's entry. States report to the
 * machine as they come and go, and that is how the current state is kept. Active flags are changed
 * ahead of most hooks, so that nested calls find a consistent state.
 */
#include "framework/core/state_machine.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/reflection.h"
#include "framework/core/evt.h"

namespace Norvane {

MissingTransitionException::MissingTransitionException(const std::string& transitionName)
    : Error(ErrorKind::General, Format("Missing transition '{0}'.", transitionName)) {}

Transition::Transition(Ref<State> from, Ref<State> to, std::string performEventName)
    : from(std::move(from)), to(std::move(to)), performEventName(std::move(performEventName)) {
    if (!this->from) throw Error::NullArgument("_from");
    if (!this->to) throw Error::NullArgument("_to");
}

void Transition::PerformWithMethods(const std::vector<std::string>& methodNames) {
    std::vector<MethodCall> calls;
    calls.reserve(methodNames.size());
    for (const auto& methodName : methodNames) calls.push_back({methodName, {}});
    PerformWithParameters(calls);
}

void Transition::PerformWithParameters(const std::vector<MethodCall>& calls) {
    // A transition is still active during its source's OnExit.
    if (!active || !from->IsActive()) return;
    // The machine owns its states, and they own their transitions, so it is held here in case a
    // callback lets go of it halfway.
    const auto pin = from->parent.Lock();
    from->Exit();
    // At this point the source has cleared the machine's current state and the target is not yet
    // active, so the methods called here prepare a state that has not been entered.
    OnTransition(calls);
    to->Enter();
}

void Transition::OnTransition(const std::vector<MethodCall>& calls) {
    onTransition();
    for (const MethodCall& call : calls) {
        if (call.name.empty()) continue;
        // Of several methods with this name the first one found is called. A name that the target
        // doesn't have is skipped silently.
        const auto methods = FindMembers(*to, MemberKind::Method, call.name);
        if (!methods.empty()) methods.front()->call(to.Get(), call.arguments);
    }
}

void Transition::PerformDebug() const { Log::Error("Can't perform transition. Transition is not active."); }

void Transition::Enter() {
    // The flag is set before registration, so a repeated call neither registers twice nor repeats
    // the hook.
    if (std::exchange(active, true)) return;
    if (!performEventName.empty()) Evt<>::Register(performEventName, Bind(this, &Transition::Perform));
    OnEnter();
}

void Transition::Exit() {
    if (!std::exchange(active, false)) return;
    OnExit();
    // The binding is built anew from the same object and method as in Enter. Until this line the
    // event can still arrive, but the cleared flag makes Perform do nothing.
    if (!performEventName.empty()) Evt<>::Unregister(performEventName, Bind(this, &Transition::Perform));
}

void Transition::Update() {
    if (active) OnUpdate();
}

State::State(StateMachine& machine, std::string name) : parent(&machine), name(std::move(name)) {}

void State::Add(std::shared_ptr<Transition> transition) {
    if (!transition) throw MissingTransitionException("transition is null in State.Add name=" + name);
    // This only stores the transition. One added after the loop in Enter has run stays inactive
    // until the state is entered again.
    transitions.push_back(std::move(transition));
}

// The loops below count, because a hook may add transitions.
void State::Enter() {
    if (active) return;
    const auto pin = parent.Lock();
    // This comes before the flag is set: if another state is current it throws, and this state
    // stays inactive.
    parent->StateDidEnter(*this);
    active = true;
    // The hook of a transition may already leave this state; the remaining transitions are then
    // not entered.
    for (std::size_t i = 0; active && i < transitions.size(); ++i) transitions[i]->Enter();
    if (std::exchange(firstEnter, false)) OnFirstEnter();
    OnEnter();
}

void State::Exit() {
    // Clearing the flag first stops a Perform called from OnExit, since a transition requires an
    // active source.
    if (!std::exchange(active, false)) return;
    const auto pin = parent.Lock();
    OnExit();
    // By index, so that a transition that edits the list while it exits does no harm.
    for (std::size_t i = 0; i < transitions.size(); ++i) transitions[i]->Exit();  // NOLINT(modernize-loop-convert)
    // Told last, so the machine still names this state as current during the exit hooks.
    parent->StateWillExit(*this);
}

void State::Update() {
    if (!active) return;
    const auto pin = parent.Lock();
    OnUpdate();
    for (std::size_t i = 0; active && i < transitions.size(); ++i) transitions[i]->Update();
}

void State::CheckIntegrity() {
    if (!active) OnCheckIntegrity();
}

void StateMachine::Adopt(std::shared_ptr<State> state) {
    // GetState finds nothing for an empty name, so several nameless states can be added, but none
    // can be looked up.
    if (GetState(state->name)) throw Error::InvalidArgument(Format("There already is a state '{0}'.", state->name));
    states.push_back(std::move(state));
}

void StateMachine::Enter() {
    if (active) return;
    if (states.empty()) throw Error::InvalidOperation("Can't enter a state machine without states.");
    const auto pin = Pin(this);
    for (std::size_t i = 0; !wasChecked && i < states.size(); ++i) states[i]->CheckIntegrity();
    // Set only after the loop: if a check throws, the next Enter runs the checks again.
    wasChecked = true;
    Start(*states.front());
}

void StateMachine::Enter(const std::string& initialStateName) {
    if (active) return;
    if (initialStateName.empty()) throw Error::NullArgument("Missing state name.");
    const auto initial = GetState(initialStateName);
    if (!initial) throw Error::InvalidArgument("Invalid state name.");
    const auto pin = Pin(this);
    Start(*initial);
}

void StateMachine::Start(State& initial) {
    onEnter();
    // The callbacks above still see an inactive machine. The flag must be set before the state is
    // entered, or an Exit called from that state's hooks would be ignored.
    active = true;
    initial.Enter();
}

void StateMachine::Exit() {
    if (!std::exchange(active, false)) return;
    const auto pin = Pin(this);
    if (current) current->Exit();
    onExit();
    // Emptied last, so the exit hooks can still read stored values; what they store themselves is
    // dropped here.
    cache.clear();
}

void StateMachine::Update() {
    if (!active) return;
    const auto pin = Pin(this);
    onUpdate();
    // Read after onUpdate, which may have changed states: the new state is then updated in the
    // same call.
    if (current) current->Update();
}

void StateMachine::StateDidEnter(State& state) {
    if (current) {
        throw Error::InvalidOperation(
            Format("Can't enter state '{0}'. Other state ('{1}') is currently active.", state.name, current->name));
    }
    current = &state;
    onStateChanged();
}

void StateMachine::StateWillExit(const State& state) {
    if (current == &state) current = nullptr;
}

Ref<State> StateMachine::GetState(const std::string& stateName) const {
    const auto found = std::ranges::find(states, stateName, &State::name);
    return stateName.empty() || found == states.end() ? nullptr : *found;
}

Value StateMachine::Peek(const Value& key) const {
    // A lookup with find leaves the cache as it is, where the index operator would insert the
    // missing key.
    const auto found = cache.find(key);
    return found == cache.end() ? Value() : found->second;
}

void StateMachine::InitializeLog() {
    log.emplace(LogPriority::Debug, std::vector<std::string>{"nv", "StateMachine"});
    // The name is copied now, so a later change of it doesn't reach the tags until this is called
    // again.
    if (!name.empty()) log->tags.push_back(name);
}

std::string StateMachine::ToString() const {
    return Format("[StateMachine: name='{0}' CurrentStateName='{1}']", name, CurrentStateName());
}

const Member* StateMachine::GetSupremeConstructor(const std::string& className) {
    const Type* type = Type::Find(className);
    if (!type) return nullptr;
    const auto constructors = FindMembers(*type, MemberKind::Constructor);
    if (constructors.empty()) {
        Log::Error("No constructors found in " + className);
        return nullptr;
    }
    // Among equals the first wins: with 0, 2 and 2 parameters it is the second constructor. The
    // list must not be empty here, because the result is dereferenced.
    return *std::ranges::max_element(constructors, {},
                                     [](const Member* member) { return member->parameterTypes.size(); });
}

}  // namespace Norvane
