#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace Engine {

/// Small pictures that are born anywhere in its object's rectangle, fly, turn and fade. It takes no touches.
class ParticleSystem final : public Graphic {
public:
    /// Each particle draws its own value from between the two.
    struct Range {
        float min = 0;
        float max = 0;
    };
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float size = 0;
        float rotation = 0;
        float spin = 0;
        float age = 0;
        float lifetime = 0;
        Color color;
    };

    ParticleSystem() { raycastTarget = false; }

    /// Without one a particle is a square, whose corners are rounded by `roundness` (1 is a dot).
    std::shared_ptr<Texture> texture;
    float roundness = 1;
    /// Each particle takes one of these; white when there are none.
    std::vector<Color> startColors;
    /// Draws each particle's colour from anywhere along `startColors` taken as a gradient, whose colours stand at
    /// 1/n, 2/n ... 1 of its length, rather than picking one of them.
    bool blendStartColors = false;

    bool playOnEnable = true;
    bool loop = true;
    /// Starts as if it had been running for a lifetime.
    bool prewarm = false;
    float duration = 1;       // seconds of emission, unless it loops
    float emissionRate = 10;  // particles a second
    int burst = 0;            // particles at the start
    int maxParticles = 300;

    Range startLifetime{1, 1};  // seconds
    Range startSize{16, 16};
    Range startSpeed{100, 100};  // units a second
    Range direction{0, 360};     // degrees counter-clockwise from the right
    Range startRotation;
    Range spin;    // degrees a second
    Vec2 gravity;  // units a second squared
    /// Factors over a life from 0 to 1; an empty curve changes nothing.
    AnimationCurve sizeOverLifetime;
    AnimationCurve alphaOverLifetime;

    std::vector<Particle> particles;

    void Play();
    /// Ends the emission; the particles live on.
    void Stop() { emitting = false; }
    void Pause() { paused = true; }
    void Clear() { particles.clear(); }
    void Emit(int count);
    /// Runs ahead at once.
    void Simulate(float seconds);
    bool IsPlaying() const { return !paused && (emitting || !particles.empty()); }
    bool IsPaused() const { return paused; }

    void Draw(DrawList& list) override;

private:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void Step(float seconds);

    bool emitting = false;
    bool paused = false;
    bool startPending = false;
    float elapsed = 0;
    float emissionDebt = 0;  // particles
};

}  // namespace Engine
