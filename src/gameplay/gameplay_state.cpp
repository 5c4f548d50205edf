/*
 * Carries a round from the deck handed over by the menu to the way back there. Entering builds
 * what lasts one visit (password provider, session result, sub machine) and registers it before
 * the machine starts, because the sub states look these objects up in the shared components. The
 * update counts the clock down and sends the time; at zero, or when the cards run out, an end
 * event goes to the current timed sub state, which makes the move itself. Times up arms a delayed
 * stop of the recording, and leaving takes the visit's objects down again.
 */
#include "gameplay/gameplay_state.h"

#include "content/decks/deck_data.h"
#include "content/decks/disk_commands.h"
#include "content/decks/game_data.h"
#include "content/remote/game_statics.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/device/device.h"
#include "engine/scene/main_thread.h"
#include "framework/animation/delayed.h"
#include "framework/ui/sound/sound_manager.h"
#include "gameplay/debug_settings.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gameplay_password_provider.h"
#include "gameplay/gameplay_recorder.h"
#include "gameplay/gameplay_records.h"
#include "gameplay/gameplay_sub_states.h"
#include "gameplay/ui_gameplay.h"
#include "product/brisko_local_data.h"
#include "product/localization_strings.h"
#include "product/product_events.h"
#include "product/sound_id.h"
#include "product/state_machine_ticker.h"

namespace Brisko {

GameplayState::GameplayState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : State(machine, NAME), gameComponents(std::move(gameComponents)) {}

// Listeners and the delayed call are bound to this object, so both must go before it does, even if
// OnExit never ran.
GameplayState::~GameplayState() {
    subscriptions.Clear();
    delayedCall.CancelAction();
}

// The debug settings and the local data may be missing, so they are looked up with TryGet. The
// localization strings are made here once and stay registered between visits; OnEnter only brings
// their language up to date.
void GameplayState::OnFirstEnter() {
    eventDispatcher = gameComponents->Get<IEventDispatcher>();
    uiGameplay = gameComponents->Get<UIGameplay>();
    stateMachineTicker = gameComponents->Get<AppTemplateMini::StateMachineTicker>();
    gameData = gameComponents->Get<GameData>();
    soundManager = gameComponents->Get<SoundManager>();
    recorder = gameComponents->Get<GameplayRecorder>();
    debugSettings = gameComponents->TryGet<DebugSettings>();
    localData = gameComponents->TryGet<BriskoLocalData>();
    localizationStrings = std::make_shared<LocalizationStrings>();
    localizationStrings->Init(gameData->language);
    gameComponents->Register(localizationStrings);
    gameplayManager = std::make_shared<GameplayManager>();
}

void GameplayState::OnEnter() {
    if (debugSettings) recorder->forceCheckPermissionFail = debugSettings->emulateMissingCameraPermissions;
    localizationStrings->UpdateLanguage(gameData->language);

    const auto handOver = parent->PopObject<GameplayStateData>(GameplayStateData::NAME);
    deckData = handOver ? gameData->GetDeckData(handOver->deckId) : nullptr;
    if (!deckData) {
        // Nothing to play: straight back to the menu, rather than a round without cards.
        Log::Error("[Gameplay] No deck to play: '" + (handOver ? handOver->deckId : std::string()) + "'");
        // Posted, because this state is still being entered. The lambda keeps its own copy of the
        // transition. The visit's objects are not built on this path, hence the null tests in
        // OnExit.
        if (onGoToMainMenu)
            MainThread::Post([transition = onGoToMainMenu] {
                if (transition) transition->Perform();
            });
        return;
    }

    gameplayManager->Init(deckData, gameComponents);
    uiGameplay->Owner()->SetActive(true);
    uiGameplay->Reset();

    eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::INIT_GAMEPLAY, deckData, Ref(gameplayManager)));
    eventDispatcher->Dispatch(DeckEvent::HIDE_CURRENT_DECK);
    eventDispatcher->Dispatch(MainMenuOverlayEvent::SHOW_SNAPSHOT);
    RegisterListeners();

    passwordProvider = std::make_shared<GameplayPasswordProvider>(
        deckData, LanguageUtil::GetLanguageCode(gameData->language), localData.Lock(), gameData->deckExtensionsConfig);
    passwordProvider->onProgressGameCardShown += Bind(this, &GameplayState::OnProgressGameCard);
    passwordProvider->onTresureHuntCardShow += Bind(this, &GameplayState::OnTreasureHuntCard);
    gameComponents->Register(passwordProvider);

    sessionResult = std::make_shared<GameplaySessionResult>();
    gameComponents->Register(sessionResult);

    gameplayStateMachine =
        std::make_shared<GameplayStateStateMachine>(gameComponents, recorder->CheckPermission(), deckData);
    stateMachineTicker->Register(gameplayStateMachine);
    gameplayStateMachine->Enter(gameplayStateMachine->startingState->name);

    // The clock stands at zero until COUNTDOWN sends START_GAMEPLAY_TIME with its last step;
    // OnUpdate returns at once until then.
    isTimerOn = false;
    gameplayTimeLeft = 0;
    Device::Wants().keepScreenAwake = true;

    if (GameStatics::Current().clearMemoryOnGameplay) eventDispatcher->Dispatch(ApplicationEvent::LOW_MEMORY_DETECTED);
    if (deckData->isSponsored() && !deckData->banner && !deckData->bannerTexturePath.empty()) {
        std::make_shared<LoadBannerTextureCommand>(deckData)->Run();
    }
}

void GameplayState::RegisterListeners() {
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(GameplayEvent::BACK_TO_MAIN_MENU, Bind(this, &GameplayState::OnBackToMainMenu));
    subscriptions.Listen(GameplayEvent::START_GAMEPLAY_TIME, Bind(this, &GameplayState::OnStartGameplayTime));
    subscriptions.Listen(GameplayEvent::OUT_OF_PASSWORDS, Bind(this, &GameplayState::FinishClock));
    subscriptions.Listen(DeckEvent::HIDE_CARDS, Bind(this, &GameplayState::OnHideCards));
    subscriptions.Listen(GameplayEvent::START_PRIMARY_GAMEPLAY_LOOP,
                         Bind(this, &GameplayState::OnStartPrimaryGameplayLoop));
    subscriptions.Listen(GameplayEvent::TIMES_UP, Bind(this, &GameplayState::OnTimesUp));
    subscriptions.Listen(ApplicationEvent::APPLICATION_FOCUS_LOST, Bind(this, &GameplayState::OnFocusLost));
    subscriptions.Listen(GameplayEvent::RESTART_LEVEL, Bind(this, &GameplayState::OnRestartLevel));
}

// The results sub state answers the same event by moving the sub machine; here only the last
// round's timer and sound are dropped.
void GameplayState::OnRestartLevel() {
    // The last round's stop must not end the recording of this one; the recorder ends that recording itself.
    delayedCall.CancelAction();
    StopTimeLowLoop();
}

void GameplayState::OnUpdate() {
    if (!isTimerOn) return;
    // The clamp makes the comparison with 0 below exact: 0.01 s left and a frame of 0.03 s give 0,
    // not -0.02.
    gameplayTimeLeft = std::max(gameplayTimeLeft - Time::DeltaTime(), 0.0f);
    eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::UPDATE_TIME, gameplayTimeLeft, false, true));
    // A listener to the time event may have stopped the clock, and the loop must not start after
    // that.
    if (!isTimerOn) return;
    // With a game time of 10 s or less the loop starts on the first update.
    if (gameplayTimeLeft <= TIME_LOW_SECONDS && !timerLoopSound && !timeLowLoopPlayed) {
        timeLowLoopPlayed = true;
        timerLoopSound = soundManager->PlaySound(SoundID::TimeLowLoop, true);
    }
    if (gameplayTimeLeft == 0) FinishClock();
}

void GameplayState::OnStartGameplayTime() {
    gameplayTimeLeft = gameplayManager->gameTime;
    isTimerOn = true;
    timeLowLoopPlayed = false;
}

// Only a timed sub state is told of the end: in another one, such as TIMES UP, the clock just
// stops. The flag falls before the event goes out, so its listeners already find the clock off.
void GameplayState::FinishClock() {
    isTimerOn = false;
    StopTimeLowLoop();
    if (gameplayStateMachine && gameplayStateMachine->CurrentState().As<GameplayTimedState>()) {
        eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::GAMEPLAY_TIME_END, deckData));
    }
}

// Several ways out call this in turn; the exchange empties the member first, so a second call
// finds nothing to stop.
void GameplayState::StopTimeLowLoop() {
    if (const auto loop = std::exchange(timerLoopSound, nullptr)) loop->Stop();
}

void GameplayState::OnStartPrimaryGameplayLoop() { recorder->Init(deckData); }

void GameplayState::OnTimesUp() {
    const auto buzzer = soundManager->PlaySound(SoundID::RoundEndBuzzer);
    const float buzzerLength = buzzer->ClipLength();
    sessionResult->hasReplay = recorder->CheckPermission();
    // Only a round that is really filmed leaves a replay: otherwise the result would wait for a video that never
    // comes.
    sessionResult->videoExpected = recorder->WillProduceVideo();
    // The recording runs on past the buzzer: with a clip of 1.5 s it is stopped after 2 s.
    delayedCall.SetAction(
        Delayed::Call(buzzerLength + RECORDING_TAIL_SECONDS, Bind(this, &GameplayState::OnRecordingTimer)));
    recorder->Clear();
}

void GameplayState::OnRecordingTimer() {
    delayedCall.Cleanup();
    if (!sessionResult->hasReplay) {
        // A round without the camera is an ordinary round: the results simply show no replay.
        Log::Info("Missing permissions to play preview video");
        return;
    }
    // The file is reported to this round's result only, whenever it comes.
    const std::weak_ptr<GameplaySessionResult> result = sessionResult;
    // A restart within a visit uses the same result object, so the weak pointer alone could not
    // tell the rounds apart; the round number taken now must still match when the file comes.
    recorder->onRecordingFinished = [result, round = sessionResult->Round()](const std::string& path) {
        const auto target = result.lock();
        if (target && target->Round() == round) target->SetPreviewFileUrl(path);
    };
    recorder->StopRecording(false);
}

// The clock flag is left alone, so OnBackToMainMenu can still tell whether the round was cut
// short.
void GameplayState::OnHideCards() {
    StopTimeLowLoop();
    if (gameplayStateMachine) gameplayStateMachine->Clean();
}

void GameplayState::OnBackToMainMenu(GameplayEvent& event) {
    const bool abortOnFocus = event.abortOnFocus;
    eventDispatcher->Dispatch(MainMenuOverlayEvent::HIDE_OVERLAY);
    eventDispatcher->Dispatch(abortOnFocus ? DeckEvent::RETURN_DECK_IMMEDIATELY : DeckEvent::RETURN_DECK);
    uiGameplay->Owner()->SetActive(false);
    if (recorder->CheckPermission()) recorder->StopRecording(true);
    recorder->Clear();
    if (gameplayStateMachine) gameplayStateMachine->Clean();
    // Both values are taken before the transition, which may run OnExit. A 60 s round left with 22
    // s on the clock reports 38 s played; leaving while the clock is off, as on the results,
    // reports nothing.
    const bool clockWasOn = isTimerOn;
    const float played = gameplayManager->gameTime - gameplayTimeLeft;
    if (onGoToMainMenu) onGoToMainMenu->Perform();
    if (clockWasOn) {
        eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::END_GAMEPLAY_EARLY, deckData, played));
    }
    isTimerOn = false;
}

// Sends the ordinary back event instead of calling the handler, so other listeners hear of it too;
// the flag makes the deck return immediately.
void GameplayState::OnFocusLost() {
    if (!gameplayStateMachine) return;
    const auto current = gameplayStateMachine->CurrentState().As<GameplaySubState>();
    if (!current || !current->CanCloseOnLostFocus()) return;
    GameplayEvent leave(GameplayEvent::BACK_TO_MAIN_MENU);
    leave.abortOnFocus = true;
    eventDispatcher->Dispatch(leave);
}

void GameplayState::OnProgressGameCard() { eventDispatcher->Dispatch(ProgressGameEvent::EVENT_CARD_SHOWN); }

void GameplayState::OnTreasureHuntCard(const std::string& shortDeckId, const std::string& word) {
    eventDispatcher->Dispatch(ProgressGameEvent(ProgressGameEvent::EVENT_CARD_SHOWN, shortDeckId, word));
}

void GameplayState::OnExit() {
    StopTimeLowLoop();
    delayedCall.CancelAction();
    // deckData itself is kept, as OnBackToMainMenu still names the deck after its transition.
    if (deckData) deckData->gameOverlay = nullptr;
    subscriptions.Clear();
    RetireSubMachine();
    if (passwordProvider) {
        passwordProvider->onProgressGameCardShown -= Bind(this, &GameplayState::OnProgressGameCard);
        passwordProvider->onTresureHuntCardShow -= Bind(this, &GameplayState::OnTreasureHuntCard);
        gameComponents->Unregister(passwordProvider);
        passwordProvider = nullptr;
    }
    if (sessionResult) {
        gameComponents->Unregister(sessionResult);
        sessionResult = nullptr;
    }
    Device::Wants().keepScreenAwake = false;
    Device::Wants().contentIsSideways = false;
}

void GameplayState::RetireSubMachine() {
    if (!gameplayStateMachine) return;
    stateMachineTicker->Unregister(gameplayStateMachine);
    // The empty lambda only owns the machine, so the state's hold on it ends after the current
    // call has returned. The ticker is told first, while the pointer is still set.
    MainThread::Post([machine = std::move(gameplayStateMachine)] {});
    gameplayStateMachine = nullptr;
}

}  // namespace Brisko
