/*
 * Checks how the party's messages turn into JSON text and back, through WriteTransaction and
 * ReadTransaction alone, with no session or network. The first test compares the written text to
 * the character and then sends it through a read and a second write. The later ones start from
 * texts instead: sound messages are damaged one key at a time, and values outside the permitted
 * ranges must be refused with an exact reason. The last test covers sheer size, nesting and
 * comments. The tests share only constant texts and one helper, so they can run in any order.
 */
#include "liveshare/transactions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/json.h"

using namespace Ostrel;
using namespace std::string_literals;

namespace {

// Other devices read these texts key by key, in this order, so each kind is pinned down whole.
TEST(Transactions, EachKindIsWrittenWithEveryFieldInTheOrderPeersExpect) {
    // Structures used by a single kind take the transaction type from their default, while those
    // given a type here, such as WordTransaction, are told which kind they carry. The first time
    // needs 64 bits and must come out as plain digits. The fractions 79.5, 12.25 and 30.5 are
    // exact in binary, so a float prints them without stray digits, and a whole 80 still prints as
    // 80.0.
    const std::pair<Transaction, const char*> cases[] = {
        {PartyTransaction{TransactionType::JOIN_PARTY, 638000000000000000, "0a1b2c3d", {"1", "7"}},
         R"({"transactionType":2,"time":638000000000000000,"uid":"0a1b2c3d","deckIds":["1","7"]})"},
        {DecksTransaction{.time = 5, .uid = "0a1b2c3d"},
         R"({"transactionType":3,"time":5,"uid":"0a1b2c3d","deckIds":[]})"},
        {EmojiTransaction{.time = 5, .uid = "0a1b2c3d", .emojiOrDeckId = "wave"},
         R"({"transactionType":4,"time":5,"uid":"0a1b2c3d","emojiOrDeckId":"wave"})"},
        {StartGameTransaction{.deckId = "2", .newWord = "owl", .timeRemaining = 80},
         R"({"transactionType":5,"deckId":"2","newWord":"owl","timeRemaining":80.0})"},
        {StartGameAfterAnimationTransaction{.timeRemaining = 79.5f}, R"({"transactionType":6,"timeRemaining":79.5})"},
        {WordTransaction{TransactionType::PASS, "elk", 12.25f},
         R"({"transactionType":8,"newWord":"elk","timeRemaining":12.25})"},
        {GameOverTransaction{.correctWords = {"owl"}, .passedWords = {"elk", "bee"}, .guesserExited = true},
         R"({"transactionType":9,"correctWords":["owl"],"passedWords":["elk","bee"],"guesserExited":true})"},
        {NewGameTransaction{
             TransactionType::NEW_GAME, "0000000b", {"0000000a", "0000000b"}, {"0000000a"}, {"1"}, false},
         R"({"transactionType":10,"newGuesser":"0000000b","players":["0000000a","0000000b"],"guessers":["0000000a"],)"
         R"("deckIds":["1"],"guesserExited":false})"},
        {GuesserPulseTransaction{TransactionType::GUESSER_PULSE,
                                 9,
                                 "0000000a",
                                 8,
                                 LiveShareState::GAME_ACTIVE,
                                 {"0000000a", "0000000b"},
                                 {"0000000a"},
                                 {"owl"},
                                 {},
                                 true,
                                 "elk",
                                 "2",
                                 30.5f,
                                 false},
         R"({"transactionType":12,"time":9,"guesserUid":"0000000a","guesserTimeStarted":8,"state":2,)"
         R"("players":["0000000a","0000000b"],"guessers":["0000000a"],"correctWords":["owl"],"passedWords":[],"correct":true,"currentWord":"elk",)"
         R"("currentDeck":"2","timeRemaining":30.5,"responseRequested":false})"},
    };
    // Comparing the second text, rather than the structure that was read, shows that every written
    // field survived the round trip. The ASSERT has to end the test on a failed read, because the
    // result is dereferenced right after it.
    for (const auto& [transaction, text] : cases) {
        EXPECT_EQ(WriteTransaction(transaction), text);
        const auto read = ReadTransaction(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(WriteTransaction(*read), text);
    }
}

/// A sound message of each kind, as a device of the party sends it.
const char* const soundMessages[] = {
    R"({"transactionType":1,"time":5,"uid":"0a1b2c3d","deckIds":["1"]})",
    R"({"transactionType":2,"time":5,"uid":"0a1b2c3d","deckIds":["1"]})",
    R"({"transactionType":3,"time":5,"uid":"0a1b2c3d","deckIds":["1"]})",
    R"({"transactionType":4,"time":5,"uid":"0a1b2c3d","emojiOrDeckId":"wave"})",
    R"({"transactionType":5,"deckId":"2","newWord":"owl","timeRemaining":80.0})",
    R"({"transactionType":6,"timeRemaining":79.5})",
    R"({"transactionType":7,"newWord":"elk","timeRemaining":12.25})",
    R"({"transactionType":8,"newWord":"elk","timeRemaining":-0.01})",
    R"({"transactionType":9,"correctWords":["owl"],"passedWords":[],"guesserExited":false})",
    R"({"transactionType":10,"newGuesser":"0000000b","players":["0000000a","0000000b"],"guessers":[],)"
    R"("deckIds":[],"guesserExited":false})",
    R"({"transactionType":12,"time":9,"guesserUid":"0000000a","guesserTimeStarted":8,"state":1,)"
    R"("players":["0000000a"],"guessers":[],"correctWords":[],"passedWords":[],"correct":false,"currentWord":"",)"
    R"("currentDeck":"","timeRemaining":0,"responseRequested":true})",
};

/// The same value with another type than its own.
Engine::Json OfAnotherType(const Engine::Json& value) {
    // The replacement must differ in JSON type and not just in value, or the reader could rightly
    // accept it.
    if (value.is_string()) return 5;
    // 1 rather than a string, so a reader that takes numbers for truth values is caught too.
    if (value.is_boolean()) return 1;
    // An array that has elements stays an array and gets a wrong element: ["1"] becomes [1], which
    // tests the check on the elements. An empty one has no element to get wrong, so the whole
    // value becomes a string.
    if (value.is_array()) return value.empty() ? Engine::Json("x") : Engine::Json::array({1});
    // What remains in the sound messages is numbers, and a number in quotes must not be converted
    // silently.
    return "5";
}

TEST(Transactions, AMessageIsTakenWholeOrNotAtAllAndAStrangeKeyIsIgnored) {
    for (const char* text : soundMessages) {
        const Engine::Json whole = Engine::Json::parse(text);
        // Starts out non-empty, so the check for "" below proves that a successful read clears an
        // old reason.
        std::string refusal = "unchanged";
        EXPECT_TRUE(ReadTransaction(text, refusal)) << text;
        EXPECT_EQ(refusal, "");
        Engine::Json extra = whole;
        extra["extra"] = Engine::Json::array({1});
        EXPECT_TRUE(ReadTransaction(extra.dump())) << extra.dump();

        // The reader's reasons begin with the enum's name, so type 2 gives "JOIN_PARTY" here.
        const std::string kind = EnumName(whole["transactionType"].get<TransactionType>());
        for (const auto& [key, value] : whole.items()) {
            // The type selects which fields are required, and the expected reasons are built from
            // it, so it stays intact while the other keys are damaged.
            if (key == "transactionType") continue;
            Engine::Json without = whole;
            without.erase(key);
            EXPECT_FALSE(ReadTransaction(without.dump(), refusal)) << without.dump();
            // With one key gone there is one possible reason: message 2 without its uid must give
            // "JOIN_PARTY: no uid". A new required field is covered as soon as it stands in
            // soundMessages.
            EXPECT_EQ(refusal, kind + ": no " + key);
            Engine::Json mistyped = whole;
            mistyped[key] = OfAnotherType(value);
            EXPECT_FALSE(ReadTransaction(mistyped.dump(), refusal)) << mistyped.dump();
            // For message 2, deckIds turns from ["1"] into [1], and the reason names the key that
            // holds the bad element: "JOIN_PARTY: deckIds of the wrong type".
            EXPECT_EQ(refusal, kind + ": " + key + " of the wrong type");
        }
    }
}

TEST(Transactions, WhatNoDeviceOfAPartySendsIsRefused) {
    // Kept without brackets, so the same list serves as a full party below and, with "00000010"
    // added, as a party of seventeen.
    const std::string sixteen = R"("00000000","00000001","00000002","00000003","00000004","00000005","00000006",)"
                                R"("00000007","00000008","00000009","0000000a","0000000b","0000000c","0000000d",)"
                                R"("0000000e","0000000f")";
    // One character past the limit, and tied to the constant so that it stays just outside if the
    // limit changes.
    const std::string longDeck(longestDeckId + 1, '7');
    // Each fielded message here has one thing wrong, so its reason is unambiguous. The seventeen
    // players, for instance, include the new guesser, which leaves only their number to object to.
    // Some cases mark a border together with soundMessages: a timeRemaining of -0.01 is accepted
    // there and -50 refused here, and type 11 is refused between the valid 10 and 12. A type must
    // also be an integer, so 7.0 does not pass for 7.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"transactionType":0})", "no message of a known kind"},
        {R"({"transactionType":11})", "no message of a known kind"},
        {R"({"transactionType":13})", "no message of a known kind"},
        {R"({"transactionType":-1})", "no message of a known kind"},
        {R"({"transactionType":7.0,"newWord":"elk","timeRemaining":1})", "no message of a known kind"},
        {R"(["transactionType",7])", "no message of a known kind"},
        {"garbage", "no message of a known kind"},
        {R"({"transactionType":1,"time":-5,"uid":"0a1b2c3d","deckIds":[]})", "START_PARTY: time out of range"},
        {R"({"transactionType":2,"time":5,"uid":"0A1B2C3D","deckIds":[]})", "JOIN_PARTY: uid out of range"},
        {R"({"transactionType":2,"time":5,"uid":"0a1b2c3","deckIds":[]})", "JOIN_PARTY: uid out of range"},
        {R"({"transactionType":3,"time":5,"uid":"0a1b2c3d","deckIds":[")" + longDeck + R"("]})",
         "UPDATE_DECKS: deckIds out of range"},
        {R"({"transactionType":5,"deckId":"2","newWord":"owl","timeRemaining":1e9})",
         "GAME_STARTED: timeRemaining out of range"},
        {R"({"transactionType":7,"newWord":"owl","timeRemaining":-50})", "CORRECT: timeRemaining out of range"},
        {R"({"transactionType":10,"newGuesser":"0000000c","players":["0000000a","0000000b"],"guessers":[],)"
         R"("deckIds":[],"guesserExited":false})",
         "NEW_GAME: a guesser outside its own party"},
        {R"({"transactionType":10,"newGuesser":"00000000","players":[)" + sixteen +
             R"(,"00000010"],"guessers":[],)"
             R"("deckIds":[],"guesserExited":false})",
         "NEW_GAME: players out of range"},
        {R"({"transactionType":12,"time":9,"guesserUid":"0000000a","guesserTimeStarted":8,"state":0,)"
         R"("players":["0000000a"],"guessers":[],"correctWords":[],"passedWords":[],"correct":false,)"
         R"("currentWord":"","currentDeck":"","timeRemaining":0,"responseRequested":false})",
         "GUESSER_PULSE: state out of range"},
        {R"({"transactionType":12,"time":9,"guesserUid":"0000000a","guesserTimeStarted":8,"state":4,)"
         R"("players":["0000000a"],"guessers":[],"correctWords":[],"passedWords":[],"correct":false,)"
         R"("currentWord":"","currentDeck":"","timeRemaining":0,"responseRequested":false})",
         "GUESSER_PULSE: state out of range"},
        {R"({"transactionType":12,"time":9,"guesserUid":"0000beef","guesserTimeStarted":8,"state":2,)"
         R"("players":["0000000a"],"guessers":[],"correctWords":[],"passedWords":[],"correct":false,)"
         R"("currentWord":"","currentDeck":"","timeRemaining":0,"responseRequested":false})",
         "GUESSER_PULSE: a guesser outside its own party"},
    };
    // The reason is declared inside the loop, so one left by an earlier case cannot satisfy a
    // later one.
    for (const auto& [text, why] : cases) {
        std::string refusal;
        EXPECT_FALSE(ReadTransaction(text, refusal)) << text;
        EXPECT_EQ(refusal, why) << text;
    }
    // Sixteen seats are a full party, not too many.
    EXPECT_TRUE(ReadTransaction(R"({"transactionType":10,"newGuesser":"00000000","players":[)" + sixteen +
                                R"(],"guessers":[],"deckIds":[],"guesserExited":false})"));
}

// A party member may send anything its broker lets through, which may be hundreds of megabytes.
TEST(Transactions, ManySmallObjectsAreReadAndWhatNoPeerSendsIsRefused) {
    // The bulk sits under a key the reader ignores, and the message around it is complete, so only
    // its size or its number of objects could get it refused.
    std::string many = R"({"transactionType":7,"newWord":"owl","timeRemaining":1,"extra":[)";
    // Eight characters a turn, about 800,000 in all, which the length limit has to leave room for.
    for (int i = 0; i < 100'000; ++i) many += R"({"a":1},)";
    // The empty object follows the last comma, since JSON allows no trailing one.
    many += "{}]}";
    EXPECT_TRUE(ReadTransaction(many));

    GameOverTransaction longRound;
    // Twelve letters, two quotes and a comma make 15 characters a word, so about 300,000 in all.
    // What the writer produces for such a round, the reader must take.
    longRound.correctWords.assign(20'000, "hippopotamus");
    EXPECT_TRUE(ReadTransaction(WriteTransaction(longRound)));
    const std::string overlong = R"({"transactionType":7,"newWord":")" + std::string(longestTransaction, 'o') + R"("})";
    // Every field of a CORRECT message is present and the nested arrays are under an ignored key,
    // so the depth alone is what gets it refused. The objects above go only three levels deep.
    const std::string deep = R"({"transactionType":7,"extra":[[[[[[[[[[1]]]]]]]]]],"newWord":"owl","timeRemaining":1})";
    // The s suffix makes the last text a std::string like the other two; a braced list of mixed
    // types would not compile in this loop.
    for (const std::string& refused : {overlong, deep, R"({"transactionType":7} // a comment)"s}) {
        // Only the start is printed on failure, because one of these texts is longer than
        // longestTransaction.
        EXPECT_FALSE(ReadTransaction(refused)) << refused.substr(0, 80);
    }
}

}  // namespace
