/*
 * Bends the timing of an interval action by putting an ease around it. A factory takes the ease
 * through Around, which stores the inner action and copies its duration, and then sets the
 * parameters of the curve. On each update ActionEase::Update passes the elapsed fraction through
 * the virtual Curve and hands the result to the inner action's Update. Since an ease is itself an
 * interval action, eases can be nested: the outer curve is applied first and its result goes into
 * the inner one.
 */
#include "framework/animation/eases.h"

#include "framework/animation/action_pool.h"
#include "framework/collections/eases.h"

namespace Norvane {
namespace {

using CurveFunction = float (*)(float);

constexpr float exponentialDoublings = 10;  // over the whole curve, so that it ends within a thousandth of 1

// Curve calls the pointer unchecked, so it must be set before the first update. GetEase does so
// right after taking the action, which also replaces the function of an earlier use.
class PlainEase final : public ActionEase {
public:
    CurveFunction function = nullptr;

private:
    float Curve(float t) const override { return function(t); }
};

/// From -1 at the start to 1 at the end.
float SineWave(float t) { return std::sin((t + 1.5f) * pi); }

float SineInOut(float t) { return 0.5f * SineWave(t) + 0.5f; }

float SineInOutSqrt(float t) {
    const float wave = SineWave(t);
    return 0.25f * (wave + std::copysign(std::sqrt(std::abs(wave)), wave)) + 0.5f;
}

float ExponentialIn(float t) {
    constexpr float rampEnd = 0.1f;  // the exponential never reaches 0, so a straight ramp leads up to it
    // This is -9, the exponent of the curve at t = 0.1, so ramp and exponential meet there at
    // 2^-9, about 0.002, without a jump.
    constexpr float rampTopExponent = exponentialDoublings * (rampEnd - 1);
    return t <= rampEnd ? t * std::exp2(rampTopExponent) / rampEnd : std::exp2(exponentialDoublings * (t - 1));
}

// Gives null for a type without a plain function, such as ExponentialOut, whose curve has
// parameters; GetEase deals with that.
CurveFunction CurveOf(EaseEnum type) {
    switch (type) {
        case EaseEnum::BackInOut: return &MathUtils::EaseBackInOut;
        case EaseEnum::BackOut: return &MathUtils::EaseBackOut;
        case EaseEnum::BounceIn: return &MathUtils::EaseBackIn;
        case EaseEnum::ElasticIn: return &MathUtils::EaseElasticIn;
        case EaseEnum::ElasticOut: return &MathUtils::EaseElasticOut;
        case EaseEnum::ElasticInOut: return &MathUtils::EaseElasticInOut;
        case EaseEnum::ExponentialIn: return &ExponentialIn;
        // At t = 0.5 the concave curves give 0.293 and the convex ones 0.707, whether they run
        // from 0 to 1 or from 1 to 0.
        case EaseEnum::Sine01Concave: return [](float t) { return std::sin((0.5f * t + 1.5f) * pi) + 1; };
        case EaseEnum::Sine01Convex: return [](float t) { return std::sin(0.5f * t * pi); };
        case EaseEnum::Sine10Concave: return [](float t) { return std::sin((0.5f * t + 1) * pi) + 1; };
        case EaseEnum::Sine10Convex: return [](float t) { return std::sin((0.5f * t + 0.5f) * pi); };
        case EaseEnum::SineInOut: return &SineInOut;
        case EaseEnum::SineInOutSqrt: return &SineInOutSqrt;
        case EaseEnum::SineIn: return &MathUtils::EaseIn;
        case EaseEnum::SineOut: return &MathUtils::EaseOut;
        default: return nullptr;
    }
}

}  // namespace

// The action is moved below, into a pointer to its base, which the check takes for a copy.
template <class T>
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::shared_ptr<T> ActionEase::Around(std::shared_ptr<ActionInterval> action) {
    auto ease = Take<T>();
    ease->innerAction = std::move(action);
    ease->duration = ease->InnerDuration();
    return ease;
}

std::shared_ptr<ActionInterval> ActionEase::GetEase(std::shared_ptr<ActionInterval> action, EaseEnum type) {
    if (type == EaseEnum::Linear) return action;
    const CurveFunction function = CurveOf(type);
    // ExponentialOut arrives here and gets the default scale and threshold, as would a value that
    // CurveOf does not list.
    if (!function) return EaseExponentialOut::Get(std::move(action));
    auto ease = Around<PlainEase>(std::move(action));
    ease->function = function;
    return ease;
}

void ActionEase::Update(float timeRate) {
    // The ease's own interval follows the plain fraction, because IsDone compares it with the
    // duration. With the curved one, a curve that passes 1 midway would count as done too early.
    ActionInterval::Update(timeRate);
    if (innerAction) innerAction->Update(Curve(timeRate));
}

std::shared_ptr<EaseSineInOutPow> EaseSineInOutPow::Get(std::shared_ptr<ActionInterval> action) {
    return Around<EaseSineInOutPow>(std::move(action));
}

float EaseSineInOutPow::Curve(float t) const { return std::pow(SineInOut(t), 5.0f); }

std::shared_ptr<EaseExponentialOut> EaseExponentialOut::Get(std::shared_ptr<ActionInterval> action, float scale) {
    auto ease = Around<EaseExponentialOut>(std::move(action));
    // Both parameters are written on every use, since a pooled action still has those of the last
    // one.
    ease->scale = scale;
    ease->threshold = defaultThreshold;
    return ease;
}

std::shared_ptr<EaseExponentialOut> EaseExponentialOut::Get(float threshold, std::shared_ptr<ActionInterval> action) {
    auto ease = Get(std::move(action));
    ease->threshold = threshold;
    return ease;
}

float EaseExponentialOut::Curve(float t) const {
    float eased = 1 - std::exp2(-exponentialDoublings * t);
    // The blend closes the gap that the exponential leaves. With a threshold of 0.7, t = 0.85 is
    // halfway through it, so 0.9972 becomes 0.9986. A threshold of 1 takes the other branch, which
    // avoids dividing by zero.
    if (t >= threshold) eased = threshold < 1 ? eased + (1 - eased) * (t - threshold) / (1 - threshold) : 1;
    return scale < 1 ? eased * scale + (1 - scale) * t : eased;
}

std::shared_ptr<EaseCombined> EaseCombined::Get(std::shared_ptr<ActionInterval> action, float easeInPercent,
                                                float linearPercent, float easeOutPercent) {
    constexpr float negligible = 1.4e-42f;
    Vec3 shares(easeInPercent, linearPercent, easeOutPercent);
    // Written so that NaN fails the comparison too and becomes 0, like a negative share.
    for (int i = 0; i < 3; ++i) shares[i] = shares[i] >= negligible ? shares[i] : 0;
    // Shares need not add up to 1: 1, 2, 1 become 0.25, 0.5, 0.25. If all are 0 they stay so, and
    // Curve is then a straight line.
    if (const float sum = shares.x + shares.y + shares.z; sum > negligible) shares /= sum;

    auto ease = Around<EaseCombined>(std::move(action));
    ease->easeInPercent = shares.x;
    ease->linearPercentEnd = shares.x + shares.y;
    ease->easeOutPercent = shares.z;
    return ease;
}

// Each eased part is stretched to its own share, so it joins the straight part on the diagonal.
// With shares 0.25, 0.5, 0.25, t = 0.125 gives EaseIn(0.5) * 0.25 and t = 0.875 gives 0.75 +
// EaseOut(0.5) * 0.25. The checks for shares above 0 keep an absent part from being divided by.
float EaseCombined::Curve(float t) const {
    if (t < easeInPercent && easeInPercent > 0) return MathUtils::EaseIn(t / easeInPercent) * easeInPercent;
    if (t <= linearPercentEnd || easeOutPercent <= 0) return t;
    return linearPercentEnd + MathUtils::EaseOut((t - linearPercentEnd) / easeOutPercent) * easeOutPercent;
}

}  // namespace Norvane
