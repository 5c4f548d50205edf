/*
 * Swipes the menu's card strip in a played game and checks which cards report themselves shown,
 * how much of the next one peeks in, and how the section closes up once its strip is gone. Each
 * test plays the first launch to the menu and expects three cards there before it indexes them.
 */
#include <sstream>

#include "engine/scene/scene_object.h"
#include "menu/carousel/ui_carousel.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

class CarouselStripTest : public Testing::WorldTest {
protected:
    std::ostringstream output;
};

TEST_F(CarouselStripTest, EachCardHearsItHasComeIntoViewWhenItSlidesOntoTheScreen) {
    Testing::GamePlayer player(output);
    player.Play(Testing::firstLaunchToMenu);
    const auto carousel = world->FindComponent<UICarouselManager>();
    ASSERT_TRUE(carousel && carousel->Cards().size() == 3);
    const auto& cards = carousel->Cards();
    EXPECT_TRUE(cards[0]->IsShown());
    EXPECT_FALSE(cards[2]->IsShown());  // off the screen's right edge

    // Two swipes of 500 pixels to the left, each given time to settle, bring the third card in.
    player.Play("drag 600 410 100 410 0.2\nstep 1\ndrag 600 410 100 410 0.2\nstep 1\n");
    EXPECT_TRUE(cards[2]->IsShown());
}

TEST_F(CarouselStripTest, TheNextCardShowsAtTheEdgeAndAnEmptyStripTakesNoRoom) {
    Testing::GamePlayer player(output);
    player.Play(Testing::firstLaunchToMenu);
    const auto carousel = world->FindComponent<UICarouselManager>();
    ASSERT_TRUE(carousel && carousel->Cards().size() == 3);
    const Rect screen = carousel->Owner()->WorldBounds();
    EXPECT_LT(carousel->Cards()[1]->Owner()->WorldBounds().x, screen.Max().x - 16) << "some of it shows";

    const auto& section = carousel->Owner();
    const auto& next = section->Parent()->Child(section->SiblingIndex() + 1);
    // World y grows upwards, so the gap runs from this section's bottom down to the next one's
    // top.
    const float gap = section->WorldBounds().y - next->WorldBounds().Max().y;
    carousel->carouselGO->SetActive(false);  // as when it has no card left
    player.Play("step 0.2\n");
    EXPECT_LT(section->Size().y, 1);
    EXPECT_NEAR(section->WorldBounds().y - next->WorldBounds().Max().y, gap, 1);
}

}  // namespace
