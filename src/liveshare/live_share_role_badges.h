#pragma once

#include "framework/animation/tweens.h"
#include "framework/core/event_subscriptions.h"
#include "product/components_provider.h"
#include "product/live_share_session.h"
#include "product/product_events.h"

namespace Norvane {
class IEventDispatcher;
}  // namespace Norvane

namespace Brisko {

/// A role's badge: it moves in large, then shrinks into a corner, where a small one takes its place.
class LiveShareBadge final : public Component {
public:
    void MoveIn();
    /// To where the small badge's upper right corner is at this point.
    void MoveUp(Vec2 corner);
    void TurnOff();

    CallbackList<> onMovedIn;

    Ref<SceneObject> smallBadge;
    Ref<TweenAnchoredPosition> moveInTween;
    Ref<TweenAnchoredPosition> moveUpTween;
    Ref<TweenBase> moveUpScaleTween;
    Ref<TweenBase> badgeAlphaTween;
    Ref<TweenBase> smallBadgeAlphaTween;
};

/// Darkens the menu behind the large badge.
class LiveShareBadgeShadow final : public Component {
public:
    void FadeIn();
    void FadeOut();
    void TurnOff();

    CallbackList<> onFadedOut;

    Ref<TweenBase> shadowFadeIn;
    Ref<TweenBase> shadowFadeOut;
};

/// Announces the player's role over the main menu whenever it becomes known or changes, while there is a party.
class LiveShareRoleBadgeController final : public Component {
public:
    void ShowInformationBadge(bool guesser);
    /// Shows the badge if the role is news and no round runs.
    void CheckInformationBagde(Ostrel::LiveShareState state, bool guesser);

    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();
    Ref<LiveShareBadgeShadow> badgeShadow;
    Ref<LiveShareBadge> guesserBadge;
    Ref<LiveShareBadge> clueGiverBadge;
    float largeBadgeScreenDuration = 2;  // seconds

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnEnterMainMenu(const LiveShareEvent& event);
    void OnEnterGameplay();
    void OnMeetingAvailabilityChange(const LiveShareEvent& event);
    void OnSetToClueGiver() { CheckOwnRole(liveShareGame->State()); }
    void OnGuesserPulse(const Ostrel::GuesserPulse& pulse) { CheckOwnRole(pulse.state); }
    void OnNewGame(bool guesser, const Ostrel::TextList& deckIds, bool guesserExited);
    /// A party that is lost takes its role with it, whatever screen comes up next.
    void OnSessionState(Ostrel::LiveShareState state);
    void CheckOwnRole(Ostrel::LiveShareState state) {
        CheckInformationBagde(state, liveShareGame->GetLiveShareStatus().isGuesser);
    }
    void OnBadgeMovedIn();
    void OnShadowFadedOut();
    void TurnOffBadge();

    Ref<IEventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    Ref<Ostrel::ILiveShareSession> liveShareGame;
    Ref<LiveShareBadge> currentBadge;
    bool isGuesser = false;
    bool isMainMenuActive = false;
};

}  // namespace Brisko
