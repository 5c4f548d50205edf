#pragma once

#include "engine/base/run_local.h"
#include "engine/scene/component.h"
#include "product/brisko.h"

namespace Brisko {

/// A component that only hosts routines.
class RunnerComponent final : public Component {};

/// Runs routines for objects that are not components. They last until they end, are stopped or the program quits, so
/// an owner that can die first keeps the handle and stops its routine.
class CoroutineRunner {
public:
    static Ref<RunningRoutine> RunCoroutine(Routine routine) {
        return RunnerInstance()->StartRoutine(std::move(routine));
    }

    static Ref<RunnerComponent> RunnerInstance() {
        Initialize();
        return RunLocal<CoroutineRunner>().runnerInstance;
    }

    static void Initialize() {
        auto& runner = RunLocal<CoroutineRunner>().runnerInstance;
        if (runner) return;
        runner = SceneObject::Create("CoroutineRunner")->Add<RunnerComponent>();
        runner->Owner()->KeepAcrossScenes();
    }

private:
    Ref<RunnerComponent> runnerInstance;
};

}  // namespace Brisko
