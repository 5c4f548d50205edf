#include "liveshare/transactions.h"

#include "engine/base/date_time.h"
#include "engine/storage/json.h"

namespace Ostrel {
namespace {

using Engine::Json;

constexpr double longestRound = 1e6;  // seconds; far beyond any round, and well within a whole number
constexpr int deepestNesting = 8;     // containers; a message has two

/// Visits the fields that a record has, in the order of the wire. One order serves all the records.
template <class Record, class Visitor>
void VisitFields(Record& record, Visitor visit) {
#define FIELD(name) \
    if constexpr (requires { record.name; }) visit(#name, record.name);
    // clang-format off
    FIELD(transactionType) FIELD(time) FIELD(uid) FIELD(guesserUid) FIELD(guesserTimeStarted) FIELD(state)
    FIELD(newGuesser) FIELD(players) FIELD(guessers) FIELD(deckIds) FIELD(emojiOrDeckId) FIELD(deckId) FIELD(newWord)
    FIELD(correctWords) FIELD(passedWords) FIELD(correct) FIELD(currentWord) FIELD(currentDeck) FIELD(timeRemaining)
    FIELD(guesserExited) FIELD(responseRequested)
    // clang-format on
#undef FIELD
}

bool IsWholeUpTo(const Json& value, std::uint64_t max) {
    return value.is_number_unsigned() && value.get<std::uint64_t>() <= max;
}

template <class T>
bool Fits(const Json& value) {
    if constexpr (std::same_as<T, TransactionType>) return IsWholeUpTo(value, static_cast<int>(T::GUESSER_PULSE));
    if constexpr (std::same_as<T, LiveShareState>) return IsWholeUpTo(value, static_cast<int>(T::GAME_OVER));
    if constexpr (std::same_as<T, std::int64_t>) return IsWholeUpTo(value, DateTime::maxTicks);
    if constexpr (std::same_as<T, float>) return value.is_number() && std::abs(value.get<double>()) <= longestRound;
    if constexpr (std::same_as<T, bool>) return value.is_boolean();
    if constexpr (std::same_as<T, std::string>) return value.is_string();
    return value.is_array() &&
           std::all_of(value.begin(), value.end(), [](const Json& item) { return item.is_string(); });
}

template <class Record>
std::optional<Transaction> Read(const Json& object) {
    Record record;
    bool sound = true;
    VisitFields(record, [&]<class T>(const char* key, T& field) {
        const auto value = object.find(key);
        if (value == object.end()) return;
        sound = sound && Fits<T>(*value);
        if (sound) value->get_to(field);
    });
    return sound ? std::optional<Transaction>(std::move(record)) : std::nullopt;
}

}  // namespace

std::string WriteTransaction(const Transaction& transaction) {
    Json object;
    const auto write = [&](const char* key, const auto& field) { object[key] = field; };
    std::visit([&](const auto& record) { VisitFields(record, write); }, transaction);
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Transaction> ReadTransaction(std::string_view text) {
    if (text.size() > longestTransaction) return std::nullopt;
    const Json object = Engine::ParseStrictJson(text, deepestNesting).value_or(Json());
    const auto type = object.find("transactionType");
    if (type == object.end() || !Fits<TransactionType>(*type)) return std::nullopt;

    using enum TransactionType;
    switch (type->get<TransactionType>()) {
        case START_PARTY:
        case JOIN_PARTY: return Read<PartyTransaction>(object);
        case UPDATE_DECKS: return Read<DecksTransaction>(object);
        case SEND_EMOJI: return Read<EmojiTransaction>(object);
        case GAME_STARTED: return Read<StartGameTransaction>(object);
        case GAME_STARTED_AFTER_ANIMATION: return Read<StartGameAfterAnimationTransaction>(object);
        case CORRECT:
        case PASS: return Read<WordTransaction>(object);
        case GAME_OVER: return Read<GameOverTransaction>(object);
        case NEW_GAME: return Read<NewGameTransaction>(object);
        case GUESSER_PULSE: return Read<GuesserPulseTransaction>(object);
        default: return std::nullopt;
    }
}

}  // namespace Ostrel
