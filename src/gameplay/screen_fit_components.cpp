/*
 * Fits elements to the screen's shape, to their parent or to the language. The shape components
 * decide once, when they are created, while the sprite swapper and the parent fitter check again
 * every frame. The language components subscribe to both language events, also read a language
 * that is already known, and drop their listeners when destroyed. A swapper passes its sprite on
 * to the fitters on the same object, which is how a changed sprite leads to a new size.
 */
#include "gameplay/screen_fit_components.h"

#include <cmath>

#include "content/decks/game_data.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "framework/core/event_dispatcher.h"
#include "framework/ui/aspect_fitters.h"
#include "product/components_provider.h"
#include "product/product_events.h"

namespace Brisko {
namespace {

// In layout units: an element more than 10 units narrower than its parent keeps its full scale.
constexpr float narrowerThanParent = -10;

// Height counts as at least 1, so a screen without a size yet cannot cause a division by zero. A
// screen of 720 by 1280 gives 0.5625.
float Aspect() { return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1)); }

Ref<IEventDispatcher> Dispatcher() { return ComponentsProvider::Shared()->TryGet<IEventDispatcher>(); }

// NONE stands for a language not known yet; callers then leave their element as it is and wait for
// an event.
Language CurrentLanguage() {
    const auto data = ComponentsProvider::Shared()->TryGet<GameData>();
    return data ? data->language : Language::NONE;
}

}  // namespace

// Both comparisons include the ratio itself, so a screen of exactly that shape matches whichever
// way `isLess` is set.
bool MatchesScreenRatio(float ratio, bool isLess) { return isLess ? Aspect() <= ratio : Aspect() >= ratio; }

void IPhoneObjectSwitcher::OnCreate() {
    const bool narrow = MatchesScreenRatio(ratio, isLess);
    if (iPhoneObject) iPhoneObject->SetActive(narrow);
    if (defaultObject) defaultObject->SetActive(!narrow);
}

void IPhonePositionAdjust::OnCreate() {
    cachedPosition = Owner()->AnchoredPosition();
    Owner()->SetAnchoredPosition(MatchesScreenRatio(ratio, isLess) ? anchoredPosition : cachedPosition);
}

// Without a match the scale becomes 1, whatever it was before.
void IPhoneScaleAdjust::OnCreate() { Owner()->SetLocalScale(Vec3(MatchesScreenRatio(ratio, isLess) ? scale : 1)); }

void IPhoneAdjustRectSize::OnCreate() {
    const float aspect = Aspect();
    // With a range, `isLess` plays no part and both ends count: 0.5625 lies within 0.5 to 0.6.
    // Without a match the anchors stay untouched.
    const bool matches = ratioRange ? ratio <= aspect && aspect <= ratioMax : MatchesScreenRatio(ratio, isLess);
    if (matches) Owner()->SetAnchors(minAnchor, maxAnchor);
}

void AdjustAspectRatioFitter::OnCreate() {
    const auto fitter = Owner()->Get<AspectRatioFitter>();
    if (!fitter) return;
    originalValue = fitter->aspectRatio;
    fitter->aspectRatio = MatchesScreenRatio(ratio, isLess) ? targetRatio : originalValue;
}

void AdjustRawImageWithRatio::SetTargetSprite(std::shared_ptr<Sprite> overrideSprite) {
    ratioSprite = std::move(overrideSprite);
    UpdateViewSize();
}

void AdjustRawImageWithRatio::UpdateViewSize() {
    if (!image) image = Owner()->Get<RawImage>();
    // Until both textures are there the old size stays; SetTargetSprite or another call has to
    // come once they are.
    if (!image || !image->texture || !ratioSprite || !ratioSprite->texture) return;
    const auto spriteTexture = ratioSprite->texture;
    if (spriteTexture->Height() <= 0 || image->texture->Height() <= 0) return;
    const float canvasWidth = static_cast<float>(Screen::Width()) * CANVAS_SIZE / std::max(Screen::Height(), 1);
    const float spriteWidth =
        CANVAS_SIZE / static_cast<float>(spriteTexture->Height()) * static_cast<float>(spriteTexture->Width());
    float width = spriteWidth;
    float height = CANVAS_SIZE;
    // Overflow covers the canvas, otherwise the box fits inside it. With a canvas 720 wide and a
    // sprite 640 wide, overflow widens the box to 720 and raises it to 720 / 640 * 1280 = 1440;
    // without overflow it stays 640 by 1280.
    if ((canvasWidth > spriteWidth && overflow) || (canvasWidth < spriteWidth && !overflow)) {
        width = canvasWidth;
        height = canvasWidth / spriteWidth * CANVAS_SIZE;
    }
    const float textureRatio =
        static_cast<float>(image->texture->Width()) / static_cast<float>(image->texture->Height());
    const float fitted = height / textureRatio;
    // Picks the candidate that covers the box both ways. For a box of 720 by 1440 and a texture
    // ratio of 2, `fitted` is 720, which gives 720 by 1440, or 1440 by 720 once the axes are
    // swapped.
    Vec2 size = fitted < width ? Vec2(width, width * textureRatio) : Vec2(fitted, height);
    if (invertAxis) size = {size.y, size.x};
    Owner()->SetSizeDelta(size);
}

void IPhoneRatioImageSwapper::OnCreate() { UpdateImage(); }

void IPhoneRatioImageSwapper::UpdateImage() {
    const auto image = Owner()->Get<Image>();
    if (!image) return;
    const auto keeper = Owner()->Get<KeepSpriteAspectRatio>();
    const auto raw = Owner()->Get<AdjustRawImageWithRatio>();
    if (MatchesScreenRatio(ratio, isLess)) {
        const auto wanted = GetOverrideSprite();
        // Update comes here every frame, so the fitters are told, and resized, only when the
        // sprite really changes.
        if (image->overrideSprite == wanted) return;
        image->overrideSprite = wanted;
        if (keeper) keeper->SetTargetSprite(wanted);
        if (raw) raw->SetTargetSprite(wanted);
        return;
    }
    if (image->overrideSprite) image->overrideSprite = GetRegularSprite();
    if (keeper) keeper->SetTargetSprite(image->sprite);
    if (raw) raw->SetTargetSprite(image->sprite);
}

void IPhoneLocalisedRatioImageSwapper::OnCreate() {
    IPhoneRatioImageSwapper::OnCreate();
    if (const auto dispatcher = Dispatcher()) {
        subscriptions.Use(dispatcher);
        subscriptions.Listen(LanguageEvent::LANGUAGE_CHANGED,
                             Bind(this, &IPhoneLocalisedRatioImageSwapper::OnLanguage));
        subscriptions.Listen(LanguageEvent::INITIAL_LANGUAGE_SET,
                             Bind(this, &IPhoneLocalisedRatioImageSwapper::OnLanguage));
    }
    // The language may be known before this object exists, so it is not left to the events alone.
    // The sprites chosen here reach the image at the next Update.
    if (const Language language = CurrentLanguage(); language != Language::NONE) SetLanguage(language);
}

void IPhoneLocalisedRatioImageSwapper::OnDestroy() { subscriptions.Clear(); }

void IPhoneLocalisedRatioImageSwapper::OnLanguage(LanguageEvent& event) { SetLanguage(event.language); }

// Only chooses the sprites. Every language but Spanish takes the common override and has no
// regular sprite of its own.
void IPhoneLocalisedRatioImageSwapper::SetLanguage(Language language) {
    const bool spanish = language == Language::SPANISH;
    langOverrideSprite = spanish ? overrideSpanishSprite : overrideSprite;
    langRegularSprite = spanish ? regularSpanishSprite : nullptr;
}

std::optional<Vec3> FitObjectToParentFitter::ScaleFor(float width, float parentWidth, int multiply, float scaling) {
    // A parent without width leaves nothing to compare with.
    if (parentWidth == 0) return std::nullopt;
    float excess = width - parentWidth;
    // Clearly narrower elements leave here; one up to 10 units narrower goes on and is shrunk by
    // the size of its gap.
    if (excess < narrowerThanParent) return Vec3(1, 1, 0);
    excess = std::abs(excess);
    const float share = excess / parentWidth;
    const double rounded = std::nearbyint(static_cast<double>(share) * 10) / 10;
    // Width 220 in a parent of 200 with scaling 0.05 gives a share of 0.1. As a float, 0.05 lies
    // slightly above its decimal value, so the quotient falls just short of 2 and is cut to 1;
    // with `multiply` 2 the scale is 1 - 0.05 * 3 = 0.85.
    const double steps = std::trunc(rounded / static_cast<double>(scaling));
    const float scale = 1 - scaling * (static_cast<float>(steps) + static_cast<float>(multiply));
    // However far it overhangs, it never shrinks below one step.
    return Vec3(Vec2(std::max(scale, scaling)), 0);
}

void FitObjectToParentFitter::LateUpdate() {
    const auto parent = Owner()->Parent();
    if (!parent) return;
    if (const auto scale = ScaleFor(Owner()->Size().x, parent->Size().x, multiply, scaling)) {
        Owner()->SetLocalScale(*scale);
    }
}

void LimitedContentSizeFitter::SetLayout(Axis axis) {
    const auto parent = Owner()->Parent();
    // Both limits are read in the horizontal pass, so the vertical pass relies on that one having
    // run first.
    if (axis == Horizontal && parent) {
        if (takeHorizontalSizeFromParent) maxHorizontalSize = parent->Size().x;
        if (takeVerticalSizeFromParent) maxVerticalSize = parent->Size().y;
    }
    // The base class sizes to the content first; only then can the result be cut, say from 420 to
    // a limit of 300.
    ContentSizeFitter::SetLayout(axis);
    const float limit = axis == Horizontal ? maxHorizontalSize : maxVerticalSize;
    const bool fits = (axis == Horizontal ? horizontalFit : verticalFit) != FitMode::Unconstrained;
    if (!fits || limit <= 0) return;
    const Vec2 size = Owner()->Size();
    if (axis == Horizontal && size.x > limit) Owner()->SetWidth(limit);
    if (axis == Vertical && size.y > limit) Owner()->SetHeight(limit);
}

void UILanguageText::OnCreate() {
    if (!text) text = Owner()->Get<Text>();
    if (const auto dispatcher = Dispatcher()) {
        subscriptions.Use(dispatcher);
        subscriptions.Listen(LanguageEvent::LANGUAGE_CHANGED, Bind(this, &UILanguageText::OnLanguage));
        subscriptions.Listen(LanguageEvent::INITIAL_LANGUAGE_SET, Bind(this, &UILanguageText::OnLanguage));
    }
    if (const Language language = CurrentLanguage(); language != Language::NONE) SetLanguage(language);
}

void UILanguageText::OnDestroy() { subscriptions.Clear(); }

void UILanguageText::OnLanguage(LanguageEvent& event) { SetLanguage(event.language); }

void UILanguageText::SetLanguage(Language language) {
    // Any language other than Spanish shows the English text.
    if (text) text->text = language == Language::SPANISH ? spanish : english;
}

}  // namespace Brisko
