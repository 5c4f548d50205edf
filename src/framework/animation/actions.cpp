/*
 * Builds timed behaviour out of smaller actions: callbacks, switches, delays, lists, repetitions
 * and changes of speed. Each Get takes a pooled object and fills it in; OnEnter prepares a run,
 * Step or Update drives it, and Clean drops what it held before it returns to the pool. Sequences
 * and repeaters pass unused time from one child or round to the next, so no frame time is lost at
 * the joins. A composite or wrapper owns its inner actions and gives them back with itself.
 */
#include "framework/animation/actions.h"

#include "engine/ui/graphic.h"
#include "framework/animation/action_pool.h"

namespace Norvane {
namespace {

/// Steps an action and tells how much of `dt` it left unused.
float StepForLeftover(FiniteTimeAction& action, float dt) {
    const float before = action.interval;
    action.Step(dt);
    // An interval that goes from 0.9 to 1.0 in a step of 0.25 leaves 0.15. One that does not move
    // leaves the whole dt, and one that falls back counts as having used nothing.
    return std::max(dt - std::max(action.interval - before, 0.0f), 0.0f);
}

}  // namespace

std::shared_ptr<Call> Call::Get(Delegate callback) {
    auto action = Take<Call>();
    action->callback = std::move(callback);
    action->isPerformed = false;
    return action;
}

void Call::OnEnter(const Ref<SceneObject>& newTarget) {
    ActionInstant::OnEnter(newTarget);
    // Rearms the call, so that it fires again in each round of a repeated sequence.
    isPerformed = false;
}

void Call::Update(float /*timeRate*/) {
    // The flag is set before the callback runs, so the call counts as done even if the callback
    // fails or leads back here.
    if (std::exchange(isPerformed, true)) return;
    if (!callback) return ReportMisuse("Call requires a callback.");
    // Caught here rather than by the manager, so that a sequence goes on with the time the call left it.
    Guarded(callback, "a timer");
}

void Call::Clean() {
    ActionInstant::Clean();
    // Releases what the callback captured, which would otherwise live on in the pool.
    callback = nullptr;
}

template <bool visible>
std::shared_ptr<SetRendererEnabled<visible>> SetRendererEnabled<visible>::Get() {
    return Take<SetRendererEnabled>();
}

template <bool visible>
void SetRendererEnabled<visible>::Update(float /*timeRate*/) {
    const auto renderer = target ? target->template Get<Graphic>() : nullptr;
    if (!renderer) return ReportMisuse("Show and Hide require a target with a renderer.");
    renderer->SetEnabled(visible);
}

// The member templates are defined in this source file, so the two variants behind Show and Hide
// are instantiated here.
template class SetRendererEnabled<true>;
template class SetRendererEnabled<false>;

std::shared_ptr<Place> Place::Get(Vec3 position) {
    auto action = Take<Place>();
    action->placeTo = position;
    return action;
}

void Place::Update(float /*timeRate*/) {
    if (!target) return ReportMisuse("Place requires a target.");
    target->SetPosition(placeTo);
}

std::shared_ptr<DelayTime> DelayTime::Get(float duration) {
    auto action = Take<DelayTime>();
    action->duration = duration;
    return action;
}

void CompositeAction::OnExit() {
    ActionInterval::OnExit();
    for (const auto& child : actions) {
        // In a sequence, earlier children have already exited and later ones were never entered.
        if (child->IsActive()) child->OnExit();
    }
}

void CompositeAction::Clean() {
    ActionInterval::Clean();
    // The children go back to their pools with the composite, so a caller must not go on using
    // them afterwards.
    for (const auto& child : actions) child->GiveBack();
    actions.clear();
}

std::shared_ptr<Sequence> Sequence::Get(std::span<const ActionList::value_type> children) {
    auto sequence = Take<Sequence>();
    for (const auto& child : children) sequence->AddAction(child);
    return sequence;
}

std::shared_ptr<Sequence> Sequence::Perform(const Ref<SceneObject>& target, ActionArray children) {
    auto sequence = Get(children);
    sequence->Start(target);
    return sequence;
}

std::shared_ptr<Sequence> Sequence::AddAction(std::shared_ptr<FiniteTimeAction> action) {
    // The child's duration is read now: delays of 1 and 2 give 3, and a later change to a child is
    // not counted. Null children are skipped.
    if (action) duration += actions.emplace_back(std::move(action))->duration;
    return Pin(this);
}

void Sequence::ReplaceActionAtIndex(int index, std::shared_ptr<FiniteTimeAction> action) {
    // Unlike AddAction, this throws on a null action instead of skipping it.
    if (index < 0 || index >= Amount()) throw Error::ArgumentOutOfRange("index");
    if (!action) throw Error::NullArgument("action");
    actions[index] = std::move(action);
}

void Sequence::OnEnter(const Ref<SceneObject>& newTarget) {
    ActionInterval::OnEnter(newTarget);
    currentIndex = 0;
    allActionsAreDone = actions.empty();
    // Only the first child is entered; Step enters the others when their turn comes. They get
    // target rather than newTarget, because an action that is already active keeps its old one.
    if (!allActionsAreDone) return actions.front()->OnEnter(target);
    ReportMisuse("Sequence is empty. This action has not any sense.");
    interval = duration;
}

void Sequence::Step(float dt) {
    // Moves the sequence's own interval, from which an enclosing sequence or repeater measures the
    // time left over.
    ActionInterval::Step(dt);
    if (currentIndex < 0) return ReportMisuse("Sequence has invalid current action index or actions list are null.");
    // With a delay of 0.5 and then a call, a step of 0.6 finishes the delay and hands 0.1 to the
    // call. The loop also goes on when nothing is left, so a call after a delay that ends exactly
    // now still fires in this tick.
    while (currentIndex < Amount()) {
        const auto child = actions[currentIndex];
        dt = StepForLeftover(*child, dt);
        // A child's callback may have aborted the whole sequence, in which case no further child
        // may be entered.
        if (!child->IsDone() || !IsRunning()) return;
        child->OnExit();
        allActionsAreDone = ++currentIndex == Amount();
        if (!allActionsAreDone) actions[currentIndex]->OnEnter(target);
    }
}

void Sequence::Clean() {
    CompositeAction::Clean();
    // Marks the sequence as not entered; Step reports misuse until OnEnter sets the index to 0.
    currentIndex = -1;
    allActionsAreDone = false;
}

std::shared_ptr<Simultaneity> Simultaneity::Get(std::span<const ActionList::value_type> children) {
    auto simultaneity = Take<Simultaneity>();
    for (const auto& child : children) simultaneity->AddAction(child);
    return simultaneity;
}

std::shared_ptr<Simultaneity> Simultaneity::AddAction(std::shared_ptr<FiniteTimeAction> action) {
    // Children of 1 and 3 seconds give 3, not 4.
    if (action) duration = std::max(duration, actions.emplace_back(std::move(action))->duration);
    return Pin(this);
}

void Simultaneity::OnEnter(const Ref<SceneObject>& newTarget) {
    ActionInterval::OnEnter(newTarget);
    stepped = false;
    for (const auto& child : actions) child->OnEnter(target);
}

void Simultaneity::Step(float dt) {
    ActionInterval::Step(dt);
    // A child that takes no time counts as done from the start, and still gets the first step to act in.
    const bool isFirstStep = !std::exchange(stepped, true);
    // The size and the running state are read on each turn, because a child's step may end the
    // whole group. Finished children stay entered until the group exits.
    for (std::size_t i = 0; i < actions.size() && IsRunning(); ++i) {
        if (actions[i]->IsActive() && (isFirstStep || !actions[i]->IsDone())) actions[i]->Step(dt);
    }
}

std::shared_ptr<Repeat> Repeat::Get(std::shared_ptr<ActionInterval> action, int num) {
    auto repeat = Take<Repeat>();
    repeat->innerAction = std::move(action);
    // An inner action of 0.5 seconds repeated 4 times lasts 2.
    repeat->duration = repeat->InnerDuration() * static_cast<float>(num);
    repeat->amount = num;
    repeat->count = 0;
    return repeat;
}

void Repeat::OnEnter(const Ref<SceneObject>& newTarget) {
    ActionWrapper::OnEnter(newTarget);
    count = 0;
}

void Repeat::Step(float dt) {
    ActionInterval::Step(dt);
    if (!innerAction) return;
    // From a fresh start with an inner action of 0.5 seconds, a step of 1.2 completes two rounds
    // and puts 0.2 into the third.
    do {
        dt = StepForLeftover(*innerAction, dt);
        if (!innerAction->IsDone() || !IsRunning()) return;
        innerAction->OnExit();
        // Leaves before OnEnter, so the inner action is not entered again after its last round.
        if (++count >= amount) return;
        innerAction->OnEnter(target);
    } while (dt > 0);
}

std::shared_ptr<RepeatForever> RepeatForever::Get(std::shared_ptr<ActionInterval> action) {
    auto repeat = Take<RepeatForever>();
    repeat->innerAction = std::move(action);
    return repeat;
}

void RepeatForever::GiveDebug(const ActionInterval& action) {
    if (action.duration < MIN_INTERVAL) Engine::Log::Error("Inner action has very small duration. Please check this.");
}

void RepeatForever::OnEnter(const Ref<SceneObject>& newTarget) {
    ActionWrapper::OnEnter(newTarget);
    if (!innerAction) GiveUp("innerAction is null");
}

void RepeatForever::Step(float dt) {
    // This override bypasses ActionInterval::Step, so it has to check the pause itself.
    if (pause) return;
    if (!innerAction) return GiveUp("innerAction is null");
    if (innerAction->IsAborted()) return GiveUp("innerAction was aborted.");
    bool sawShortRepetition = false;
    do {
        const float leftover = StepForLeftover(*innerAction, dt);
        if (!innerAction->IsDone() || !IsRunning()) return;
        // With an inner action of no length, dt never shrinks and the loop condition alone would
        // not end it. The first short round passes, which also allows for the short tail of a long
        // one; the second returns.
        if (dt - leftover < MIN_INTERVAL && std::exchange(sawShortRepetition, true)) return;
        innerAction->OnExit();
        innerAction->OnEnter(target);
        dt = leftover;
    } while (dt > 0);
}

void RepeatForever::GiveUp(std::string_view reason) {
    Engine::Log::Error(reason);
    // IsDone is false for this class, so the abort callbacks run if the manager had it registered.
    Abort(0);
}

std::shared_ptr<ReverseTime> ReverseTime::Get(std::shared_ptr<ActionInterval> action) {
    auto reverse = Take<ReverseTime>();
    reverse->innerAction = std::move(action);
    reverse->duration = reverse->InnerDuration();
    return reverse;
}

void ReverseTime::Update(float timeRate) {
    ActionInterval::Update(timeRate);
    // At a rate of 0.25 the inner action is shown at 0.75. Its Step is not called, so it must do
    // its work in Update.
    if (innerAction) innerAction->Update(1 - timeRate);
}

std::shared_ptr<Speed> Speed::Get(std::shared_ptr<ActionInterval> action, float newSpeed) {
    auto scaled = Take<Speed>();
    scaled->innerAction = std::move(action);
    scaled->speed = newSpeed;
    return scaled;
}

void Speed::Step(float dt) {
    // The speed is read at each step, so a change takes effect at once: at speed 2, a dt of 0.1
    // advances the inner action by 0.2.
    if (!pause && innerAction) innerAction->Step(speed * dt);
}

std::shared_ptr<SpeedConst> SpeedConst::Get(std::shared_ptr<ActionInterval> action, float newSpeed) {
    auto scaled = Take<SpeedConst>();
    scaled->innerAction = std::move(action);
    // An inner action of 3 seconds at speed 2 lasts 1.5. Changing speed later does not adjust
    // this.
    scaled->duration = scaled->InnerDuration() / newSpeed;
    scaled->speed = newSpeed;
    return scaled;
}

void SpeedConst::Step(float dt) {
    ActionInterval::Step(dt);
    if (innerAction) innerAction->Step(speed * dt);
}

std::shared_ptr<Schedule> Schedule::Get(std::shared_ptr<BaseAction> action) {
    auto schedule = Take<Schedule>();
    schedule->innerAction = std::move(action);
    return schedule;
}

void Schedule::Step(float /*dt*/) {
    // The parameterless Step reads the frame time itself, so a dt scaled by an enclosing action
    // has no effect here.
    if (!pause && innerAction) innerAction->Step();
}

}  // namespace Norvane
