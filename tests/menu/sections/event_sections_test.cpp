/*
 * Checks the layout of two event sections, the banner and the game board. Each section is put
 * together by hand under an inactive root, then activated and initialised with a config item. A
 * banner takes its height from its picture at the menu's width unless the item sets a height. The
 * board changes its spacing later in the frame, and its pictures come and go with the art they are
 * given.
 */
#include "menu/layout/event_sections.h"

#include "content/config/content_items_config.h"
#include "content/images/animated_texture.h"
#include "content/images/apng_utils.h"
#include "engine/storage/picture.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "sections_fixture.h"

using namespace Brisko;

namespace {

class EventSectionsTest : public Testing::SectionsTest {
protected:
    // Builds a new banner on each call, 720 units wide. A section height of 0 or less leaves the
    // height to the picture.
    Ref<EventBannerSection> Banner(Vec2 picture, float sectionHeight) {
        auto item = std::make_shared<ContentItemsConfigItem>();
        item->SectionHeight = sectionHeight;
        item->HeaderImage = APNGUtils::CreateAnimatedTexture(
            EncodePng(Picture::Transparent(static_cast<int>(picture.x), static_cast<int>(picture.y))), "banner");
        const auto root = Box(canvas, {720, 300});
        // Activation waits until the layout element and the picture are assigned, so the section
        // never wakes half wired.
        root->SetActive(false);
        auto banner = root->Add<EventBannerSection>();
        banner->layoutElement = root->Add<LayoutElement>();
        banner->eventBannerImage = SceneObject::Create("Banner", root)->Add<RawImage>();
        root->SetActive(true);
        banner->Init(ComponentsProvider::Shared(), item);
        banner->GetAssets();
        return banner;
    }
};

TEST_F(EventSectionsTest, ABannerIsAsHighAsItsPictureAtTheMenuWidthUnlessTheItemSaysOtherwise) {
    struct Case {
        Vec2 picture;
        float sectionHeight;
        float height;
    };
    // The picture's height at 720 units wide is cut to whole units.
    for (const auto& [picture, sectionHeight, height] :
         {Case{{1440, 300}, 0, 150}, Case{{1000, 333}, 0, 239}, Case{{1000, 333}, -5, 239}}) {
        const auto banner = Banner(picture, sectionHeight);
        EXPECT_FLOAT_EQ(banner->layoutElement->preferredHeight, height) << picture.x << "x" << picture.y;
        EXPECT_EQ(banner->eventBannerImage->Owner()->Pivot(), Vec2(0.5f));  // left as the template has it
    }

    // A height of its own: the picture keeps its natural size from the section's lower left corner.
    const auto banner = Banner({1440, 500}, 200);
    const SceneObject& picture = *banner->eventBannerImage->Owner();
    EXPECT_FLOAT_EQ(banner->layoutElement->preferredHeight, 200);
    EXPECT_EQ(picture.AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(picture.AnchorMax(), Vec2(0, 0));
    EXPECT_EQ(picture.Pivot(), Vec2(0, 0));
    // The picture is scaled to the menu's width, 500 / 2 = 250, and so stands 50 units taller than
    // its section of 200.
    EXPECT_EQ(picture.SizeDelta(), Vec2(720, 250));
}

TEST_F(EventSectionsTest, TheBoardTakesBackItsOwnHeightAtTheEndOfTheFrame) {
    const auto root = Box(canvas, {720, 600});
    root->SetActive(false);
    const auto board = root->Add<ProgressGameSection>();
    board->eventBoardImage = Box(root, {600, 400})->Get<Image>();
    board->eventButton = Box(root, {300, 100})->Add<Button>();
    board->verticalLayoutGroup = root->Add<VerticalLayoutGroup>();
    root->SetActive(true);
    board->Init(ComponentsProvider::Shared(), std::make_shared<ContentItemsConfigItem>());
    board->CalculateImageSpacing();
    // The spacing isn't set by the call itself but at the end of a frame, so frames must pass
    // before it is read.
    StepFrames(2);
    // Minus the board picture's height of 400: a negative spacing draws the next row up over the
    // picture instead of placing it below.
    EXPECT_FLOAT_EQ(board->verticalLayoutGroup->spacing, -400);
}

TEST_F(EventSectionsTest, ArtShowsWhenItComesAndHidesWhenItIsMissing) {
    // Makes new art on each call, so no step of the test can pass by finding the picture of an
    // earlier one.
    const auto picture = [] {
        return APNGUtils::CreateAnimatedTexture(EncodePng(Picture::Transparent(60, 40)), "art");
    };
    const auto root = Box(canvas, {720, 600});
    root->SetActive(false);
    const auto board = root->Add<ProgressGameSection>();
    board->eventBoardImage = Box(root, {600, 400})->Get<Image>();
    board->eventButtonImage = Box(root, {300, 100})->Get<Image>();
    board->eventButton = board->eventButtonImage->Owner()->Add<Button>();
    // The template keeps the background out of sight until the item brings one.
    board->backgroungImage = Box(root, {720, 600})->Get<Image>();
    board->backgroungImage->Owner()->SetActive(false);
    root->SetActive(true);
    const auto item = std::make_shared<ContentItemsConfigItem>();
    // The background is the one picture this item has; the board and button art are passed in
    // directly further down.
    item->BgImage = picture();
    board->Init(ComponentsProvider::Shared(), item);
    board->GetAssets();
    EXPECT_TRUE(board->backgroungImage->Owner()->IsActiveSelf());

    // A step of the game whose picture failed leaves the board out, and the next one brings it back.
    const auto& boardArt = *board->eventBoardImage->Owner();
    board->UpdateEventBoardImage(nullptr);
    EXPECT_FALSE(boardArt.IsActiveSelf());
    board->UpdateEventBoardImage(picture());
    EXPECT_TRUE(boardArt.IsActiveSelf());
    board->DisableEventButton();
    EXPECT_FALSE(board->eventButtonImage->Owner()->IsActiveSelf());
    // New art must also undo an explicit disabling, not just a missing picture.
    board->UpdateButtonImage(picture());
    EXPECT_TRUE(board->eventButtonImage->Owner()->IsActiveSelf());
}

}  // namespace
