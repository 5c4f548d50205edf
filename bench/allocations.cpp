/*
 * Replaces the global operator new and delete with versions over malloc and free that count
 * allocations. AllocationCounter notes the count when it is made and reports the growth per
 * iteration when it is destroyed.
 */
#include "allocations.h"

#include <cstdlib>
#include <new>

namespace {
// Kept per thread, so what other threads allocate is not counted.
thread_local std::uint64_t allocations = 0;
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

AllocationCounter::AllocationCounter(benchmark::State& state) : state(state), atStart(allocations) {}

AllocationCounter::~AllocationCounter() {
    const auto count = static_cast<double>(allocations - atStart);
    state.counters["allocations"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}
