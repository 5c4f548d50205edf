/*
 * Runs the game against a local web server and a marketing file written for the test, and checks
 * which campaign popups appear, in what order and with what side effects. A test puts pictures on
 * the server, launches with a campaign list, and then steers the game with player scripts. Results
 * are read from four places: the player's output, the requests the server saw, the marketing
 * report file and the live scene. Pictures and the marketing file have to be in place before the
 * launch script runs.
 */
#include <sstream>

#include "analytics/promotion_popup.h"
#include "engine/base/application.h"
#include "engine/base/setting.h"
#include "engine/scene/scene_object.h"
#include "engine/services/marketing_client.h"
#include "engine/storage/files.h"
#include "engine/ui/input.h"
#include "framework/core/event_dispatcher.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/product_events.h"
#include "support/game_player.h"
#include "support/web_server.h"
#include "support/world_test.h"

namespace Testing {
namespace {

using namespace Brisko;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Stops at LOADING_COMPLETE, ahead of the menu, so that a test can note the length of the output
// first and then wait for MAINMENU_READY and the popup itself.
constexpr const char* firstLaunch = "wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event LOADING_COMPLETE 60\n";
constexpr const char* picturesPath = "/brisko-swrve-assets/appstore/android/";

/// The whole game on a copy of its content served from loopback, with campaigns in the marketing file.
class CampaignsTest : public WorldTest {
protected:
    CampaignsTest() {
        // The server works on a copy, so that the pictures and configurations a test puts there do
        // not change the packaged content.
        std::filesystem::copy(
            Application::PackagedAssetsPath() / "content", server.Root(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    /// Gives the campaign its three pictures.
    void PutPictures(const std::string& campaign) {
        const auto art = Application::PackagedAssetsPath() / "content/brisko-special-events/appstore/android";
        const std::string picture = ReadTextFile(art / "photo-end-card.png");
        // One packaged image stands in for the three files, as the tests look at which file is
        // requested and not at what it shows.
        for (const char* file : {"bg.png", "ok.png", "cancel.png"}) {
            server.Put(picturesPath + campaign + "/" + file, picture);
        }
    }

    // The marketing file and both settings are written before the player exists, because the game
    // picks them up while it starts. A test that needs to step in earlier or later than
    // LOADING_COMPLETE passes a script of its own.
    void Launch(const std::string& campaigns, const std::string& script = firstLaunch) {
        const auto file = dataFolder / "marketing.json";
        WriteFileAtomically(file, std::string_view(campaigns));
        Settings::Set("marketing.file", file.string());
        server.Trust();
        Settings::Set("content", server.Url());
        player = std::make_shared<GamePlayer>(output);
        player->Play(script);
    }

    /// What the menu raises each time it is entered.
    void CheckPromoPopup() {
        ComponentsProvider::Shared()->Get<IEventDispatcher>()->Dispatch(UIEvent(UIEvent::CHECK_PROMO_POPUP));
    }

    // Searches depth first with a stack of its own and takes the newest entry first, so with roots
    // A and B all of B's tree is visited before A. Inactive objects are found too, which lets a
    // test tell a hidden button from a missing one. Where a name occurs twice, the first one
    // reached wins; without a match the result is empty.
    Ref<SceneObject> FindNamed(const std::string& name) const {
        std::vector<Ref<SceneObject>> open = world->Roots();
        while (!open.empty()) {
            const auto object = open.back();
            open.pop_back();
            if (object->Name() == name) return object;
            for (const auto& child : object->Children()) open.push_back(child);
        }
        return {};
    }

    /// Whether the campaign's popup has all its pictures, shown or not.
    bool PicturesReady() const {
        // Climbs from the OK button to the nearest ancestor that carries the popup component. This
        // works while the popup is still hidden, since the search by name does not skip inactive
        // objects.
        for (auto object = FindNamed("PromotionOk"); object; object = object->Parent()) {
            if (const auto popup = object->Get<PromotionPopup>()) return popup->IsReady();
        }
        return false;
    }

    bool IsBlocked() const {
        const auto blocker = FindNamed("InputBlocker");
        // A blocker that is absent and one that is merely inactive both count as not blocking.
        return blocker && blocker->IsActiveInHierarchy();
    }

    /// The events of the output from `since` on, leaving out those of every frame.
    std::vector<std::string> EventsAfter(std::size_t since) const {
        std::vector<std::string> events;
        // The argument is a length of the output noted earlier, so the text before that moment is
        // cut off.
        std::istringstream lines(output.str().substr(since));
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find(" event ");
            if (at == std::string::npos) continue;
            // The marker " event " is 7 characters long. Where it begins at position 4, the name
            // is the rest of the line from position 11.
            const std::string name = line.substr(at + 7);
            if (name.starts_with("SWRVE_POPUP") || name == "EXECUTE_ACTION") events.push_back(name);
        }
        return events;
    }

    std::vector<std::string> MarketingReports() const {
        std::vector<std::string> names;
        std::istringstream lines(ReadTextFile(dataFolder / "reports/marketing.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            // The searched text is 9 characters long. In {"event":"MessageDisplayed.spring"} it
            // begins at 1, so the name runs from 10 to the next quote. A line is taken to hold
            // this field, written without a blank after the colon.
            const auto at = line.find(R"("event":")") + 9;
            const std::string name = line.substr(at, line.find('"', at) - at);
            // Reports of product events go to the same file; this keeps those about campaign
            // messages.
            if (name.starts_with("Message")) names.push_back(name);
        }
        return names;
    }

    // Names the campaigns that the client still offers, in its order. One that has been shown
    // drops out, while one that was passed over stays.
    std::vector<std::string> WaitingCampaigns() const {
        std::vector<std::string> names;
        for (const auto& campaign : MarketingClient::Shared().MessageCenterCampaigns()) names.push_back(campaign.name);
        return names;
    }

    // Members are destroyed from the last to the first, so the player goes before the stream it
    // writes to and the server it loads from.
    WebServer server;
    std::ostringstream output;
    std::shared_ptr<GamePlayer> player;
};

TEST_F(CampaignsTest, TwoCampaignsShowOneAfterTheOtherWithTheirPicturesAndALinkOpensItsDeck) {
    PutPictures("spring");
    PutPictures("summer");
    Launch(R"({"campaigns": [
        {"name": "spring", "buttons": [{"name": "face"}, {"name": "ok"}]},
        {"name": "summer", "buttons": [{"name": "face", "action": "brisko://action/open-deck/Animals"},
                                       {"name": "ok"}, {"name": "cancel"}]}]})");
    // Noted before the menu is entered, so that the first popup's event falls inside the compared
    // part.
    const std::size_t since = output.str().size();
    player->Play("wait-event MAINMENU_READY 90\nwait-event SWRVE_POPUP_OPTION 20\nstep 1.5");
    EXPECT_TRUE(IsBlocked());
    // Two buttons: the face and OK. The cancel button is neither fetched nor shown.
    const auto requests = server.TakeRequests();
    EXPECT_THAT(requests, Contains(HasSubstr("/spring/bg.png")));
    EXPECT_THAT(requests, Contains(HasSubstr("/spring/ok.png")));
    EXPECT_THAT(requests, Not(Contains(HasSubstr("/spring/cancel.png"))));
    const auto cancel = FindNamed("PromotionCancel");
    ASSERT_TRUE(cancel);
    EXPECT_FALSE(cancel->IsActiveInHierarchy());

    // The second wait can be met only by the summer popup, which has to follow within 2 seconds of
    // spring's closing, with no new check raised by the test.
    player->Play(
        "tap \"PromotionOk\"\nwait-event SWRVE_POPUP_OPTION_CHOSEN 1\nwait-event SWRVE_POPUP_OPTION 2\nstep 1.5");
    EXPECT_TRUE(IsBlocked());
    EXPECT_THAT(server.TakeRequests(), Contains(HasSubstr("/summer/cancel.png")));
    // The face's link opens its deck in the menu, which is free again.
    player->Play("tap \"PromotionFace\"\nwait-event OPEN_DECK 1\nwait-event DECK_SELECTED 0");
    EXPECT_FALSE(IsBlocked());
    // Spring's OK has no action and gives just a choice. Summer's face has a link, so
    // EXECUTE_ACTION comes first and the choice after it.
    EXPECT_THAT(EventsAfter(since), ElementsAre("SWRVE_POPUP_OPTION", "SWRVE_POPUP_OPTION_CHOSEN", "SWRVE_POPUP_OPTION",
                                                "EXECUTE_ACTION", "SWRVE_POPUP_OPTION_CHOSEN"));
    // The strict order shows that summer was not displayed until spring had been dismissed.
    EXPECT_THAT(MarketingReports(), ElementsAre("MessageDisplayed.spring", "MessageDismissed.spring",
                                                "MessageDisplayed.summer", "MessageDismissed.summer"));

    // A later check shows nothing more.
    const std::size_t later = output.str().size();
    CheckPromoPopup();
    EXPECT_THAT(EventsAfter(later), IsEmpty());
}

TEST_F(CampaignsTest, TheBackKeyClosesACampaignAndOnlyTheNextPressAsksToQuit) {
    PutPictures("spring");
    Launch(R"({"campaigns": [{"name": "spring", "buttons": [{"name": "face"}, {"name": "ok"}]}]})");
    player->Play("wait-event MAINMENU_READY 90\nwait-event SWRVE_POPUP_OPTION 20\nstep 1.5");
    ASSERT_TRUE(IsBlocked());
    // Down and up within one frame, as a key tapped on a desktop.
    Input::FeedKeyDown(Key::Escape);
    Input::FeedKeyUp(Key::Escape);
    StepFrames();
    // The absent question is the point here: the press that closed the popup must not also reach
    // the menu beneath, which would ask to quit.
    player->Play(
        "wait-event SWRVE_POPUP_OPTION_CHOSEN 1\nwait-event MAINMENU_SHOWN 3\nstep 1\n"
        "absent \"Are you sure you want to close the game?\"");
    EXPECT_FALSE(IsBlocked());
    EXPECT_THAT(MarketingReports(), ElementsAre("MessageDisplayed.spring", "MessageDismissed.spring"));

    // With the campaign gone, the same key asks, and once more means no.
    player->Play("key escape\nwait \"Are you sure you want to close the game?\" 2\nstep 1");
    player->Play(
        "key escape\nwait-event MAINMENU_SHOWN 3\nstep 1\nabsent \"Are you sure you want to close the game?\"");
    // Looks through the output since launch, so neither the press on the popup nor the two on the
    // menu may have quit the game.
    EXPECT_THAT(output.str(), Not(HasSubstr("QUIT_APPLICATION")));
}

TEST_F(CampaignsTest, ACampaignWhoseNameIsNoPlainFolderOrWhosePicturesFailIsPassedOver) {
    PutPictures("autumn");
    // Three cases in one list: a name that climbs out of its folder, a plain name for which no
    // pictures were put on the server, and a complete campaign last. The last one shows only if
    // both before it are skipped.
    Launch(R"({"campaigns": [{"name": "../brisko-hashes", "buttons": [{"name": "face"}]},
                             {"name": "winter", "buttons": [{"name": "face"}]},
                             {"name": "autumn", "buttons": [{"name": "face"}]}]})");
    // Drops the requests made during the launch, so that the later look at the server starts
    // afresh.
    server.TakeRequests();

    const std::size_t since = output.str().size();
    CheckPromoPopup();
    // The one without pictures waits for the image command's own attempts.
    player->Play("wait-event SWRVE_POPUP_OPTION 12\nstep 1.5");
    // Neither the one whose name leaves its folder nor the one without pictures is shown, reported or marked as
    // seen; the third is.
    EXPECT_THAT(server.TakeRequests(), Not(Contains(HasSubstr("brisko-hashes/bg.png"))));
    EXPECT_THAT(log.Take(LogKind::Error), Contains(HasSubstr("../brisko-hashes")));
    EXPECT_THAT(MarketingReports(), ElementsAre("MessageDisplayed.autumn"));
    EXPECT_TRUE(IsBlocked());
    player->Play("tap \"PromotionFace\"\nwait-event SWRVE_POPUP_OPTION_CHOSEN 1\nstep 1");
    EXPECT_FALSE(IsBlocked());
    EXPECT_THAT(EventsAfter(since), ElementsAre("SWRVE_POPUP_OPTION", "SWRVE_POPUP_OPTION_CHOSEN"));
    // Being passed over does not use a campaign up: the two that failed are still offered, and
    // autumn, which was displayed, is not.
    EXPECT_THAT(WaitingCampaigns(), ElementsAre("../brisko-hashes", "winter"));
    // The menu takes taps again.
    player->Play("tap \"com.nq.Dovia.Brisko.Deck.Animals\"\nwait-event DECK_SELECTED 0");
}

TEST_F(CampaignsTest, ThousandsOfCampaignsThatCannotBeShownArePassedOverInOneGoAndTheNextShows) {
    PutPictures("autumn");
    std::string campaigns = R"({"campaigns": [)";
    constexpr int slashed = 2000;
    // Doubled braces become single ones in Format, so for 0 the entry reads {"name": "a/b0",
    // "buttons": [{"name": "face"}]} with a comma and a blank after it.
    for (int i = 0; i < slashed; ++i)
        campaigns += Format(R"({{"name": "a/b{0}", "buttons": [{{"name": "face"}}]}}, )", i);
    // Four more names that cannot serve as a folder: empty, the folder itself, its parent, and one
    // with a backslash, which JSON writes as two. The list still ends in a comma, and the autumn
    // entry added below completes it.
    campaigns += R"({"name": ""}, {"name": "."}, {"name": ".."}, {"name": "a\\b"}, )";
    Launch(campaigns + R"({"name": "autumn", "buttons": [{"name": "face"}]}]})");
    const std::size_t since = output.str().size();
    player->Play("wait-event MAINMENU_READY 90\nwait-event SWRVE_POPUP_OPTION 20\nstep 1.5");

    EXPECT_THAT(MarketingReports(), ElementsAre("MessageDisplayed.autumn"));
    EXPECT_THAT(EventsAfter(since), ElementsAre("SWRVE_POPUP_OPTION"));
    // One line says it for them all, and none of them was offered to the client to be drawn.
    const auto errors = log.Take(LogKind::Error);
    // Counts the lines that mention a slashed name and not the errors as a whole; one line per
    // campaign would give 2000 here.
    EXPECT_EQ(
        std::ranges::count_if(errors, [](const std::string& line) { return line.find("a/b") != std::string::npos; }), 1)
        << errors.size() << " errors";
    // The total is 2000 slashed names and the 4 special ones, so the line has to say 2004.
    EXPECT_THAT(errors,
                Contains(HasSubstr(Format("{0} campaigns have no name that can hold their pictures", slashed + 4))));
    const auto infos = log.Take(LogKind::Log);
    EXPECT_EQ(std::ranges::count_if(infos, [](const std::string& line) { return line.starts_with("OnShow a/b"); }), 0);
    player->Play("tap \"PromotionFace\"\nwait-event SWRVE_POPUP_OPTION_CHOSEN 1\nstep 1");
    EXPECT_FALSE(IsBlocked());
}

TEST_F(CampaignsTest, ACampaignThatStartsARoundLeavesItAloneAndTheNextShowsBackOnTheMenu) {
    PutPictures("spring");
    PutPictures("summer");
    Launch(R"({"campaigns": [
        {"name": "spring", "buttons": [{"name": "face"}, {"name": "ok", "action": "brisko://action/open-deck/Animals"}]},
        {"name": "summer", "buttons": [{"name": "face"}]}]})");
    player->Play(
        "wait-event MAINMENU_READY 90\nwait-event SWRVE_POPUP_OPTION 20\nstep 1.5\ntap \"PromotionOk\"\n"
        "wait-event PLAY_DECK 3\nwait \"Place on Forehead\" 5");
    // Noted once the deck waits to be put on the forehead. Spring's own popup events lie before
    // this point, and whatever is found after it would have come up over the round.
    const std::size_t since = output.str().size();
    player->Play(
        "step 3\ntilt forehead\nwait-event SHOW_RESULT_SCREEN 120\nwait-event SHOW_FOR_RESULT_SCREEN_COMPLETE 5");
    // Nothing came over the round, nor over its results.
    EXPECT_THAT(EventsAfter(since), IsEmpty());
    // The popup may be gone or just hidden; the search is repeated because the first result may be
    // empty.
    EXPECT_FALSE(FindNamed("PromotionFace") && FindNamed("PromotionFace")->IsActiveInHierarchy());
    // Summer is expected with no new launch or check from the test: going back to the menu has to
    // be enough to bring it up.
    player->Play(
        "key escape\nwait-event BACK_TO_MAIN_MENU 15\nwait-event MAINMENU_SHOWN 10\n"
        "wait-event SWRVE_POPUP_OPTION 10\nstep 1.5\ntap \"PromotionFace\"\nwait-event SWRVE_POPUP_OPTION_CHOSEN 1");
    EXPECT_THAT(MarketingReports(), ElementsAre("MessageDisplayed.spring", "MessageDismissed.spring",
                                                "MessageDisplayed.summer", "MessageDismissed.summer"));
}

TEST_F(CampaignsTest, ACampaignStillLoadingWhenALinkOpensADeckWaitsUntilTheCardIsClosed) {
    // The pictures trickle in for seconds, long after the link has opened its deck.
    server.Stop();
    // limit_rate holds a response to 8 KB a second, so a picture of 80 KB would take about 10
    // seconds. It applies to the campaign pictures alone, and the rest of the content still loads
    // at full speed.
    server.Start("location /brisko-swrve-assets/ { limit_rate 8k; }");
    PutPictures("spring");
    // The script ends at the popup check and not at LOADING_COMPLETE, so the link below arrives
    // after the campaign has begun to load.
    Launch(R"({"campaigns": [{"name": "spring", "buttons": [{"name": "face"}, {"name": "ok"}]}]})",
           "wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event CHECK_PROMO_POPUP 90");
    const std::size_t since = output.str().size();
    player->Play("link brisko://action/open-deck/Animals\nwait-event DECK_SELECTED 1");
    // Its veil does not stay over the deck, whose card takes taps.
    EXPECT_FALSE(IsBlocked());
    // Until it is ready to be shown, or shows.
    ASSERT_TRUE(StepUntil([&] { return PicturesReady() || EventsAfter(since).size() > 1; }, 60));
    // Gives a popup that is ready time to come up over the deck, if it were going to.
    StepSeconds(1.5);
    EXPECT_THAT(EventsAfter(since), ElementsAre("EXECUTE_ACTION"));
    EXPECT_THAT(MarketingReports(), IsEmpty());
    EXPECT_FALSE(IsBlocked());

    // Closing the card is the only thing done here, so the popup that follows comes from the
    // return to the menu.
    player->Play("key escape\nwait-event MAINMENU_SHOWN 5\nwait-event SWRVE_POPUP_OPTION 5\nstep 1.5");
    EXPECT_THAT(EventsAfter(since), ElementsAre("EXECUTE_ACTION", "SWRVE_POPUP_OPTION"));
    EXPECT_THAT(MarketingReports(), ElementsAre("MessageDisplayed.spring"));
    EXPECT_TRUE(IsBlocked());
}

TEST_F(CampaignsTest, ADamagedCampaignFileIsLoggedAndTheGameGoesOn) {
    // The text is valid JSON of the wrong shape: the campaign has no name, and its buttons are a
    // number instead of a list.
    Launch(R"({"campaigns": [{"buttons": 3}]})");
    EXPECT_THAT(log.Take(LogKind::Error), Contains(HasSubstr("marketing file")));
    player->Play("wait-event MAINMENU_READY 90\nwait-event CHECK_PROMO_POPUP 20\nstep 0.5");
    EXPECT_FALSE(IsBlocked());
}

TEST_F(CampaignsTest, AnABResourceThatNamesAnotherContentConfigChangesTheMenuAndTheChoiceStays) {
    const std::string items = "/brisko-content-items/appstore/android/";
    // The leading slash is dropped because joining a path with an absolute one would discard the
    // server's root.
    std::string config = ReadTextFile(server.Root() / items.substr(1) / "index-4.json");
    const std::string myDecks = R"({"name": "my-decks", "type": "static"})";
    const auto at = config.find(myDecks);
    // Without the entry, replace would throw on the position npos; stopping here says plainly that
    // the packaged configuration has changed.
    ASSERT_NE(at, std::string::npos);
    config.replace(at, myDecks.size(), R"({"name": "footer", "type": "static"})");
    server.Put(items + "index-b.json", config);

    Launch(R"({"resources": {"content_item_config": {"config_name": "index-b.json"}}})");
    player->Play("wait-event MAINMENU_READY 90\nstep 1\nabsent \"Your decks\"");
    EXPECT_THAT(server.TakeRequests(), Contains(HasSubstr(items + "index-b.json")));

    // The next start has no resource, and keeps the group that the player was put in.
    ComponentsProvider::Shared()->Get<BriskoLocalData>()->SetFirstLaunch(false);
    // The player is let go before the relaunch, so the first game does not live on into the
    // second.
    player = nullptr;
    Relaunch();
    Launch("{}", "wait-event MAINMENU_READY 90\nstep 1\nabsent \"Your decks\"");
    // The marketing file is now empty of resources, so a game that had forgotten its group would
    // ask for index-4.json again.
    EXPECT_THAT(server.TakeRequests(), Not(Contains(HasSubstr(items + "index-4.json"))));
}

}  // namespace
}  // namespace Testing
