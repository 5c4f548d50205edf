/*
 * Measures the steady cost of the collections and of two ways to dispatch to ten listeners.
 * Containers are built and listeners registered before the AllocationCounter is made, so that
 * setup stays out of the figures.
 */
#include "allocations.h"
#include "framework/collections/caches.h"
#include "framework/collections/circular_buffer.h"
#include "framework/core/ev_int.h"
#include "framework/core/signal.h"

using namespace Norvane;

namespace {

/// A full cache that takes a new key reuses the entry it evicts.
void StrongCacheEvictsWithoutAllocating(benchmark::State& state) {
    Collections::StrongCache<int, int> cache(64);
    const auto value = std::make_shared<int>(1);
    // Keys 0 to 63 fill all 64 places, so key 64, the first in the loop, already has to evict.
    for (int key = 0; key < 64; ++key) cache.Set(key, value);
    int key = 64;
    const AllocationCounter allocations(state);
    for ([[maybe_unused]] auto iteration : state) cache.Set(key++, value);
}
BENCHMARK(StrongCacheEvictsWithoutAllocating);

void RingPushesOverItsOldest(benchmark::State& state) {
    CircularBuffer<int> ring(128);
    int value = 0;
    const AllocationCounter allocations(state);
    for ([[maybe_unused]] auto iteration : state) ring.PushBack(value++);
}
BENCHMARK(RingPushesOverItsOldest);

void SignalDispatchToTenListeners(benchmark::State& state) {
    Signal<int> signal;
    std::int64_t sum = 0;
    for (int i = 0; i < 10; ++i) signal.Register(Unowned([&sum](int value) { sum += value; }));
    const AllocationCounter allocations(state);
    for ([[maybe_unused]] auto iteration : state) signal.Dispatch(1);
    // Makes the sum observable, so the compiler cannot drop the listeners' additions as unused
    // work.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(SignalDispatchToTenListeners);

void IntegerEventDispatchToTenListeners(benchmark::State& state) {
    // The name is turned into an id once, out here, so the loop measures dispatch by integer
    // alone.
    const std::uint32_t id = EvInt<>::Get("Bench");
    std::int64_t calls = 0;
    for (int i = 0; i < 10; ++i) EvInt<int>::Register(id, Unowned([&calls](int) { ++calls; }));
    const AllocationCounter allocations(state);
    for ([[maybe_unused]] auto iteration : state) EvInt<int>::Dispatch(id, 1);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(IntegerEventDispatchToTenListeners);

}  // namespace
