/*
 * Drives a live-share game by hand from a developer scene and logs what happens. Button handlers
 * call liveShareGame and report its result, while the Handle methods receive the messages it
 * raises about the party, the other players and the round. Both routes write the same state: the
 * current word, the time left, the role shown and the list of decks. Update polls the game's
 * state, may join a party by itself, and runs the countdown pause and the round clock while a game
 * is active.
 */
#include "tools/liveshare/test_live_share_game.h"

#include <cmath>

#include "engine/base/culture.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "liveshare/live_share_game.h"
#include "tools/liveshare/deck_chooser.h"
#include "tools/liveshare/output_log.h"

namespace Brisko {
namespace {

using Ostrel::LiveShareState;
using Ostrel::ResultCode;
using Self = TestLiveShareGame;

// At 60 frames a second this refreshes the state texts four times a second.
constexpr int framesPerRefresh = 15;
constexpr float countdownPause = 2;  // seconds
constexpr std::size_t shownIdLength = 5;
constexpr std::size_t playersWorthAWarning = 5;

void Say(const std::string& message) { OutputLog::OutputDebugMessage(message); }

std::string Joined(const Ostrel::TextList& items) {
    std::string text;
    // The separator goes before an item once there is text, so "bear" and "whale" give "bear,
    // whale" with no comma at the end.
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::string Tail(const std::string& id) {
    // Only the end of a long id is logged: "abcdefgh" becomes "defgh", and an id of five
    // characters or fewer stays whole.
    return id.size() > shownIdLength ? id.substr(id.size() - shownIdLength) : id;
}

const Ostrel::TextList testWords = {"bear",      "whale",   "coyote",   "wolf",    "lion",     "raccoon", "elephant",
                                    "crocodile", "dolphin", "squirrel", "snake",   "kangaroo", "hippo",   "fox",
                                    "panda",     "monkey",  "zebra",    "meerkat", "otter",    "rabbit"};

}  // namespace

void TestLiveShareGame::OnFirstFrame() {
    BindControls();
    timeLeft->SetText("80");
    // The field and timeAtStart are set as a pair, since StartGame is given the number and not the
    // text.
    timeAtStart = 80;
    Subscribe();
}

void TestLiveShareGame::BindControls() {
    connectLiveShare->onClick += Bind(this, &Self::OnConnectClicked);
    startParty->onClick += Bind(this, &Self::OnStartPartyClicked);
    joinParty->onClick += Bind(this, &Self::JoinParty);
    autoJoinPartyToggle->onValueChanged += Bind(this, &Self::OnAutoJoinChanged);
    // The change handler only hears of later changes, so the toggle's initial position is applied
    // here: the join button works only while automatic joining is off.
    joinParty->interactable = !autoJoinPartyToggle->IsOn();
    timeLeft->onEndEdit += Bind(this, &Self::OnRoundLengthEdited);
    startGame->onClick += Bind(this, &Self::OnStartGameClicked);
    correct->onClick += Bind(this, [this] { OnAnswerClicked(true); });
    pass->onClick += Bind(this, [this] { OnAnswerClicked(false); });
    emoji->onClick += Bind(this, [this] { SendEmoji("smileyFaceEmojiId"); });
    status->onClick += Bind(this, &Self::OnStatusClicked);
    lsStatus->onClick += Bind(this, &Self::OnMeetingStatusClicked);
    json->onClick += Bind(this, [this] { liveShareGame->SendTestJson(); });
}

void TestLiveShareGame::Subscribe() {
    // A second call would attach the handlers twice and make each message be handled twice.
    if (!subscriptions.empty()) return;
    // Attaches a handler and records, under its name, how to detach it again with an equal
    // binding. The list is captured by reference and belongs to liveShareGame, so the recorded
    // step may run only while that object lives.
    const auto add = [this](const char* handler, auto& list, auto method) {
        list += Bind(this, method);
        subscriptions.push_back({handler, [this, &list, method] { list -= Bind(this, method); }});
    };
    auto& game = *liveShareGame;
    add("HandlePartyStarted", game.MessageStartedParty, &Self::HandlePartyStarted);
    add("HandleJoinedParty", game.MessageJoinedParty, &Self::HandleJoinedParty);
    add("HandleUpdateDecks", game.MessageUpdateDecks, &Self::HandleUpdateDecks);
    add("HandleEmojiOrDeck", game.MessageEmojiOrDeck, &Self::HandleEmojiOrDeck);
    add("HandleStartedGame", game.MessageStartedGame, &Self::HandleStartedGame);
    add("HandleStartedGameAfterAnimation", game.MessageStartedGameAfterAnimation,
        &Self::HandleStartedGameAfterAnimation);
    add("HandleCorrectPass", game.MessageCorrectOrPass, &Self::HandleCorrectPass);
    add("HandleGameOver", game.MessageGameOver, &Self::HandleGameOver);
    add("HandleNewGame", game.MessageNewGame, &Self::HandleNewGame);
    add("HandleSetToClueGiver", game.MessageSetToClueGiver, &Self::HandleSetToClueGiver);
    add("HandleGuesserPulse", game.MessageGuesserPulse, &Self::HandleGuesserPulse);
}

void TestLiveShareGame::OnDestroy() {
    for (const auto& [handler, unsubscribe] : subscriptions) {
        Log::Info("TestLiveShareGame.OnDestroy: unsubscribing {0}", handler);
        // At scene teardown the game object may be gone first, and its message lists with it; then
        // there is nothing left to detach from.
        if (liveShareGame) unsubscribe();
    }
    subscriptions.clear();
}

void TestLiveShareGame::Update() {
    const LiveShareState state = liveShareGame->State();
    // The texts and the automatic join run on every fifteenth frame only, while the clocks further
    // down need every frame of an active game.
    const bool refresh = Time::FrameCount() % framesPerRefresh == 0;
    if (refresh) {
        currentState = state;
        stateText->text = EnumName(state);
    }
    if (state != LiveShareState::GAME_ACTIVE) {
        if (!refresh) return;
        const int meetingStatus = liveShareGame->GetLiveShareMeetingStatus();
        lsStatusText->text = Format("LiveShareStatus = {0}", meetingStatus);
        // Joining by itself needs all of these at once: no party entered yet, a meeting that
        // reports a running party, the toggle on, no earlier attempt, and a screen that does not
        // show the guesser's role.
        if (state == LiveShareState::NOT_IN_PARTY && meetingStatus == Ostrel::MeetingStatus::partyRunning &&
            autoJoinPartyToggle->IsOn() && !partyAutoJoined && !isGuesserUI) {
            Say("LS Status=2. Attempting to auto join party.");
            // Set before the attempt and whatever its result, so a failed join is not repeated at
            // each refresh. Disconnecting or moving the toggle allows another try.
            partyAutoJoined = true;
            JoinParty();
        }
        return;
    }
    const float dt = Time::DeltaTime();
    if (timerIsRunningAnimation) {
        timeRemainingAnimation -= dt;
        // The round clock stands still until the pause is over.
        if (timeRemainingAnimation > 0) return;
        timerIsRunningAnimation = false;
        // This side started the round, so it tells the game that the pause has ended; for rounds
        // started elsewhere HandleStartedGameAfterAnimation starts the clock.
        liveShareGame->StartGameAfterAnimation();
        timerIsRunning = true;
        Say("Game started after simulated countdown pause.");
    } else if (timerIsRunning) {
        timeRemaining -= dt;
        if (timeRemaining <= 0) {
            counter->text = "0";
            timerIsRunning = false;
            return;
        }
        // Rounding up keeps a second on screen until it is used up: 79.2 shows 80, and 0.3 still
        // shows 1. The text is written only when the number changes.
        if (const int shown = static_cast<int>(std::ceil(timeRemaining)); shown != displayTime) {
            displayTime = shown;
            counter->text = std::to_string(shown);
        }
    }
}

void TestLiveShareGame::OnConnectClicked() {
    // One button does both jobs, and meetingJoined decides which.
    if (meetingJoined) {
        liveShareGame->DisconnectLiveShareMeeting();
        SetConnectedLook(false);
        partyAutoJoined = false;
        return Say("Live Share Meeting Disconnected");
    }
    if (!liveShareGame->ConnectLiveShareMeeting()) return Say("Live Share Meeting NOT Connected");
    SetConnectedLook(true);
    Say("Live Share Meeting Connected");
}

void TestLiveShareGame::SetConnectedLook(bool joined) {
    meetingJoined = joined;
    connectLiveShareButtonText->text = joined ? "Disconnect LS" : "Connect LS";
}

void TestLiveShareGame::OnStartPartyClicked() {
    const Ostrel::TextList decks = {"P1 Deck: Movies", "P1 Deck: Superstars", "P1 Deck: WildAnimals"};
    ReportPartyEntered(liveShareGame->StartParty(decks), decks, true, "Started");
}

void TestLiveShareGame::JoinParty() {
    // Draws 0 and 1 offer deck names that DeckChooser has no cover for, which exercises its
    // fallback picture; other draws offer two that it knows.
    const int draw = Random::Range(0, 4);
    const Ostrel::TextList decks = draw == 0   ? Ostrel::TextList{"PX Deck: Stuff", "PX Deck: Things"}
                                   : draw == 1 ? Ostrel::TextList{"PX Deck: Items"}
                                               : Ostrel::TextList{"P2 Deck: BucketList", "P2 Deck: GoodNews"};
    ReportPartyEntered(liveShareGame->JoinParty(decks), decks, false, "Joined");
}

// Shared ending of starting and joining a party. The callers pass the result of a call already
// made, so the state logged on failure is the one after the attempt, and on failure neither the
// role nor the decks change.
void TestLiveShareGame::ReportPartyEntered(ResultCode result, const Ostrel::TextList& decks, bool isGuesser,
                                           std::string_view step) {
    if (result != ResultCode::SUCCESS) {
        return Say(
            Format("Party NOT {0}. State:{1}, Error:{2}", step, EnumName(liveShareGame->State()), EnumName(result)));
    }
    ShowRole(isGuesser);
    MergeDeckIds(decks);
    // Entering a party also marks the meeting as joined, so the next click on the connect button
    // disconnects.
    SetConnectedLook(true);
    Say(Format("Party {0}!", step));
}

void TestLiveShareGame::OnAutoJoinChanged(bool isOn) {
    joinParty->interactable = !isOn;
    // Either direction of the toggle permits a new automatic attempt, even after one was made in
    // this meeting.
    partyAutoJoined = false;
}

void TestLiveShareGame::OnRoundLengthEdited(const std::string& text) {
    const auto parsed = Culture::Invariant().ParseInt(text);
    // A number is forced into the range from 1 to longestRound, so "0" becomes 1, while text that
    // is no whole number gives 0. The field is then rewritten to show the value that will be used.
    timeAtStart = parsed ? std::clamp(*parsed, 1, longestRound) : 0;
    timeLeft->SetText(std::to_string(timeAtStart));
}

void TestLiveShareGame::OnStartGameClicked() {
    const std::string deckId = deckDropdown->ChosenText();
    const auto started = liveShareGame->StartGame(deckId, testWords, timeAtStart);
    switch (started.resultCode) {
        case ResultCode::SUCCESS:
            Say("GAME STARTED WITH DECK: " + deckId);
            // The first word and its time are read only in this case, where the start succeeded.
            currentWord = started.newWordData->newWord;
            timeRemaining = started.newWordData->timeRemaining;
            Say(Format("Time remaining: {0}", timeRemaining));
            Say("First word: " + currentWord);
            return StartCountdownPause();
        case ResultCode::NOT_CONNECTED: return Say("Party must be started before starting game.");
        case ResultCode::WRONG_STATE:
            return Say(Format("Cannot start game in state:{0}. State must be GAME_NOT_STARTED.",
                              EnumName(liveShareGame->State())));
        case ResultCode::NOT_GUESSER: return Say("Only the Guesser can start a game.");
        case ResultCode::NOT_ENOUGH_PLAYERS: return Say("There must be two or more players to start a game.");
        default: return Say("Not started. Tap 'Start a Party!' and ensure you are the Guesser.");
    }
}

void TestLiveShareGame::StartCountdownPause() {
    timeRemainingAnimation = countdownPause;
    timerIsRunningAnimation = true;
    // No real count is negative, so the first tick of the round clock is sure to write the
    // counter.
    displayTime = -1;
    Say("PAUSE to simulate countdown...");
}

void TestLiveShareGame::OnAnswerClicked(bool correctAnswer) {
    // The two answer buttons serve both roles: the guesser's click moves the game on, while a clue
    // giver's click only sends an emoji as a hint.
    if (!liveShareGame->GetLiveShareStatus().isGuesser)
        return SendEmoji(correctAnswer ? "CorrectEmojiId" : "PassEmojiId");
    const auto next = correctAnswer ? liveShareGame->Correct() : liveShareGame->Pass();
    // Without a next word nothing was answered, so the current word and the time stay as they
    // were.
    if (!next) return Say("Game not active or player not Guesser.");
    ShowAnswer(correctAnswer, *next, next->timeRemaining);
}

void TestLiveShareGame::ShowAnswer(bool correctAnswer, const Ostrel::NewWordData& word, float timeBefore) {
    // The line is logged before the fields change, because currentWord still holds the word that
    // was just answered.
    Say(Format("'{0}': {1}, new word: {2}, Time remaining: {3}", currentWord, correctAnswer ? "Correct" : "Passed",
               word.newWord, timeBefore));
    currentWord = word.newWord;
    timeRemaining = word.timeRemaining;
}

void TestLiveShareGame::SendEmoji(const std::string& id) {
    Say(liveShareGame->SendEmojiOrDeckSuggestion(id) ? "Sent emoji or deck id: " + id
                                                     : "Can't do this without starting a party first.");
}

void TestLiveShareGame::OnStatusClicked() {
    const Ostrel::LiveShareStatus snapshot = liveShareGame->GetLiveShareStatus();
    std::string message = "LiveShareState:: " + std::string(EnumName(snapshot.state));
    // Role and ids are added only for someone in a party; otherwise the message is the state
    // alone.
    if (snapshot.state != LiveShareState::NOT_IN_PARTY) {
        message += Format("\nisGuesser: {0}", snapshot.isGuesser ? "True" : "False");
        message += "\nuid: " + Tail(snapshot.uid);
        message += "\nguessers: ";
        for (const auto& id : snapshot.guessers) message += Tail(id) + " ";
        message += "\nplayers: ";
        for (const auto& id : snapshot.players) message += Tail(id) + " ";
    }
    Say(message);
    Say(Format("Other:{0}", liveShareGame->GetOther()));
}

void TestLiveShareGame::OnMeetingStatusClicked() {
    const int meetingStatus = liveShareGame->GetLiveShareMeetingStatus();
    lsStatusText->text = Format("LiveShareStatus = {0}", meetingStatus);
    Say(Format("GetLSStatus:{0}", meetingStatus));
}

void TestLiveShareGame::HandlePartyStarted(bool isGuesser, const Ostrel::TextList& deckIds, DateTime time) {
    Say("Deck Ids provided: " + Joined(deckIds));
    Say(Format("Party started at: {0}, Role: {1}", time.ToString(), isGuesser ? "Guesser" : "Clue Giver"));
    ShowRole(isGuesser);
    MergeDeckIds(deckIds);
}

void TestLiveShareGame::HandleJoinedParty(const Ostrel::TextList& deckIds) {
    Say("Player joined. Game decks:" + Joined(deckIds));
    MergeDeckIds(deckIds);
}

void TestLiveShareGame::HandleUpdateDecks(const Ostrel::TextList& deckIds) {
    Say("Received updated decks from Guesser. Game decks:" + Joined(deckIds));
    MergeDeckIds(deckIds);
}

void TestLiveShareGame::HandleEmojiOrDeck(const std::string& id) { Say("Received emoji or deck id: " + id); }

void TestLiveShareGame::HandleStartedGame(const std::string& deckId, const Ostrel::NewWordData& word) {
    // Another player started this round. Its word and time are stored, but the clock waits for
    // HandleStartedGameAfterAnimation, which brings the time afresh.
    currentWord = word.newWord;
    timeRemaining = word.timeRemaining;
    Say("Deck ID: " + deckId);
    Say(Format("Time remaining: {0}", timeRemaining));
    Say("First word: " + currentWord);
    Say("PAUSE to simulate countdown...");
}

void TestLiveShareGame::HandleStartedGameAfterAnimation(float time) {
    timeRemaining = time;
    timerIsRunning = true;
    Say("Game started after simulated countdown pause.");
}

void TestLiveShareGame::HandleCorrectPass(bool correctAnswer, const Ostrel::NewWordData& word) {
    // The local clock's value is passed as the time before the answer; ShowAnswer then replaces it
    // with the time that came with the new word.
    ShowAnswer(correctAnswer, word, timeRemaining);
}

void TestLiveShareGame::HandleGameOver(const Ostrel::GameResults& results, bool guesserExited) {
    if (guesserExited) Say("GUESSER EXITED - GO DIRECTLY TO GAME OVER");
    Say("Time has run out! Game Over.");
    Say("Correct words: " + Joined(results.correctWords));
    Say("Passed words: " + Joined(results.passedWords));
}

void TestLiveShareGame::HandleNewGame(bool isGuesser, const Ostrel::TextList& deckIds, bool guesserExited) {
    // The players' exit is reported first, then the new role and decks are applied just as after
    // entering a party.
    if (guesserExited) Say("GUESSER EXITED - NEW GUESSER SELECTED");
    Say(Format("Number of decks in game: {0}", deckIds.size()));
    Say(Format("For the next game, you will be: {0}", isGuesser ? "Guesser" : "Clue Giver"));
    ShowRole(isGuesser);
    MergeDeckIds(deckIds);
}

void TestLiveShareGame::HandleSetToClueGiver() {
    ShowRole(false);
    Say("Player paused or exited and is returning as a Clue Giver.");
}

void TestLiveShareGame::HandleGuesserPulse(const Ostrel::GuesserPulse& pulse) {
    Say("PULSE");
    // The guesser's pulse repeats the state of the round, so a player who missed a message can
    // catch up. currentState is the copy from Update's last refresh, so this compares the pulse
    // with what the screen last showed.
    if (pulse.state == LiveShareState::GAME_OVER && currentState == LiveShareState::GAME_ACTIVE) {
        Say("Pulse data suggests game over missed. Switching to game over.");
        HandleGameOver({pulse.correctWords, pulse.passedWords}, false);
    } else if (pulse.state == LiveShareState::GAME_ACTIVE && pulse.currentWord != currentWord) {
        Say("New word out of sync--updated with pulse data.");
        ShowAnswer(pulse.lastAnswer, {pulse.currentWord, pulse.timeRemaining}, timeRemaining);
    }
    if (pulse.players.size() > playersWorthAWarning)
        Say("Playing with more than 5 players is not recommended due to potential network issues.");
}

void TestLiveShareGame::ShowRole(bool isGuesser) {
    // Update reads this flag too: while the guesser's role is shown, no party is joined
    // automatically.
    isGuesserUI = isGuesser;
    imageViewer->sprite = isGuesser ? guesserImage : clueGiverImage;
}

void TestLiveShareGame::MergeDeckIds(const Ostrel::TextList& deckIds) {
    auto& options = deckDropdown->options;
    for (const auto& id : deckIds) {
        // Whatever a peer names stays on the list, so the list is bounded by what a developer can pick from.
        if (options.size() >= mostDeckOptions) break;
        // Ids already on the list are skipped, so merging the same decks again, as happens when a
        // party is both reported and announced, adds nothing.
        if (std::ranges::find(options, id) == options.end()) options.push_back(id);
    }
    // The selection is set to itself so that the drop-down takes in the longer list while the
    // chosen deck stays. The chooser is then called directly, so the cover does not depend on a
    // change event for a value that did not change.
    deckDropdown->SetValue(deckDropdown->GetValue());
    if (deckChooser) deckChooser->DropdownDeckItemSelected(deckDropdown);
}

}  // namespace Brisko
