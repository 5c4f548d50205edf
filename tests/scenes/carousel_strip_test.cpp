#include <sstream>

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

    player.Play("drag 600 410 100 410 0.2\nstep 1\ndrag 600 410 100 410 0.2\nstep 1\n");
    EXPECT_TRUE(cards[2]->IsShown());
}

}  // namespace
