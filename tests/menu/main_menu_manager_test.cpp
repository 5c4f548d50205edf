/*
 * Checks when the main menu counts as busy, idle or shown, by dispatching events and reading back
 * the names that were recorded. The constructor brings a manager to the state of a visible menu in
 * front and empties the record, so tests start from an idle menu. Taking the events drains the
 * record, which is why many tests do so just before the step whose events they count. The last
 * tests turn to timed effects: one builds a second manager with its own config, and two spawn a
 * celebration timer that follows the same events.
 */
#include "engine/scene/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"
#include "framework/core/back_key_router.h"
#include "framework/ui/popup_factory.h"
#include "framework/ui/popup_manager.h"
#include "framework/ui/popup_manager_setup.h"
#include "menu/menu_effects.h"
#include "menu/ui_main_menu_manager.h"
#include "menu_fixture.h"
#include "product/back_key_layers.h"
#include "product/generic_popups.h"

using namespace Brisko;
using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class MainMenuManagerTest : public Testing::MenuTest {
protected:
    MainMenuManagerTest() {
        UseConfig(Testing::myDecksOnly);
        // The manager scrolls the fixture's own list, so the glide test can read the outcome from
        // list->content.
        manager->scrollRect = list;
        manager->Init();
        StepFrames(2);
        // As the flow leaves it: shown, and in front.
        dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
        manager->SetInFront(true);
        // Drops the events of setting up, so that a signal counted later belongs to the test
        // itself.
        TakeEvents();
    }

    // Counting also drains the record: of two calls in a row, the second sees only what came in
    // between.
    int ShownSignals() { return static_cast<int>(Named(TakeEvents(), "MAINMENU_SHOWN").size()); }

    /// The game's popups, with the quit question as the one template; the menu finds them when next in front.
    Ref<Norvane::PopupManager> SetUpPopups() {
        std::optional<Wiring> wiring(std::in_place);  // the popups are set up once all their fields are
        const auto popups = canvas->Add<Norvane::PopupManager>();
        popups->popupShadow = SceneObject::Create("Shadow", canvas);
        popups->popupShadow->Add<CanvasGroup>();
        popups->popupsLayer = SceneObject::Create("Layer", canvas);
        const auto factory = canvas->Add<Norvane::PopupFactory>();
        factory->popupTemplates = {
            {"CloseGamePopup", [](const Ref<SceneObject>& parent) {
                 const auto popup = Box(parent, {400, 300})->Add<YesNoPopup>();
                 for (auto* text : {&popup->header, &popup->message, &popup->yesButtonText, &popup->noButtonText}) {
                     *text = SceneObject::Create("Text", popup->Owner())->Add<Text>();
                 }
                 return popup;
             }}};
        const auto setup = canvas->Add<AppTemplateMini::PopupManagerSetup>();
        setup->popupMoveInCurve = setup->popupMoveOutCurve = AnimationCurve::Linear(0, 0, 1, 1);
        // Ends the wiring here and not at the end of the scope, so that the popups are set up
        // before they are registered and returned.
        wiring.reset();
        ComponentsProvider::Shared()->Register(popups);
        ComponentsProvider::Shared()->Register(factory);
        return popups;
    }

    // Shares its object with the layout manager; the second menu in the timed effects test is put
    // together the same way.
    Ref<UIMainMenuManager> manager = layout->Owner()->Add<UIMainMenuManager>();
};

TEST_F(MainMenuManagerTest, ASelectionThatOpensNoCardKeepsTheMenuFree) {
    // Under the lock a selection opens no card, so no deselection would follow to free the menu.
    // Counting it would leave the menu busy for good.
    dispatcher->Dispatch(DeckEvent::LOCK_SELECTION);
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED));
    EXPECT_FALSE(manager->IsBusy());

    dispatcher->Dispatch(DeckEvent::UNLOCK_SELECTION);
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED));
    EXPECT_TRUE(manager->IsBusy());
    TakeEvents();
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_DESELECTED));
    EXPECT_FALSE(manager->IsBusy());
    // The prefix matches from the start of the name, so SHOW_MAINMENU and HIDE_MAINMENU are left
    // out and only the menu's own signal is compared.
    EXPECT_THAT(Named(TakeEvents(), "MAINMENU"), ElementsAre("MAINMENU_SHOWN"));
}

TEST_F(MainMenuManagerTest, TheMenuSaysItIsShownOnceEachTimeNothingCoversItAnyMore) {
    dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    EXPECT_EQ(ShownSignals(), 0) << "idle already";

    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED));
    dispatcher->Dispatch(UIEvent(UIEvent::BOTTOMCARD_SHOWN));
    dispatcher->Dispatch(UIEvent(UIEvent::SWRVE_POPUP_SHOWN));
    // Three covers are held at once and each has its own closing event. Ending the card and the
    // message still leaves the footer's card, so the signal comes only with the third.
    EXPECT_EQ(manager->BusyWith(), "card, footer card, message");
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_DESELECTED));
    dispatcher->Dispatch(UIEvent(UIEvent::SWRVE_POPUP_OPTION_CHOSEN));
    EXPECT_EQ(ShownSignals(), 0) << "the footer's card still covers it";
    dispatcher->Dispatch(UIEvent(UIEvent::BOTTOMCARD_CLOSED));
    EXPECT_EQ(ShownSignals(), 1);
    EXPECT_TRUE(manager->IsIdle());

    // Behind a round, and then behind the lobby: shown again only once the flow has it in front.
    dispatcher->Dispatch(UIEvent::HIDE_MAINMENU);
    // From here the menu is shown and its card comes and goes, but it is not in front. Becoming
    // free must then stay silent, and the signal is made up for when SetInFront(true) arrives.
    manager->SetInFront(false);
    dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED));
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_DESELECTED));
    EXPECT_EQ(ShownSignals(), 0);
    manager->SetInFront(true);
    EXPECT_EQ(ShownSignals(), 1);
    // Repeating the value it already has is no change, so it must not raise a second signal.
    manager->SetInFront(true);
    EXPECT_EQ(ShownSignals(), 0);
}

TEST_F(MainMenuManagerTest, APopupOthersOpenCoversTheMenuUntilTheLastOneIsGone) {
    const auto popups = SetUpPopups();
    // The constructor put the menu in front before there were popups, so it has to leave and
    // return once to find them.
    manager->SetInFront(false);
    manager->SetInFront(true);
    TakeEvents();
    auto& components = ComponentsProvider::Shared()->Components();
    const auto first = CreatePopup<YesNoPopup>(components, PopupList::CloseGamePopup);
    ShowPopup(components, first);
    EXPECT_FALSE(manager->IsIdle());
    EXPECT_EQ(manager->BusyWith(), "popup");
    StepSeconds(1);

    // One closes as the next comes: the menu stays covered between them, and is free once, when both are gone.
    const auto second = CreatePopup<YesNoPopup>(components, PopupList::CloseGamePopup);
    ShowPopup(components, second);
    // The second popup is already waiting when the first closes. Had the menu become free for a
    // moment between the two, an extra MAINMENU_SHOWN would be recorded, so the final count has to
    // be exactly 1.
    first->Close();
    ASSERT_TRUE(StepUntil([&] { return popups->CurrentPopup() == second; }, 5));
    EXPECT_EQ(manager->BusyWith(), "popup");
    second->Close();
    ASSERT_TRUE(StepUntil([&] { return !popups->AnyPopupIsOpen(); }, 5));
    EXPECT_TRUE(manager->IsIdle());
    EXPECT_EQ(ShownSignals(), 1);
}

TEST_F(MainMenuManagerTest, TheOverlayShowsAndHidesTheMenuThroughItsOwnEvents) {
    dispatcher->Dispatch(MainMenuOverlayEvent(MainMenuOverlayEvent::HIDE_OVERLAY));
    EXPECT_THAT(Named(TakeEvents(), "SHOW_MAINMENU"), ElementsAre("SHOW_MAINMENU"));
    // Even an alpha of 0.01 hides the menu's object, while 0 shows it. The hidden case runs first,
    // so the second pair proves that the menu comes back and not merely that it was active from
    // the start.
    for (const auto& [alpha, shown] : {std::pair{0.01f, false}, std::pair{0.0f, true}}) {
        dispatcher->Dispatch(MainMenuOverlayEvent(MainMenuOverlayEvent::SET_OVERLAY_ALPHA, alpha));
        EXPECT_EQ(manager->Owner()->IsActiveSelf(), shown) << alpha;
    }
}

TEST_F(MainMenuManagerTest, ALinkedGlideAimedPastTheListEndsAtItsEdgeAndUnlocksOnce) {
    // Content 3000 high in a list of 1280 leaves 3000 - 1280 = 1720 to scroll, so the target of
    // 100000 lies far past the end. A glide that waited to reach it would never finish.
    list->content->SetSizeDelta({720, 3000});
    manager->scrollSpeed = 3000;
    manager->ScrollToDeck({0, 100000});
    StepSeconds(3);
    EXPECT_FALSE(manager->IsAutoScrollActive());
    EXPECT_THAT(Named(TakeEvents(), "UNLOCK"), ElementsAre("UNLOCK_SELECTION"));
    // The list clamps the same target itself, so the expected edge follows the list's geometry and
    // not a number written here.
    const float edge = list->ClampedPosition({0, 100000}).y;
    EXPECT_FLOAT_EQ(list->content->AnchoredPosition().y, edge);

    // The target is the current position, so there is nothing to glide over. The unlock must come
    // all the same, or the selection would stay locked.
    manager->ScrollToDeck(list->content->AnchoredPosition());
    StepFrames();
    EXPECT_THAT(Named(TakeEvents(), "UNLOCK"), ElementsAre("UNLOCK_SELECTION")) << "being there is arriving";
}

TEST_F(MainMenuManagerTest, TheQuitQuestionWaitsForTheMenuStateAndGoesWithIt) {
    SetUpPopups();
    const auto pressBack = [&] {
        Engine::Input::FeedKeyDown(Engine::Key::Escape);
        Engine::Input::FeedKeyUp(Engine::Key::Escape);
        StepFrames(2);
    };
    // Searches from every root of the world and adds 1 for each question whose whole chain of
    // parents is active, so a question that exists but is hidden does not count.
    const auto questionsShown = [&] {
        int shown = 0;
        for (const auto& root : world->Roots()) {
            for (const auto& question : root->GetAllInChildren<YesNoPopup>())
                shown += question->Owner()->IsActiveInHierarchy();
        }
        return shown;
    };
    manager->SetInFront(false);
    pressBack();
    EXPECT_EQ(questionsShown(), 0) << "before the menu state";
    EXPECT_FALSE(manager->IsBusy());

    // A screen over the menu takes the key though it leaves the menu free and in front: the menu never hears it.
    manager->SetInFront(true);
    Norvane::Object cover;
    int coverHeard = 0;
    // The increment counts the press and makes the comparison true, which tells the router that
    // the key is taken and goes no further.
    const Norvane::BackKeyRouter::Taker coverTaker = Bind(&cover, [&] { return ++coverHeard > 0; });
    Norvane::BackKeyRouter::Instance().Take(BackKeyLayer::card, coverTaker);
    pressBack();
    EXPECT_EQ(coverHeard, 1);
    EXPECT_EQ(questionsShown(), 0) << "under the screen on top";
    // Release needs the taker that was given to Take. Without this the next press would stop at
    // the cover again and no question would appear.
    Norvane::BackKeyRouter::Instance().Release(coverTaker);

    pressBack();
    EXPECT_EQ(questionsShown(), 1);
    EXPECT_TRUE(manager->IsBusy());
    EXPECT_EQ(coverHeard, 1);

    // A link leaves the menu under the question: an "Exit" answered later would find nobody to quit.
    manager->SetInFront(false);
    // Gives the question time to close before it is counted.
    StepSeconds(1);
    EXPECT_EQ(questionsShown(), 0);
    EXPECT_FALSE(manager->IsBusy());
}

TEST_F(MainMenuManagerTest, TimedEffectsComeAndGoWithTheirDates) {
    // The confetti ends five seconds past noon, the hour the test's clock starts from, while the
    // borders carry no end at all.
    UseConfig(R"({
        "index": {"default": [{"name": "confetti", "type": "static"}, {"name": "borders", "type": "static"}]},
        "items": {
            "confetti": {"content-type": "particle-effect", "end-date": "2026-06-15T12:00:05"},
            "borders": {"content-type": "screen-side-borders"}
        }})");
    // Marked as loaded by hand, so that the effects can start without any loading in the test.
    for (const char* name : {"confetti", "borders"}) gameData->contentItemsConfig->FindItem(name)->AssetsLoaded = true;
    // A second menu is needed because the fixture's manager already ran Init with a config that
    // had only the player's shelf in it.
    const auto fresh = Box(canvas, {720, 1280});
    fresh->Add<UILayoutManager>()->layout = SceneObject::Create("Sections", fresh);
    const auto effects = fresh->Add<UIMainMenuManager>();
    effects->sideBorders = Box(canvas, {720, 1280})->Add<UISideBorders>();
    // Hidden to begin with, so that finding the borders active after Init proves the manager
    // switched them on.
    effects->sideBorders->Owner()->SetActive(false);
    effects->Init();
    StepFrames(2);
    EXPECT_THAT(Named(TakeEvents(), "SET_PARTICLES"), ElementsAre("SET_PARTICLES"));
    EXPECT_TRUE(effects->sideBorders->Owner()->IsActiveSelf());

    // Ten seconds carry the clock past the confetti's end at five, so it is switched off while the
    // menu simply stays up.
    StepSeconds(10);
    EXPECT_THAT(Named(TakeEvents(), "DEACTIVATE_PARTICLES"), ElementsAre("DEACTIVATE_PARTICLES"));
    EXPECT_TRUE(effects->sideBorders->Owner()->IsActiveSelf()) << "the borders have no end";
    StepSeconds(10);
    EXPECT_THAT(Named(TakeEvents(), "PARTICLES"), IsEmpty()) << "switched off once";
}

TEST_F(MainMenuManagerTest, OnlyTheFirstSightOfTheMenuAndTheEndOfARoundEarnAQuickBurst) {
    const auto timer = Spawn<MenuCelebrationTimer>();
    // Every call drains the record, so a window counts only its own bursts. The prefix keeps
    // DEACTIVATE_PARTICLES out of the number.
    const auto burstsWithin = [&](float seconds) {
        StepSeconds(seconds);
        return static_cast<int>(Named(TakeEvents(), "ACTIVATE_PARTICLES").size());
    };
    // The menu is already up when this is called, so it is hidden first to make a real new
    // showing.
    const auto show = [&] {
        dispatcher->Dispatch(UIEvent::HIDE_MAINMENU);
        dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    };
    // Half a second over the first delay, so a quick burst that is due falls inside the window.
    const float soon = timer->firstDelay + 0.5f;

    show();  // the launch
    EXPECT_EQ(burstsWithin(soon), 1);
    show();  // a closed question, a new language
    EXPECT_EQ(burstsWithin(soon), 0);
    // A round's results come with the menu under them, still covered by the round's deck.
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED));
    dispatcher->Dispatch(UIEvent::HIDE_MAINMENU);
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::SHOW_RESULT_SCREEN));
    dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    // The window is longer than a whole interval, so even a regular burst would have come if the
    // open card did not hold it back.
    EXPECT_EQ(burstsWithin(timer->interval + 1), 0) << "nothing bursts behind the results";
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_DESELECTED));
    EXPECT_EQ(burstsWithin(soon), 1) << "the earned burst, once the player is back";
    show();
    // This showing earns no quick burst, so the single one counted over a full interval is the
    // regular one.
    EXPECT_EQ(burstsWithin(timer->interval), 1) << "and still now and again while the menu stays";
}

TEST_F(MainMenuManagerTest, NoBurstFallsBehindADecksCardNorGreetsAPlayerWhoLeftARoundUnplayed) {
    const auto timer = Spawn<MenuCelebrationTimer>();
    const auto burstsWithin = [&](float seconds) {
        StepSeconds(seconds);
        return static_cast<int>(Named(TakeEvents(), "ACTIVATE_PARTICLES").size());
    };
    // A link opens its deck as soon as the menu is up, and the round is left before its first card.
    dispatcher->Dispatch(UIEvent::HIDE_MAINMENU);
    dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED));
    EXPECT_EQ(burstsWithin(timer->interval + 1), 0);
    // No SHOW_RESULT_SCREEN came before this showing, unlike in the test above, so the round has
    // earned nothing. The card is still open as well, which keeps the next window empty.
    dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    EXPECT_EQ(burstsWithin(timer->firstDelay + 0.5f), 0);
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_DESELECTED));
    // The launch's quick burst is not saved up behind the card: once the card closes, only the
    // regular burst is left to wait for.
    EXPECT_EQ(burstsWithin(timer->firstDelay + 0.5f), 0);
    EXPECT_EQ(burstsWithin(timer->interval), 1) << "the menu's own now and again";
}

}  // namespace
