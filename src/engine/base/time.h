#pragma once

#include <optional>

#include "engine/base/date_time.h"

/// The frame clock. All lengths are in seconds.
namespace Engine::Time {

inline constexpr float fixedDeltaTime = 0.02f;
/// A frame that took longer counts as this long in game time.
inline constexpr float maximumDeltaTime = 1.0f / 3;

/// Game time: since the last frame, the same evened out over a few frames, and since the start.
float DeltaTime();
float SmoothDeltaTime();
double GameTime();
/// The same, whatever the time scale.
float UnscaledDeltaTime();
double UnscaledTime();
/// Goes on within a frame, unless the clock is simulated.
double RealtimeSinceStartup();
int FrameCount();

float TimeScale();
void SetTimeScale(float scale);

/// Begins a frame; the `World` calls it.
void Advance(float seconds);

/// Until the run ends, real time and the wall clock move only with the frames, starting from this local time.
void Simulate(DateTime localNow);
std::optional<DateTime> SimulatedUtcNow();

}  // namespace Engine::Time
