/*
 * Gives birth to particles, moves them and draws them. Play only marks a start; the next Update
 * carries it out, with prewarming and the burst, and then advances the system by one Step. Step
 * moves and ages the particles, removes those past their lifetime and turns the time gone by into
 * births through Emit. Start values are fixed at birth from the system's time, while values over a
 * lifetime are worked out anew from the particle's age and its stored `between`.
 */
#include "engine/ui/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/numeric.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/draw_list.h"

namespace Engine {
namespace {

constexpr float longestStep = 0.1f;  // seconds

using Mode = ParticleSystem::MinMaxCurve::Mode;

/// A value for one birth. Only the settings that choose between two draw a random number.
float Pick(const ParticleSystem::MinMaxCurve& setting, float systemTime) {
    switch (setting.mode) {
        case Mode::Constant:
        case Mode::Curve: return setting.Evaluate(systemTime, 0);
        case Mode::TwoConstants: return Random::Range(setting.min, setting.max) * setting.curveMultiplier;
        case Mode::TwoCurves: return setting.Evaluate(systemTime, Random::Range(0.0f, 1.0f));
    }
    return 0;
}

/// A fixed share from 0 to 1 for each birth, so that lifetime modules draw no random numbers.
float Between(std::uint32_t birth) {
    constexpr std::uint32_t spread = 2654435761u;  // a multiplier that scatters consecutive numbers
    // The product wraps at 32 bits. Its upper 24 bits fit a float exactly, so the share stays
    // below 1: birth 0 gives 0, birth 1 about 0.618.
    return static_cast<float>((birth * spread) >> 8) / static_cast<float>(1u << 24);
}

// Rounding down makes negative values wrap as well: 2.25 and -0.75 both give 0.25.
float Cycle(float value) { return value - std::floor(value); }

Vec2 Heading(float degrees) { return {std::cos(degrees * radiansPerDegree), std::sin(degrees * radiansPerDegree)}; }

float Factor(const AnimationCurve& curve, float life) { return curve.IsEmpty() ? 1 : curve.Evaluate(life); }

/// The colour at `t` of a gradient whose n keys stand at 1/n, 2/n ... 1; before the first key it is the first colour.
Color AlongGradient(const std::vector<Color>& keys, float t) {
    // `keys` must not be empty. With four keys, a `t` of 0.625 gives position 1.5, halfway from
    // the second key at 0.5 to the third at 0.75.
    const float position = t * static_cast<float>(keys.size()) - 1;
    if (position <= 0) return keys.front();
    const auto below = std::min(static_cast<size_t>(position), keys.size() - 1);
    if (below + 1 >= keys.size()) return keys.back();
    return LerpUnclamped(keys[below], keys[below + 1], position - static_cast<float>(below));
}

}  // namespace

float ParticleSystem::MinMaxCurve::Evaluate(float time, float between) const {
    switch (mode) {
        case Mode::Constant: return max * curveMultiplier;
        case Mode::TwoConstants: return Lerp(min, max, between) * curveMultiplier;
        case Mode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
        case Mode::TwoCurves: return Lerp(curveMin.Evaluate(time), curveMax.Evaluate(time), between) * curveMultiplier;
    }
    return 0;
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    // Stop leaves the living particles in place, so they are cleared separately.
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    // A paused system only has its pause lifted, and one that is emitting carries on; neither
    // starts its time again from 0.
    if (std::exchange(paused, false) || emitting) return;
    // The start waits for the next update, by when a system that was just added has its settings and its size.
    emitting = startPending = true;
    elapsed = emissionDebt = 0;
}

float ParticleSystem::SystemTime() const {
    if (duration <= 0) return 0;
    // With a duration of 2, an elapsed time of 3 gives 0.5 in a loop and 1 without one.
    return loop ? Cycle(elapsed / duration) : Clamp01(elapsed / duration);
}

Vec2 ParticleSystem::BirthPlace(const Rect& rect) {
    const Vec2 centre = rect.Center();
    if (shape.shapeType == ShapeModule::Shape::Box) {
        const Vec2 inRect{Random::Range(rect.x, rect.Max().x), Random::Range(rect.y, rect.Max().y)};
        if (Vec2(shape.scale) == Vec2(1)) return inRect;
        return centre + (inRect - centre) * Vec2(shape.scale);
    }
    const float time = SystemTime();
    // The sweep belongs to the system, not to one birth, so a range of speeds is read at its
    // middle.
    const float arcSpeed = shape.arcSpeed.Evaluate(time, 0.5f);
    const float radiusSpeed = shape.radiusSpeed.Evaluate(time, 0.5f);
    // `elapsed` does not move within one Emit, so births made together share their angle while the
    // arc sweeps.
    const float share = arcSpeed != 0 ? Cycle(elapsed * arcSpeed) : Random::Range(0.0f, 1.0f);
    // The square root spreads random births evenly over the disc rather than crowding its centre.
    const float reach = radiusSpeed != 0 ? Cycle(elapsed * radiusSpeed) : std::sqrt(Random::Range(0.0f, 1.0f));
    const Vec2 outwards = Heading(share * shape.arc);
    return centre + outwards * (reach * shape.radius + shape.normalOffset) * Vec2(shape.scale);
}

void ParticleSystem::Emit(int count) {
    const Rect& rect = Owner()->GetRect();
    const float time = SystemTime();
    // At the limit the rest of the count is dropped, not saved for later.
    for (; count > 0 && std::ssize(particles) < maxParticles; --count) {
        Particle& particle = particles.emplace_back();
        particle.position = BirthPlace(rect);
        particle.velocity = Heading(Pick(direction, time));
        particle.velocity *= Pick(startSpeed, time);
        particle.size = Pick(startSize, time);
        particle.rotation = Pick(startRotation, time);
        particle.spin = Pick(spin, time);
        particle.lifetime = Pick(startLifetime, time);
        particle.gravityModifier = Pick(gravityModifier, time);
        particle.between = Between(births++);
        if (startColors.empty()) {
            particle.color = Color::White();
        } else if (blendStartColors) {
            particle.color = AlongGradient(startColors, Random::Range(0.0f, 1.0f));
        } else {
            particle.color = startColors[Random::Range(0, static_cast<int>(startColors.size()))];
        }
    }
}

void ParticleSystem::Update() {
    if (paused) return;
    // The mark is used up even if Stop came first, and then there is neither prewarming nor a
    // burst. A pause returns before this, so the start waits until it is lifted.
    if (std::exchange(startPending, false) && emitting) {
        // Prewarming runs before the burst, which would otherwise be aged by it.
        if (prewarm && loop) Simulate(startLifetime.max);
        Emit(burst);
    }
    Step(Time::DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    // Time is rounded up to whole steps: 0.25 seconds run as three steps, 0.3 seconds in all.
    for (int step = CeilToInt(seconds / longestStep); step > 0; --step) Step(longestStep);
}

Vec2 ParticleSystem::Drift(const Particle& particle) const {
    if (!velocityOverLifetime.enabled) return {};
    const float life = InverseLerp(0, particle.lifetime, particle.age);
    return {velocityOverLifetime.x.Evaluate(life, particle.between),
            velocityOverLifetime.y.Evaluate(life, particle.between)};
}

void ParticleSystem::Step(float seconds) {
    for (Particle& particle : particles) {
        const float life = InverseLerp(0, particle.lifetime, particle.age);
        // Gravity changes the velocity before the move uses it. Drift joins the move only; added
        // to the stored velocity, it would pile up from step to step.
        particle.velocity += gravity * particle.gravityModifier * seconds;
        particle.position += (particle.velocity + Drift(particle)) * seconds;
        float turn = particle.spin;
        if (rotationOverLifetime.enabled) {
            turn += rotationOverLifetime.z.Evaluate(life, particle.between);
            if (rotationOverLifetime.separateAxes) {
                particle.tilt += Vec2(rotationOverLifetime.x.Evaluate(life, particle.between),
                                      rotationOverLifetime.y.Evaluate(life, particle.between)) *
                                 seconds;
            }
        }
        particle.rotation += turn * seconds;
        particle.age += seconds;
    }
    // Removing these first makes room under `maxParticles` for the births below, which do not move
    // until the next step.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!emitting) return;

    // Whole particles are born and the fraction is carried over. At 10 a second, steps of 0.04
    // seconds raise the debt to 0.4, 0.8 and 1.2, which gives one birth and leaves 0.2.
    emissionDebt += emissionRate * seconds;
    const int due = FloorToInt(emissionDebt);
    emissionDebt -= static_cast<float>(due);
    Emit(due);
    // Time moves on after the births, so they read their curves at the start of the step.
    elapsed += seconds;
    emitting = loop || elapsed < duration;
}

void ParticleSystem::Draw(DrawList& list) {
    // The loop overwrites the list's transform, so the object's own is kept to place each particle
    // by and is put back at the end.
    const Affine placement = list.transform;
    Texture* picture = PictureOr(texture.get());
    // The longer side takes the particle's full size: a 200 by 100 picture gets 1 and 0.5.
    const Vec2 proportions = picture ? picture->Size() / std::max(picture->Size().x, picture->Size().y) : Vec2(1);
    for (const Particle& particle : particles) {
        const float life = InverseLerp(0, particle.lifetime, particle.age);
        // A particle tipped over an axis shows foreshortened along the other.
        const Vec2 tipped{std::abs(std::cos(particle.tilt.y * radiansPerDegree)),
                          std::abs(std::cos(particle.tilt.x * radiansPerDegree))};
        // A tilt of 60 degrees about the vertical axis halves the width.
        const Vec2 half = proportions * tipped * particle.size * Factor(sizeOverLifetime, life) / 2.0f;
        const Vec2 heading = Heading(particle.rotation);
        // Turns the object's axes by the particle's rotation. At 90 degrees the particle's x runs
        // along the object's y, and its y along the object's negative x.
        list.transform = {placement.xAxis * heading.x + placement.yAxis * heading.y,
                          placement.yAxis * heading.x - placement.xAxis * heading.y, placement(particle.position)};
        const Paint paint{particle.color * color.WithAlpha(color.a * Factor(alphaOverLifetime, life)), picture};
        list.AddShape({Rect::FromCorners(-half, half), picture ? 0 : half.x * roundness}, paint);
    }
    list.transform = placement;
}

}  // namespace Engine
