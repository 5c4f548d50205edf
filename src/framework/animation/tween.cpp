/*
 * Turns the list of entries edited on a tween into one action and plays it. `Combine` builds a
 * step per entry through `ActionOf` and joins them, `Create` adds repeats and the finishing
 * callback, and `Construct` keeps the result in `newAction` until `PlayWithTarget` hands it over.
 * Values, durations and eases are fixed at that build, whereas targets of calls and switches and
 * the names of events are looked up through `EntryAtRun` when the step runs.
 */
#include "framework/animation/tween.h"

#include "engine/base/application.h"
#include "engine/base/reflection.h"
#include "framework/animation/fades.h"
#include "framework/animation/uniform_tweens.h"
#include "framework/core/evt.h"

namespace Norvane {
namespace {

using Entry = Tween::ActionSettings;

Color AsColor(Vec4 value) { return {value.x, value.y, value.z, value.w}; }

// Null without a target or a name. Of several methods with the same name, the first found is
// taken.
const Member* MethodOf(const Entry& entry) {
    if (!entry.target || entry.call.empty()) return nullptr;
    const auto methods = FindMembers(*entry.target, MemberKind::Method, entry.call);
    return methods.empty() ? nullptr : methods.front();
}

/// Where a step finds its entry when it runs: in its tween's list as that is then, or in a copy when the step was
/// built from an entry alone or the tween no longer has it. So a scene may retarget an entry after the build.
class EntryAtRun {
public:
    explicit EntryAtRun(const Entry& entry, Ref<const Tween> tween = {}, std::size_t index = 0)
        : copy(std::make_shared<const Entry>(entry)), tween(std::move(tween)), index(index) {}

    // The index is checked because the list may have shrunk since the build. It finds a place, not
    // an identity: after a reordering, the step uses whichever entry now stands there.
    const Entry& operator()() const {
        if (const Tween* owner = tween.Get(); owner && index < owner->actions.size()) return owner->actions[index];
        return *copy;
    }

private:
    std::shared_ptr<const Entry> copy;
    Ref<const Tween> tween;
    std::size_t index;
};

/// Calls a method found when the step was built on the entry's target of the moment, which must still have it: a
/// method of one class is never called on an object of another.
class MethodCall {
public:
    MethodCall(const Member* method, EntryAtRun entry) : method(method), entry(std::move(entry)) {}

    void operator()(std::span<const Value> arguments) {
        const Ref<Component> target = entry().target;
        if (!target) return;
        // The method search is repeated only when the target changes, so a value fed at every step
        // does not pay for it each time.
        if (target != checked) {
            const auto methods = FindMembers(*target, MemberKind::Method, method->name);
            if (std::ranges::find(methods, method) == methods.end()) return;
            checked = target;
        }
        method->call(target.Get(), arguments);
    }

private:
    const Member* method;
    EntryAtRun entry;
    Ref<Component> checked;
};

// Both ends come from `toValue`: x is the start and y the end, so (0, 100) counts up from 0 to
// 100. The method has to be found at build time; a target assigned later does not turn the step
// into a feed.
std::shared_ptr<ActionInterval> ValueFeed(const Entry& entry, const EntryAtRun& atRun) {
    const Member* method = MethodOf(entry);
    if (!method) return nullptr;
    return UpdateValue::Get(
        entry.toValue.x, entry.toValue.y, entry.duration,
        Unowned([call = MethodCall(method, atRun)](float value) mutable { call(std::array{Value(value)}); }));
}

std::shared_ptr<ActionInterval> EasableAction(const Entry& entry, const EntryAtRun& atRun) {
    using Type = Tween::Type;
    const Vec4 from = entry.fromValue;
    const Vec4 to = entry.toValue;
    const float seconds = entry.duration;
    switch (entry.type) {
        case Type::Move: return MoveLocalTo::Get(to, seconds);
        case Type::MoveBy: return MoveLocalBy::Get(to, seconds);
        case Type::Scale: return ScaleTo::Get(to, seconds);
        case Type::ScaleBy: return ScaleBy::Get(to, seconds);
        case Type::Rotate: return RotateLocalTo::Get(to, seconds);
        case Type::RotateBy: return RotateBy::Get(to, seconds);
        case Type::Tint: return TintTo::Get(AsColor(to), seconds);
        case Type::TintMesh: return TintMeshTo::Get(AsColor(to), seconds);
        case Type::TintEffect: return TintEffect::Get(AsColor(to), seconds);
        case Type::FadeTo: return FadeTo::Get(to.x, seconds);
        case Type::FadeToRecursive: return FadeToRecursive::Get(to.x, seconds);
        case Type::ShaderInt:
            return UniformInt::Get(SaturateTo(from.x), SaturateTo(to.x), seconds, entry.call, entry.copy);
        case Type::ShaderFloat: return UniformFloat::Get(from.x, to.x, seconds, entry.call, entry.copy);
        case Type::ShaderVector: return UniformVector4::Get(from, to, seconds, entry.call, entry.copy);
        case Type::ShaderColor: return UniformColor::Get(AsColor(to), AsColor(from), seconds, entry.call, entry.copy);
        case Type::Update: return ValueFeed(entry, atRun);
        default: return nullptr;
    }
}

// Whether the entry names an object of its own is settled at build time. If that object is gone
// when the step runs, nothing is switched; the step does not fall back to the tween's target.
std::shared_ptr<FiniteTimeAction> Switch(const Entry& entry, const EntryAtRun& atRun, bool on) {
    if (entry.targetGo) {
        return Call::Get(Unowned([atRun, on] {
            if (const auto object = atRun().targetGo) object->SetActive(on);
        }));
    }
    if (on) return Show::Get();
    return Hide::Get();
}

std::shared_ptr<FiniteTimeAction> ActionOf(const Entry& entry, const EntryAtRun& atRun) {
    if (auto easable = EasableAction(entry, atRun)) return ActionEase::GetEase(std::move(easable), entry.ease);
    switch (entry.type) {
        case Tween::Type::Delay:
        // An update lands here only when its method was not found. Waiting the same time keeps the
        // steps after it on schedule.
        case Tween::Type::Update: return DelayTime::Get(entry.duration);
        case Tween::Type::Show: return Switch(entry, atRun, true);
        case Tween::Type::Hide: return Switch(entry, atRun, false);
        case Tween::Type::Call: {
            const Member* method = MethodOf(entry);
            // An empty call keeps the step's place in the list.
            if (!method) return Call::Get(Unowned([] {}));
            return Call::Get(Unowned([call = MethodCall(method, atRun)]() mutable { call({}); }));
        }
        case Tween::Type::Event:
            if (entry.call.empty()) return Call::Get(Unowned([] {}));
            return Call::Get(Unowned([atRun] {
                // The name is copied, so it stays valid even if a handler edits the tween's list
                // during the dispatch.
                if (const std::string name = atRun().call; !name.empty()) Evt<>::Dispatch(name);
            }));
        default: return nullptr;
    }
}

}  // namespace

// With no tween behind it, the step works from its own copy, and later edits to `entry` do not
// reach it.
std::shared_ptr<FiniteTimeAction> Tween::GetAction(const ActionSettings& entry) {
    return ActionOf(entry, EntryAtRun(entry));
}

std::shared_ptr<FiniteTimeAction> Tween::Combine() const {
    ActionList steps;
    for (std::size_t i = 0; i < actions.size(); ++i)
        steps.push_back(ActionOf(actions[i], EntryAtRun(actions[i], Ref<const Tween>(this), i)));
    // A lone step is returned bare, so the container type does not matter for it.
    if (steps.size() <= 1) return steps.empty() ? nullptr : steps.front();
    switch (containerType) {
        case Container::sequence: return Sequence::Get(steps);
        case Container::simultaneity: return Simultaneity::Get(steps);
    }
    return nullptr;  // a container that scene data names but this build does not know
}

std::shared_ptr<BaseAction> Tween::Create(const Callback<>& onFinish) const {
    auto whole = Combine();
    if (!whole && Application::isDevelopmentBuild)
        Log::Error("The tween of '{0}' has nothing to play.", Owner()->Name());
    const auto repeatable = std::dynamic_pointer_cast<ActionInterval>(whole);
    // Returns before the callback is attached: a tween that repeats forever does not call
    // `onFinish`.
    if (whole && repeatForever) return RepeatForever::Get(repeatable);
    // A count of 0 or 1 plays once, as does a step that is not an interval. The callback is added
    // outside the repeat and so runs once, after the last round.
    if (repeatable && repeatCount > 1) whole = Repeat::Get(repeatable, repeatCount);
    return onFinish ? Sequence::Get({whole, Call::Get(onFinish)}) : whole;
}

// A prepared action is reused only when no callback is given, since it may have been built without
// one.
void Tween::Construct(const Callback<>& onFinish) {
    if (!newAction || onFinish) newAction = Create(onFinish);
}

void Tween::PlayWithCallback(const Callback<>& onFinish) {
    Stop();
    action = PlayWithTarget(Owner(), onFinish);
}

// Takes the prepared action out of `newAction`, so the next play builds a new one and picks up
// edits to the list. With nothing to play, the holder comes back without a started action.
ActionHolder Tween::PlayWithTarget(const Ref<SceneObject>& target, const Callback<>& onFinish) {
    Construct(onFinish);
    ActionHolder holder;
    if (const auto built = std::exchange(newAction, nullptr)) holder.StartAction(built, target);
    return holder;
}

// Building early fixes the entries' values at this point: a duration changed between here and the
// first play has no effect on that play unless a callback forces a rebuild.
void Tween::OnCreate() {
    if (prewarm) Construct();
}

void Tween::OnFirstFrame() {
    if (playAtStart) Play();
}

void Tween::OnEnable() {
    if (playOnEnable) Play();
}

void Tween::OnDisable() {
    if (stopOnDisable) Stop();
}

}  // namespace Norvane
