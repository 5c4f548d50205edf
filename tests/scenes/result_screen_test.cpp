/*
 * Plays scripted rounds of a player-made deck and checks the result screen that follows: wrapped
 * rows, the replay's place, the fades, the sheet's height and the limits on huge texts. A shared
 * fixture goes from first launch to the menu, fills the deck, plays a filmed round and keeps two
 * measurements of the film's card, after which a test looks up the screen's components in the
 * world. Words and title are fixture fields that the round reads as it starts, so a test changes
 * them before playing. The last test checks the name given to a shared film and needs no world.
 */
#include <limits>
#include <sstream>

#include "content/decks/custom_deck_data.h"
#include "content/decks/game_data.h"
#include "engine/base/setting.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "gameplay/gameplay_recorder.h"
#include "gameplay/ui_card.h"
#include "gameplay/ui_result_screen.h"
#include "menu/tiles/ui_deck_icon.h"
#include "product/components_provider.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

constexpr const char* longCard = "A very long part word that wraps around twice";

/// A filmed round of the player's first own deck, whose cards are a long phrase and a long word.
class ResultScreenTest : public Testing::WorldTest {
protected:
    // The film has to be chosen before a script reaches the camera. The body runs once the members
    // are built, and no script has been played by then.
    ResultScreenTest() { Settings::Set("camera", std::string(BRISKO_TEST_SOURCES "/scenarios/sections_camera.mp4")); }

    /// A fresh install at rest on its menu, the player's first own deck holding these cards, dealt in order.
    std::shared_ptr<CustomDeckData> ToTheMenuWithAnOwnDeckOf(const std::vector<std::string>& texts) {
        player.Play(Testing::firstLaunchToMenu);
        // The lookup comes after the script, once the menu is up. The cast gives null if the deck
        // is absent or of another type, and callers turn that into a fatal assertion.
        const auto deck = std::dynamic_pointer_cast<CustomDeckData>(
            ComponentsProvider::Shared()->Get<GameData>()->GetDeckData("com.nq.Dovia.Brisko.Deck.BuildYourOwn01"));
        if (!deck) return nullptr;
        // Without a fixed order the first card could be any of the words, and the filmed round
        // compares what it sees with cards[0].
        deck->playInOrder = true;
        // The words are appended to what the deck holds, so a test that expects as many rows as
        // words relies on the deck starting out empty.
        for (const auto& text : texts) deck->customDeckSerializedData.cards.emplace_back(text);
        return deck;
    }

    // Leaves the film card's measurements in filmedLines and filmedRoom. A failed ASSERT in here
    // ends only this method, which is why callers check HasFailure() straight afterwards.
    void PlayAFilmedRound() {
        const auto deck = ToTheMenuWithAnOwnDeckOf(cards);
        ASSERT_TRUE(deck);
        // An empty title leaves the deck with the one it has.
        if (!title.empty()) deck->SetCustomTitle(title);
        // The script stops early in the round, while the first card is still up, because that card
        // is measured before any tilt replaces it.
        player.Play(std::string(Testing::menuToTheFirstOwnDeck) + R"(tap "PlayDeck"
wait-event PLAY_DECK 3
wait "Instant replays!" 3
tap "Allow the camera"
wait "Don't allow" 2
tap "Allow"
wait "Place on Forehead" 4
step 0.5
tilt forehead
wait-event START_GAMEPLAY_TIME 6
step 1
)");
        // The film's small card, while it shows the long phrase.
        const auto recorder = world->FindComponent<GameplayRecorder>();
        ASSERT_TRUE(recorder && recorder->regularCard && recorder->regularCard->cardText);
        const Text& filmed = *recorder->regularCard->cardText;
        // The measurements mean something only if the small card shows the first word, so another
        // text ends the round here.
        ASSERT_EQ(filmed.text, cards[0]);
        // Both heights are stored as plain numbers because the round goes on and the card changes.
        // Three lines of 20, for example, need 60, which the tests compare with the room kept
        // below.
        filmedLines = static_cast<float>(filmed.LineCount()) * filmed.LineHeight();
        filmedRoom = filmed.Owner()->Size().y;
        // Two words are answered with a tilt down, each followed by a return to the forehead, and
        // a third is left on show until time runs out.
        player.Play(R"(tilt down
step 1
tilt forehead
step 1
tilt down
step 1
tilt forehead
wait "TIME'S UP!" 65
wait-event SHOW_FOR_RESULT_SCREEN_COMPLETE 6
step 3
)");
    }

    /// The lines of a text take no more height than its rectangle has, and the rectangle lies inside `outer`.
    static void ExpectInside(const Text& text, const Rect& outer) {
        const Rect own = text.Owner()->WorldBounds();
        // One unit of slack absorbs rounding, here and at the edges: lines needing 101 pass in a
        // rectangle 100 high, while 102 fail.
        EXPECT_LE(static_cast<float>(text.LineCount()) * text.LineHeight(), text.Owner()->Size().y + 1);
        EXPECT_GE(own.Min().x, outer.Min().x - 1);
        EXPECT_GE(own.Min().y, outer.Min().y - 1);
        EXPECT_LE(own.Max().x, outer.Max().x + 1);
        EXPECT_LE(own.Max().y, outer.Max().y + 1);
    }

    // The order matters: the first entry is the one measured on the film, so the long phrase has
    // to lead.
    std::vector<std::string> cards{longCard, "Supercalifragilisticexpialidocious", "Owl"};
    std::string title;
    // Declared before the player, which is built with it. Members are built in this order and
    // destroyed in reverse, so the stream outlives the player.
    std::ostringstream output;
    Testing::GamePlayer player{output};
    float filmedLines = 0;
    float filmedRoom = 0;
};

TEST_F(ResultScreenTest, AFilmedRoundsLongWordsWrapTheReplayIsInSightAndReturnPlaysAgain) {
    PlayAFilmedRound();
    ASSERT_FALSE(HasFailure());
    EXPECT_LE(filmedLines, filmedRoom + 1) << "the film's card holds every line of the phrase";

    const auto screen = world->FindComponent<UIResultScreen>();
    ASSERT_TRUE(screen && screen->scrollRect);
    const Rect view = screen->scrollRect->Owner()->WorldBounds();
    int rows = 0;
    for (const auto& row : world->FindComponents<UITextResultEntry>()) {
        // Other words may fit on one line, so only rows with the long phrase are judged. The count
        // makes sure that at least one was.
        if (row->textField->text != longCard) continue;
        ++rows;
        EXPECT_GT(row->textField->LineCount(), 1) << "wrapped";
        EXPECT_GE(row->textField->FittedFontSize(), 30) << "not shrunk";
        EXPECT_GE(row->Owner()->Size().y, static_cast<float>(row->textField->LineCount()) * 40) << "its row grew";
    }
    EXPECT_GE(rows, 1);

    const auto replay = world->FindComponent<UIReplayPreview>();
    ASSERT_TRUE(replay);
    const Rect block = replay->Owner()->WorldBounds();
    // World y grows upwards, so Min is the lower edge and Max the upper one.
    EXPECT_GE(block.Min().y, view.Min().y - 1) << "the whole replay is in sight";
    EXPECT_LE(block.Max().y, view.Max().y + 1);
    // The size check is fatal because both entries are indexed next. Entry 0 is the fade at the
    // top of the list and entry 1 the one at its end.
    ASSERT_EQ(screen->listFades.size(), 2u);
    EXPECT_FALSE(screen->listFades[1]->Owner()->IsActiveSelf()) << "nothing lies beyond the end, so no fade hides it";
    EXPECT_TRUE(screen->listFades[0]->Owner()->IsActiveSelf()) << "the first words lie above";

    const auto restarts = [this] { return Testing::Occurrences(output.str(), " event RESTART_LEVEL"); };
    // The output holds everything logged since launch, so the test compares counts from before and
    // after the key instead of expecting exactly one.
    const int before = restarts();
    player.Play("wait \"or press Return\" 1\nkey return\nstep 2\n");
    EXPECT_EQ(restarts(), before + 1) << "Return plays again";
}

TEST_F(ResultScreenTest, AShortRoundsWordsAndItsReplayAllShowWithNoWordUnderAFade) {
    cards = {"Bat", "Owl", "Spider"};
    PlayAFilmedRound();
    ASSERT_FALSE(HasFailure());

    const auto screen = world->FindComponent<UIResultScreen>();
    ASSERT_TRUE(screen && screen->scrollRect);
    const Rect view = screen->scrollRect->Owner()->WorldBounds();
    const auto rows = world->FindComponents<UITextResultEntry>();
    // The word still on show when time ran out was never answered, yet it gets a row like the
    // other two.
    EXPECT_EQ(rows.size(), cards.size());
    for (const auto& row : rows) {
        const Rect bounds = row->Owner()->WorldBounds();
        EXPECT_GE(bounds.Min().y, view.Min().y - 1) << row->textField->text;
        EXPECT_LE(bounds.Max().y, view.Max().y + 1) << row->textField->text;
    }
    const auto replay = world->FindComponent<UIReplayPreview>();
    ASSERT_TRUE(replay);
    EXPECT_GE(replay->Owner()->WorldBounds().Min().y, view.Min().y - 1);
    ASSERT_EQ(screen->listFades.size(), 2u);
    EXPECT_FALSE(screen->listFades[0]->Owner()->IsActiveSelf() || screen->listFades[1]->Owner()->IsActiveSelf());
}

TEST_F(ResultScreenTest, TextsOfNineThousandCharactersStayInsideTheirCards) {
    // The huge word stands first, so the round's check against cards[0] also shows that the film's
    // card keeps the whole text.
    const std::string huge(9000, 'W');
    cards = {huge, "Owl", huge};
    title = "Our " + huge;
    PlayAFilmedRound();
    ASSERT_FALSE(HasFailure());
    EXPECT_LE(filmedLines, filmedRoom + 1) << "the film's card";

    const auto screen = world->FindComponent<UIResultScreen>();
    ASSERT_TRUE(screen && screen->deckTitle);
    const Rect sheet = screen->deckTitle->Owner()->Parent()->WorldBounds();
    // The stored title keeps all its characters, so staying inside the sheet must come from how
    // the text is laid out, not from a shortened string.
    EXPECT_THAT(screen->deckTitle->text, testing::HasSubstr(huge));
    ExpectInside(*screen->deckTitle, sheet);
    for (const auto& row : world->FindComponents<UITextResultEntry>()) {
        EXPECT_LT(row->Owner()->Size().y, 400) << "a row leaves room for the rest of the list";
        ExpectInside(*row->textField, row->Owner()->WorldBounds());
    }

    // Back in the menu, the deck's tile and its card.
    player.Play("key escape\nwait-event BACK_TO_MAIN_MENU 3\nwait \"Your decks\" 8\nstep 1\n");
    int tiles = 0;
    for (const auto& tile : world->FindComponents<UIDeckIcon>()) {
        // The null check comes first because the id is read through deckData.
        if (!tile->deckData || tile->deckData->deckId != "com.nq.Dovia.Brisko.Deck.BuildYourOwn01") continue;
        ++tiles;
        ExpectInside(*tile->coverCustomTitleText, tile->Owner()->WorldBounds());
    }
    EXPECT_GE(tiles, 1);
}

TEST_F(ResultScreenTest, WithNoCameraAShortRoundsSheetClosesUpUnderItsLastWord) {
    // Replaces the film set by the fixture. The round is scripted here because PlayAFilmedRound
    // walks through the camera prompts and needs a recorder's card.
    Settings::Set("camera", std::string("none"));
    ASSERT_TRUE(ToTheMenuWithAnOwnDeckOf({"Bat", "Owl", "Spider"}));
    player.Play(std::string(Testing::menuToTheFirstOwnDeck) + R"(tap "PlayDeck"
wait-event PLAY_DECK 3
wait "Place on Forehead" 4
step 0.5
tilt forehead
wait-event START_GAMEPLAY_TIME 6
step 1
tilt down
step 1
tilt forehead
step 1
tilt up
step 1
tilt forehead
wait "TIME'S UP!" 65
wait-event SHOW_FOR_RESULT_SCREEN_COMPLETE 6
step 3
)");
    const auto screen = world->FindComponent<UIResultScreen>();
    ASSERT_TRUE(screen && screen->scrollRect && screen->deckTitle);
    EXPECT_FALSE(world->FindComponent<UIReplayPreview>()) << "nothing to film with";
    const auto rows = world->FindComponents<UITextResultEntry>();
    ASSERT_EQ(rows.size(), 3u);
    const SceneObject& sheet = *screen->deckTitle->Owner()->Parent();
    // Starting from infinity lets the first row set the value, whatever its position.
    float lowest = std::numeric_limits<float>::infinity();
    for (const auto& row : rows) lowest = std::min(lowest, row->Owner()->WorldBounds().Min().y);
    // One row is the yardstick for the margin: with rows 90 high, a gap of 89 below the last word
    // passes and one of 90 fails. The fatal count above guarantees that front() exists.
    const float rowHeight = rows.front()->Owner()->WorldBounds().height;
    // No empty half of a sheet: it ends a margin below its last word, with all of them in sight.
    EXPECT_LT(lowest - sheet.WorldBounds().Min().y, rowHeight) << "empty sheet under the last word";
    EXPECT_GE(lowest, screen->scrollRect->Owner()->WorldBounds().Min().y - 1) << "the last word in sight";
    EXPECT_GE(sheet.WorldBounds().Max().y, screen->deckTitle->Owner()->WorldBounds().Max().y) << "its top stays";
}

TEST(SharedFilmNameTest, NamesTheDeckCutShortAndTheMinuteItWasShared) {
    const DateTime when(2026, 12, 29, 19, 5, 42);
    // The minute 5 is padded to 05 and the 42 seconds are dropped.
    EXPECT_EQ(SharedFilmName("Party Night", when), "Party Night 2026-12-29 19-05");
    // Of 9000 characters the first 40 are kept, and the time follows uncut.
    EXPECT_EQ(SharedFilmName(std::string(9000, 'x'), when), std::string(40, 'x') + " 2026-12-29 19-05");
    // A title of nothing but a space gives no usable name, so the game's own name takes its place.
    EXPECT_EQ(SharedFilmName(" ", when), "Brisko 2026-12-29 19-05");
}

}  // namespace
