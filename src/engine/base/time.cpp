/*
 * Keeps the frame clock of the current run, which `Advance` moves on by one frame and the getters
 * read. Scaled time follows the time scale and a cap on long frames, while unscaled time counts
 * every second passed in. `Simulate` replaces the real date with a chosen one, which `Advance`
 * then carries forward.
 */
#include "engine/base/time.h"

#include <atomic>
#include <chrono>

#include "engine/base/numeric.h"
#include "engine/base/run_local.h"

namespace Engine::Time {
namespace {

constexpr float smoothing = 0.2f;  // the newest frame's share of the smoothed delta
constexpr std::int64_t notSimulated = -1;

// Outside the clock because other threads read the date.
std::atomic<std::int64_t> simulatedUtcTicks = notSimulated;

struct Clock {
    ~Clock() { simulatedUtcTicks = notSimulated; }

    // Taken when the clock is first used in a run, so real time counts from there.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    float scale = 1;
    float delta = 0;
    float smoothDelta = 0;
    float unscaledDelta = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    int frames = 0;
};

Clock& TheClock() { return RunLocal<Clock>(); }

}  // namespace

float DeltaTime() { return TheClock().delta; }
float SmoothDeltaTime() { return TheClock().smoothDelta; }
double GameTime() { return TheClock().gameTime; }
float UnscaledDeltaTime() { return TheClock().unscaledDelta; }
double UnscaledTime() { return TheClock().unscaledTime; }
int FrameCount() { return TheClock().frames; }
float TimeScale() { return TheClock().scale; }
void SetTimeScale(float scale) { TheClock().scale = std::max(scale, 0.0f); }

double RealtimeSinceStartup() {
    const Clock& clock = TheClock();
    // Under simulation real time follows the advanced frames, not the machine's speed.
    if (simulatedUtcTicks != notSimulated) return clock.unscaledTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clock.start).count();
}

void Advance(float seconds) {
    Clock& clock = TheClock();
    clock.unscaledDelta = seconds;
    // The cap applies before the scale, and to game time only, so after a long stall game time
    // falls behind unscaled time.
    clock.delta = std::min(seconds, maximumDeltaTime) * clock.scale;
    // The first frame has nothing to blend with and is taken whole. Later, 0.02 smoothed and a
    // delta of 0.03 give 0.022.
    clock.smoothDelta = clock.frames == 0 ? clock.delta : Lerp(clock.smoothDelta, clock.delta, smoothing);
    clock.gameTime += clock.delta;
    clock.unscaledTime += seconds;
    ++clock.frames;
    if (const auto now = SimulatedUtcNow()) simulatedUtcTicks = (*now + TimeSpan::FromSeconds(seconds)).Ticks();
}

void Simulate(DateTime localNow) {
    TheClock();  // its end also ends the simulation
    simulatedUtcTicks = localNow.ToUniversalTime().Ticks();
}

std::optional<DateTime> SimulatedUtcNow() {
    // Read once, so that the test and the returned date agree even if another thread sees a change
    // in between.
    const std::int64_t ticks = simulatedUtcTicks;
    return ticks == notSimulated ? std::nullopt : std::optional(DateTime(ticks));
}

}  // namespace Engine::Time
