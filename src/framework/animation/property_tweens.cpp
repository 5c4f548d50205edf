/*
 * Moves one property of a scene object, or a plain number handed to a callback, from a start value
 * to a given end over an action's duration. Each `Get` takes an action, fills in its fields and
 * returns it; nothing is read from the target yet. On entry `PropertyTween` calls `Capture`, which
 * stores the start value, and after that `Update` passes the time rate to `Write`. Writes are
 * mostly worked out from the captured start rather than from the last step, so rounding does not
 * pile up and a skipped step loses nothing. The template bodies live here, which is why the
 * variants in use are listed at the end.
 */
#include "framework/animation/property_tweens.h"

#include "engine/base/time.h"
#include "engine/base/type.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scenery.h"
#include "engine/ui/text.h"
#include "framework/animation/action_pool.h"
#include "framework/data/widget_interfaces.h"

namespace Norvane {
namespace {

/// Exact at both ends, and free to go beyond them.
template <class V>
V Mix(V from, V to, float t) {
    // The weights add up to one, so values of t outside 0 to 1 extrapolate: from 0 to 10, t = 1.1
    // gives 11.
    return from * (1 - t) + to * t;
}

// Compares squared lengths, which saves a square root; the limit is squared to match.
template <class V>
bool Differs(V a, V b) {
    constexpr float negligible = 0.00001f;
    return glm::dot(a - b, a - b) >= negligible * negligible;
}

Vec3 PositionIn(Space space, const SceneObject& object) {
    return space == Space::World ? object.Position() : object.LocalPosition();
}

}  // namespace

// Compares with where the object is now, so a slow move is not stuck below the threshold. At
// 0.000004 per step the first two steps are skipped and the third, 0.000012 away, is written,
// because callers pass a position measured from the start of the move.
void MoveIn(Space space, SceneObject& object, Vec3 position) {
    if (!Differs(PositionIn(space, object), position)) return;
    if (space == Space::World) return object.SetPosition(position);
    object.SetLocalPosition(position);
}

std::shared_ptr<UpdateValue> UpdateValue::Get(float from, float to, float duration, UpdateValueDelegate receiver,
                                              bool timeScaleIndependent) {
    if (!receiver) ReportMisuse("UpdateValue requires a receiver.");
    auto action = Take<UpdateValue>();
    action->duration = duration;
    action->fromValue = from;
    action->toValue = to;
    action->receiver = std::move(receiver);
    action->timeScaleIndependent = timeScaleIndependent;
    return action;
}

// Undoes the time scale before the base counts the step: at a scale of 0.5, a dt of 0.01 counts as
// 0.02. A scale of zero passes on zero, as there is nothing to divide by.
void UpdateValue::Step(float dt) {
    if (timeScaleIndependent) dt = Time::TimeScale() == 0 ? 0 : dt / Time::TimeScale();
    ActionInterval::Step(dt);
}

void UpdateValue::Update(float timeRate) {
    ActionInterval::Update(timeRate);
    // A receiver that throws must not keep the tween, or the sequence around it, from ending on time.
    Guarded([&] { receiver(Lerp(fromValue, toValue, timeRate)); }, "a value tween");
}

// Dropping the receiver also lets go of whatever it captured, so a finished tween does not keep
// those objects alive.
void UpdateValue::Clean() {
    ActionInterval::Clean();
    receiver = nullptr;
    fromValue = toValue = 0;
    timeScaleIndependent = false;
}

void PropertyTween::ReportMissingTarget(std::string_view subject) {
    ReportMisuse(Format("{0} require game object target.", subject));
}

// The start value is read on entry and not in `Get`, so an action that waits its turn in a
// sequence starts from wherever the target is by then. Entering it again captures afresh.
void PropertyTween::OnEnter(const Ref<SceneObject>& newTarget) {
    ActionInterval::OnEnter(newTarget);
    if (!target) return OnTargetMissing();
    Capture(*target);
}

// The target is tested at every step because it may be destroyed during the run. The interval then
// still counts its time, but nothing is written.
void PropertyTween::Update(float timeRate) {
    ActionInterval::Update(timeRate);
    if (target) Write(*target, timeRate);
}

// The fallback names the action by its runtime type; the overrides below give a fixed wording
// instead.
void PropertyTween::OnTargetMissing() { ReportMissingTarget(GetType().Name()); }

template <Space space>
std::shared_ptr<MoveToIn<space>> MoveToIn<space>::Get(Vec3 position, float duration, bool refreshWidgets) {
    auto action = Lasting<MoveToIn>(duration);
    action->targetPosition = position;
    action->refreshWidgets = refreshWidgets;
    return action;
}

// Must read in the same space that `Write` uses, or the first step would make the object jump.
template <Space space>
void MoveToIn<space>::Capture(SceneObject& object) {
    originalPosition = PositionIn(space, object);
}

template <Space space>
void MoveToIn<space>::Write(SceneObject& object, float t) {
    MoveIn(space, object, Mix(originalPosition, targetPosition, t));
    // Runs even when `MoveIn` found the object in place already and wrote nothing.
    if (refreshWidgets) MarkAsChangedRecursive(target);
}

template <Space space>
void MoveToIn<space>::OnTargetMissing() {
    ReportMissingTarget(space == Space::World ? "MoveTo action" : "MoveLocalTo action");
}

template <Space space>
std::shared_ptr<MoveByIn<space>> MoveByIn<space>::Get(Vec3 offset, float duration, EaseDelegate xEase,
                                                      EaseDelegate yEase, EaseDelegate zEase) {
    auto action = Lasting<MoveByIn>(duration);
    action->totalOffset = offset;
    action->axisEases = {std::move(xEase), std::move(yEase), std::move(zEase)};
    return action;
}

template <Space space>
void MoveByIn<space>::Capture(SceneObject& object) {
    originalPosition = PositionIn(space, object);
}

// Each axis takes its own share of the offset. With an offset of (10, 4, 0), t = 0.5 and a
// squaring ease on y, the shares are (0.5, 0.25, 0.5) and the object stands (5, 1, 0) from its
// start. An axis whose ease does not return 1 at t = 1 ends off the full offset.
template <Space space>
void MoveByIn<space>::Write(SceneObject& object, float t) {
    Vec3 shares;
    for (int axis = 0; axis < 3; ++axis) shares[axis] = axisEases[axis] ? axisEases[axis](t) : t;
    MoveIn(space, object, originalPosition + totalOffset * shares);
}

template <Space space>
void MoveByIn<space>::OnTargetMissing() {
    ReportMissingTarget(space == Space::World ? "MoveBy" : "MoveLocalBy");
}

// Empties the axis curves along with anything they captured; an empty one makes `Write` use plain
// t.
template <Space space>
void MoveByIn<space>::Clean() {
    PropertyTween::Clean();
    axisEases.fill(nullptr);
}

std::shared_ptr<MoveAnchoredPositionTo> MoveAnchoredPositionTo::Get(Vec2 position, float duration) {
    auto action = Lasting<MoveAnchoredPositionTo>(duration);
    action->targetPosition = position;
    return action;
}

void MoveAnchoredPositionTo::Capture(SceneObject& object) {
    if (!object.IsRect())
        ReportMisuse("MoveAnchoredPositionTo action require game object with RectTransform component.");
    originalPosition = object.AnchoredPosition();
}

// Tests for a rect again, so a target that is not one is left untouched at every step.
void MoveAnchoredPositionTo::Write(SceneObject& object, float t) {
    const Vec2 position = Mix(originalPosition, targetPosition, t);
    if (object.IsRect() && Differs(object.AnchoredPosition(), position)) object.SetAnchoredPosition(position);
}

void MoveAnchoredPositionTo::OnTargetMissing() { ReportMissingTarget("MoveAnchoredPositionTo action"); }

template <Space space>
std::shared_ptr<RotateToIn<space>> RotateToIn<space>::Get(Vec3 rotation, float duration) {
    auto action = Lasting<RotateToIn>(duration);
    action->targetRotation = rotation;
    return action;
}

template <Space space>
void RotateToIn<space>::Capture(SceneObject& object) {
    originalRotation = space == Space::World ? object.EulerAngles() : object.LocalEulerAngles();
}

// Mixes from the captured angles and does not read them back between steps, since one rotation can
// be expressed by several sets of Euler angles and a different set would bend the turn.
template <Space space>
void RotateToIn<space>::Write(SceneObject& object, float t) {
    const Vec3 angles = Mix(originalRotation, targetRotation, t);
    if (space == Space::World) return object.SetEulerAngles(angles);
    object.SetLocalEulerAngles(angles);
}

template <Space space>
void RotateToIn<space>::OnTargetMissing() {
    ReportMissingTarget(space == Space::World ? "RotateTo" : "RotateLocalTo");
}

std::shared_ptr<RotateBy> RotateBy::Get(Vec3 rotation, float duration) {
    auto action = Lasting<RotateBy>(duration);
    action->totalRotation = rotation;
    return action;
}

std::shared_ptr<RotateQuaternionSpherically> RotateQuaternionSpherically::Get(Quat rotation, float duration,
                                                                              bool local) {
    auto action = Lasting<RotateQuaternionSpherically>(duration);
    action->targetRotation = rotation;
    action->local = local;
    return action;
}

// An ease that overshoots is cut off here, unlike in the Euler turns: t = 1.1 gives the target
// rotation itself. The slerp takes the shorter arc between the two.
void RotateQuaternionSpherically::Write(SceneObject& object, float t) {
    const Quat rotation = glm::slerp(originalRotation, targetRotation, Clamp01(t));
    if (local) return object.SetLocalRotation(rotation);
    object.SetRotation(rotation);
}

std::shared_ptr<ScaleTo> ScaleTo::Get(Vec3 scale, float duration, bool refreshWidgets, bool x, bool y, bool z) {
    auto action = Lasting<ScaleTo>(duration);
    action->targetScale = scale;
    action->refreshWidgets = refreshWidgets;
    action->axes = {x, y, z};
    return action;
}

// Begins with the current scale, not the captured one, so an unselected axis keeps what other code
// wrote since the last step. Two of these, one on x and one on y, can thus run on the same object
// together.
void ScaleTo::Write(SceneObject& object, float t) {
    Vec3 scale = object.LocalScale();
    for (int axis = 0; axis < 3; ++axis) {
        if (axes[axis]) scale[axis] = Mix(originalScale[axis], targetScale[axis], t);
    }
    object.SetLocalScale(scale);
    if (refreshWidgets) MarkAsChangedRecursive(target);
}

void ScaleTo::OnTargetMissing() { ReportMissingTarget("ScaleTo action"); }

std::shared_ptr<ScaleBy> ScaleBy::Get(Vec3 scale, float duration, bool mult) {
    auto action = Lasting<ScaleBy>(duration);
    action->offsetScale = scale;
    action->mult = mult;
    return action;
}

// From a scale of 2 with an offset of 3, multiplying ends at 6 and passes 4 halfway, while adding
// ends at 5 and passes 3.5.
void ScaleBy::Write(SceneObject& object, float t) {
    object.SetLocalScale(mult ? Mix(originalScale, originalScale * offsetScale, t) : originalScale + offsetScale * t);
}

template <class Part>
std::shared_ptr<FadePartTo<Part>> FadePartTo<Part>::Get(float alpha, float duration) {
    auto action = Lasting<FadePartTo>(duration);
    action->targetAlpha = alpha;
    return action;
}

// What happens without the part depends on its kind: a canvas group fade aborts, a widget fade
// reports misuse, and a sprite fade runs out its time without writing.
template <class Part>
void FadePartTo<Part>::Capture(SceneObject& object) {
    widget = object.Get<Part>();
    // Has to be decided at compile time, since a canvas group is read through a field and the
    // other parts through `Alpha()`; the branch not taken is not instantiated.
    if constexpr (std::same_as<Part, CanvasGroup>) {
        if (!widget) return Abort(0);
        originalAlpha = widget->alpha;
    } else if (widget) {
        originalAlpha = widget->Alpha();
    } else if (std::same_as<Part, IWidget>) {
        ReportMisuse("FadeUIWidgetTo require game object with attached component implementing IWidget interface.");
    }
}

template <class Part>
void FadePartTo<Part>::Write(SceneObject& /*object*/, float t) {
    if (!widget) return;
    const float alpha = Lerp(originalAlpha, targetAlpha, t);
    if constexpr (std::same_as<Part, CanvasGroup>) {
        widget->alpha = alpha;
    } else {
        widget->SetAlpha(alpha);
        widget->MarkAsChanged();
    }
}

// A canvas group fade treats a missing target like a missing canvas group and aborts without a
// report.
template <class Part>
void FadePartTo<Part>::OnTargetMissing() {
    if (std::same_as<Part, CanvasGroup>) return Abort(0);
    ReportMissingTarget(std::same_as<Part, IWidget> ? "FadeUIWidgetTo" : "FadeUISpriteTo");
}

std::shared_ptr<HeightTo> HeightTo::Get(int height, float duration) {
    auto action = Lasting<HeightTo>(duration);
    action->targetHeight = height;
    return action;
}

// Without a sprite no start height is read, and `Write` then has nothing to do.
void HeightTo::Capture(SceneObject& object) {
    widget = object.Get<ISprite>();
    if (!widget)
        return ReportMisuse(
            "HeightTo require game object target with attached component implementing ISprite interface.");
    originalHeight = widget->Height();
}

// Interpolates in floating point and rounds only the result, so the height moves in whole units:
// from 10 to 13, t = 0.6 gives 11.8 and sets 12.
void HeightTo::Write(SceneObject& /*object*/, float t) {
    if (widget) widget->SetHeight(RoundToInt(Lerp<float>(originalHeight, targetHeight, t)));
}

template <class T>
std::shared_ptr<T> ColorTween::Towards(Color color, float duration, bool noAlpha) {
    auto action = Lasting<T>(duration);
    action->targetColor = color;
    static_cast<ColorTween&>(*action).noAlpha = noAlpha;
    return action;
}

// `current` is the colour as it stands now and serves only for its alpha. With `noAlpha`, if other
// code has set the alpha to 0.3 since the last step, 0.3 is written back whatever the target's
// alpha.
Color ColorTween::Blend(Color current, float t) const {
    const Color blended = Lerp(originalColor, targetColor, t);
    return noAlpha ? blended.WithAlpha(current.a) : blended;
}

std::shared_ptr<TintTo> TintTo::Get(Color color, float duration, bool noAlpha) {
    return Towards<TintTo>(color, duration, noAlpha);
}

// The later assignments win, so the start colour is the widget's, else the graphic's, else white
// scaled by the canvas group's alpha. A graphic beside a widget therefore also starts from the
// widget's colour.
void TintTo::Capture(SceneObject& object) {
    widget = object.Get<ISprite>();
    graphic = object.Get<Graphic>();
    canvasGroup = object.Get<CanvasGroup>();
    originalColor = Color::White() * (canvasGroup ? canvasGroup->alpha : 0);
    if (graphic) originalColor = graphic->color;
    if (widget) originalColor = widget->GetColor();
}

// The canvas group is used only when there is no graphic, and only its alpha moves.
void TintTo::Write(SceneObject& /*object*/, float t) {
    if (widget) widget->SetColor(Blend(widget->GetColor(), t));
    if (graphic) {
        graphic->color = Blend(graphic->color, t);
    } else if (canvasGroup) {
        canvasGroup->alpha = Lerp(originalColor.a, targetColor.a, t);
    }
}

std::shared_ptr<TintMeshTo> TintMeshTo::Get(Color color, float duration, bool noAlpha) {
    return Towards<TintMeshTo>(color, duration, noAlpha);
}

// The first vertex stands for the whole mesh.
void TintMeshTo::Capture(SceneObject& object) {
    mesh = object.Get<MeshFilter>();
    originalColor = mesh && !mesh->colors.empty() ? mesh->colors.front() : Color::Black();
}

// A mesh of several colours becomes uniform at the first write; with `noAlpha` every vertex gets
// the first one's alpha. Emptiness is tested again because the colours may have been replaced
// since the capture.
void TintMeshTo::Write(SceneObject& /*object*/, float t) {
    if (mesh && !mesh->colors.empty()) std::ranges::fill(mesh->colors, Blend(mesh->colors.front(), t));
}

std::shared_ptr<TintEffect> TintEffect::Get(Color color, float duration, bool noAlpha) {
    return Towards<TintEffect>(color, duration, noAlpha);
}

// Needs `text` to be set; both callers test it first. The reference points into the text, so
// assigning to it changes the text directly.
Color& TintEffect::EffectColor() const { return tintsOutline ? text->outlineColor : text->shadowColor; }

void TintEffect::Capture(SceneObject& object) {
    text = object.Get<Text>();
    // Decided once per entry. Were it worked out at every step, an outline on its way to clear
    // would stop counting as an outline on arrival, and the tween would switch to the shadow.
    tintsOutline = text && text->shadowColor == Color::Clear() && text->outlineColor != Color::Clear();
    originalColor = text ? EffectColor() : Color::Clear();
}

void TintEffect::Write(SceneObject& /*object*/, float t) {
    if (text) EffectColor() = Blend(EffectColor(), t);
}

std::shared_ptr<ColorWidgetObject> ColorWidgetObject::Get(Color color, float duration) {
    return Towards<ColorWidgetObject>(color, duration, false);
}

void ColorWidgetObject::OnEnterDebug() {
    Engine::Log::Error("Target game object doesn't have UIWidget, Renderer with material or light component.");
}

// The searches run in order of preference and a material or light is looked for only when nothing
// before it was found, so at most one of the three references is set afterwards.
void ColorWidgetObject::Capture(SceneObject& object) {
    targetWidget = object.Get<IColorWidget>();
    targetMaterial = targetWidget ? nullptr : OwnMaterial(object.Get<Graphic>());
    targetLight = targetWidget || targetMaterial ? nullptr : object.Get<Light>();
    if (!targetMaterial && !targetLight) targetWidget = object.GetInChildren<IColorWidget>();

    if (targetWidget) originalColor = targetWidget->GetColor();
    if (targetMaterial) originalColor = targetMaterial->GetColor();
    if (targetLight) originalColor = targetLight->color;
}

// Blends directly, so the alpha always moves along with the colour. With no reference set, the
// step does nothing.
void ColorWidgetObject::Write(SceneObject& /*object*/, float t) {
    const Color color = Lerp(originalColor, targetColor, t);
    if (targetWidget) targetWidget->SetColor(color);
    if (targetMaterial) targetMaterial->SetColor("_Color", color);
    if (targetLight) targetLight->color = color;
}

// Using a variant that is not listed here, such as a fade of another part, compiles against the
// header but fails to link.
template class MoveToIn<Space::World>;
template class MoveToIn<Space::Local>;
template class MoveByIn<Space::World>;
template class MoveByIn<Space::Local>;
template class RotateToIn<Space::World>;
template class RotateToIn<Space::Local>;
template class FadePartTo<CanvasGroup>;
template class FadePartTo<IWidget>;
template class FadePartTo<ISprite>;

}  // namespace Norvane
