#include "menu/menu_effects.h"
#include "menu/ui_main_menu_manager.h"
#include "menu_fixture.h"

using namespace Brisko;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class MainMenuManagerTest : public Testing::MenuTest {
protected:
    MainMenuManagerTest() {
        UseConfig(Testing::myDecksOnly);
        manager->scrollRect = list;
        manager->Init();
        StepFrames(2);
        TakeEvents();
    }

    Ref<UIMainMenuManager> manager = layout->Owner()->Add<UIMainMenuManager>();
};

TEST_F(MainMenuManagerTest, ASelectionThatOpensNoCardKeepsTheMenuFree) {
    dispatcher->Dispatch(DeckEvent::LOCK_SELECTION);
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED));
    EXPECT_FALSE(manager->IsBusy());

    dispatcher->Dispatch(DeckEvent::UNLOCK_SELECTION);
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED));
    EXPECT_TRUE(manager->IsBusy());
    TakeEvents();
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_DESELECTED));
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_THAT(Named(TakeEvents(), "MAINMENU"), ElementsAre("MAINMENU_SHOWN"));
}

TEST_F(MainMenuManagerTest, TheOverlayShowsAndHidesTheMenuThroughItsOwnEvents) {
    dispatcher->Dispatch(MainMenuOverlayEvent(MainMenuOverlayEvent::HIDE_OVERLAY));
    EXPECT_THAT(Named(TakeEvents(), "SHOW_MAINMENU"), ElementsAre("SHOW_MAINMENU"));
    for (const auto& [alpha, shown] : {std::pair{0.01f, false}, std::pair{0.0f, true}}) {
        dispatcher->Dispatch(MainMenuOverlayEvent(MainMenuOverlayEvent::SET_OVERLAY_ALPHA, alpha));
        EXPECT_EQ(manager->Owner()->IsActiveSelf(), shown) << alpha;
    }
}

TEST_F(MainMenuManagerTest, ALinkedGlideAimedPastTheListEndsAtItsEdgeAndUnlocksOnce) {
    list->content->SetSizeDelta({720, 3000});
    manager->scrollSpeed = 3000;
    manager->ScrollToDeck({0, 100000});
    StepSeconds(3);
    EXPECT_FALSE(manager->IsAutoScrollActive());
    EXPECT_THAT(Named(TakeEvents(), "UNLOCK"), ElementsAre("UNLOCK_SELECTION"));
    const float edge = list->ClampedPosition({0, 100000}).y;
    EXPECT_FLOAT_EQ(list->content->AnchoredPosition().y, edge);

    manager->ScrollToDeck(list->content->AnchoredPosition());
    StepFrames();
    EXPECT_THAT(Named(TakeEvents(), "UNLOCK"), ElementsAre("UNLOCK_SELECTION")) << "being there is arriving";
}

TEST_F(MainMenuManagerTest, TheQuitQuestionWaitsForTheMenuState) {
    manager->OfferQuit(false);
    Engine::Input::FeedKeyDown(Engine::Key::Escape);
    StepFrames(2);
    EXPECT_FALSE(manager->IsBusy());
}

TEST_F(MainMenuManagerTest, TimedEffectsComeAndGoWithTheirDates) {
    UseConfig(R"({
        "index": {"default": [{"name": "confetti", "type": "static"}, {"name": "borders", "type": "static"}]},
        "items": {
            "confetti": {"content-type": "particle-effect", "end-date": "2026-06-15T12:00:05"},
            "borders": {"content-type": "screen-side-borders"}
        }})");
    for (const char* name : {"confetti", "borders"}) gameData->contentItemsConfig->FindItem(name)->AssetsLoaded = true;
    const auto fresh = Box(canvas, {720, 1280});
    fresh->Add<UILayoutManager>()->layout = SceneObject::Create("Sections", fresh);
    const auto effects = fresh->Add<UIMainMenuManager>();
    effects->sideBorders = Box(canvas, {720, 1280})->Add<UISideBorders>();
    effects->sideBorders->Owner()->SetActive(false);
    effects->Init();
    StepFrames(2);
    EXPECT_THAT(Named(TakeEvents(), "SET_PARTICLES"), ElementsAre("SET_PARTICLES"));
    EXPECT_TRUE(effects->sideBorders->Owner()->IsActiveSelf());

    StepSeconds(10);
    EXPECT_THAT(Named(TakeEvents(), "DEACTIVATE_PARTICLES"), ElementsAre("DEACTIVATE_PARTICLES"));
    EXPECT_TRUE(effects->sideBorders->Owner()->IsActiveSelf()) << "the borders have no end";
    StepSeconds(10);
    EXPECT_THAT(Named(TakeEvents(), "PARTICLES"), IsEmpty()) << "switched off once";
}

TEST_F(MainMenuManagerTest, OnlyTheFirstSightOfTheMenuAndTheEndOfARoundEarnAQuickBurst) {
    const auto timer = Spawn<MenuCelebrationTimer>();
    const auto burstsWithin = [&](float seconds) {
        StepSeconds(seconds);
        return static_cast<int>(Named(TakeEvents(), "ACTIVATE_PARTICLES").size());
    };
    const auto show = [&] {
        dispatcher->Dispatch(UIEvent::HIDE_MAINMENU);
        dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    };
    const float soon = timer->firstDelay + 0.5f;

    show();  // the launch
    EXPECT_EQ(burstsWithin(soon), 1);
    show();  // a closed question, a new language
    EXPECT_EQ(burstsWithin(soon), 0);
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::SHOW_RESULT_SCREEN));
    show();
    EXPECT_EQ(burstsWithin(soon), 1);
    show();
    EXPECT_EQ(burstsWithin(timer->interval), 1) << "and still now and again while the menu stays";
}

}  // namespace
