/*
 * Checks how downloaded pictures are kept on disk and in memory, and when a category's hash lets
 * the game use its copies without asking the host. Most tests fetch through Get, which runs a real
 * command against the test server and reports the picture's width. Register, fetch and save work
 * together: a hash is stored only if the fetches of its category succeeded, and the next run
 * compares it with the host's. Relaunch stands between such runs.
 */
#include <random>

#include "content/assets/asset_downloading_manager.h"
#include "content/assets/asset_files.h"
#include "content/assets/assets_hashes.h"
#include "content/assets/get_asset_commands.h"
#include "content/content_test.h"
#include "content/images/animated_texture.h"
#include "content/images/apng_utils.h"
#include "content/remote/answer_bounds.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "support/padded_png.h"

using namespace Brisko;
using Result = BaseCommand::Result;

namespace {

constexpr const char* folder = "/brisko-content-items/appstore/android/";
constexpr const char* category = "brisko-content-items";

// The width is the mark by which tests tell pictures apart, as Get returns it.
std::string Png(int width) { return std::string(AsText(EncodePng(Picture::Transparent(width, 2)))); }

class AssetCacheTest : public Testing::ContentTest {
protected:
    /// The picture that the command delivers, as its width; 0 for none.
    int Get(const std::string& path, bool upToDate = false) {
        // Stays -1 if the callback never comes, which differs from the 0 of a delivery without a
        // picture.
        int width = -1;
        const auto command = std::make_shared<GetAnimatedTextureCommand>(
            server.Url(folder + path), "assets", upToDate,
            Unowned([&width](std::shared_ptr<AnimatedTexture> image) { width = image ? image->Width() : 0; }));
        // The command succeeds even when it has no picture to deliver; only the width tells.
        EXPECT_EQ(Run(command), Result::Success) << path;
        return width;
    }

    /// The hashes that would be stored for the category now.
    bool IsHashKept() {
        const auto hashes = AssetsHashesManager::GetHashesToSave();
        return hashes.contains(category);
    }
};

TEST_F(AssetCacheTest, TwoAddressesOfOneFileNameKeepTwoCopies) {
    server.Put(std::string(folder) + "a/bg.png", Png(3));
    server.Put(std::string(folder) + "b/bg.png", Png(5));
    EXPECT_EQ(Get("a/bg.png"), 3);
    EXPECT_EQ(Get("b/bg.png"), 5);
    Relaunch();
    server.Stop();
    // With the server stopped, a right width can come only from the disk; the two widths show that
    // the copies were not mixed up.
    EXPECT_EQ(Get("a/bg.png", true), 3) << "from the copies alone";
    EXPECT_EQ(Get("b/bg.png", true), 5);
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "assets/bg.png"));
    // The plain name was taken by the first address, so the second copy carries its folder in
    // front.
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "assets/b_bg.png"));
}

TEST_F(AssetCacheTest, PicturesOfMegabytesKeepToABudgetInMemoryAndOnTheDisk) {
    // Twenty opaque pictures of noise, their files nearly as large as their pixels: one file, linked under twenty
    // names.
    Picture noise = Picture::Transparent(1200, 1200);
    // A fixed seed gives the same noise, and so the same file size, on each run.
    std::mt19937 random(5);
    std::ranges::generate(noise.rgba, [&random] { return static_cast<std::uint8_t>(random()); });
    // The fourth byte of each pixel is its alpha: bytes 3, 7, 11 and so on become opaque.
    for (std::size_t alpha = 3; alpha < noise.rgba.size(); alpha += 4) noise.rgba[alpha] = 255;
    const Bytes png = EncodePng(noise);
    ASSERT_LT(png.size(), noise.rgba.size());
    // Without its leading slash, since joining an absolute path to the server's root would replace
    // the root.
    const std::string path = std::string(folder).substr(1);
    server.Put(std::string(folder) + "0.png", AsText(png));
    constexpr int pictures = 20;
    for (int i = 1; i < pictures; ++i)
        std::filesystem::create_hard_link(server.Root() / (path + "0.png"),
                                          server.Root() / Format("{0}{1}.png", path, i));
    std::vector<std::shared_ptr<AnimatedTexture>> delivered;
    for (int i = 0; i < pictures; ++i) {
        const auto command = std::make_shared<GetAnimatedTextureCommand>(
            server.Url(Format("{0}{1}.png", folder, i)), "assets", false,
            Unowned([&](std::shared_ptr<AnimatedTexture> image) { delivered.push_back(std::move(image)); }));
        EXPECT_EQ(Run(command), Result::Success) << i;
    }
    // A picture left out still has its delivery, as a null pointer, so there are twenty entries in
    // any case.
    ASSERT_EQ(delivered.size(), std::size_t{pictures});
    // Each holds its pixels and, until it is drawn, its file; the last that fit are shrunk.
    const std::size_t whole = png.size() + noise.rgba.size();
    const auto kept = std::ranges::count_if(delivered, [](const auto& image) { return image != nullptr; });
    // If the budget were ten times `whole`, 10 to 12 pictures would have to be there: ten in full,
    // and up to two more made smaller.
    EXPECT_GE(kept, APNGUtils::hostPicturesBytes / whole);
    EXPECT_LE(kept, APNGUtils::hostPicturesBytes / whole + 2) << "the last that fit, shrunk";
    EXPECT_EQ(delivered.front()->Size(), Vec2(1200, 1200));
    std::uintmax_t onDisk = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder / "assets"))
        onDisk += entry.is_regular_file() ? entry.file_size() : 0;
    EXPECT_LE(onDisk, AssetFiles::keptPicturesBytes);
    // The upper limit alone would also hold for an empty folder. This one shows that copies were
    // kept until less than one more file would fit.
    EXPECT_GT(onDisk, AssetFiles::keptPicturesBytes - png.size());
    // Once each, the pictures left out and the copies not kept; none was asked for twice.
    EXPECT_THAT(log.Take(LogKind::Warning), testing::UnorderedElementsAre(testing::HasSubstr("are shrunk, or left out"),
                                                                          testing::HasSubstr("are not kept")));
    EXPECT_EQ(std::ranges::count_if(server.TakeRequests(), [](const auto& line) { return line.starts_with("GET"); }),
              pictures);

    // A picture that the host renews takes the room of its old copy, so a full budget still keeps the new one.
    noise.rgba[0] ^= 1;
    const Bytes renewed = EncodePng(noise);
    server.Put(std::string(folder) + "0.png", AsText(renewed));
    // Different hashes mark the category as changed, so Get asks the host although a copy exists.
    AssetsHashesManager::RegisterHashAsset(category, {.cachedHashValue = "1", .onlineHashValue = "2"});
    Get("0.png");
    EXPECT_EQ(ReadFile(dataFolder / "assets/0.png"), renewed);
    log.Take(LogKind::Error);
}

TEST_F(AssetCacheTest, BytesThatDoNotDecodeNeverReplaceAGoodCopy) {
    server.Put(std::string(folder) + "bg.png", Png(3));
    EXPECT_EQ(Get("bg.png"), 3);
    const std::string kept = ReadTextFile(dataFolder / "assets/bg.png");

    AssetsHashesManager::RegisterHashAsset(category, {.cachedHashValue = "1", .onlineHashValue = "2"});
    server.Put(std::string(folder) + "bg.png", "<html>Sorry</html>");
    EXPECT_EQ(Get("bg.png"), 3) << "the copy stands in";
    EXPECT_EQ(ReadTextFile(dataFolder / "assets/bg.png"), kept);
    // Storing the new hash now would make the old copy look current from the next run on.
    EXPECT_FALSE(IsHashKept()) << "the next run asks again";

    WriteFileAtomically(dataFolder / "assets/bg.png", "garbage");
    server.Put(std::string(folder) + "bg.png", Png(4));
    // The copy is called up to date, yet garbage cannot be shown, so the host is asked all the
    // same.
    EXPECT_EQ(Get("bg.png", true), 4) << "a copy that does not decode counts as missing";
    log.Take(LogKind::Error);
}

TEST_F(AssetCacheTest, AnAddressThatNamesNoFileDeliversNothing) {
    // An empty name, a folder, the parent folder and a path that ends in one: none leaves a file
    // name to keep a copy under.
    for (const std::string path : {"", "x/", "..", "x/.."}) {
        EXPECT_EQ(Get(path), 0) << path;
    }
    // A copy that followed ".." out of the data folder could end up here.
    EXPECT_FALSE(std::filesystem::exists(dataFolder.Path().parent_path() / "assets"));
    log.Take(LogKind::Error);
}

TEST_F(AssetCacheTest, APictureNamedLikeOneOfTheGamesOwnFilesIsKeptApartFromThem) {
    // The host names its pictures, and a copy is kept under that name: it must never land on a file of the game's own.
    WriteFileAtomically(dataFolder / "deckList.json", "[]");
    server.Put(std::string(folder) + "deckList.json", Png(3));
    // Goes through the downloading manager, not through Get's command; its copies are kept in
    // "downloads".
    const auto asset = AssetDownloadingManager::Instance()->GetAsset(server.Url(folder + std::string("deckList.json")));
    ASSERT_TRUE(StepUntil([&] { return asset->IsLoaded(); }, 30));
    ASSERT_TRUE(asset->data);
    EXPECT_EQ(asset->data->Width(), 3);
    EXPECT_EQ(ReadTextFile(dataFolder / "deckList.json"), "[]");
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "downloads/deckList.json"));
}

TEST_F(AssetCacheTest, AHashIsKeptOnlyWhenTheHostGaveOneAndEveryFetchOfItsCategoryWorked) {
    const std::string hashes = "/brisko-hashes/appstore/android/";
    server.Put(hashes + category, "7f3a");
    server.Put(hashes + "brisko-special-events", "91c0");
    server.Put(hashes + "brisko-weekly-specials", "5555");  // hidden behind an error page
    // The file exists, but this rule answers its address with an error, so the text that comes
    // back is not the hash.
    server.Start("location = /brisko-hashes/appstore/android/brisko-weekly-specials { return 500 'Oops'; }");
    // One run's work on hashes: fetch the host's, then store those that may be kept. The order
    // matters, as saving relies on what was fetched.
    const auto collect = [this] {
        EXPECT_EQ(Run(std::make_shared<GetAssetsHashesCommand>()), Result::Success);
        EXPECT_EQ(Run(std::make_shared<SaveAssetsHashesCommand>()), Result::Success);
    };
    collect();
    EXPECT_FALSE(AssetsHashesManager::AreAssetsUpToDate(category)) << "nothing was stored before";

    Relaunch();
    collect();
    // The first run stored 7f3a and the host still gives 7f3a, so the copies count as current.
    EXPECT_TRUE(AssetsHashesManager::AreAssetsUpToDate(category));
    EXPECT_TRUE(AssetsHashesManager::AreAssetsUpToDate("brisko-special-events"));
    EXPECT_FALSE(AssetsHashesManager::AreAssetsUpToDate("brisko-weekly-specials")) << "an error page is no hash";
    EXPECT_FALSE(AssetsHashesManager::AreAssetsUpToDate("brisko-swrve-assets")) << "neither is a missing file";

    // A picture of a changed category that cannot be fetched keeps the old hash from being replaced.
    server.Put(hashes + category, "8e21");
    Relaunch();
    EXPECT_EQ(Run(std::make_shared<GetAssetsHashesCommand>()), Result::Success);
    // This failed fetch has to come between getting the hashes and saving them, as it is what
    // holds the new hash back.
    EXPECT_EQ(Get("missing.png"), 0);
    EXPECT_EQ(Run(std::make_shared<SaveAssetsHashesCommand>()), Result::Success);
    Relaunch();
    collect();
    // The stored hash is still 7f3a against the host's 8e21. Had 8e21 been saved, the category
    // would pass for current and the missing picture would not be asked for again.
    EXPECT_FALSE(AssetsHashesManager::AreAssetsUpToDate(category));
    log.Take(LogKind::Error);
}

}  // namespace
