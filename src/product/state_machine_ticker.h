#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/core/component_singleton.h"
#include "framework/core/state_machine.h"
#include "product/brisko.h"

namespace AppTemplateMini {

/// Updates the registered state machines once a frame, and shares in owning them. What is registered or unregistered
/// during a pass takes effect with the next.
class StateMachineTicker final : public ComponentSingleton<StateMachineTicker> {
public:
    void Register(const std::shared_ptr<StateMachine>& machine) {
        if (machine && std::ranges::count(machines, machine) == 0) machines.push_back(machine);
    }
    void Unregister(const std::shared_ptr<StateMachine>& machine) { std::erase(machines, machine); }

private:
    void Init() override {
        dontDestroyOnLoad = true;
        ComponentSingleton::Init();
    }

    void Update() override {
        pass = machines;
        for (const auto& machine : pass) machine->Update();
        pass.clear();
    }

    std::vector<std::shared_ptr<StateMachine>> machines;
    std::vector<std::shared_ptr<StateMachine>> pass;
};

}  // namespace AppTemplateMini
