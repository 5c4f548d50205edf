#include "allocations.h"
#include "engine/scene/world.h"
#include "framework/animation/action_manager.h"
#include "framework/animation/eases.h"
#include "framework/animation/property_tweens.h"

using namespace Norvane;

namespace {

/// A whole frame with a thousand eased moves, each replaced from the pools as it ends.
void FrameOfThousandTweens(benchmark::State& state) {
    World world;
    SceneObject::Create("ActionManager")->Add<ActionManager>();
    std::vector<std::pair<Ref<SceneObject>, std::shared_ptr<BaseAction>>> movers(1000);
    for (auto& mover : movers) mover.first = SceneObject::Create("Mover");
    std::int64_t started = 0;
    const auto frame = [&] {
        for (auto& [object, action] : movers) {
            if (action && action->IsActive()) continue;
            action = EaseBackOut::Get(MoveLocalTo::Get(Vec3(100) - object->LocalPosition(), 0.5f))->Start(object);
            ++started;
        }
        world.Step(1.0f / 60);
    };
    for (int warmUp = 0; warmUp < 200; ++warmUp) frame();
    started = 0;
    {
        const AllocationCounter allocations(state);
        for ([[maybe_unused]] auto iteration : state) frame();
    }
    // The moves take half a second each and end together, so a second of frames replaces every one twice.
    state.counters["started"] = benchmark::Counter(static_cast<double>(started), benchmark::Counter::kAvgIterations);
    if (state.iterations() >= 60 && started < state.iterations() / 60 * 1000) {
        state.SkipWithError("the moves do not end on time");
    }
}
BENCHMARK(FrameOfThousandTweens)->Unit(benchmark::kMillisecond);

}  // namespace
