/*
 * Drives the player's own decks through the played game: placing a cover photo, naming the deck,
 * writing and reordering cards, and what remains of the deck's card around a round. Tests that
 * need a filled or named deck stop at the ready menu, change the CustomDeckData held by GameData,
 * and then let toAnOwnDeck open it. Touches that the player's script does not cover are fed to
 * Input by hand, with frames stepped in between so that each is seen on its own. The results are
 * read from live components, from the deck data, from screenshots and from the player's output.
 */
#include <fmt/format.h>

#include <algorithm>
#include <sstream>

#include "content/decks/custom_deck_data.h"
#include "content/decks/game_data.h"
#include "engine/base/setting.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "menu/custom_decks/custom_card_rows.h"
#include "menu/custom_decks/ui_custom_deck_editor.h"
#include "menu/custom_decks/ui_customize_cover_manager.h"
#include "menu/details/deck_details_popup.h"
#include "menu/tiles/ui_deck_icon.h"
#include "product/components_provider.h"
#include "support/game_player.h"
#include "support/screen_camera.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

// Stops at MAINMENU_READY, which leaves a test room to change deck data before toAnOwnDeck waits
// for the shown menu and opens the deck.
constexpr const char* toTheMenu = R"(wait "Ready to play?" 10
tap "Play"
wait-event MAINMENU_READY 90
)";

/// From the menu, the customising face of the player's first own deck.
const std::string toAnOwnDeck = std::string("wait-event SHOW_MAINMENU 10\nstep 1\n") + Testing::menuToTheFirstOwnDeck +
                                "tap \"Make it yours\"\nstep 1.5\n";

class DeckCardTest : public Testing::WorldTest {
protected:
    std::ostringstream output;
};

TEST_F(DeckCardTest, WhilePlacingItsCoverOneFingerMovesThePhotoAndTwoPinchAndTurnIt) {
    Testing::GamePlayer player(output);
    player.Play(std::string(toTheMenu) + toAnOwnDeck +
                "tap \"CoverPhoto\"\nwait-event START_COVER_CUSTOMIZATION 2\nstep 1.5\n");
    const auto card = world->FindComponent<DeckDetailsPopup>();
    ASSERT_TRUE(card && card->cover);
    SceneObject& photo = *card->cover->Owner();
    card->RefreshCustomCover();  // its frame, as a chosen photo shows it
    card->EnableCoverManipulation(true);

    // World bounds and fed touches both have y growing upwards, unlike the player's drag script,
    // which counts y from the top.
    const Vec2 middle{360, 450};  // on the photo, above the title
    Input::FeedTouchDown(0, middle);
    StepFrames();
    Input::FeedTouchMove(0, middle + Vec2(40, 0));
    StepFrames();
    // The finger went 40 to the right, so the photo has to stand to the right of its middle.
    EXPECT_GT(photo.AnchoredPosition().x, 0);

    const Vec3 before = photo.LocalScale();
    // The first finger rests at (400, 450) and the second lands at (360, 550), about 108 apart.
    // Moving the second to (360, 650) makes that about 204, so the photo must grow.
    Input::FeedTouchDown(1, middle + Vec2(0, 100));
    StepFrames();
    Input::FeedTouchMove(1, middle + Vec2(0, 200));
    StepFrames();
    EXPECT_GT(photo.LocalScale().x, before.x);
    // Both fingers are lifted before manipulation is switched off, so the next touch starts a new
    // gesture rather than carrying on the pinch.
    Input::FeedTouchUp(1, middle + Vec2(0, 200));
    Input::FeedTouchUp(0, middle + Vec2(40, 0));
    StepFrames();

    card->EnableCoverManipulation(false);
    // The same one-finger drag that moved the photo above is repeated with manipulation off, and
    // the position must stay exactly equal.
    const Vec2 placed = photo.AnchoredPosition();
    Input::FeedTouchDown(0, middle);
    StepFrames();
    Input::FeedTouchMove(0, middle + Vec2(40, 0));
    StepFrames();
    Input::FeedTouchUp(0, middle + Vec2(40, 0));
    StepFrames();
    EXPECT_EQ(photo.AnchoredPosition(), placed);
}

TEST_F(DeckCardTest, ACoverPhotoGivenUpForWantOfACameraIsNoError) {
    // Set before the player is built, so the game starts up with no camera to offer.
    Settings::Set("camera", std::string("none"));
    Testing::GamePlayer player(output);
    player.Play(std::string(toTheMenu) + toAnOwnDeck + R"(tap "CoverPhoto"
wait-event START_COVER_CUSTOMIZATION 2
step 1
tap "TakePhoto"
wait "No camera" 2
tap "OK"
step 1
absent "No camera"
)");
    // Giving up has to end the external action as well as close the message; otherwise the manager
    // would still count itself as busy.
    EXPECT_FALSE(world->FindComponent<UICustomizeCoverManager>()->IsExternalActionInProgress());
    EXPECT_THAT(log.Take(LogKind::Error), testing::IsEmpty());
}

/// The colours of a grid of points over the upper part of a cover, above its title plate.
std::vector<Color32> CoverSamples(const Texture& shot, const Rect& face) {
    std::vector<Color32> colours;
    // Six heights by six places across, stored row by row: sample 13 is row 2, column 1. The
    // fractions down are taken from the top edge, so on a face 400 high with its top at y 900, 0.3
    // reads the pixel at y 780.
    for (const float down : {0.08f, 0.3f, 0.38f, 0.5f, 0.6f, 0.68f}) {
        for (const float across : {0.06f, 0.26f, 0.46f, 0.6f, 0.74f, 0.9f}) {
            colours.push_back(shot.GetPixel(static_cast<int>(face.x + across * face.width),
                                            static_cast<int>(face.Max().y - down * face.height)));
        }
    }
    return colours;
}

TEST_F(DeckCardTest, APlacedCoverPhotoLooksTheSameOnTheTileAsOnTheCard) {
    // A tall photo: a green band along its top, then red on its left quarter and blue on the rest.
    constexpr int width = 200;
    constexpr int height = 400;
    Picture photo = Picture::Transparent(width, height);
    // Row is i / width and column is i % width. The first 40 rows are green; below them the first
    // 50 columns are red. Pixel 8010 is row 40, column 10, and so the first row's worth of red.
    for (int i = 0; i < width * height; ++i) {
        const Color colour = i / width < height / 10 ? Color{0, 0.8f, 0}
                             : i % width < width / 4 ? Color{0.9f, 0, 0}
                                                     : Color{0, 0, 0.9f};
        const Color32 pixel = Color32::From(colour);
        // Copies r and the three bytes after it, which relies on Color32 keeping its four channels
        // side by side in the order of the picture's bytes. Pixel i starts at byte 4 * i.
        std::copy_n(&pixel.r, 4, &photo.rgba[static_cast<std::size_t>(i) * 4]);
    }
    const auto file = dataFolder / "photo.png";
    WriteFileAtomically(file, EncodePng(photo));

    Testing::GamePlayer player(output);
    player.Play(std::string(toTheMenu) + toAnOwnDeck +
                "tap \"CoverPhoto\"\nwait-event START_COVER_CUSTOMIZATION 2\nstep 1.5\n");
    const auto card = world->FindComponent<DeckDetailsPopup>();
    ASSERT_TRUE(card && card->cover);
    // Hands the file straight to the manager, as a finished choice, so no photo picker has to be
    // played through.
    world->FindComponent<UICustomizeCoverManager>()->OnPhotoChosen(file);
    // Shifted by different amounts along both axes, so a tile that dropped or swapped the offsets
    // would show the colour edges somewhere else.
    card->cover->Owner()->SetAnchoredPosition({-60, -90});  // dragged down and to the left
    StepFrames(2);
    Testing::ScreenCamera camera;
    // Sampled while the cover is still being placed, since the steps below close the card.
    const auto onCard =
        CoverSamples(*camera.Shot("OwnCoverOnCard"), card->coverElementsContainer->Find("Face")->WorldBounds());

    // Leaves the cover, then the customising face, then the card itself, so that the tile on the
    // menu is uncovered for the second shot.
    player.Play(
        "tap \"CoverDone\"\nwait-event END_COVER_CUSTOMIZATION 2\nstep 1.5\ntap \"Done\"\nstep 2\n"
        "tap \"CloseDeck\"\nwait-event DECK_DESELECTED 3\nstep 1.5\n");
    Ref<SceneObject> tile;
    for (const auto& icon : world->FindComponents<UIDeckIcon>()) {
        if (icon->deckData && icon->deckData->deckId == "com.nq.Dovia.Brisko.Deck.BuildYourOwn01") tile = icon->Owner();
    }
    ASSERT_TRUE(tile);
    const auto onTile = CoverSamples(*camera.Shot("OwnCoverOnTile"), tile->Find("Face")->WorldBounds());
    ASSERT_EQ(onTile.size(), onCard.size());
    for (std::size_t i = 0; i < onCard.size(); ++i) {
        // Color32 channels run from 0 to 255 and Color's from 0 to 1, hence the division before
        // the comparison.
        const Color32 wanted = onCard[i];
        EXPECT_THAT(onTile[i], Testing::LooksLike(Color(wanted.r / 255.0f, wanted.g / 255.0f, wanted.b / 255.0f)))
            << "row " << i / 6 << ", column " << i % 6;
    }
}

TEST_F(DeckCardTest, InAnOwnDeckPlayedInOrderAHeldRowMovesDownPastTheOthersAndTheNewOrderIsKept) {
    Testing::GamePlayer player(output);
    player.Play(toTheMenu);
    // GetDeckData hands back a general deck; the cast yields null for any other kind, which the
    // assertion below catches.
    const auto deck = std::dynamic_pointer_cast<CustomDeckData>(
        ComponentsProvider::Shared()->Get<GameData>()->GetDeckData("com.nq.Dovia.Brisko.Deck.BuildYourOwn01"));
    ASSERT_TRUE(deck);
    deck->playInOrder = true;
    // Added before the editor is opened, so that it has three rows to show when it comes up.
    for (const char* text : {"One", "Two", "Three"}) deck->customDeckSerializedData.cards.emplace_back(text);
    player.Play(std::string(toAnOwnDeck) + "tap \"EditCards\"\nwait-event START_CUSTOM_DECK_BUILD_CARDS 2\nstep 1.5\n");
    const auto editor = world->FindComponent<UIBuildYourOwnDeckManager>();
    ASSERT_TRUE(editor && editor->Rows().size() == 3);
    const auto centre = [](const Ref<UICustomCardPreview>& row) {
        const auto box = row->text->Owner()->WorldBounds();
        return (box.Min() + box.Max()) / 2.0f;
    };
    // Both ends of the drag are read before the touch starts, because the rows shift while one is
    // carried.
    const Vec2 from = centre(editor->Rows()[0]);
    const Vec2 to = centre(editor->Rows()[2]);
    // Refers to the row's object, not to its place in the list, so it still means the same row
    // after the others have moved up.
    const SceneObject& lifted = *editor->Rows()[0]->Owner();
    const Vec2 size = lifted.Size();

    Input::FeedTouchDown(0, from);
    StepSeconds(0.8f);  // held until it lifts
    // Twenty equal moves with a frame after each, the fifth a quarter of the way: the row passes
    // its neighbours one by one instead of jumping from the first place to the last.
    for (int step = 1; step <= 20; ++step) {
        Input::FeedTouchMove(0, from + (to - from) * (static_cast<float>(step) / 20));
        StepFrames();
    }
    EXPECT_EQ(lifted.Size(), size);  // held at the size it had in the list
    Input::FeedTouchUp(0, to);
    StepSeconds(1);
    // Escape leaves the editor first; the order is then read from the deck's data, which shows
    // that it was kept and not just displayed.
    player.Play("key escape\nstep 3\n");

    std::vector<std::string> order;
    for (const auto& card : deck->customDeckSerializedData.cards) order.push_back(card.text);
    // The first row was dropped on the third, so the two others each move up one place.
    EXPECT_THAT(order, testing::ElementsAre("Two", "Three", "One"));
}

TEST_F(DeckCardTest, ACardBeingWrittenStaysInSightAboveTheNextBlankCardAndIsAddedWithASound) {
    Testing::GamePlayer player(output);
    player.Play(std::string(toTheMenu) + toAnOwnDeck +
                "tap \"EditCards\"\nwait-event START_CUSTOM_DECK_BUILD_CARDS 2\nstep 1.5\n"
                "drag 360 1050 360 650 0.4\nstep 1\ntype \"Owl\"\nstep 1\n");
    // Two of these cards are expected to be active at once: the one being written and the blank
    // one waiting behind it.
    std::vector<Ref<UINewCustomCard>> cards;
    for (const auto& card : world->FindComponents<UINewCustomCard>()) {
        if (card->Owner()->IsActiveInHierarchy()) cards.push_back(card);
    }
    ASSERT_EQ(cards.size(), 2u);
    // The order in which the world lists the two is not relied on; the shown one is put first, and
    // the next line checks that the other is not shown.
    if (!cards[0]->IsShown()) std::swap(cards[0], cards[1]);
    ASSERT_TRUE(cards[0]->IsShown() && !cards[1]->IsShown());
    EXPECT_FALSE(cards[0]->background->Owner()->WorldBounds().Overlaps(cards[1]->background->Owner()->WorldBounds()));
    // No sensor, so a keyboard: its Return key is named beside the push.
    EXPECT_THAT(cards[0]->pullInTextTween->text, testing::HasSubstr("Return"));

    // Counts over all the output so far, so the checks below compare with the count taken before
    // the Return key.
    const auto cardSounds = [this] { return Testing::Occurrences(output.str(), " sound Brisko.SoundID/CardNew"); };
    const int before = cardSounds();
    player.Play("key return\nstep 1\n");
    EXPECT_EQ(cardSounds(), before + 1);
    // Pulls up another card and drags downwards again without typing, so there is no text to add.
    player.Play("drag 360 1050 360 650 0.4\nstep 1\ndrag 360 700 360 1250 0.4\nstep 1\n");
    EXPECT_EQ(cardSounds(), before + 1) << "a card left blank adds nothing";
}

TEST_F(DeckCardTest, ALongCardStaysInsideItsRowAndAFullWritingCardSaysItIsFull) {
    Testing::GamePlayer player(output);
    player.Play(toTheMenu);
    const auto deck = std::dynamic_pointer_cast<CustomDeckData>(
        ComponentsProvider::Shared()->Get<GameData>()->GetDeckData("com.nq.Dovia.Brisko.Deck.BuildYourOwn01"));
    ASSERT_TRUE(deck);
    // A deck written elsewhere, or before cards had a limit, may hold a card of any length.
    std::string longCard = "A very long sentence that keeps";
    while (longCard.size() < 240) longCard += " going and going";
    // The long card stands between two short ones, so it has a neighbour on either side to spill
    // over.
    for (const std::string& text : {std::string("Owl"), longCard, std::string("Cat")}) {
        deck->customDeckSerializedData.cards.emplace_back(text);
    }
    player.Play(std::string(toAnOwnDeck) + "tap \"EditCards\"\nwait-event START_CUSTOM_DECK_BUILD_CARDS 2\nstep 1.5\n");
    const auto editor = world->FindComponent<UIBuildYourOwnDeckManager>();
    ASSERT_TRUE(editor && editor->Rows().size() == 3);
    for (const auto& row : editor->Rows()) {
        const Text& text = *row->text;
        // The container's height is the room a row really has; half a unit is allowed for
        // rounding.
        const float room = row->container->Owner()->Size().y;
        EXPECT_LE(text.LineCount() * text.LineHeight(), room + 0.5f) << text.text << ": no line over the next row";
        // Past that it ends in an ellipsis, the lines it has no room for left out.
        EXPECT_GE(text.FittedFontSize(), 24) << text.text << ": read from arm's length";
    }

    // A card being written takes its last character with a word on how full it is, not in silence.
    player.Play("drag 360 1050 360 650 0.4\nstep 1\n");
    // Picks the card that is shown, as a blank one may be active beside it.
    Ref<UINewCustomCard> writing;
    for (const auto& card : world->FindComponents<UINewCustomCard>()) {
        if (card->IsShown()) writing = card;
    }
    ASSERT_TRUE(writing && writing->inputField && writing->lengthCounter);
    const int limit = writing->inputField->characterLimit;
    // Keeps the next step meaningful: three letters must be far from the limit for the counter to
    // stay hidden.
    ASSERT_GT(limit, 20);
    player.Play("type \"Owl\"\nstep 0.3\n");
    EXPECT_FALSE(writing->lengthCounter->Owner()->IsActiveInHierarchy()) << "a short card needs no count";
    // Typed after "Owl", so three letters more than the field can take are offered. At a limit of
    // 30 that makes 33, of which 30 may stay.
    player.Play("type \"" + std::string(limit, 'o') + "\"\nstep 0.3\n");
    // size() counts bytes, which equals the number of characters here because the text is plain
    // ASCII.
    EXPECT_EQ(writing->Text().size(), static_cast<std::size_t>(limit));
    ASSERT_TRUE(writing->lengthCounter->Owner()->IsActiveInHierarchy());
    // At the limit both numbers are the same, as in 30/30.
    EXPECT_EQ(writing->lengthCounter->text, fmt::format("{}/{}", limit, limit));
    const Text& words = *writing->inputField->textComponent;
    EXPECT_LE(words.LineCount() * words.LineHeight(), words.Owner()->Size().y + 0.5f) << "the whole card in its field";
}

TEST_F(DeckCardTest, TheCardUnderARoundOfAnOwnDeckShowsNoCloseButtonAtTheResults) {
    Testing::GamePlayer player(output);
    player.Play(toTheMenu);
    const auto deck = std::dynamic_pointer_cast<CustomDeckData>(
        ComponentsProvider::Shared()->Get<GameData>()->GetDeckData("com.nq.Dovia.Brisko.Deck.BuildYourOwn01"));
    ASSERT_TRUE(deck);
    for (const char* text : {"One", "Two", "Three"}) deck->customDeckSerializedData.cards.emplace_back(text);
    // No answer is given once the phone is on the forehead; the script waits for the round to end
    // by itself and for the results to finish coming up.
    player.Play(std::string(toAnOwnDeck) +
                "tap \"Done\"\nstep 2\ntap \"PlayDeck\"\nwait-event PLAY_DECK 3\nstep 0.5\ntilt forehead\n"
                "wait-event SHOW_RESULT_SCREEN 90\nwait-event SHOW_FOR_RESULT_SCREEN_COMPLETE 6\nstep 1\n");
    const auto card = world->FindComponent<DeckDetailsPopup>();
    // The popup still exists beneath the results, so its button has to be hidden in its own right.
    ASSERT_TRUE(card && card->backButton);
    EXPECT_FALSE(card->backButton->Owner()->IsActiveInHierarchy());
}

TEST_F(DeckCardTest, TheBoxBehindTheResultsSinksOutOfSightUnderTheNextRound) {
    Testing::GamePlayer player(output);
    player.Play(std::string(toTheMenu) + R"(wait-event SHOW_MAINMENU 10
wait "Your decks" 5
step 1
tap "com.nq.Dovia.Brisko.Deck.Animals"
wait "Place on Forehead" 3
step 0.5
tilt forehead
wait-event SHOW_FOR_RESULT_SCREEN_COMPLETE 75
step 1
)");
    const auto card = world->FindComponent<DeckDetailsPopup>();
    ASSERT_TRUE(card);
    // Asks the canvas afresh on each call whether any graphic it counts as visible hangs below the
    // popup. An object that is active but not drawn does not count.
    const auto boxShows = [&] {
        return std::ranges::any_of(Canvas::VisibleGraphics(), [&](const Ref<Graphic>& graphic) {
            return graphic->Owner()->IsChildOf(card->Owner());
        });
    };
    // This also shows that the search can find the box; without it the later check could pass for
    // the wrong reason.
    EXPECT_TRUE(boxShows()) << "behind the results";
    // Turns the phone upright and swipes up 700 pixels, the results' way into another round, then
    // waits until the new round asks for the forehead.
    player.Play(
        "tilt portrait\ndrag 360 1200 360 500 0.4\nwait-event RESTART_LEVEL 3\nwait \"Place on Forehead\" 2\n"
        "step 1\n");
    EXPECT_FALSE(boxShows()) << "under the next round's cards";
}

TEST_F(DeckCardTest, AnOwnTitleOfTwoLinesGrowsItsPlateUpwardsAroundTheText) {
    Testing::GamePlayer player(output);
    player.Play(toTheMenu);
    const auto deck = std::dynamic_pointer_cast<CustomDeckData>(
        ComponentsProvider::Shared()->Get<GameData>()->GetDeckData("com.nq.Dovia.Brisko.Deck.BuildYourOwn01"));
    ASSERT_TRUE(deck);
    // Long enough to wrap at the cover's width. The line count is asserted below, since the
    // plate's extension matters for a title of two lines.
    deck->SetCustomTitle("Birds of the high Andes");
    player.Play(std::string(toAnOwnDeck) + "tap \"CoverPhoto\"\nwait-event START_COVER_CUSTOMIZATION 2\nstep 1.5\n");
    const auto card = world->FindComponent<DeckDetailsPopup>();
    ASSERT_TRUE(card && card->coverCustomTitleText);
    ASSERT_EQ(card->coverCustomTitleText->LineCount(), 2);
    const SceneObject& extension = *card->coverCustomTitleContainerExtension;
    ASSERT_TRUE(extension.IsActiveInHierarchy());
    EXPECT_TRUE(extension.WorldBounds().Overlaps(card->coverCustomTitleText->Owner()->WorldBounds()))
        << "no empty strip beside the words";
}

TEST_F(DeckCardTest, AnOwnDeckShowsItsNameOnItsTileAndCardFromTheMomentItHasOne) {
    Testing::GamePlayer player(output);
    player.Play(toTheMenu);
    // Finds the title text on a deck's tile, or null when no tile carries that deck.
    const auto plateOf = [this](const std::string& deckId) -> Ref<Text> {
        for (const auto& icon : world->FindComponents<UIDeckIcon>()) {
            if (icon->deckData && icon->deckData->deckId == deckId) return icon->coverCustomTitleText;
        }
        return {};
    };
    // A shipped deck of one's own has a name from the start, and an empty slot has none.
    const auto story = plateOf("com.nq.Dovia.Brisko.Deck.BuildYourOwnStory");
    ASSERT_TRUE(story);
    EXPECT_TRUE(story->Owner()->IsActiveInHierarchy());
    EXPECT_EQ(story->text, "Story Time");
    EXPECT_FALSE(plateOf("com.nq.Dovia.Brisko.Deck.BuildYourOwn01")->Owner()->IsActiveInHierarchy());

    // Everything in the field is selected first, so the new name replaces it. No Return follows:
    // the header has to change while the name is still being typed.
    player.Play(std::string(toAnOwnDeck) + "tap \"TitleField\"\nkey select-all\ntype \"Party Pals\"\nstep 0.5\n");
    const auto card = world->FindComponent<DeckDetailsPopup>();
    ASSERT_TRUE(card && card->detailsCustomTitleText);
    EXPECT_TRUE(card->detailsCustomTitleText->Owner()->IsActiveInHierarchy());
    EXPECT_EQ(card->detailsCustomTitleText->text, "Party Pals") << "the header follows the name as it is typed";
    EXPECT_FALSE(card->backOverlay->Owner()->IsActiveInHierarchy()) << "not the empty slot's lettering beside it";

    // Goes on to the cover without a Return, so a name that was typed but not confirmed must reach
    // it too.
    player.Play("tap \"CoverPhoto\"\nwait-event START_COVER_CUSTOMIZATION 2\nstep 1.5\n");
    EXPECT_TRUE(card->coverCustomTitleText->Owner()->IsActiveInHierarchy());
    EXPECT_EQ(card->coverCustomTitleText->text, "Party Pals") << "the cover takes the typed name, not the slot's";
    player.Play("tap \"CoverDone\"\nwait-event END_COVER_CUSTOMIZATION 2\nstep 1.5\n");
    // Leaving the cover must not bring the old header back.
    EXPECT_EQ(card->detailsCustomTitleText->text, "Party Pals");
    EXPECT_TRUE(card->detailsCustomTitleText->Owner()->IsActiveInHierarchy());
}

TEST_F(DeckCardTest, ANamedOwnDeckLooksLikeADeckWhileAnEmptySlotKeepsItsPlus) {
    Testing::GamePlayer player(output);
    player.Play(toTheMenu);
    // Gives the whole tile rather than its title, because the pictures on it are compared below.
    const auto tileOf = [this](const std::string& deckId) -> Ref<UIDeckIcon> {
        for (const auto& icon : world->FindComponents<UIDeckIcon>()) {
            if (icon->deckData && icon->deckData->deckId == deckId) return icon;
        }
        return {};
    };
    const auto named = tileOf("com.nq.Dovia.Brisko.Deck.BuildYourOwn01");
    const auto empty = tileOf("com.nq.Dovia.Brisko.Deck.BuildYourOwn02");
    ASSERT_TRUE(named && empty && named->cover && named->buildYourOwnDeckCover);
    // Compares addresses, not pixels: the tile must be showing the very texture it keeps for an
    // empty slot.
    EXPECT_EQ(named->cover->texture.get(), named->buildYourOwnDeckCover.get()) << "an empty slot asks to be made";

    // Return is pressed this time, so the name is confirmed before the cover is opened.
    player.Play(std::string(toAnOwnDeck) + "tap \"TitleField\"\nkey select-all\ntype \"Party Night\"\nkey return\n" +
                "step 0.5\ntap \"CoverPhoto\"\nwait-event START_COVER_CUSTOMIZATION 2\nstep 1.5\n");
    const auto card = world->FindComponent<DeckDetailsPopup>();
    ASSERT_TRUE(card && card->cover);
    EXPECT_NE(card->cover->sprite.get(), card->buildYourOwnDeckCover.get())
        << "the named deck's box on its card has no \"+\"";
    // A null sprite would also differ from the empty slot's picture, so a real one is asked for
    // separately.
    EXPECT_TRUE(card->cover->sprite);
    player.Play(
        "tap \"CoverDone\"\nwait-event END_COVER_CUSTOMIZATION 2\nstep 1.5\ntap \"Done\"\nstep 2\n"
        "tap \"CloseDeck\"\nwait-event DECK_DESELECTED 3\nstep 1.5\n");
    // named still refers to the tile found before the deck had a name, so that same tile must have
    // changed its picture by itself.
    EXPECT_NE(named->cover->texture.get(), named->buildYourOwnDeckCover.get()) << "on the shelf either";
    EXPECT_TRUE(named->cover->texture);
    // The neighbouring slot guards against the new picture being given to all own decks at once.
    EXPECT_EQ(empty->cover->texture.get(), empty->buildYourOwnDeckCover.get()) << "the slot beside it is still empty";
    ASSERT_TRUE(named->coverCustomTitleText && named->coverCustomTitleText->Owner()->IsActiveInHierarchy());
    EXPECT_EQ(named->coverCustomTitleText->text, "Party Night");
    // As large as the lettering of the decks beside it: the deck's title, not a label stuck on an empty slot.
    EXPECT_GE(named->coverCustomTitleText->FittedFontSize(), 72);
}

}  // namespace
