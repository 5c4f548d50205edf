/*
 * Plays the role badge over the main menu as a chain of animations, each step started by the end
 * of the one before. ShowInformationBadge fades the shadow in and moves a large badge in;
 * onMovedIn starts a timer, the timer fades the shadow out, and onFadedOut sends the badge to the
 * corner. Dispatcher events and session messages decide when a chain starts, and TurnOffBadge
 * breaks it off at whatever step it has reached. currentBadge and isGuesser carry the role from
 * one trigger to the next.
 */
#include "liveshare/live_share_role_badges.h"

#include "framework/core/event_dispatcher.h"

namespace Brisko {

void LiveShareBadge::MoveIn() {
    // An earlier run may have left these three at the small look, so they go back to their start
    // before the large badge moves in.
    for (const auto& tween : {moveUpScaleTween, badgeAlphaTween, smallBadgeAlphaTween}) tween->Reset();
    moveUpTween->Stop();
    moveInTween->Stop();
    moveInTween->onComplete = Bind(this, [this] { onMovedIn(); });
    moveInTween->StartIn();
}

void LiveShareBadge::MoveUp(Vec2 corner) {
    // With the corner at (400, 300) and a small badge of 100 by 60, the tween ends at (350, 270),
    // half a badge inside on both axes.
    moveUpTween->endPosition = Vec3(corner - smallBadge->Size() / 2.0f, 0);
    moveUpTween->StartIn();
    for (const auto& tween : {moveUpScaleTween, badgeAlphaTween, smallBadgeAlphaTween}) tween->StartIn();
}

void LiveShareBadge::TurnOff() { Owner()->SetActive(false); }

void LiveShareBadgeShadow::FadeIn() {
    // TurnOff leaves the owner inactive, so it is activated again before the tween starts.
    Owner()->SetActive(true);
    shadowFadeIn->StartIn();
}

void LiveShareBadgeShadow::FadeOut() {
    shadowFadeOut->onComplete = Bind(this, [this] { onFadedOut(); });
    shadowFadeOut->StartIn();
}

void LiveShareBadgeShadow::TurnOff() {
    shadowFadeIn->Stop();
    shadowFadeOut->Stop();
    Owner()->SetActive(false);
}

void LiveShareRoleBadgeController::OnFirstFrame() {
    using Self = LiveShareRoleBadgeController;
    eventDispatcher = gameComponents->Get<IEventDispatcher>();
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(LiveShareEvent::ENTER_MAIN_MENU, Bind(this, &Self::OnEnterMainMenu));
    subscriptions.Listen(LiveShareEvent::ENTER_GAMEPLAY, Bind(this, &Self::OnEnterGameplay));
    subscriptions.Listen(LiveShareEvent::MEETING_AVAILABILITY_CHANGE, Bind(this, &Self::OnMeetingAvailabilityChange));

    liveShareGame = gameComponents->Get<Ostrel::ILiveShareSession>();
    liveShareGame->MessageSetToClueGiver += Bind(this, &Self::OnSetToClueGiver);
    liveShareGame->MessageGuesserPulse += Bind(this, &Self::OnGuesserPulse);
    liveShareGame->MessageNewGame += Bind(this, &Self::OnNewGame);
    liveShareGame->MessageStateChanged += Bind(this, &Self::OnSessionState);

    guesserBadge->onMovedIn = Bind(this, &Self::OnBadgeMovedIn);
    clueGiverBadge->onMovedIn = Bind(this, &Self::OnBadgeMovedIn);
    badgeShadow->onFadedOut = Bind(this, &Self::OnShadowFadedOut);
}

void LiveShareRoleBadgeController::OnDestroy() {
    using Self = LiveShareRoleBadgeController;
    subscriptions.Clear();
    if (liveShareGame) {
        liveShareGame->MessageSetToClueGiver -= Bind(this, &Self::OnSetToClueGiver);
        liveShareGame->MessageGuesserPulse -= Bind(this, &Self::OnGuesserPulse);
        liveShareGame->MessageNewGame -= Bind(this, &Self::OnNewGame);
        liveShareGame->MessageStateChanged -= Bind(this, &Self::OnSessionState);
    }
}

void LiveShareRoleBadgeController::OnEnterMainMenu(const LiveShareEvent& event) {
    isMainMenuActive = true;
    ShowInformationBadge(event.IsGuesser);
}

void LiveShareRoleBadgeController::OnEnterGameplay() {
    isMainMenuActive = false;
    TurnOffBadge();
}

void LiveShareRoleBadgeController::OnNewGame(bool guesser, const Ostrel::TextList& /*deckIds*/,
                                             bool /*guesserExited*/) {
    CheckInformationBagde(liveShareGame->State(), guesser);
}

void LiveShareRoleBadgeController::OnSessionState(Ostrel::LiveShareState state) {
    if (state == Ostrel::LiveShareState::NOT_IN_PARTY) TurnOffBadge();
}

void LiveShareRoleBadgeController::OnMeetingAvailabilityChange(const LiveShareEvent& event) {
    isMainMenuActive = event.MainMenuActive;
    // Shows the remembered role again, because the role is not read from this event.
    if (isMainMenuActive && event.MeetingAvailable && event.IsInParty) return ShowInformationBadge(isGuesser);
    TurnOffBadge();
}

void LiveShareRoleBadgeController::CheckInformationBagde(Ostrel::LiveShareState state, bool guesser) {
    // Pulses repeat the role; with isGuesser already true, another true changes nothing and the
    // running animation is left alone.
    if (state == Ostrel::LiveShareState::GAME_NOT_STARTED && isMainMenuActive && guesser != isGuesser)
        ShowInformationBadge(guesser);
}

void LiveShareRoleBadgeController::ShowInformationBadge(bool guesser) {
    // Kept even when no badge follows below, since later checks compare against it.
    isGuesser = guesser;
    // Must come before currentBadge changes, or the other role's badge would stay on screen.
    TurnOffBadge();
    currentBadge = guesser ? guesserBadge : clueGiverBadge;
    if (liveShareGame->GetLiveShareMeetingStatus() == Ostrel::MeetingStatus::noMeeting) return;
    // Without a party there is no role; the lobby comes up to form one.
    if (liveShareGame->State() == Ostrel::LiveShareState::NOT_IN_PARTY) return;
    badgeShadow->FadeIn();
    currentBadge->Owner()->SetActive(true);
    currentBadge->MoveIn();
}

void LiveShareRoleBadgeController::OnBadgeMovedIn() {
    Invoke(Bind(badgeShadow, &LiveShareBadgeShadow::FadeOut), largeBadgeScreenDuration);
}

void LiveShareRoleBadgeController::OnShadowFadedOut() {
    badgeShadow->TurnOff();
    currentBadge->MoveUp(Owner()->GetRect().Max());
}

void LiveShareRoleBadgeController::TurnOffBadge() {
    // Drops a FadeOut still waiting from OnBadgeMovedIn, which would otherwise hit the next
    // badge's shadow too early.
    CancelInvoke();
    badgeShadow->TurnOff();
    // Null until the first role is shown.
    if (currentBadge) currentBadge->TurnOff();
}

}  // namespace Brisko
