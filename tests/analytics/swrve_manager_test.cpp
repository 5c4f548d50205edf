/*
 * Sends deck, gameplay and UI events through a dispatcher and checks the JSON lines that the
 * SwrveManager makes of them. The fixture registers the services the manager works with, but
 * leaves Init to each test. TakeReports returns only the text added since its last call, so each
 * check covers the event just sent.
 */
#include "analytics/swrve_manager.h"

#include <memory>

#include "content/decks/custom_deck_data.h"
#include "content/decks/game_data.h"
#include "content/remote/deck_config.h"
#include "engine/storage/files.h"
#include "framework/core/event_dispatcher.h"
#include "framework/data/preferences_data_store.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/product_events.h"
#include "support/world_test.h"

using namespace Brisko;
using testing::HasSubstr;
using testing::Not;

namespace {

/// The manager over a registry of its own, reading back what the local marketing client wrote.
class SwrveManagerTest : public Testing::WorldTest {
protected:
    SwrveManagerTest() {
        ComponentsProvider::Shared()->components = registry;
        // Registered under its interface, so that code asking for IEventDispatcher finds it.
        registry->Register(dispatcher, AsTypes<IEventDispatcher>());
        registry->Register(localData);
        registry->Register(gameData);
        registry->Register(manager);
    }

    /// The lines written since the last call.
    std::string TakeReports() {
        const auto path = dataFolder.Path() / "reports" / "marketing.jsonl";
        const std::string all = std::filesystem::exists(path) ? ReadTextFile(path) : "";
        // The exchange stores the new length and yields the old one: with 100 characters seen and
        // 160 in the file, the last 60 are returned. The file may only grow, as substr throws when
        // its start lies past the end.
        return all.substr(std::exchange(seen, all.size()));
    }

    static std::shared_ptr<DeckData> Deck(const std::string& shortId, bool custom, const std::string& promotion = {}) {
        // Both branches become a shared_ptr<DeckData>, since a pointer to CustomDeckData converts
        // to one.
        auto deck =
            custom ? std::make_shared<CustomDeckData>(std::make_shared<DeckConfig>()) : std::make_shared<DeckData>();
        deck->shortDeckId = shortId;
        deck->isCustomDeck = custom;
        deck->promotionURL = promotion;
        return deck;
    }

    // Declared ahead of the manager, which takes it in its own initializer; members are
    // initialized in the order of their declaration.
    std::shared_ptr<GameComponents> registry = std::make_shared<GameComponents>();
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>("app");
    std::shared_ptr<BriskoLocalData> localData =
        std::make_shared<BriskoLocalData>(std::make_shared<PreferencesDataStore>());
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
    std::shared_ptr<SwrveManager> manager = std::make_shared<SwrveManager>(registry);
    std::size_t seen = 0;
};

TEST_F(SwrveManagerTest, DecksAndRoundsAreReportedUnderTheDecksPartOfTheName) {
    manager->Init();
    // Init reports the first session; that line is dropped here.
    TakeReports();
    // A custom deck is reported as plain "custom", without its id "mine".
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, Deck("mine", true)));
    EXPECT_THAT(TakeReports(), HasSubstr(R"("event":"custom.deck_tap","payload":{"decks_area":"my_collection"})"));

    // The promotion address is what makes this deck a sponsored one, both in the event's prefix
    // and in its label.
    const auto sponsored = Deck("Space", false, "https://example.com");
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::START_COUNTDOWN, sponsored));
    const std::string start = TakeReports();
    EXPECT_THAT(start, HasSubstr(R"("event":"sponsored.free.Space.round_start")"));
    // The quote right before the name matches only the event without a prefix, so the round is
    // reported twice: once under its deck and once for all decks.
    EXPECT_THAT(start, HasSubstr(R"("event":"round_start")"));
    EXPECT_THAT(start, HasSubstr(R"("mode":"classic","role":"solo")"));
    EXPECT_THAT(start, HasSubstr(R"("sponsored":"True")"));

    // This event carries a card but no deck, so the prefix in the report has to come from the
    // round started above.
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::PASSWORD_CORRECT, std::make_shared<CardTextData>("1", "Comet")));
    EXPECT_THAT(TakeReports(), HasSubstr(R"("event":"sponsored.free.Space.correct_word","payload":{"word":"Comet"})"));
    // Seconds are cut to a whole number, not rounded: 12.7 becomes "12".
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::END_GAMEPLAY_EARLY, sponsored, 12.7f));
    EXPECT_THAT(TakeReports(), HasSubstr(R"("time_played":"12")"));
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::RESTART_LEVEL, sponsored));
    EXPECT_EQ(TakeReports(), "");
}

TEST_F(SwrveManagerTest, TheFirstSessionIsReportedOnceAndARestartedManagerReportsEachEventOnce) {
    manager->Init();
    EXPECT_THAT(TakeReports(), HasSubstr(R"("event":"first_session")"));
    // A handler that outlived Clean would be joined by a second one from Init, and the event below
    // would be reported twice.
    manager->Clean();
    manager->Init();
    EXPECT_THAT(TakeReports(), Not(HasSubstr("first_session")));

    dispatcher->Dispatch(UIEvent(UIEvent::START_APPLICATION));
    const std::string reports = TakeReports();
    // Equal positions mean at most one match, but two misses are equal too; the next check shows
    // that the line is there.
    EXPECT_EQ(reports.find("application_start"), reports.rfind("application_start"));
    EXPECT_THAT(reports, HasSubstr(R"("event":"application_start","payload":{"mode":"classic"})"));
}

}  // namespace
