/*
 * Brings the game to its menu and tries the awkward cases around it: decks with missing, empty or
 * damaged cards, promo assets that arrive twice, scrolling, the live share introduction and a
 * meeting that starts late. The deck tests empty the cards held in memory and change the files
 * too, then tap the deck and read which events follow. Checks for absent events depend on when the
 * output was last emptied, so the place of those calls matters. The meeting tests also let real
 * time pass, because the broker does not run on the script's steps.
 */
#include <sstream>
#include <thread>

#include "content/decks/format/deck_folder.h"
#include "content/decks/game_data.h"
#include "content/remote/game_statics.h"
#include "engine/base/setting.h"
#include "engine/services/meeting_channel.h"
#include "engine/storage/files.h"
#include "engine/ui/input.h"
#include "framework/core/event_dispatcher.h"
#include "menu/ui_main_menu_manager_scroll_rect.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/product_events.h"
#include "support/broker.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Brisko;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr const char* animals = "com.nq.Dovia.Brisko.Deck.Animals";

/// The whole game, up to its menu.
class MainMenuStateTest : public Testing::WorldTest {
protected:
    // Welcome and loading are played here, so a test body begins with the menu already shown.
    MainMenuStateTest() {
        Settings::Set("device.country", "FR");
        player = std::make_shared<Testing::GamePlayer>(output);
        player->Play(
            "wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event MAINMENU_READY 90\nwait-event SHOW_MAINMENU 10");
        // Emptied so that the events a test finds, or finds absent, come from its own actions and
        // not from the launch.
        output.str("");
    }

    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
};

TEST_F(MainMenuStateTest, ADeckWhoseCardFileHoldsNothingGoesBackToItsShelf) {
    const auto deck = ComponentsProvider::Shared()->Get<GameData>()->GetDeckData(animals);
    ASSERT_TRUE(deck);
    // Clears each language in memory; with the files emptied below, there is no card left to fall
    // back on.
    for (const auto& [code, texts] : deck->localizedDeckData) texts->cards.clear();
    for (const char* language : {"en", "es"}) {
        const auto file =
            DeckFolder::Of(animals) / (std::string(language) + DeckFolder::languageSuffix) / "Cards.strings";
        // Only a file that exists is emptied. Writing one regardless would give the deck a
        // language file it did not have.
        if (std::filesystem::exists(file)) WriteFileAtomically(file, "");
    }
    player->Play(std::string("tap \"") + animals + "\"\nwait-event RETURN_DECK 5\nwait-event DECK_DESELECTED 5");
    EXPECT_THAT(output.str(), HasSubstr("event HIDE_OVERLAY"));
    EXPECT_THAT(output.str(), Not(HasSubstr("event INIT_GAMEPLAY")));
}

// Builds the path without looking whether the file exists, so a test can use it to remove the file
// or to write it.
std::filesystem::path CardsFile(const char* language) {
    return DeckFolder::Of(animals) / (std::string(language) + DeckFolder::languageSuffix) / "Cards.strings";
}

/// A deck with a Spanish title whose Spanish cards file is missing (true) or empty (false).
class SpanishWithoutCardsTest : public MainMenuStateTest, public testing::WithParamInterface<bool> {};

TEST_P(SpanishWithoutCardsTest, ASpanishPlayerPlaysTheEnglishCards) {
    const auto& components = *ComponentsProvider::Shared();
    // Announces the language directly, which spares the way through the settings card.
    components.Get<Norvane::IEventDispatcher>()->Dispatch(
        LanguageEvent(LanguageEvent::LANGUAGE_CHANGED, Language::SPANISH));
    const auto deck = components.Get<GameData>()->GetDeckData(animals);
    // The deck must have Spanish texts, or the test would be about a deck that does not know the
    // language at all.
    ASSERT_TRUE(deck && deck->GetLocalizedData(Language::SPANISH)) << "a Spanish title";
    // English is emptied as well, so English cards found after the round must have been loaded
    // since.
    for (const auto& [code, texts] : deck->localizedDeckData) texts->cards.clear();
    if (GetParam()) {
        std::filesystem::remove(CardsFile("es"));
    } else {
        WriteFileAtomically(CardsFile("es"), "");
    }
    // The round is played until a card is up, and the closing command prints the texts on screen
    // for the search below.
    player->Play(std::string("tap \"") + animals +
                 "\"\nwait-event INIT_GAMEPLAY 5\nstep 1\ntilt forehead\n"
                 "wait-event START_GAMEPLAY_TIME 6\nstep 0.6\ntexts");
    EXPECT_THAT(output.str(), Not(HasSubstr("event RETURN_DECK")));
    const auto english = deck->GetLocalizedData(Language::ENGLISH);
    ASSERT_TRUE(english && !english->cards.empty());
    // One match is enough, as the test does not know which card comes up. Null entries are
    // skipped, and the closing quote makes the whole text count: a card "Cat" is not found in
    // "Caterpillar".
    const bool showsAnEnglishCard = std::ranges::any_of(english->cards, [&](const auto& card) {
        return card && output.str().find("text \"" + card->text + "\"") != std::string::npos;
    });
    EXPECT_TRUE(showsAnEnglishCard) << output.str();
    // Leaving a language out is no fault; an empty file is worth a warning, not an error.
    EXPECT_THAT(log.Take(LogKind::Error), testing::IsEmpty());
    EXPECT_EQ(log.Take(LogKind::Warning).size(), GetParam() ? 0U : 1U);
}

INSTANTIATE_TEST_SUITE_P(MissingOrEmpty, SpanishWithoutCardsTest, testing::Bool());

TEST_F(MainMenuStateTest, ADeckWhoseCardsFileIsDamagedSaysSoAsItGoesBack) {
    const auto deck = ComponentsProvider::Shared()->Get<GameData>()->GetDeckData(animals);
    ASSERT_TRUE(deck);
    for (const auto& [code, texts] : deck->localizedDeckData) texts->cards.clear();
    // The markup breaks off inside a key, so the file has content but is no readable property
    // list. That sets it apart from the empty file, which holds nothing to misread.
    WriteFileAtomically(CardsFile("en"), "<plist><dict><key>broken");
    player->Play(std::string("tap \"") + animals + "\"\nwait-event RETURN_DECK 5\nwait \"This deck won't open\" 3");
    EXPECT_THAT(output.str(), Not(HasSubstr("event INIT_GAMEPLAY")));
    player->Play("tap \"OK\"\nstep 1\nabsent \"This deck won't open\"");
}

TEST_F(MainMenuStateTest, PromoAssetsThatArriveTwiceWhileTheMenuIsBusyAskForOnePopupCheck) {
    const auto dispatcher = ComponentsProvider::Shared()->Get<Norvane::IEventDispatcher>();
    dispatcher->Dispatch(UIEvent::BOTTOMCARD_SHOWN);
    dispatcher->Dispatch(UIEvent::PROMO_ASSETS_READY);
    // Lets the game deal with the first arrival while the card is still up, so the second comes as
    // a separate one.
    player->Play("step 1");
    dispatcher->Dispatch(UIEvent::PROMO_ASSETS_READY);
    dispatcher->Dispatch(UIEvent::BOTTOMCARD_CLOSED);
    // Emptied after the card closes but before the game steps on, so the checks counted are those
    // made in the steps that follow. One check for each arrival would give 2.
    output.str("");
    player->Play("step 5");
    const std::string said = output.str();
    std::size_t checks = 0;
    for (auto at = said.find("event CHECK_PROMO_POPUP"); at != std::string::npos;
         at = said.find("event CHECK_PROMO_POPUP", at + 1))
        ++checks;
    EXPECT_EQ(checks, 1U) << said;
}

TEST_F(MainMenuStateTest, TheWheelAndAFingerScrollTheMenuSmoothlyEvenOverAShelf) {
    const auto list = world->FindComponent<UIMainMenuManagerScrollRect>();
    ASSERT_TRUE(list);
    std::vector<float> heights;
    // Ignores the value passed in and records the content's own position, because the checks
    // compare it with scrollSensitivity and with drag distances.
    list->onValueChanged += Bind(list, [&](Vec2) { heights.push_back(list->content->AnchoredPosition().y); });
    // Measures from the first recorded change, so the movement up to that one is left out: heights
    // of 5, 40 and 310 give 305 even if the list began at 0.
    const auto travel = [&] { return heights.empty() ? 0 : heights.back() - heights.front(); };
    // The widest gap between neighbouring records: 0, 12, 40, 55 gives 28. Fewer than two records
    // give 0.
    const auto largestStep = [&] {
        float largest = 0;
        for (size_t i = 1; i < heights.size(); ++i) largest = std::max(largest, std::abs(heights[i] - heights[i - 1]));
        return largest;
    };

    // Over the player's shelf, which only scrolls sideways, the wheel still moves the menu.
    const float start = list->content->AnchoredPosition().y;
    // A wheel value of -2 raises the content's y by twice the sensitivity; with a sensitivity of
    // 30 that would be 60, give or take 1.
    Engine::Input::FeedWheel({360, 900}, {0, -2});
    player->Play("step 1");
    EXPECT_NEAR(list->content->AnchoredPosition().y - start, 2 * list->scrollSensitivity, 1);
    // Needed beside the next check: a single jump would leave one record, whose largest step is 0
    // and would pass.
    EXPECT_GT(heights.size(), 3u) << "the wheel glides rather than jumps";
    EXPECT_LT(largestStep(), list->scrollSensitivity);

    heights.clear();
    // The finger travels 600 upwards, and the list has to follow for more than half of that. The
    // five further steps give it time to come to rest.
    player->Play("drag 360 1100 360 500 0.5\nstep 5");
    EXPECT_GT(travel(), 300);
    EXPECT_GT(heights.size(), 20u);
    EXPECT_LT(largestStep(), 100);
    EXPECT_EQ(list->velocity, Vec2()) << "the list comes to rest";
}

/// The introduction to live share, switched on as the content host's config can do.
class LiveShareIntroductionTest : public Testing::WorldTest {
protected:
    LiveShareIntroductionTest() { Settings::Set("device.country", "FR"); }
    ~LiveShareIntroductionTest() override { player = nullptr; }

    /// Plays up to the menu and tells whether the introduction came up.
    bool LaunchShowsIntroduction(const std::string& upToTheMenu) {
        player = std::make_shared<Testing::GamePlayer>(output);
        player->Play(upToTheMenu + "wait-event MAINMENU_READY 90");
        // Set between MAINMENU_READY and SHOW_MAINMENU, so it is on by the time the menu shows.
        // Each launch sets it anew.
        GameStatics::Current().LiveShareFTUEisActive = true;
        player->Play("wait-event SHOW_MAINMENU 10\nstep 2\ntexts");
        const bool shown = output.str().find("Play from anywhere") != std::string::npos;
        if (shown) player->Play("tap \"Got it\"\nstep 1");
        return shown;
    }

    // Stores the date while the running game's local data can still be reached, then ends the run.
    // With nullopt the date the game itself stored stays in force.
    void RelaunchOn(std::optional<DateTime> nextShowing) {
        const auto local = Local();
        if (nextShowing) local->SetLiveShareFTUENextShow(*nextShowing);
        player = nullptr;
        output.str("");
        Relaunch();
    }

    static Ref<BriskoLocalData> Local() { return ComponentsProvider::Shared()->Get<BriskoLocalData>(); }

    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
};

TEST_F(LiveShareIntroductionTest, ItShowsFourTimesAWeekApartAndThenNeverAgain) {
    ASSERT_TRUE(LaunchShowsIntroduction("wait \"Ready to play?\" 10\ntap \"Play\"\n"));
    EXPECT_EQ(Local()->GetLiveShareFTUECounter(), 1);
    // The expected date is a constant, so the test relies on the world starting on a fixed day,
    // one week earlier.
    EXPECT_EQ(Local()->GetLiveShareFTUENextShow(), DateTime(2026, 6, 22, 0, 0, 0)) << "a week from today";

    RelaunchOn(std::nullopt);
    EXPECT_FALSE(LaunchShowsIntroduction("")) << "not within the week";
    EXPECT_EQ(Local()->GetLiveShareFTUECounter(), 1);

    // Lies a week before the test's day, so the introduction is due again whatever date the game
    // had stored.
    const DateTime lastWeek(2026, 6, 8, 0, 0, 0);
    RelaunchOn(lastWeek);
    EXPECT_TRUE(LaunchShowsIntroduction(""));
    EXPECT_EQ(Local()->GetLiveShareFTUECounter(), 2);
    // Stands in for the third showing: the counter goes from 2 to 3, and the next launch makes it
    // 4.
    Local()->IncreaseLiveShareFTUECounter();

    RelaunchOn(lastWeek);
    EXPECT_TRUE(LaunchShowsIntroduction("")) << "the fourth showing";
    EXPECT_EQ(Local()->GetLiveShareFTUECounter(), 4);
    EXPECT_EQ(Local()->GetLiveShareFTUENextShow(), DateTime(9999, 12, 31, 23, 59, 59)) << "never";

    // The date is moved back into the past once more, so only the counter can hold the
    // introduction back now.
    RelaunchOn(lastWeek);
    EXPECT_FALSE(LaunchShowsIntroduction(""));
}

/// The game on a meeting whose broker is down at launch, so that the meeting can begin at a moment of the test's
/// choice.
class MeetingLaterTest : public Testing::WorldTest {
protected:
    MeetingLaterTest() {
        Settings::Set("device.country", "FR");
        // The broker stops before the player starts, so the game finds nobody at the address it
        // reads from the settings.
        broker.Stop();
        Settings::Set(Engine::meetingSetting.Key(), broker.Url("friday"));
        player = std::make_shared<Testing::GamePlayer>(output);
        player->Play(
            "wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event MAINMENU_READY 90\nwait-event SHOW_MAINMENU 10");
        GameStatics::Current().LiveShareServiceIsActive = true;
    }
    // Lets the player go while the broker, the output and the world still exist.
    ~MeetingLaterTest() override { player = nullptr; }

    /// Plays on while the broker's real time passes, until the game has said `line`.
    bool PlayUntilSaid(const std::string& line, int realSeconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(realSeconds);
        while (output.str().find(line) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) return false;
            player->Play("step 0.05");
            // Without the pause the steps would race ahead and use up game time while the broker
            // had hardly any real time to answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    Testing::Broker broker;
    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
};

TEST_F(MeetingLaterTest, AMeetingThatBeginsDuringARoundOpensTheLobbyOnTheWayBack) {
    player->Play(std::string("tap \"") + animals + "\"\nwait-event INIT_GAMEPLAY 5");
    broker.Start();
    ASSERT_TRUE(PlayUntilSaid("event LIVE_SHARE_AVAILABLE", 60));
    // The meeting is known by now but the round is still on, so the lobby must not have opened
    // over it.
    EXPECT_THAT(output.str(), Not(HasSubstr("Start a party")));
    player->Play(
        "tilt forehead\nwait-event START_COUNTDOWN 10\nwait-event SHOW_RESULT_SCREEN 120\n"
        "wait-event SHOW_FOR_RESULT_SCREEN_COMPLETE 5\nkey escape\nwait-event BACK_TO_MAIN_MENU 15\n"
        "wait \"Start a party\" 10");
}

TEST_F(MeetingLaterTest, ALinkToADeckWaitsWhileTheLobbyIsUpRatherThanOpeningACardForNobody) {
    broker.Start();
    ASSERT_TRUE(PlayUntilSaid("event LIVE_SHARE_AVAILABLE", 60));
    player->Play("wait \"Start a party\" 10\nkey escape\nstep 2");
    // Emptied just before the link, so that a deck event found below could only follow from it.
    output.str("");
    player->Play("link brisko://action/open-deck/Animals\nstep 5");
    EXPECT_THAT(output.str(), Not(HasSubstr("event DECK_SELECTED")));
    EXPECT_THAT(output.str(), Not(HasSubstr("event PLAY_DECK")));
}

}  // namespace
