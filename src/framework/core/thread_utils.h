#pragma once

#include <functional>

#include "engine/scene/main_thread.h"
#include "framework/norvane.h"

/// Hands work to the main thread. The engine drains the queue every frame, so there is nothing to set up.
namespace Norvane::ThreadUtils {

inline bool IsMainThread() { return MainThread::IsCurrent(); }

/// From any thread: runs the action in the next frame, in the order of queueing. What it throws is logged.
inline void QueueOnMainThread(std::function<void()> action) {
    if (!action) throw Error::NullArgument("action");
    MainThread::Post(std::move(action));
}

/// The same, but on the main thread the action runs at once.
inline void ExecuteOnMainThread(std::function<void()> action) {
    if (action && IsMainThread()) return action();
    QueueOnMainThread(std::move(action));
}

}  // namespace Norvane::ThreadUtils
