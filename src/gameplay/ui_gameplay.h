#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "framework/animation/action_holder.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"

namespace Engine {
class Image;
}

namespace Norvane {
class TweenScale;
class TweenImageColor;
}  // namespace Norvane

namespace Brisko {

using namespace Engine;
using namespace Norvane;

class MainMenuOverlayEvent;

/// The root of the round's screen, over the menu. Pulling the cards down leaves the round at any time; the menu
/// behind darkens less the further they go. Behind a full-card screen, and while "Place on Forehead" waits for the
/// first card, the back key leaves the same way. While the cards lie turned, "down" is their own down, so that a pull
/// goes where it looks like it goes.
class UIGameplay final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<SceneObject> cardContainer;
    Ref<TweenScale> tweenScale;
    float fullDragProgress = 0.7f;  // of the screen's height
    float finishGameplayDragProgress = 0.2f;
    float fullDragYPosition = -640;
    /// At least this far; never short of the screen's own extent, so that the cards leave it whole.
    float hideYPosition = -900;
    /// The cards' own down on the canvas while they lie turned.
    Vec2 sidewaysDown = {-1, 0};
    float correctionSpeed = 200;  // units a second
    float backToMenuDelay = 1;    // seconds

    /// For a new round: the cards at rest, and nothing left of a way out that was under way.
    void Reset();
    void Hide();
    void EndDrag(bool cancel);
    void UpdateOverlayAlpha();

    bool IsPositionCorrection() const { return isPositionCorrection; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& /*event*/) override { EndDrag(false); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnDisable() override { SetBackKey(false); }
    void Update() override;

private:
    /// The pull's axis is taken when it begins, and kept until the layer is home or gone.
    void TakeAxis();
    float Height() const;
    void SetHeight(float height);
    /// Positions along a turned axis are those of the upright one, in proportion to the screen.
    float AxisScale() const;
    float FullDragPosition() const { return fullDragYPosition * AxisScale(); }
    float HidePosition() const;
    float Progress() const;
    void SetBackKey(bool subscribed);
    bool OnBackKey();
    void OnTimesUp() { EndDrag(false); }
    void OnShowResultScreen() { EndDrag(true); }
    void OnFullScreenShown();
    void OnFullScreenReady();
    void OnWaitingForForehead();
    void OnBackKeyDropped() { SetBackKey(false); }
    void OnBackToMenuDelay();
    void ShrinkHint(bool shrink, bool raiseEvent);

    Ref<IEventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    ActionHolder backToMenuCall;
    Vec2 up = {0, 1};
    float totalDrag = 0;
    float targetY = 0;
    float direction = 1;
    bool isPositionCorrection = false;
    bool isDragging = false;
    bool allowDrag = true;
    bool backKeySubscribed = false;
};

/// The dark veil over the menu during a round.
class UIMainMenuOverlay final : public Component {
public:
    Ref<Image> overlay;
    Ref<TweenImageColor> tweenColor;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnShow();
    void OnHide();
    void OnSetAlpha(MainMenuOverlayEvent& change);

    Ref<IEventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
};

}  // namespace Brisko
