/*
 * Measures a service lookup by interface and an event dispatch to ten listeners, counting
 * allocations only from just before each loop.
 */
#include "allocations.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/game_components.h"

using namespace Norvane;

namespace {

void GetBoundService(benchmark::State& state) {
    GameComponents registry;
    // Twenty other entries go in first, so the lookup runs against a filled registry rather than a
    // single entry.
    for (int i = 0; i < 20; ++i) registry.Register(std::make_shared<Object>());
    registry.Register(std::make_shared<EventDispatcher>(), AsTypes<IEventDispatcher>());
    const AllocationCounter allocations(state);
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(registry.Get<IEventDispatcher>());
}
BENCHMARK(GetBoundService);

struct Listener : Object {
    void OnEvent(Event& /*event*/) { ++calls; }
    std::int64_t calls = 0;
};

void DispatchToTenListeners(benchmark::State& state) {
    EventDispatcher dispatcher;
    const auto listener = std::make_shared<Listener>();
    Event event("APPLICATION_FOCUS_LOST");
    // One object is bound ten times, so each dispatch adds ten to its calls.
    for (int i = 0; i < 10; ++i) dispatcher.Register(event.Name(), Bind(listener, &Listener::OnEvent));
    const AllocationCounter allocations(state);
    for ([[maybe_unused]] auto iteration : state) dispatcher.Dispatch(event);
}
BENCHMARK(DispatchToTenListeners);

}  // namespace
