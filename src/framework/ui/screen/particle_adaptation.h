#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "engine/scene/component.h"
#include "engine/ui/particle_system.h"
#include "framework/norvane.h"

namespace Norvane {

/// Keeps a particle effect's sizes, speeds, gravity and emitter shape in proportion to the scale of its object, live
/// particles included, whenever it is triggered: when made, at the start, when the screen changes size, or on
/// `Toggle`.
class ParticleScaleFix final : public Component {
public:
    using MinMaxCurve = ParticleSystem::MinMaxCurve;

    /// Every live one.
    static const std::vector<Ref<ParticleScaleFix>>& objects();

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
    // As designed, read when made.
    MinMaxCurve startSize;
    MinMaxCurve startSpeed;
    MinMaxCurve gravityModifier;
    Vec3 shapeBox;
    MinMaxCurve shapeArcSpeed;
    MinMaxCurve shapeRadiusSpeed;
    float shapeNormalOffset = 0;
    float shapeRadius = 0;

    float ps = 0;  // the scale last applied
    int prevWidth = 0, prevHeight = 0;
};

/// Makes the particles of a system travel along a polyline of scene objects: they start still, live as long as the
/// path is long, and take their direction from the path at each point of their life, turning over `slope` units at
/// each corner. It writes the system's settings once, on `Initialize`.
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
    /// Its constants, or the multiplier of its curves, times the scale.
    static ParticleSystem::MinMaxCurve ScaleMinMaxCurve(ParticleSystem::MinMaxCurve curve, float scale);

private:
    void OnCreate() override { ProvideParticleSystem(); }

    Ref<ParticleSystem> system;
};

}  // namespace Norvane
