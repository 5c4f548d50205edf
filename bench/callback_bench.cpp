/*
 * Measures the time and allocations of calling one bound callback, raising a steady list, and
 * raising a list that one of its listeners changes. Each benchmark finishes its setup before it
 * makes the AllocationCounter, so only the loop is counted.
 */
#include "allocations.h"
#include "engine/base/callback_list.h"

using namespace Engine;

namespace {

struct Counter : Object {
    void Add(int amount) { total += amount; }
    std::int64_t total = 0;
};

void CallCallback(benchmark::State& state) {
    const auto counter = std::make_shared<Counter>();
    const Callback<int> callback = Bind(counter, &Counter::Add);
    const AllocationCounter allocations(state);
    for ([[maybe_unused]] auto iteration : state) callback(1);
}
BENCHMARK(CallCallback);

void RaiseListOfTen(benchmark::State& state) {
    const auto counter = std::make_shared<Counter>();
    CallbackList<int> list;
    for (int i = 0; i < 10; ++i) list += Bind(counter, &Counter::Add);
    const AllocationCounter allocations(state);
    for ([[maybe_unused]] auto iteration : state) list(1);
}
BENCHMARK(RaiseListOfTen);

// For contrast: a listener that leaves and rejoins while the list is raised makes it copy its entries once a raise.
void RaiseListThatChangesInTheRaise(benchmark::State& state) {
    const auto counter = std::make_shared<Counter>();
    CallbackList<int> list;
    // Nine here and the rejoining listener below make ten, the size used in RaiseListOfTen.
    for (int i = 0; i < 9; ++i) list += Bind(counter, &Counter::Add);
    // Declared before it is bound, because the lambda captures it by reference to remove and add
    // this same callback.
    Callback<int> rejoin;
    rejoin = Bind(counter, [&](int) {
        list -= rejoin;
        list += rejoin;
    });
    list += rejoin;
    const AllocationCounter allocations(state);
    for ([[maybe_unused]] auto iteration : state) list(1);
}
BENCHMARK(RaiseListThatChangesInTheRaise);

}  // namespace
