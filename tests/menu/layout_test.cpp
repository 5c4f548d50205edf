/*
 * Builds the main menu from small JSON configs and checks which sections, tiles and events come
 * out. A config has to be set before the menu is built; the sections then load on later frames, so
 * the tests step a few frames before they look for MAINMENU_READY. Later tests drive the finished
 * layout through events: links, rounds that begin, the return to the menu and dates that run out.
 * Rebuilding goes through ReinitSections followed by InitDecks, which replaces the tiles and
 * leaves old handles empty.
 */
#include "engine/ui/button.h"
#include "menu/footer/footer_section.h"
#include "menu/footer/ui_bottom_card.h"
#include "menu_fixture.h"

using namespace Brisko;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using LayoutTest = Testing::MenuTest;

/// Stands for a section with nothing to download: it is ready while the layout is still being built.
class InstantSection final : public UISection {
public:
    bool Setup(const SectionContext& context) override {
        UISection::Setup(context);
        // Reports itself loaded from inside Setup, at a point where the sections that follow it
        // have not been created yet.
        OnLoaded();
        return true;
    }
};

TEST_F(LayoutTest, TheMenuIsReadyOnceWithProgressFromNoneToAllAndSkipsWhatItCannotBuild) {
    // Three kinds of entry meet here: an effect, which is no section at all; a type the layout
    // cannot build, which is logged and replaced by its alternate; and that alternate, an ordinary
    // shelf.
    UseConfig(R"({
        "index": {"default": [
            {"name": "confetti", "type": "static"},
            {"name": "control", "type": "static", "alternates": [{"name": "my-decks", "type": "static"}]}
        ]},
        "items": {
            "confetti": {"content-type": "particle-effect"},
            "control": {"content-type": "shareplay-control"},
            "my-decks": {"content-type": "my-decks"}
        }})");
    BuildMenu({Deck("Animals"), Deck("Food")});
    EXPECT_THAT(Named(TakeEvents(), "MAINMENU"), IsEmpty()) << "the sections load one frame later";
    EXPECT_THAT(log.Take(Engine::LogKind::Error),
                ElementsAre("Unsupported contentItem type 'LIVE_SHARE_CONTROL' found while creating layout"));

    std::vector<float> progress;
    // Registered after the build but before the first frame is stepped, which is early enough to
    // catch the opening report of 0.
    dispatcher->Register(LoadingEvent::LAYOUT_PROGRESS, Engine::Unowned([&](Event& event) {
                             progress.push_back(dynamic_cast<LoadingEvent&>(event).progress);
                         }));
    StepFrames(2);
    EXPECT_THAT(progress, ElementsAre(0.0f, 1.0f));
    EXPECT_THAT(Named(TakeEvents(), "MAINMENU"), ElementsAre("MAINMENU_READY"));
    ASSERT_EQ(layout->Sections().size(), 2u)
        << "the player's shelf, which took the control's place, and the hidden one";
    EXPECT_EQ(layout->Sections()[0]->Owner()->Name(), "MyDecksSection");
    EXPECT_EQ(layout->Sections()[1]->Owner()->Name(), "HiddenDeckSection");
    EXPECT_EQ(layout->DeckIcons().size(), 2u);
    EXPECT_TRUE(gameData->contentItemsConfig->FindItem("confetti")->IsValid(Engine::DateTime::Now()))
        << "an effect is not the layout's to mark";

    // A rebuild loads the sections again, yet MAINMENU_READY is not repeated, so whoever waits for
    // it is called once.
    layout->ReinitSections();
    layout->InitDecks({Deck("Animals")}, {}, {});
    StepFrames(2);
    EXPECT_THAT(Named(TakeEvents(), "MAINMENU"), IsEmpty()) << "completion is told once";
    EXPECT_EQ(layout->DeckIcons().size(), 1u);
}

TEST_F(LayoutTest, ASectionReadyWhileTheLayoutIsBuiltDoesNotAnnounceAnUnfinishedMenu) {
    // The order matters: the instant section comes first, so it is ready while my-decks is still
    // to be built. A layout that counted only the sections made so far would announce the menu at
    // that moment.
    UseConfig(R"({
        "index": {"default": [{"name": "cards", "type": "static"}, {"name": "my-decks", "type": "static"}]},
        "items": {"cards": {"content-type": "weekly-specials"}, "my-decks": {"content-type": "my-decks"}}})");
    layout->sectionPrefabs[MenuContentType::WEEKLY_SPECIALS] = Template<UISection>([](const Ref<SceneObject>& parent) {
        return Box(parent, {720, 300})->Add<InstantSection>();
    });
    BuildMenu({Deck("Animals")});
    EXPECT_THAT(Named(TakeEvents(), "MAINMENU"), IsEmpty());
    StepFrames(2);
    EXPECT_THAT(Named(TakeEvents(), "MAINMENU"), ElementsAre("MAINMENU_READY"));
}

TEST_F(LayoutTest, AnEmptyConfigStillGivesAReadyMenu) {
    UseConfig("{}");
    BuildMenu({Deck("Animals")});
    StepFrames(2);
    EXPECT_THAT(Named(TakeEvents(), "MAINMENU"), ElementsAre("MAINMENU_READY"));
    // With no index there is nothing to build but the hidden shelf, which is added whatever the
    // config says, and that alone is enough to complete the menu.
    ASSERT_EQ(layout->Sections().size(), 1u);
    EXPECT_FALSE(layout->Sections()[0]->Owner()->IsActiveSelf()) << "the hidden shelf is never shown";
}

TEST_F(LayoutTest, ALinkOpensTheDeckOfItsOwnIdAndNeverAnotherThatEndsTheSame) {
    UseConfig(Testing::myDecksOnly);
    // BabyAnimals stands first, so a search that merely compared the end of the id would find the
    // wrong deck.
    BuildMenu({Deck("BabyAnimals"), Deck("Animals")});
    StepFrames(2);
    TakeEvents();

    const auto animals = layout->FindTile("Animals");
    ASSERT_TRUE(animals);
    EXPECT_EQ(animals->Deck()->shortDeckId, "Animals");
    EXPECT_EQ(layout->FindTile("decks.Animals"), animals) << "a longer part of the id still finds it";
    EXPECT_FALSE(layout->FindTile(""));
    // A match has to begin at a whole part of the id: "Animals" and "decks.Animals" do, while
    // "nimals" starts in the middle of a word.
    EXPECT_FALSE(layout->FindTile("nimals"));

    layout->OpenDeck("");
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_THAT(log.Take(Engine::LogKind::Error), testing::Contains("Deck icon not found for "));
    dispatcher->Dispatch(DeepLinkActionEvent(DeepLinkActionEvent::OPEN_DECK, "Animals"));
    // The first event is the link just dispatched; the second is the layout's answer to it, the
    // same selection that a tap would make.
    EXPECT_THAT(TakeEvents(), ElementsAre("OPEN_DECK", "DECK_SELECTED"));
}

TEST_F(LayoutTest, TheDeckLastPlayedStandsFirstOnceTheRoundBegins) {
    UseConfig(Testing::myDecksOnly);
    BuildMenu({Deck("Animals"), Deck("Food"), Deck("Space")});
    StepFrames(2);
    const auto& tiles = layout->DeckIcons();
    const auto space = tiles[2];
    const auto food = tiles[1];
    // Looks up the first slot anew on each call, since the order of the row's children is what
    // changes.
    const auto firstSlot = [&] { return space->deckContainer->Owner()->Parent()->Child(0); };

    // A start that never reaches the round leaves no move behind for the next one.
    dispatcher->Dispatch(DeckEvent(DeckEvent::PLAY_DECK, food));
    // The second PLAY_DECK replaces the first, so only Space is waiting to be moved. The row keeps
    // its order until INIT_GAMEPLAY.
    dispatcher->Dispatch(DeckEvent(DeckEvent::PLAY_DECK, space));
    EXPECT_NE(firstSlot(), space->deckContainer->Owner());
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::INIT_GAMEPLAY));
    EXPECT_EQ(firstSlot(), space->deckContainer->Owner());
    // Food is put first by hand, so a second INIT_GAMEPLAY would visibly bring Space back if the
    // pending move had not been cleared.
    food->deckContainer->Owner()->SetAsFirstSibling();
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::INIT_GAMEPLAY));
    EXPECT_EQ(firstSlot(), food->deckContainer->Owner()) << "the move is made once";
}

TEST_F(LayoutTest, TheOwnRowGlidesHomeFromWhereItStoodWhicheverShelfTheDeckCameFrom) {
    UseConfig(Testing::myDecksOnly);
    BuildMenu({Deck("Animals"), Deck("Food"), Deck("Space"), Deck("Music"), Deck("Sport"), Deck("Films")});
    StepFrames(2);
    const auto shelf = layout->Sections().front().As<MyDecksSection>();
    ASSERT_TRUE(shelf);
    shelf->scrollToStartDuration = 0.5f;
    const auto row = shelf->deckScrollList->scroll;
    row->content->SetSizeDelta({2000, 280});
    // A featured card's own tile, which stands on no shelf.
    const auto elsewhere = Tile(Box(canvas, {300, 300}));

    for (const auto& played : {layout->DeckIcons()[3], elsewhere}) {
        // PLAY_DECK notes where the row stands, here 0.5. The jump to 0 afterwards stands for the
        // row having lost its place, so the 0.5 read after SHOW_MAINMENU must come from that note.
        row->SetHorizontalNormalizedPosition(0.5f);
        dispatcher->Dispatch(DeckEvent(DeckEvent::PLAY_DECK, played));
        row->SetHorizontalNormalizedPosition(0);
        dispatcher->Dispatch(UIEvent(UIEvent::SHOW_MAINMENU));
        EXPECT_NEAR(row->NormalizedPosition().x, 0.5f, 0.01f) << "back where it stood";
        // Half of the 0.5 s glide. The wide bounds only ask that the row has left 0.5 and not yet
        // reached 0, whatever the easing; the next 0.5 s takes it past the end.
        StepSeconds(0.25f);
        EXPECT_GT(row->NormalizedPosition().x, 0.01f) << "on its way";
        EXPECT_LT(row->NormalizedPosition().x, 0.49f);
        StepSeconds(0.5f);
        EXPECT_NEAR(row->NormalizedPosition().x, 0, 0.001f) << "home";
    }
}

TEST_F(LayoutTest, ARebuildBeforeTheSectionsLoadedLeavesNoWorkOnDestroyedOnes) {
    UseConfig(Testing::myDecksOnly);
    BuildMenu({Deck("Animals"), Deck("Food")});
    const auto oldTile = layout->DeckIcons().front();
    // No frame has been stepped since the build, so the sections are still waiting to load when
    // the language changes and the rebuild destroys them. Work left over from either must not
    // touch the old tiles.
    dispatcher->Dispatch(LanguageEvent(LanguageEvent::LANGUAGE_CHANGED, Language::SPANISH));
    layout->CurrentlySelectedDeck = oldTile;

    layout->ReinitSections();
    layout->InitDecks({Deck("Animals")}, {}, {});
    StepFrames(3);
    EXPECT_FALSE(oldTile) << "the handle of a destroyed tile reads as empty";
    EXPECT_FALSE(layout->CurrentlySelectedDeck);
    // The first build never got as far as completing, so the one announcement belongs to the
    // rebuilt menu.
    EXPECT_THAT(Named(TakeEvents(), "MAINMENU"), ElementsAre("MAINMENU_READY"));
}

TEST_F(LayoutTest, GroupedShelvesDealTheirDecksInTurnAndHideARowWithNothingToShow) {
    UseConfig(R"({
        "index": {"default": [{"name": "fun", "type": "static"}, {"name": "rest", "type": "static"}]},
        "items": {
            "fun": {"content-type": "deck-section", "group-decks-by-category": true,
                    "deck-names": ["D0", "D1", "D2", "D3", "D4", "D5", "D6"], "hidden-deck-names": ["D1", "D4"]},
            "rest": {"content-type": "deck-section", "deck-names": ["Gone"]}
        }})");
    DeckList decks;
    // Passed in reverse, with an extra deck, so that the order found below can only come from
    // deck-names.
    for (const char* id : {"D6", "D5", "D4", "D3", "D2", "D1", "D0", "Other"}) decks.push_back(Deck(id));
    layout->Init(ComponentsProvider::Shared());
    layout->InitDecks({}, {}, decks);
    StepFrames(2);

    const auto shelf = layout->Sections()[0].As<DecksSection>();
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf->DecksAmount(), 7);
    // Inactive objects have to be included, as the middle row is switched off and would otherwise
    // be missing from the count of three.
    const auto rows = shelf->deckListContainer->GetAllInChildren<DeckScrollList>(Inactive::Include);
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::vector<std::string>> dealt;
    for (const auto& row : rows) {
        dealt.emplace_back();
        for (const auto& tile : row->Owner()->GetAllInChildren<UIDeckIcon>(Inactive::Include)) {
            dealt.back().push_back(tile->Deck()->shortDeckId);
        }
    }
    // Seven decks go to three rows in turn, by position modulo 3: D4 lands in row 4 % 3 = 1 beside
    // D1. These two are the hidden names, which is why that whole row disappears while DecksAmount
    // still counts them.
    EXPECT_THAT(dealt, ElementsAre(ElementsAre("D0", "D3", "D6"), ElementsAre("D1", "D4"), ElementsAre("D2", "D5")))
        << "in the order the shelf names them";
    EXPECT_FALSE(rows[1]->Owner()->IsActiveSelf()) << "both of its decks are hidden here";
    EXPECT_TRUE(rows[0]->Owner()->IsActiveSelf());

    const auto empty = layout->Sections()[1].As<DecksSection>();
    EXPECT_FALSE(empty->Owner()->IsActiveSelf()) << "a shelf whose decks are all missing is hidden";
    EXPECT_FALSE(empty->ConfigItem()->IsValid(Engine::DateTime::Now()));
    EXPECT_EQ(layout->FindTile("Other")->Owner()->GetInParent<DecksSection>()->ConfigItem()->Name,
              UILayoutManager::HIDDEN_SECTION_NAME)
        << "a deck that no shelf shows has its tile on the hidden shelf";
}

}  // namespace

// The shelf and the first footer end at the same moment, and only the footer has an alternate.
// When the shelf runs out, the check it sets off has to look at the footer too, or an expired
// footer would stay.
TEST_F(LayoutTest, WhenTheOwnShelfRunsOutAnExpiredFooterMakesWayForItsNextAlternative) {
    UseConfig(R"({
        "index": {"default": [
            {"name": "my-decks-june", "type": "static"},
            {"name": "footer-june", "type": "static", "alternates": [{"name": "footer-always", "type": "static"}]}
        ]},
        "items": {
            "my-decks-june": {"content-type": "my-decks", "end-date": "2026-06-15T12:00:20"},
            "footer-june": {"content-type": "footer", "end-date": "2026-06-15T12:00:20"},
            "footer-always": {"content-type": "footer"}
        }})");
    layout->footerSectionPrefab = Template<FooterSection>([](const Ref<SceneObject>& parent) {
        const auto root = Box(parent, {720, 400});
        // Kept inactive while its button and card panel are attached, so that the footer is fully
        // wired when it is switched on.
        root->SetActive(false);
        const auto footer = root->Add<FooterSection>();
        footer->backToTopButton = Box(root, {88, 88})->Add<Button>();
        footer->uiBottomCardPanel = SceneObject::Create("Cards", root)->Add<UIBottomCardPanel>();
        footer->uiBottomCardPanel->creditsCard = footer->uiBottomCardPanel->legalCard = nullptr;
        root->SetActive(true);
        return footer;
    });
    layout->uiGreyout = Box(canvas, {720, 1280})->Add<UIGreyout>();
    layout->uiGreyout->button = layout->uiGreyout->Owner()->Add<Button>();
    BuildMenu({Deck("Animals")});
    StepFrames(2);
    const auto footer = layout->GetFooter();
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->IsValid());
    // Thirty seconds carry the clock past both end dates. The footer is valid again only because
    // footer-always, which has no end date, now fills the same object.
    StepSeconds(30);
    EXPECT_TRUE(footer->IsValid()) << "the re-check that the shelf set off also put the lasting footer in place";
    EXPECT_EQ(layout->GetFooter(), footer) << "the same footer, filled again";
}
