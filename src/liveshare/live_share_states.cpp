/*
 * Leads the player through the lobby into a party and hosts the shared round. LiveShareState runs
 * a small state machine of its own: loading checks the meeting, ready-to-start offers the play
 * button, and play info follows a party started here. The two watching states poll the session,
 * and both join as soon as a party runs. They leave the lobby by dispatching
 * START_LIVE_SHARE_GAME, which LiveShareState turns into its outgoing transition.
 * LiveShareGameplayState waits for ENTER_GAMEPLAY and runs the round controller until it reports
 * the end.
 */
#include "liveshare/live_share_states.h"

#include "content/decks/owned_decks_manager.h"
#include "framework/ui/sound/sound_manager.h"
#include "liveshare/live_share_game.h"
#include "liveshare/live_share_gameplay_controller.h"
#include "liveshare/live_share_start_screen.h"
#include "product/coroutine_runner.h"
#include "product/generic_popups.h"
#include "product/sound_id.h"

namespace Brisko {
namespace {

namespace MeetingStatus = Ostrel::MeetingStatus;
using Ostrel::ResultCode;

constexpr float pollInterval = 1;  // seconds

/// A state of the lobby that looks at the meeting once a second, except while a popup waits for its answer.
class WatchingState : public State {
public:
    WatchingState(StateMachine& machine, std::string name, const Ref<GameComponents>& gameComponents)
        : State(machine, std::move(name)),
          gameComponents(gameComponents),
          eventDispatcher(gameComponents->Get<IEventDispatcher>()),
          liveShareGame(gameComponents->Get<Ostrel::LiveShareGame>()) {}

protected:
    void OnEnter() override {
        State::OnEnter();
        poll = CoroutineRunner::RunCoroutine(Poll(this));
    }

    void OnExit() override {
        // OnMeetingStatus may perform a transition, so this can stop the routine from inside its
        // own step.
        if (poll) poll->Stop();
        State::OnExit();
    }

    virtual void OnMeetingStatus(int status) = 0;

    Ostrel::TextList OwnDecks() const {
        return gameComponents->Get<OwnedDecksManager>()->LiveShareAvailableDecksIdxList();
    }
    void LeaveLobby() const { eventDispatcher->Dispatch(LiveShareEvent::START_LIVE_SHARE_GAME); }

    // On failure the state stays put; once the popup is closed, the next poll that still finds the
    // party running tries again.
    void Join(std::string_view step) const {
        const ResultCode result = liveShareGame->JoinParty(OwnDecks());
        if (result == ResultCode::SUCCESS) return LeaveLobby();
        ReportFailure(step, result);
    }

    void ReportFailure(std::string_view step, ResultCode result) const {
        const auto popup = CreatePopup<OKPopup>(*gameComponents, PopupList::GenericInfoPopup);
        popup->Init(result);
        ShowPopup(*gameComponents, popup);
        // The popup tells the player.
        Log::Warning("[LIVE_SHARE] {0} failed: {1}", step, EnumName(result));
    }

    Ref<GameComponents> gameComponents;
    Ref<IEventDispatcher> eventDispatcher;
    Ref<Ostrel::LiveShareGame> liveShareGame;

private:
    static Routine Poll(Ref<WatchingState> self) {
        for (;;) {
            // The wait comes first, so entering a state brings no check by itself;
            // LiveShareLoadingState makes its own.
            co_await WaitSeconds(pollInterval);
            // Locked for one step only, and the routine ends if the state has gone during the
            // wait.
            const auto state = self.Lock();
            if (!state) co_return;
            // Skips this second's check under a popup, or a failing join would stack a new popup
            // each second.
            if (!IsPopupOpen(*state->gameComponents))
                state->OnMeetingStatus(state->liveShareGame->GetLiveShareMeetingStatus());
        }
    }

    Ref<RunningRoutine> poll;
};

class LiveShareLoadingState final : public WatchingState {
public:
    using WatchingState::WatchingState;

    Ref<Transition> goToPlayState;

private:
    void OnEnter() override {
        WatchingState::OnEnter();
        // Checks at once so that a running party is joined without the first second's wait;
        // skipped if the base OnEnter already led out of this state.
        if (IsActive()) OnMeetingStatus(liveShareGame->GetLiveShareMeetingStatus());
    }

    void OnMeetingStatus(int status) override {
        if (status == MeetingStatus::partyRunning) return Join("LiveShareReadyToJoinState.ReadyToJoin");
        if (status == MeetingStatus::noParty) return goToPlayState->Perform();
        if (status == MeetingStatus::noMeeting) {
            Log::Error("LiveShareLoadingState meeting status is 0. Should not happen.");
        } else {
            Log::Error("[LIVE_SHARE] LiveShareLoadingState.OnEnter: unknown meeting status {0}", status);
        }
        LeaveLobby();
    }
};

class LiveShareReadyToStartState final : public WatchingState {
public:
    using WatchingState::WatchingState;

    Ref<Transition> onPlayGame;

private:
    void OnEnter() override {
        WatchingState::OnEnter();
        eventDispatcher->Dispatch(LiveShareEvent::READY_TO_START);
        eventDispatcher->Register(LiveShareEvent::PLAY_BUTTON_CLICKED,
                                  Bind(this, &LiveShareReadyToStartState::OnPlayClicked));
    }

    void OnExit() override {
        // The binding must match the one from OnEnter, or a click would still reach a state that
        // was left.
        eventDispatcher->Unregister(LiveShareEvent::PLAY_BUTTON_CLICKED,
                                    Bind(this, &LiveShareReadyToStartState::OnPlayClicked));
        WatchingState::OnExit();
    }

    void OnMeetingStatus(int status) override {
        if (status == MeetingStatus::partyRunning) return Join("LiveShareReadyToJoinState.OnJoinClicked");
        // noParty is the status this state waits in; any other one, such as the meeting's end,
        // closes the lobby.
        if (status != MeetingStatus::noParty) LeaveLobby();
    }

    void OnPlayClicked() {
        const ResultCode result = liveShareGame->StartParty(OwnDecks());
        // A refused start keeps the play button up, so the player can click again after the popup.
        if (result != ResultCode::SUCCESS) return ReportFailure("LiveShareReadyToStartState.OnPlayClicked", result);
        gameComponents->Get<SoundManager>()->PlaySound(SoundID::SharePlayPartyStarted);
        onPlayGame->Perform();
    }
};

}  // namespace

LiveShareStateStateMachine::LiveShareStateStateMachine(const Ref<GameComponents>& gameComponents) {
    const auto loading = Add<LiveShareLoadingState>(LOADING_STATE, gameComponents);
    const auto readyToStart = Add<LiveShareReadyToStartState>(READY_TO_START_STATE, gameComponents);
    // A plain State, which does not poll: the screen stays until its button dispatches
    // START_LIVE_SHARE_GAME.
    const auto playInfo = Add<State>(PLAY_INFO_STATE);
    playInfo->onEnter += Bind(gameComponents, [gameComponents] {
        gameComponents->Get<IEventDispatcher>()->Dispatch(LiveShareEvent::SHOW_PLAY_INFO);
    });
    loading->goToPlayState = loading->AddTransition(readyToStart);
    readyToStart->onPlayGame = readyToStart->AddTransition(playInfo);
    startingState = loading;
}

LiveShareState::LiveShareState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : State(machine, "liveshare"), gameComponents(std::move(gameComponents)) {}

void LiveShareState::OnFirstEnter() {
    eventDispatcher = gameComponents->Get<IEventDispatcher>();
    startScreen = gameComponents->Get<LiveShareStartScreen>();
}

void LiveShareState::OnEnter() {
    State::OnEnter();
    if (!IsActive()) return;
    // Registered before the lobby is entered, since loading may dispatch this event from within
    // Enter.
    eventDispatcher->Register(LiveShareEvent::START_LIVE_SHARE_GAME, Bind(this, &LiveShareState::OnStartLiveShareGame));
    startScreen->Owner()->SetActive(true);
    startScreen->Reset();
    // Joining a running party leaves this state again before `Enter` has returned.
    const auto lobby = liveShareStateMachine = std::make_shared<LiveShareStateStateMachine>(gameComponents);
    // The local copy keeps the machine alive until Enter returns, even if the member is replaced
    // meanwhile.
    lobby->Enter(lobby->startingState->name);
}

void LiveShareState::OnExit() {
    eventDispatcher->Unregister(LiveShareEvent::START_LIVE_SHARE_GAME,
                                Bind(this, &LiveShareState::OnStartLiveShareGame));
    // Exits the inner state too, which stops its poll and removes its click handler.
    if (liveShareStateMachine && liveShareStateMachine->IsActive()) liveShareStateMachine->Exit();
    State::OnExit();
}

void LiveShareState::OnStartLiveShareGame() {
    startScreen->Owner()->SetActive(false);
    onStartLiveShareGame->Perform();
}

LiveShareGameplayState::LiveShareGameplayState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : State(machine, "livesharegameplay"), gameComponents(std::move(gameComponents)) {}

void LiveShareGameplayState::OnFirstEnter() {
    eventDispatcher = gameComponents->Get<IEventDispatcher>();
    gameplayController = gameComponents->Get<LiveShareGameplayController>();
    gameplayController->Init();
    gameplayController->OnGameplayEnd += Bind(this, &LiveShareGameplayState::OnGameplayEnd);
    // Registered once and kept after the state is left, which is why OnEnterGameplay asks
    // IsActive.
    eventDispatcher->Register(LiveShareEvent::ENTER_GAMEPLAY, Bind(this, &LiveShareGameplayState::OnEnterGameplay));
}

void LiveShareGameplayState::OnEnter() {
    State::OnEnter();
    if (IsActive()) eventDispatcher->Dispatch(MainMenuOverlayEvent::SHOW_OVERLAY);
}

void LiveShareGameplayState::OnExit() {
    gameplayController->Owner()->SetActive(false);
    State::OnExit();
}

void LiveShareGameplayState::OnEnterGameplay(LiveShareEvent& round) {
    // Without a word there is no round to set up, and NewWord is dereferenced below.
    if (!IsActive() || !round.NewWord) return;
    gameplayController->Owner()->SetActive(false);  // ends a round that is still on screen
    // The role and the word are set while the screen is inactive, before it shows and the game
    // starts.
    gameplayController->Reset(round.IsGuesser, *round.NewWord);
    gameplayController->Owner()->SetActive(true);
    gameplayController->StartGame();
}

void LiveShareGameplayState::OnGameplayEnd() {
    // The overlay, the deck and the round are all dealt with before the transition leaves for the
    // main menu.
    eventDispatcher->Dispatch(MainMenuOverlayEvent::HIDE_OVERLAY);
    eventDispatcher->Dispatch(DeckEvent::RETURN_DECK_IMMEDIATELY);
    eventDispatcher->Dispatch(LiveShareEvent(LiveShareEvent::END_ROUND));
    onGoToMainMenu->Perform();
}

}  // namespace Brisko
