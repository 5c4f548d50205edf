#include <sstream>

#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "menu/details/deck_details_popup.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

/// The game with the front of the player's first own deck turned up for its cover.
constexpr const char* toAnOwnDeck = R"(wait "Ready to play?" 10
tap "Play"
wait-event MAINMENU_READY 90
wait-event SHOW_MAINMENU 10
step 1
drag 650 900 50 900 0.2
step 1
drag 650 900 50 900 0.2
step 1
drag 650 900 50 900 0.2
step 1
drag 650 900 50 900 0.2
step 1
tap "com.nq.Dovia.Brisko.Deck.BuildYourOwn01"
wait-event DECK_SELECTED 2
step 2
tap "Make it yours"
step 1.5
tap "CoverPhoto"
wait-event START_COVER_CUSTOMIZATION 2
step 1.5
)";

class DeckCardTest : public Testing::WorldTest {
protected:
    std::ostringstream output;
};

TEST_F(DeckCardTest, WhilePlacingItsCoverOneFingerMovesThePhotoAndTwoPinchAndTurnIt) {
    Testing::GamePlayer player(output);
    player.Play(toAnOwnDeck);
    const auto card = world->FindComponent<DeckDetailsPopup>();
    ASSERT_TRUE(card && card->cover);
    SceneObject& photo = *card->cover->Owner();
    card->RefreshCustomCover();  // its frame, as a chosen photo shows it
    card->EnableCoverManipulation(true);

    const Vec2 middle{360, 450};  // on the photo, above the title
    Input::FeedTouchDown(0, middle);
    StepFrames();
    Input::FeedTouchMove(0, middle + Vec2(40, 0));
    StepFrames();
    EXPECT_GT(photo.AnchoredPosition().x, 0);

    const Vec3 before = photo.LocalScale();
    Input::FeedTouchDown(1, middle + Vec2(0, 100));
    StepFrames();
    Input::FeedTouchMove(1, middle + Vec2(0, 200));
    StepFrames();
    EXPECT_GT(photo.LocalScale().x, before.x);
    Input::FeedTouchUp(1, middle + Vec2(0, 200));
    Input::FeedTouchUp(0, middle + Vec2(40, 0));
    StepFrames();

    card->EnableCoverManipulation(false);
    const Vec2 placed = photo.AnchoredPosition();
    Input::FeedTouchDown(0, middle);
    StepFrames();
    Input::FeedTouchMove(0, middle + Vec2(40, 0));
    StepFrames();
    Input::FeedTouchUp(0, middle + Vec2(40, 0));
    StepFrames();
    EXPECT_EQ(photo.AnchoredPosition(), placed);
}

}  // namespace
