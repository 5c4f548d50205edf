/*
 * Plays the two event games, the plain progress game and the treasure hunt, against a real board
 * section, stored player data and the shared dispatcher. Board and manager are built first;
 * loading the board's assets then shows the stored state, and gameplay events move it on. Pictures
 * of different widths stand for the steps, so a test reads the board's state from the width of its
 * sprite. Opened decks are recorded from the event that a tap on the button sends. The treasure
 * hunt adds word lists for each deck and a stored record of the words already collected.
 */
#include "content/config/config_node.h"
#include "content/config/content_items_config.h"
#include "content/config/deck_extensions_config.h"
#include "content/decks/deck_data.h"
#include "content/decks/event_game_deck_details.h"
#include "content/images/animated_texture.h"
#include "content/images/apng_utils.h"
#include "engine/storage/picture.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "menu/event_games/treasure_hunt_manager.h"
#include "menu/layout/event_sections.h"
#include "menu/tiles/ui_deck_icon.h"
#include "sections_fixture.h"

using namespace Brisko;
using testing::ElementsAre;
using State = EventGameManager::State;

namespace {

/// Pictures told apart by their width.
std::shared_ptr<AnimatedTexture> Picture(int width) {
    // The function shares its name with the class. Before :: the language looks for types and
    // namespaces alone, so Picture::Transparent still means the class.
    return APNGUtils::CreateAnimatedTexture(EncodePng(Picture::Transparent(width, 10)), "step");
}

class EventGamesTest : public Testing::SectionsTest {
protected:
    EventGamesTest() {
        item->Name = "spring-hunt";
        item->EventDecks = {"Trending", "Animals"};
        item->EventWords = {"Sun"};
        item->BonusDeckName = "Prize";
        item->PlayDeckName = "Animals";
        item->BuyButtonImage = Picture(90);
        item->PlayButtonImage = Picture(80);
        // The progress images are optional and must be created before the reference below is
        // taken.
        item->ProgressImages.emplace();
        auto& steps = *item->ProgressImages;
        int width = 10;
        // Widths run from 10 to 16 in this order: the five steps get 10 to 14, the redeemable
        // board 15 and the redeemed one 16.
        for (auto* step : {&steps.Image0, &steps.Image1, &steps.Image2, &steps.Image3, &steps.Image4,
                           &steps.CanRedeemImage, &steps.RedeemedImage}) {
            *step = Picture(width++);
        }
        // Records the id exactly as the event carries it: the prize arrives with its full deck id,
        // the deck to play with its short one.
        dispatcher->Register(ProgressGameEvent::OPEN_EVENT_DECK,
                             Unowned([this](ProgressGameEvent& event) { opened.push_back(event.ShortDeckID); }));
    }

    // Returns a board that is initialised but has no pictures yet. Callers create the manager next
    // and call GetAssets after it.
    Ref<ProgressGameSection> Board() {
        const auto root = Box(canvas, {720, 600});
        root->SetActive(false);
        auto section = root->Add<ProgressGameSection>();
        section->eventBoardImage = Box(root, {600, 400})->Get<Image>();
        section->eventButtonImage = Box(root, {300, 100})->Get<Image>();
        section->eventButton = section->eventButtonImage->Owner()->Add<Button>();
        section->verticalLayoutGroup = root->Add<VerticalLayoutGroup>();
        root->SetActive(true);
        section->Init(ComponentsProvider::Shared(), item);
        return section;
    }

    Ref<UIDeckIcon> Tile(const std::string& shortId, bool inMyDecks = true) {
        auto deck = std::make_shared<DeckData>();
        deck->shortDeckId = shortId;
        deck->deckId = "com.nq.Dovia.Brisko.Deck." + shortId;
        // The fixture keeps an owner of its own, so the deck outlives its tile if need be.
        decks.push_back(deck);
        auto tile = SceneObject::Create(shortId, canvas)->Add<UIDeckIcon>();
        tile->deckData = deck;
        tile->isMyDecks = inMyDecks;
        return tile;
    }

    /// The board's picture, by its width.
    static int BoardStep(const Ref<ProgressGameSection>& board) {
        // Takes the base width of 10 off again: 10 is the empty board, 15 gives 5 for the
        // redeemable prize and 16 gives 6 for the redeemed one.
        return static_cast<int>(board->eventBoardImage->sprite->rect.width) - 10;
    }
    // 0 stands for a hidden button; otherwise 80 is the play picture and 90 the buy picture.
    static int ButtonWidth(const Ref<ProgressGameSection>& board) {
        const auto& image = board->eventButtonImage;
        return image->Owner()->IsActiveSelf() ? static_cast<int>(image->sprite->rect.width) : 0;
    }

    void Show(const std::string& deck, const std::string& card) {
        dispatcher->Dispatch(ProgressGameEvent(ProgressGameEvent::EVENT_CARD_SHOWN, deck, card));
    }
    void Answer(const char* eventName) { dispatcher->Dispatch(GameplayEvent(eventName)); }

    ContentItem item = std::make_shared<ContentItemsConfigItem>();
    std::vector<std::shared_ptr<DeckData>> decks;
    std::vector<std::string> opened;
};

TEST_F(EventGamesTest, FiveShownCardsFillTheBoardAndOpenThePrizeWhichIsTakenOnce) {
    auto board = Board();
    auto game = std::make_shared<ProgressGameManager>(board, item, dispatcher, localData);
    board->GetAssets();
    EXPECT_EQ(BoardStep(board), 0);
    // The same card counts each time it is shown; the plain game doesn't ask for different words.
    for (int i = 0; i < 5; ++i) Show("Animals", "Sun");
    EXPECT_EQ(BoardStep(board), 5);
    EXPECT_EQ(ButtonWidth(board), 90);
    // A sixth card is still counted, as the stored 6 below shows, but must not push the state past
    // the open prize.
    Show("Animals", "Sun");
    EXPECT_EQ(game->CurrentState(), State::CAN_REDEEM_PRIZE);

    // The prize deck is not there yet: the tap opens nothing for good.
    board->OnEventButtonClicked();
    EXPECT_EQ(game->CurrentState(), State::CAN_REDEEM_PRIZE);
    EXPECT_EQ(localData->GetProgressGameState(item->Name), static_cast<int>(State::CAN_REDEEM_PRIZE));
    EXPECT_EQ(localData->GetProgressGameCardsShowed(item->Name), 6);
}

TEST_F(EventGamesTest, TheStoredBoardComesBackAndThePrizeIsRedeemed) {
    localData->SaveProgressGameState(item->Name, static_cast<int>(State::CAN_REDEEM_PRIZE));
    localData->SaveProgresGameCardsShowed(item->Name, 5);
    auto prize = std::make_shared<DeckData>();
    prize->deckId = "com.nq.Dovia.Brisko.Deck.Prize";
    // The prize deck is in the game data and marked as loaded, which the previous test leaves out;
    // here the tap can go through.
    prize->isSuccessfullyLoaded = true;
    gameData->AddData(prize);

    auto board = Board();
    auto game = std::make_shared<ProgressGameManager>(board, item, dispatcher, localData);
    board->GetAssets();
    EXPECT_EQ(BoardStep(board), 5);
    board->OnEventButtonClicked();
    EXPECT_THAT(opened, ElementsAre("com.nq.Dovia.Brisko.Deck.Prize"));
    EXPECT_EQ(game->CurrentState(), State::PRIZE_REDEEMED);
    EXPECT_EQ(BoardStep(board), 6);
    EXPECT_EQ(ButtonWidth(board), 0);
    EXPECT_EQ(localData->GetProgressGameState(item->Name), static_cast<int>(State::PRIZE_REDEEMED));
    // A second tap on the hidden button's handler must not open the prize again.
    board->OnEventButtonClicked();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(EventGamesTest, AStartedGameWithoutCountsKeepsTheEmptyBoardAndPlaysItsDeck) {
    // State and count are stored under separate calls, so one can be there without the other; a
    // missing count leaves the board at step 0.
    localData->SaveProgressGameState(item->Name, static_cast<int>(State::IN_PROGRESS));
    auto board = Board();
    auto game = std::make_shared<ProgressGameManager>(board, item, dispatcher, localData);
    board->GetAssets();
    EXPECT_EQ(BoardStep(board), 0);
    EXPECT_EQ(ButtonWidth(board), 80);
    board->OnEventButtonClicked();
    EXPECT_THAT(opened, ElementsAre("Animals"));
}

// Adds two decks with words of their own. Trending is among the player's decks and Animals isn't,
// which decides what the button opens.
class TreasureHuntTest : public EventGamesTest {
protected:
    TreasureHuntTest() {
        item->RemoveEventWordsAfterSuccessfulGuess = true;
        // Base class and member initialisers have run by now, so the config object exists and both
        // tiles are in place before any words are read.
        extensions->Read(ConfigNode::Parse(R"({"items": {"Trending": {"event-words": ["Owl", "Fox"]},
                                                          "Animals": {"event-words": ["Owl"]}}})"));
    }

    // The manager comes before the assets, and the decks are handed over last. The three frames
    // give the handover time to finish before words are compared.
    std::shared_ptr<TreasureHuntManager> Hunt(const Ref<ProgressGameSection>& board) {
        auto hunt = std::make_shared<TreasureHuntManager>(extensions, board, item, dispatcher, localData);
        board->GetAssets();
        hunt->DownloadDeckAssetsAndSetAsEventParticipant({trending, animals});
        StepFrames(3);
        return hunt;
    }
    // A deck without event details counts as one without words, so a test that must tell the two
    // apart looks at the details itself.
    static std::vector<std::string> WordsOf(const Ref<UIDeckIcon>& tile) {
        return tile->deckData->progressGameDetails ? tile->deckData->progressGameDetails->EventWords
                                                   : std::vector<std::string>{};
    }

    std::shared_ptr<DeckExtensionsConfig> extensions = std::make_shared<DeckExtensionsConfig>();
    Ref<UIDeckIcon> trending = Tile("Trending");
    Ref<UIDeckIcon> animals = Tile("Animals", false);
};

TEST_F(TreasureHuntTest, AWordIsCollectedOnceByGuessingItAndLeavesEveryDeck) {
    localData->SaveTreasureHuntCollectedCards(item->Name, R"({"Trending": ["Owl"]})");
    const auto board = Board();
    const auto hunt = Hunt(board);
    // Collected words are held per deck: Owl is gone from Trending but stays in Animals, where
    // nobody has guessed it.
    EXPECT_THAT(WordsOf(trending), ElementsAre("Fox"));
    EXPECT_THAT(WordsOf(animals), ElementsAre("Owl"));  // collected from another deck

    Answer(GameplayEvent::PASSWORD_CORRECT);  // no event card on screen
    Show("Trending", "Fox");
    // Passing a card takes it out of play, so the correct answer after it belongs to no event
    // card. The count also stays at 0 with Owl already stored, because words and count are kept
    // apart.
    Answer(GameplayEvent::PASSWORD_PASSED);
    Answer(GameplayEvent::PASSWORD_CORRECT);
    EXPECT_EQ(hunt->EventCardShowed(), 0);

    Show("Trending", "Fox");
    Answer(GameplayEvent::PASSWORD_CORRECT);
    Show("Trending", "Fox");  // the word came back
    Answer(GameplayEvent::PASSWORD_CORRECT);
    EXPECT_EQ(hunt->EventCardShowed(), 1);
    EXPECT_EQ(BoardStep(board), 1);
    EXPECT_THAT(WordsOf(trending), testing::IsEmpty());
    Show("Animals", "Owl");
    Answer(GameplayEvent::PASSWORD_CORRECT);
    EXPECT_THAT(WordsOf(animals), testing::IsEmpty());
    // The words collected earlier stay in front and new ones are added behind them, deck by deck.
    EXPECT_EQ(localData->GetTreasureHuntCollectedCards(item->Name), R"({"Trending":["Owl","Fox"],"Animals":["Owl"]})");

    // With no words left anywhere, the button still falls back to the player's own event deck
    // instead of doing nothing.
    board->OnEventButtonClicked();  // no deck of the player's has words left
    EXPECT_THAT(opened, ElementsAre("Trending"));
}

TEST_F(TreasureHuntTest, ACardLeftOnScreenAtRoundEndIsNotCollectedByTheNextRound) {
    const auto board = Board();
    const auto hunt = Hunt(board);
    // Both ways of starting a round must forget the card on screen; otherwise the correct answer
    // would count Owl.
    for (const char* start : {GameplayEvent::INIT_GAMEPLAY, GameplayEvent::RESTART_LEVEL}) {
        Show("Trending", "Owl");
        Answer(start);
        Answer(GameplayEvent::PASSWORD_CORRECT);
    }
    EXPECT_EQ(hunt->EventCardShowed(), 0);
    board->OnEventButtonClicked();
    EXPECT_THAT(opened, ElementsAre("Trending"));  // the only participant in the player's decks
}

TEST_F(TreasureHuntTest, MissingOrDamagedDataMeansNoWordsRatherThanAFault) {
    localData->SaveTreasureHuntCollectedCards(item->Name, "{not json");
    const auto board = Board();
    // Built by hand because the helper passes the fixture's word config, and this case needs none
    // at all.
    auto hunt = std::make_shared<TreasureHuntManager>(nullptr, board, item, dispatcher, localData);
    board->GetAssets();
    hunt->DownloadDeckAssetsAndSetAsEventParticipant({trending, animals});
    StepFrames(3);
    EXPECT_FALSE(trending->deckData->progressGameDetails);
    // Taking the one warning expected for the unreadable record also shows that the missing config
    // adds no second one.
    EXPECT_EQ(log.Take(LogKind::Warning).size(), 1u);
    Show("Trending", "Owl");
    Answer(GameplayEvent::PASSWORD_CORRECT);
    EXPECT_EQ(hunt->EventCardShowed(), 1);  // a guessed word still counts, though no deck hides it
}

}  // namespace
