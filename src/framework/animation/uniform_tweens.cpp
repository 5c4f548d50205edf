#include "framework/animation/uniform_tweens.h"

#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "framework/animation/action_pool.h"

namespace Norvane {

template <class V>
auto UniformTween<V>::Get(V from, V to, float duration, const std::string& propertyName, bool copyMaterial)
    -> std::shared_ptr<UniformTween> {
    auto action = Lasting<UniformTween>(duration);
    action->sourceValue = static_cast<Stored>(from);
    action->targetValue = static_cast<Stored>(to);
    action->propertyId = Material::PropertyToId(propertyName);
    action->copyMaterial = copyMaterial;
    return action;
}

template <class V>
Ref<Material> UniformTween<V>::GetMaterial(SceneObject& object) const {
    const auto graphic = object.Get<Graphic>();
    if (!graphic || !graphic->material) return nullptr;
    if (copyMaterial) graphic->material = std::make_shared<Material>(*graphic->material);
    return graphic->material;
}

template <class V>
void UniformTween<V>::Write(SceneObject& /*object*/, float t) {
    if (!material) return;
    const Stored value = Lerp(sourceValue, targetValue, t);
    if constexpr (std::same_as<V, float>) material->SetFloat(propertyId, value);
    if constexpr (std::same_as<V, int>) material->SetInt(propertyId, RoundToInt(value));
    if constexpr (std::same_as<V, Vec4>) material->SetVector(propertyId, value);
    if constexpr (std::same_as<V, Color>) material->SetColor(propertyId, value);
}

template <class V>
void UniformTween<V>::OnTargetMissing() {
    sourceValue = targetValue = {};
    if (std::same_as<V, float>) ReportMissingTarget("UniformFloat action");
    if (std::same_as<V, int>) ReportMissingTarget("UniformInt action");
    if (std::same_as<V, Vec4>) ReportMissingTarget("UniformVector4 action");
    if (std::same_as<V, Color>) ReportMissingTarget("UniformColor action");
}

template <class V>
void UniformTween<V>::Clean() {
    PropertyTween::Clean();
    sourceValue = targetValue = {};
    copyMaterial = false;
    material = nullptr;
    propertyId = 0;
}

template class UniformTween<float>;
template class UniformTween<int>;
template class UniformTween<Vec4>;
template class UniformTween<Color>;

}  // namespace Norvane
