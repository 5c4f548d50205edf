#include "framework/animation/tween_base.h"

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/time.h"

namespace Norvane {
namespace {

using TweenState = TweenBase::TweenState;

TweenState Opposite(TweenState phase) { return phase == TweenState::IN ? TweenState::OUT : TweenState::IN; }

}  // namespace

void TweenBase::OnFirstFrame() {
    if (autoStart) return StartIn(false);
    if (!IsPlaying()) SetEnabled(false);
}

void TweenBase::Update() { ProcessUpdate(Time::DeltaTime()); }

void TweenBase::StartPhase(TweenState phase, bool allowReverse) {
    if (allowReverse && currentState == Opposite(phase)) {
        const float length = DurationOf(currentState);
        timePassed = DurationOf(phase) * (length > 0 ? (length - timePassed) / length : 1);
        currentState = phase;
        firstPass = true;
        return;
    }
    if (IsPlaying()) return;
    if (Application::isDevelopmentBuild && (phase == TweenState::IN ? animationIn : animationOut).IsEmpty()) {
        Log::Error("The {0} of '{1}' was started without a curve.", ToString(), Owner()->Name());
    }
    SetEnabled(true);
    timePassed = 0;
    currentState = phase;
    firstPass = true;
    Init();
    ProcessUpdate(0);
}

float TweenBase::PhaseFraction() const {
    // A phase without length still begins at 0, or a loop of two such phases would never return.
    if (timePassed <= 0) return 0;
    const float length = DurationOf(currentState);
    return length > 0 ? Clamp01(timePassed / length) : 1;
}

void TweenBase::ProcessUpdate(float deltaTime) {
    if (!IsPlaying() || isPaused) return;
    timePassed += deltaTime;
    if (currentState == TweenState::WAIT) {
        if (timePassed >= waitTime) EndPhase();
        return;
    }
    const float fraction = PhaseFraction();
    const AnimationCurve& curve = currentState == TweenState::IN ? animationIn : animationOut;
    if (!curve.IsEmpty()) UpdateValue(curve.Evaluate(fraction));
    if (fraction >= 1) EndPhase();
}

void TweenBase::EndPhase() {
    timePassed = 0;
    if (type == AnimationType::SINGLE) return Finish();

    const TweenState ended = currentState;
    onPartComplete(ended);
    if (currentState != ended) return;  // a listener has stopped or turned it

    if (ended == TweenState::WAIT) {
        currentState = nextState;
    } else if (type == AnimationType::PING_PONG && !firstPass) {
        return Finish();  // a listener may start it anew, and that run keeps its first pass
    } else if (waitTime > 0 && (ended == TweenState::IN ? waitOnInEnd : waitOnOutEnd)) {
        currentState = TweenState::WAIT;
        nextState = Opposite(ended);
    } else {
        currentState = TweenState::STOPPED;
        StartPhase(Opposite(ended), false);
    }
    firstPass = false;
}

void TweenBase::Halt() {
    currentState = TweenState::STOPPED;
    SetEnabled(false);
}

void TweenBase::Finish() {
    Halt();
    onComplete();
}

void TweenBase::Stop(bool setFinishValues, bool dispatchCompleteEvent) {
    Halt();
    if (!inited) Init();
    if (setFinishValues) UpdateValue(1);
    if (dispatchCompleteEvent) Finish();
}

void TweenBase::JumpTo(const AnimationCurve& curve, float time, bool dispatchCompleteEvent) {
    if (!inited) Init();
    if (!curve.IsEmpty()) UpdateValue(curve.Evaluate(time));
    Halt();
    if (dispatchCompleteEvent) Finish();
}

void TweenBase::Pause() {
    isPaused = true;
    SetEnabled(false);
}

void TweenBase::Resume() {
    isPaused = false;
    SetEnabled(true);
}

float TweenBase::CurrentNormalizedTime() const {
    if (!IsPlaying() || TotalTime() <= 0) return 0;
    float elapsed = timePassed;
    if (currentState != TweenState::IN) elapsed += inDuration;
    if (currentState == TweenState::OUT) elapsed += waitTime;
    return elapsed / TotalTime();
}

void TweenGroup::Init() {
    if (std::exchange(inited, true)) return;
    const auto share = [](float& group, float& child) {
        if (group > 0) child = group;
        group = std::max(group, child);
    };
    for (const auto& child : tweens) {
        if (!child) continue;
        share(inDuration, child->inDuration);
        share(outDuration, child->outDuration);
        child->onComplete += Bind(this, &TweenGroup::OnChildTweenComplete);
    }
}

void TweenGroup::StartAll(TweenState phase, void (TweenBase::*start)(bool), bool allowReverse) {
    Init();
    currentState = phase;
    tweensComplete = 0;
    // By index, so that a tween that edits the list while it starts does no harm.
    for (std::size_t i = 0; i < tweens.size(); ++i) {  // NOLINT(modernize-loop-convert)
        TweenBase* child = tweens[i].Get();
        if (!child || (startOnlyOnActiveObjects && !child->Owner()->IsActiveInHierarchy())) {
            ++tweensComplete;
        } else {
            (child->*start)(allowReverse);
        }
    }
    if (IsPlaying() && tweensComplete >= tweens.size()) Finish();
}

void TweenGroup::Stop(bool setFinishValues, bool dispatchCompleteEvent) {
    currentState = TweenState::STOPPED;
    ForAll(&TweenBase::Stop, setFinishValues, dispatchCompleteEvent);
}

void TweenGroup::OnChildTweenComplete() {
    if (IsPlaying() && ++tweensComplete >= tweens.size()) Finish();
}

}  // namespace Norvane
