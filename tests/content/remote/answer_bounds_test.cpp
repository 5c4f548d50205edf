/*
 * Checks that the game takes a downloaded answer of exactly its size bound and refuses one that is
 * a single byte longer. A table describes the kinds of answer: the path it is served at, how to
 * build it at a given length, and how to tell whether it was taken. One loop puts the built
 * answers on the test server and runs the matching command against them. The answers stay well
 * formed at both lengths, so that size alone decides.
 */
#include "content/remote/answer_bounds.h"

#include "content/assets/assets_hashes.h"
#include "content/assets/get_asset_commands.h"
#include "content/content_test.h"
#include "content/decks/game_data.h"
#include "content/images/animated_texture.h"
#include "content/remote/download_config_commands.h"
#include "content/remote/download_deck_list_command.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/application.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "support/padded_png.h"

using namespace Brisko;
using Result = BaseCommand::Result;

namespace {

// The leading slash is needed in server paths. It has to be cut off before joining to a folder on
// disk, because std::filesystem lets an absolute right-hand side replace what stands on the left.
constexpr const char* assetFolder = "/brisko-content-items/appstore/android/";

/// JSON or XML whose tail is blanks, so that it holds exactly `size` bytes.
std::string Padded(const std::string& text, std::size_t size) { return text + std::string(size - text.size(), ' '); }

/// One kind of answer: where the host serves it, what it is at a given length, and whether the game took it.
struct Kind {
    const char* name;
    std::size_t bound;
    std::string path;
    // Must return exactly as many bytes as asked for. The size may not be smaller than the text
    // that Padded extends, since its subtraction is unsigned and would wrap around.
    std::function<std::string(std::size_t)> make;
    // Runs the download and says whether its content arrived. Kinds with a fixed address ignore
    // the url.
    std::function<bool(const std::string& url)> take;
};

class AnswerBoundsTest : public Testing::ContentTest {
protected:
    // The lambdas hold this, so the table may not outlive the fixture.
    std::vector<Kind> Kinds() {
        const std::string sound = ReadTextFile(Application::PackagedAssetsPath() / "content" /
                                               (std::string(assetFolder).substr(1) + "hunt/gem.mp3"));
        return {
            {"version", AnswerBounds::versionFile, "/brisko-version/appstore/android/version.txt",
             [](std::size_t size) { return Padded(R"({"version": "0.9.0"})", size); },
             [this](const std::string&) {
                 return Run(std::make_shared<DownloadMinVersionCommand>(0, 0)) == Result::Success;
             }},
            {"config", AnswerBounds::config, "/brisko-weekly-specials/appstore/android/index-4.json",
             [](std::size_t size) { return Padded(R"({"index": {"default": []}, "items": {}})", size); },
             [this](const std::string& url) {
                 return Run(std::make_shared<DownloadCarouselConfigCommand>(url, gameData)) == Result::Success;
             }},
            {"deck list", AnswerBounds::deckList, "/brisko/com.nq.Dovia.Brisko.Decks.plist",
             [](std::size_t size) {
                 return Padded(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>Decks</key>)"
                               R"(<array><dict><key>DeckIdentifier</key><string>com.nq.Dovia.Brisko.Deck.A</string>)"
                               R"(</dict></array></dict></plist>)",
                               size);
             },
             [this](const std::string&) {
                 return Run(std::make_shared<DownloadDeckListCommand>(false, "")) == Result::Success;
             }},
            {"hash", AnswerBounds::hash, "/brisko-hashes/appstore/android/brisko-content-items",
             [](std::size_t size) { return std::string(size, 'h'); },
             [this](const std::string&) {
                 // Success is judged by what the callback received, not by the command's result.
                 // The callback writes to this local by reference, so it has to run before the
                 // lambda returns.
                 std::string online;
                 const auto command = std::make_shared<DownloadAssetsHashesCommand>(
                     "brisko-content-items",
                     Unowned([&online](const std::string&, const HashAsset& hash) { online = hash.onlineHashValue; }));
                 Run(command);
                 return !online.empty();
             }},
            {"picture", AnswerBounds::picture, std::string(assetFolder) + "bounded.png", &Testing::PaddedPng,
             [this](const std::string& url) {
                 std::shared_ptr<AnimatedTexture> delivered;
                 Run(std::make_shared<GetAnimatedTextureCommand>(
                     url, "assets", false,
                     Unowned([&delivered](std::shared_ptr<AnimatedTexture> image) { delivered = std::move(image); })));
                 return delivered != nullptr;
             }},
            {"sound", AnswerBounds::sound, Format("{0}bounded.mp3", assetFolder),
             [sound](std::size_t size) {
                 // A real clip with zeros appended stays playable, while its length can be set to
                 // the byte.
                 std::string padded = sound;
                 padded.resize(size, '\0');
                 return padded;
             },
             [this](const std::string& url) {
                 std::shared_ptr<AudioClip> delivered;
                 Run(std::make_shared<GetAudioAssetCommand>(
                     url, "assets", false,
                     Unowned([&delivered](std::shared_ptr<AudioClip> clip) { delivered = std::move(clip); })));
                 return delivered != nullptr;
             }},
        };
    }

    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
};

TEST_F(AnswerBoundsTest, EveryKindOfAnswerIsTakenUpToItsBoundAndRefusedBeyond) {
    for (const Kind& kind : Kinds()) {
        // The longer first: a copy of the shorter would stand in for it.
        server.Put(kind.path, kind.make(kind.bound + 1));
        // For a bound of 1000 this serves 1001 bytes; nothing may be delivered, and so the second
        // request below still has to fetch.
        EXPECT_FALSE(kind.take(server.Url(kind.path))) << kind.name << " one byte beyond its bound";
        server.Put(kind.path, kind.make(kind.bound));
        EXPECT_TRUE(kind.take(server.Url(kind.path))) << kind.name << " at its bound";
    }
    log.Take(LogKind::Error);
}

}  // namespace
