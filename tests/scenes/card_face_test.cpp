/*
 * Plays the game from its first launch into a round and measures what stands on the card and on
 * the results sheet, using the bounds and font sizes of the live components. CardOfARound drives
 * the player to the forehead prompt and hands back the card in front, or null if none qualifies,
 * so each test asserts on it before going on. The last test carries on from that same point
 * through a whole round.
 */
#include <sstream>

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/ui_card.h"
#include "gameplay/ui_result_screen.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

class CardFaceTest : public Testing::WorldTest {
protected:
    /// The card in front once the round's first card asks for the forehead.
    Ref<UICard> CardOfARound() {
        player.Play(Testing::firstLaunchToMenu);
        player.Play(R"(tap "com.nq.Dovia.Brisko.Deck.Animals"
wait-event PLAY_DECK 3
wait "Place on Forehead" 2
step 1
)");
        for (const auto& card : Engine::World::Current().FindComponents<UICard>()) {
            if (card->Owner()->IsActiveInHierarchy() && card->colorOverlay) return card;
        }
        return nullptr;
    }

    std::ostringstream output;
    // Declared after output, which it is built with: members are destroyed in reverse order, so
    // the stream outlives the player.
    Testing::GamePlayer player{output};
};

// Scales about the centre, so the growth is shared by both sides: a width of 100 from x 50 at
// scale 1.35 becomes 135 from x 32.5.
Rect Grown(const Rect& rect, float scale) {
    const Vec2 size = rect.Size() * scale;
    return {rect.Center().x - size.x / 2, rect.Center().y - size.y / 2, size.x, size.y};
}

TEST_F(CardFaceTest, TheKeyHintsStandInTheMiddleOfTheTurnedCard) {
    const auto card = CardOfARound();
    ASSERT_TRUE(card && card->startHint && card->playHint);
    const Rect panel = card->colorOverlay->Owner()->WorldBounds();
    // The card lies on its side, so its middle along its length is the screen's height.
    for (const auto& hint : {card->startHint, card->playHint}) {
        EXPECT_NEAR(hint->WorldBounds().Center().y, panel.Center().y, 1) << hint->Name();
        // Across the card the hints are held to each other, not to the panel, so this can fail for
        // playHint alone.
        EXPECT_NEAR(hint->WorldBounds().Center().x, card->startHint->WorldBounds().Center().x, 1) << hint->Name();
    }
}

TEST_F(CardFaceTest, TheClockAtItsLargestPulseStaysClearOfTheCardsRoundedCorner) {
    const auto card = CardOfARound();
    ASSERT_TRUE(card && card->timeContainer);
    card->SetTime(0);  // the last second's pulse is the largest
    constexpr float largestPulse = 1.35f;
    constexpr float margin = 24;  // pixels at 720x1280, where a unit is a pixel
    const Rect panel = card->colorOverlay->Owner()->WorldBounds();
    const Rect clock = Grown(card->timeContainer->WorldBounds(), largestPulse);
    EXPECT_GE(clock.x, panel.x + margin);
    EXPECT_LE(clock.Max().x, panel.Max().x - margin);
    EXPECT_GE(clock.y, panel.y + margin);
    EXPECT_LE(clock.Max().y, panel.Max().y - margin);
}

TEST_F(CardFaceTest, AListLongerThanTheResultsSheetShowsThatItGoesOnAndItsRowsShareOneSize) {
    ASSERT_TRUE(CardOfARound());
    std::string round = "tilt forehead\nwait-event START_GAMEPLAY_TIME 6\nstep 0.6\n";
    for (int answer = 0; answer < 14; ++answer) round += "tilt down\nstep 0.6\ntilt forehead\nstep 0.6\n";
    player.Play(round + "wait \"Swipe up to play again\" 75\nstep 2\n");
    const auto results = Engine::World::Current().FindComponent<UIResultScreen>();
    ASSERT_TRUE(results && results->listFades.size() == 2u);
    // Some end of the list lies out of sight, and a badge stands at that end.
    int badges = 0;
    for (const auto& fade : results->listFades) {
        const auto badge = fade->Owner()->Find("More");
        ASSERT_TRUE(badge);
        // The flag adds 1 or 0, so a total of 1 means that one end shows its badge and the other
        // does not.
        badges += badge->IsActiveInHierarchy();
    }
    EXPECT_EQ(badges, 1);

    float size = 0;
    for (const auto& row : results->resultEntryContainer->GetAllInChildren<UITextResultEntry>()) {
        ASSERT_TRUE(row->textField);
        // A size of 0 means no row has been seen yet; the first row sets the size for the rest,
        // and a sheet without rows fails the last check.
        if (size == 0) size = row->textField->FittedFontSize();
        EXPECT_FLOAT_EQ(row->textField->FittedFontSize(), size) << row->textField->text;
    }
    EXPECT_GT(size, 0);
}

}  // namespace
