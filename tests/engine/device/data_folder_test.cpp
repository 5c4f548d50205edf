#include "engine/device/data_folder.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "engine/base/application.h"
#include "engine/base/run_local.h"
#include "engine/base/setting.h"
#include "engine/device/single_instance.h"
#include "engine/storage/files.h"
#include "support/world_test.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::string>;  // path below the folder: content, or "/" for a folder

/// A home whose data and settings folders are the test's, as the launch of a player who never gave --data-dir.
class DataFolderTest : public testing::Test {
protected:
    DataFolderTest() {
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            if (const char* value = std::getenv(variable)) saved[variable] = value;
        }
        ::setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        Settings::Set(Application::dataDirSetting.Key(), std::string());
    }
    ~DataFolderTest() override {
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            saved.contains(variable) ? ::setenv(variable, saved[variable].c_str(), 1) : ::unsetenv(variable);
        }
        EndRun();
    }

    static void Make(const fs::path& folder, const Tree& tree) {
        for (const auto& [name, content] : tree) {
            fs::create_directories(content == "/" ? folder / name : (folder / name).parent_path());
            if (content != "/") WriteFileAtomically(folder / name, content);
        }
    }

    static void LeaveSocket(const fs::path& path) {
        const int socket = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un address = {.sun_family = AF_UNIX};
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(socket);
    }

    static Tree Read(const fs::path& folder) {
        Tree tree;
        if (!fs::exists(folder)) return tree;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string name = entry.path().lexically_relative(folder).generic_string();
            tree[name] = entry.is_directory() ? "/" : entry.is_socket() ? "socket" : ReadTextFile(entry.path());
        }
        return tree;
    }

    Testing::TemporaryFolder home;
    fs::path former = home / "share/brisko";
    fs::path usual = home / "share/com.norvane.brisko";
    std::map<std::string, std::string> saved;
};

// What an install into ~/.local left beside the files of an older version's player.
const Tree installed = {
    {".manifest", "BuildInDecksConfig.json\ncontent/brisko/deckList.plist\nfonts/body.ttf\n"},
    {"BuildInDecksConfig.json", "{}"},
    {"Data/VersionInfo.json", "{}"},
    {"content/brisko/deckList.plist", "<plist/>"},
    {"fonts/body.ttf", "font"},
};
const Tree players = {
    {"preferences.json", R"({"firstLaunch": "1"})"},
    {"gameLog.txt", "{}\n"},
    {"com.nq.Dovia.Brisko.Deck.Animals/data.json", "{\"deckId\": \"animals\"}"},
    {"com.nq.Dovia.Brisko.Deck.Animals/sounds/a.mp3", "mp3"},
    {"Captures/round.mp4", "film"},
    {"Captures/.empty", ""},
    {"reports", "/"},
    {"content/mine.json", "a deck id that named an installed folder"},
    {"fonts/extra", "/"},
};

}  // namespace

TEST_F(DataFolderTest, ThePlayersFilesMoveWholeAndTheInstallsStayAsTheyWere) {
    Make(former, installed);
    Make(former, players);
    fs::last_write_time(former / "fonts/body.ttf", fs::file_time_type::clock::now() - std::chrono::hours(24));
    const auto installedAt = fs::last_write_time(former / "fonts/body.ttf");
    {
        const SingleInstance olderGame(former, "");
        EXPECT_ERROR(CarryOverFormerDataFolder(), Io);
        EXPECT_FALSE(fs::exists(usual));
    }
    LeaveSocket(former / ".links");  // as older versions did when they quit

    // Once the older game has quit; its socket stays behind with the install.
    CarryOverFormerDataFolder();
    EXPECT_EQ(TakeCarryOverReport(usual),
              Format("Moved 7 files of the player's from {0} to {1}", former.string(), usual.string()));
    EXPECT_EQ(TakeCarryOverReport(usual), std::nullopt) << "told once";
    Tree moved = players;
    moved["Captures"] = moved["com.nq.Dovia.Brisko.Deck.Animals"] = moved["com.nq.Dovia.Brisko.Deck.Animals/sounds"] =
        moved["content"] = moved["fonts"] = "/";
    EXPECT_EQ(Read(usual), moved);
    Tree left = installed;
    left["content"] = left["content/brisko"] = left["fonts"] = left["Data"] = "/";
    left[".links"] = "socket";
    EXPECT_EQ(Read(former), left);
    EXPECT_EQ(fs::last_write_time(former / "fonts/body.ttf"), installedAt);

    // Done once: what an older version writes there later is its own affair.
    Make(former, {{"preferences.json", "{}"}});
    CarryOverFormerDataFolder();
    EXPECT_EQ(Read(usual), moved);
}

TEST_F(DataFolderTest, WithNothingOfThePlayersNothingIsWritten) {
    Make(former, installed);
    const auto before = fs::last_write_time(former);
    CarryOverFormerDataFolder();
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "share"), {}), 1);
    EXPECT_EQ(fs::last_write_time(former), before);

    // A player's settings folder that was the data folder too keeps its settings.
    ::setenv("XDG_CONFIG_HOME", (home / "share").c_str(), 1);
    fs::remove_all(former);
    Make(former, {{"config.toml", "camera = 'none'"}});
    CarryOverFormerDataFolder();
    EXPECT_FALSE(fs::exists(usual));
    Make(former, {{"preferences.json", "{}"}});
    CarryOverFormerDataFolder();
    EXPECT_EQ(TakeCarryOverReport(usual),
              Format("Moved 1 file of the player's from {0} to {1}", former.string(), usual.string()));
    EXPECT_EQ(Read(former), (Tree{{"config.toml", "camera = 'none'"}}));
    EXPECT_EQ(Read(usual), (Tree{{"preferences.json", "{}"}}));

    // A data folder that was given is the player's business.
    fs::remove_all(usual);
    Make(former, {{"preferences.json", "{}"}});
    Settings::Set(Application::dataDirSetting.Key(), (home / "given").string());
    CarryOverFormerDataFolder();
    EXPECT_FALSE(fs::exists(usual));
}

TEST_F(DataFolderTest, AMoveCutShortGoesOnWhereItStoppedAndAFolderWithoutAnInstallGoes) {
    Make(former, players);
    const fs::path gathering = home / "share/.com.norvane.brisko.moving";
    // Moved before the cut: the videos whole; the deck was being copied from another disk and is not yet whole.
    Make(gathering, {{"Captures/round.mp4", "film"}, {"Captures/.empty", ""}});
    fs::remove_all(former / "Captures");
    Make(gathering, {{"com.nq.Dovia.Brisko.Deck.Animals/data.json", "{\"deck"}});

    CarryOverFormerDataFolder();
    EXPECT_EQ(TakeCarryOverReport(usual),
              Format("Moved 7 files of the player's from {0} to {1}", former.string(), usual.string()))
        << "what the launches before moved counts too";
    Tree moved = players;
    moved["Captures"] = moved["com.nq.Dovia.Brisko.Deck.Animals"] = moved["com.nq.Dovia.Brisko.Deck.Animals/sounds"] =
        moved["content"] = moved["fonts"] = "/";
    EXPECT_EQ(Read(usual), moved);
    EXPECT_FALSE(fs::exists(gathering));
    EXPECT_FALSE(fs::exists(former));
}

TEST_F(DataFolderTest, AResumeKeepsEveryWholeCopyWhateverOfTheOriginalIsLeft) {
    // Cut short while the originals went, after every copy was in: a folder of videos half removed.
    Tree videos;
    for (int video = 0; video < 20; ++video) videos[Format("Captures/round{0}.mp4", video)] = Format("film {0}", video);
    const fs::path gathering = home / "share/.com.norvane.brisko.moving";
    Make(gathering, videos);
    Make(gathering, {{"preferences.json", "{}"}});
    Make(former, {{"Captures/round3.mp4", "film 3"}, {"Captures/round17.mp4", "film 17"}, {"preferences.json", "{}"}});
    // And one copy that an earlier version left unfinished under its own name, beside its whole original.
    Make(former, {{"Captures/round5.mp4", "film 5"}});
    Make(gathering, {{"Captures/round5.mp4", "fil"}});

    CarryOverFormerDataFolder();
    EXPECT_EQ(TakeCarryOverReport(usual),
              Format("Moved 21 files of the player's from {0} to {1}", former.string(), usual.string()));
    Tree expected = videos;
    expected["Captures"] = "/";
    expected["preferences.json"] = "{}";
    EXPECT_EQ(Read(usual), expected);
    EXPECT_FALSE(fs::exists(former));
    EXPECT_FALSE(fs::exists(gathering));
}
