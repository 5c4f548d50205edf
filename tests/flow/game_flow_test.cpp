/*
 * Plays the packaged game through a scripted player and checks the text it prints, the stored
 * local data, the report files and the log. Each test launches with a script of waits and taps;
 * some then alter stored choices and relaunch to see what a later start makes of them. Relaunch
 * empties the player's output, so a check for absent text speaks for the current launch alone.
 * Local data and report files outlive a relaunch, which is why one test compares the reports with
 * copies taken earlier.
 */
#include <memory>
#include <sstream>

#include "analytics/initializers.h"
#include "content/decks/font_loader.h"
#include "content/decks/format/deck_folder.h"
#include "content/decks/game_data.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/setting.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "flow/application_flow.h"
#include "flow/ui_init_loader.h"
#include "framework/data/data_store.h"
#include "framework/ui/popup_factory.h"
#include "framework/ui/popup_manager.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/generic_popups.h"
#include "product/network_monitor.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Brisko;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

/// The whole game on its packaged content, without a server.
class GameFlowTest : public Testing::WorldTest {
protected:
    // The country goes into the settings before the player exists, so it is in place when the
    // script begins. The French default avoids the notice that US players are shown.
    void Launch(const std::string& script, const std::string& country = "FR") {
        Settings::Set("device.country", country);
        player = std::make_shared<Testing::GamePlayer>(output);
        player->Play(script);
    }

    // Lets the player go before the world restarts, and leaves none behind: a test that wants to
    // play on has to call Launch again. It also works before the first launch, when there is no
    // player yet.
    void Relaunch() {
        player = nullptr;
        output.str("");
        WorldTest::Relaunch();
    }

    static Ref<BriskoLocalData> LocalData() { return ComponentsProvider::Shared()->Get<BriskoLocalData>(); }

    /// The events of one reporting client, as it wrote them.
    std::string Reports(const std::string& client) const {
        // A client that has written nothing has no file, which reads as empty text instead of
        // failing.
        const auto path = dataFolder.Path() / "reports" / (client + ".jsonl");
        return std::filesystem::exists(path) ? ReadTextFile(path) : "";
    }

    // Declared before the player and so destroyed after it, since the player is built on this
    // stream.
    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
};

TEST_F(GameFlowTest, TheGameSceneOffersItsServicesInactiveOnesIncluded) {
    Launch("wait \"Ready to play?\" 10");
    auto& components = ComponentsProvider::Shared()->Components();
    EXPECT_TRUE(components.TryGet<UIInitLoader>() && components.TryGet<NetworkMonitor>());
    EXPECT_TRUE(components.TryGet<PopupManager>() && components.TryGet<PopupFactory>());
    EXPECT_TRUE(components.TryGet<IViewManager>() && components.TryGet<FirebaseInitializer>());
    // The bundle manager's owner is inactive, so finding it here shows that the lookup does not
    // pass over inactive objects.
    const auto bundles = components.TryGet<AssetBundleManager>();
    ASSERT_TRUE(bundles);
    EXPECT_FALSE(bundles->Owner()->IsActiveSelf());
}

TEST_F(GameFlowTest, TheWelcomeCardOpensTheTermsAndWaitsForPlay) {
    // The last step lets the game run on after the tap, so a PLAY_CLICKED set off by the link
    // would be in the output before its absence is checked.
    Launch("wait \"Ready to play?\" 10\ntap \"Read the Terms of Use and Privacy Policy\"\nstep 1");
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains("Opening https://brisko.example/terms"));
    EXPECT_THAT(output.str(), Not(HasSubstr("PLAY_CLICKED")));
}

TEST_F(GameFlowTest, PlayRecordsThePrivacyChoicesOnceAndOnlyAUSPlayerIsShownTheNotice) {
    // The order matters because stored data outlives the relaunch. France leaves the notice
    // unshown, so the US pass gets the welcome card again; with the US first, the French pass
    // would find the notice already marked as shown.
    for (const std::string country : {"FR", "US"}) {
        Relaunch();
        Launch("wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event LOADING_COMPLETE 60", country);
        EXPECT_TRUE(LocalData()->IsSellInfo());
        EXPECT_TRUE(LocalData()->GetSellInfoReported());
        EXPECT_EQ(LocalData()->IsInitialCCPAShown(), country == "US") << country;
        // The choice was made on the welcome card, so loading has nothing left to report.
        EXPECT_THAT(output.str(), Not(HasSubstr("SELL_INFO_STATUS_CHANGED")));
    }
}

TEST_F(GameFlowTest, ALaterLaunchSkipsTheWelcomeUnlessAUSPlayerStillOwesTheNotice) {
    Launch("wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event LOADING_COMPLETE 60");
    // The script stops at LOADING_COMPLETE without waiting for the menu, so the flag is cleared by
    // hand here.
    LocalData()->SetFirstLaunch(false);
    Relaunch();
    Launch("wait-event LOADING_STARTED 10\nabsent \"Ready to play?\"");

    Relaunch();
    // The stored data is still that of the French launches, in which no notice was shown, so the
    // welcome card returns.
    Launch("wait \"Ready to play?\" 10", "US");
    EXPECT_THAT(output.str(), Not(HasSubstr("LOADING_STARTED")));
}

TEST_F(GameFlowTest, AFirstLaunchLeftWhileLoadingWelcomesNoMoreButStillLoadsAsTheFirst) {
    // Quit once the loading view stands after Play, long before the menu shows.
    Launch("wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event LOADING_STARTED 10");
    // If loading were already complete, the quit would not fall in the middle of it and the rest
    // would prove nothing.
    ASSERT_THAT(output.str(), Not(HasSubstr("LOADING_COMPLETE")));
    Relaunch();
    Launch("wait-event LOADING_STARTED 10\nabsent \"Ready to play?\"");
    // The menu has not been seen yet, so loading still counts this launch as the first.
    EXPECT_TRUE(LocalData()->IsFirstLaunch());
    player->Play("wait-event SHOW_MAINMENU 60");
    EXPECT_FALSE(LocalData()->IsFirstLaunch());
}

TEST_F(GameFlowTest, AnUnreportedChoiceIsReportedWhenLoadingEnds) {
    Launch("wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event LOADING_COMPLETE 60");
    // These three values make a returning player who has refused and whose refusal is still
    // unreported.
    LocalData()->SetFirstLaunch(false);
    LocalData()->SetSellInfo(false);
    LocalData()->SetSellInfoReported(false);
    Relaunch();
    // The limit of 0 gives the event no extra time once loading has completed.
    Launch("wait-event LOADING_COMPLETE 60\nwait-event SELL_INFO_STATUS_CHANGED 0");
    EXPECT_TRUE(LocalData()->GetSellInfoReported());
    // The key ends in a space and the match includes it. The value is the reverse of the stored
    // choice: sell info false is reported as True.
    EXPECT_THAT(Reports("marketing"), HasSubstr(R"("DNSStatus ":"True")"));
}

TEST_F(GameFlowTest, AttributionHearsOfEveryLaunchOnlyWhileThePlayerAllowsIt) {
    Launch("wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event LOADING_COMPLETE 60");
    EXPECT_THAT(Reports("attribution"), HasSubstr(R"("event":"launch")"));
    EXPECT_THAT(Reports("attribution"), HasSubstr(R"("event":"opened")"));
    EXPECT_THAT(Reports("marketing"), HasSubstr(R"("event":"first_session")"));

    LocalData()->SetFirstLaunch(false);
    LocalData()->SetSellInfo(false);
    const std::string attributed = Reports("attribution");
    const std::string marketed = Reports("marketing");
    Relaunch();
    Launch("wait-event LOADING_COMPLETE 60");
    EXPECT_EQ(Reports("attribution"), attributed);
    // This file may grow, so the search starts where the old text ended: with 500 characters
    // before the relaunch it starts at index 500 and passes over the first run's event.
    EXPECT_EQ(Reports("marketing").find("first_session", marketed.size()), std::string::npos);
}

TEST_F(GameFlowTest, LosingFocusWritesTheSettingsOutAndItAndLowMemoryAreAnnounced) {
    Launch("wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event LOADING_COMPLETE 60");
    const auto file = dataFolder.Path() / "preferences.json";
    const std::string before = std::filesystem::exists(file) ? ReadTextFile(file) : "";
    // Changes a stored value, so that a file written on losing focus has to differ from the
    // earlier text.
    LocalData()->SaveJarnickName("Ada");
    player->Play("focus off\nwait-event APPLICATION_FOCUS_LOST 1\nfocus on");
    EXPECT_NE(ReadTextFile(file), before);

    World::Current().ReportLowMemory();
    player->Play("wait-event LOW_MEMORY_DETECTED 1");
}

// Starts and ends on the menu, so it can be played several times in a row. Tilting down answers
// one card, going back to the forehead resumes the round, and the wait of 70 leaves room for the
// rest of it.
constexpr const char* roundOfOneCard = R"(tap "com.nq.Dovia.Brisko.Deck.Animals"
wait-event PLAY_DECK 3
wait-event INIT_GAMEPLAY 5
step 0.5
tilt forehead
wait-event START_GAMEPLAY_TIME 6
step 0.6
tilt down
wait-event PASSWORD_CORRECT 1
tilt forehead
wait-event SHOW_RESULT_SCREEN 70
wait-event SHOW_FOR_RESULT_SCREEN_COMPLETE 6
step 2
drag 360 300 360 1200 0.4
wait-event BACK_TO_MAIN_MENU 3
wait-event MAINMENU_SHOWN 10
step 1
)";

TEST_F(GameFlowTest, AFirstLaunchRoundsInBothLanguagesAndAQuitLogNoProblem) {
    Launch(std::string(Testing::firstLaunchToMenu) + roundOfOneCard);
    // The drag moves 190 to the right at one height and switches the language. Waiting for the
    // Spanish heading makes sure the menu has followed before the next round.
    player->Play(std::string(Testing::menuToTheSettingsCard) + R"(drag 370 490 560 490 0.3
wait-event LANGUAGE_CHANGED 3
wait-event UNLOCK_SELECTION 1
tap "CloseCard"
wait-event BOTTOMCARD_CLOSED 2
step 1
tap "BackToTop"
step 2
wait "Tus mazos" 2
)");
    player->Play(roundOfOneCard);
    // A deck that leaves Spanish out plays its English cards.
    const auto animals = ComponentsProvider::Shared()->Get<GameData>()->GetDeckData("com.nq.Dovia.Brisko.Deck.Animals");
    ASSERT_TRUE(animals && animals->GetLocalizedData(Language::SPANISH));
    // The cards go from memory here and from disk below, so neither place can still supply Spanish
    // ones.
    animals->GetLocalizedData(Language::SPANISH)->cards.clear();
    std::filesystem::remove(DeckFolder::Of(animals->deckId) / ("es" + std::string(DeckFolder::languageSuffix)) /
                            "Cards.strings");
    player->Play(roundOfOneCard);
    player->Play(R"(key escape
wait "¿Seguro que quieres cerrar el juego?" 2
tap "Salir"
wait-event QUIT_APPLICATION 2
)");
    std::size_t rounds = 0;
    // Nothing has emptied the output since the launch, so it holds the English round, the Spanish
    // one and the one without Spanish cards. Going on from at + 1 keeps a hit from being counted
    // twice.
    for (auto at = output.str().find("event INIT_GAMEPLAY"); at != std::string::npos;
         at = output.str().find("event INIT_GAMEPLAY", at + 1))
        ++rounds;
    EXPECT_EQ(rounds, 3U);
    EXPECT_THAT(log.Take(LogKind::Error), IsEmpty());
    EXPECT_THAT(log.Take(LogKind::Assert), IsEmpty());
    EXPECT_THAT(log.Take(LogKind::Warning), IsEmpty());
}

TEST_F(GameFlowTest, QuittingWritesTheLastErrorsIntoTheLogFile) {
    Launch("wait \"Ready to play?\" 10");
    Log::Error("the last words of this run");
    log.Take(LogKind::Error);
    // Ends the run. No Launch follows, because what counts is the text left on disk.
    Relaunch();
    std::string written;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path())) {
        // Joining the files with this prefix frees the test from their exact names and from the
        // unspecified order of the directory listing.
        if (entry.path().filename().string().starts_with("gameLog")) written += ReadTextFile(entry.path());
    }
    EXPECT_THAT(written, HasSubstr("the last words of this run"));
}

TEST_F(GameFlowTest, AGenericPopupTakesOneAnswerThoughItsButtonsAreHitTwice) {
    Launch("wait \"Ready to play?\" 10");
    auto& components = ComponentsProvider::Shared()->Components();
    int oks = 0;
    const auto message = ShowOKPopup(components, PopupList::GenericInfoPopup, "Saved", "Your deck is ready.", "Great");
    message->onChosen += Unowned([&oks] { ++oks; });
    std::vector<bool> answers;
    const auto question = CreatePopup<YesNoPopup>(components, PopupList::CloseGamePopup);
    question->Init("Leave?", "The round is lost.", "Leave", "Stay");
    question->onChosen += Unowned([&answers](bool yes) { answers.push_back(yes); });
    // Handed over while the message is still up; its text is awaited only after the message has
    // been answered.
    ShowPopup(components, question);

    // Two presses can reach a popup before its way out has begun, as with two fingers in one frame.
    player->Play("wait \"Your deck is ready.\" 5\nstep 1");
    message->OnOK();
    message->OnOK();
    player->Play("wait \"The round is lost.\" 5\nstep 1");
    question->OnNo();
    // The first answer has to stand. Were the second press taken too, answers would hold false and
    // true, and oks above would be 2.
    question->OnYes();
    player->Play("step 1\nabsent \"The round is lost.\"");
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
