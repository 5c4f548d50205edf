/*
 * Plays one shared round on screen, from the role card through the countdown and the words to the
 * dealt results. `Init` fetches the services, `Reset` loads the role, first word and time, and
 * `StartGame` relies on both. The guesser's button presses go through the session, while a clue
 * giver's screen is driven by the session's messages and pulses; both meet in `ShowAnswer`.
 * Several signals can end the round, and the first to reach `OnGameOver` decides which results are
 * shown. `OnGameplayEnd` fires after the results once the session has moved on, or at once when
 * the meeting is lost mid-round.
 */
#include "liveshare/live_share_gameplay_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "framework/core/event_dispatcher.h"
#include "framework/ui/sound/sound_manager.h"
#include "liveshare/live_share_game.h"
#include "product/brisko_local_data.h"
#include "product/generic_popups.h"
#include "product/localization_strings.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {
namespace {

// Seconds.
constexpr float introTime = 3;
constexpr float answerTime = 1;
// Counted from the moment a card has fully slid in, so a press meant for the previous word does
// not answer the new one.
constexpr float buttonsDelay = 1;
constexpr float lowTime = 10;
constexpr float timesUpTime = 2;
constexpr float firstResultDelay = 0.5f;
// An upper bound for the whole deal, shared out among the cards; short lists finish sooner.
constexpr float allResultsTime = 10;
constexpr float lastResultTime = 2;

// The first card lies straight and each further one turns by this much, so the fifth is at -20
// degrees.
constexpr float fanDegreesPerCard = -5;
constexpr int countDownFrom = 3;  // one number a second

}  // namespace

void LiveShareGameplayController::Init() {
    liveShareGame = gameComponents->Get<Ostrel::LiveShareGame>();
    soundManager = gameComponents->Get<SoundManager>();
    eventDispatcher = gameComponents->Get<IEventDispatcher>();
}

// Both phrases start as the first word, so a pulse that still carries that word is not taken for a
// missed answer.
void LiveShareGameplayController::Reset(bool isGuesser, const Ostrel::NewWordData& newWord) {
    isPlayerGuesser = isGuesser;
    lastPhrase = currentPhrase = newWord.newWord;
    timeLeft = newWord.timeRemaining;
    newGameReady = gameEnded = meetingLost = resultsShown = false;
    ShowButtons(true);
    bgOverlay->SetActive(isGuesser);
}

void LiveShareGameplayController::StartGame() {
    Listen();
    ShowButtons(false);
    eventDispatcher->Dispatch(UIEvent::DEACTIVATE_PARTICLES);
    resultText->Owner()->SetActive(false);
    answers.clear();
    seen.clear();
    const char* role = isPlayerGuesser ? "It's your turn to guess!" : "You're giving clues this round!";
    cardsController->SlideInNewCard(role, CardColor::Blue, isPlayerGuesser, false);
    soundManager->PlaySound(SoundID::InstructionCard);
    StartRoutine(CountDown());
    // Out of a party there is no round to wait for; in one, the session's next step tells.
    if (liveShareGame->State() == Ostrel::LiveShareState::NOT_IN_PARTY) OnSessionState(liveShareGame->State());
}

// A round cut off here does not set `newGameReady`, even if the session is already past its game
// over; `ShowResults` reads the state again after the deal and makes up for it.
void LiveShareGameplayController::OnSessionState(Ostrel::LiveShareState state) {
    using enum Ostrel::LiveShareState;
    if (state == GAME_ACTIVE) return;
    if (!gameEnded) {
        Log::Info("The live-share round ends on screen: the session is {0}.", EnumName(state));
        return OnGameOver(AnswersSoFar(), false);
    }
    if (state == GAME_OVER) return;
    newGameReady = true;
    EndWhenDone();
}

Ostrel::GameResults LiveShareGameplayController::AnswersSoFar() const {
    Ostrel::GameResults results = liveShareGame->GetGameResults();
    // The longer record wins, and the session's on a tie. With 3 answers in the session's lists
    // and 4 seen here, the lists are rebuilt from `seen`, green as correct and the rest as passed.
    if (results.correctWords.size() + results.passedWords.size() >= seen.size()) return results;
    results = {};
    for (const auto& answer : seen) {
        (answer.Color == CardColor::Green ? results.correctWords : results.passedWords).push_back(answer.Answer);
    }
    return results;
}

void LiveShareGameplayController::Listen() {
    round = std::make_shared<Object>();
    liveShareGame->MessageCorrectOrPass += Bind(round, [this](bool correct, const Ostrel::NewWordData& next) {
        // The guesser's own answer was already shown by `OnAnswerClicked`; showing it here too
        // would enter it in `seen` twice.
        if (!isPlayerGuesser) ShowAnswer(correct, next);
    });
    liveShareGame->MessageGameOver +=
        Bind(round, [this](const auto& results, bool exited) { OnGameOver(results, exited); });
    liveShareGame->MessageGuesserPulse += Bind(round, [this](const Ostrel::GuesserPulse& pulse) { OnPulse(pulse); });
    liveShareGame->MessageNewGame += Bind(round, [this](bool, const Ostrel::TextList&, bool guesserExited) {
        if (guesserExited) ShowGuesserLeftPopup();
        newGameReady = true;
        EndWhenDone();
    });
    liveShareGame->MessageStateChanged += Bind(round, [this](Ostrel::LiveShareState state) { OnSessionState(state); });
    greenButton->onClick += Bind(round, [this] { OnAnswerClicked(true); });
    yellowButton->onClick += Bind(round, [this] { OnAnswerClicked(false); });
    eventDispatcher->Register(NetworkEvent::NETWORK_DISCONNECTED, Bind(round, [this] { OnNetworkDisconnected(); }));
    eventDispatcher->Register(LiveShareEvent::LIVE_SHARE_DISCONNECTED_ACKNOWLEDGED, Bind(round, [this] {
                                  meetingLost = true;
                                  // In mid-round the screen closes without results; once the game
                                  // has ended, the results are still dealt to the end first.
                                  if (!gameEnded) return OnGameplayEnd();
                                  EndWhenDone();
                              }));
}

void LiveShareGameplayController::OnDisable() {
    round = nullptr;
    CancelInvoke();
    StopLowTimeSound();
    if (resultsAnchor) resultsAnchor->Destroy();
}

// The role card stays for 3 seconds, then 3, 2 and 1 take a second each, so the session's clock is
// asked to start about 6 seconds in.
Routine LiveShareGameplayController::CountDown() {
    countDownActive = true;
    co_await WaitSeconds(introTime);
    SetButtonsInteractable(false);
    for (int number = countDownFrom; number > 0; --number) {
        cardsController->SetTextToActiveCard(std::to_string(number));
        soundManager->PlaySound(SoundID::Countdown);
        co_await WaitSeconds(1);
    }
    liveShareGame->StartGameAfterAnimation();
    // Subscribed only now, so the role card does not enable the buttons, while each word card that
    // slides in during this round does.
    cardsController->OnCardFullySlideIn +=
        Bind(round, [this] { Invoke(Bind(this, [this] { SetButtonsInteractable(true); }), buttonsDelay); });
    countDownActive = false;
    ShowButtons(true);
    ShowNextWord();
    co_await RunClock();
}

// Only a local display clock: `ShowAnswer` overwrites `timeLeft` with the session's value at each
// answer. Reaching zero stops the ticking and further words, but the round ends only through
// `OnGameOver`.
Routine LiveShareGameplayController::RunClock() {
    while (timeLeft > 0) {
        // The null check keeps a single loop playing, though the condition holds on every tick of
        // the last 10 seconds.
        if (timeLeft <= lowTime && !timerLoopSound)
            timerLoopSound = soundManager->PlaySound(SoundID::TimeLowLoop, true);
        cardsController->UpdateTimerOnActiveCard(SaturateTo(timeLeft));
        co_await WaitSeconds(1);
        timeLeft -= 1;
    }
}

void LiveShareGameplayController::ShowNextWord() {
    if (timeLeft <= 0) return;
    // For the second after an answer, `lastPhrase` is still the answered word while
    // `currentPhrase` is already the next; here they become equal again.
    lastPhrase = currentPhrase;
    soundManager->PlaySound(SoundID::CardNew);
    cardsController->SlideInNewCard(lastPhrase, CardColor::Blue, isPlayerGuesser, true);
}

void LiveShareGameplayController::OnAnswerClicked(bool correct) {
    if (!isPlayerGuesser || countDownActive) return;
    const auto next = correct ? liveShareGame->Correct() : liveShareGame->Pass();
    // The session gives no word unless this device is the guesser of a running round, and then the
    // card stays as it is.
    if (!next) return;
    // Blocks a second press until the next card has slid in and `buttonsDelay` has passed.
    SetButtonsInteractable(false);
    ShowAnswer(correct, *next);
}

void LiveShareGameplayController::ShowAnswer(bool correct, const Ostrel::NewWordData& next) {
    // An answer arriving late must not repaint the "Time's up!" card or schedule another word.
    if (gameEnded) return;
    timeLeft = next.timeRemaining;
    currentPhrase = next.newWord;
    ShowOnActiveCard(lastPhrase, correct ? CardColor::Green : CardColor::Yellow);
    seen.push_back({lastPhrase, correct ? CardColor::Green : CardColor::Yellow});
    soundManager->PlaySound(correct ? SoundID::SharePlayCorrect : SoundID::CardPass);
    Invoke(Bind(this, &LiveShareGameplayController::ShowNextWord), answerTime);
    if (!isPlayerGuesser) Trace::Mark("answer", correct ? "shown CORRECT" : "shown PASS");
}

void LiveShareGameplayController::ShowOnActiveCard(const std::string& text, CardColor color) {
    cardsController->StopTimerUpdate();
    cardsController->SetTextToActiveCard(text);
    cardsController->SetColorToActiveCard(color);
}

void LiveShareGameplayController::OnPulse(const Ostrel::GuesserPulse& pulse) {
    if (pulse.state == Ostrel::LiveShareState::GAME_NOT_STARTED) newGameReady = true;
    if (pulse.state != Ostrel::LiveShareState::GAME_ACTIVE) {
        OnGameOver({pulse.correctWords, pulse.passedWords}, false);
        return EndWhenDone();
    }
    // Another word means that an answer was missed.
    if (pulse.currentWord == currentPhrase) return;
    // With "apple" on the card and a pulse naming "pear", "apple" turns green if the guesser's
    // correct list has it, otherwise yellow. However many answers were missed, only this one
    // enters `seen`; `AnswersSoFar` then prefers the session's longer lists.
    ShowAnswer(std::ranges::count(pulse.correctWords, lastPhrase) > 0, {pulse.currentWord, pulse.timeRemaining});
}

void LiveShareGameplayController::OnGameOver(const Ostrel::GameResults& results, bool guesserExited) {
    // Later calls change nothing, so messages, pulses and state changes may all report the same
    // end.
    if (std::exchange(gameEnded, true)) return;
    if (guesserExited) ShowGuesserLeftPopup();
    // Must come before `ShowResults` starts, or it would be stopped too. Cancelling the invokes
    // drops a pending `ShowNextWord`, whose card would replace "Time's up!".
    StopAllRoutines();
    CancelInvoke();
    StopLowTimeSound();
    // Correct words go in first, so the deal shows all greens before the yellows rather than the
    // order of play.
    for (const auto& word : results.correctWords) answers.push_back({word, CardColor::Green});
    for (const auto& word : results.passedWords) answers.push_back({word, CardColor::Yellow});
    ShowButtons(false);
    ShowOnActiveCard("Time's up!", CardColor::Red);
    soundManager->PlaySound(SoundID::RoundEndBuzzer);
    StartRoutine(ShowResults());
}

Routine LiveShareGameplayController::ShowResults() {
    co_await WaitSeconds(timesUpTime);
    cardsController->HideActiveCard();
    const auto guessed =
        static_cast<int>(std::ranges::count(answers, CardColor::Green, &AnswerWithCardColorStruct::Color));
    gameComponents->Get<BriskoLocalData>()->SetLiveShareLastNumberOfGuessedCards(guessed);
    resultText->text =
        Format(isPlayerGuesser ? "YOU GUESSED {0} {1}!" : "{0} {1} CORRECT!", guessed, guessed == 1 ? "WORD" : "WORDS");
    resultText->Owner()->SetActive(true);

    co_await WaitSeconds(firstResultDelay);
    resultsAnchor = SceneObject::Create("Results", Owner());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        DealResultCard(answers[i], static_cast<int>(i));
        // 20 answers get 0.5 seconds each and 4 get the full second. With no answers the loop body
        // never runs, so nothing is divided by zero.
        co_await WaitSeconds(std::min(allResultsTime / static_cast<float>(answers.size()), 1.0f));
    }
    co_await WaitSeconds(lastResultTime);
    resultsShown = true;
    // The session may have gone on while the results were dealt; then nothing more will tell.
    if (liveShareGame->State() != Ostrel::LiveShareState::GAME_OVER) newGameReady = true;
    EndWhenDone();
}

// Called from each event that could complete the pair of conditions, since the results and the
// session may finish in either order.
void LiveShareGameplayController::EndWhenDone() {
    if (!resultsShown || !(newGameReady || meetingLost)) return;
    // Cleared before the callback, so a further signal cannot end the same round twice.
    resultsShown = false;
    OnGameplayEnd();
}

void LiveShareGameplayController::DealResultCard(const AnswerWithCardColorStruct& answer, int index) {
    const auto card = resultCard.Instantiate(resultsAnchor);
    card->SetCardColor(answer.Color);
    card->SetTextOnCard(answer.Answer);
    card->Owner()->SetLocalEulerAngles({0, 0, fanDegreesPerCard * static_cast<float>(index)});
    card->ShowCard();
    soundManager->PlaySound(answer.Color == CardColor::Green ? SoundID::SharePlayCorrect
                                                             : SoundID::SharePlayPassCallout);
}

void LiveShareGameplayController::ShowButtons(bool visible) {
    // Clue givers never see the buttons, whatever is asked for.
    for (const auto& button : {greenButton, yellowButton}) button->Owner()->SetActive(visible && isPlayerGuesser);
}

void LiveShareGameplayController::SetButtonsInteractable(bool interactable) {
    greenButton->interactable = yellowButton->interactable = interactable;
}

void LiveShareGameplayController::StopLowTimeSound() {
    // Emptying the field also lets `RunClock` start the loop again in a later round.
    if (const auto sound = std::exchange(timerLoopSound, nullptr)) sound->Stop();
}

void LiveShareGameplayController::ShowGuesserLeftPopup() {
    ShowOKPopup(gameComponents->Components(), PopupList::GenericInfoPopup, "",
                "The Guesser left early. A new Guesser will be selected for the next game.", "OK");
}

void LiveShareGameplayController::OnNetworkDisconnected() {
    // A popup already open is left alone, and the round itself goes on either way.
    if (IsPopupOpen(gameComponents->Components())) return;
    const ILocalizationStrings& texts = LocalizationStrings::English();
    ShowOKPopup(gameComponents->Components(), PopupList::LiveShareInternetConnectionLost, texts.noInternetTitle,
                texts.noInternetLiveShareMessage, texts.liveShareNoInternetOK);
}

}  // namespace Brisko
