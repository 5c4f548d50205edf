/*
 * Plays a round as a chain of small states: an optional permission or event screen, the phone on
 * the forehead, the countdown, then cards and returns to the forehead in turn until the time ends,
 * and last the results. The states speak to the screens and the clock through events, move along
 * the transitions wired in the machine's constructor, and find the round's cards and results in
 * the shared components. A dispatch can bring about a move before it returns, so the order of
 * listening and dispatching matters, and some states test afterwards whether they are still
 * active.
 */
#include "gameplay/gameplay_sub_states.h"

#include "content/decks/deck_data.h"
#include "framework/animation/actions.h"
#include "framework/animation/delayed.h"
#include "framework/ui/sound/sound_manager.h"
#include "gameplay/device_orientation_proxy.h"
#include "gameplay/gameplay_password_provider.h"
#include "gameplay/gameplay_recorder.h"
#include "gameplay/gameplay_records.h"
#include "gameplay/round_services.h"
#include "product/localization_strings.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {
namespace {

// Tied to the sequence in GameplayCountdownState::OnEnter, which has one step per number and one
// more for zero: counting from 4 needs another wait and step there.
constexpr int countdownFrom = 3;
constexpr float countdownStepSeconds = 1;

std::shared_ptr<CardTextData> TextCard(std::string text) {
    return std::make_shared<CardTextData>(std::string(), std::move(text));
}

const ILocalizationStrings& Texts(const Ref<GameComponents>& components) {
    return RoundServices::Texts(components->TryGet<LocalizationStrings>());
}

// Called before a level is started from a screen or the results; without a provider there is
// nothing to reset.
void ResetCards(const Ref<GameComponents>& components) {
    if (const auto provider = components->TryGet<GameplayPasswordProvider>()) provider->Reset();
}

bool OnForehead(const Ref<DeviceOrientationProxy>& orientation) {
    return orientation && orientation->Orientation() == DeviceOrientation::LandscapeLeft;
}

}  // namespace

// ---- base

GameplaySubState::GameplaySubState(StateMachine& machine, std::string name, Ref<GameComponents> gameComponents)
    : State(machine, std::move(name)), gameComponents(std::move(gameComponents)) {}

// Overriding states call this first, since their listeners and events need the dispatcher set
// here. The same state objects serve again after a restart, so the mark left by Quiet() has to be
// taken off.
void GameplaySubState::OnEnter() {
    cleaned = false;
    if (!eventDispatcher) eventDispatcher = gameComponents->Get<IEventDispatcher>();
    subscriptions.Use(eventDispatcher);
}

// Silences the state without leaving it: the machine stays here until a transition is made.
void GameplaySubState::Quiet() {
    subscriptions.Clear();
    cleaned = true;
}

// Listeners go first, so that no event reaches the state while OnLeave() drops its data.
void GameplaySubState::OnExit() {
    subscriptions.Clear();
    OnLeave();
    State::OnExit();
}

// ---- timed

void GameplayTimedState::OnEnter() {
    GameplaySubState::OnEnter();
    Listen(GameplayEvent::GAMEPLAY_TIME_END, Bind(this, &GameplayTimedState::OnTimeEnd));
}

void GameplayTimedState::Clean() {
    // Whatever else the state listens to (a card's debug answers) goes quiet as well.
    Quiet();
}

void GameplayTimedState::OnTimeEnd() {
    // ADJUST POSITION has no such transition, as the clock is not yet running there, so an end of
    // time is ignored.
    if (onTimeOff) onTimeOff->Perform();
}

// ---- START LEVEL

GameplayStartLevelState::GameplayStartLevelState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : GameplaySubState(machine, "START LEVEL", std::move(gameComponents)) {}

void GameplayStartLevelState::OnEnter() {
    GameplaySubState::OnEnter();
    eventDispatcher->Dispatch(GameplayEvent::SHOW_INITIAL_CARD);
    onLevelStarted->Perform();
}

// ---- The screens before the level

void GameplayScreenState::ShowScreen(const char* screenEvent) {
    // The listeners precede the event, so a screen that answers at once is heard.
    Listen(GameplayEvent::BACK_TO_MAIN_MENU, Bind(this, &GameplayScreenState::OnLeaveRound));
    Listen(GameplayEvent::RESTART_LEVEL, Bind(this, &GameplayScreenState::OnRestartLevel));
    eventDispatcher->Dispatch(screenEvent);
}

void GameplayScreenState::OnRestartLevel() {
    ResetCards(gameComponents);
    // From ASK PERMISSIONS this leads to the event screen for a photo event, otherwise to ADJUST
    // POSITION.
    onStartLevel->Perform();
}

// ---- ASK PERMISSIONS

GameplayAskCameraPermissionsState::GameplayAskCameraPermissionsState(StateMachine& machine,
                                                                     Ref<GameComponents> gameComponents)
    : GameplayScreenState(machine, "ASK PERMISSIONS", std::move(gameComponents)) {}

void GameplayAskCameraPermissionsState::OnEnter() {
    GameplaySubState::OnEnter();
    ShowScreen(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN);
}

// ---- JARNICK CONFIG

GameplayJarnickState::GameplayJarnickState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : GameplayScreenState(machine, "JARNICK CONFIG", std::move(gameComponents)) {}

void GameplayJarnickState::OnEnter() {
    GameplaySubState::OnEnter();
    const auto recorder = gameComponents->Get<GameplayRecorder>();
    // Checked on entry, because a photo event can come here without the permission: the device may
    // not be capture compatible, or the permission screen may have been left by RESTART_LEVEL
    // without a grant.
    if (!recorder->CheckPermission()) {
        // Without a camera there is no name to film and the round starts at once. When the round begins here, no
        // screen before has put up a card, so this state asks for the one that calls for the forehead.
        ResetCards(gameComponents);
        if (showsInitialCardWhenSkipped) eventDispatcher->Dispatch(GameplayEvent::SHOW_INITIAL_CARD);
        onStartLevel->Perform();
        return;
    }
    ShowScreen(GameplayEvent::SHOW_EVENT_SCREEN);
}

// ---- ADJUST POSITION, RESTORE POSITION

GameplaySetPositionState::GameplaySetPositionState(StateMachine& machine, std::string name,
                                                   Ref<GameComponents> gameComponents)
    : GameplayTimedState(machine, std::move(name), std::move(gameComponents)) {}

void GameplaySetPositionState::OnEnter() {
    GameplayTimedState::OnEnter();
    if (!orientation) orientation = gameComponents->Get<DeviceOrientationProxy>();
    eventDispatcher->Dispatch(GameplayEvent::SET_POSITION_SHOWN);
}

// Polled on each update, so a phone already on the forehead passes on the first one. ADJUST
// POSITION then goes to the countdown, RESTORE POSITION to the next card.
void GameplaySetPositionState::OnUpdate() {
    if (IsLive() && OnForehead(orientation)) onPositionSet->Perform();
}

// ---- COUNTDOWN

GameplayCountdownState::GameplayCountdownState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : GameplaySubState(machine, "COUNTDOWN", std::move(gameComponents)) {}

void GameplayCountdownState::OnEnter() {
    GameplaySubState::OnEnter();
    Listen(GameplayEvent::START_COUNTDOWN, Bind(this, &GameplayCountdownState::OnStartCountdown));
    const auto step = [this] { return Norvane::Call::Get(Bind(this, &GameplayCountdownState::CountStep)); };
    const auto wait = [] { return DelayTime::Get(countdownStepSeconds); };
    // Only built here; START_COUNTDOWN starts it. Four steps with 1 s between them: 3 at 0 s, 2 at
    // 1 s, 1 at 2 s, and at 3 s the clock starts.
    countdownSequence = Sequence::Get({step(), wait(), step(), wait(), step(), wait(), step()});
    sequenceToken = countdownSequence->Token();
    currentCount = countdownFrom;
    // This makes GameplayState set the recorder up with the deck, and so it comes before the
    // instruction is shown.
    eventDispatcher->Dispatch(GameplayEvent::START_PRIMARY_GAMEPLAY_LOOP);
    eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::SHOW_INSTRUCTION, TextCard(Texts(gameComponents).getReady)));
}

void GameplayCountdownState::OnStartCountdown() {
    // The token must still be the one taken on entry, so only the sequence built for this
    // countdown is started.
    if (IsLive() && countdownSequence && countdownSequence->Token() == sequenceToken) countdownSequence->Start();
}

void GameplayCountdownState::CountStep() {
    if (!IsLive()) return;
    if (currentCount != 0) {
        gameComponents->Get<SoundManager>()->PlaySound(SoundID::Countdown);
        eventDispatcher->Dispatch(
            GameplayEvent(GameplayEvent::UPDATE_CARD_TEXT, TextCard(std::to_string(currentCount))));
        --currentCount;
        return;
    }
    // The clock is started before the move, so SHOW CARD begins with time running.
    eventDispatcher->Dispatch(GameplayEvent::START_GAMEPLAY_TIME);
    onCountdownComplete->Perform();
}

void GameplayCountdownState::Clean() {
    Quiet();
    StopCountdown();
}

void GameplayCountdownState::StopCountdown() {
    if (countdownSequence) countdownSequence->Abort(sequenceToken);
    countdownSequence = nullptr;
}

// ---- SHOW CARD

GameplayShowCardState::GameplayShowCardState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : GameplayTimedState(machine, "SHOW CARD", std::move(gameComponents)) {}

void GameplayShowCardState::OnEnter() {
    GameplayTimedState::OnEnter();
    if (!orientation) orientation = gameComponents->Get<DeviceOrientationProxy>();
    const auto provider = gameComponents->Get<GameplayPasswordProvider>();
    // The last card's result goes along. It is null for the machine's first card, and OnLeave()
    // leaves it in place for this call.
    password = provider->GetNext(currentResult.get());
    if (!password) {
        // GameplayState answers with GAMEPLAY_TIME_END, which the listener set by
        // GameplayTimedState::OnEnter turns into the move to TIMES UP. That listener must
        // therefore be in place already.
        eventDispatcher->Dispatch(GameplayEvent::OUT_OF_PASSWORDS);
        return;
    }
    eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::SHOW_NEW_CARD, password));
    currentResult = std::make_shared<GameplayPasswordResult>(password->text);
    if (const auto session = gameComponents->TryGet<GameplaySessionResult>()) {
        // The list shares the object with currentResult, so the outcome written later by Answer()
        // shows there too. A card still open when time ends stays in the list.
        session->results.push_back(currentResult);
    }
    // The state may have been left while the card went up.
    if (!IsActive()) return;
    // A phone that is tilted on entry cannot answer yet: OnUpdate first has to see it on the
    // forehead. Otherwise the card would be answered by the way the phone happened to lie.
    allowGuessing = OnForehead(orientation);
    Listen(DebugEvent::SET_PASSWORD_CORRECT, Bind(this, &GameplayShowCardState::OnSetCorrect));
    Listen(DebugEvent::SET_PASSWORD_PASSED, Bind(this, &GameplayShowCardState::OnSetPassed));
}

void GameplayShowCardState::OnUpdate() {
    if (!IsLive() || !password) return;
    // On the forehead, then face down: the first reading sets allowGuessing, the second answers
    // correct. Face up passes the card.
    switch (orientation ? orientation->Orientation() : DeviceOrientation::Unknown) {
        case DeviceOrientation::LandscapeLeft: allowGuessing = true; break;
        case DeviceOrientation::FaceUp: Answer(false); break;
        case DeviceOrientation::FaceDown: Answer(true); break;
        default: break;
    }
}

void GameplayShowCardState::Answer(bool correct) {
    if (!IsLive() || !allowGuessing || !password || !currentResult) return;
    gameComponents->Get<SoundManager>()->PlaySound(correct ? SoundID::CardCorrect : SoundID::CardPass);
    // Stored before the event and the move, so that listeners and the next GetNext() see the
    // outcome.
    currentResult->isCorrect = correct;
    eventDispatcher->Dispatch(
        GameplayEvent(correct ? GameplayEvent::PASSWORD_CORRECT : GameplayEvent::PASSWORD_PASSED, password));
    onCardResolved->Perform();
}

void GameplayShowCardState::OnLeave() {
    password = nullptr;
    allowGuessing = false;
}

// ---- TIMES UP

GameplayTimesUpState::GameplayTimesUpState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : GameplaySubState(machine, "TIMES UP", std::move(gameComponents)) {}

void GameplayTimesUpState::OnEnter() {
    GameplaySubState::OnEnter();
    // Armed before the events, so that a Clean() they bring about finds the call and can cancel
    // it.
    delayedCall.SetAction(Delayed::Call(HOLD_SECONDS, Bind(this, &GameplayTimesUpState::OnHold)));
    // GameplayState answers by filling in the replay fields of the result, which SHOW RESULTS
    // hands to the screen later.
    eventDispatcher->Dispatch(GameplayEvent::TIMES_UP);
    if (!IsActive()) return;
    eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::SHOW_NEW_CARD, TextCard(Texts(gameComponents).timesUp)));
    if (!IsActive()) return;
    Listen(DeckEvent::HIDE_CARDS, Bind(this, &GameplayTimesUpState::Clean));
}

void GameplayTimesUpState::OnHold() {
    delayedCall.Cleanup();
    if (IsLive()) onComplete->Perform();
}

void GameplayTimesUpState::Clean() {
    delayedCall.CancelAction();
    Quiet();
}

// ---- SHOW RESULTS

GameplayShowResultsState::GameplayShowResultsState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : GameplaySubState(machine, "SHOW RESULTS", std::move(gameComponents)) {}

void GameplayShowResultsState::OnEnter() {
    GameplaySubState::OnEnter();
    Listen(GameplayEvent::BACK_TO_MAIN_MENU, Bind(this, &GameplayShowResultsState::Clean));
    Listen(GameplayEvent::RESTART_LEVEL, Bind(this, &GameplayShowResultsState::OnRestartLevel));
    Listen(GameplayEvent::CAMERA_PERMISSION_GRANTED, Bind(this, &GameplayShowResultsState::OnPermissionGranted));
    const auto session = gameComponents->TryGet<GameplaySessionResult>();
    eventDispatcher->Dispatch(GameplayEvent(GameplayEvent::SHOW_RESULT_SCREEN, session.Lock()));
}

void GameplayShowResultsState::Clean() { Quiet(); }

void GameplayShowResultsState::OnRestartLevel() {
    ResetCards(gameComponents);
    // Emptied, not replaced, because GameplayState holds the same object for the whole visit.
    if (const auto session = gameComponents->TryGet<GameplaySessionResult>()) session->Clear();
    onRestartLevel->Perform();
}

void GameplayShowResultsState::OnPermissionGranted() {
    ResetCards(gameComponents);
    if (const auto session = gameComponents->TryGet<GameplaySessionResult>()) session->Clear();
    // Wired only for a photo event, so it may be null.
    if (onGainPermission) onGainPermission->Perform();
}

// ---- the machine

GameplayStateStateMachine::GameplayStateStateMachine(const Ref<GameComponents>& components, bool hasPermissions,
                                                     const std::shared_ptr<DeckData>& deck) {
    name = "GameplayStateStateMachine";
    startLevelState = Add<GameplayStartLevelState>(components);
    askForPermissionsState = Add<GameplayAskCameraPermissionsState>(components);
    jarnickState = Add<GameplayJarnickState>(components);
    initSetPositionState = Add<GameplaySetPositionState>("ADJUST POSITION", components);
    countdownState = Add<GameplayCountdownState>(components);
    showCardState = Add<GameplayShowCardState>(components);
    restorePositionState = Add<GameplaySetPositionState>("RESTORE POSITION", components);
    showResultState = Add<GameplayShowResultsState>(components);
    timeUpState = Add<GameplayTimesUpState>(components);

    const bool photoEvent = deck && deck->isChristmasSpecial();
    startLevelState->onLevelStarted = startLevelState->AddTransition(initSetPositionState);
    askForPermissionsState->onStartLevel =
        askForPermissionsState->AddTransition(photoEvent ? Ref<State>(jarnickState) : Ref<State>(initSetPositionState));
    jarnickState->onStartLevel = jarnickState->AddTransition(initSetPositionState);
    initSetPositionState->onPositionSet = initSetPositionState->AddTransition(countdownState);
    countdownState->onCountdownComplete = countdownState->AddTransition(showCardState);
    showCardState->onCardResolved = showCardState->AddTransition(restorePositionState);
    showCardState->onTimeOff = showCardState->AddTransition(timeUpState);
    restorePositionState->onPositionSet = restorePositionState->AddTransition(showCardState);
    restorePositionState->onTimeOff = restorePositionState->AddTransition(timeUpState);
    timeUpState->onComplete = timeUpState->AddTransition(showResultState);
    // A restart skips the opening screens and goes straight to the forehead position.
    showResultState->onRestartLevel = showResultState->AddTransition(initSetPositionState);
    if (photoEvent) showResultState->onGainPermission = showResultState->AddTransition(jarnickState);

    // The permission screen opens the round only where the device can capture. One that cannot
    // starts at the event screen or START LEVEL, without asking.
    if (!hasPermissions && AndroidUtils::IsCameraCaptureCompatible()) {
        startingState = askForPermissionsState;
    } else if (photoEvent) {
        startingState = jarnickState;
        jarnickState->showsInitialCardWhenSkipped = true;
    } else {
        startingState = startLevelState;
    }
}

// Only the current state is cleaned; one without ICleanableState is left as it is.
void GameplayStateStateMachine::Clean() {
    if (const auto cleanable = CurrentState().As<ICleanableState>()) cleanable->Clean();
}

}  // namespace Brisko
