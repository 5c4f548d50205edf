#include "liveshare/live_share_game.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <unordered_set>

#include "content/remote/game_statics.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/base/trace.h"
#include "engine/base/value.h"
#include "engine/scene/main_thread.h"
#include "engine/storage/crypto.h"
#include "framework/data/data_utils.h"
#include "framework/data/date_time_provider.h"

namespace Ostrel {
namespace {

using enum LiveShareState;

constexpr float rollCallPulseDelay = 2;  // seconds
constexpr float shortestJoinDelay = 0.5f;
constexpr int joinDelaySpreadMilliseconds = 3000;

DateTime Now() { return DateTimeProvider::GetTimeNow(); }

float SecondsSince(DateTime time) { return static_cast<float>(std::abs((Now() - time).TotalSeconds())); }

/// The deck ids that a party may hold.
TextList Offerable(const TextList& deckIds) {
    TextList offerable;
    for (const auto& id : deckIds) {
        if (offerable.size() == mostPartyDecks) break;
        if (id.size() <= longestDeckId) offerable.push_back(id);
    }
    return offerable;
}

std::string NewUid() {
    std::string uid = DataUtils::BytesToHexString(Crypto::RandomBytes(16));
    for (const std::size_t dash : {8, 13, 18, 23}) uid.insert(dash, "-");
    return uid;
}

constexpr std::size_t mostRefusalsTold = 256;  // kinds; far more than the messages have

std::string TakeRandom(TextList& pool) {
    const auto drawn = pool.begin() + Random::Range(0, static_cast<int>(pool.size()));
    std::string text = std::move(*drawn);
    pool.erase(drawn);
    return text;
}

}  // namespace

template <class List, class Raise>
void LiveShareGame::Announce(const List& listeners, Raise raise) {
    if (!listeners) return;
    Callback<> call(Bind(this, std::move(raise)));
    if (handlingMessage) return raisesOfMessage.push_back(std::move(call));
    MainThread::Post(std::move(call));
}

LiveShareGame::LiveShareGame()
    : uid(NewUid()),
      playerId(uid.substr(0, Party::playerIdLength)),
      party(playerId),
      timeOfGuesserExiting(Now()),
      timeOfLastMessage(Now()),
      timeOfLastPulse(Now()) {}

void LiveShareGame::OnCreate() {
    Log::Info(EnumName(state));
    bridgeSession->SetLiveShareGameHandlers(Bind(this, &LiveShareGame::HandleBridgeSessionDataReceived),
                                            Bind(this, &LiveShareGame::HandleMeetingEnded));
    bridgeSession->onMeetingStarted +=
        Bind(this, [this] { Announce(MessageMeetingStarted, [this] { MessageMeetingStarted(); }); });
}

ResultCode LiveShareGame::StartParty(const TextList& deckIds) {
    if (const int status = bridgeSession->GetMeetingStatus(); status == MeetingStatus::partyRunning) {
        Log::Info("Party already started. state::{0}meetingStatus::{1}", EnumName(state), status);
        return ResultCode::PARTY_ALREADY_STARTED;
    }
    if (state != NOT_IN_PARTY) {
        Log::Info("Trying to start party when it's already started.{0}", EnumName(state));
        return ResultCode::WRONG_STATE;
    }
    if (!bridgeSession->Connect()) {
        Log::Info("Failed to connect.");
        return ResultCode::NOT_CONNECTED;
    }
    Log::Info("Starting party.");
    BecomeGuesser();
    gameDeckIds = Offerable(deckIds);
    party.Seat(playerId);
    party.MarkGuessed(playerId);
    myPartyStatedTime = Now();
    startPartyJsonToRetransmit = WriteTransaction(
        PartyTransaction{TransactionType::START_PARTY, myPartyStatedTime.Ticks(), playerId, gameDeckIds});
    SendText(startPartyJsonToRetransmit);
    SetState(GAME_NOT_STARTED);
    AnnounceStep();
    return ResultCode::SUCCESS;
}

ResultCode LiveShareGame::JoinParty(const TextList& deckIds) {
    if (const int status = bridgeSession->GetMeetingStatus(); status != MeetingStatus::partyRunning) {
        Log::Info("No party started to join. state::{0}meetingStatus::{1}", EnumName(state), status);
        return ResultCode::NO_PARTY_STARTED;
    }
    if (state != NOT_IN_PARTY) {
        Log::Info("Trying to join a party already started/joined. state::{0}", EnumName(state));
        return ResultCode::WRONG_STATE;
    }
    Log::Info("JoinParty::begin connecting.");
    if (!bridgeSession->Connect()) {
        Log::Info("Failed to connect.");
        return ResultCode::NOT_CONNECTED;
    }
    UniteDecks(deckIds);
    party.Seat(playerId);
    isGuesser = false;
    // Spread out, because a whole meeting joins at once.
    sendJoinTimer = shortestJoinDelay + static_cast<float>(Random::Range(0, joinDelaySpreadMilliseconds + 1)) / 1000;
    SetState(GAME_NOT_STARTED);
    AnnounceStep();
    return ResultCode::SUCCESS;
}

void LiveShareGame::UpdateDecks(const TextList& deckIds) {
    UniteDecks(deckIds);
    Log::Info("UpdateDecks::sending transaction::");
    SendDecks(playerId);
}

bool LiveShareGame::SendEmojiOrDeckSuggestion(const std::string& emojiOrDeckId) {
    if (state == NOT_IN_PARTY) return false;
    Log::Info("SendEmojiOrDeckSuggestion sending:{0}", emojiOrDeckId);
    Send(EmojiTransaction{.time = Now().Ticks(), .uid = playerId, .emojiOrDeckId = emojiOrDeckId});
    return true;
}

StartGameResults LiveShareGame::StartGame(const std::string& deckId, const TextList& words, int startingTime) {
    party.Seat(playerId);
    const ResultCode code = [&] {
        if (state == NOT_IN_PARTY) return ResultCode::NOT_CONNECTED;
        if (state != GAME_NOT_STARTED) return ResultCode::WRONG_STATE;
        if (!isGuesser) return ResultCode::NOT_GUESSER;
        if (party.Size() == 1) return ResultCode::NOT_ENOUGH_PLAYERS;
        return words.empty() ? ResultCode::WRONG_STATE : ResultCode::SUCCESS;
    }();
    if (code != ResultCode::SUCCESS) {
        Log::Info("LiveShareGame:StartGame:: game not started: state:{0}:: errorCode:{1}", EnumName(state),
                  EnumName(code));
        return {code};
    }
    timeRemaining = static_cast<float>(startingTime);
    currentDeck = deckId;
    correctWords.clear();
    passedWords.clear();
    gameWords = gameWordsFullOriginal = words;
    const NewWordData word = DrawWord();
    Send(StartGameTransaction{.deckId = deckId, .newWord = word.newWord, .timeRemaining = timeRemaining});
    SetState(GAME_ACTIVE);
    AnnounceStep();
    return {code, word};
}

void LiveShareGame::StartGameAfterAnimation() {
    if (state != GAME_ACTIVE) return;
    timerIsRunning = true;
    Send(StartGameAfterAnimationTransaction{.timeRemaining = timeRemaining});
}

LiveShareStatus LiveShareGame::GetLiveShareStatus() const {
    return {uid, isGuesser, state, party.Players(), party.Guessers()};
}

int LiveShareGame::GetLiveShareMeetingStatus() const {
    return GameStatics::Current().LiveShareServiceIsActive ? bridgeSession->GetMeetingStatus()
                                                           : MeetingStatus::noMeeting;
}

void LiveShareGame::DisconnectLiveShareMeeting() {
    bridgeSession->Disconnect();
    LeaveParty();
    AnnounceStep();
}

void LiveShareGame::HandleMeetingEnded() {
    Log::Info("HandleMeetingEnded");
    // The others heard nothing more from this device either, and go on without it; kept, its guesser role and
    // players would make a party of its own once the meeting is back.
    LeaveParty();
    Announce(MessageMeetingEnded, [this] { MessageMeetingEnded(); });
    AnnounceStep();
}

void LiveShareGame::LeaveParty() {
    SetState(NOT_IN_PARTY);
    party.Clear();
    isGuesser = false;
    currentGuesser.clear();
    checkPulse = 0;
    pulseTimer = 0;
    // Either would go on to change the state of a session that has left.
    rollCallTimer.reset();
    sendJoinTimer.reset();
}

void LiveShareGame::Update() {
    const float dt = Time::DeltaTime();
    if (timerIsRunning) TickRoundClock(dt);
    if (rollCallTimer) TickRollCall(dt);
    if (state != NOT_IN_PARTY) TickPulse(dt);
    if (sendJoinTimer) TickPendingJoin(dt);
    AnnounceStep();
}

void LiveShareGame::TickRoundClock(float dt) {
    if (timeRemaining > 0) {
        timeRemaining -= dt;
        return;
    }
    timeRemaining = 0;
    timerIsRunning = false;
    if (isGuesser) EndRound(false);
}

void LiveShareGame::TickRollCall(float dt) {
    const float elapsed = *rollCallTimer += dt;
    if (elapsed > rollCallPulseDelay && !std::exchange(rollCallStarted, true)) SendPulse(true);
    if (elapsed <= RollCallTimerLength) return;
    rollCallTimer.reset();
    party.EndRollCall();
    ElectGuesser(false);
}

void LiveShareGame::TickPulse(float dt) {
    pulseTimer += dt;
    if (pulseTimer < PulseFrequency) return;
    pulseTimer = 0;
    if (isGuesser) {
        const float quietFor = SecondsSince(timeOfLastMessage);
        if (quietFor > MinTimeAfterMessageBeforePulse || SecondsSince(timeOfLastPulse) >= LongestPulseDelay)
            return SendPulse(false);
        Log::Info("*** DELAY PULSE. SECONDS SINCE LAST MESSAGE:{0}", quietFor);
        pulseTimer = quietFor + PulseFrequency - MinTimeAfterMessageBeforePulse;
        return;
    }
    // A stalled meeting silences everyone alike, and either comes back or ends for every device; a take-over meanwhile
    // would tell this device's player that the guesser left while the guesser's own screen says the meeting is lost.
    if (!bridgeSession->MeetingAnswers()) return Log::Info("*** CHECK PULSE: the meeting itself is silent ***");
    // Those listed later wait longer, so they hear the new guesser before their own patience ends.
    const int limit = MinMissedPulsesBeforeReset + party.PositionOf(playerId);
    Log::Info("*** CHECK PULSE  *** ::{0}::Reset at:{1}", ++checkPulse, limit);
    if (checkPulse >= limit) TakeOver();
}

void LiveShareGame::TickPendingJoin(float dt) {
    if ((*sendJoinTimer -= dt) > 0) return;
    sendJoinTimer.reset();
    Log::Info("SendJoinMessage::sending transaction::");
    Send(PartyTransaction{TransactionType::JOIN_PARTY, Now().Ticks(), playerId, gameDeckIds});
}

void LiveShareGame::OnPause(bool paused) {
    Log::Info(Value(paused).ToString());
    if (paused && isGuesser) timeOfGuesserExiting = Now();
    if (paused || state == NOT_IN_PARTY) return;
    const float away = SecondsSince(timeOfGuesserExiting);
    if (!isGuesser || away >= MaxSecondsBeforeLosingGuesserStatus) return BecomeClueGiver();
    Log::Info("Guesser gone {0} seconds. Less than allowable {1} seconds. Remain as Guesser.", away,
              MaxSecondsBeforeLosingGuesserStatus);
}

void LiveShareGame::SetState(LiveShareState next) {
    if (next == GAME_ACTIVE && state != GAME_ACTIVE) party.BeginRound();
    state = next;
    if (state != GAME_ACTIVE) timerIsRunning = false;
}

void LiveShareGame::AnnounceStep() {
    AnnounceParty();
    AnnounceState();
}

void LiveShareGame::AnnounceParty() {
    // Outside a party nobody is with this device, and a party that ended with the meeting is no player's leaving.
    TextList players = InParty() ? party.Players() : TextList{};
    std::erase(players, playerId);
    const auto missingFrom = [](const TextList& from) {
        return [&from](const std::string& player) { return std::ranges::find(from, player) == from.end(); };
    };
    TextList joined;
    std::ranges::copy_if(players, std::back_inserter(joined), missingFrom(announcedPlayers));
    TextList left;
    if (InParty()) std::ranges::copy_if(announcedPlayers, std::back_inserter(left), missingFrom(players));
    announcedPlayers = std::move(players);
    if (!left.empty()) Announce(MessagePlayersLeft, [this, left] { MessagePlayersLeft(left); });
    if (!joined.empty()) Announce(MessagePlayersJoined, [this, joined] { MessagePlayersJoined(joined); });
}

void LiveShareGame::AnnounceState() {
    if (state == announcedState) return;
    announcedState = state;
    Announce(MessageStateChanged, [this, now = state] { MessageStateChanged(now); });
}

void LiveShareGame::BecomeGuesser() {
    isGuesser = true;
    guesserTimeStarted = Now().Ticks();
}

void LiveShareGame::BecomeClueGiver() {
    isGuesser = false;
    Announce(MessageSetToClueGiver, [this] { MessageSetToClueGiver(); });
}

NewWordData LiveShareGame::DrawWord() {
    if (gameWords.empty()) gameWords = gameWordsFullOriginal;
    currentWord = TakeRandom(gameWords);
    Log::Info("Next word:{0}", currentWord);
    return {currentWord, timeRemaining};
}

std::optional<NewWordData> LiveShareGame::Answer(bool correct) {
    // A message can make a device guesser of a round whose words it was never given.
    if (!isGuesser || state != GAME_ACTIVE || gameWordsFullOriginal.empty()) return std::nullopt;
    (correct ? correctWords : passedWords).push_back(currentWord);
    lastAnswer = correct;
    // When the guesser's answer stands, for timing how soon the clue givers' screens show it.
    Trace::Mark("answer", correct ? "sent CORRECT" : "sent PASS");
    const NewWordData word = DrawWord();
    Send(WordTransaction{correct ? TransactionType::CORRECT : TransactionType::PASS, word.newWord, timeRemaining});
    return word;
}

void LiveShareGame::EndRound(bool guesserExited) {
    SetState(GAME_OVER);
    passedWords.push_back(currentWord);
    Send(GameOverTransaction{.correctWords = correctWords, .passedWords = passedWords, .guesserExited = guesserExited});
    Announce(MessageGameOver,
             [=, this, results = GameResults{correctWords, passedWords}] { MessageGameOver(results, guesserExited); });

    timeRemaining = 0;
    party.BeginRollCall();
    rollCallTimer = 0;
    rollCallStarted = false;
}

void LiveShareGame::ElectGuesser(bool guesserExited) {
    SetState(GAME_NOT_STARTED);
    currentGuesser = guesserExited ? playerId : party.DrawGuesser();
    party.MarkGuessed(currentGuesser);
    isGuesser = currentGuesser == playerId;
    if (guesserExited) guesserTimeStarted = Now().Ticks();
    Send(NewGameTransaction{TransactionType::NEW_GAME, currentGuesser, party.Players(), party.Guessers(), gameDeckIds,
                            guesserExited});
    Announce(MessageNewGame,
             [this, guesser = isGuesser, deckIds = gameDeckIds] { MessageNewGame(guesser, deckIds, false); });
}

void LiveShareGame::TakeOver() {
    Log::Info("*** NO PULSE, GUESSER GONE: TAKE OVER AS GUESSER  *** ::{0}", std::exchange(checkPulse, 0));
    BecomeGuesser();
    party.Unseat(std::exchange(currentGuesser, playerId));
    SendPulse(false);
    if (state == GAME_ACTIVE) return EndRound(true);
    ElectGuesser(true);
}

void LiveShareGame::UniteDecks(const TextList& deckIds) {
    std::unordered_set<std::string> held(gameDeckIds.begin(), gameDeckIds.end());
    for (const auto& id : Offerable(deckIds)) {
        if (gameDeckIds.size() >= mostPartyDecks) return;
        if (held.insert(id).second) gameDeckIds.push_back(id);
    }
}

void LiveShareGame::SendText(const std::string& json) {
    timeOfLastMessage = Now();
    bridgeSession->SendBridgeMessage(json);
}

void LiveShareGame::SendDecks(const std::string& onBehalfOf) {
    Send(DecksTransaction{.time = Now().Ticks(), .uid = onBehalfOf, .deckIds = gameDeckIds});
}

void LiveShareGame::SendPulse(bool responseRequested) {
    pulseTimer = 0;
    timeOfLastPulse = Now();
    party.Seat(playerId);
    Send(GuesserPulseTransaction{TransactionType::GUESSER_PULSE, Now().Ticks(), playerId, guesserTimeStarted, state,
                                 party.Players(), party.Guessers(), correctWords, passedWords, lastAnswer, currentWord,
                                 currentDeck, timeRemaining, responseRequested});
}

void LiveShareGame::HandleBridgeSessionDataReceived(const std::string& json) {
    // Nobody reads a log line of megabytes, nor waits for it to be written.
    if (json.size() > longestTransaction)
        return Log::Info("GameSession: a message of {0} bytes is ignored.", json.size());
    Log::Info("HandleBridgeSessionDataReceived::{0}", json);
    std::string refusal;
    const auto transaction = ReadTransaction(json, refusal);
    if (!transaction) {
        Log::Info("GameSession: CoDoingType not supported.");
        return Refuse(refusal);
    }
    // A received message already waited for the main thread once; its events need not wait for another frame.
    handlingMessage = true;
    Guarded([&] { std::visit([this](const auto& message) { Handle(message); }, *transaction); },
            "a live-share message");
    AnnounceStep();
    handlingMessage = false;
    // A listener may end the session: nothing of it is touched once the first has run.
    for (const auto& raise : std::exchange(raisesOfMessage, {})) Guarded(raise, "a live-share event");
}

void LiveShareGame::Refuse(const std::string& kind) {
    if (refusalsTold.size() >= mostRefusalsTold || !refusalsTold.insert(kind).second) return;
    Log::Warning("A live-share message is refused, and others like it without a word: {0}", kind);
}

bool LiveShareGame::FromAStrangerMidRound(const std::string& sender) const {
    // A device that joined just before the round may not have heard who plays it yet; the first pulse tells it.
    const bool roundKnown = isGuesser || (!currentGuesser.empty() && party.KnowsTheRound());
    return state == GAME_ACTIVE && roundKnown && sender != currentGuesser && !party.PlaysInRound(sender);
}

void LiveShareGame::LogHandling(std::string_view handler) const {
    Log::Info("LiveShareGame: {0}(), State:{1}", handler, EnumName(state));
}

void LiveShareGame::Handle(const PartyTransaction& message) {
    if (message.transactionType == TransactionType::START_PARTY) return HandlePartyStarted(message);
    // Anyone may join at any time: that is no sign of the guesser's life.
    LogHandling("HandleJoinedParty");
    const bool newcomer = party.Seat(message.uid);
    if (!newcomer && !party.Contains(message.uid)) return Log::Info("The party has no seat for {0}.", message.uid);
    party.NoteAnswer(message.uid);
    UniteDecks(message.deckIds);
    Announce(MessageJoinedParty, [this, deckIds = Offerable(message.deckIds)] { MessageJoinedParty(deckIds); });
    // Once each: whoever joins again has heard the party's decks, and was never waiting for this to come.
    if (isGuesser && newcomer) SendDecks(message.uid);
}

void LiveShareGame::HandlePartyStarted(const PartyTransaction& message) {
    if (FromAStrangerMidRound(message.uid)) return Refuse("START_PARTY of a stranger during a round");
    LogHandling("HandlePartyStarted");
    SetState(GAME_NOT_STARTED);
    if (isGuesser && myPartyStatedTime.Ticks() < message.time) {
        Log::Info("My party started first. Remaining the Guesser and resending Party Started.");
        SendText(startPartyJsonToRetransmit);
    } else if (std::exchange(isGuesser, false)) {
        Log::Info("Someone else started the party first, switch to Clue Giver.");
    }
    party.Seat(message.uid);
    UniteDecks(message.deckIds);
    Announce(MessageStartedParty, [this, time = message.time, deckIds = Offerable(message.deckIds),
                                   guesser = isGuesser] { MessageStartedParty(guesser, deckIds, DateTime(time)); });
}

void LiveShareGame::Handle(const DecksTransaction& message) {
    LogHandling("HandleUpdateDecks");
    // The state stays: a device that rejoins in the middle of a round is still in that round.
    if (sendJoinTimer && message.uid == playerId) {
        Log::Info("Join confirmed.");
        sendJoinTimer.reset();
    }
    UniteDecks(message.deckIds);
    Announce(MessageUpdateDecks, [this, deckIds = Offerable(message.deckIds)] { MessageUpdateDecks(deckIds); });
}

void LiveShareGame::Handle(const EmojiTransaction& message) {
    LogHandling("HandleSendEmojiOrDeck");
    Announce(MessageEmojiOrDeck, [this, message] { MessageEmojiOrDeck(message.emojiOrDeckId); });
}

// Messages of the round carry no sender. Only the guesser sends them, and the guesser runs its own round, so one
// that reaches it is another's; and each belongs to one stage of the round.

void LiveShareGame::Handle(const StartGameTransaction& message) {
    if (isGuesser) return Refuse("GAME_STARTED to the guesser");
    if (state == GAME_ACTIVE) return Refuse("GAME_STARTED during a round");
    LogHandling("HandleGameStarted");
    SetState(GAME_ACTIVE);
    correctWords.clear();
    passedWords.clear();
    timeRemaining = message.timeRemaining - TimeMessageDelayOffset;
    currentDeck = message.deckId;
    Announce(MessageStartedGame, [this, message, left = timeRemaining] {
        MessageStartedGame(message.deckId, {message.newWord, left});
    });
}

void LiveShareGame::Handle(const StartGameAfterAnimationTransaction& /*message*/) {
    LogHandling("HandleGameStartedAfterAnimation");
    timerIsRunning = state == GAME_ACTIVE;
    Announce(MessageStartedGameAfterAnimation,
             [this, left = timeRemaining] { MessageStartedGameAfterAnimation(left); });
}

void LiveShareGame::Handle(const WordTransaction& message) {
    if (isGuesser) return Refuse("CORRECT or PASS to the guesser");
    if (state != GAME_ACTIVE) return Refuse("CORRECT or PASS outside a round");
    LogHandling("HandleCorrectPass");
    Announce(MessageCorrectOrPass, [this, message] {
        MessageCorrectOrPass(message.transactionType == TransactionType::CORRECT,
                             {message.newWord, message.timeRemaining - TimeMessageDelayOffset});
    });
}

void LiveShareGame::Handle(const GameOverTransaction& message) {
    // On the guesser it would end a round without its roll call, and nobody would ever elect.
    if (isGuesser) return Refuse("GAME_OVER to the guesser");
    if (state != GAME_ACTIVE) return Refuse("GAME_OVER outside a round");
    LogHandling("HandleGameOver");
    SetState(GAME_OVER);
    Announce(MessageGameOver, [this, message] {
        MessageGameOver({message.correctWords, message.passedWords}, message.guesserExited);
    });
}

void LiveShareGame::Handle(const NewGameTransaction& message) {
    // The guesser elects; one that hears another's election settles it with the next pulses.
    if (isGuesser) return Refuse("NEW_GAME to the guesser");
    LogHandling("HandleNewGame");
    SetState(GAME_NOT_STARTED);
    party.Adopt(message.players, message.guessers);
    party.Seat(playerId);
    currentGuesser = message.newGuesser;
    isGuesser = false;
    if (message.newGuesser == playerId) {
        BecomeGuesser();
        party.MarkGuessed(playerId);
    }
    Announce(MessageNewGame,
             [this, message, guesser = isGuesser] { MessageNewGame(guesser, message.deckIds, message.guesserExited); });
}

void LiveShareGame::Handle(const GuesserPulseTransaction& message) {
    if (FromAStrangerMidRound(message.guesserUid)) return Refuse("GUESSER_PULSE of a stranger during a round");
    // The only sign of the guesser's life that names it: the others carry no sender, and a flood of them must not
    // hold off a take-over for good. A guesser pulses at least every seven seconds, however fast it answers.
    checkPulse = 0;
    currentGuesser = message.guesserUid;
    // The guesser that stays goes on with its own party and round, which the other one adopts from its next pulse;
    // taking up the other's would stop its own round with nobody left to end it.
    if (isGuesser && message.guesserUid != playerId && SettleTwoGuessers(message)) return;

    party.Adopt(message.players, message.guessers);
    SetState(message.state);
    if (state == GAME_ACTIVE && !party.KnowsTheRound()) party.BeginRound();
    if (state == GAME_ACTIVE) {
        correctWords = message.correctWords;
        passedWords = message.passedWords;
        lastAnswer = message.correct;
        currentWord = message.currentWord;
        currentDeck = message.currentDeck;
        timeRemaining = message.timeRemaining - TimeMessageDelayOffset;
    }

    if (message.responseRequested) {
        Log::Info("Roll call requesting player join response.");
        sendJoinTimer = static_cast<float>(party.PositionOf(playerId)) + shortestJoinDelay;
    } else if (!party.Contains(playerId) && !sendJoinTimer) {
        Log::Info(
            "Guesser pulse does not contain this player. Send join message after a 1/2 second and cancel if join "
            "confirmed before.");
        sendJoinTimer = shortestJoinDelay;
    }

    // The message's own lists, so that a device that missed the end of the round still shows its true score. The rest
    // as it stands now: the next message may already be handled by the time this is raised.
    Announce(MessageGuesserPulse,
             [this, pulse = GuesserPulse{state, message.correctWords, message.passedWords, lastAnswer, currentWord,
                                         currentDeck, timeRemaining, party.Players()}] { MessageGuesserPulse(pulse); });
}

bool LiveShareGame::SettleTwoGuessers(const GuesserPulseTransaction& other) {
    Log::Info("** TWO GUESSERS - PICK THE EARLIEST **");
    if (guesserTimeStarted < other.guesserTimeStarted) {
        Log::Info("** REMAIN GUESSER **");
        currentGuesser = playerId;
        return true;
    }
    Log::Info("** OTHER GUESSER WAS FIRST - SWITCH TO CLUE GIVER **");
    BecomeClueGiver();
    return false;
}

}  // namespace Ostrel
