#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/base/enum_names.h"
#include "product/live_share_records.h"

// The messages of a party. On the wire each is one JSON object whose keys are its fields, in this order; other
// devices rely on that. Times are ticks of the sender's local clock.
namespace Ostrel {

enum class TransactionType {
    UNINITIALIZED = 0,
    START_PARTY = 1,
    JOIN_PARTY = 2,
    UPDATE_DECKS = 3,
    SEND_EMOJI = 4,
    GAME_STARTED = 5,
    GAME_STARTED_AFTER_ANIMATION = 6,
    CORRECT = 7,
    PASS = 8,
    GAME_OVER = 9,
    NEW_GAME = 10,
    EXIT_RETURN = 11,
    GUESSER_PULSE = 12,
};
ENGINE_ENUM_NAMES(TransactionType, UNINITIALIZED, START_PARTY, JOIN_PARTY, UPDATE_DECKS, SEND_EMOJI, GAME_STARTED,
                  GAME_STARTED_AFTER_ANIMATION, CORRECT, PASS, GAME_OVER, NEW_GAME, EXIT_RETURN, GUESSER_PULSE)

struct PartyTransaction {
    TransactionType transactionType = TransactionType::START_PARTY;  // or JOIN_PARTY
    std::int64_t time = 0;
    std::string uid;
    TextList deckIds;
};

struct DecksTransaction {
    TransactionType transactionType = TransactionType::UPDATE_DECKS;
    std::int64_t time = 0;
    std::string uid;  // in the answer to a join: the joiner's
    TextList deckIds;
};

struct EmojiTransaction {
    TransactionType transactionType = TransactionType::SEND_EMOJI;
    std::int64_t time = 0;
    std::string uid;
    std::string emojiOrDeckId;
};

struct StartGameTransaction {
    TransactionType transactionType = TransactionType::GAME_STARTED;
    std::string deckId;
    std::string newWord;
    float timeRemaining = 0;
};

struct StartGameAfterAnimationTransaction {
    TransactionType transactionType = TransactionType::GAME_STARTED_AFTER_ANIMATION;
    float timeRemaining = 0;
};

struct WordTransaction {
    TransactionType transactionType = TransactionType::CORRECT;  // or PASS
    std::string newWord;
    float timeRemaining = 0;
};

struct GameOverTransaction {
    TransactionType transactionType = TransactionType::GAME_OVER;
    TextList correctWords;
    TextList passedWords;
    bool guesserExited = false;
};

struct NewGameTransaction {
    TransactionType transactionType = TransactionType::NEW_GAME;
    std::string newGuesser;
    TextList players;
    TextList guessers;
    TextList deckIds;
    bool guesserExited = false;
};

struct GuesserPulseTransaction {
    TransactionType transactionType = TransactionType::GUESSER_PULSE;
    std::int64_t time = 0;
    std::string guesserUid;
    std::int64_t guesserTimeStarted = 0;
    LiveShareState state = LiveShareState::NOT_IN_PARTY;
    TextList players;
    TextList guessers;
    TextList correctWords;
    TextList passedWords;
    bool correct = false;
    std::string currentWord;
    std::string currentDeck;
    float timeRemaining = 0;
    bool responseRequested = false;  // a roll call
};

using Transaction = std::variant<PartyTransaction, DecksTransaction, EmojiTransaction, StartGameTransaction,
                                 StartGameAfterAnimationTransaction, WordTransaction, GameOverTransaction,
                                 NewGameTransaction, GuesserPulseTransaction>;

/// Far more than the longest message a party sends: a pulse with every word of a long round, or tens of thousands of
/// deck ids.
inline constexpr std::size_t longestTransaction = 1 << 20;  // bytes

/// What a party holds of the decks its devices offer: far more than a catalogue has, of ids the catalogue gives.
inline constexpr std::size_t mostPartyDecks = 1024;
inline constexpr std::size_t longestDeckId = 64;  // bytes

std::string WriteTransaction(const Transaction& transaction);
/// A message is taken whole or not at all: every field of its kind present, of its type and in its range, player
/// ids in their form, and its lists no longer than a party's. Keys that name no field are ignored. Otherwise nothing,
/// and `refusal` says what kind of fault it was, in a few words that do not repeat the message.
std::optional<Transaction> ReadTransaction(std::string_view text, std::string& refusal);
std::optional<Transaction> ReadTransaction(std::string_view text);

}  // namespace Ostrel
