#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "engine/scene/component.h"
#include "engine/ui/particle_system.h"
#include "framework/norvane.h"

namespace Norvane {

/// Keeps a particle effect's sizes, speeds, gravity and emitter box in proportion to the scale of its object, live
/// particles included, whenever it is triggered: when made, at the start, when the screen changes size, or on
/// `Toggle`.
class ParticleScaleFix final : public Component {
public:
    /// The object scale at which the effect was designed; must not be zero.
    float designedGlobalScale = 1;
    bool rootScale = true;
    bool localScale = true;
    bool indirectScale = true;

    float GetScale() const;
    /// Applies the scale when it differs from the one last applied.
    void Fix();
    void Toggle() { Fix(); }
    /// For callers that changed scales in bulk.
    static void StaticToggle();

private:
    void OnCreate() override;
    void OnFirstFrame() override { Fix(); }
    void Update() override;
    void OnDestroy() override;

    Ref<ParticleSystem> particles;
    ParticleSystem::Range startSize;
    ParticleSystem::Range startSpeed;
    Vec2 gravityModifier;
    Vec2 shapeBox;
    float ps = 0;  // the scale last applied
    int prevWidth = 0, prevHeight = 0;
};

/// Makes the particles of a system travel along a polyline of scene objects: they start still, live as long as the
/// path is long, and take their direction from the path at each point of their life, turning over `slope` units at
/// each corner.
class ParticleSystemPath final : public Component {
public:
    static constexpr float minSlope = 0.001f;

    float slope = 1;
    bool multiplyRotationOverLifetime = true;
    std::vector<Ref<SceneObject>> path;

    const Ref<ParticleSystem>& ps() const { return system; }
    void ps(Ref<ParticleSystem> value) { system = std::move(value); }
    void ProvideParticleSystem();
    void Initialize() {
        ProvideParticleSystem();
        InitializePath();
    }
    void InitializePath();
    /// Both ends of a range, times the scale.
    static ParticleSystem::Range ScaleMinMaxCurve(ParticleSystem::Range curve, float scale) {
        return {curve.min * scale, curve.max * scale};
    }

    /// The velocity over a particle's life, from 0 to 1, one curve an axis.
    bool velocityOverLifetime = false;
    AnimationCurve velocityX, velocityY, velocityZ;

private:
    void OnCreate() override { ProvideParticleSystem(); }
    void LateUpdate() override;

    Ref<ParticleSystem> system;
};

}  // namespace Norvane
