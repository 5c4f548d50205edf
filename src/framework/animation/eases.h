#pragma once

#include "framework/animation/actions.h"

namespace Norvane {

/// Some names mislead, and stored settings rely on them: `BounceIn` is the back-in curve, `SineIn` and `SineOut` are
/// quadratic. The two `Sine10` curves run backwards.
enum class EaseEnum {
    Linear,
    BackInOut,
    BackOut,
    BounceIn,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    ExponentialIn,
    ExponentialOut,
    Sine01Concave,
    Sine01Convex,
    Sine10Concave,
    Sine10Convex,
    SineInOut,
    SineInOutSqrt,
    SineIn,
    SineOut,
};

/// Reshapes the timing of one interval action. It drives only that action's `Update`, so it goes around a leaf, and
/// composites go around it.
class ActionEase : public ActionWrapper<ActionInterval> {
public:
    /// The action itself for `Linear`.
    static std::shared_ptr<ActionInterval> GetEase(std::shared_ptr<ActionInterval> action, EaseEnum type);

    void Update(float timeRate) final;

protected:
    virtual float Curve(float t) const = 0;

    template <class T>
    static std::shared_ptr<T> Around(std::shared_ptr<ActionInterval> action);
};

/// Names an ease whose curve has no parameters; one class serves them all.
template <EaseEnum type>
struct Ease {
    static std::shared_ptr<ActionEase> Get(std::shared_ptr<ActionInterval> action) {
        return std::static_pointer_cast<ActionEase>(ActionEase::GetEase(std::move(action), type));
    }
};

using EaseBackInOut = Ease<EaseEnum::BackInOut>;
using EaseBackOut = Ease<EaseEnum::BackOut>;
using EaseBounceIn = Ease<EaseEnum::BounceIn>;
using EaseElasticIn = Ease<EaseEnum::ElasticIn>;
using EaseElasticOut = Ease<EaseEnum::ElasticOut>;
using EaseElasticInOut = Ease<EaseEnum::ElasticInOut>;
using EaseExponentialIn = Ease<EaseEnum::ExponentialIn>;
using EaseSine01Concave = Ease<EaseEnum::Sine01Concave>;
using EaseSine01Convex = Ease<EaseEnum::Sine01Convex>;
using EaseSine10Concave = Ease<EaseEnum::Sine10Concave>;
using EaseSine10Convex = Ease<EaseEnum::Sine10Convex>;
using EaseSineInOut = Ease<EaseEnum::SineInOut>;
using EaseSineInOutSqrt = Ease<EaseEnum::SineInOutSqrt>;
using EaseSinIn = Ease<EaseEnum::SineIn>;
using EaseSinOut = Ease<EaseEnum::SineOut>;

/// A sine ease to the fifth power: a long slow start.
class EaseSineInOutPow final : public ActionEase {
public:
    static std::shared_ptr<EaseSineInOutPow> Get(std::shared_ptr<ActionInterval> action);

private:
    float Curve(float t) const override;
};

/// A fast start and a long tail, which from `threshold` on is blended into exactly 1. A `scale` below 1 mixes it with
/// the linear fraction.
class EaseExponentialOut final : public ActionEase {
public:
    static std::shared_ptr<EaseExponentialOut> Get(std::shared_ptr<ActionInterval> action, float scale = 1);
    static std::shared_ptr<EaseExponentialOut> Get(float threshold, std::shared_ptr<ActionInterval> action);

private:
    static constexpr float defaultThreshold = 0.7f;
    float Curve(float t) const override;

    float scale = 1;
    float threshold = defaultThreshold;
};

/// Eases in, runs straight and eases out, in the given shares of the time.
class EaseCombined final : public ActionEase {
public:
    static std::shared_ptr<EaseCombined> Get(std::shared_ptr<ActionInterval> action, float easeInPercent,
                                             float linearPercent, float easeOutPercent);

private:
    float Curve(float t) const override;

    float easeInPercent = 0;
    float easeOutPercent = 0;
    float linearPercentEnd = 0;
};

}  // namespace Norvane
