#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

/// Reports, as "allocations", how often an iteration of a benchmark took memory. Make it just before the loop.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state);
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    ~AllocationCounter();

private:
    benchmark::State& state;
    std::uint64_t atStart;
};
