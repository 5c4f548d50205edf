/*
 * Runs the asset download commands and the start-up data step against a test server, and checks
 * which requests go out, which pictures reach the items and in what order listeners hear the
 * outcome. The media tests put files on the server, leave some out, read a config from inline
 * JSON, then start commands and step the world until they report. The fixture publishes one
 * component registry, which holds the same GameData that the tests hand to the commands. Reading
 * the server's requests also clears them, so a count belongs to one phase of a test.
 */
#include "content/assets/download_assets_commands.h"
#include "content/config/carousel_config.h"
#include "content/config/content_items_config.h"
#include "content/config/event_config.h"
#include "content/content_test.h"
#include "content/decks/game_data.h"
#include "content/decks/load_packages_data_command.h"
#include "content/images/animated_texture.h"
#include "content/remote/game_statics.h"
#include "engine/storage/picture.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/game_components.h"
#include "product/components_provider.h"
#include "product/network_monitor.h"

using namespace Brisko;
using Result = BaseCommand::Result;

namespace {

constexpr const char* carouselFolder = "/brisko-weekly-specials/appstore/android/";

// The width marks the file: a.png is 3 wide and b.png 5, so reading Width() back tells which
// download ended up on an item.
std::string Png(int width) { return std::string(AsText(EncodePng(Picture::Transparent(width, 2)))); }

class DownloadAssetsTest : public Testing::ContentTest {
protected:
    DownloadAssetsTest() {
        components->Register(gameData);
        components->Register(std::make_shared<EventDispatcher>());
        ComponentsProvider::Shared()->components = components;
    }

    /// How many times the file was downloaded since the last call.
    std::size_t DownloadsOf(const std::string& file) {
        // Taking the requests drops those for other files too, so a phase can be counted only
        // once. The match is by substring: ".png" counts every picture, "/a.png" just one.
        const auto requests = server.TakeRequests();
        return std::ranges::count_if(
            requests, [&](const std::string& line) { return line.starts_with("GET ") && Contains(line, file); });
    }

    /// Starts all of them in one frame, and runs them until each has reported.
    void RunTogether(const std::vector<std::shared_ptr<BaseCommand>>& commands) {
        // Every Run comes before the first step, so a second command for the same item starts
        // while the first is still waiting for its download.
        for (const auto& command : commands) command->Run();
        EXPECT_TRUE(StepUntil([&] {
            return std::ranges::all_of(commands, [](const auto& command) { return command->result != Result::NotSet; });
        }));
    }

    // Default member initialisers run before the constructor body, so both objects exist by the
    // time they are registered.
    std::shared_ptr<GameComponents> components = std::make_shared<GameComponents>();
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
};

TEST_F(DownloadAssetsTest, AnItemsMediaAreFetchedOnceARunAndEveryCommandForItHearsTheOutcome) {
    server.Put(std::string(carouselFolder) + "a.png", Png(3));
    server.Put(std::string(carouselFolder) + "b.png", Png(5));
    // "off" names a.png, which the server does have, so its picture can stay empty only because
    // the item is inactive.
    const auto config = ParseConfig<CarouselConfig>(R"({
        "index": {"default": [{"name": "a", "type": "static"}, {"name": "b", "type": "static"},
                              {"name": "off", "type": "static"}]},
        "items": {"a": {"background-image": "a.png"},
                  "b": {"#COPY_ITEM": "a", "background-image": "b.png"},
                  "off": {"active": false, "background-image": "a.png"}}})");
    const auto original = config->GetDetails("a");
    const auto copy = config->GetDetails("b");
    ASSERT_EQ(copy->Name, original->Name) << "a copy goes by its source's name";
    const auto fetch = [&](const std::shared_ptr<CarouselConfigItem>& item) {
        return std::make_shared<DownloadCarouselAssetsCommand>(GameStatics::CarouselAssetsUrl(), item, gameData);
    };

    const auto first = fetch(original);
    const auto second = fetch(original);
    RunTogether({first, second});
    EXPECT_EQ(first->result, Result::Success);
    EXPECT_EQ(second->result, Result::Success) << "the one that waited";
    EXPECT_EQ(DownloadsOf("/a.png"), 1u);
    ASSERT_TRUE(original->BackgroundImage);
    EXPECT_EQ(original->BackgroundImage->Width(), 3);
    EXPECT_TRUE(original->AssetsLoaded);

    // Nothing steps the world here: the item is already loaded, so the result has to be set by the
    // time Run returns.
    const auto later = fetch(original);
    later->Run();
    EXPECT_EQ(later->result, Result::Success) << "at once";
    EXPECT_EQ(DownloadsOf(".png"), 0u);

    // Original and copy share a name, so what counts as loaded must be kept for each item object.
    // Keyed by name, the copy would be taken as done and b.png never requested.
    RunTogether({fetch(copy)});
    EXPECT_EQ(DownloadsOf("/b.png"), 1u);
    ASSERT_TRUE(copy->BackgroundImage) << "the copy fetches its own";
    EXPECT_EQ(copy->BackgroundImage->Width(), 5);
    EXPECT_EQ(original->BackgroundImage->Width(), 3);

    const auto inactive = fetch(config->FindItem("off"));
    RunTogether({inactive});
    EXPECT_EQ(inactive->result, Result::Success);
    EXPECT_FALSE(config->FindItem("off")->BackgroundImage);
    EXPECT_EQ(DownloadsOf(".png"), 0u);
    log.Take(LogKind::Error);  // the category has no registered hashes
}

TEST_F(DownloadAssetsTest, AContentItemGetsEveryPictureItNamesAndAnEventOnlyTheOnesThatArrive) {
    const std::string folder = "/brisko-content-items/appstore/android/";
    // missing.png is not among these files, so one of the two progress pictures cannot arrive.
    for (const char* file : {"bg.png", "s1.png", "s2.png", "s3.png", "card.png", "p0.png"})
        server.Put(folder + file, Png(2));
    const auto items = ParseConfig<ContentItemsConfig>(R"({"index": {"default": [{"name": "game", "type": "static"}]},
        "items": {"game": {"content-type": "collectible-event-progress", "bg-image": "bg.png",
                           "badge-image": ["s1.png", "s2.png", "s3.png"], "event-card-image": {"Moon": "card.png"},
                           "progress-images": {"0": "p0.png", "1": "missing.png"}}}})");
    // This command is given no item and finds them through gameData, so the config must be in
    // place before it runs.
    gameData->contentItemsConfig = items;
    const auto all =
        std::make_shared<DownloadContentItemsAssetsCommand>(GameStatics::ContentItemsAssetsUrl(), gameData);
    RunTogether({all});
    EXPECT_EQ(all->result, Result::Success);
    const auto game = items->FindItem("game");
    EXPECT_TRUE(game->BgImage);
    EXPECT_EQ(game->EventStickerImage.size(), 3u);
    EXPECT_TRUE(game->CardImages["Moon"]);
    ASSERT_TRUE(game->ProgressImages);
    EXPECT_TRUE(game->ProgressImages->Image0);
    EXPECT_FALSE(game->ProgressImages->Image1) << "what is not there stays empty";

    const std::string eventFolder = "/brisko-special-events/appstore/android/";
    server.Put(eventFolder + "banner.png", Png(2));
    const auto events = ParseConfig<EventConfig>(R"({"index": {"default": [{"name": "e", "type": "static"}]},
        "items": {"e": {"asset-android-banner": "banner.png", "asset-jumpscare-animation": "gone.png"}}})");
    const auto event = events->FindItem("e");
    const auto one = std::make_shared<DownloadEventAssetsCommand>(GameStatics::EventAssetsUrl(), event);
    RunTogether({one});
    // Success means that the command has finished, not that every file came: gone.png is not on
    // the server. Code that uses an event's media must check each picture for null.
    EXPECT_EQ(one->result, Result::Success);
    EXPECT_TRUE(event->AndroidBanner);
    EXPECT_FALSE(event->JumpscareAnimation);
    log.Take(LogKind::Error);
}

TEST_F(DownloadAssetsTest, TheEventStepOfStartUpSucceedsAndOfflineItsListenersHearOfTheFailureFirst) {
    const auto monitor = Spawn<NetworkMonitor>();
    // The probe goes to the test server, so stopping that server is what turns the status to
    // Disconnected.
    monitor->probeUrl = server.Url("/");
    monitor->Init();
    // The online pass has to come first, because the server is stopped for the second one and not
    // started again.
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        if (offline) server.Stop();
        const auto wanted =
            offline ? NetworkMonitor::ConnectionStatus::Disconnected : NetworkMonitor::ConnectionStatus::Connected;
        ASSERT_TRUE(StepUntil([&] { return NetworkMonitor::Status() == wanted; }));
        // Without an events config the event media cannot be fetched.
        const auto step = std::make_shared<LoadPackagesDataCommand>(components);
        std::vector<std::string> heard;
        step->onFail += Unowned([&heard](BaseCommand&) { heard.push_back("fail"); });
        step->onSuccess += Unowned([&heard](BaseCommand&) { heard.push_back("success"); });
        step->Run();
        // Waiting for just one entry would end the offline pass at "fail". The step reports
        // success after it, so a failure heard here is not the final word.
        ASSERT_TRUE(StepUntil([&] { return !heard.empty() && heard.back() == "success"; }));
        const std::vector<std::string> expected =
            offline ? std::vector<std::string>{"fail", "success"} : std::vector<std::string>{"success"};
        EXPECT_EQ(heard, expected);
    }
    log.Take(LogKind::Error);
}

}  // namespace
