/*
 * Checks how a chosen photo becomes a custom deck's cover: it is turned upright, stored as a PNG
 * named after the deck and set on the deck data. The fixture ties one picker to one deck, and its
 * write helper puts source files into a Pictures folder below the test's data folder. A file that
 * can't be read as a picture must leave both the cover object and the stored bytes as they were.
 * The permissions asked for at two system versions are checked without the fixture.
 */
#include "content/decks/custom_deck_data.h"
#include "content/images/animated_texture.h"
#include "content/remote/deck_config.h"
#include "engine/base/application.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "menu/custom_decks/ui_customize_cover_manager.h"
#include "sections_fixture.h"

using namespace Brisko;

namespace {

/// A JPEG of this size whose EXIF says that it must be turned a quarter to stand upright.
Bytes TurnedJpeg(int width, int height) {
    Bytes jpeg = EncodeJpeg(Picture::Transparent(width, height));
    const Bytes exif = {0xFF, 0xE1, 0x00, 0x22, 'E',  'x',  'i',  'f',  0, 0,  // APP1, 34 bytes
                        'I',  'I',  0x2A, 0x00, 0x08, 0x00, 0x00, 0x00,        // little-endian TIFF, first IFD at 8
                        0x01, 0x00,                                            // one entry
                        0x12, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,        // orientation, SHORT, 1
                        0x06, 0x00, 0x00, 0x00,                                // 6: turn clockwise
                        0x00, 0x00, 0x00, 0x00};                               // no next IFD
    // The segment goes in behind the two bytes of the start marker that opens a JPEG. Its length
    // field counts itself but not the FF E1 before it: 2 + 6 + 8 + 2 + 12 + 4 = 34 of the 36
    // bytes.
    jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
    return jpeg;
}

class CoverPickerTest : public Testing::SectionsTest {
protected:
    CoverPickerTest() {
        deck->deckId = "com.nq.Dovia.Brisko.Deck.Custom2";
        picker->customDeckData = deck;
    }

    std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
        const auto path = dataFolder.Path() / "Pictures" / name;
        std::filesystem::create_directories(path.parent_path());
        WriteFileAtomically(path, bytes);
        return path;
    }

    std::shared_ptr<CustomDeckData> deck = std::make_shared<CustomDeckData>(std::make_shared<DeckConfig>());
    Ref<UICustomizeCoverManager> picker = Spawn<UICustomizeCoverManager>();
};

TEST_F(CoverPickerTest, ATurnedPhotoIsStoodUprightAndKeptUnderTheDecksOwnName) {
    picker->OnPhotoChosen(Write("photo.jpg", TurnedJpeg(64, 32)));
    const auto path = UICustomizeCoverManager::CoverPath(*deck);
    EXPECT_EQ(path.filename(), "com.nq.Dovia.Brisko.Deck.Custom2Cover.png");
    EXPECT_EQ(deck->customDeckSerializedData.customCoverPath, path.string());
    ASSERT_TRUE(deck->cover);
    const Picture stored = DecodePicture(ReadFile(path));
    // 64 x 32 turned by a quarter is 32 x 64; a picture stored without the turn would still be 64
    // wide.
    EXPECT_EQ(stored.width, 32);
    EXPECT_EQ(stored.height, 64);
    EXPECT_FALSE(picker->IsExternalActionInProgress());
}

TEST_F(CoverPickerTest, AFileThatIsNoPictureChangesNothing) {
    picker->OnPhotoChosen(Write("cover.png", EncodePng(Picture::Transparent(20, 10))));
    // The pointer is kept, not just the bytes, so replacing the cover by an equal one would show
    // up too.
    const auto cover = deck->cover;
    const Bytes good = ReadFile(UICustomizeCoverManager::CoverPath(*deck));

    // Another deck's picture of the same name is another file, and damaged files leave the cover alone.
    for (const auto& [name, bytes] : {std::pair{"cover.png", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3}},
                                      {"notes.txt", Bytes{'h', 'i'}},
                                      {"cover.jpg", Bytes{0xFF, 0xD8, 0xFF, 0x00}}}) {
        // The first round writes over the very Pictures/cover.png that the good cover was made
        // from, so the stored cover must not depend on its source any more.
        picker->OnPhotoChosen(Write(name, bytes));
        EXPECT_EQ(deck->cover, cover) << name;
    }
    picker->OnPhotoChosen(dataFolder.Path() / "missing.png");
    EXPECT_EQ(deck->cover, cover);
    EXPECT_EQ(ReadFile(UICustomizeCoverManager::CoverPath(*deck)), good);
    EXPECT_FALSE(picker->IsExternalActionInProgress());
    log.Take(LogKind::Error);
}

TEST(CoverPermissions, TheGalleryAsksForWhatTheSystemVersionNeeds) {
    // The two levels lie on either side of a change: from API level 33 on, Android has a
    // permission for images alone.
    for (const auto& [level, expected] :
         {std::pair{33, std::vector<std::string>{"android.permission.READ_MEDIA_IMAGES"}},
          {32, {"android.permission.READ_EXTERNAL_STORAGE", "android.permission.WRITE_EXTERNAL_STORAGE"}}}) {
        Settings::Set("device.api-level", std::int64_t{level});
        EXPECT_EQ(UICustomizeCoverManager::GalleryPermissions(), expected) << level;
    }
}

}  // namespace
