/*
 * Taps deck and event tiles and checks which events come of it. The fixture builds a menu with a
 * single deck and throws away the events of building it, so each test sees its own alone. Other
 * tiles are made by hand on the canvas where the menu has no fitting one.
 */
#include "content/config/event_config.h"
#include "engine/ui/raw_image.h"
#include "menu/tiles/ui_event_icon.h"
#include "menu_fixture.h"

using namespace Brisko;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class TilesTest : public Testing::MenuTest {
protected:
    TilesTest() {
        UseConfig(Testing::myDecksOnly);
        BuildMenu({Deck("Animals")});
        // The menu gets two frames to settle before its events are dropped, so late ones don't
        // leak into a test.
        StepFrames(2);
        TakeEvents();
    }

    Ref<UIDeckIcon> Animals() const { return layout->FindTile("Animals"); }
};

TEST_F(TilesTest, OnlyATileAtRestAsksForItsCard) {
    const auto tile = Animals();
    // Both taps hit this same point, so the tile's state alone accounts for the second one being
    // ignored.
    const Vec2 centre = tile->Owner()->WorldBounds().Center();
    Tap(centre);
    EXPECT_THAT(Named(TakeEvents(), "DECK_"), ElementsAre("DECK_SELECTED"));
    tile->SetCurrentState(UIDeckIcon::State::DETAILS);
    EXPECT_TRUE(tile->Deck()->cleanCacheLock) << "the open deck keeps its pictures";
    Tap(centre);
    EXPECT_THAT(Named(TakeEvents(), "DECK_"), IsEmpty());
    tile->Reset();
    EXPECT_FALSE(tile->Deck()->cleanCacheLock);
}

TEST_F(TilesTest, ADeckWithOnlySpanishTextsShowsNoOverlayInEnglish) {
    const auto deck = Deck("Fiesta");
    auto spanish = std::make_shared<LocalizedDeckData>();
    spanish->language = "es";
    // The deck has texts under "es" and none for English, the language the tile is set up with
    // below; the overlay must then be switched off, not left on without a picture.
    deck->localizedDeckData["es"] = spanish;
    const auto tile = Tile(canvas);
    tile->coverOverlay = Box(tile->Owner(), {540, 820})->Add<RawImage>();
    tile->Init(deck, *deck->parentConfig, Language::ENGLISH, nullptr, nullptr);
    EXPECT_FALSE(tile->coverOverlay->Owner()->IsActiveSelf());
}

TEST_F(TilesTest, AnEventWithoutADeckOpensNothing) {
    const auto icon = Box(canvas, {720, 300})->Add<UIEventIcon>();
    icon->moveContainer = Box(icon->Owner(), {184, 280});
    icon->deckContainer = Slot(icon->moveContainer);
    icon->deckIconPrefab = Template<UIDeckIcon>(&Tile);
    StepFrames();
    // The event's config is left as constructed, with no deck in it. The tap must still be
    // reported as one on the event.
    icon->Init(std::make_shared<EventConfigItem>(), false, Language::ENGLISH, nullptr, nullptr);
    Tap(icon->Owner()->WorldBounds().Center());
    const auto events = TakeEvents();
    EXPECT_THAT(Named(events, "SPECIAL_EVENT"), ElementsAre("SPECIAL_EVENT_TAPPED"));
    EXPECT_THAT(Named(events, "DECK_"), IsEmpty());
}

}  // namespace
