#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "product/brisko.h"

namespace Ostrel {

/// The numbers travel on the wire.
enum class LiveShareState { NOT_IN_PARTY = 0, GAME_NOT_STARTED = 1, GAME_ACTIVE = 2, GAME_OVER = 3 };
ENGINE_ENUM_NAMES(LiveShareState, NOT_IN_PARTY, GAME_NOT_STARTED, GAME_ACTIVE, GAME_OVER)

enum class ResultCode {
    SUCCESS = 0,
    NOT_CONNECTED = 1,
    WRONG_STATE = 2,
    NOT_GUESSER = 3,
    NOT_ENOUGH_PLAYERS = 4,
    NO_PARTY_STARTED = 5,
    PARTY_ALREADY_STARTED = 6,
};
ENGINE_ENUM_NAMES(ResultCode, SUCCESS, NOT_CONNECTED, WRONG_STATE, NOT_GUESSER, NOT_ENOUGH_PLAYERS, NO_PARTY_STARTED,
                  PARTY_ALREADY_STARTED)

/// What `GetLiveShareMeetingStatus` answers.
namespace MeetingStatus {
inline constexpr int noMeeting = 0;
inline constexpr int noParty = 1;
inline constexpr int partyRunning = 2;
}  // namespace MeetingStatus

using TextList = std::vector<std::string>;

/// The word now on the card.
struct NewWordData {
    std::string newWord;
    float timeRemaining = 0;  // seconds
};

struct StartGameResults {
    ResultCode resultCode = ResultCode::SUCCESS;
    std::optional<NewWordData> newWordData;
};

/// A round's words in the order of their answers.
struct GameResults {
    TextList correctWords;
    TextList passedWords;
};

struct LiveShareStatus {
    std::string uid;
    bool isGuesser = false;
    LiveShareState state = LiveShareState::NOT_IN_PARTY;
    TextList players;
    TextList guessers;
};

/// The party as the guesser's pulse has just told it.
struct GuesserPulse {
    LiveShareState state = LiveShareState::NOT_IN_PARTY;
    TextList correctWords;
    TextList passedWords;
    bool lastAnswer = false;
    std::string currentWord;
    std::string currentDeck;
    float timeRemaining = 0;  // seconds
    TextList players;
};

}  // namespace Ostrel
