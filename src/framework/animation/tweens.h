#pragma once

#include <optional>
#include <string>

#include "engine/base/color.h"
#include "framework/animation/tween_base.h"

// The tween components, one for each property. Where the object lacks the property, a tween runs and writes nothing.
namespace Norvane {

/// A tween of a value that can be read and written whole.
template <class V>
class ValueTween : public TweenBase {
public:
    void UpdateValue(float percent) override { Write(LerpUnclamped(StartValue(), EndValue(), Limit(percent))); }
    void CacheCurrentAsStartValue() override { SetStartValue(Read().value_or(StartValue())); }
    void CacheCurrentAsFinishValue() override { SetEndValue(Read().value_or(EndValue())); }
    void CacheForPreview() override { cached = Read(); }
    void RestoreAfterPreview() override {
        if (cached) Write(*cached);
    }

protected:
    virtual std::optional<V> Read() const = 0;
    virtual void Write(V value) = 0;
    /// How far beyond its ends a curve may carry the value; by default not at all.
    virtual float Limit(float percent) const { return Clamp01(percent); }

    virtual V StartValue() const = 0;
    virtual V EndValue() const = 0;
    virtual void SetStartValue(V value) = 0;
    virtual void SetEndValue(V value) = 0;

private:
    std::optional<V> cached;
};

/// A family of tweens that call their two values by the same names.
// NOLINTBEGIN(bugprone-macro-parentheses): V names a type, which no parentheses may enclose
#define NORVANE_TWEEN_FAMILY(Family, V, start, end)          \
    class Family : public ValueTween<V> {                    \
    public:                                                  \
        V start = {};                                        \
        V end = {};                                          \
                                                             \
    private:                                                 \
        V StartValue() const final { return start; }         \
        V EndValue() const final { return end; }             \
        void SetStartValue(V value) final { start = value; } \
        void SetEndValue(V value) final { end = value; }     \
    }
// NOLINTEND(bugprone-macro-parentheses)

NORVANE_TWEEN_FAMILY(PositionTweenBase, Vec3, startPosition, endPosition);
NORVANE_TWEEN_FAMILY(ScaleTweenBase, Vec3, startScale, endScale);
NORVANE_TWEEN_FAMILY(RotationTweenBase, Vec3, startRotation, endRotation);
NORVANE_TWEEN_FAMILY(ColorTweenBase, Color, startColor, endColor);
NORVANE_TWEEN_FAMILY(AlphaTweenBase, float, startAlpha, endAlpha);
NORVANE_TWEEN_FAMILY(NumberTweenBase, float, startValue, endValue);
NORVANE_TWEEN_FAMILY(RadiusTweenBase, float, startRadius, endRadius);
#undef NORVANE_TWEEN_FAMILY

class TweenAnchoredPosition final : public PositionTweenBase {
    std::optional<Vec3> Read() const override { return Vec3(Owner()->AnchoredPosition(), 0); }
    void Write(Vec3 value) override { Owner()->SetAnchoredPosition(value); }
    float Limit(float percent) const override { return percent; }
};

/// The local position; it may overshoot its end, but not its start.
class TweenTransformPosition final : public PositionTweenBase {
    std::optional<Vec3> Read() const override { return Owner()->LocalPosition(); }
    void Write(Vec3 value) override { Owner()->SetLocalPosition(value); }
    float Limit(float percent) const override { return std::max(percent, 0.0f); }
};

class TweenScale final : public ScaleTweenBase {
    std::optional<Vec3> Read() const override { return Owner()->LocalScale(); }
    void Write(Vec3 value) override { Owner()->SetLocalScale(value); }
    float Limit(float percent) const override { return percent; }
};

/// The world's Euler angles, one by one.
class TweenRotation : public RotationTweenBase {
    std::optional<Vec3> Read() const override { return Owner()->EulerAngles(); }
    void Write(Vec3 value) override { Owner()->SetEulerAngles(value); }
    float Limit(float percent) const override { return percent; }
};

/// The world rotation by the shortest way. A change of the two angles takes effect at the next start.
class TweenTransformRotation final : public TweenRotation {
public:
    void Init() override;
    void UpdateValue(float percent) override;

private:
    Quat startRotationQuaternion;
    Quat endRotationQuaternion;
};

class TweenCanvasGroupAlpha final : public AlphaTweenBase {
    std::optional<float> Read() const override;
    void Write(float value) override;
};

/// The object's image and raw image.
class TweenImageColor final : public ColorTweenBase {
    std::optional<Color> Read() const override;
    void Write(Color value) override;
};

class TweenTextColor final : public ColorTweenBase {
    std::optional<Color> Read() const override;
    void Write(Color value) override;
};

/// The outline of the object's text.
class TweenOutlineColor : public ColorTweenBase {
    std::optional<Color> Read() const override;
    void Write(Color value) override;
};

/// The outline's colour and its reach, which is the larger of a distance's two parts.
class TweenOutline final : public TweenOutlineColor {
public:
    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

    Vec2 startDistance;
    Vec2 endDistance;

private:
    void ReadDistance(Vec2& distance) const;
    void WriteDistance(Vec2 distance) const;

    Vec2 cachedDistance;
};

/// A uniform of the object's material, which becomes its own at the first write.
class TweenShaderColor final : public ColorTweenBase {
public:
    std::string proprtyName;

private:
    std::optional<Color> Read() const override;
    void Write(Color value) override;
};

class TweenShaderValue final : public NumberTweenBase {
public:
    std::string proprtyName;

private:
    std::optional<float> Read() const override;
    void Write(float value) override;
};

/// After each write the object is deactivated and activated again.
class TweenSphereCollider final : public RadiusTweenBase {
public:
    void Init() override;

private:
    std::optional<float> Read() const override;
    void Write(float value) override;
};

/// The rectangle's four offsets from its anchors, as they are.
class TweenRectTransformSizeUpdated : public ValueTween<Vec4> {
public:
    float startLeft = 0, startBottom = 0, startRight = 0, startTop = 0;
    float endLeft = 0, endBottom = 0, endRight = 0, endTop = 0;

protected:
    std::optional<Vec4> Read() const override { return Vec4(Owner()->OffsetMin(), Owner()->OffsetMax()); }
    void Write(Vec4 value) override { Owner()->SetOffsets({value.x, value.y}, {value.z, value.w}); }
    Vec4 StartValue() const final { return {startLeft, startBottom, startRight, startTop}; }
    Vec4 EndValue() const final { return {endLeft, endBottom, endRight, endTop}; }
    void SetStartValue(Vec4 value) final;
    void SetEndValue(Vec4 value) final;
};

/// The same with the right offset counted inwards. It reads the top inwards too, but writes it outwards, and its
/// preview keeps the start values, not the rectangle.
class TweenRectTransformSize final : public TweenRectTransformSizeUpdated {
public:
    void CacheForPreview() override { cachedStart = StartValue(); }
    void RestoreAfterPreview() override { SetStartValue(cachedStart); }

private:
    std::optional<Vec4> Read() const override { return Vec4(Owner()->OffsetMin(), -Owner()->OffsetMax()); }
    void Write(Vec4 value) override { TweenRectTransformSizeUpdated::Write(value * Vec4(1, 1, -1, 1)); }

    Vec4 cachedStart;
};

}  // namespace Norvane
