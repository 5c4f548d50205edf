#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Norvane {

/// A component that animates one property of its own object between a start and an end value: in along one curve and
/// out along another, with an optional wait between. While stopped it is disabled and costs nothing.
class TweenBase : public Component {
public:
    enum class TweenState { STOPPED, IN, OUT, WAIT };
    enum class AnimationType {
        SINGLE,     // the started phase
        PING_PONG,  // the started phase, then the opposite one
        LOOP,       // in and out without end
    };

    /// Do nothing while it plays, except that with `allowReverse` they turn the opposite phase around.
    virtual void StartIn(bool allowReverse = false) { StartPhase(TweenState::IN, allowReverse); }
    virtual void StartOut(bool allowReverse = false) { StartPhase(TweenState::OUT, allowReverse); }
    virtual void Stop(bool setFinishValues = false, bool dispatchCompleteEvent = false);
    /// A pause outlasts `Stop` and a new start.
    virtual void Pause();
    virtual void Resume();
    /// Jump to the end of a phase and stop.
    virtual void FastForwardIn(bool dispatchCompleteEvent = false) { JumpTo(animationIn, 1, dispatchCompleteEvent); }
    virtual void FastForwardOut(bool dispatchCompleteEvent = false) { JumpTo(animationOut, 1, dispatchCompleteEvent); }
    /// Jumps to the start of the in phase and stops.
    void Reset() { JumpTo(animationIn, 0, false); }
    /// Stops and raises `onComplete`.
    void Finish();

    TweenState CurrentState() const { return currentState; }
    bool IsPlaying() const { return currentState != TweenState::STOPPED; }
    bool IsPaused() const { return isPaused; }
    float TotalTime() const { return inDuration + outDuration + waitTime; }
    float CurrentNormalizedTime() const;
    static Vec3 Lerp(Vec3 start, Vec3 end, float progress) { return LerpUnclamped(start, end, progress); }

    /// Finds what it animates; runs at every start.
    virtual void Init() { inited = true; }
    virtual void ProcessUpdate(float deltaTime);
    /// Writes the value for a curve's result: the start value at 0, the end value at 1.
    virtual void UpdateValue(float percent) = 0;

    // For tools that set a tween up from its object, and preview it.
    virtual void CacheCurrentAsStartValue() = 0;
    virtual void CacheCurrentAsFinishValue() = 0;
    virtual void CacheForPreview() = 0;
    virtual void RestoreAfterPreview() = 0;
    virtual void EditorDebugUpdate(float seconds) { ProcessUpdate(seconds); }

    CallbackList<> onComplete;
    /// At the end of every phase of a `PING_PONG` or `LOOP` tween.
    CallbackList<TweenState> onPartComplete;

    std::string label;
    AnimationType type = AnimationType::SINGLE;
    float inDuration = 0.5f;  // seconds
    float outDuration = 0.5f;
    float waitTime = 0;
    bool waitOnInEnd = true;
    bool waitOnOutEnd = true;
    /// Over the time 0 to 1. To lead back to the start value, the out curve runs from 1 to 0.
    AnimationCurve animationIn;
    AnimationCurve animationOut;
    bool autoStart = false;

protected:
    void OnFirstFrame() override;
    void Update() override;

    TweenState currentState = TweenState::STOPPED;
    bool inited = false;

private:
    void StartPhase(TweenState phase, bool allowReverse);
    void EndPhase();
    void JumpTo(const AnimationCurve& curve, float time, bool dispatchCompleteEvent);
    void Halt();
    float DurationOf(TweenState phase) const { return phase == TweenState::IN ? inDuration : outDuration; }
    float PhaseFraction() const;

    TweenState nextState = TweenState::STOPPED;  // what follows a wait
    float timePassed = 0;
    bool firstPass = false;
    bool isPaused = false;
};

/// Plays several tweens as one, and completes when all of them have.
class TweenGroup final : public TweenBase {
public:
    /// Gives every child the group's durations; where the group has none, the first child's that has.
    void Init() override;
    void StartIn(bool allowReverse = false) override { StartAll(TweenState::IN, &TweenBase::StartIn, allowReverse); }
    void StartOut(bool allowReverse = false) override { StartAll(TweenState::OUT, &TweenBase::StartOut, allowReverse); }
    void Stop(bool setFinishValues = false, bool dispatchCompleteEvent = false) override;
    void Pause() override { ForAll(&TweenBase::Pause); }
    void Resume() override { ForAll(&TweenBase::Resume); }
    void FastForwardIn(bool dispatchCompleteEvent = false) override {
        ForAll(&TweenBase::FastForwardIn, dispatchCompleteEvent);
    }
    void FastForwardOut(bool dispatchCompleteEvent = false) override {
        ForAll(&TweenBase::FastForwardOut, dispatchCompleteEvent);
    }

    void ProcessUpdate(float /*deltaTime*/) override {}
    void UpdateValue(float /*percent*/) override {}
    void CacheCurrentAsStartValue() override { ForAll(&TweenBase::CacheCurrentAsStartValue); }
    void CacheCurrentAsFinishValue() override { ForAll(&TweenBase::CacheCurrentAsFinishValue); }
    void CacheForPreview() override { ForAll(&TweenBase::CacheForPreview); }
    void RestoreAfterPreview() override { ForAll(&TweenBase::RestoreAfterPreview); }
    void EditorDebugUpdate(float seconds) override { ForAll(&TweenBase::EditorDebugUpdate, seconds); }

    std::vector<Ref<TweenBase>> tweens;
    bool startOnlyOnActiveObjects = false;

private:
    template <class... Args>
    void ForAll(void (TweenBase::*operation)(Args...), Args... args) {
        // By index, so that a tween that edits the list from the operation does no harm.
        for (std::size_t i = 0; i < tweens.size(); ++i) {  // NOLINT(modernize-loop-convert)
            if (tweens[i]) (tweens[i].Get()->*operation)(args...);
        }
    }
    void StartAll(TweenState phase, void (TweenBase::*start)(bool), bool allowReverse);
    void OnChildTweenComplete();

    std::size_t tweensComplete = 0;
};

}  // namespace Norvane
