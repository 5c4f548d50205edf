/*
 * Tests a state machine through a text trace that its states write as their hooks run, so each
 * expected string fixes both the set and the order of the calls. The fixture has two states, with
 * a transition each way; the one from a to b also listens for an event. The tests cover normal
 * changes as well as changes asked for from inside hooks, which can redirect, exit or even destroy
 * the machine while it is still working.
 */
#include "framework/core/state_machine.h"

#include "engine/base/reflection.h"
#include "framework/core/evt.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

// Each hook writes its step before calling the base version, so the trace shows the step ahead of
// whatever the base sets off.
class TracedState final : public State {
public:
    TracedState(StateMachine& machine, std::string name, std::string& trace)
        : State(machine, std::move(name)), trace(trace) {}

    void Prepare(int number) { Note("prepare" + std::to_string(number)); }

private:
    void Note(const std::string& step) { trace += name + "." + step + " "; }
    void OnCheckIntegrity() override { Note("check"); }
    void OnFirstEnter() override { Note("first"); }
    void OnEnter() override { Note("enter"), State::OnEnter(); }
    void OnExit() override { Note("exit"), State::OnExit(); }
    void OnUpdate() override { Note("update"), State::OnUpdate(); }

    std::string& trace;
};

// PerformWithParameters finds Prepare by this name.
const auto reflection = Describe<TracedState>().Method("Prepare", &TracedState::Prepare);

class StateMachineTest : public Testing::WorldTest {
protected:
    std::string Trace() { return std::exchange(trace, ""); }

    // Declared ahead of the machine because the states keep a reference to it; members are
    // destroyed in reverse order, so the text outlives them.
    std::string trace;
    std::shared_ptr<StateMachine> machine = std::make_shared<StateMachine>();
    Ref<State> a = machine->Add<TracedState>("a", trace);
    Ref<State> b = machine->Add<TracedState>("b", trace);
    Ref<Transition> toB = a->AddTransition(b, "go");
    Ref<Transition> toA = b->AddTransition(a);
};

TEST_F(StateMachineTest, RunsItsHooksInOrder) {
    a->onUpdate += Bind(toB, &Transition::Perform);
    machine->Enter();
    EXPECT_EQ(Trace(), "a.check b.check a.first a.enter ");
    // Has no effect, because its source b is not the active state.
    toA->Perform();
    machine->Update();
    EXPECT_EQ(Trace(), "a.update a.exit b.first b.enter ");
    toA->PerformWithParameters({{"Unknown", {}}, {"Prepare", {7}}});
    // The unknown method name is skipped, and Prepare runs between the exit and the enter. There
    // is no a.first, since a was entered before.
    EXPECT_EQ(Trace(), "b.exit a.prepare7 a.enter ");

    machine->Exit();
    machine->Update();
    machine->Enter();
    // Update does nothing while the machine is out, and a second Enter repeats neither the
    // integrity checks nor the first-enter hook.
    EXPECT_EQ(Trace(), "a.exit a.enter ");
}

TEST_F(StateMachineTest, AnEventPerformsATransitionOnlyWhileItsSourceIsActive) {
    machine->Enter("b");
    Evt<>::Dispatch("go");
    toA->Perform();
    EXPECT_EQ(Trace(), "b.first b.enter b.exit a.first a.enter ");
    Evt<>::Dispatch("go");
    EXPECT_EQ(machine->ToString(), "[StateMachine: name='' CurrentStateName='b']");
    // The transition listens only while a is active, so once b is entered no listener is left.
    EXPECT_TRUE(Evt<>::Enumerate("go").empty());
}

TEST_F(StateMachineTest, ATransitionPerformedDuringAnExitIsIgnored) {
    const auto c = machine->Add("c");
    // This runs while a is already leaving for b; letting it through would start a second change
    // inside the first.
    a->onExit += Bind(a->AddTransition(c), &Transition::Perform);
    machine->Enter();
    toB->Perform();
    EXPECT_EQ(machine->CurrentState(), b);
    EXPECT_FALSE(c->IsActive());
}

TEST_F(StateMachineTest, MayBeExitedBetweenStatesAndDroppedByItsOwnHook) {
    bool exited = false;
    machine->onExit += Unowned([&] { exited = true; });
    toB->onTransition += Bind(machine, &StateMachine::Exit);
    // Drops the fixture's reference while the machine is still inside its own call. The hook is
    // reached although the machine was exited a step earlier.
    b->onEnter += Unowned([&] { machine = nullptr; });
    machine->Enter();
    toB->Perform();
    EXPECT_TRUE(exited);
    EXPECT_FALSE(a);
}

TEST_F(StateMachineTest, RefusesMisuseBeforeAnythingChanges) {
    EXPECT_ERROR(machine->Add<TracedState>("a", trace), InvalidArgument);
    EXPECT_ERROR(machine->Enter(""), NullArgument);
    EXPECT_ERROR(machine->Enter("c"), InvalidArgument);
    EXPECT_ERROR(a->AddTransition(nullptr), NullArgument);
    machine->Enter();
    // A complete first entry, with nothing left over from the refused calls above.
    EXPECT_EQ(Trace(), "a.check b.check a.first a.enter ");
    EXPECT_ERROR(b->Enter(), InvalidOperation);

    StateMachine empty;
    EXPECT_ERROR(empty.Enter(), InvalidOperation);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(StateMachineTest, AStateThatLeavesOnEntryHandsOverAtOnce) {
    machine->onStateChanged += Unowned([&] { trace += "changed(" + machine->CurrentStateName() + ") "; });
    a->onEnter += Bind(toB, &Transition::Perform);
    machine->Enter();
    // The change to a is announced before its hooks run, and a finishes entering before it leaves
    // for b.
    EXPECT_EQ(Trace(), "a.check b.check changed(a) a.first a.enter a.exit changed(b) b.first b.enter ");
    EXPECT_EQ(machine->CurrentState(), b);
    EXPECT_FALSE(a->IsActive());
}

TEST_F(StateMachineTest, TheCacheHandsValuesOnUntilTheMachineExits) {
    machine->Enter();
    machine->StoreValue("score", 1);
    machine->StoreValue("score", 2);
    machine->StoreValue("list", MakeList());
    EXPECT_ERROR(machine->GetStruct<float>("score"), InvalidCast);
    EXPECT_EQ(machine->GetStruct<int>("score"), 2);

    EXPECT_TRUE(machine->GetObject<ValueList>("list"));
    // Asking for the wrong type gives null but still removes the value, so the next lookup finds
    // nothing.
    EXPECT_FALSE(machine->PopObject<ValueMap>("list"));
    EXPECT_FALSE(machine->GetObject<ValueList>("list"));
    machine->Exit();
    // Exit has emptied the cache, and a missing struct reads as its default, 0.
    EXPECT_EQ(machine->PopStruct<int>("score"), 0);
}

}  // namespace
