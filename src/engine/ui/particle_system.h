#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace Engine {

/// Small pictures that are born anywhere in its object's rectangle, fly, turn and fade. It takes no touches.
class ParticleSystem final : public Graphic {
public:
    /// A setting that is one constant, a pick between two, a curve, or a pick between two curves, any of them times a
    /// multiplier. Start values read the curves at the system's time, lifetime modules at the particle's age.
    struct MinMaxCurve {
        enum class Mode { Constant, Curve, TwoCurves, TwoConstants };

        float min = 0;  // the lower constant
        float max = 0;  // the constant, or the upper one
        Mode mode = Mode::TwoConstants;
        float curveMultiplier = 1;
        AnimationCurve curveMin;
        AnimationCurve curveMax;  // the curve, or the upper one

        static MinMaxCurve Constant(float value) { return {0, value, Mode::Constant}; }
        /// At `time` from 0 to 1; `between` from 0 to 1 chooses between the two constants or curves.
        float Evaluate(float time, float between) const;
    };
    using Range = MinMaxCurve;

    /// Where particles are born, in the object's own units.
    struct ShapeModule {
        enum class Shape { Box, Circle };

        Shape shapeType = Shape::Box;
        /// A box is the object's rectangle times its x and y; a circle stretches by them.
        Vec3 scale{1, 1, 1};
        float radius = 50;
        float arc = 360;  // degrees counter-clockwise from the right
        /// Turns a second in which births sweep round the arc; at 0 each takes a random angle.
        MinMaxCurve arcSpeed = MinMaxCurve::Constant(0);
        /// Radii a second in which births sweep from the centre to the rim; at 0 each takes a random distance.
        MinMaxCurve radiusSpeed = MinMaxCurve::Constant(0);
        /// Moves each birth of a circle out from its centre.
        float normalOffset = 0;
    };

    /// A velocity, in units a second, that each particle follows over its life on top of its own.
    struct VelocityOverLifetime {
        bool enabled = false;
        MinMaxCurve x = MinMaxCurve::Constant(0);
        MinMaxCurve y = MinMaxCurve::Constant(0);
        MinMaxCurve z = MinMaxCurve::Constant(0);
    };

    /// A turn, in degrees a second, over each particle's life on top of its spin; with `separateAxes`, x and y tip
    /// the particle over its horizontal and vertical axis too, as seen straight on.
    struct RotationOverLifetime {
        bool enabled = false;
        bool separateAxes = false;
        MinMaxCurve x = MinMaxCurve::Constant(0);
        MinMaxCurve y = MinMaxCurve::Constant(0);
        MinMaxCurve z = MinMaxCurve::Constant(0);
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
        float gravityModifier = 1;
        Vec2 tilt;  // degrees about the horizontal and the vertical axis
        /// Chooses, for the lifetime modules, between their two constants or curves.
        float between = 0.5f;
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
    /// Each particle's share of `gravity`.
    MinMaxCurve gravityModifier = MinMaxCurve::Constant(1);
    ShapeModule shape;
    VelocityOverLifetime velocityOverLifetime;
    RotationOverLifetime rotationOverLifetime;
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
    /// The system's time from 0 to 1 over its duration, where start values read their curves.
    float SystemTime() const;
    Vec2 BirthPlace(const Rect& rect);
    Vec2 Drift(const Particle& particle) const;

    float elapsed = 0;
    float emissionDebt = 0;  // particles
    std::uint32_t births = 0;
};

}  // namespace Engine
