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

    /// Whole numbers move as floats and are rounded when they are written.
    using Stored = std::conditional_t<std::is_integral_v<V>, float, V>;
    Stored sourceValue = {};
    Stored targetValue = {};

private:
    void Capture(SceneObject& object) override;
    void Write(SceneObject& object, float t) override;
    void OnTargetMissing() override;

    Ref<Material> material;
    int propertyId = 0;
    bool copyMaterial = false;
};
using UniformFloat = UniformTween<float>;
using UniformInt = UniformTween<int>;
using UniformVector4 = UniformTween<Vec4>;
using UniformColor = UniformTween<Color>;

}  // namespace Norvane
