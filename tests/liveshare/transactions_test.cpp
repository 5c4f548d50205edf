#include "liveshare/transactions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Ostrel;
using namespace std::string_literals;

namespace {

// Other devices read these texts key by key, in this order, so each kind is pinned down whole.
TEST(Transactions, EachKindIsWrittenWithEveryFieldInTheOrderPeersExpect) {
    const std::pair<Transaction, const char*> cases[] = {
        {PartyTransaction{TransactionType::JOIN_PARTY, 638000000000000000, "0a1b2c3d", {"1", "7"}},
         R"({"transactionType":2,"time":638000000000000000,"uid":"0a1b2c3d","deckIds":["1","7"]})"},
        {DecksTransaction{.time = 5, .uid = "0a1b2c3d"},
         R"({"transactionType":3,"time":5,"uid":"0a1b2c3d","deckIds":[]})"},
        {EmojiTransaction{.time = 5, .uid = "u", .emojiOrDeckId = "wave"},
         R"({"transactionType":4,"time":5,"uid":"u","emojiOrDeckId":"wave"})"},
        {StartGameTransaction{.deckId = "2", .newWord = "owl", .timeRemaining = 80},
         R"({"transactionType":5,"deckId":"2","newWord":"owl","timeRemaining":80.0})"},
        {StartGameAfterAnimationTransaction{.timeRemaining = 79.5f}, R"({"transactionType":6,"timeRemaining":79.5})"},
        {WordTransaction{TransactionType::PASS, "elk", 12.25f},
         R"({"transactionType":8,"newWord":"elk","timeRemaining":12.25})"},
        {GameOverTransaction{.correctWords = {"owl"}, .passedWords = {"elk", "bee"}, .guesserExited = true},
         R"({"transactionType":9,"correctWords":["owl"],"passedWords":["elk","bee"],"guesserExited":true})"},
        {NewGameTransaction{TransactionType::NEW_GAME, "b", {"a", "b"}, {"a"}, {"1"}, false},
         R"({"transactionType":10,"newGuesser":"b","players":["a","b"],"guessers":["a"],"deckIds":["1"],)"
         R"("guesserExited":false})"},
        {GuesserPulseTransaction{TransactionType::GUESSER_PULSE,
                                 9,
                                 "a",
                                 8,
                                 LiveShareState::GAME_ACTIVE,
                                 {"a", "b"},
                                 {"a"},
                                 {"owl"},
                                 {},
                                 true,
                                 "elk",
                                 "2",
                                 30.5f,
                                 false},
         R"({"transactionType":12,"time":9,"guesserUid":"a","guesserTimeStarted":8,"state":2,"players":["a","b"],)"
         R"("guessers":["a"],"correctWords":["owl"],"passedWords":[],"correct":true,"currentWord":"elk",)"
         R"("currentDeck":"2","timeRemaining":30.5,"responseRequested":false})"},
    };
    for (const auto& [transaction, text] : cases) {
        EXPECT_EQ(WriteTransaction(transaction), text);
        const auto read = ReadTransaction(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(WriteTransaction(*read), text);
    }
}

TEST(Transactions, AMissingKeyReadsAsItsDefaultAndAStrangeOneIsIgnored) {
    const auto read = ReadTransaction(R"({"transactionType":7,"extra":[1],"newWord":"owl"})");
    ASSERT_TRUE(read);
    const auto* word = std::get_if<WordTransaction>(&*read);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->transactionType, TransactionType::CORRECT);
    EXPECT_EQ(word->newWord, "owl");
    EXPECT_EQ(word->timeRemaining, 0);
}

// A party member may send anything its broker lets through, which may be hundreds of megabytes.
TEST(Transactions, ManySmallObjectsAreReadAndWhatNoPeerSendsIsRefused) {
    std::string many = R"({"transactionType":7,"newWord":"owl","extra":[)";
    for (int i = 0; i < 100'000; ++i) many += R"({"a":1},)";
    many += "{}]}";
    EXPECT_TRUE(ReadTransaction(many));

    GameOverTransaction longRound;
    longRound.correctWords.assign(20'000, "hippopotamus");
    EXPECT_TRUE(ReadTransaction(WriteTransaction(longRound)));
    const std::string overlong = R"({"transactionType":7,"newWord":")" + std::string(longestTransaction, 'o') + R"("})";
    const std::string deep = R"({"transactionType":7,"extra":[[[[[[[[[[1]]]]]]]]]],"newWord":"owl"})";
    for (const std::string& refused : {overlong, deep, R"({"transactionType":7} // a comment)"s}) {
        EXPECT_FALSE(ReadTransaction(refused)) << refused.substr(0, 80);
    }
}

}  // namespace
