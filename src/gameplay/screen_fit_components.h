#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/layout.h"
#include "framework/core/event_subscriptions.h"
#include "product/language.h"

namespace Engine {
class Image;
class RawImage;
class Sprite;
class Text;
}  // namespace Engine

// Small components that fit an element to the shape of the screen or to the language, without any screen calling
// them. Aspect is the screen's width over its height.
namespace Brisko {

using namespace Engine;

class LanguageEvent;

/// Whether the screen is at least as narrow as `ratio` (or, without `isLess`, at least as wide).
bool MatchesScreenRatio(float ratio, bool isLess);

/// Shows one of two objects by the screen's shape.
class IPhoneObjectSwitcher final : public Component {
public:
    float ratio = 0.5f;
    bool isLess = true;
    Ref<SceneObject> defaultObject;
    Ref<SceneObject> iPhoneObject;

protected:
    void OnCreate() override;
};

/// Moves its rectangle on narrow screens.
class IPhonePositionAdjust final : public Component {
public:
    float ratio = 0.5f;
    bool isLess = true;
    Vec2 anchoredPosition;

protected:
    void OnCreate() override;

private:
    Vec2 cachedPosition;
};

/// Scales its object down on narrow screens.
class IPhoneScaleAdjust final : public Component {
public:
    float ratio = 0.5f;
    bool isLess = true;
    float scale = 0.85f;

protected:
    void OnCreate() override;
};

/// Gives its rectangle other anchors on narrow screens, or within a range of shapes.
class IPhoneAdjustRectSize final : public Component {
public:
    float ratio = 0.5f;
    float ratioMax = 0.6f;
    bool ratioRange = false;
    bool isLess = true;
    Vec2 minAnchor{0, 1};
    Vec2 maxAnchor{0, 1};

protected:
    void OnCreate() override;
};

/// Gives the aspect-ratio fitter beside it another ratio on narrow screens.
class AdjustAspectRatioFitter final : public Component {
public:
    float ratio = 0.5f;
    bool isLess = true;
    float targetRatio = 0.5f;

protected:
    void OnCreate() override;

private:
    float originalValue = 0;
};

/// Sizes a raw image to cover, or fit inside, a canvas 1280 units high, keeping a sprite's proportions.
class AdjustRawImageWithRatio final : public Component {
public:
    static constexpr float CANVAS_SIZE = 1280;

    std::shared_ptr<Sprite> ratioSprite;
    bool overflow = false;
    /// For a texture shown turned by a quarter.
    bool invertAxis = false;
    Ref<RawImage> image;

    void SetTargetSprite(std::shared_ptr<Sprite> overrideSprite);
    void UpdateViewSize();
};

/// Shows another sprite on narrow screens, and keeps the fitters beside it in step.
class IPhoneRatioImageSwapper : public Component {
public:
    float ratio = 0.5f;
    bool isLess = true;
    std::shared_ptr<Sprite> overrideSprite;

    void UpdateImage();

protected:
    void OnCreate() override;
    void Update() override { UpdateImage(); }
    virtual std::shared_ptr<Sprite> GetOverrideSprite() const { return overrideSprite; }
    virtual std::shared_ptr<Sprite> GetRegularSprite() const { return nullptr; }
};

/// The swapper with sprites of their own for Spanish.
class IPhoneLocalisedRatioImageSwapper final : public IPhoneRatioImageSwapper {
public:
    std::shared_ptr<Sprite> regularSpanishSprite;
    std::shared_ptr<Sprite> overrideSpanishSprite;

    void SetLanguage(Language language);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    std::shared_ptr<Sprite> GetOverrideSprite() const override { return langOverrideSprite; }
    std::shared_ptr<Sprite> GetRegularSprite() const override { return langRegularSprite; }

private:
    void OnLanguage(LanguageEvent& event);

    Norvane::EventSubscriptions subscriptions;

    std::shared_ptr<Sprite> langOverrideSprite;
    std::shared_ptr<Sprite> langRegularSprite;
};

/// Shrinks an element that is about as wide as its parent or wider, in steps of `scaling`.
class FitObjectToParentFitter final : public Component {
public:
    int multiply = 2;
    float scaling = 0.05f;

    /// The scale for an element of this width in a parent of that width; none at a parent width of 0.
    static std::optional<Vec3> ScaleFor(float width, float parentWidth, int multiply, float scaling);

protected:
    void LateUpdate() override;
};

/// A content-size fitter that grows no further than its limits.
class LimitedContentSizeFitter final : public ContentSizeFitter {
public:
    float maxHorizontalSize = 0;  // 0 sets no limit
    float maxVerticalSize = 0;
    bool takeHorizontalSizeFromParent = false;
    bool takeVerticalSizeFromParent = false;

    void SetLayout(Axis axis) override;
};

/// Shows one of two texts by the player's language.
class UILanguageText final : public Component {
public:
    Ref<Text> text;
    std::string english;
    std::string spanish;

    void SetLanguage(Language language);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLanguage(LanguageEvent& event);

    Norvane::EventSubscriptions subscriptions;
};

}  // namespace Brisko
