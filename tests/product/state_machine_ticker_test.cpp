#include "product/state_machine_ticker.h"

#include <memory>

#include "support/world_test.h"

using namespace AppTemplateMini;

namespace {

using StateMachineTickerTest = Testing::WorldTest;

/// A machine in one state that counts its updates and runs `onUpdate` in each.
struct CountingMachine {
    CountingMachine() {
        const auto state = machine->Add<State>("only");
        state->onUpdate += Unowned([this] {
            ++updates;
            if (onUpdate) onUpdate();
        });
        machine->Enter();
    }

    std::shared_ptr<StateMachine> machine = std::make_shared<StateMachine>();
    std::function<void()> onUpdate;
    int updates = 0;
};

TEST_F(StateMachineTickerTest, ChangesMadeDuringAPassTakeEffectWithTheNextAndNothingIsFreedUnderIt) {
    const auto ticker = StateMachineTicker::Instance();
    CountingMachine first;
    auto second = std::make_unique<CountingMachine>();
    CountingMachine late;
    ticker->Register(first.machine);
    ticker->Register(second->machine);

    // The first drops the second, its last other owner, and adds another twice.
    first.onUpdate = [&] {
        ticker->Unregister(second->machine);
        second->machine.reset();
        ticker->Register(late.machine);
        ticker->Register(late.machine);
        first.onUpdate = nullptr;
    };
    StepFrames();
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(late.updates, 0);

    StepFrames(2);
    EXPECT_EQ(first.updates, 3);
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(late.updates, 2);
}

}  // namespace
