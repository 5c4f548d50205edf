#pragma once

#include <string>

#include "framework/animation/property_tweens.h"

namespace Norvane {

/// Takes a uniform of the material of the target's graphic from one given value to another. Without `copyMaterial`,
/// every graphic that shares the material shows it.
template <class V>
class UniformTween final : public PropertyTween {
public:
    static std::shared_ptr<UniformTween> Get(V from, V to, float duration, const std::string& propertyName,
                                             bool copyMaterial);

    /// The material of the target's graphic, made the graphic's own copy first with `copyMaterial`; empty without
    /// a graphic or a material.
    Ref<Material> GetMaterial(SceneObject& object) const;

    /// Whole numbers move as floats and are rounded when they are written.
    using Stored = std::conditional_t<std::is_integral_v<V>, float, V>;
    Stored sourceValue = {};
    Stored targetValue = {};
    bool copyMaterial = false;
    /// The material written to. A copy belongs to the graphic, which keeps it after the action has ended.
    Ref<Material> material;
    int propertyId = 0;

private:
    void Capture(SceneObject& object) override { material = GetMaterial(object); }
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;
    void Clean() override;
};
using UniformFloat = UniformTween<float>;
using UniformInt = UniformTween<int>;
using UniformVector4 = UniformTween<Vec4>;
using UniformColor = UniformTween<Color>;

}  // namespace Norvane
