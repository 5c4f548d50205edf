#include "framework/animation/tweens.h"

#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scenery.h"
#include "engine/ui/text.h"

namespace Norvane {
namespace {

template <class Part, class Declaring, class V>
std::optional<V> ReadField(const Component& tween, V Declaring::*field) {
    const auto part = tween.Owner()->Get<Part>();
    return part ? std::optional(part.Get()->*field) : std::nullopt;
}

template <class Part, class Declaring, class V>
void WriteField(const Component& tween, V Declaring::*field, V value) {
    if (const auto part = tween.Owner()->Get<Part>()) part.Get()->*field = value;
}

Ref<Material> MaterialOf(const Component& tween) {
    const auto graphic = tween.Owner()->Get<Graphic>();
    return graphic ? graphic->material : nullptr;
}

}  // namespace

void TweenTransformRotation::Init() {
    TweenRotation::Init();
    startRotationQuaternion = FromEuler(startRotation);
    endRotationQuaternion = FromEuler(endRotation);
}

void TweenTransformRotation::UpdateValue(float percent) {
    const float nearerSide = glm::dot(startRotationQuaternion, endRotationQuaternion) < 0 ? -1 : 1;
    Owner()->SetRotation(
        glm::normalize(glm::lerp(startRotationQuaternion, endRotationQuaternion * nearerSide, Clamp01(percent))));
}

std::optional<float> TweenCanvasGroupAlpha::Read() const { return ReadField<CanvasGroup>(*this, &CanvasGroup::alpha); }

void TweenCanvasGroupAlpha::Write(float value) { WriteField<CanvasGroup>(*this, &CanvasGroup::alpha, value); }

std::optional<Color> TweenImageColor::Read() const {
    const auto raw = ReadField<RawImage>(*this, &Graphic::color);
    return raw ? raw : ReadField<Image>(*this, &Graphic::color);
}

void TweenImageColor::Write(Color value) {
    WriteField<Image>(*this, &Graphic::color, value);
    WriteField<RawImage>(*this, &Graphic::color, value);
}

std::optional<Color> TweenTextColor::Read() const { return ReadField<Text>(*this, &Graphic::color); }

void TweenTextColor::Write(Color value) { WriteField<Text>(*this, &Graphic::color, value); }

std::optional<Color> TweenOutlineColor::Read() const { return ReadField<Text>(*this, &Text::outlineColor); }

void TweenOutlineColor::Write(Color value) { WriteField<Text>(*this, &Text::outlineColor, value); }

void TweenOutline::UpdateValue(float percent) {
    TweenOutlineColor::UpdateValue(percent);
    WriteDistance(Engine::Lerp(startDistance, endDistance, percent));
}

void TweenOutline::CacheCurrentAsStartValue() {
    TweenOutlineColor::CacheCurrentAsStartValue();
    ReadDistance(startDistance);
}

void TweenOutline::CacheCurrentAsFinishValue() {
    TweenOutlineColor::CacheCurrentAsFinishValue();
    ReadDistance(endDistance);
}

void TweenOutline::CacheForPreview() {
    TweenOutlineColor::CacheForPreview();
    ReadDistance(cachedDistance);
}

void TweenOutline::RestoreAfterPreview() {
    TweenOutlineColor::RestoreAfterPreview();
    WriteDistance(cachedDistance);
}

void TweenOutline::ReadDistance(Vec2& distance) const {
    if (const auto width = ReadField<Text>(*this, &Text::outlineWidth)) distance = Vec2(*width);
}

void TweenOutline::WriteDistance(Vec2 distance) const {
    WriteField<Text>(*this, &Text::outlineWidth, std::max(std::abs(distance.x), std::abs(distance.y)));
}

std::optional<Color> TweenShaderColor::Read() const {
    const auto material = MaterialOf(*this);
    return material ? std::optional(material->GetColor(proprtyName)) : std::nullopt;
}

void TweenShaderColor::Write(Color value) {
    if (const auto material = OwnMaterial(Owner()->Get<Graphic>())) material->SetColor(proprtyName, value);
}

std::optional<float> TweenShaderValue::Read() const {
    const auto material = MaterialOf(*this);
    return material ? std::optional(material->GetFloat(proprtyName)) : std::nullopt;
}

void TweenShaderValue::Write(float value) {
    if (const auto material = OwnMaterial(Owner()->Get<Graphic>())) material->SetFloat(proprtyName, value);
}

void TweenSphereCollider::Init() {
    RadiusTweenBase::Init();
    if (!Read()) SetEnabled(false);
}

std::optional<float> TweenSphereCollider::Read() const {
    return ReadField<SphereCollider>(*this, &SphereCollider::radius);
}

void TweenSphereCollider::Write(float value) {
    if (!Read()) return;
    WriteField<SphereCollider>(*this, &SphereCollider::radius, value);
    Owner()->SetActive(false);
    Owner()->SetActive(true);
}

void TweenRectTransformSizeUpdated::SetStartValue(Vec4 value) {
    std::tie(startLeft, startBottom, startRight, startTop) = std::tuple(value.x, value.y, value.z, value.w);
}

void TweenRectTransformSizeUpdated::SetEndValue(Vec4 value) {
    std::tie(endLeft, endBottom, endRight, endTop) = std::tuple(value.x, value.y, value.z, value.w);
}

}  // namespace Norvane
