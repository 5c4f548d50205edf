/*
 * Carries an action through its life: Start enters it and registers it with the manager, Abort or
 * Finish exits and unregisters it, and GiveBack clears it for the next user. The token changes at
 * each GiveBack, which is how an old holder's Abort is told apart from the current user's.
 */
#include "framework/animation/base_action.h"

#include "engine/base/application.h"
#include "engine/base/run_local.h"
#include "engine/base/time.h"
#include "engine/base/type.h"
#include "framework/animation/action_manager.h"
#include "framework/data/widget_interfaces.h"

namespace Norvane {
namespace {

struct KeyCounter {
    std::uint64_t currentKey = 0;
};

// Counts from 1, because Abort reads token 0 as a match for every use.
std::uint64_t NextKey() { return ++RunLocal<KeyCounter>().currentKey; }

}  // namespace

BaseAction::BaseAction() : uniqueKey(NextKey()), token(NextKey()) {}

std::shared_ptr<BaseAction> BaseAction::Start(const Ref<SceneObject>& newTarget) {
    auto self = Pin(this);
    const auto manager = ActionManager::TryInstance();
    // A locked target hands the action back without entering it.
    if (newTarget && manager && manager->TargetIsLocked(newTarget)) return self;
    // Must come before addAction, which refuses an action that is not running.
    OnEnter(newTarget);
    ActionManager::addAction(self);
    return self;
}

void BaseAction::Abort(std::uint64_t abortToken) {
    if (!IsRunning() || (abortToken != 0 && abortToken != token)) return;
    const auto self = Pin(this);
    aborted = true;
    OnExit();
    // Callbacks are skipped for a composite's child, which the manager does not know, and for an
    // action already done. They are moved out before running, so they run once.
    if (ActionManager::removeAction(self) && onAbort && !IsDone()) std::exchange(onAbort, {})();
}

void BaseAction::Finish() {
    if (!active) return;
    OnExit();
    ActionManager::removeAction(Pin(this));
}

std::shared_ptr<BaseAction> BaseAction::SetOnAbort(Callback<> callback) {
    onAbort += std::move(callback);
    return Pin(this);
}

void BaseAction::OnEnter(const Ref<SceneObject>& newTarget) {
    // Entering an active action again keeps its first target.
    if (!std::exchange(active, true)) target = newTarget;
}

void BaseAction::OnExit() {
    if (std::exchange(active, false)) target = nullptr;
}

void BaseAction::Step() { Step(Time::DeltaTime()); }

bool BaseAction::GiveBack() {
    if (unused) return false;
    if (active) OnExit();
    Clean();
    unused = true;
    // Renewed before the action reaches the pool, so old tokens are stale before anyone can take
    // it.
    token = NextKey();
    if (returnToPool) returnToPool(*this);
    return true;
}

void BaseAction::Clean() {
    target = nullptr;
    pause = false;
    tag.clear();
    onAbort.Clear();
    aborted = false;
}

void BaseAction::ReportMisuse(std::string_view message) {
    if (Application::isDevelopmentBuild) Engine::Log::Error(message);
}

void BaseAction::Write(LogKind kind, std::string_view message) const {
    Engine::Log::Write(kind, "{0} Object type {1}. Unique key {2}. Current frame {3}.", message, GetType().FullName(),
                       uniqueKey, Time::FrameCount());
}

void FiniteTimeAction::Clean() {
    BaseAction::Clean();
    duration = interval = 0;
}

void ActionInterval::OnEnter(const Ref<SceneObject>& newTarget) {
    BaseAction::OnEnter(newTarget);
    interval = 0;
}

void ActionInterval::Step(float dt) {
    // At interval 0.9 of 1, a dt of 0.3 is capped at rate 1. No duration means rate 1 at once.
    if (!pause) Update(duration > 0 ? std::min((interval + dt) / duration, 1.0f) : 1);
}

void ActionInterval::MarkAsChangedRecursive(const Ref<SceneObject>& object) {
    if (!object) return;
    if (const auto sprite = object->Get<ISprite>()) sprite->MarkAsChanged();
    // The object and its child count are checked on each turn, in case marking a child changes the
    // tree.
    for (int i = 0; object && i < object->ChildCount(); ++i) MarkAsChangedRecursive(object->Child(i));
}

}  // namespace Norvane
