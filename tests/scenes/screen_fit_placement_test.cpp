/*
 * Starts the game at several screen shapes and checks what changes on a tall phone: the splash
 * picture, the card's length with its face and word room, and how far a waiting card peeks in. The
 * player is built inside each test from the shape parameter, so the layout starts at that size
 * instead of being resized later.
 */
#include <sstream>

#include "engine/device/options.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/ui_init_loader.h"
#include "framework/animation/tweens.h"
#include "gameplay/screen_fit_components.h"
#include "gameplay/ui_card.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

// The flag is stated by hand, not computed. 1080 by 2160 is exactly half and counts as tall, while
// 720 by 1280 is about 0.56 and does not.
struct ScreenShape {
    int width;
    int height;
    bool tall;  // at most half as wide as high
};

// GoogleTest finds this by its name and argument types. The suite below uses it for test names
// too, such as 1080x2400.
void PrintTo(const ScreenShape& shape, std::ostream* out) { *out << shape.width << 'x' << shape.height; }

class ScreenFitPlacementTest : public Testing::WorldTest, public testing::WithParamInterface<ScreenShape> {
protected:
    Engine::Options Shape() const { return {.scene = "game", .size = glm::ivec2{GetParam().width, GetParam().height}}; }

    std::ostringstream output;
};

constexpr const char* intoARound = R"(wait "Your decks" 5
tap "com.nq.Dovia.Brisko.Deck.Animals"
wait-event INIT_GAMEPLAY 3
tilt forehead
wait-event START_GAMEPLAY_TIME 12
step 0.5
)";

}  // namespace

TEST_P(ScreenFitPlacementTest, ATallPhoneShowsTheSplashDrawnForItsShapeAndNoOtherDoes) {
    Testing::GamePlayer player(output, Shape());
    player.Play("wait \"Ready to play?\" 10\n");
    const auto loader = World::Current().FindComponent<Brisko::UIInitLoader>();
    ASSERT_TRUE(loader && loader->splashImage && loader->defaultSplash);
    const auto& shown = loader->splashImage->ActiveSprite();
    ASSERT_TRUE(shown);
    const Vec2 art = shown->NativeSize();
    if (GetParam().tall) {
        EXPECT_NE(shown, loader->defaultSplash);
        // 1080x2400 is the shape of the tall art itself.
        EXPECT_FLOAT_EQ(art.x / art.y, 720.0f / 1600);
    } else {
        EXPECT_EQ(shown, loader->defaultSplash);
    }
}

TEST_P(ScreenFitPlacementTest, ATallPhoneGetsALongerCardWhoseFaceAndWordRoomFollowIt) {
    Testing::GamePlayer player(output, Shape());
    player.Play(std::string(Testing::firstLaunchToMenu) + intoARound);
    Ref<Brisko::UICard> card;
    // Several cards can exist at once, so the one taken is active in the hierarchy. If more are
    // active, the last one wins.
    for (const auto& each : World::Current().FindComponents<Brisko::UICard>()) {
        if (each->Owner()->IsActiveInHierarchy()) card = each;
    }
    ASSERT_TRUE(card);
    const float length = GetParam().tall ? 1300 : 1140;
    const Vec2 size = card->Owner()->Size();
    EXPECT_FLOAT_EQ(size.x, 640);
    EXPECT_FLOAT_EQ(size.y, length);
    // The face lies along the card, turned a quarter.
    const auto face = card->Owner()->Find("Face");
    ASSERT_TRUE(face);
    // The quarter turn swaps the axes: the face's width follows the card's length, and its height
    // the card's width.
    EXPECT_FLOAT_EQ(face->Size().x, length);
    EXPECT_FLOAT_EQ(face->Size().y, 640);
    const auto limiter = card->cardText->Owner()->Get<Brisko::LimitedContentSizeFitter>();
    ASSERT_TRUE(limiter);
    EXPECT_FLOAT_EQ(limiter->maxHorizontalSize, card->colorOverlay->Owner()->Size().y - 150);
    // Rules out an overlay that stayed short: for a length of 1300 the limit must pass 1100, so
    // the overlay must be longer than 1250.
    EXPECT_GT(limiter->maxHorizontalSize, length - 200);
    // However long, the card peeks from below by as much when it waits as the restart card.
    const float peekTop = card->showAsRestartTween->endPosition.y + length / 2;
    EXPECT_NEAR(peekTop, GetParam().tall ? -490 : -450, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFitPlacementTest,
                         testing::Values(ScreenShape{720, 1280, false}, ScreenShape{1080, 2400, true},
                                         ScreenShape{1080, 2160, true}, ScreenShape{768, 1024, false}),
                         [](const auto& info) { return testing::PrintToString(info.param); });
