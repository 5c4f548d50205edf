/*
 * A scene component whose public references tie the session under test to a panel of buttons,
 * fields, texts and a deck list. Control has two ways in: handlers for the panel's controls, and
 * handlers that take what the session reports, such as words, deck ids and results. Both share one
 * set of private state: the round's clocks, the current word, the role and the party state. Undo
 * functions for subscriptions are collected in one list, so the component can detach from its
 * sources again.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "product/brisko.h"
#include "product/live_share_records.h"

namespace Engine {
// Forward declarations are enough while the members below only refer to these types; code that
// uses a control needs its full header.
class Button;
class Dropdown;
class Image;
class InputField;
class Sprite;
class Text;
class Toggle;
}  // namespace Engine

namespace Ostrel {
class LiveShareGame;
}

namespace Brisko {

class DeckChooser;

/// Drives the live-share session by hand, on two or more devices of one meeting, without the game's screens. Every
/// result goes to the output log.
class TestLiveShareGame final : public Component {
public:
    /// The longest round that can be asked for, in seconds.
    static constexpr int longestRound = 120;
    /// The most deck ids that the drop-down offers.
    static constexpr std::size_t mostDeckOptions = 64;

    Ref<Ostrel::LiveShareGame> liveShareGame;
    Ref<Button> connectLiveShare, startParty, joinParty, startGame, status, json, lsStatus, correct, pass, emoji;
    Ref<Text> connectLiveShareButtonText;
    Ref<Toggle> autoJoinPartyToggle;
    Ref<InputField> timeLeft;
    Ref<Text> lsStatusText, stateText, counter;
    Ref<Image> imageViewer;
    // Unlike the scene references around them, the two pictures are held by shared ownership, so
    // each stays alive at least as long as this component holds it.
    std::shared_ptr<Sprite> guesserImage, clueGiverImage;
    Ref<Dropdown> deckDropdown;
    Ref<DeckChooser> deckChooser;

private:
    void OnFirstFrame() override;
    void Update() override;
    void OnDestroy() override;

    void BindControls();
    void Subscribe();

    void OnConnectClicked();
    void OnStartPartyClicked();
    void JoinParty();
    void OnAutoJoinChanged(bool isOn);
    void OnRoundLengthEdited(const std::string& text);
    void OnStartGameClicked();
    void OnAnswerClicked(bool correctAnswer);
    void SendEmoji(const std::string& id);
    void OnStatusClicked();
    void OnMeetingStatusClicked();

    void HandlePartyStarted(bool isGuesser, const Ostrel::TextList& deckIds, DateTime time);
    void HandleJoinedParty(const Ostrel::TextList& deckIds);
    void HandleUpdateDecks(const Ostrel::TextList& deckIds);
    void HandleEmojiOrDeck(const std::string& id);
    void HandleStartedGame(const std::string& deckId, const Ostrel::NewWordData& word);
    void HandleStartedGameAfterAnimation(float time);
    void HandleCorrectPass(bool correctAnswer, const Ostrel::NewWordData& word);
    void HandleGameOver(const Ostrel::GameResults& results, bool guesserExited);
    void HandleNewGame(bool isGuesser, const Ostrel::TextList& deckIds, bool guesserExited);
    void HandleSetToClueGiver();
    void HandleGuesserPulse(const Ostrel::GuesserPulse& pulse);

    void ShowAnswer(bool correctAnswer, const Ostrel::NewWordData& word, float timeBefore);
    void ShowRole(bool isGuesser);
    void MergeDeckIds(const Ostrel::TextList& deckIds);
    void SetConnectedLook(bool joined);
    /// Says how starting or joining the party (`step`) went, and once it worked shows the party.
    void ReportPartyEntered(Ostrel::ResultCode result, const Ostrel::TextList& decks, bool isGuesser,
                            std::string_view step);
    void StartCountdownPause();

    // Wrapping the undo step in a plain function lets subscriptions to events with different
    // signatures share one list. The handler name is a bare pointer and has to outlive its entry,
    // as a string literal does.
    struct Subscription {
        const char* handler;
        std::function<void()> unsubscribe;
    };
    // Destroying an entry does not call its function, so each one has to be called before the list
    // is cleared.
    std::vector<Subscription> subscriptions;

    // The round and the animation each have their own remaining time and running flag, so one can
    // stop while the other goes on.
    float timeRemaining = 0;           // seconds
    float timeRemainingAnimation = 0;  // seconds
    int displayTime = 0;
    // The initial 80 seconds lie within the limit of 120 that longestRound sets.
    int timeAtStart = 80;
    bool timerIsRunning = false;
    bool timerIsRunningAnimation = false;
    std::string currentWord;
    bool meetingJoined = false;
    bool partyAutoJoined = false;
    bool isGuesserUI = false;
    Ostrel::LiveShareState currentState = Ostrel::LiveShareState::NOT_IN_PARTY;
};

}  // namespace Brisko
