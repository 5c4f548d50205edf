#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/ordered_map.h"
#include "liveshare/bridge_session.h"
#include "liveshare/party.h"
#include "liveshare/transactions.h"
#include "product/live_share_session.h"

namespace Ostrel {

/// One device's copy of a party. The guesser draws the words, runs the clock that counts, elects the next guesser and
/// broadcasts the whole state in a pulse, which repairs lost messages. The clue givers mirror it, and one of them takes
/// over when the pulses stop.
class LiveShareGame final : public Component, public ILiveShareSession {
public:
    // All in seconds, but for the count of pulses.
    static constexpr float PulseFrequency = 3;
    static constexpr float MinTimeAfterMessageBeforePulse = 1;
    /// The clue givers hear the guesser only by its pulses, so one that answers fast holds its pulse back no longer.
    static constexpr float LongestPulseDelay = 2 * PulseFrequency;
    static constexpr int MinMissedPulsesBeforeReset = 7;
    static constexpr float RollCallTimerLength = 12;
    static constexpr float TimeMessageDelayOffset = 0.5f;
    static constexpr int MaxSecondsBeforeLosingGuesserStatus = 15;
    static constexpr int DefaultTimerAtStart = 80;

    LiveShareGame();

    ResultCode StartParty(const TextList& deckIds);
    ResultCode JoinParty(const TextList& deckIds);
    void UpdateDecks(const TextList& deckIds);
    bool SendEmojiOrDeckSuggestion(const std::string& emojiOrDeckId);

    /// Draws the first word; the clock waits for `StartGameAfterAnimation` on any device.
    StartGameResults StartGame(const std::string& deckId, const TextList& words, int startingTime);
    void StartGameAfterAnimation();
    /// The next word; nothing unless this is the guesser of a running round.
    std::optional<NewWordData> Correct() { return Answer(true); }
    std::optional<NewWordData> Pass() { return Answer(false); }

    LiveShareState State() const override { return state; }
    bool IsGuesser() const override { return isGuesser; }
    int PartySize() const override { return InParty() ? static_cast<int>(party.Size()) : 0; }
    LiveShareStatus GetLiveShareStatus() const override;
    /// The round's answers as this device knows them: a clue giver's stand as of the guesser's last pulse.
    GameResults GetGameResults() const { return {correctWords, passedWords}; }
    int GetLiveShareMeetingStatus() const override;

    bool ConnectLiveShareMeeting() { return bridgeSession->Connect(); }
    void DisconnectLiveShareMeeting();
    /// 1 for being in a meeting plus 2 for being in its party.
    int GetOther() const { return (bridgeSession->InMeeting() ? 1 : 0) + (bridgeSession->InCoDoingSession() ? 2 : 0); }
    void SendTestJson() { bridgeSession->Json(); }

    CallbackList<bool /*isGuesser*/, const TextList& /*deckIds*/, DateTime> MessageStartedParty;
    CallbackList<const std::string&> MessageEmojiOrDeck;
    CallbackList<const std::string& /*deckId*/, const NewWordData&> MessageStartedGame;
    CallbackList<float /*timeRemaining*/> MessageStartedGameAfterAnimation;
    CallbackList<bool /*correct*/, const NewWordData&> MessageCorrectOrPass;
    CallbackList<const GameResults&, bool /*guesserExited*/> MessageGameOver;
    /// The meeting dropped this device, which has left its party by then; a new party forms once the meeting is back.
    CallbackList<> MessageMeetingEnded;
    /// The device is in the meeting, at first or again after it was lost; queued like the end.
    CallbackList<> MessageMeetingStarted;

    Ref<BridgeSession> bridgeSession;

private:
    void OnCreate() override;
    void Update() override;
    void OnPause(bool paused) override;

    void TickRoundClock(float dt);
    void TickRollCall(float dt);
    void TickPulse(float dt);
    void TickPendingJoin(float dt);

    /// The one setter of the state. The change is told at the end of the step, by `AnnounceStep`.
    void SetState(LiveShareState next);
    /// Tells at the end of a step who came and went in it, then whether the state moved on.
    void AnnounceStep();
    void AnnounceParty();
    void AnnounceState();
    void LeaveParty();
    void HandleMeetingEnded();
    void BecomeGuesser();
    void BecomeClueGiver();
    NewWordData DrawWord();
    std::optional<NewWordData> Answer(bool correct);
    void EndRound(bool guesserExited);
    void ElectGuesser(bool guesserExited);
    std::string DrawGuesser();
    void TakeOver();
    void UniteDecks(const TextList& deckIds);

    void Send(const Transaction& transaction) { SendText(WriteTransaction(transaction)); }
    void SendText(const std::string& json);
    void SendDecks(const std::string& onBehalfOf);
    void SendPulse(bool responseRequested);

    void HandleBridgeSessionDataReceived(const std::string& json);
    /// Whether a message of this kind, which changes nothing, is told: once each, since anyone may send thousands.
    void Refuse(const std::string& kind);
    /// Whether the message comes from none of those who play the running round: that round is none of its business.
    bool FromAStrangerMidRound(const std::string& sender) const;
    void Handle(const PartyTransaction& message);
    void HandlePartyStarted(const PartyTransaction& message);
    void Handle(const DecksTransaction& message);
    void Handle(const EmojiTransaction& message);
    void Handle(const StartGameTransaction& message);
    void Handle(const StartGameAfterAnimationTransaction& message);
    void Handle(const WordTransaction& message);
    void Handle(const GameOverTransaction& message);
    void Handle(const NewGameTransaction& message);
    void Handle(const GuesserPulseTransaction& message);
    /// Whether this device stays the guesser.
    bool SettleTwoGuessers(const GuesserPulseTransaction& other);
    void LogHandling(std::string_view handler) const;

    /// Queues an event for after the step that caused it, if anyone listens by now. The raise carries the values of
    /// now: later messages may be handled before it runs. What a received message causes is raised as soon as that
    /// message has been handled, in the same frame; what the game's own calls cause, at the start of the next frame.
    template <class List, class Raise>
    void Announce(const List& listeners, Raise raise);

    std::string uid;
    std::string playerId;
    Party party;
    LiveShareState state = LiveShareState::NOT_IN_PARTY;
    LiveShareState announcedState = LiveShareState::NOT_IN_PARTY;
    TextList announcedPlayers;  // but this device, in the order they came
    TextList gameDeckIds;

    bool isGuesser = false;
    std::string currentGuesser;
    std::int64_t guesserTimeStarted = 0;  // ticks; of two guessers the earlier stays
    DateTime myPartyStatedTime;
    std::string startPartyJsonToRetransmit;
    DateTime timeOfGuesserExiting;

    TextList gameWords;  // not drawn yet
    TextList gameWordsFullOriginal;
    TextList correctWords;
    TextList passedWords;
    std::string currentWord;
    std::string currentDeck;
    bool lastAnswer = false;
    bool timerIsRunning = false;
    float timeRemaining = 0;

    std::optional<float> sendJoinTimer;  // seconds until a pending join is sent
    std::optional<float> rollCallTimer;  // seconds since a running roll call began
    bool rollCallStarted = false;
    float pulseTimer = 0;
    int checkPulse = 0;  // checks since the guesser was last heard
    DateTime timeOfLastMessage;
    DateTime timeOfLastPulse;

    std::unordered_set<std::string> refusalsTold;
    bool handlingMessage = false;
    std::vector<Callback<>> raisesOfMessage;  // in the order announced
};

}  // namespace Ostrel
