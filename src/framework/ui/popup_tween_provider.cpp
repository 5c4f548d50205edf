/*
 * Prepares a popup's container to fill its parent, then slides it along a curve with a step
 * scheduled on the Scheduler. The base class does the layout and passes the parent's size on; the
 * curve-based class keeps a single move, so beginning another replaces the running one and its
 * callback is not called.
 */
#include "framework/ui/popup_tween_provider.h"

#include "engine/base/time.h"
#include "framework/core/scheduler.h"

namespace Norvane {

float PositiveDuration(float seconds, const char* argumentName) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(seconds > 0)) throw Error::ArgumentOutOfRange(argumentName, "is smaller or equal to 0");
    return seconds;
}

void BasePopupTweenProvider::MoveIn(const Ref<SceneObject>& container, Callback<> onComplete) {
    if (!container) return;
    container->Parent()->MakeRect();
    container->SetAnchors({0, 0}, {1, 1});
    container->SetPivot({0.5f, 0.5f});
    container->SetOffsets({0, 0}, {0, 0});
    container->SetActive(true);
    // Tested again, so a container lost during its activation starts no move.
    if (container) MoveIn2D(container, container->Parent()->Size(), std::move(onComplete));
}

void BasePopupTweenProvider::MoveOut(const Ref<SceneObject>& container, Callback<> onComplete) {
    if (container) MoveOut2D(container, container->Parent()->Size(), std::move(onComplete));
}

void BasePopupTweenProvider::Cancel(const Ref<SceneObject>& container) {
    if (container) Cancel2D(container);
}

CurveBasedTweenPopupProvider::CurveBasedTweenPopupProvider(AnimationCurve inAnimation, AnimationCurve outAnimation,
                                                           float moveInDuration, float moveOutDuration) {
    if (inAnimation.IsEmpty()) throw Error::ArgumentOutOfRange("inAnimation", "is null");
    if (outAnimation.IsEmpty()) throw Error::ArgumentOutOfRange("outAnimation", "is null");
    in = {std::move(inAnimation), PositiveDuration(moveInDuration, "moveInDuration")};
    out = {std::move(outAnimation), PositiveDuration(moveOutDuration, "moveOutDuration")};
}

void CurveBasedTweenPopupProvider::MoveIn2D(const Ref<SceneObject>& container, Vec2 parentSize, Callback<> onComplete) {
    // With a parent 1080 high the container starts at y 1080 and slides to 0.
    const Vec3 above(0, parentSize.y, 0);
    container->SetLocalPosition(above);
    Begin({container, in, above, Vec3(0), std::move(onComplete)});
}

void CurveBasedTweenPopupProvider::MoveOut2D(const Ref<SceneObject>& container, Vec2 parentSize,
                                             Callback<> onComplete) {
    // Starts from the present position, so a container that is not at rest does not jump.
    Begin({container, out, container->LocalPosition(), Vec3(0, parentSize.y, 0), std::move(onComplete)});
}

void CurveBasedTweenPopupProvider::Begin(Move next) {
    StopStepping();
    move = std::move(next);
    if (const auto scheduler = Scheduler::Instance()) {
        scheduler->Schedule(Bind(this, &CurveBasedTweenPopupProvider::UpdateAnimation), 0,
                            Scheduler::REPEATS_INFINITELY);
    }
}

void CurveBasedTweenPopupProvider::UpdateAnimation() {
    // Stops without calling onComplete. PopupManager::Update notices the missing container and
    // finishes the move itself.
    if (!move.container) return StopStepping();
    move.elapsed += Time::SmoothDeltaTime();
    // With a duration of 0.5, an elapsed time of 0.25 reads the curve at 0.5. The unclamped
    // interpolation lets a curve overshoot its end and come back.
    const float progress = move.motion.curve.Evaluate(move.elapsed / move.motion.duration);
    move.container->SetLocalPosition(LerpUnclamped(move.start, move.end, progress));
    if (move.elapsed < move.motion.duration) return;
    // Stepping ends before the callback, because the callback may begin the next move on this same
    // provider, and stopping afterwards would halt that one. The callback is also moved out of
    // `move` first, as Begin overwrites it.
    StopStepping();
    std::exchange(move.onComplete, nullptr)();
}

void CurveBasedTweenPopupProvider::StopStepping() {
    if (const auto scheduler = Scheduler::Instance()) scheduler->UnscheduleAllForTarget(this);
}

}  // namespace Norvane
