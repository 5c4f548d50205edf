/*
 * Turns party messages into JSON text and back, holding incoming text to strict rules. VisitFields
 * is shared by both directions, so a record's member names are its JSON keys. ReadTransaction
 * first checks length, form and kind, then picks the record type, and Read checks each field for
 * presence, type and range before storing it. Consistent then compares fields with one another.
 * The first failure fills refusal and yields no transaction.
 */
#include "liveshare/transactions.h"

#include <algorithm>

#include "engine/base/date_time.h"
#include "engine/base/enum_names.h"
#include "engine/storage/json.h"
#include "liveshare/party.h"

namespace Ostrel {
namespace {

using Engine::Json;

// Seconds. A clock may read a frame below zero before it stops; no round lasts an hour.
constexpr double earliestTimeRemaining = -1;
constexpr double longestRound = 3600;
constexpr int deepestNesting = 8;  // containers; a message has two

/// Visits the fields that a record has, in the order of the wire. One order serves all the records.
template <class Record, class Visitor>
void VisitFields(Record& record, Visitor visit) {
// A record without the member skips it, because requires is false in this template. The member's
// name becomes the key, so renaming a member changes the message format.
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

// A negative or fractional number is not stored as unsigned, so -1 and 2.5 fail before get is
// called.
bool IsWholeUpTo(const Json& value, std::uint64_t max) {
    return value.is_number_unsigned() && value.get<std::uint64_t>() <= max;
}

bool IsStringList(const Json& value) {
    return value.is_array() &&
           std::all_of(value.begin(), value.end(), [](const Json& item) { return item.is_string(); });
}

template <class T>
bool OfType(const Json& value) {
    if constexpr (std::same_as<T, TransactionType> || std::same_as<T, LiveShareState> || std::same_as<T, std::int64_t>)
        return value.is_number_integer();
    // A whole number such as 30 is fine for a float.
    if constexpr (std::same_as<T, float>) return value.is_number();
    if constexpr (std::same_as<T, bool>) return value.is_boolean();
    if constexpr (std::same_as<T, std::string>) return value.is_string();
    return IsStringList(value);
}

bool AllPlayers(const TextList& ids) {
    return ids.size() <= Party::seats && std::ranges::all_of(ids, &Party::IsPlayerId);
}

/// Whether a field that has its type holds a value that a device of the party could have sent.
template <class T>
bool InRange(std::string_view key, const Json& value) {
    // GUESSER_PULSE has to stay the highest kind, since a number above it is refused.
    if constexpr (std::same_as<T, TransactionType>) return IsWholeUpTo(value, static_cast<int>(T::GUESSER_PULSE));
    if constexpr (std::same_as<T, LiveShareState>) {
        // Only a guesser pulses, and it is in a party.
        return IsWholeUpTo(value, static_cast<int>(T::GAME_OVER)) && value.get<int>() != 0;
    }
    if constexpr (std::same_as<T, std::int64_t>) return IsWholeUpTo(value, DateTime::maxTicks);
    if constexpr (std::same_as<T, float>) {
        const double seconds = value.get<double>();
        // Both ends are included: -0.02 and 3600 pass, 3600.5 does not.
        return seconds >= earliestTimeRemaining && seconds <= longestRound;
    }
    if constexpr (std::same_as<T, std::string>) {
        // get_ref throws on another type, so OfType must have passed first, as it has in Read.
        if (key == "uid" || key == "guesserUid" || key == "newGuesser")
            return Party::IsPlayerId(value.get_ref<const std::string&>());
        if (key == "deckId" || key == "currentDeck") return value.get_ref<const std::string&>().size() <= longestDeckId;
        // Other strings, words among them, are bounded only by the length of the whole message.
        return true;
    }
    if constexpr (std::same_as<T, TextList>) {
        if (key == "players" || key == "guessers") return AllPlayers(value.get<TextList>());
        if (key == "deckIds") {
            return value.size() <= mostPartyDecks && std::all_of(value.begin(), value.end(), [](const Json& id) {
                       return id.get_ref<const std::string&>().size() <= longestDeckId;
                   });
        }
        return true;
    }
    return true;
}

/// What holds between the fields of a record: the one who is named guesser is one of the party it lists.
bool Consistent(const auto& record) {
    // A record with newGuesser is judged by it alone; an empty player list always fails.
    if constexpr (requires { record.newGuesser; }) return std::ranges::count(record.players, record.newGuesser) > 0;
    if constexpr (requires { record.guesserUid; }) return std::ranges::count(record.players, record.guesserUid) > 0;
    return true;
}

template <class Record>
std::optional<Transaction> Read(const Json& object, const std::string& kind, std::string& refusal) {
    Record record;
    VisitFields(record, [&]<class T>(const char* key, T& field) {
        // The visit cannot break off, so once one field has failed the rest are passed over and
        // the first reason stands.
        if (!refusal.empty()) return;
        // Each field of the record must be there; keys that the record lacks are not looked at.
        const auto value = object.find(key);
        if (value == object.end())
            refusal = kind + ": no " + key;
        else if (!OfType<T>(*value))
            refusal = kind + ": " + key + " of the wrong type";
        else if (!InRange<T>(key, *value))
            refusal = kind + ": " + key + " out of range";
        else
            value->get_to(field);
    });
    // Only a fully read record is compared, since a failed field has not been filled from the
    // message.
    if (refusal.empty() && !Consistent(record)) refusal = kind + ": a guesser outside its own party";
    if (!refusal.empty()) return std::nullopt;
    return record;
}

}  // namespace

std::string WriteTransaction(const Transaction& transaction) {
    Json object;
    const auto write = [&](const char* key, const auto& field) { object[key] = field; };
    std::visit([&](const auto& record) { VisitFields(record, write); }, transaction);
    // -1 keeps it on one line, false leaves non-ASCII text as it is, and replace swaps invalid
    // UTF-8 for the replacement character where dump would otherwise throw.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Transaction> ReadTransaction(std::string_view text, std::string& refusal) {
    // Read takes an empty refusal as no failure so far, so an old reason would stop it.
    refusal.clear();
    if (text.size() > longestTransaction) {
        refusal = "longer than any message";
        return std::nullopt;
    }
    // Text that does not parse becomes a null value, which is no object and ends in the refusal
    // below.
    const Json object = Engine::ParseStrictJson(text, deepestNesting).value_or(Json());
    const auto type = object.is_object() ? object.find("transactionType") : object.end();
    if (type == object.end() || !type->is_number_integer() || !InRange<TransactionType>("transactionType", *type)) {
        refusal = "no message of a known kind";
        return std::nullopt;
    }

    const std::string kind = EnumName(type->get<TransactionType>());
    const auto read = [&]<class Record>(Record) { return Read<Record>(object, kind, refusal); };
    using enum TransactionType;
    switch (type->get<TransactionType>()) {
        case START_PARTY:
        case JOIN_PARTY: return read(PartyTransaction{});
        case UPDATE_DECKS: return read(DecksTransaction{});
        case SEND_EMOJI: return read(EmojiTransaction{});
        case GAME_STARTED: return read(StartGameTransaction{});
        case GAME_STARTED_AFTER_ANIMATION: return read(StartGameAfterAnimationTransaction{});
        case CORRECT:
        case PASS: return read(WordTransaction{});
        case GAME_OVER: return read(GameOverTransaction{});
        case NEW_GAME: return read(NewGameTransaction{});
        case GUESSER_PULSE: return read(GuesserPulseTransaction{});
        default: refusal = "no message of a known kind"; return std::nullopt;
    }
}

std::optional<Transaction> ReadTransaction(std::string_view text) {
    std::string refusal;
    return ReadTransaction(text, refusal);
}

}  // namespace Ostrel
