#include <benchmark/benchmark.h>

#include <string>

#include "engine/storage/json.h"

using namespace Engine;

namespace {

/// A text of many small objects, as a hostile host may answer, parses in time that grows with its length.
void JsonParsesManySmallObjects(benchmark::State& state) {
    std::string text = "[";
    for (std::int64_t i = 1; i < state.range(0); ++i) text += R"({"a":1},)";
    text += R"({"a":1}])";
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(ParseJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(JsonParsesManySmallObjects)->RangeMultiplier(4)->Range(12'500, 200'000)->Complexity(benchmark::oN);

}  // namespace
