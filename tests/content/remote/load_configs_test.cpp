/*
 * Runs the start-up config command against a local server whose root holds a copy of the packaged
 * content, then checks the registered components, the saved data and the popup on screen. The
 * fixture's constructor copies the content and calls Start, which builds a popup canvas and a new
 * component registry. A test usually writes a version file, calls Load to run the command for some
 * seconds, reads the popup with Showing and replies through Answer. Relaunch stands for another
 * start of the game and replaces the components, so flags on localData have to be set again after
 * it.
 */
#include "content/config/carousel_config.h"
#include "content/config/content_items_config.h"
#include "content/content_test.h"
#include "content/decks/deck_data_loading_manager.h"
#include "content/decks/game_data.h"
#include "content/remote/deck_config.h"
#include "content/remote/download_deck_list_command.h"
#include "content/remote/load_configs_command.h"
#include "engine/base/application.h"
#include "engine/device/desktop.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/core/event_dispatcher.h"
#include "framework/data/preferences_data_store.h"
#include "framework/ui/popup_factory.h"
#include "framework/ui/popup_manager.h"
#include "framework/ui/popup_manager_setup.h"
#include "product/brisko_local_data.h"
#include "product/generic_popups.h"
#include "product/network_monitor.h"

using namespace Brisko;
using Result = BaseCommand::Result;

namespace {

constexpr const char* versionPath = "/brisko-version/appstore/android/version.txt";
// The leading slash suits a request path. Where a test needs the file under the server's root it
// uses deckListPath + 1, because joining a path that starts with a slash would replace the root
// instead of extending it.
constexpr const char* deckListPath = "/brisko/com.nq.Dovia.Brisko.Decks.plist";
constexpr const char* carouselPath = "/brisko-weekly-specials/appstore/android/index-4.json";

Ref<Text> TextIn(const Ref<SceneObject>& parent, const char* name) {
    return SceneObject::Create(name, parent)->Add<Text>();
}

// The branch is chosen at compile time, so OKPopup needs no yes and no texts and the other type
// needs no OK text. A type other than OKPopup must have both yesButtonText and noButtonText.
template <class P>
Ref<P> BuildPopup(const Ref<SceneObject>& parent) {
    const auto object = SceneObject::Create("Popup", parent);
    object->SetSizeDelta({400, 300});
    auto popup = object->Add<P>();
    popup->header = TextIn(object, "Header");
    popup->message = TextIn(object, "Message");
    if constexpr (std::is_same_v<P, OKPopup>) {
        popup->okButtonText = TextIn(object, "OK");
    } else {
        popup->yesButtonText = TextIn(object, "Yes");
        popup->noButtonText = TextIn(object, "No");
    }
    return popup;
}

/// Start-up's first step against nginx serving the packaged content tree, with bare popups.
class LoadConfigsTest : public Testing::ContentTest {
protected:
    // Googletest builds a new fixture for each test, so the packaged files are copied over
    // whatever stands at the same paths before Start runs. A file that a test replaces or removes
    // is therefore back for the next one.
    LoadConfigsTest() {
        std::filesystem::copy(
            Application::PackagedAssetsPath() / "content", server.Root(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        Start();
    }

    // Copies no content, so files that a test has put on the server or removed stay that way
    // across launches.
    void Relaunch() {
        Testing::ContentTest::Relaunch();
        Start();
    }

    void Start() {
        Settings::Set(Desktop::openerSetting.Key(), std::string());  // no browser for the store or the terms
        const Wiring wiring;
        const auto canvas = Spawn<Canvas>()->Owner();
        const auto manager = canvas->Add<PopupManager>();
        manager->popupShadow = SceneObject::Create("Shadow", canvas);
        manager->popupShadow->Add<CanvasGroup>();
        manager->popupsLayer = SceneObject::Create("Layer", canvas);
        const auto factory = canvas->Add<PopupFactory>();
        // Each template is a function that builds the popup under a given parent. Only
        // ForceUpdatePopup has a single button, which is why Showing and Answer have to tell the
        // two popup types apart.
        factory->popupTemplates = {{"NoInternetPopup", BuildPopup<YesNoPopup>},
                                   {"GDPRUpdatePopup", BuildPopup<YesNoPopup>},
                                   {"ForceUpdatePopup", BuildPopup<OKPopup>}};
        const auto setup = canvas->Add<AppTemplateMini::PopupManagerSetup>();
        setup->popupMoveInCurve = setup->popupMoveOutCurve = AnimationCurve::Linear(0, 0, 1, 1);

        // Everything a launch fills in is created anew, so a config found here later was loaded by
        // that launch and not left over from the one before.
        components = std::make_shared<GameComponents>();
        gameData = std::make_shared<GameData>();
        localData = std::make_shared<BriskoLocalData>(std::make_shared<PreferencesDataStore>());
        components->Register(gameData);
        components->Register(localData);
        components->Register(manager);
        components->Register(factory);
        // Cleared so that the reports counted by a test belong to one launch.
        progress.clear();
    }

    // Run only starts the work, and stepping the frames carries it on. A command that waits for an
    // answer to a popup comes back with its result still NotSet, and the test can go on stepping
    // it after Answer.
    std::shared_ptr<LoadConfigsCommand> Load(float seconds = 8) {
        auto command = std::make_shared<LoadConfigsCommand>(components);
        command->onProgress += Unowned([this](float value) { progress.push_back(value); });
        command->Run();
        StepSeconds(seconds);
        return command;
    }

    /// The popup on screen and its message.
    std::string Showing() {
        const auto popup = components->Get<PopupManager>()->CurrentPopup();
        // With no popup the text is empty, so comparing Showing() with "" checks that nothing is
        // on screen.
        if (!popup) return "";
        const auto yesNo = popup.As<YesNoPopup>();
        return yesNo ? yesNo->message->text : popup.As<OKPopup>()->message->text;
    }

    // An OKPopup has one button, so the argument makes no difference to it. ASSERT_TRUE leaves by
    // a plain return, which is why this method must return void.
    void Answer(bool yes) {
        const auto popup = components->Get<PopupManager>()->CurrentPopup();
        ASSERT_TRUE(popup);
        if (const auto yesNo = popup.As<YesNoPopup>()) return yes ? yesNo->OnYes() : yesNo->OnNo();
        popup.As<OKPopup>()->OnOK();
    }

    void SetVersion(const std::string& minimum, int privacyPolicy) {
        // Doubled braces come out as single ones: SetVersion("0.9", 2) serves {"version": "0.9",
        // "privacyPolicy": 2}.
        server.Put(versionPath, Format(R"({{"version": "{0}", "privacyPolicy": {1}}})", minimum, privacyPolicy));
    }

    std::shared_ptr<GameComponents> components;
    std::shared_ptr<GameData> gameData;
    std::shared_ptr<BriskoLocalData> localData;
    std::vector<float> progress;
};

TEST_F(LoadConfigsTest, EveryPartLoadsAndAFailedConfigOnlyLogs) {
    SetVersion("0.9", 2);
    // The path still answers, but its body is not JSON, so it is reading the config that fails and
    // not the download. Start-up must succeed all the same.
    server.Put(carouselPath, "<html>Not here</html>");
    const auto command = Load();
    EXPECT_EQ(command->result, Result::Success);
    EXPECT_EQ(progress.size(), 8u);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(components->TryGet<DeckConfigList>());
    EXPECT_FALSE(gameData->contentItemsConfig->Index.empty());
    ASSERT_TRUE(gameData->carouselConfig) << "an empty config stands in";
    EXPECT_TRUE(gameData->carouselConfig->Items.empty());
    EXPECT_EQ(localData->GetGDPRVersion(), 2) << "taken silently on the first launch";
    EXPECT_EQ(Showing(), "");
    const auto errors = log.Take(LogKind::Error);
    EXPECT_THAT(errors, testing::Contains("[Config] Failed to load CarouselConfig"));
}

TEST_F(LoadConfigsTest, ASecondLaunchAsksOnlyWhetherTheSevenTextsChangedAndOfflineUsesItsCopies) {
    SetVersion("0.9", 2);
    ASSERT_EQ(Load()->result, Result::Success);
    // Drops the requests of the first launch, so that the seven counted below come from the second
    // alone.
    server.TakeRequests();

    Relaunch();
    // Relaunch has made a new localData, so the flag is set between it and Load.
    localData->SetFirstLaunch(false);
    ASSERT_EQ(Load()->result, Result::Success);
    const auto requests = server.TakeRequests();
    EXPECT_EQ(requests.size(), 7u);
    EXPECT_THAT(requests, testing::Each(testing::StartsWith("HEAD ")));

    server.Stop();
    Relaunch();
    localData->SetFirstLaunch(false);
    // The server is stopped and no request can succeed, so this launch gets 15 seconds instead of
    // 8 to fall back on its copies.
    ASSERT_EQ(Load(15)->result, Result::Success);
    EXPECT_FALSE(gameData->contentItemsConfig->Items.empty()) << "from the copy";
    EXPECT_EQ(Showing(), "");
    log.Take(LogKind::Error);
}

TEST_F(LoadConfigsTest, AnOldGameStopsAtTheForceUpdatePopup) {
    SetVersion("1.0.0.1", 0);
    const auto command = Load();
    EXPECT_EQ(command->result, Result::NotSet);
    EXPECT_THAT(Showing(), testing::HasSubstr("update"));
    // Pressing OK neither closes the popup nor ends the command. The result stays NotSet, so
    // start-up cannot get past this point.
    Answer(true);
    StepSeconds(2);
    EXPECT_THAT(Showing(), testing::HasSubstr("update")) << "it stays up";
    EXPECT_EQ(command->result, Result::NotSet);
}

TEST_F(LoadConfigsTest, OnlyAGreaterVersionDemandsAnUpdateAndOneThatIsNoVersionIsLetPass) {
    const std::pair<const char*, bool> versions[] = {{"1.0", false},     {"1.0.0", false}, {"1.0.0.0", true},
                                                     {"0.99.99", false}, {"1.1", true},    {"latest", false},
                                                     {"1.x.0", false},   {"2", false}};
    for (const auto& [version, demanded] : versions) {
        SCOPED_TRACE(version);
        // A demanded update leaves its popup up and its command unfinished, so each row starts
        // from a new launch.
        Relaunch();
        SetVersion(version, 0);
        const auto command = Load();
        EXPECT_EQ(command->result, demanded ? Result::NotSet : Result::Success);
        EXPECT_EQ(Showing().find("update") != std::string::npos, demanded);
    }
    log.Take(LogKind::Error);
}

TEST_F(LoadConfigsTest, ANewPrivacyPolicyWaitsForOkAndViewLeavesThePopupUp) {
    // The first launch accepts policy 4 without asking. That gives the later launch an older
    // number to compare with 5.
    SetVersion("1.0", 4);
    ASSERT_EQ(Load()->result, Result::Success);
    localData->SetFirstLaunch(false);

    SetVersion("1.0", 5);
    Relaunch();
    // On a first launch the new policy would be accepted silently and no popup would appear.
    localData->SetFirstLaunch(false);
    const auto command = Load();
    EXPECT_EQ(command->result, Result::NotSet);
    EXPECT_THAT(Showing(), testing::HasSubstr("Privacy Policy"));
    Answer(false);  // "View"
    StepSeconds(1);
    EXPECT_THAT(Showing(), testing::HasSubstr("Privacy Policy"));
    Answer(true);
    // Answer asserts that there is a popup, so this line also shows that the popup is still the
    // current one while it moves out.
    Answer(true);  // a second tap while it leaves is ignored
    StepSeconds(2);
    EXPECT_EQ(command->result, Result::Success);
    EXPECT_EQ(localData->GetGDPRVersion(), 5);
    log.Take(LogKind::Error);
}

TEST_F(LoadConfigsTest, OfflineTheFirstLaunchAsksOnceAndRetriesWhatIsMissing) {
    SetVersion("1.0", 1);
    // Stopped before anything was ever loaded, so there are no copies to fall back on and the
    // command has to ask.
    server.Stop();
    const auto command = Load();
    EXPECT_EQ(command->result, Result::NotSet);
    EXPECT_THAT(Showing(), testing::HasSubstr("requires Internet connection"));

    server.Start();
    Answer(true);  // "Retry!"
    StepSeconds(8);
    EXPECT_EQ(command->result, Result::Success);
    EXPECT_TRUE(components->TryGet<DeckConfigList>());
    EXPECT_EQ(Showing(), "");
    log.Take(LogKind::Error);
}

TEST_F(LoadConfigsTest, ADeckListFailureBehindThePrivacyPopupIsNotPassedOver) {
    SetVersion("1.0", 4);
    ASSERT_EQ(Load()->result, Result::Success);

    SetVersion("1.0", 5);
    // Kept in memory so that the same list can be served again for the retry.
    const std::string deckList = ReadTextFile(server.Root() / (deckListPath + 1));
    // The saved copy and the served file both have to go, since either one would give the launch a
    // deck list.
    std::filesystem::remove(dataFolder / "deckList.json");
    std::filesystem::remove(server.Root() / (deckListPath + 1));  // tried four times, a second apart
    Relaunch();
    localData->SetFirstLaunch(false);
    // Four tries a second apart take about three seconds, so after 1.5 the privacy popup is up
    // while the deck list is still being tried. The failure then arrives after the answer, within
    // the five seconds stepped below.
    const auto command = Load(1.5f);
    EXPECT_THAT(Showing(), testing::HasSubstr("Privacy Policy"));
    Answer(true);
    StepSeconds(5);
    EXPECT_EQ(command->result, Result::NotSet) << "there is no deck list";
    EXPECT_THAT(Showing(), testing::HasSubstr("requires Internet connection"));

    server.Put(deckListPath, deckList);
    Answer(true);
    StepSeconds(8);
    EXPECT_EQ(command->result, Result::Success);
    EXPECT_TRUE(components->TryGet<DeckConfigList>());
    log.Take(LogKind::Error);
}

TEST_F(LoadConfigsTest, AnOfflineFirstLaunchAsksOnceForTheDecksAndARetryCountsEachDeckOnce) {
    const auto zip = ReadTextFile(Application::PackagedAssetsPath() / "Decks/com.nq.Dovia.Brisko.Deck.Animals.zip");
    // One real archive serves as the contents of both decks, which differ only in identifier and
    // address.
    server.Put("/decks/a.zip", zip);
    server.Put("/decks/b.zip", zip);
    const auto entry = [this](const char* id, const char* path) {
        return Format(
            "<dict><key>DeckIdentifier</key><string>com.nq.Dovia.Brisko.Deck.{0}</string><key>ContentVersion"
            "</key><string>3</string><key>DownloadContentsURL</key><string>{1}</string></dict>",
            id, server.Url(path));
    };
    server.Put(deckListPath, R"(<?xml version="1.0"?><plist version="1.0"><dict><key>Decks</key><array>)" +
                                 entry("A", "/decks/a.zip") + entry("B", "/decks/b.zip") + "</array></dict></plist>");
    const auto deckList = std::make_shared<DownloadDeckListCommand>();
    ASSERT_EQ(Run(deckList), Result::Success);
    // The install command is run here without the start-up command, so the deck list it works from
    // is registered by hand.
    components->Register(deckList->deckConfigList);

    ComponentsProvider::Shared()->components = components;
    components->Register(std::make_shared<EventDispatcher>());
    const auto monitor = Spawn<NetworkMonitor>();
    monitor->probeUrl = server.Url("/");
    monitor->Init();
    server.Stop();
    // The install starts only once the monitor has noticed the loss, so both decks meet a
    // connection already known to be down.
    ASSERT_TRUE(StepUntil([] { return NetworkMonitor::Status() == NetworkMonitor::ConnectionStatus::Disconnected; }));

    const auto manager = std::make_shared<DeckDataLoadingManager>(components);
    std::vector<float> deckProgress;
    manager->onLoadingProgress += Unowned([&deckProgress](float value) { deckProgress.push_back(value); });
    const auto install = std::make_shared<LoadDeckDataCommand>(components, manager);
    install->Run();
    StepSeconds(8);
    EXPECT_EQ(install->result, Result::NotSet);
    EXPECT_THAT(Showing(), testing::HasSubstr("requires Internet connection"));

    server.Start();
    Answer(true);
    ASSERT_TRUE(StepUntil([&] { return install->result != Result::NotSet; }));
    EXPECT_EQ(install->result, Result::Success);
    EXPECT_TRUE(gameData->GetDeckDataShortId("A")->isSuccessfullyLoaded);
    EXPECT_TRUE(gameData->GetDeckDataShortId("B")->isSuccessfullyLoaded);
    // A deck counted again on its retry would push the share past the end: three counts for two
    // decks would report 1.5.
    EXPECT_THAT(deckProgress, testing::Each(testing::Le(1.0f)));
    StepSeconds(1);  // while the answered popup leaves
    EXPECT_EQ(Showing(), "") << "one popup for both failures";
    log.Take(LogKind::Error);
}

}  // namespace
