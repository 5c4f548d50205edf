#pragma once

#include "framework/animation/action_holder.h"
#include "framework/animation/actions.h"

namespace Norvane::Delayed {

/// The program's timer: calls back after `duration` seconds of game time, and never before the next tick. To be able
/// to cancel it, hand it to an `ActionHolder`: `timer.SetAction(Delayed::Call(1, Bind(this, &Screen::Close)))`.
inline std::shared_ptr<Sequence> Call(float duration, Callback<> callback, const Ref<SceneObject>& target = {}) {
    return Sequence::Perform(target, {DelayTime::Get(duration), Norvane::Call::Get(std::move(callback))});
}

}  // namespace Norvane::Delayed
