/*
 * Checks how the cards of a round are chosen and ordered, without starting a round. The tests
 * build small decks and construct a GameplayPasswordProvider on them directly, then read its
 * prepared `passwords` list or draw with GetNext. What outlives a provider is kept in the
 * fixture's `localData`, so a second provider on the same deck carries on where the first stopped.
 */
#include <set>

#include "content/config/deck_extensions_config.h"
#include "gameplay/gameplay_password_provider.h"
#include "gameplay_fixture.h"

namespace Testing {
namespace {

using PasswordProviderTest = GameplayTest;

std::vector<std::string> Words(int count) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) words.push_back("word" + std::to_string(i));
    return words;
}

TEST_F(PasswordProviderTest, TheOrderGoesOnAcrossRoundsAndLaunchesAndNoCardRepeatsBeforeTheDeckIsThrough) {
    const auto deck = MakeDeck("d.Thirty", Words(30));
    std::vector<std::string> seen;
    // Three rounds of ten draws use up the thirty cards exactly, so thirty different ids at the
    // end mean that no card came twice.
    for (int round = 0; round < 3; ++round) {
        // A new provider on the same settings, as after a relaunch.
        GameplayPasswordProvider provider(deck, "en", localData, nullptr);
        for (int i = 0; i < 10; ++i) {
            StepFrames();
            seen.push_back(provider.GetNext()->id);
        }
    }
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 30u);

    // The next order keeps the five seen last away from its front, position 0 aside.
    GameplayPasswordProvider provider(deck, "en", localData, nullptr);
    StepFrames();
    const std::set<std::string> lastFive(seen.end() - 5, seen.end());
    std::vector<std::string> next;
    for (int i = 0; i < 5; ++i) next.push_back(provider.GetNext()->id);
    // Starts at 1 because the card at position 0 may be one of the last five.
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(lastFive.contains(next[i])) << next[i];
}

TEST_F(PasswordProviderTest, TheCardListIsCleanedOfDuplicatesAndEventWords) {
    const auto deck = MakeDeck("d.Clean", {"Cat-Apult!", "Dog", "Dog", "Owl", "123 Go"});
    const auto extensions = std::make_shared<DeckExtensionsConfig>();
    auto item = std::make_shared<DeckExtensionsConfigItem>();
    item->DeckEventWords = {"catapult", "123"};
    item->CardAlternates["Owl"] = {"Barn owl"};
    // The entry is found by the last part of the deck's id, "Clean" for "d.Clean".
    extensions->Items["Clean"] = item;
    GameplayPasswordProvider provider(deck, "en", localData, extensions);
    std::multiset<std::string> texts;
    for (const auto& card : provider.passwords) texts.insert(card->text);
    // "Cat-Apult!" falls to "catapult", so case and punctuation don't count. "123 Go" stays
    // although "123" is listed: the whole card has to match. A multiset would show a second "Dog".
    EXPECT_EQ(texts, (std::multiset<std::string>{"Dog", "Owl", "123 Go"}));
    for (const auto& card : provider.passwords) {
        EXPECT_EQ(card->alternates.empty(), card->text != "Owl");
    }
}

TEST_F(PasswordProviderTest, CardsComeFromTheLanguageElseEnglishAndAnEmptyDeckGivesNone) {
    const auto deck = MakeDeck("d.Lang", {"Cat"});
    auto spanish = std::make_shared<LocalizedDeckData>();
    spanish->language = "es";
    deck->localizedDeckData["es"] = spanish;  // listed, but without cards
    GameplayPasswordProvider fallback(deck, "es", localData, nullptr);
    ASSERT_EQ(fallback.passwords.size(), 1u);
    EXPECT_EQ(fallback.GetNext()->text, "Cat");

    const auto empty = MakeDeck("d.Empty", {});
    GameplayPasswordProvider none(empty, "en", localData, nullptr);
    EXPECT_EQ(none.GetNext(), nullptr);
}

TEST_F(PasswordProviderTest, AnOnlyCorrectFinishDeckRepeatsItsLastCardUntilItIsGuessed) {
    const auto deck = MakeDeck("d.Finish", {"Cat", "Dog"});
    // A fixed order lets the test expect cards by name.
    deck->playInOrder = true;
    deck->isOnlyCorrectFinish = true;
    GameplayPasswordProvider provider(deck, "en", localData, nullptr);
    // Tells the provider how the card before went. Only the flag changes between the calls: a miss
    // on "Dog", the last card, brings it again, and a hit ends the deck with null.
    GameplayPasswordResult result("Cat");
    EXPECT_EQ(provider.GetNext(nullptr)->text, "Cat");
    EXPECT_EQ(provider.GetNext(&result)->text, "Dog");
    result.isCorrect = false;
    EXPECT_EQ(provider.GetNext(&result)->text, "Dog");
    result.isCorrect = true;
    EXPECT_EQ(provider.GetNext(&result), nullptr);
}

}  // namespace
}  // namespace Testing
