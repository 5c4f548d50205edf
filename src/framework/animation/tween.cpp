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

const Member* MethodOf(const Entry& entry) {
    if (!entry.target || entry.call.empty()) return nullptr;
    const auto methods = FindMembers(*entry.target, MemberKind::Method, entry.call);
    return methods.empty() ? nullptr : methods.front();
}

std::shared_ptr<ActionInterval> ValueFeed(const Entry& entry) {
    const Member* method = MethodOf(entry);
    if (!method) return nullptr;
    const auto feed = [method, target = entry.target](float value) {
        method->call(target.Get(), std::array{Value(value)});
    };
    return UpdateValue::Get(entry.toValue.x, entry.toValue.y, entry.duration, Bind(entry.target, feed));
}

std::shared_ptr<ActionInterval> EasableAction(const Entry& entry) {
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
        case Type::Update: return ValueFeed(entry);
        default: return nullptr;
    }
}

std::shared_ptr<FiniteTimeAction> Switch(const Ref<SceneObject>& object, bool on) {
    if (object) return Call::Get(Bind(object, [object, on] { object->SetActive(on); }));
    if (on) return Show::Get();
    return Hide::Get();
}

}  // namespace

std::shared_ptr<FiniteTimeAction> Tween::GetAction(const ActionSettings& entry) {
    if (auto easable = EasableAction(entry)) return ActionEase::GetEase(std::move(easable), entry.ease);
    switch (entry.type) {
        case Type::Delay:
        case Type::Update: return DelayTime::Get(entry.duration);
        case Type::Show: return Switch(entry.targetGo, true);
        case Type::Hide: return Switch(entry.targetGo, false);
        case Type::Call:
            return Call::Get(Unowned([method = MethodOf(entry), target = entry.target] {
                if (method && target) method->call(target.Get(), {});
            }));
        case Type::Event:
            return Call::Get(Unowned([name = entry.call] {
                if (!name.empty()) Evt<>::Dispatch(name);
            }));
        default: return nullptr;
    }
}

std::shared_ptr<FiniteTimeAction> Tween::Combine() const {
    ActionList steps;
    for (const ActionSettings& entry : actions) steps.push_back(GetAction(entry));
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
    if (whole && repeatForever) return RepeatForever::Get(repeatable);
    if (repeatable && repeatCount > 1) whole = Repeat::Get(repeatable, repeatCount);
    return onFinish ? Sequence::Get({whole, Call::Get(onFinish)}) : whole;
}

void Tween::Construct(const Callback<>& onFinish) {
    if (!newAction || onFinish) newAction = Create(onFinish);
}

void Tween::PlayWithCallback(const Callback<>& onFinish) {
    Stop();
    action = PlayWithTarget(Owner(), onFinish);
}

ActionHolder Tween::PlayWithTarget(const Ref<SceneObject>& target, const Callback<>& onFinish) {
    Construct(onFinish);
    ActionHolder holder;
    if (const auto built = std::exchange(newAction, nullptr)) holder.StartAction(built, target);
    return holder;
}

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
