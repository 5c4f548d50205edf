#pragma once

#include <optional>
#include <vector>

#include "framework/animation/property_tweens.h"

namespace Engine {
struct Member;
}

// Fades of whatever has an alpha: any component that has opened a writable "alpha" (a float) or "color" to look-ups by
// name, as a property or a field. Graphics, canvas groups, lights and widgets have.
namespace Norvane {

/// One component's alpha.
struct AlphaProperty {
    float GetAlpha() const;
    /// Nothing happens when the component is gone.
    void SetAlpha(float value) const;

    Ref<Object> component;
    const Member* property = nullptr;
    bool useAlphaProp = false;  // otherwise it is a colour
};

class AlphaFade : public PropertyTween {
public:
    /// The first one on the object or, depth first, below it.
    static std::optional<AlphaProperty> TryCacheSetterAndGetter(const Ref<SceneObject>& object);
    /// Of that one; throws when there is none.
    static float GetAlpha(const Ref<SceneObject>& object);

    void OnExit() override;

    float targetAlpha = 0;
    float originalAlpha = 0;

protected:
    /// Fills `alphaProperties` at the start.
    virtual void Collect(SceneObject& object) = 0;
    void Clean() override;

    std::vector<AlphaProperty> alphaProperties;

private:
    void Capture(SceneObject& object) final;
    void Write(SceneObject& object, float t) final;
    void OnTargetMissing() final;
};

/// Fades the first alpha of the target's hierarchy.
class FadeTo final : public AlphaFade {
public:
    using AlphaProperty = Norvane::AlphaProperty;

    static std::shared_ptr<FadeTo> Get(float alpha, float duration);
    /// Throws when there is none.
    static void SetAlpha(const Ref<SceneObject>& object, float value);

private:
    void Collect(SceneObject& object) override;
};

/// Fades one alpha of every object of the hierarchy, all from the value of the first. What it collected at a start
/// serves until it exits.
class FadeToRecursive final : public AlphaFade {
public:
    using AlphaProperty = Norvane::AlphaProperty;

    static std::shared_ptr<FadeToRecursive> Get(float alpha, float duration);
    static std::vector<AlphaProperty> TryCacheSettersAndGetters(const Ref<SceneObject>& object,
                                                                std::vector<AlphaProperty> list = {});
    /// Without a list, it is collected from the object.
    static void SetAlpha(const Ref<SceneObject>& object, float value,
                         const std::optional<std::vector<AlphaProperty>>& list = {});

private:
    void Collect(SceneObject& object) override;
};

}  // namespace Norvane
