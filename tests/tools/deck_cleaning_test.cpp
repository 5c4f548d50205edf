#include <fstream>

#include "engine/base/setting.h"
#include "engine/storage/files.h"
#include "engine/storage/zip.h"
#include "support/web_server.h"
#include "support/world_test.h"
#include "tools/deck_cleaning/clean_deck_directory_command.h"
#include "tools/deck_cleaning/tinify.h"
#include "tools/task_runner.h"

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

constexpr const char* apiKey = "k3yK3yk3yK3yk3yK3yk3yK3yk3yK3y12";

// The image service: an upload with the right credential is answered with the address of a smaller copy.
constexpr const char* serviceDirectives = R"(
    location = /shrink {
        if ($http_authorization != "Basic azN5SzN5azN5SzN5azN5SzN5azN5SzN5azN5SzN5MTI=") { return 401; }
        default_type application/json;
        return 201 '{"input":{"size":9,"type":"image/png"},"output":{"size":5,"type":"image/png","width":1,"height":1,"ratio":0.55,"url":"https://$host:$server_port/output/small.png"}}';
    }
    location = /broken/shrink { return 201 'this is no answer'; }
    location = /busy/shrink { default_type application/json; return 201 '{"error":"TooManyRequests","message":"later"}'; }
)";

void Write(const fs::path& file, std::string_view content = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

std::vector<std::string> NamesIn(const fs::path& zip) {
    std::vector<std::string> names;
    for (const auto& entry : Zip::Read(ReadFile(zip))) names.push_back(entry.name);
    return names;
}

std::string ContentIn(const fs::path& zip, const std::string& name) {
    for (const auto& entry : Zip::Read(ReadFile(zip))) {
        if (entry.name == name) return std::string(AsText(entry.content));
    }
    return "(missing)";
}

constexpr const char* deckPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CardCopyFontName</key><string>party-font</string></dict></plist>)";

class CleanDeckTest : public testing::Test {
protected:
    CleanDeckTest() {
        Write(deck / "Deck.plist", deckPlist);
        Write(deck / "Cover.png", "big cover");
        Write(deck / "CoverOld.png");
        Write(deck / "Back.png", "big back");
        Write(deck / "Animals.zip");
        Write(deck / "Cover.png.meta");
        Write(deck / "en.lproj" / "Cards.strings");
        Write(deck / "__MACOSX" / "._Cover.png");
        for (const char* kept : {"Additions.plist", "magorian", "gameoverlay@2x~ipad.png", "correct.mp3", "party-font",
                                 "starfield-star@2x.png"}) {
            Write(deck / "Additions" / kept);
        }
        Write(deck / "Additions" / "notes.txt");
        Write(deck / "Additions" / "Magorian.TTF");
        Write(deck / "Additions" / "mp3" / "pass.mp3");
    }

    ~CleanDeckTest() override {
        Settings::Set(Tinify::hostSetting.Key(), std::string());
        Settings::Set(Tinify::keySetting.Key(), std::string());
    }

    Testing::TemporaryFolder folder;
    fs::path deck = folder / "Animals";
    fs::path package = folder / "Animals.zip";
};

}  // namespace

TEST_F(CleanDeckTest, PacksWhatTheGameReadsAndRemovesTheFolder) {
    CleanDeckDirectoryCommand command((deck / "").string());  // a trailing separator names the same folder
    EXPECT_EQ(Brisko::Tools::RunToCompletion(command.Execute(false)), std::nullopt);

    EXPECT_FALSE(fs::exists(deck));
    EXPECT_THAT(NamesIn(package), ElementsAre("Additions/", "Additions/Additions.plist", "Additions/correct.mp3",
                                              "Additions/gameoverlay@2x~ipad.png", "Additions/magorian",
                                              "Additions/mp3/", "Additions/mp3/pass.mp3", "Additions/party-font",
                                              "Additions/starfield-star@2x.png", "Back.png", "Cover.png",
                                              "Cover.png.meta", "Deck.plist", "en.lproj/", "en.lproj/Cards.strings"));
    EXPECT_EQ(ContentIn(package, "Cover.png"), "big cover");
}

TEST_F(CleanDeckTest, ShrinksEveryImageThroughTheService) {
    Testing::WebServer service(serviceDirectives);
    service.Trust();
    service.Put("/output/small.png", "small");
    Settings::Set(Tinify::hostSetting.Key(), service.Url());
    Settings::Set(Tinify::keySetting.Key(), std::string(apiKey));

    CleanDeckDirectoryCommand command(deck);
    EXPECT_EQ(Brisko::Tools::RunToCompletion(command.Execute(true)), std::nullopt);

    EXPECT_EQ(ContentIn(package, "Cover.png"), "small");
    EXPECT_EQ(ContentIn(package, "Back.png"), "small");
    EXPECT_EQ(ContentIn(package, "Additions/starfield-star@2x.png"), "x") << "only the images of the folder itself";
    const auto requests = service.TakeRequests();
    EXPECT_EQ(std::ranges::count(requests, std::string("PUT /shrink")), 2);
}

TEST_F(CleanDeckTest, ARefusedUploadLeavesTheImagesAndTheFolderAsTheyAre) {
    Testing::WebServer service(serviceDirectives);
    service.Trust();
    Settings::Set(Tinify::hostSetting.Key(), service.Url());
    Settings::Set(Tinify::keySetting.Key(), std::string("wrong"));
    Testing::LogRecorder log;

    CleanDeckDirectoryCommand command(deck);
    const auto failure = Brisko::Tools::RunToCompletion(command.Execute(true));

    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(*failure, testing::AllOf(HasSubstr("Back.png"), HasSubstr("Cover.png")));
    EXPECT_FALSE(fs::exists(package));
    EXPECT_EQ(ReadTextFile(deck / "Cover.png"), "big cover");
    const auto requests = service.TakeRequests();
    EXPECT_EQ(std::ranges::count(requests, std::string("PUT /shrink")), 2) << "each image is still tried";
    for (const auto& line : log.Take(LogKind::Error)) EXPECT_THAT(line, testing::Not(HasSubstr("wrong")));
}

TEST_F(CleanDeckTest, AFailureLeavesTheFolderAndWritesNoPackage) {
    Testing::WebServer service(serviceDirectives);
    service.Trust();
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {service.Url("/broken"), deck},   // an answer that is not JSON
        {service.Url("/busy"), deck},     // an answer without a smaller copy
        {service.Url(), folder / "Nope"}  // no such folder
    };
    for (const auto& [host, path] : cases) {
        Settings::Set(Tinify::hostSetting.Key(), host);
        Settings::Set(Tinify::keySetting.Key(), std::string(apiKey));
        CleanDeckDirectoryCommand command(path);
        const auto failure = Brisko::Tools::RunToCompletion(command.Execute(true));
        EXPECT_TRUE(failure.has_value()) << path;
        EXPECT_FALSE(fs::exists(command.PackagePath())) << path;
    }
    EXPECT_TRUE(fs::exists(deck / "Cover.png"));
    EXPECT_TRUE(fs::exists(deck / "Back.png"));
}
