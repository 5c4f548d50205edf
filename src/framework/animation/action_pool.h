/*
 * Supplies actions from a queue per type and makes a new one when that queue is empty.
 */
#pragma once

#include "framework/animation/base_action.h"
#include "framework/collections/pooled_queue.h"

namespace Norvane {

template <class T>
std::shared_ptr<T> BaseAction::Take() {
    using Pool = PooledQueue<T>;
    std::shared_ptr<T> action = Pool().Dequeue();
    if (!action) action = std::make_shared<T>();
    BaseAction& base = *action;
    base.unused = false;
    // Remembers T, so that GiveBack on a BaseAction reaches the right queue.
    base.returnToPool = [](BaseAction& used) { Pool().Enqueue(Pin(static_cast<T*>(&used))); };
    return action;
}

}  // namespace Norvane
