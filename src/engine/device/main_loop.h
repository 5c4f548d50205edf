#pragma once

#include <chrono>
#include <functional>

#include "engine/device/options.h"

namespace Engine {

class SingleInstance;
class World;

/// Keeps frames to the rate that the game wants.
class FramePacer {
public:
    /// Sleeps until the next frame is due, and gives the seconds since the last one.
    float WaitForFrame();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    Clock::time_point due = last;
};

/// From now on SIGINT and SIGTERM only make `WasQuitSignalled` true, so that the game can quit in good order. A
/// second one ends the program at once.
void CatchQuitSignals();
bool WasQuitSignalled();

/// Large blocks of memory go back to the system as soon as they are freed, so that what a burst of big pictures or
/// answers took is not kept for good. Call it once, before the game starts.
void GiveLargeBlocksPagesOfTheirOwn();

/// Tells the game of the newest link that later launches have handed over since the last frame; true when any launch
/// has called.
bool DeliverLinks(const SingleInstance& instance);

/// A scene that the world does not know is a bad option.
void RequireScene(const World& world, const Options& options);

/// Runs the game in a window until it quits; or, when it already runs on this data folder, hands that one the link.
void RunInWindow(const Options& options, const std::function<void(World&)>& registerScenes);

}  // namespace Engine
