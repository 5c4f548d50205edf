/*
 * Tests the card strip on two levels: first the scroll rect alone, with slots placed by hand and
 * drags fed in as pointer events, then the carousel manager that fills the same strip from a
 * config. A release picks a card, glides to it and reports the focus, which the strip tests
 * collect in a list and the carousel tests read as an event. Cards are read only after Init and a
 * few frames. Calling Init again plays the part of a rebuilt menu.
 */
#include "content/config/carousel_config.h"
#include "content/config/config_node.h"
#include "content/config/content_items_config.h"
#include "content/images/animated_texture.h"
#include "content/images/apng_utils.h"
#include "engine/render/screen.h"
#include "engine/storage/picture.h"
#include "framework/animation/action_manager.h"
#include "menu/carousel/ui_carousel.h"
#include "menu/carousel/ui_carousel_scroll_rect.h"
#include "sections_fixture.h"

using namespace Brisko;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Encodes a blank picture and reads it back through the real loader, so cards get a true
// AnimatedTexture. The default of 54 by 82 is a tenth of the 540 by 820 cover.
std::shared_ptr<AnimatedTexture> Picture(int width = 54, int height = 82) {
    return APNGUtils::CreateAnimatedTexture(EncodePng(Picture::Transparent(width, height)), "card");
}

class StripTest : public Testing::SectionsTest {
protected:
    StripTest() {
        Spawn<ActionManager>();
        const auto view = Box(canvas, {720, 900});
        // Kept inactive while its fields are filled, so that the strip comes to life only when its
        // content, axis and movement type are set.
        view->SetActive(false);
        strip = view->Add<UICarouselScrollRect>();
        strip->content = Box(view, {1800, 900});
        // Anchor and pivot both sit at the middle of the left side, so x = 0 lines the content's
        // left edge up with the view's. Release depends on this when it turns a position into an
        // x.
        strip->content->SetAnchors({0, 0.5f}, {0, 0.5f});
        strip->content->SetPivot({0, 0.5f});
        strip->vertical = false;
        // Lets a test begin beyond either end, as the release at -50 does, without the rect
        // pulling the content back by itself.
        strip->movementType = ScrollRect::MovementType::Unrestricted;
        view->SetActive(true);
        strip->onElementFocused = Unowned([this](const Ref<UICarouselIcon>& card) { focused.push_back(Index(card)); });
    }

    /// Slots 600 units apart, as the strip's window search expects.
    void AddCards(int count) {
        for (int i = 0; i < count; ++i) {
            const auto slot = SceneObject::Create("Slot", strip->content)->Add<UICarouselContainer>();
            slot->Owner()->SetAnchoredPosition({static_cast<float>(i * 600), 0});
            const auto card = SceneObject::Create("Card", slot->Owner())->Add<UICarouselIcon>();
            slot->AssignIcon(card, true);
            strip->carouselIconList->push_back(card);
        }
    }

    // A card that is not on the strip gives the number of cards, one past the last index.
    int Index(const Ref<UICarouselIcon>& card) const {
        const auto& cards = *strip->carouselIconList;
        return static_cast<int>(std::find(cards.begin(), cards.end(), card) - cards.begin());
    }

    /// A release at the strip's position after a drag by this share of the screen's width; negative is to the left.
    void Release(float position, float share) {
        // Positions grow to the right while the content moves to the left, hence the minus:
        // position 100 puts the content at x = -100.
        strip->content->SetAnchoredPosition({-position, 0});
        PointerEvent event;
        event.position = event.pressPosition = {360, 640};
        strip->OnBeginDrag(event);
        // Only the current position moves; the press position stays, so the event carries both
        // ends of the drag. On a screen 720 wide, a share of -0.4 is 288 to the left.
        event.position.x += share * static_cast<float>(Screen::Width());
        strip->OnEndDrag(event);
    }

    Ref<UICarouselScrollRect> strip;
    std::vector<int> focused;
};

TEST_F(StripTest, AReleaseGlidesToTheNextCardOrBack) {
    AddCards(3);
    Release(100, -0.4f);
    // The drag to the left makes card 1 the target. Its slot lies at 600 and the glide stops at
    // 540, which leaves 60 units of the view ahead of the slot.
    EXPECT_FLOAT_EQ(strip->Target(), 540);
    EXPECT_THAT(focused, ElementsAre(1));
    EXPECT_TRUE(StepUntil([&] { return !strip->IsAutoScroll(); }, 5));
    EXPECT_FLOAT_EQ(strip->PositionX(), 540);

    Release(100, 0.4f);
    EXPECT_FLOAT_EQ(strip->Target(), 0);
    // The list is not cleared between releases, so it holds the whole history of focus: card 1
    // from the first drag, then card 0.
    EXPECT_THAT(focused, ElementsAre(1, 0));

    // A short drag glides at half speed, scaled by how far it went, never below a fifth.
    for (const auto& [share, speed] : {std::pair{-0.15f, 150.0f}, {-0.03f, 60.0f}}) {
        Release(100, share);
        EXPECT_FLOAT_EQ(std::abs(strip->velocity.x), speed) << share;
    }
}

TEST_F(StripTest, SwipingPastEitherEndIsHarmless) {
    AddCards(3);
    // Content of 1800 in a view of 720 can move 1800 - 720 = 1080, so the strip starts at its far
    // end.
    Release(1080, -0.5f);  // on the last card, towards a card that is not there
    EXPECT_EQ(strip->activeIcon, 2);
    EXPECT_THAT(focused, ElementsAre(2));
    strip->MoveRight();
    EXPECT_EQ(strip->activeIcon, 2);
    Release(-50, 0.5f);
    EXPECT_THAT(focused, ElementsAre(2, 0));
    strip->MoveLeft();
    EXPECT_EQ(strip->activeIcon, 0);
    // Time for the last glide to finish before the cards are taken away from under it.
    StepSeconds(2);

    strip->carouselIconList->clear();
    // With no cards left, an index of -1, an index of 0 and a drag all have nothing to act on.
    // They must leave activeIcon at 0 and add nothing to the focus history.
    strip->RemoveAt(-1);
    strip->UpdateCurrentActiveIcon(0);
    Release(300, -0.5f);
    EXPECT_EQ(strip->activeIcon, 0);
    EXPECT_THAT(focused, ElementsAre(2, 0));
}

TEST_F(StripTest, ASingleCardStaysAndALockedStripPassesDragsOn) {
    AddCards(1);
    // A lone card has no neighbour, so even a drag by half the screen starts no glide and reports
    // no focus.
    Release(40, -0.5f);
    EXPECT_FALSE(strip->IsAutoScroll());
    EXPECT_THAT(focused, IsEmpty());

    AddCards(2);
    // There are three cards by now, so it is the lock alone that keeps the strip still.
    strip->lockInput = true;
    Release(0, -0.5f);
    EXPECT_FALSE(strip->IsAutoScroll());
    EXPECT_FLOAT_EQ(strip->PositionX(), 0);
}

class CarouselTest : public StripTest {
protected:
    CarouselTest() {
        const auto root = SceneObject::Create("Carousel", canvas);
        // Inactive until the manager has its strip, its list and both templates, just as the
        // strip's own view was.
        root->SetActive(false);
        carousel = root->Add<UICarouselManager>();
        carousel->carouselScrollRect = strip;
        // The manager puts its slots into the very content that the strip scrolls, so Release
        // works on config-made cards as well.
        carousel->carouselList = strip->content;
        carousel->carouselGO = strip->Owner();
        carousel->carouselContainerPrefab = Template<UICarouselContainer>([](const Ref<SceneObject>& parent) {
            return SceneObject::Create("Slot", parent)->Add<UICarouselContainer>();
        });
        carousel->carouselIconPrefab = Template<UICarouselIcon>([](const Ref<SceneObject>& parent) {
            const auto object = SceneObject::Create("Card", parent);
            auto card = object->Add<UICarouselIcon>();
            card->cover = Box(object, {540, 820})->Get<Image>();
            return card;
        });
        root->SetActive(true);
        item->Name = "featured";
    }

    /// Entries of link cards; an item named "*-old" ends before the test's noon.
    void LoadConfig(const std::string& json) {
        auto config = std::make_shared<CarouselConfig>();
        config->Read(ConfigNode::Parse(json));
        // The picture and the loaded mark are set by hand after parsing, so cards count as
        // pictured without a download. The config reaches gameData only once all its items are
        // complete.
        for (const auto& [name, card] : config->Items) {
            card->BackgroundImage = Picture();
            card->AssetsLoaded = true;
        }
        gameData->carouselConfig = config;
    }

    // Reads the item and the config afresh on each call, so a test can change either and call
    // again.
    void Init() { carousel->Init(gameData, nullptr, ComponentsProvider::Shared(), nullptr, item); }

    std::vector<std::string> CardNames() const {
        std::vector<std::string> names;
        for (const auto& card : carousel->Cards()) names.push_back(card->CarouselDetails()->Name);
        return names;
    }

    Ref<UICarouselManager> carousel;
    ContentItem item = std::make_shared<ContentItemsConfigItem>();
};

// The later quiz is listed only as an alternate, so it takes no place of its own while the quiz
// runs: the strip then shows two cards, not three.
constexpr const char* twoLinks = R"({
  "index": {"default": [
    {"name": "quiz", "type": "static", "alternates": [{"name": "quiz-later", "type": "static"}]},
    {"name": "shop", "type": "static"}]},
  "items": {
    "quiz": {"content-type": "brisko-app-url", "content-id": "brisko://deck/quiz"},
    "quiz-later": {"content-type": "brisko-app-url", "content-id": ""},
    "shop": {"content-type": "brisko-app-url", "content-id": "brisko://section/shop"}}})";

TEST_F(CarouselTest, WithoutItsConfigTheStripStaysHiddenAndTheMenuStillHearsItIsReady) {
    Init();
    EXPECT_THAT(TakeEvents(), IsEmpty());  // not before the layout has listed it
    StepFrames(2);
    EXPECT_THAT(TakeEvents(), ElementsAre("SECTION_READY"));
    EXPECT_FALSE(strip->Owner()->IsActiveSelf());
}

TEST_F(CarouselTest, CardsShowOnceAllArePicturedAndAnExpiredOneGivesItsPlaceToAnAlternate) {
    LoadConfig(twoLinks);
    Init();
    StepFrames(2);
    EXPECT_THAT(CardNames(), ElementsAre("quiz", "shop"));
    EXPECT_TRUE(strip->Owner()->IsActiveSelf());
    EXPECT_THAT(TakeEvents(), testing::Contains("SECTION_READY"));

    // Remembered to prove that the alternate moves into the slot the ended card leaves, and not
    // into a new one.
    const auto firstSlot = carousel->Cards()[0]->carouselContainer;
    // The config holds its items by pointer, so this changes the entry that the next Init reads.
    gameData->carouselConfig->Items.at("quiz")->EndDate = DateTimeProvider::GetTimeNow() - TimeSpan::FromHours(1);
    Init();  // the menu rebuilt with the same item
    StepFrames(2);
    EXPECT_THAT(CardNames(), ElementsAre("quiz-later", "shop"));
    EXPECT_EQ(carousel->Cards()[0]->carouselContainer, firstSlot);
}

TEST_F(CarouselTest, TheSectionsArtShowsWhenTheItemHasIt) {
    LoadConfig(twoLinks);
    // The template keeps both out of sight until there is a picture for them.
    carousel->background = Box(carousel->Owner(), {720, 900})->Get<Image>();
    carousel->topSeparatorImage = Box(carousel->Owner(), {720, 12})->Get<Image>();
    for (const auto& art : {carousel->background, carousel->topSeparatorImage}) art->Owner()->SetActive(false);
    item->BgImage = Picture();
    item->TopSeparatorImage = Picture();
    Init();
    // Checked without stepping a frame: the section's art is set within Init, while the cards need
    // frames to appear.
    EXPECT_TRUE(carousel->background->Owner()->IsActiveSelf());
    EXPECT_TRUE(carousel->topSeparatorImage->Owner()->IsActiveSelf());

    // A new item with another name and no pictures, so Init has to put away the art of the item
    // before it.
    const auto other = std::make_shared<ContentItemsConfigItem>();
    other->Name = "featured-later";
    item = other;
    Init();
    EXPECT_FALSE(carousel->topSeparatorImage->Owner()->IsActiveSelf());
}

TEST_F(CarouselTest, ATapActsOnceOnTheCardAndFocusIsReportedOnce) {
    LoadConfig(twoLinks);
    Init();
    // The second call is deliberate: handlers attached twice would double the events of the tap
    // and the focus below.
    Init();
    StepFrames(2);
    TakeEvents();
    // Dereferencing the pointer gives an event that can be bound to a plain reference and lives
    // until the end of the statement.
    carousel->Cards()[0]->OnPointerClick(*std::make_unique<PointerEvent>());
    EXPECT_THAT(TakeEvents(), ElementsAre("EXECUTE_ACTION", "ELEMENT_TAPPED"));

    Release(100, -0.4f);
    EXPECT_THAT(TakeEvents(), ElementsAre("ELEMENT_FOCUSED"));

    gameData->carouselConfig->Items.at("quiz")->EndDate = DateTimeProvider::GetTimeNow() - TimeSpan::FromHours(1);
    Init();
    // With the quiz ended, its alternate stands first and takes the next tap.
    StepFrames(2);
    TakeEvents();
    carousel->Cards()[0]->OnPointerClick(*std::make_unique<PointerEvent>());
    EXPECT_THAT(TakeEvents(), ElementsAre("ELEMENT_TAPPED"));  // a link card without a link
}

TEST_F(CarouselTest, ALiveStripLeavesDragsToTheListWhileTheSelectionIsLockedAndARemovedOneStopsListening) {
    LoadConfig(twoLinks);
    Init();
    StepFrames(2);
    TakeEvents();
    dispatcher->Dispatch(DeckEvent(DeckEvent::LOCK_SELECTION));
    Release(100, -0.4f);
    // The one name recorded is the test's own dispatch. A missing ELEMENT_FOCUSED shows that the
    // strip left the drag alone.
    EXPECT_THAT(TakeEvents(), ElementsAre("LOCK_SELECTION")) << "a card opens: the strip stands still";
    dispatcher->Dispatch(DeckEvent(DeckEvent::UNLOCK_SELECTION));
    Release(100, -0.4f);
    EXPECT_THAT(TakeEvents(), ElementsAre("UNLOCK_SELECTION", "ELEMENT_FOCUSED"));

    // Only the manager's object goes. The strip hangs from the canvas beside it and lives on, so
    // its lock can still be read afterwards.
    carousel->Owner()->Destroy();
    StepFrames();
    dispatcher->Dispatch(DeckEvent(DeckEvent::LOCK_SELECTION));
    // The earlier unlock left this false, so it would be true only if the removed carousel had
    // still heard the event.
    EXPECT_FALSE(strip->lockInput);
}

}  // namespace
