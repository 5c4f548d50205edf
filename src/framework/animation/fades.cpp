/*
 * Fades objects by looking up an alpha or a colour on their components by name and writing
 * interpolated values to it. At the start Capture lets the subclass collect its properties and
 * takes the starting value from the first; Write then sets the same interpolated alpha on
 * everything collected. One subclass collects a single property, the other up to one for each
 * object of the hierarchy. The collected list lives from the start until exit, a missing target or
 * the clean-up, each of which empties it. The static functions use the same look-up without
 * running an action.
 */
#include "framework/animation/fades.h"

#include "engine/base/reflection.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scenery.h"
#include "framework/animation/action_pool.h"
#include "framework/data/widget_interfaces.h"

namespace Norvane {
namespace {

// These constants are there for their initialisers, which open the members to the look-up by name.
// The names must match those that OwnAlpha asks for.
const auto graphics = Describe<Graphic>().Field("color", &Graphic::color);
const auto canvasGroups = Describe<CanvasGroup>().Field("alpha", &CanvasGroup::alpha);
const auto lights = Describe<Light>().Field("color", &Light::color);
const auto widgets = Describe<IWidget>().Property("alpha", &IWidget::Alpha, &IWidget::SetAlpha);

// Properties go before fields, and a member counts if it has a setter that takes exactly this
// type. AlphaProperty relies on that, as it reads the value back as a float or a Color without
// asking again.
const Member* FindWritable(const Object& component, std::string_view name, const Type& type) {
    for (const MemberKind kind : {MemberKind::Property, MemberKind::Field}) {
        for (const Member* member : FindMembers(component, kind, name)) {
            if (member->set && *member->parameterTypes.front() == type) return member;
        }
    }
    return nullptr;
}

// The first component with either member wins, and alpha goes before color just within one
// component. A graphic that comes before a canvas group is therefore faded through its colour.
std::optional<AlphaProperty> OwnAlpha(const SceneObject& object) {
    for (const auto& component : object.ComponentView()) {
        if (const Member* alpha = FindWritable(*component, "alpha", TypeOf<float>()))
            return AlphaProperty{component, alpha, true};
        if (const Member* color = FindWritable(*component, "color", TypeOf<Color>()))
            return AlphaProperty{component, color, false};
    }
    return std::nullopt;
}

AlphaProperty RequiredAlpha(const Ref<SceneObject>& object) {
    if (auto found = AlphaFade::TryCacheSetterAndGetter(object)) return *std::move(found);
    throw Error(ErrorKind::General, "Missin alpha or color property in '" + object->Name() + "''s hierarchy.");
}

}  // namespace

// The component must still exist here, so call this right after the look-up, as Capture does.
float AlphaProperty::GetAlpha() const {
    const Value value = property->call(&*component, {});
    return useAlphaProp ? value.As<float>() : value.As<Color>().a;
}

void AlphaProperty::SetAlpha(float value) const {
    if (!component) return;
    if (useAlphaProp) return property->set(*component, value);
    // The colour is read anew at each write and just its alpha replaced, so a tint that changes
    // during the fade is kept.
    property->set(*component, Value::From(property->call(component.Get(), {}).As<Color>().WithAlpha(value)));
}

std::optional<AlphaProperty> AlphaFade::TryCacheSetterAndGetter(const Ref<SceneObject>& object) {
    if (!object) return std::nullopt;
    auto found = OwnAlpha(*object);
    for (int i = 0; !found && i < object->ChildCount(); ++i) found = TryCacheSetterAndGetter(object->Child(i));
    return found;
}

float AlphaFade::GetAlpha(const Ref<SceneObject>& object) { return RequiredAlpha(object).GetAlpha(); }

void AlphaFade::Capture(SceneObject& object) {
    Collect(object);
    if (alphaProperties.empty()) {
        // This does not end the action: it goes on with an empty list, and Write has nothing to
        // set.
        return ReportMisuse(GetType().Name() +
                            " require game object with attached component implementing ISprite interface.");
    }
    // One start value serves the whole list. With alphas of 1 and 0.2 fading to 0, both are set to
    // 0.5 at t = 0.5, so the second one first jumps up.
    originalAlpha = alphaProperties.front().GetAlpha();
}

// Ending the action empties the list, so each entry is copied before its setter runs and the size
// is read again in every round.
void AlphaFade::Write(SceneObject& /*object*/, float t) {
    const float alpha = Lerp(originalAlpha, targetAlpha, t);
    // By index: a setter may end this action.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (std::size_t i = 0; i < alphaProperties.size(); ++i) AlphaProperty(alphaProperties[i]).SetAlpha(alpha);
}

// FadeToRecursive collects just when the list is empty, so without this a second start would write
// to the objects of the first.
void AlphaFade::OnExit() {
    alphaProperties.clear();
    PropertyTween::OnExit();
}

void AlphaFade::OnTargetMissing() {
    alphaProperties.clear();
    ReportMissingTarget(GetType().Name());
}

void AlphaFade::Clean() {
    PropertyTween::Clean();
    alphaProperties.clear();
    targetAlpha = originalAlpha = 0;
}

std::shared_ptr<FadeTo> FadeTo::Get(float alpha, float duration) {
    auto action = Lasting<FadeTo>(duration);
    action->targetAlpha = alpha;
    return action;
}

void FadeTo::SetAlpha(const Ref<SceneObject>& object, float value) { RequiredAlpha(object).SetAlpha(value); }

void FadeTo::Collect(SceneObject& object) {
    alphaProperties.clear();
    if (const auto found = TryCacheSetterAndGetter(&object)) alphaProperties.push_back(*found);
}

std::shared_ptr<FadeToRecursive> FadeToRecursive::Get(float alpha, float duration) {
    auto action = Lasting<FadeToRecursive>(duration);
    action->targetAlpha = alpha;
    return action;
}

// Lists an object before its children, so the front entry, which gives the starting alpha, is the
// topmost one found. The list is moved through the recursion and back, which spares copying it at
// each level.
std::vector<AlphaProperty> FadeToRecursive::TryCacheSettersAndGetters(const Ref<SceneObject>& object,
                                                                      std::vector<AlphaProperty> list) {
    if (!object) return list;
    if (const auto own = OwnAlpha(*object)) list.push_back(*own);
    for (const auto& child : object->ChildView()) list = TryCacheSettersAndGetters(child, std::move(list));
    return list;
}

void FadeToRecursive::Collect(SceneObject& object) {
    if (alphaProperties.empty()) alphaProperties = TryCacheSettersAndGetters(&object);
}

void FadeToRecursive::SetAlpha(const Ref<SceneObject>& object, float value,
                               const std::optional<std::vector<AlphaProperty>>& list) {
    // An empty list differs from none: it sets nothing, while none starts a search. A given list
    // is copied for the loop, so a setter may change the original.
    for (const AlphaProperty& alpha : list ? *list : TryCacheSettersAndGetters(object)) alpha.SetAlpha(value);
}

}  // namespace Norvane
