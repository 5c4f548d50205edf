#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "framework/animation/tween_base.h"
#include "product/color_wrapper.h"

namespace Engine {
class AudioSource;
class Font;
class Image;
class ParticleSystem;
class RawImage;
class Text;
}  // namespace Engine

namespace Norvane {
class TweenBase;
class TweenAnchoredPosition;
class TweenScale;
class TweenCanvasGroupAlpha;
}  // namespace Norvane

namespace Brisko {

using namespace Engine;
using namespace Norvane;

class AnimatedTexture;
class DeckData;
class LimitedContentSizeFitter;

/// The big playing card of a round: a coloured panel with the word, the time left, an optional animation and the
/// deck's art. It decides nothing about the round; it offers what the card screen, the recorder and the decorators
/// do to it, and reports its flights and the drags made on it.
class UICard final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    /// Which line of keys or gestures the card shows: how to begin or leave, how to answer, or none.
    enum class Hint { Start, Play, None };

    /// How a text field looked when the card first handled it.
    struct CachedData {
        std::shared_ptr<Font> textFont;
        float textSize = 0;
        Color color;
        Color shadowColor;
        Vec2 shadowDistance;
    };

    CallbackList<> onAnimtionSwapPointReached;
    CallbackList<> onAnimationComplete;
    CallbackList<PointerEvent&> onDrag;
    CallbackList<PointerEvent&> onBeginDrag;
    CallbackList<PointerEvent&> onEndDrag;

    Ref<RawImage> cameraPreview;
    Ref<RawImage> animationImage;
    Ref<Image> colorOverlay;
    Ref<Text> cardText;
    Vec3 cardTextPosition;
    Ref<Text> timeText;
    /// Behind the time in its last ten seconds, so the room sees the round running out.
    Ref<SceneObject> timeWarning;
    Ref<Text> swipeCardText;
    Ref<SceneObject> timeContainer;
    Ref<RawImage> gameOverlay;
    Ref<AudioSource> audioSource;
    Color normalColor = Color::White();
    Color correctColor = Color::White();
    Color passColor = Color::White();
    Color timesUpColor = Color::White();
    Ref<TweenScale> levelStartScaleTween;
    Ref<TweenAnchoredPosition> newCardPositionTween;
    Ref<TweenScale> newCardScaleTween;
    Ref<TweenAnchoredPosition> hideCardPositionTween;
    Ref<TweenScale> hideCardScaleTween;
    Ref<TweenAnchoredPosition> leaveScreenTween;
    Ref<TweenAnchoredPosition> showAsRestartTween;
    Ref<TweenAnchoredPosition> showAsRestartTweenHighRatio;
    Ref<TweenScale> textTween;
    Ref<TweenScale> timeTween;
    Ref<TweenCanvasGroupAlpha> swipeUpAlphaTween;
    Ref<TweenCanvasGroupAlpha> textAlphaTween;
    Ref<SceneObject> particleHolder;
    Ref<SceneObject> startHint;
    Ref<SceneObject> playHint;
    bool adjustTextFields = true;
    float ratio = 0.5f;
    bool interceptDrags = false;

    void OverrideColors(ColorWrapper normal, ColorWrapper correct, ColorWrapper pass, ColorWrapper timesUp,
                        ColorWrapper event);
    void SetNormal();
    void SetCorrect();
    void SetPassed();
    void SetTimesUp();
    void SetEventColor();
    void SetText(const std::string& text);
    void HideText(bool hide);
    void SetTextScale(float scale);
    void AnimateText();
    void SetTime(float seconds);
    void HideTime();
    bool IsAnimating() const;
    void SetFont(const std::shared_ptr<Font>& font, const std::shared_ptr<DeckData>& deckData);
    void SetDefaultFont();
    void SetAnimation(const std::shared_ptr<AnimatedTexture>& texture);
    void SetAnimationImage(const std::shared_ptr<AnimatedTexture>& texture);
    void SetInstruction(const std::shared_ptr<AnimatedTexture>& texture);
    void SetGameOverlay(const std::shared_ptr<AnimatedTexture>& texture);
    void SetParticle(const Ref<ParticleSystem>& particleSystem);
    void ShowForLevelStart();
    void ShowNewCard();
    void HideCard();
    void LeaveScreen();
    void AbortLeaveScreen();
    void ShowAsRestart();
    void ForceRestartDragMode(bool showText);
    void SwitchRestartDragMode(bool showText);
    void SetSwipeText(const std::string& text);
    void ShowHint(Hint hint);
    /// Stops every flight and fade of the card where it is.
    void StopAnimations();

    /// The height at which the restart card peeks.
    float ResultCardInitialPosition() const;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    template <class Handler>
    void PassUp(PointerEvent& event, void (Handler::*method)(PointerEvent&));
    CachedData& Cache(const Ref<Text>& field);
    void Paint(const ColorWrapper& override, Color fallback);
    void OnNewCardPart(TweenBase::TweenState state);
    void OnNewCardComplete();
    void OnSwipeHintFaded();

    ColorWrapper overrideNormalColor;
    ColorWrapper overrideCorrectColor;
    ColorWrapper overridePassColor;
    ColorWrapper overrideTimesUpColor;
    ColorWrapper overrideEventColor;
    std::map<const Text*, CachedData> cachedData;
    Ref<ParticleSystem> particle;
    int currentTime = 0;
};

/// Picks the particle effect of a deck, by its short id.
class UICardParticleManager final : public Component {
public:
    std::vector<std::pair<std::string, Ref<ParticleSystem>>> particles;
    Ref<ParticleSystem> GetParticleSystem(const std::shared_ptr<DeckData>& deckData) const;
};

}  // namespace Brisko
