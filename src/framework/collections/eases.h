#pragma once

#include <cmath>

/// Easing curves from (0, 0) to (1, 1). None of them clamps `t`.
namespace Norvane::MathUtils {

/// The first half follows `easeIn`, the second `easeOut`.
template <class In, class Out>
float EaseCombined(const In& easeIn, const Out& easeOut, float t) {
    return t < 0.5f ? easeIn(2 * t) * 0.5f : easeOut(2 * t - 1) * 0.5f + 0.5f;
}

inline float EaseIn(float t) { return t * t; }
inline float EaseOut(float t) { return 1 - (t - 1) * (t - 1); }
inline float EaseInOut(float t) { return EaseCombined(EaseIn, EaseOut, t); }

/// Goes a tenth past the goal before it settles.
inline float EaseBackOut(float t) {
    constexpr float overshoot = 1.70158f;
    const float u = t - 1;
    return u * u * ((overshoot + 1) * u + overshoot) + 1;
}
inline float EaseBackIn(float t) { return 1 - EaseBackOut(1 - t); }
inline float EaseBackInOut(float t) { return EaseCombined(EaseBackIn, EaseBackOut, t); }

/// One swing over the goal and one under it, made of parabolas.
inline float EaseElasticOut(float t) {
    const float rest = 1 - t;
    const float phase = t < 0.5f ? 4 * t - 1 : 4 * (t - 0.5f) - 1;
    const float wave = t < 0.5f ? phase * phase - 1 : 1 - phase * phase;
    return (1 - rest * rest * wave) - rest * rest * rest;
}
inline float EaseElasticIn(float t) { return 1 - EaseElasticOut(1 - t); }
inline float EaseElasticInOut(float t) { return EaseCombined(EaseElasticIn, EaseElasticOut, t); }

/// A magnitude of 1 gives not-a-number.
inline float EaseExponentialIn(float t, float magnitude) { return (std::pow(magnitude, t) - 1) / (magnitude - 1); }
inline float EaseExponentialOut(float t, float magnitude) { return 1 - EaseExponentialIn(1 - t, magnitude); }
inline float EaseExponentialInOut(float t, float magnitude) {
    return EaseCombined([magnitude](float x) { return EaseExponentialIn(x, magnitude); },
                        [magnitude](float x) { return EaseExponentialOut(x, magnitude); }, t);
}

}  // namespace Norvane::MathUtils
