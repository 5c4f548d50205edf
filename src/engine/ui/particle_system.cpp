#include "engine/ui/particle_system.h"

#include <algorithm>

#include "engine/base/numeric.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/draw_list.h"

namespace Engine {
namespace {

constexpr float longestStep = 0.1f;  // seconds

float Pick(ParticleSystem::Range range) { return Random::Range(range.min, range.max); }

Vec2 Heading(float degrees) { return {std::cos(degrees * radiansPerDegree), std::sin(degrees * radiansPerDegree)}; }

float Factor(const AnimationCurve& curve, float life) { return curve.IsEmpty() ? 1 : curve.Evaluate(life); }

/// The colour at `t` of a gradient whose n keys stand at 1/n, 2/n ... 1; before the first key it is the first colour.
Color AlongGradient(const std::vector<Color>& keys, float t) {
    const float position = t * static_cast<float>(keys.size()) - 1;
    if (position <= 0) return keys.front();
    const auto below = std::min(static_cast<size_t>(position), keys.size() - 1);
    if (below + 1 >= keys.size()) return keys.back();
    return LerpUnclamped(keys[below], keys[below + 1], position - static_cast<float>(below));
}

}  // namespace

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    if (std::exchange(paused, false) || emitting) return;
    // The start waits for the next update, by when a system that was just added has its settings and its size.
    emitting = startPending = true;
    elapsed = emissionDebt = 0;
}

void ParticleSystem::Emit(int count) {
    const Rect& rect = Owner()->GetRect();
    for (; count > 0 && std::ssize(particles) < maxParticles; --count) {
        Particle& particle = particles.emplace_back();
        particle.position = {Pick({rect.x, rect.Max().x}), Pick({rect.y, rect.Max().y})};
        particle.velocity = Heading(Pick(direction));
        particle.velocity *= Pick(startSpeed);
        particle.size = Pick(startSize);
        particle.rotation = Pick(startRotation);
        particle.spin = Pick(spin);
        particle.lifetime = Pick(startLifetime);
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
    if (std::exchange(startPending, false) && emitting) {
        if (prewarm && loop) Simulate(startLifetime.max);
        Emit(burst);
    }
    Step(Time::DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    for (int step = CeilToInt(seconds / longestStep); step > 0; --step) Step(longestStep);
}

void ParticleSystem::Step(float seconds) {
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!emitting) return;

    emissionDebt += emissionRate * seconds;
    const int due = FloorToInt(emissionDebt);
    emissionDebt -= static_cast<float>(due);
    Emit(due);
    elapsed += seconds;
    emitting = loop || elapsed < duration;
}

void ParticleSystem::Draw(DrawList& list) {
    const Affine placement = list.transform;
    Texture* picture = PictureOr(texture.get());
    const Vec2 proportions = picture ? picture->Size() / std::max(picture->Size().x, picture->Size().y) : Vec2(1);
    for (const Particle& particle : particles) {
        const float life = InverseLerp(0, particle.lifetime, particle.age);
        const Vec2 half = proportions * particle.size * Factor(sizeOverLifetime, life) / 2.0f;
        const Vec2 heading = Heading(particle.rotation);
        list.transform = {placement.xAxis * heading.x + placement.yAxis * heading.y,
                          placement.yAxis * heading.x - placement.xAxis * heading.y, placement(particle.position)};
        const Paint paint{particle.color * color.WithAlpha(color.a * Factor(alphaOverLifetime, life)), picture};
        list.AddShape({Rect::FromCorners(-half, half), picture ? 0 : half.x * roundness}, paint);
    }
    list.transform = placement;
}

}  // namespace Engine
