/*
 * Holds two particle helpers. ParticleScaleFix records a system's designed settings on creation
 * and derives the scaled ones from them each time, so repeated changes do not pile up; particles
 * already alive are changed by the ratio of the new scale to the last one. ParticleSystemPath
 * turns a chain of scene objects into velocity curves that lead particles along it, and needs its
 * system set, by hand or through ProvideParticleSystem, before InitializePath.
 */
#include "framework/ui/screen/particle_adaptation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/run_local.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera.h"
#include "framework/data/scene_object_extensions.h"

namespace Norvane {
namespace {

constexpr float smallest = std::numeric_limits<float>::denorm_min();

// Not a tolerance: besides 0 itself, only the smallest denormal of either sign passes, so a tiny
// but real scale still counts.
bool IsZero(float value) { return std::abs(value) <= smallest; }

constexpr float shortestLeg = 0.00001f;  // units; a shorter leg of a path has no direction

// OnCreate adds to this list, OnDestroy erases from it and StaticToggle walks it.
std::vector<Ref<ParticleScaleFix>>& Live() { return RunLocal<std::vector<Ref<ParticleScaleFix>>>(); }

Ref<SceneObject> RootOf(Ref<SceneObject> object) {
    while (object->Parent()) object = object->Parent();
    return object;
}

using MinMaxCurve = ParticleSystem::MinMaxCurve;
using Mode = MinMaxCurve::Mode;

/// The designed setting with what its mode uses times the factor.
MinMaxCurve Scaled(MinMaxCurve designed, float factor) {
    // A constant of 2 with factor 1.5 becomes 3. Curves keep their keys and change only through
    // the multiplier.
    switch (designed.mode) {
        case Mode::Constant: designed.max *= factor; break;
        case Mode::Curve:
        case Mode::TwoCurves: designed.curveMultiplier *= factor; break;
        case Mode::TwoConstants:
            designed.min *= factor;
            designed.max *= factor;
            break;
    }
    return designed;
}

/// Only the multiplier, which every mode of a shape's speeds applies.
MinMaxCurve MultipliedBy(MinMaxCurve designed, float factor) {
    designed.curveMultiplier *= factor;
    return designed;
}

}  // namespace

// indirectScale wins over the other two flags. With a root scale of 2 and a local scale of 3, both
// flags give 6, rootScale alone 2 and localScale alone 3. Only x is read, so the scale is taken to
// be uniform.
float ParticleScaleFix::GetScale() const {
    const auto& object = Owner();
    if (!object) return 1;
    if (indirectScale) return object->WorldScale().x;
    if (rootScale && localScale) return RootOf(object)->LocalScale().x * object->LocalScale().x;
    if (rootScale) return RootOf(object)->LocalScale().x;
    if (localScale) return object->LocalScale().x;
    return object->WorldScale().x;
}

const std::vector<Ref<ParticleScaleFix>>& ParticleScaleFix::objects() { return Live(); }

void ParticleScaleFix::OnCreate() {
    particles = Owner()->Get<ParticleSystem>();
    if (particles) {
        // The designed values must be saved before the first Fix, which overwrites them in the
        // system.
        startSize = particles->startSize;
        startSpeed = particles->startSpeed;
        gravityModifier = particles->gravityModifier;
        const auto& shape = particles->shape;
        shapeBox = shape.scale;
        shapeArcSpeed = shape.arcSpeed;
        shapeRadiusSpeed = shape.radiusSpeed;
        shapeNormalOffset = shape.normalOffset;
        shapeRadius = shape.radius;
    }
    Live().emplace_back(this);
    Fix();
}

void ParticleScaleFix::Update() {
    // Without a camera there is no picture whose size could change.
    const auto camera = Camera::Main();
    if (!camera) return;
    const Rect pixels = camera->PixelRect();
    const int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
    // Only a new picture size in whole pixels leads to Fix here; a scale that changes on its own
    // is not noticed by this method.
    if (width == prevWidth && height == prevHeight) return;
    prevWidth = width;
    prevHeight = height;
    Fix();
}

void ParticleScaleFix::OnDestroy() {
    particles = nullptr;
    std::erase(Live(), Ref<ParticleScaleFix>(this));
}

void ParticleScaleFix::StaticToggle() {
    // Walks a copy, so the loop holds even if the list changes on the way; entries that have died
    // are skipped.
    for (const auto& fix : std::vector(Live())) {
        if (fix) fix->Fix();
    }
}

void ParticleScaleFix::Fix() {
    float scale = GetScale();
    // ps is the scale applied last, so an unchanged scale costs nothing more.
    if (scale == ps) return;
    if (IsZero(designedGlobalScale)) {
        throw Error(ErrorKind::InvalidOperation,
                    "designedGlobalScale is zero. " + SceneObjectExtensions::GetNamePath(Owner()));
    }
    // A scale of zero is treated as the designed one, giving factor 1. Otherwise ps would become
    // zero and could not serve as a divisor next time.
    if (IsZero(scale)) scale = designedGlobalScale;
    // With no earlier scale the ratio below becomes 1 and live particles keep their values.
    const float previous = IsZero(ps) ? scale : ps;
    ps = scale;
    // With a designed scale of 2, going from scale 3 to 6 gives factor 3 for the settings but
    // ratio 2 for live particles, which already carry the earlier 1.5.
    const float factor = scale / designedGlobalScale;
    if (!particles) return;
    particles->startSize = Scaled(startSize, factor);
    particles->startSpeed = Scaled(startSpeed, factor);
    particles->gravityModifier = Scaled(gravityModifier, factor);
    auto& shape = particles->shape;
    shape.scale = shapeBox * factor;
    shape.radius = shapeRadius * factor;
    shape.normalOffset = shapeNormalOffset * factor;
    shape.arcSpeed = MultipliedBy(shapeArcSpeed, factor);
    shape.radiusSpeed = MultipliedBy(shapeRadiusSpeed, factor);
    if (!particles->IsPlaying()) return;
    // Live particles change in one batch, with the system held still.
    const bool wasPaused = particles->IsPaused();
    if (!wasPaused) particles->Pause();
    const float ratio = scale / previous;
    for (auto& particle : particles->particles) {
        particle.size *= ratio;
        particle.velocity *= ratio;
        particle.position *= ratio;
    }
    // A system that was paused before stays paused.
    if (!wasPaused) particles->Play();
}

void ParticleSystemPath::ProvideParticleSystem() {
    if (!system) system = Owner()->Get<ParticleSystem>();
}

// Nothing is written to the system until the whole path has been measured, so a path that is too
// short, has an empty entry or has no length leaves it as it was.
void ParticleSystemPath::InitializePath() {
    if (path.size() < 2 || !system) return;
    // Closed means that the first and last entries are the same object, not merely two objects in
    // the same place.
    const bool closed = path.front() == path.back();
    std::vector<Vec3> directions;
    std::vector<float> lengths;
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (!path[i] || !path[i - 1]) return;
        const Vec3 leg = path[i]->Position() - path[i - 1]->Position();
        const float length = glm::length(leg);
        lengths.push_back(length);
        // A leg that is too short gets a zero direction, which avoids dividing by almost nothing.
        directions.push_back(length > shortestLeg ? leg / length : Vec3());
        total += length;
    }
    // Between the last and the first entry of a closed path: nothing, as they are one object.
    const Vec3 loopLeg = path.back()->Position() - path.front()->Position();
    const float loopLength = glm::length(loopLeg);
    const Vec3 loopDirection = loopLength > shortestLeg ? loopLeg / loopLength : Vec3();
    if (total <= 0) return;  // a path of no length gives particles nowhere to go

    system->startSpeed = MinMaxCurve::Constant(0);
    system->startLifetime = MinMaxCurve::Constant(total);
    // The keys are unit directions: a particle goes one unit a second and reaches the end as its life ends.
    auto& velocity = system->velocityOverLifetime;
    velocity.enabled = true;
    for (MinMaxCurve* axis : {&velocity.x, &velocity.y, &velocity.z}) {
        axis->mode = Mode::Curve;
        // Keys from an earlier call are dropped, so the path can be built anew.
        axis->curveMax.keys.clear();
    }
    const auto key = [&](float t, Vec3 direction) {
        velocity.x.curveMax.keys.push_back({t, direction.x});
        velocity.y.curveMax.keys.push_back({t, direction.y});
        velocity.z.curveMax.keys.push_back({t, direction.z});
    };
    // Half the share of the lifetime spent on turning a corner. With slope 0.2, an open path of 10
    // units and a smaller minSlope, the turn takes 0.02 and half is 0.01.
    const float half = std::max(slope / (total + (closed ? loopLength : 0)), minSlope) * 0.5f;
    if (closed) {
        // loopDirection is zero on a closed path, so the speed ramps up from rest at the start and
        // falls back to rest at the end.
        key(0, loopDirection);
        key(half, directions.front());
    } else {
        key(0, directions.front());
    }
    float covered = 0;
    // There is one corner fewer than there are legs, so a path of two points skips this loop.
    for (std::size_t k = 0; k + 1 < directions.size(); ++k) {
        covered += lengths[k];
        const float corner = covered / total;
        // Two keys around each corner hold the old direction up to it and blend into the new one.
        // A corner after 4 of 10 units lies at 0.4, with keys at 0.39 and 0.41 when half is 0.01.
        key(corner - half, directions[k]);
        key(corner + half, directions[k + 1]);
    }
    if (closed) {
        key(1 - half, directions.back());
        key(1, loopDirection);
    } else {
        key(1, directions.back());
    }

    auto& rotation = system->rotationOverLifetime;
    if (!multiplyRotationOverLifetime || !rotation.enabled) return;
    // x and y are scaled only when the axes are separate; z is scaled in both cases.
    if (rotation.separateAxes) {
        rotation.x = ScaleMinMaxCurve(rotation.x, total);
        rotation.y = ScaleMinMaxCurve(rotation.y, total);
    }
    rotation.z = ScaleMinMaxCurve(rotation.z, total);
}

// Unlike Scaled, this multiplies min for a single constant as well.
MinMaxCurve ParticleSystemPath::ScaleMinMaxCurve(MinMaxCurve curve, float scale) {
    switch (curve.mode) {
        case Mode::Constant:
        case Mode::TwoConstants:
            curve.min *= scale;
            curve.max *= scale;
            break;
        case Mode::Curve:
        case Mode::TwoCurves: curve.curveMultiplier *= scale; break;
    }
    return curve;
}

}  // namespace Norvane
