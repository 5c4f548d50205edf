/*
 * Follows one deck card from the tap on its tile, through zoom, play, customising and result
 * screen, until it is home again. Most tests dispatch a DeckEvent, let DeckDetailsAnimationManager
 * make the card from the prefab, step time past a movement, and then read the card's state and the
 * events that were sent. Several rebuild the shelves midway, which destroys the tile the card came
 * from, and check that the card still finishes. The waits are sums of moveSeconds and a small
 * margin, so they hold only while the movements made here share that length.
 */
#include "content/decks/custom_deck_data.h"
#include "engine/base/time.h"
#include "engine/ui/image.h"
#include "framework/animation/tweens.h"
#include "menu/custom_decks/ui_customize_cover_manager.h"
#include "menu/details/deck_details_animation_manager.h"
#include "menu/details/deck_details_popup.h"
#include "menu/menu_effects.h"
#include "menu_fixture.h"

using namespace Brisko;
using testing::ElementsAre;
using Testing::FakeSession;
using testing::IsEmpty;

namespace {

// The length of each movement made by Moving. A wait of moveSeconds + 0.1f ends one movement, and
// 2 * moveSeconds + 0.1f ends two in a row.
constexpr float moveSeconds = 0.3f;

template <class Tween>
Ref<Tween> Moving(const Ref<SceneObject>& object) {
    // Linear curves make the position at a given moment easy to work out: a third of the way
    // through the time is a third of the way along.
    const auto tween = object->Add<Tween>();
    tween->inDuration = tween->outDuration = moveSeconds;
    tween->animationIn = AnimationCurve::Linear(0, 0, 1, 1);
    tween->animationOut = AnimationCurve::Linear(0, 1, 1, 0);
    return tween;
}

/// A card with the movements that opening, playing and flying home use.
Ref<DeckDetailsPopup> Card(const Ref<SceneObject>& parent) {
    const auto object = SceneObject::Create("Card", parent);
    object->SetSizeDelta({540, 820});
    const auto card = object->Add<DeckDetailsPopup>();
    // The tweens all sit on the card's own object but are separate components, so a test can ask
    // which of them is playing.
    card->depthTween = Moving<TweenTransformPosition>(object);
    card->scaleTween = Moving<TweenScale>(object);
    card->scaleTween->startScale = Vec3(0.34f);
    card->scaleTween->endScale = Vec3(1);
    card->flipTween = Moving<TweenRotation>(object);
    // The card turns from 360 to 180 degrees about y, and 180 is the face with the details. A card
    // at endRotation therefore shows its details.
    card->flipTween->startRotation = {0, 360, 0};
    card->flipTween->endRotation = {0, 180, 0};
    card->slideOutTween = Moving<TweenAnchoredPosition>(object);
    card->hideCardsTween = Moving<TweenAnchoredPosition>(object);
    card->hideCardsHintTween = Moving<TweenAnchoredPosition>(object);
    card->hideCardsFullScreenTween = Moving<TweenAnchoredPosition>(object);
    card->hideCardsHintFullScreenTween = Moving<TweenAnchoredPosition>(object);
    card->hideCardsScaleHintTween = Moving<TweenScale>(object);
    card->showForResultScreenTween = Moving<TweenAnchoredPosition>(object);
    return card;
}

class DeckDetailsTest : public Testing::MenuTest {
protected:
    DeckDetailsTest() {
        UseConfig(Testing::myDecksOnly);
        BuildMenu({Deck("Animals"), Deck("Food")});
        StepFrames(2);
        // The prefab has to be in place before the first DECK_SELECTED, since the card is made
        // from it. The events of building the menu are then thrown away, so that each test sees
        // only what it causes itself.
        details->deckDetailsPopupPrefab = Template<DeckDetailsPopup>(&Card);
        StepFrames();
        TakeEvents();
    }

    Ref<UIDeckIcon> Animals() const { return layout->FindTile("Animals"); }
    /// The tile of a deck of the player's own, on a slot of its own.
    Ref<UIDeckIcon> OwnDeckTile() {
        auto config = std::make_shared<DeckConfig>();
        config->deckId = "com.brisko.decks.BuildYourOwn1";
        const auto slot = Slot(canvas);
        const auto tile = Tile(slot->Owner());
        tile->Init(std::make_shared<CustomDeckData>(config), *config, Language::ENGLISH, nullptr, nullptr);
        slot->AssignDeck(tile, true);
        return tile;
    }

    /// A deck of the player's own, for the shelves.
    static std::shared_ptr<CustomDeckData> OwnDeck() {
        auto config = std::make_shared<DeckConfig>();
        config->deckId = "com.brisko.decks.BuildYourOwn1";
        return std::make_shared<CustomDeckData>(config);
    }
    /// The cover picker, shut until a card opens it.
    Ref<UICustomizeCoverManager> CoverPicker() {
        const auto picker = Spawn<UICustomizeCoverManager>();
        picker->panel = Box(canvas, {720, 300});
        // The tests read the panel's active flag as "the picker is open", so it must start
        // switched off.
        picker->panel->SetActive(false);
        picker->showTween = Moving<TweenAnchoredPosition>(picker->panel);
        return picker;
    }
    /// The card of the own deck on the shelves, as it begins to zoom in.
    Ref<DeckDetailsPopup> SelectOwnDeck() {
        // The card exists as soon as the dispatch returns, without a frame in between, so it can
        // be handed back at once.
        dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, layout->FindTile("BuildYourOwn1")));
        return details->DetailsPopup();
    }

    // Set up before the constructor's body runs, which needs it to assign the prefab.
    Ref<DeckDetailsAnimationManager> details = Box(canvas, {720, 1280})->Add<DeckDetailsAnimationManager>();
};

TEST_F(DeckDetailsTest, AnOrdinaryDeckZoomsInAndPlaysHalfASecondLater) {
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, Animals()));
    const auto card = details->DetailsPopup();
    ASSERT_TRUE(card);
    EXPECT_FALSE(Animals()->Owner()->IsActiveSelf()) << "the card lifts the tile out";
    // At 0.4 s the 0.3 s zoom is over but the half second before the automatic play is not. The
    // next step reaches 0.9 s, past the 0.8 s at which play falls due.
    StepSeconds(moveSeconds + 0.1f);
    EXPECT_EQ(card->CurrentState(), DeckDetailsPopup::State::DETAILS);
    EXPECT_THAT(Named(TakeEvents(), "PLAY_DECK"), IsEmpty());
    StepSeconds(0.5f);
    EXPECT_THAT(Named(TakeEvents(), "PLAY_DECK"), ElementsAre("PLAY_DECK"));

    card->StartPlayAnimation();
    dispatcher->Dispatch(DeckEvent::RETURN_DECK);
    // One second covers a half-second wait and one movement, with 0.2 s to spare.
    StepSeconds(0.5f + moveSeconds + 0.2f);
    EXPECT_THAT(Named(TakeEvents(), "DECK_"), ElementsAre("DECK_DESELECTED"));
    EXPECT_FALSE(details->DetailsPopup());
    EXPECT_TRUE(Animals()->Owner()->IsActiveSelf());
}

TEST_F(DeckDetailsTest, ACardOnItsWayHomeStartsNoRound) {
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, Animals()));
    const auto card = details->DetailsPopup();
    StepSeconds(moveSeconds + 0.1f);
    // Back comes at about 0.4 s, before the automatic play would fall due at 0.8 s, so the return
    // has to cancel that play as well.
    card->OnBackClicked();
    StepSeconds(moveSeconds + 0.05f);
    // The way home takes longer than a single movement: 0.35 s after Back the card is still
    // moving. The assertion makes sure that Play is pressed during the flight and not after it.
    ASSERT_TRUE(card->IsPositionChanging());
    card->OnPlayButtonClicked();
    StepSeconds(1);
    const auto events = TakeEvents();
    EXPECT_THAT(Named(events, "PLAY_DECK"), IsEmpty()) << "neither Play nor the automatic play";
    EXPECT_THAT(Named(events, "DECK_DESELECTED"), ElementsAre("DECK_DESELECTED"));
}

TEST_F(DeckDetailsTest, PlayOnACardWhoseTileWentWithARebuildStillNamesItsDeck) {
    std::vector<std::string> played;
    dispatcher->Register(DeckEvent::PLAY_DECK, Engine::Unowned([&](Event& event) {
                             const auto deck = static_cast<DeckEvent&>(event).Deck();
                             // An event without a deck is recorded as "nothing", so the failure
                             // shows up in the comparison and a null deck is not followed.
                             played.push_back(deck ? deck->deckId : "nothing");
                         }));
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, Animals()));
    const auto card = details->DetailsPopup();
    // 0.7 s is past the zoom and still short of the automatic play at about 0.8 s, so the one play
    // recorded is that of the button.
    StepSeconds(2 * moveSeconds + 0.1f);
    // Copied before the rebuild, because the tile it is read from is destroyed by it.
    const std::string shown = Animals()->deckData->deckId;
    layout->ReinitSections();  // a meeting that begins or ends
    layout->InitDecks({Deck("Animals")}, {}, {});
    StepFrames(2);
    card->OnPlayButtonClicked();
    EXPECT_THAT(played, ElementsAre(shown)) << "else the state that starts rounds has no deck to start";
}

TEST_F(DeckDetailsTest, ACardWhoseTileWentWithARebuildStillComesToRest) {
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, Animals()));
    const auto card = details->DetailsPopup();
    StepSeconds(moveSeconds + 0.1f);
    card->StartPlayAnimation();
    dispatcher->Dispatch(DeckEvent::RETURN_DECK);
    // The rebuild comes after RETURN_DECK, so the tile goes while the card is already due to fly
    // back to it. The card must still report DECK_DESELECTED and be removed, or no other deck
    // could be opened.
    layout->ReinitSections();
    layout->InitDecks({Deck("Animals")}, {}, {});
    StepSeconds(0.5f + moveSeconds + 0.2f);
    EXPECT_THAT(Named(TakeEvents(), "DECK_DESELECTED"), ElementsAre("DECK_DESELECTED"));
    EXPECT_FALSE(details->DetailsPopup());
    // Animals() searches the layout anew on each call, so this selects the tile made by the
    // rebuild and not the one that was destroyed.
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, Animals()));
    EXPECT_TRUE(details->DetailsPopup()) << "the next deck opens";
}

TEST_F(DeckDetailsTest, ALockedSelectionOpensNothingAndBlursNothing) {
    const auto blur = Box(canvas, {720, 1280})->Add<BlurManager>();
    StepFrames();
    dispatcher->Dispatch(DeckEvent::LOCK_SELECTION);
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, Animals()));
    // Twice the 0.3 s after which the unlocked selection below already shows blur, so a zero here
    // does not just mean that it was read too early.
    StepSeconds(0.6f);
    EXPECT_FALSE(details->DetailsPopup());
    EXPECT_TRUE(Animals()->Owner()->IsActiveSelf());
    EXPECT_EQ(blur->CurrentValue(), 0);

    dispatcher->Dispatch(DeckEvent::UNLOCK_SELECTION);
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, Animals()));
    StepSeconds(0.3f);
    EXPECT_TRUE(details->DetailsPopup());
    EXPECT_GT(blur->CurrentValue(), 0);
}

TEST_F(DeckDetailsTest, TheCardFollowsARoundsPosesAndComesHomeAtOnceWhenAsked) {
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, Animals()));
    const auto card = details->DetailsPopup();
    StepSeconds(moveSeconds + 0.1f);
    card->StartPlayAnimation();
    dispatcher->Dispatch(DeckEvent::HIDE_CURRENT_DECK);
    EXPECT_TRUE(card->slideOutTween->IsPlaying());
    StepSeconds(moveSeconds + 0.1f);

    dispatcher->Dispatch(DeckEvent::SHOW_FOR_RESULT_SCREEN);
    // The enlarged scale is set within the dispatch itself; only the movement takes time.
    EXPECT_FLOAT_EQ(card->Owner()->LocalScale().x, 1.4f);
    StepSeconds(moveSeconds + 0.1f);
    // The trailing underscore leaves the request SHOW_FOR_RESULT_SCREEN out of the match, so only
    // its completion is counted.
    EXPECT_THAT(Named(TakeEvents(), "SHOW_FOR_RESULT_SCREEN_"), ElementsAre("SHOW_FOR_RESULT_SCREEN_COMPLETE"));
    // Once the result screen stands, the pull-down moves the stretched card; after a restart the ordinary one.
    for (const auto& [before, fullScreen] : {std::pair{"", true}, {GameplayEvent::RESTART_LEVEL, false}}) {
        // An empty name means that nothing is sent before the first pull-down, so the result pose
        // still holds; the second pass sends RESTART_LEVEL first, which returns the card to its
        // ordinary tween.
        if (*before) dispatcher->Dispatch(before);
        dispatcher->Dispatch(DeckEvent::HIDE_CARDS);
        EXPECT_EQ(card->hideCardsFullScreenTween->IsPlaying(), fullScreen) << before;
        EXPECT_EQ(card->hideCardsTween->IsPlaying(), !fullScreen) << before;
        // Lets the tween run out, so that the next pass does not find the previous one still
        // playing.
        StepSeconds(moveSeconds + 0.1f);
    }
    EXPECT_THAT(Named(TakeEvents(), "SHOW_FOR_RESULT_SCREEN_"), IsEmpty()) << "once a pose";

    dispatcher->Dispatch(DeckEvent::RETURN_DECK_IMMEDIATELY);
    EXPECT_THAT(Named(TakeEvents(), "DECK_"), ElementsAre("DECK_DESELECTED")) << "within the same frame";
    EXPECT_FALSE(details->DetailsPopup());
    EXPECT_TRUE(Animals()->Owner()->IsActiveSelf());
}

TEST_F(DeckDetailsTest, OnlyTheGuesserOfAMeetingSeesTheMenuDimBehindTheCard) {
    const auto session = std::make_shared<FakeSession>();
    ComponentsProvider::Shared()->Register(session);
    details->guesserBgOverlay = Box(canvas, {720, 1280})->Get<Image>();
    // The overlay starts transparent, so an alpha above zero can only come from the card being
    // opened.
    details->guesserBgOverlay->color = Color(0, 0, 0, 0);
    const auto open = [&] {
        dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, Animals()));
        StepSeconds(moveSeconds + 0.1f);
    };
    const auto close = [&] {
        details->DetailsPopup()->FastForwardBackToContainerAnimation();
        // A failed ASSERT inside a lambda leaves the lambda only, and the test goes on after the
        // call.
        ASSERT_FALSE(details->DetailsPopup());
    };

    open();
    EXPECT_EQ(details->guesserBgOverlay->color.a, 0) << "outside a meeting";
    close();

    // The overlay needs both a running party and the guesser's role; the first open, with neither
    // set, leaves it clear.
    session->meeting = Ostrel::MeetingStatus::partyRunning;
    session->status.isGuesser = true;
    open();
    EXPECT_EQ(details->guesserBgOverlay->color.a, 1);
    close();
    const int fullFade =
        static_cast<int>(std::ceil(DeckDetailsAnimationManager::OVERLAY_FADE_SECONDS / Time::fixedDeltaTime));
    // Half the fade should stand near an alpha of 0.5, and the bounds of 0.2 and 0.8 leave room
    // for rounding to whole frames. The next step brings the total to one and a half fades, enough
    // to reach exactly zero.
    StepFrames(fullFade / 2);
    EXPECT_GT(details->guesserBgOverlay->color.a, 0.2f) << "on its way out";
    EXPECT_LT(details->guesserBgOverlay->color.a, 0.8f);
    StepFrames(fullFade);
    EXPECT_EQ(details->guesserBgOverlay->color.a, 0);
}

TEST_F(DeckDetailsTest, ALiftedTileStandsAboveTheShelvesInPlace) {
    const auto tile = Animals();
    // Remembered in world space, because lifting changes the parent: the local position may
    // change, but the tile must not jump on the screen.
    const Vec3 where = tile->Owner()->Position();
    // The second event finds the tile already lifted by the first, and must leave its parent and
    // place as they are.
    for (const char* lift : {DeckEvent::DECK_DRAG_STARTED, DeckEvent::MOVE_DECK_ICON_TO_ANIMATION_LAYER}) {
        dispatcher->Dispatch(DeckEvent(lift, tile));
        EXPECT_EQ(tile->Owner()->Parent(), details->Owner()) << lift;
        EXPECT_EQ(tile->Owner()->Position(), where) << lift;
    }
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_DRAG_FINISHED, tile));
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_DESELECTED, tile));
    EXPECT_TRUE(tile->Owner()->IsActiveSelf());
}

TEST_F(DeckDetailsTest, DoneWhileTheCoverStillTurnsToTheFrontWaitsForTheTurn) {
    const auto tile = OwnDeckTile();
    // The card is built and initialised by hand, without a selection, so the zoom and the
    // automatic play stay out of this test.
    const auto card = Card(canvas);
    card->Init(tile);
    StepFrames();

    card->StartCoverCustomziation();
    ASSERT_TRUE(card->flipTween->IsPlaying());
    // Done is called while the flip still plays and is ignored, not stored for later: after the
    // turn the card still shows its cover, and only a second call brings it back.
    card->EndCoverCustomziation();
    StepSeconds(moveSeconds + 0.1f);
    EXPECT_EQ(card->CurrentState(), DeckDetailsPopup::State::ANIMATING) << "the early Done was not taken";
    EXPECT_TRUE(card->CanEndCoverCustomization());

    card->EndCoverCustomziation();
    StepSeconds(moveSeconds + 0.1f);
    EXPECT_EQ(card->CurrentState(), DeckDetailsPopup::State::CUSTOMIZE_DETAILS) << "the cover picker's Done";
}

TEST_F(DeckDetailsTest, TheCoverPickerOpensForACardWhoseTileWentWithARebuild) {
    // A meeting that begins or ends rebuilds the shelves while the player is customising a deck of their own.
    const auto own = OwnDeck();
    const auto rebuild = [&] {
        layout->ReinitSections();
        layout->InitDecks({Deck("Animals"), own}, {}, {});
        StepFrames(2);
    };
    // The fixture's menu holds only Animals and Food, so this first rebuild is what puts the
    // player's own deck on a shelf.
    rebuild();
    const auto picker = CoverPicker();

    const auto card = SelectOwnDeck();
    ASSERT_TRUE(card);
    StepSeconds(2 * moveSeconds + 0.1f);  // the zoom, then the turn to the details
    card->OnCustomizeClicked();
    ASSERT_EQ(card->CurrentState(), DeckDetailsPopup::State::CUSTOMIZE_DETAILS);
    // The card keeps its CUSTOMIZE_DETAILS state but loses its tile here, so opening the picker
    // must not depend on that tile.
    rebuild();

    card->OnCustomizeCoverClicked();
    EXPECT_TRUE(picker->panel->IsActiveSelf()) << "else the card turns to its cover with nothing to bring it back";
    StepSeconds(moveSeconds + 0.1f);
    picker->OnDoneClicked();
    StepSeconds(moveSeconds + 0.1f);
    EXPECT_EQ(card->CurrentState(), DeckDetailsPopup::State::CUSTOMIZE_DETAILS);
    EXPECT_FALSE(picker->panel->IsActiveSelf());
}

TEST_F(DeckDetailsTest, TheCardTurnsBackFromWhereItIsWhenTheCardEditorClosesOrOpensHalfway) {
    const auto tile = OwnDeckTile();
    const auto card = Card(canvas);
    const auto makeWay = Moving<TweenAnchoredPosition>(card->Owner());
    // One tween serves both directions: hiding ends at y = 980 and showing ends at y = 0.
    makeWay->startPosition = {0, 0, 0};
    makeWay->endPosition = {0, 980, 0};
    card->customizeShowForCardEditionTween = makeWay;
    card->Init(tile);
    int backs = 0;
    card->onCustomizeAnimationComplete += Unowned([&backs] { ++backs; });
    StepFrames();

    // The back key closes the editor while the card still rises out of its way.
    card->StartHideForCustomCards();
    // After 0.1 s of 0.3 s the card is about a third of the way up, near y = 327. The turn back
    // has to start from there and still end at exactly 0.
    StepSeconds(moveSeconds / 3);
    card->StartShowForCustomCards();
    StepSeconds(moveSeconds);
    EXPECT_FLOAT_EQ(card->Owner()->AnchoredPosition().y, 0) << "else it stays above the screen for good";
    EXPECT_EQ(backs, 1);

    // And the editor opens again while the card is still on its way down.
    card->StartHideForCustomCards();
    StepSeconds(moveSeconds + 0.1f);
    card->StartShowForCustomCards();
    // Now the card has come down about a third, to near y = 653, when it is sent up again. The
    // interrupted return must not raise the count of completed ones.
    StepSeconds(moveSeconds / 3);
    card->StartHideForCustomCards();
    StepSeconds(moveSeconds);
    EXPECT_FLOAT_EQ(card->Owner()->AnchoredPosition().y, 980);
    EXPECT_EQ(backs, 1) << "it has not come back, so nobody is told that it has";
}

TEST_F(DeckDetailsTest, AnOwnDecksCardWhoseTileWentDuringItsCoverStillFinishesAndComesHome) {
    // The same deck data goes into both InitDecks calls, so the rebuilt shelf gets a new tile for
    // the deck the card already shows.
    const auto own = OwnDeck();
    own->isSuccessfullyLoaded = true;
    layout->InitDecks({own, Deck("Animals")}, {}, {});
    StepFrames(2);
    const auto tile = layout->FindTile("BuildYourOwn1");
    ASSERT_TRUE(tile);
    dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, tile));
    const auto card = details->DetailsPopup();
    ASSERT_TRUE(card);
    StepSeconds(2 * moveSeconds + 0.2f);
    ASSERT_EQ(card->CurrentState(), DeckDetailsPopup::State::DETAILS);
    card->OnCustomizeClicked();
    ASSERT_EQ(card->CurrentState(), DeckDetailsPopup::State::CUSTOMIZE_DETAILS);
    dispatcher->Dispatch(DeckEvent(DeckEvent::START_COVER_CUSTOMIZATION, tile));
    StepSeconds(moveSeconds + 0.1f);
    // A meeting that starts or ends rebuilds the menu's sections, and the tile with them.
    layout->ReinitSections();
    layout->InitDecks({own, Deck("Animals")}, {}, {});
    StepFrames(2);
    // What the cover picker does while it is open and when its Done is pressed.
    card->EnableCoverManipulation(true);
    StepFrames(2);
    card->EnableCoverManipulation(false);
    // Sent without a tile, as the one that started the cover is gone; the card has to turn back
    // all the same.
    dispatcher->Dispatch(DeckEvent(DeckEvent::END_COVER_CUSTOMIZATION));
    StepSeconds(moveSeconds + 0.1f);
    EXPECT_EQ(card->CurrentState(), DeckDetailsPopup::State::CUSTOMIZE_DETAILS);
    card->OnCustomizeDoneClicked();
    StepSeconds(moveSeconds + 0.1f);
    EXPECT_EQ(card->CurrentState(), DeckDetailsPopup::State::DETAILS);
    card->OnBackClicked();
    StepSeconds(2 * moveSeconds + 0.3f);
    EXPECT_THAT(Named(TakeEvents(), "DECK_DESELECTED"), ElementsAre("DECK_DESELECTED"));
    EXPECT_FALSE(details->DetailsPopup());
}

TEST_F(DeckDetailsTest, TheCoverButtonPressedWhileTheCardTurnsBackFromItsCoverIsNotTaken) {
    layout->InitDecks({Deck("Animals"), OwnDeck()}, {}, {});
    StepFrames(2);
    const auto picker = CoverPicker();
    const auto card = SelectOwnDeck();
    ASSERT_TRUE(card);
    StepSeconds(2 * moveSeconds + 0.1f);
    card->OnCustomizeClicked();
    card->OnCustomizeCoverClicked();
    StepSeconds(moveSeconds + 0.1f);
    ASSERT_TRUE(card->CanEndCoverCustomization());

    // The picker's Done turns the card to its front, where the cover button is about to come under the finger.
    picker->OnDoneClicked();
    // Halfway through the turn of 0.3 s, the card is neither on its cover nor at rest on its
    // details. A press taken here would turn it to the cover again although the picker is closing.
    StepSeconds(moveSeconds / 2);
    card->OnCustomizeCoverClicked();
    StepSeconds(moveSeconds + 0.1f);
    EXPECT_EQ(card->CurrentState(), DeckDetailsPopup::State::CUSTOMIZE_DETAILS);
    EXPECT_FALSE(picker->panel->IsActiveSelf());
    EXPECT_FLOAT_EQ(card->Owner()->LocalEulerAngles().y, card->flipTween->endRotation.y) << "its details face";
    // Leaving the usual way proves that the refused press left no turn or state behind that would
    // keep the card open.
    card->OnCustomizeDoneClicked();
    card->OnBackClicked();
    StepSeconds(2 * moveSeconds + 0.3f);
    EXPECT_FALSE(details->DetailsPopup());
}

TEST_F(DeckDetailsTest, TheCoverButtonPressedWhileTheCustomisingFaceSlidesInIsNotTaken) {
    layout->InitDecks({Deck("Animals"), OwnDeck()}, {}, {});
    StepFrames(2);
    const auto picker = CoverPicker();
    const auto card = SelectOwnDeck();
    ASSERT_TRUE(card);
    const auto slide = card->Owner()->Add<TweenGroup>();
    slide->tweens = {Moving<TweenAnchoredPosition>(card->Owner())};
    slide->inDuration = slide->outDuration = moveSeconds;
    // Card() sets no customizeSwitchTween, and without one OnCustomizeClicked reaches
    // CUSTOMIZE_DETAILS at once. This slide gives the change a length, and with it a moment at
    // which the cover button can come too early.
    card->customizeSwitchTween = slide;
    StepSeconds(2 * moveSeconds + 0.1f);

    card->OnCustomizeClicked();
    ASSERT_TRUE(slide->IsPlaying());
    card->OnCustomizeCoverClicked();
    EXPECT_FALSE(picker->panel->IsActiveSelf()) << "else the card ends customising on its plain face, with no Done";
    StepSeconds(moveSeconds + 0.1f);
    card->OnCustomizeCoverClicked();
    EXPECT_TRUE(picker->panel->IsActiveSelf()) << "once the face is in place";
}

}  // namespace
