#pragma once

#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "framework/animation/tween_base.h"
#include "framework/core/event_dispatcher.h"
#include "product/components_provider.h"

namespace Norvane {
class SoundManager;
}

namespace Brisko {

class UIScrollRectState;

/// The grey veil behind an open footer card; a tap on it closes the card.
class UIGreyout final : public Component {
public:
    Ref<Engine::Button> button;
    Ref<TweenBase> tweenBase;
};

/// A card that slides up from the bottom of the screen. Its contents are made anew each time it opens, so the widgets
/// inside always start from the stored settings.
class UIBottomCard : public Component {
public:
    void Show();
    void Hide();
    bool IsShown() const { return isShown; }
    bool IsAnimating();

    CallbackList<> onAnimationComplete;
    Ref<TweenGroup> tween;
    Template<> content;
    Ref<SceneObject> contentInstance;

private:
    void OnCreate() override;
    void OnTweenComplete();
    Ref<TweenBase> ContentFade() const;

    bool isShown = false;
};

class UICreditsCard final : public UIBottomCard {};
class UILegalCard final : public UIBottomCard {};

/// The footer's two cards and their veil. While a card is open the menu counts as busy.
class UIBottomCardPanel final : public Component {
public:
    void Init(Ref<SceneObject> layer, Ref<UIGreyout> greyout, Ref<UIScrollRectState> scrollState);
    void OnCreditCardClicked() { Toggle(creditsCard); }
    void OnLegalCardClicked() { Toggle(legalCard); }
    /// Closes the credits card first, then the legal card.
    void OnBackButtonClicked();

    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    Ref<UIBottomCard> creditsCard;
    Ref<UIBottomCard> legalCard;

private:
    void OnCreate() override;
    void OnDestroy() override;
    /// While a card is open it has the back key, which closes it.
    bool OnBackKey();
    void Toggle(const Ref<UIBottomCard>& card);
    void Close(const Ref<UIBottomCard>& card);
    void Open(const Ref<UIBottomCard>& card);
    void OnVeilFaded();
    bool IsScrolling() const;
    void Announce(const char* eventName) const;

    Ref<UIGreyout> uiGreyout;
    Ref<SceneObject> animationLayer;
    Ref<UIScrollRectState> scrollRectState;
    Ref<EventDispatcher> eventDispatcher;
    Ref<SoundManager> soundManager;
};

}  // namespace Brisko
