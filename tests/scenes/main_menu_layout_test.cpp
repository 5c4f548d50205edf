/*
 * Plays the first launch to the main menu and checks how its sections, carousel, footer, event
 * board and confetti stand and behave, mostly by comparing world bounds. Tests that depend on the
 * screen's shape run at each size listed at the end; the others run once at the player's own size.
 * Many first assert the state they start from, such as confetti in the air or a section on the
 * screen, because their later checks would hold emptily without it. World y grows upwards while
 * the drag script counts from the top, so positions are turned over on the way from one to the
 * other.
 */
#include <algorithm>
#include <sstream>

#include "content/config/content_items_config.h"
#include "content/images/apng_utils.h"
#include "engine/base/text.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/picture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/text.h"
#include "framework/core/event_dispatcher.h"
#include "framework/ui/visibility_checker.h"
#include "menu/carousel/ui_carousel.h"
#include "menu/footer/footer_section.h"
#include "menu/layout/event_sections.h"
#include "menu/layout/ui_layout_manager.h"
#include "menu/tiles/ui_deck_icon.h"
#include "product/components_provider.h"
#include "product/product_events.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

struct ScreenSize {
    int width;
    int height;
};

// googletest finds this by its name and uses it to print a size. The suite at the end builds its
// test names from it too, such as 720x1280, which holds nothing but letters and digits as those
// names require.
void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.width << 'x' << size.height; }

// Serves both plain and parameterised tests. GetParam has a value only in those written with
// TEST_P, so a TEST_F here must not call it.
class MainMenuLayoutTest : public Testing::WorldTest, public testing::WithParamInterface<ScreenSize> {
protected:
    std::ostringstream output;
};

// Uses EXPECT because an ASSERT cannot stand in a function that returns a value. A missing object
// is reported by name and gives an empty rectangle, so the caller goes on.
Rect Bounds(const char* name) {
    const auto object = World::Current().Find(name);
    EXPECT_TRUE(object) << name;
    return object ? object->WorldBounds() : Rect{};
}

float CentreOf(const Ref<Brisko::UICarouselIcon>& card) {
    const Rect bounds = card->Owner()->WorldBounds();
    return bounds.x + bounds.width / 2;
}

}  // namespace

TEST_P(MainMenuLayoutTest, SectionsFillTheListAndAFeaturedCardRestsInTheMiddle) {
    const auto [width, height] = GetParam();
    Testing::GamePlayer player(output, {.scene = "game", .size = glm::ivec2{width, height}});
    player.Play(Testing::firstLaunchToMenu);
    const auto sections = World::Current().Find("Sections");
    ASSERT_TRUE(sections);
    for (const auto& section : sections->ChildView()) {
        // Inactive sections take no part in the layout check, so their width is not looked at.
        if (!section->IsActiveSelf()) continue;
        EXPECT_FLOAT_EQ(section->WorldBounds().width, static_cast<float>(width)) << section->Name();
    }
    const Rect strip = Bounds("Strip");
    EXPECT_FLOAT_EQ(strip.width, static_cast<float>(width));

    const auto cards = World::Current().FindComponents<Brisko::UICarouselIcon>();
    ASSERT_GE(cards.size(), 2u);
    EXPECT_NEAR(CentreOf(cards[0]), width / 2.0f, 1);

    // A swipe to the left, over half the screen, brings the next card to the middle.
    const float y = static_cast<float>(height) - (strip.y + strip.height / 2);
    // {1} is used for both heights, which keeps the swipe level. On a screen 720 wide it runs from
    // 576 to 144, or 432 pixels.
    player.Play(Format("drag {0} {1} {2} {1} 0.2\nstep 1\n", 0.8f * width, y, 0.2f * width));
    EXPECT_NEAR(CentreOf(cards[1]), width / 2.0f, 1);
}

TEST_F(MainMenuLayoutTest, AnUnhurriedVerticalDragOnASidewaysShelfStillScrollsTheMenu) {
    Testing::GamePlayer player(output);
    player.Play(Testing::firstLaunchToMenu);
    const auto content = World::Current().Find("MenuList")->Find("Content");
    const auto strip = World::Current().Find("VideoMemoriesSection")->Find("Strip");
    ASSERT_TRUE(content && strip);
    // The videos' strip is brought up the screen with quick flicks; then a slow drag starts on it.
    const auto stripTop = [&] { return static_cast<float>(Screen::Height()) - strip->WorldBounds().Max().y; };
    // Stops once the strip's top is within 500 pixels of the screen's top, and after ten flicks at
    // the latest, so a menu that does not scroll fails below instead of looping on.
    for (int flick = 0; flick < 10 && stripTop() > 500; ++flick) {
        // Aims to leave the strip 300 below the top, at most 700 pixels a flick. From 900 the
        // finger goes from 1000 to 400; from 2000 it goes to 300 and another flick follows.
        player.Play(Format("drag 360 {0} 360 {1} 0.2\nstep 1\n", 1000, 1000 - std::min(stripTop() - 300, 700.0f)));
    }
    const float before = content->AnchoredPosition().y;
    const float from = Screen::Height() - strip->WorldBounds().Center().y;
    ASSERT_GT(from, 0);
    // The drag ends 300 further down, so a start above 900 keeps its end under 1200 and on the
    // screen.
    ASSERT_LT(from, 900);
    player.Play(Format("drag 360 {0} 360 {1} 0.6\nstep 1\n", from, from + 300));
    // Pulling the menu down lowers the content's y. Of the finger's 300 pixels more than 100 must
    // arrive, which allows for the part spent before the drag is taken up.
    EXPECT_LT(content->AnchoredPosition().y, before - 100) << "the menu follows the finger down";
}

TEST_F(MainMenuLayoutTest, ASectionReadsVisibleExactlyWhileItOverlapsTheScreen) {
    Testing::GamePlayer player(output);
    player.Play(Testing::firstLaunchToMenu);
    const auto content = World::Current().Find("MenuList")->Find("Content");
    ASSERT_TRUE(content);
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const float length = content->Size().y;
    for (const float share : {0.0f, 0.15f, 0.3f, 0.45f, 0.6f, 0.8f}) {
        // Placed directly rather than dragged, so each share of the content's length is reached
        // exactly; the short step then lets the checkers see the new position.
        content->SetAnchoredPosition({0, share * length});
        player.Play("step 0.1\n");
        int onScreen = 0;
        for (const auto& checker : World::Current().FindComponents<Norvane::VisibilityChecker>()) {
            const auto& section = checker->Owner();
            if (!section->IsActiveInHierarchy()) continue;
            const Rect box = section->WorldBounds();
            // The comparisons include equality, so a box that just touches the screen's edge
            // counts as overlapping.
            const bool overlaps = box.Max().x >= screen.x && box.x <= screen.Max().x && box.Max().y >= screen.y &&
                                  box.y <= screen.Max().y;
            onScreen += overlaps;
            EXPECT_EQ(checker->IsVisible(), overlaps) << section->Name() << " at " << share << ": " << box.x << ", "
                                                      << box.y << " to " << box.Max().x << ", " << box.Max().y;
        }
        // Without a section in sight, a checker that always answered no would pass at this
        // position.
        EXPECT_GT(onScreen, 0) << share;
    }
}

TEST_F(MainMenuLayoutTest, BackToTopPointsUp) {
    Testing::GamePlayer player(output);
    player.Play(Testing::firstLaunchToMenu);
    const auto footer = World::Current().FindComponent<Brisko::FooterSection>();
    ASSERT_TRUE(footer && footer->backToTopButton);
    const auto& button = footer->backToTopButton->Owner();
    // Whichever it shows, the content's picture or the game's own chevron, which points right as drawn.
    const auto art = button->Find("BackToTopArt");
    const bool fromContent = art && art->IsActiveSelf();
    // Takes the corners in world space, so any turn of the art or its parents is already in them.
    const auto [lowerLeft, upperLeft, upperRight, lowerRight] =
        (fromContent ? art : button->Find("chevron"))->WorldCorners();
    // The content's picture is drawn upright, so its left edge gives the direction. The chevron
    // points right, so its top edge does: unturned that edge is (w, 0), and after a quarter turn
    // to the left it is (0, w), which points up.
    const Vec3 drawnUp = fromContent ? upperLeft - lowerLeft : upperRight - upperLeft;
    EXPECT_GT(drawnUp.y, 0);
    EXPECT_NEAR(drawnUp.x, 0, 0.01f);
}

TEST_F(MainMenuLayoutTest, TheTreasureMapKeepsItsProportionsUnderATitleThatSaysWhatTheGemMeans) {
    Testing::GamePlayer player(output);
    player.Play(Testing::firstLaunchToMenu);
    const auto board = World::Current().FindComponent<Brisko::ProgressGameSection>();
    ASSERT_TRUE(board && board->eventBoardImage && board->eventBoardImage->sprite);
    const Vec2 picture = board->eventBoardImage->sprite->rect.Size();
    const Vec2 shown = board->eventBoardImage->Owner()->Size();
    // Compares width over height, so the board may be shown at any size as long as it is not
    // stretched.
    EXPECT_NEAR(shown.x / shown.y, picture.x / picture.y, 0.02f);

    ASSERT_TRUE(board->treasureHuntLegend && board->legendSticker);
    EXPECT_TRUE(board->treasureHuntLegend->IsActiveInHierarchy());
    EXPECT_TRUE(board->legendSticker->Owner()->IsActiveInHierarchy());
    // The two legends exclude each other here: the treasure hunt's is up, so the plain one must be
    // hidden.
    EXPECT_FALSE(board->progressGameLegend->IsActiveInHierarchy());
}

TEST_F(MainMenuLayoutTest, EverySectionHeadingIsDrawnAtTheHeadingsFullSize) {
    Testing::GamePlayer player(output);
    player.Play(Testing::firstLaunchToMenu);
    const auto sections = World::Current().Find("Sections");
    ASSERT_TRUE(sections);
    int headings = 0;
    const auto check = [&](const Ref<Text>& label, const std::string& where) {
        ++headings;
        // The fitted size falls below fontSize when a text is shrunk to its box, so equal sizes
        // mean that the heading had room.
        EXPECT_FLOAT_EQ(label->FittedFontSize(), label->fontSize)
            << where << ": " << label->text << " in a " << label->Owner()->Size().y << " unit box";
    };
    for (const auto& section : sections->ChildView()) {
        const auto heading = section->Find("Heading");
        if (!section->IsActiveInHierarchy() || !heading) continue;
        // Includes inactive texts, so a label that is switched off is measured as well; one with
        // no words is passed over.
        const auto label = heading->GetInChildren<Text>(Inactive::Include);
        if (label && !label->text.empty()) check(label, section->Name());
    }
    // The event board's title, over its picture.
    const auto board = World::Current().FindComponent<Brisko::ProgressGameSection>();
    ASSERT_TRUE(board && board->treasureHuntLegend);
    check(board->treasureHuntLegend->GetInChildren<Text>(Inactive::Include), "the event board");
    // Guards against headings being renamed or lost, which would leave the loop with nothing to
    // check.
    EXPECT_GE(headings, 3);
}

TEST_P(MainMenuLayoutTest, AHeaderPictureFromTheHostStandsAboveTheFootersRowsAndNothingOverlaps) {
    const auto [width, height] = GetParam();
    Testing::GamePlayer player(output, {.scene = "game", .size = glm::ivec2{width, height}});
    player.Play(Testing::firstLaunchToMenu);
    const auto footer = World::Current().FindComponent<Brisko::FooterSection>();
    ASSERT_TRUE(footer && footer->header);
    // Taken before the picture is given, as the height to compare the grown section with.
    const float plainHeight = footer->Owner()->Size().y;

    auto item = std::make_shared<Brisko::ContentItemsConfigItem>();
    // A blank picture twice as wide as it is high, which is where the ratio of 2 below comes from.
    item->HeaderImage = Brisko::APNGUtils::CreateAnimatedTexture(EncodePng(Picture::Transparent(1080, 540)), "header");
    const auto layout = World::Current().FindComponent<Brisko::UILayoutManager>();
    ASSERT_TRUE(layout);
    // Sets up the footer a second time, now with a content item, reusing the layers the layout
    // manager already holds. The item has to be in place before GetAssets, and the step after it
    // lets the layout settle.
    footer->Init(AppTemplateMini::ComponentsProvider::Shared(), item, nullptr, layout->footerAnimationLayer,
                 layout->uiGreyout, layout->scrollRectState);
    footer->GetAssets();
    player.Play("step 0.2\n");

    // The picture keeps its proportions across the column, and the section grows by it.
    const Rect section = footer->Owner()->WorldBounds();
    const Rect art = footer->header->Owner()->WorldBounds();
    EXPECT_TRUE(footer->header->Owner()->IsActiveInHierarchy());
    EXPECT_NEAR(art.width / art.height, 2, 0.02);
    EXPECT_GT(art.width, section.width * 0.7f);
    // The section must gain more than the picture's own height, so the rows beneath it keep their
    // room.
    EXPECT_GT(footer->Owner()->Size().y, plainHeight + footer->header->Owner()->Size().y);

    // From the top down: the picture, the title, the cards' buttons, the tips' button and the way back to the top,
    // each within the section and clear of the next, in either language.
    const auto expectRowsInTurn = [&](const char* language) {
        // Read again on each call, because the change of language can alter the section's height.
        const Rect section = footer->Owner()->WorldBounds();
        std::vector<Rect> rows{footer->header->Owner()->WorldBounds()};
        for (const char* name : {"Header", "Cards", "HowToPlayRow", "BackToTop"}) {
            const auto row = footer->Owner()->Find(name);
            // Inside a lambda this leaves the lambda alone; the test itself goes on to the next
            // language.
            ASSERT_TRUE(row) << name;
            rows.push_back(row->WorldBounds());
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_GE(rows[i].y, section.y - 0.5f) << language << " " << i;
            EXPECT_LE(rows[i].Max().y, section.Max().y + 0.5f) << language << " " << i;
            if (i > 0) {
                // Each row's top may reach no higher than the bottom of the row before it, with
                // half a unit for rounding. If the title's bottom is at y 500, the cards' top may
                // be at 500.5 at most.
                EXPECT_LE(rows[i].Max().y, rows[i - 1].y + 0.5f) << language << " " << i;
            }
        }
    };
    expectRowsInTurn("English");
    AppTemplateMini::ComponentsProvider::Shared()->Get<Norvane::IEventDispatcher>()->Dispatch(
        Brisko::LanguageEvent(Brisko::LanguageEvent::LANGUAGE_CHANGED, Brisko::Language::SPANISH));
    player.Play("step 0.5\n");
    const auto texts = footer->Owner()->GetAllInChildren<Text>();
    // Proves that the Spanish texts have arrived; otherwise the second pass could measure the
    // English rows again.
    ASSERT_TRUE(std::ranges::any_of(texts, [](const auto& text) { return text->text == "Cómo se juega"; }));
    expectRowsInTurn("Spanish");
}

TEST_F(MainMenuLayoutTest, ALinkToADeckInSightLeavesTheMenuWhereItIsAndOneOutOfSightBringsItsTileIntoView) {
    Testing::GamePlayer player(output);
    player.Play(Testing::firstLaunchToMenu);
    const auto content = World::Current().Find("MenuList")->Find("Content");
    const auto layout = World::Current().FindComponent<Brisko::UILayoutManager>();
    ASSERT_TRUE(content && layout);
    const float top = content->AnchoredPosition().y;
    // The link plays its deck, whose tile is in sight under the logo, and the player leaves the round at once.
    player.Play(R"(link brisko://action/open-deck/com.nq.Dovia.Brisko.Deck.Animals
wait "Place on Forehead" 3
step 1
key escape
wait-event MAINMENU_SHOWN 5
step 1
)");
    // Coming back from the round must not have scrolled the list at all, as the tile was already
    // in sight.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, top) << "the logo stays in sight";

    // Moves the list by its whole length, which takes the deck's tile out of view before the same
    // link is followed again.
    content->SetAnchoredPosition({0, top + content->Size().y});  // down at the footer, far from the tile
    player.Play(R"(step 1
link brisko://action/open-deck/com.nq.Dovia.Brisko.Deck.Animals
wait-event DECK_SELECTED 2
)");
    const Rect view = content->Parent()->WorldBounds();  // what of the list is in sight
    bool tileInView = false;
    for (const auto& icon : layout->DeckIcons()) {
        // The list may hold empty entries and tiles without a deck, so both are passed over before
        // the id is read.
        if (!icon || !icon->deckData || icon->deckData->deckId != "com.nq.Dovia.Brisko.Deck.Animals") continue;
        if (!icon->deckContainer || !icon->deckContainer->Owner()->IsActiveInHierarchy()) continue;
        const Rect bounds = icon->deckContainer->Owner()->WorldBounds();
        // The tile has to lie wholly between the view's lower and upper edges. One such tile is
        // enough, as the same deck may have several.
        tileInView = tileInView || (bounds.y >= view.y && bounds.Max().y <= view.Max().y);
    }
    EXPECT_TRUE(tileInView);
}

TEST_F(MainMenuLayoutTest, ConfettiFallingWhenADeckIsChosenIsGoneWhenTheRoundIsLeftUnplayed) {
    Testing::GamePlayer player(output);
    // Lets the burst that greets the player pass and waits for the next, so that the deck is
    // chosen while confetti is in the air.
    player.Play(std::string(Testing::firstLaunchToMenu) + R"(wait-event ACTIVATE_PARTICLES 5
step 5
wait-event ACTIVATE_PARTICLES 40
step 0.3
)");
    const auto layout = world->FindComponent<Brisko::UILayoutManager>();
    ASSERT_TRUE(layout && layout->confetti);
    ASSERT_FALSE(layout->confetti->particles.empty()) << "the menu's burst now and again, just begun";
    // Only 0.1 passes after the choice, so the particles have to be cleared rather than left to
    // fall out.
    player.Play(R"(link brisko://action/open-deck/com.nq.Dovia.Brisko.Deck.Animals
wait-event DECK_SELECTED 2
step 0.1
)");
    EXPECT_TRUE(layout->confetti->particles.empty()) << "nothing falls on behind the deck's card";
    player.Play(R"(wait-event PLAY_DECK 5
wait "Place on Forehead" 4
step 0.5
key escape
wait-event BACK_TO_MAIN_MENU 5
step 0.2
)");
    EXPECT_TRUE(layout->confetti->particles.empty()) << "leaving a round unplayed earns no celebration";
}

TEST_F(MainMenuLayoutTest, TheConfettiARoundEarnsFallsOnceThePlayerIsBackOnTheMenuNotBehindTheResults) {
    Testing::GamePlayer player(output);
    player.Play(Testing::firstLaunchToMenu);
    const auto layout = world->FindComponent<Brisko::UILayoutManager>();
    ASSERT_TRUE(layout && layout->confetti);
    // Plays a round with one right answer, which is what earns the burst, and stops as the results
    // begin to show.
    player.Play(R"(tap "com.nq.Dovia.Brisko.Deck.Animals"
wait-event INIT_GAMEPLAY 5
tilt forehead
wait-event START_COUNTDOWN 10
step 5
tilt down
wait-event PASSWORD_CORRECT 3
tilt forehead
wait-event SHOW_RESULT_SCREEN 120
)");
    // Empties the output so that the count below covers the results alone and not the bursts the
    // menu made earlier.
    output.str("");
    player.Play(R"(wait-event SHOW_FOR_RESULT_SCREEN_COMPLETE 5
step 4
)");
    EXPECT_EQ(Testing::Occurrences(output.str(), " event ACTIVATE_PARTICLES"), 0) << output.str();
    EXPECT_TRUE(layout->confetti->particles.empty()) << "nothing bursts behind the results sheet";
    player.Play(R"(key escape
wait-event MAINMENU_SHOWN 15
step 2
)");
    // The output still runs from the start of the results, so the 1 also says that nothing burst
    // on the way back.
    EXPECT_EQ(Testing::Occurrences(output.str(), " event ACTIVATE_PARTICLES"), 1) << output.str();
    EXPECT_FALSE(layout->confetti->particles.empty()) << "the earned burst falls on the menu in sight";
    // Cleared again, so a repeat of the earned burst in the next stretch would be counted by
    // itself.
    output.str("");
    player.Play("step 10\n");
    EXPECT_EQ(Testing::Occurrences(output.str(), " event ACTIVATE_PARTICLES"), 0) << "once";
}

// Covers three shapes: 9:16 at two resolutions, 3:4 at two, and one tall 9:20. The lambda names
// each run after its size.
INSTANTIATE_TEST_SUITE_P(Screens, MainMenuLayoutTest,
                         testing::Values(ScreenSize{720, 1280}, ScreenSize{1080, 2400}, ScreenSize{1536, 2048},
                                         ScreenSize{540, 960}, ScreenSize{768, 1024}),
                         [](const auto& info) { return testing::PrintToString(info.param); });
