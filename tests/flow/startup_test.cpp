#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "content/decks/game_data.h"
#include "content/remote/answer_bounds.h"
#include "engine/base/application.h"
#include "engine/base/setting.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "support/game_player.h"
#include "support/web_server.h"
#include "support/world_test.h"

using namespace Brisko;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace {

constexpr const char* versionPath = "/brisko-version/appstore/android/version.txt";
constexpr const char* deckListPath = "/brisko/com.nq.Dovia.Brisko.Decks.plist";
constexpr const char* animals = "com.nq.Dovia.Brisko.Deck.Animals";
constexpr const char* firstLaunch = R"(
    wait "Ready to play?" 10
    tap "Play"
)";

/// The whole game against nginx on loopback, which serves a copy of the packaged content.
class StartupTest : public Testing::WorldTest {
protected:
    StartupTest() {
        std::filesystem::copy(
            Application::PackagedAssetsPath() / "content", server.Root(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    /// Starts the game on the server and plays the script; the game's output is kept. In real time, frames take as
    /// long as they really do, rather than waiting for every request in flight.
    void Launch(const std::string& script, bool realTime = false) {
        server.Trust();
        Settings::Set("content", server.Url());
        player = std::make_shared<Testing::GamePlayer>(output);
        player->realTime = realTime;
        player->Play(script);
    }

    /// The menu marks the first launch as over once it is shown; this stands in for a player who got that far.
    void RelaunchAfterTheMenu() {
        ComponentsProvider::Shared()->Get<BriskoLocalData>()->SetFirstLaunch(false);
        player = nullptr;
        output.str("");
        Relaunch();
    }

    std::string ServedDeckList() { return ReadTextFile(server.Root() / std::string(deckListPath).substr(1)); }

    /// The served list, with one entry's version and address replaced.
    std::string WithDeck(std::string list, const std::string& id, const std::string& version, const std::string& url) {
        const std::size_t entry = list.find("<string>" + id + "</string>");
        const std::size_t versionAt = list.find("<string>", list.find("ContentVersion", entry)) + 8;
        list.replace(versionAt, list.find("</string>", versionAt) - versionAt, version);
        const std::size_t urlAt = list.find("<string>", list.find("DownloadContentsURL", entry)) + 8;
        list.replace(urlAt, list.find("</string>", urlAt) - urlAt, url);
        return list;
    }

    std::vector<std::string> ListedDecks() {
        const std::string list = ServedDeckList();
        std::vector<std::string> ids;
        for (std::size_t at = list.find("<key>DeckIdentifier</key>"); at != std::string::npos;
             at = list.find("<key>DeckIdentifier</key>", at + 1)) {
            const std::size_t start = list.find("<string>", at) + 8;
            ids.push_back(list.substr(start, list.find("</string>", start) - start));
        }
        return ids;
    }

    std::size_t DeckCount() const { return ComponentsProvider::Shared()->Get<GameData>()->decks.size(); }

    /// What was asked of the content, leaving out the connection probe.
    std::vector<std::string> ContentRequests() {
        auto requests = server.TakeRequests();
        std::erase_if(requests, [](const std::string& line) { return line.ends_with(" /"); });
        return requests;
    }

    Testing::WebServer server;
    std::ostringstream output;
    std::shared_ptr<Testing::GamePlayer> player;
};

TEST_F(StartupTest, ALaterLaunchOnlyAsksWhetherTheTextsChangedAndFetchesNoDeck) {
    Launch(std::string(firstLaunch) + "wait-event LOADING_COMPLETE 60");
    const std::size_t installed = DeckCount();
    EXPECT_EQ(installed, ListedDecks().size());
    for (const auto& id : ListedDecks())
        EXPECT_TRUE(ComponentsProvider::Shared()->Get<GameData>()->GetDeckData(id)) << id;
    ContentRequests();

    RelaunchAfterTheMenu();
    Launch("wait-event LOADING_COMPLETE 60\nabsent \"Ready to play?\"");
    EXPECT_EQ(DeckCount(), installed);
    // The asset hashes are read afresh each time; they are what tells whether pictures may be taken from copies.
    const auto requests = ContentRequests();
    std::vector<std::string> heads;
    for (const auto& line : requests) {
        if (line.starts_with("HEAD ")) heads.push_back(line.substr(5));
    }
    EXPECT_EQ(heads.size(), 7u);
    for (const auto& path : heads) EXPECT_THAT(requests, Not(Contains("GET " + path)));
    EXPECT_THAT(requests, Each(Not(HasSubstr("/decks/"))));
}

TEST_F(StartupTest, WithTheServerGoneALaterLaunchStartsFromItsCopies) {
    Launch(std::string(firstLaunch) + "wait-event LOADING_COMPLETE 60");
    const std::size_t installed = DeckCount();

    RelaunchAfterTheMenu();
    server.Stop();
    Launch("wait-event LOADING_COMPLETE 60\nabsent \"No Internet Connection\"");
    EXPECT_EQ(DeckCount(), installed);
}

TEST_F(StartupTest, AFirstLaunchWithoutTheServerWaitsBehindNoInternetUntilRetryFindsIt) {
    server.Stop();
    Launch(std::string(firstLaunch) + R"(
        wait "No Internet Connection" 30
        wait "Retry!" 0
        wait "No thanks" 0
    )");
    EXPECT_THAT(output.str(), Not(HasSubstr("LOADING_COMPLETE")));

    server.Start();
    player->Play(R"(
        tap "Retry!"
        wait-event LOADING_COMPLETE 60
        absent "No Internet Connection"
    )");
    EXPECT_GT(DeckCount(), 10u);
}

TEST_F(StartupTest, AHostThatDripsEveryAnswerGivesNoInternetInsteadOfLoadingForEver) {
    // Start-up tries its texts four times, a second apart, and each try ends at the deadline; a short one keeps the
    // test short (about 13 s under the sanitizers). At the usual deadline of 20 s the popup comes within 100 s.
    constexpr int attempts = 4;
    constexpr std::int64_t deadline = 2;  // seconds
    server.Start("limit_rate 100;");
    Settings::Set("network.request-timeout", deadline);
    const auto start = std::chrono::steady_clock::now();
    Launch(std::string(firstLaunch) + "wait \"No Internet Connection\" 100", /*realTime=*/true);
    const auto waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_THAT(output.str(), Not(HasSubstr("LOADING_COMPLETE")));
    // The server notes a request once it has ended, which for one the game gave up on may be a moment after the
    // popup: the counts are read once both have come in, or once they have had ample time to.
    std::vector<std::string> requests;
    const auto tries = [&](const char* path) { return std::ranges::count(requests, "GET " + std::string(path)); };
    const auto noted = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        std::ranges::move(ContentRequests(), std::back_inserter(requests));
        if (tries(versionPath) >= attempts && tries(deckListPath) >= attempts) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < noted);
    EXPECT_EQ(tries(versionPath), attempts);
    EXPECT_EQ(tries(deckListPath), attempts);
    // Tries that kept to the usual deadline would need at least 80 s. The bound lies far from both, so that no load
    // of the machine can decide the answer.
    EXPECT_LT(waited, attempts * 20 * 0.75);
}

TEST_F(StartupTest, TheBackKeyLeavesTheNoInternetPopupUpAndNoThanksQuits) {
    server.Stop();
    // Loading waits behind the question, so the back key must not answer it: its "no" would quit.
    Launch(std::string(firstLaunch) + "wait \"No Internet Connection\" 30\nstep 1\nkey escape\nstep 1\n" +
           "wait \"No Internet Connection\" 0");
    EXPECT_FALSE(World::Current().IsQuitRequested());
    player->Play("tap \"No thanks\"");
    EXPECT_TRUE(World::Current().IsQuitRequested());
}

TEST_F(StartupTest, ErrorPagesInPlaceOfEveryTextStopLoadingAtAPopupThatSaysWhy) {
    server.Stop();
    server.Start(R"(location /brisko { default_type text/html; return 503 "<html>Back soon</html>"; })");
    Launch(std::string(firstLaunch) + "wait \"No Internet Connection\" 60");
    EXPECT_THAT(output.str(), Not(HasSubstr("LOADING_COMPLETE")));
}

TEST_F(StartupTest, DamagedCopiesAreFetchedAfreshAndLoadingStillEnds) {
    Launch(std::string(firstLaunch) + "wait-event LOADING_COMPLETE 60");
    const std::size_t installed = DeckCount();
    RelaunchAfterTheMenu();
    int damaged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path())) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !(name.ends_with(".json") || name.ends_with(".txt")) ||
            name == "preferences.json" || name.starts_with("gameLog")) {
            continue;
        }
        const std::string content = ReadTextFile(entry.path());
        // Every other one is cut short; the rest are noise of the same length.
        WriteFileAtomically(entry.path(),
                            damaged++ % 2 ? content.substr(0, content.size() / 3) : std::string(content.size(), '#'));
    }
    EXPECT_GE(damaged, 7);

    Launch("wait-event LOADING_COMPLETE 60");
    EXPECT_EQ(DeckCount(), installed);
}

TEST_F(StartupTest, WhatIsNoRegularFileInPlaceOfAKeptFileIsPassedOverOrSetAside) {
    const auto fifoInPlaceOf = [this](const std::string& name) {
        const auto path = dataFolder / name;
        std::filesystem::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << name;
    };
    Launch(std::string(firstLaunch) + "wait-event LOADING_COMPLETE 60");
    const std::size_t installed = DeckCount();
    RelaunchAfterTheMenu();
    for (const char* name : {"deckList.json", "version.txt", "gameLog.txt"}) fifoInPlaceOf(name);
    Launch("wait-event LOADING_COMPLETE 60");
    EXPECT_EQ(DeckCount(), installed);
    EXPECT_TRUE(std::filesystem::is_regular_file(dataFolder / "deckList.json"));
    EXPECT_TRUE(std::filesystem::is_fifo(dataFolder / "gameLog.txt.damaged"));
    EXPECT_THAT(log.Take(LogKind::Error), Contains(HasSubstr("no regular file")));

    RelaunchAfterTheMenu();
    fifoInPlaceOf("preferences.json");
    Launch(std::string(firstLaunch) + "wait-event LOADING_COMPLETE 60");
    EXPECT_TRUE(std::filesystem::is_fifo(dataFolder / "preferences.json.damaged"));
    EXPECT_THAT(log.Take(LogKind::Error), Contains(HasSubstr("preferences can't be read")));
}

TEST_F(StartupTest, AnOutdatedGameIsSentToTheStoreAndGoesNoFurther) {
    server.Put(versionPath, R"({"version": "99.0.0", "privacyPolicy": 1})");
    Launch(std::string(firstLaunch) + R"(
        wait "new exciting updates" 30
        tap "OK"
        step 1
        wait "new exciting updates" 0
    )");
    EXPECT_THAT(log.Take(LogKind::Log), Contains(StartsWith("Opening https://")));
    EXPECT_THAT(output.str(), Not(HasSubstr("LOADING_COMPLETE")));
}

TEST_F(StartupTest, AVersionFileOfManySmallObjectsIsObeyedAtItsBoundAndCutOffBeyond) {
    // At its bound it is read and obeyed; beyond it, it is cut off as a failed connection and never parsed (64 MB of
    // such objects took the game to 1.27 GB).
    const std::string head = R"({"version": "99.0.0", "privacyPolicy": 1, "padding": [)";
    const auto version = [&head](std::size_t size) {
        std::string padding;
        while (head.size() + padding.size() + 8 + 3 < size) padding += R"({"a":1},)";
        std::string text = head + padding + "{}]}";
        return text + std::string(size - text.size(), ' ');
    };
    for (const std::size_t size : {std::size_t{64} << 20, AnswerBounds::versionFile}) {
        const bool atTheBound = size == AnswerBounds::versionFile;
        server.Put(versionPath, version(size));
        // Play was pressed on the first launch, so the second goes straight to loading.
        Launch((atTheBound ? std::string() : std::string(firstLaunch)) +
               (atTheBound ? "wait \"new exciting updates\" 30" : "wait \"No Internet\" 60"));
        player = nullptr;
        Relaunch();
    }
    log.Take(LogKind::Error);
}

TEST_F(StartupTest, ARaisedPrivacyPolicyIsShownAndAcceptedBeforeLoadingEnds) {
    Launch(std::string(firstLaunch) + "wait-event LOADING_COMPLETE 60");
    RelaunchAfterTheMenu();
    server.Put(versionPath, R"({"version": "0.0.0", "privacyPolicy": 2})");
    Launch(R"(
        wait "Privacy Policy has been updated" 30
        tap "View"
        step 1
        wait "Privacy Policy has been updated" 0
    )");
    EXPECT_THAT(log.Take(LogKind::Log), Contains(StartsWith("Opening https://")));
    EXPECT_THAT(output.str(), Not(HasSubstr("LOADING_COMPLETE")));
    player->Play(R"(
        tap "OK"
        wait-event LOADING_COMPLETE 60
        step 1
        absent "Privacy Policy has been updated"
    )");

    RelaunchAfterTheMenu();
    Launch("wait-event LOADING_COMPLETE 60\nabsent \"Privacy Policy has been updated\"");
}

TEST_F(StartupTest, ARaisedContentVersionDownloadsThatDeckAlone) {
    Launch(std::string(firstLaunch) + "wait-event LOADING_COMPLETE 60");
    const std::size_t installed = DeckCount();
    RelaunchAfterTheMenu();
    ContentRequests();
    const std::string zip = std::string("/brisko/decks/") + animals + ".zip";
    server.Put(deckListPath, WithDeck(ServedDeckList(), animals, "999999999", server.Url(zip)));

    Launch("wait-event LOADING_COMPLETE 60");
    EXPECT_EQ(DeckCount(), installed);
    const auto requests = ContentRequests();
    EXPECT_THAT(requests, Contains("GET " + zip));
    EXPECT_EQ(std::ranges::count_if(requests, [](const std::string& line) { return line.ends_with(".zip"); }), 1);
}

TEST_F(StartupTest, HostileDeckEntriesAreSkippedAndTheOthersStillInstall) {
    server.Put("/brisko/decks/broken.zip", "<html>502 Bad Gateway</html>");
    std::string list = WithDeck(ServedDeckList(), animals, "999999999", server.Url("/brisko/decks/broken.zip"));
    const std::string hostile =
        "<dict><key>DeckIdentifier</key><string>..</string><key>ContentVersion</key>"
        "<string>1</string><key>DownloadContentsURL</key><string>file:///etc/passwd</string>"
        "</dict>";
    list.insert(list.find("<array>") + 7, hostile);
    server.Put(deckListPath, list);
    // The data folder is one level down, so that whatever escapes it lands beside a file of our own.
    const Testing::TemporaryFolder outer;
    const auto data = outer.Path() / "data";
    std::filesystem::create_directories(data);
    Settings::Set(Application::dataDirSetting.Key(), data.string());
    WriteFileAtomically(outer.Path() / "keep-me", "still here");

    Launch(std::string(firstLaunch) + "wait-event LOADING_COMPLETE 60");
    EXPECT_GT(DeckCount(), 10u);
    EXPECT_EQ(ReadTextFile(outer.Path() / "keep-me"), "still here");
    EXPECT_TRUE(std::filesystem::exists(data / "com.nq.Dovia.Brisko.Deck.Trending"));
}

}  // namespace
