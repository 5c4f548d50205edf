/*
 * Runs the custom deck editor from its opening event to the save on closing, through pulls, key
 * presses and swipes. The fixture builds the sheet, the row templates and a writing card by hand,
 * then opens the editor by dispatching an event for a deck. Cards are typed into whichever of two
 * writing cards is in use, and the editor's rows are reached by screen position. Each save is
 * recorded as a list of card texts, so a test can check the number of saves as well as their
 * contents and order.
 */
#include "content/decks/custom_deck_data.h"
#include "content/remote/deck_config.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/animation/tweens.h"
#include "menu/custom_decks/custom_card_rows.h"
#include "menu/custom_decks/ui_custom_deck_editor.h"
#include "menu/tiles/ui_deck_icon.h"
#include "sections_fixture.h"

using namespace Brisko;
using testing::ElementsAre;

namespace {

constexpr float rowHeight = 100;

class EditorTest : public Testing::SectionsTest {
protected:
    EditorTest() {
        const auto root = SceneObject::Create("Editor", canvas);
        // The tree stays inactive until all fields are wired, so that no component wakes up with a
        // reference still empty.
        root->SetActive(false);
        editor = root->Add<UIBuildYourOwnDeckManager>();
        editor->mask = SceneObject::Create("Mask", root);
        const auto sheet = Box(root, {720, 1280});
        editor->buildYourOwnDeckCard = sheet->Add<UIBuildYouOwnDeckCard>();
        const auto slide = sheet->Add<TweenAnchoredPosition>();
        slide->startPosition = {0, -1280, 0};
        slide->inDuration = slide->outDuration = 0.2f;
        editor->buildYourOwnDeckCard->showTween = slide;
        editor->cardPreviewContainer = Box(sheet, {600, 600}, {0, 200});
        editor->totalCards = SceneObject::Create("Count", sheet)->Add<Text>();
        editor->uiCustomCardPreviewContainerPrefab =
            Template<UICustomCardPreviewContainer>([](const Ref<SceneObject>& at) {
                const auto slot = SceneObject::Create("Slot", at);
                slot->SetSizeDelta({600, rowHeight});
                // The new slot already counts as a child, hence the - 1: the first slot sits at
                // 250, the second at 150. In a container 600 high that puts the first row right
                // under the top edge.
                slot->SetAnchoredPosition({0, 250 - rowHeight * static_cast<float>(at->ChildCount() - 1)});
                return slot->Add<UICustomCardPreviewContainer>();
            });
        editor->uiCustomCardPreviewPrefab = Template<UICustomCardPreview>([](const Ref<SceneObject>& at) {
            const auto object = SceneObject::Create("Row", at);
            object->SetSizeDelta({600, rowHeight});
            auto row = object->Add<UICustomCardPreview>();
            row->text = object->Add<Text>();
            row->eraseLine = Box(object, {0, 8})->Get<Image>();
            // A press must outlast this half second to lift a row; the long-press tests below wait
            // 0.6 seconds or more.
            row->timeWaitToDrag = 0.5f;
            return row;
        });
        const Template<UINewCustomCard> writingCard([](const Ref<SceneObject>& at) {
            const auto object = Box(at, {600, 400});
            auto card = object->Add<UINewCustomCard>();
            card->endYPosition = -100;
            card->tweenAnchoredPosition = object->Add<TweenAnchoredPosition>();
            card->tweenAnchoredPosition->startPosition = {0, -800, 0};
            card->tweenAnchoredPosition->endPosition = {0, -500, 0};
            card->tweenAnchoredPosition->inDuration = card->tweenAnchoredPosition->outDuration = 0.2f;
            card->inputField = object->Add<InputField>();
            card->inputField->textComponent = SceneObject::Create("Text", object)->Add<Text>();
            return card;
        });
        editor->newCustomCard = writingCard.Instantiate(sheet);
        root->SetActive(true);
        // Copies the texts at the moment of saving, so later changes to the deck can't alter what
        // was recorded.
        deck->onDataUpdated = Unowned([this](CustomDeckData& saved) { saves.push_back(Texts(saved)); });
        tile = SceneObject::Create("Tile", canvas)->Add<UIDeckIcon>();
        tile->deckData = deck;
    }

    static std::vector<std::string> Texts(const CustomDeckData& saved) {
        std::vector<std::string> texts;
        for (const auto& card : saved.customDeckSerializedData.cards) texts.push_back(card.text);
        return texts;
    }

    // Adds to the cards the deck already has rather than replacing them. The wait of 0.5 seconds
    // outlasts the sheet's slide of 0.2.
    void Open(std::vector<std::string> cards, bool inOrder = false) {
        for (auto& text : cards) deck->customDeckSerializedData.cards.emplace_back(std::move(text));
        deck->playInOrder = inOrder;
        dispatcher->Dispatch(DeckEvent(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS, tile));
        StepSeconds(0.5f);
    }

    /// The writing card that is up or waiting to be pulled.
    Ref<UINewCustomCard> Writing() const {
        for (const auto& card : {editor->newCustomCard, editor->newCustomCard->sibling}) {
            if (card->IsShown()) return card;
        }
        for (const auto& card : {editor->newCustomCard, editor->newCustomCard->sibling}) {
            if (card->Owner()->IsActiveSelf() && !card->IsGliding()) return card;
        }
        return editor->newCustomCard;
    }

    // Plays a whole drag in one step by calling the handlers directly, without the pointer.
    // Positive units pull the card up, negative ones push it back.
    static void Pull(const Ref<UINewCustomCard>& card, float units) {
        PointerEvent event;
        card->OnBeginDrag(event);
        event.delta = {0, units};
        card->OnDrag(event);
        card->OnEndDrag(event);
    }

    // The pause lets the card finish its glide of 0.2 seconds before the text is fed, since the
    // text goes to the input at large and not to a named field.
    void Write(const std::string& text) {
        const auto card = Writing();
        Pull(card, 200);
        StepSeconds(0.5f);
        Input::FeedText(text);
        StepFrames();
    }

    std::string Count() const { return editor->totalCards->text; }

    Ref<UIBuildYourOwnDeckManager> editor;
    std::shared_ptr<CustomDeckData> deck = std::make_shared<CustomDeckData>(std::make_shared<DeckConfig>());
    Ref<UIDeckIcon> tile;
    std::vector<std::vector<std::string>> saves;
};

TEST_F(EditorTest, EveryWayOfHandingInACardAddsItTrimmedAndTheDeckIsSavedOnce) {
    Open({"Big Ben"});
    EXPECT_EQ(Count(), "1");

    Write("  Owl  ");
    Pull(Writing(), -200);  // pushed back
    StepSeconds(0.5f);
    EXPECT_EQ(Count(), "2");

    Write("Fox");
    Input::FeedKeyDown(Key::Return);
    Input::FeedKeyUp(Key::Return);
    StepSeconds(0.5f);

    Write("Ñandú 🦤");
    // The sibling is the second writing card; pulling it up hands in the one underneath.
    Pull(Writing()->sibling, 200);  // the next blank card pulled over it
    StepSeconds(0.5f);
    EXPECT_EQ(Count(), "4");

    Pull(Writing(), -200);  // back with nothing on it
    StepSeconds(0.5f);
    Write("\u00A0\u3000 ");  // the blanks of every script are blanks
    Pull(Writing(), -200);
    StepSeconds(0.5f);
    EXPECT_EQ(Count(), "4");
    Write("Emu");
    Pull(Writing(), -200);
    editor->CloseEditMode();  // while it glides back
    StepSeconds(1);
    // One inner list means one save for the whole session, although five cards were handed in or
    // already there.
    EXPECT_THAT(saves, ElementsAre(ElementsAre("Big Ben", "Owl", "Fox", "Ñandú 🦤", "Emu")));
    EXPECT_FALSE(editor->buildYourOwnDeckCard->Owner()->IsActiveSelf());
}

TEST_F(EditorTest, ClosingWithACardStillUpKeepsItAndClosingUntouchedSavesNothing) {
    Open({});
    editor->CloseEditMode();
    StepSeconds(1);
    EXPECT_TRUE(saves.empty());

    Open({});
    Write("Cat");
    // The event must close the editor just as the direct call does, and the card still up is taken
    // in first.
    dispatcher->Dispatch(DeckEvent(DeckEvent::END_CUSTOM_DECK_BUILD_CARDS));
    StepSeconds(1);
    EXPECT_THAT(saves, ElementsAre(ElementsAre("Cat")));
}

TEST_F(EditorTest, ASwipeAcrossMostOfARowStrikesItOut) {
    Open({"Owl"});
    // The container's offset of 200 plus the first slot's 250 gives the centre of the top row.
    const Vec2 row = middle + Vec2(0, 200 + 250);
    for (const auto& [share, erased] : {std::pair{0.4f, false}, {0.6f, true}}) {
        Down(row + Vec2(299, 0));
        // The swipe starts one unit inside the right edge of a row 600 wide. A share of 0.4 covers
        // 240 units and leaves the row, so the same row can take the second swipe of 360 units,
        // which erases it.
        for (const float part : {0.25f, 0.5f, 1.0f}) Move(row + Vec2(299 - 600 * share * part, 0));
        Up(row + Vec2(299 - 600 * share, 0));
        EXPECT_EQ(Count(), erased ? "0" : "1") << share;
    }
    editor->CloseEditMode();
    StepSeconds(1);
    // One save of an empty deck, unlike the untouched editor, which saves nothing.
    EXPECT_THAT(saves, ElementsAre(testing::IsEmpty()));
}

TEST_F(EditorTest, InADeckPlayedInOrderALongPressLiftsARowAndItPushesTheOthersAside) {
    Open({"A", "B", "C"}, true);
    const Vec2 first = middle + Vec2(0, 200 + 250);
    Down(first);
    StepSeconds(0.6f);
    EXPECT_EQ(editor->Rows()[0]->CurrentDragState(), UICustomCardPreview::DragState::Drag);
    // Four moves of 30 units make 120, more than one row of 100 but less than two, so A passes B
    // and stops before C.
    for (int step = 1; step <= 4; ++step) Move(first - Vec2(0, 30.0f * static_cast<float>(step)));
    Up(first - Vec2(0, 120));
    StepSeconds(1);
    editor->CloseEditMode();
    StepSeconds(1);
    EXPECT_THAT(saves, ElementsAre(ElementsAre("B", "A", "C")));
}

TEST_F(EditorTest, ClosingWhileARowIsLiftedLosesNoCard) {
    Open({"A", "B", "C"}, true);
    const Vec2 first = middle + Vec2(0, 200 + 250);
    Down(first);
    StepSeconds(0.6f);
    Move(first - Vec2(0, 40));
    Move(first - Vec2(0, 80));
    editor->CloseEditMode();
    StepSeconds(1);
    ASSERT_EQ(saves.size(), 1u);
    // The order is left open, as the row is dropped between places; what counts is that the lifted
    // card is still among the saved ones.
    EXPECT_THAT(saves[0], testing::UnorderedElementsAre("A", "B", "C"));
    Up(first - Vec2(0, 80));
}

TEST_F(EditorTest, ADeckNotPlayedInOrderNeverLiftsARow) {
    Open({"A", "B"});
    const Vec2 first = middle + Vec2(0, 200 + 250);
    Down(first);
    StepSeconds(1);
    // Twice the waiting time has passed, so the state is down to the deck's setting and not to a
    // press that was too short.
    EXPECT_EQ(editor->Rows()[0]->CurrentDragState(), UICustomCardPreview::DragState::Unset);
    Up(first);
}

TEST_F(EditorTest, OpensForACardWhoseTileWentWithARebuildOfTheMenu) {
    deck->customDeckSerializedData.cards.emplace_back("Owl");
    tile->Owner()->Destroy();
    // Lets the destruction take effect before the event goes out. The opening helper can't be used
    // here, because it sends the tile.
    StepFrames();
    // As the card sends it once its tile is gone.
    dispatcher->Dispatch(DeckEvent(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS, std::shared_ptr<DeckData>(deck)));
    StepSeconds(0.5f);
    EXPECT_EQ(Count(), "1");
    EXPECT_TRUE(editor->buildYourOwnDeckCard->Owner()->IsActiveSelf());
}

}  // namespace
