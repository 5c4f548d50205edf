/*
 * Runs the footer's parts in a live scene: the language switch, the sell-information switch, the
 * cards that open over the menu, a drawer, the footer section and links in a text. Small fixtures
 * build each part with the fields it needs, and taps or direct calls set it going. Time is stepped
 * by hand, and the names of the events sent since the last check are compared in order. Several
 * cases destroy a part halfway, because a lock or a veil left behind would block the menu. The
 * address of the feedback mail is checked without a scene.
 */
#include "content/config/content_items_config.h"
#include "content/images/animated_texture.h"
#include "content/images/apng_utils.h"
#include "engine/services/reporting_clients.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "framework/animation/tweens.h"
#include "menu/footer/footer_section.h"
#include "menu/footer/footer_widgets.h"
#include "menu/footer/ui_bottom_card.h"
#include "menu/footer/ui_language_panel.h"
#include "menu/footer/ui_sell_information_panel.h"
#include "sections_fixture.h"

using namespace Brisko;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class FooterTest : public Testing::SectionsTest {
protected:
    /// A switch across the middle of the screen, with English 150 units left of the centre and Spanish as far right.
    Ref<UILanguagePanel> LanguageSwitch(Language language) {
        const auto root = Box(canvas, {400, 100});
        auto panel = root->Add<UILanguagePanel>();
        panel->englishPosition = SceneObject::Create("English", root);
        panel->englishPosition->SetLocalPosition({-150, 0, 0});
        panel->spanishPosition = SceneObject::Create("Spanish", root);
        panel->spanishPosition->SetLocalPosition({150, 0, 0});
        panel->languageButton = SceneObject::Create("Knob", root);
        // Set last, once both end positions and the knob are there for the panel to work with.
        panel->SetLanguage(language);
        return panel;
    }

    // Gives a parent whose components can be added and wired before they wake; the caller
    // activates it.
    static Ref<SceneObject> Inactive(const Ref<SceneObject>& parent, std::string name) {
        auto object = SceneObject::Create(std::move(name), parent);
        object->SetActive(false);
        return object;
    }

    // The centres of the two ends on the screen, 150 units either side of the middle, matching the
    // positions given to the panel above.
    const Vec2 english = middle - Vec2(150, 0);
    const Vec2 spanish = middle + Vec2(150, 0);
};

TEST_F(FooterTest, ALanguageChangesAfterItsDelayAndNoDeckOpensMeanwhile) {
    gameData->language = Language::ENGLISH;
    const auto panel = LanguageSwitch(Language::ENGLISH);
    Tap(spanish);
    EXPECT_THAT(TakeEvents(), ElementsAre("LOCK_SELECTION"));
    // Taking the events empties the list, so this second look shows that nothing was sent during
    // the first half second. The change follows within 1.1 seconds of the tap.
    StepSeconds(0.5f);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    StepSeconds(0.6f);
    EXPECT_THAT(TakeEvents(), ElementsAre("LANGUAGE_CHANGED", "UNLOCK_SELECTION"));
    EXPECT_EQ(panel->CurrentLanguage(), Language::SPANISH);
    EXPECT_FLOAT_EQ(panel->languageButton->LocalPosition().x, 150);
}

TEST_F(FooterTest, SlidingBackInTimeCancelsTheChangeAndUnlocks) {
    gameData->language = Language::ENGLISH;
    const auto panel = LanguageSwitch(Language::ENGLISH);
    Tap(spanish);
    // Still within the delay: the lock is on and the change is pending when the knob is dragged
    // back.
    StepSeconds(0.3f);
    Down(spanish);
    Move(english);
    Up(english);
    StepSeconds(2);
    EXPECT_THAT(TakeEvents(), ElementsAre("LOCK_SELECTION", "UNLOCK_SELECTION"));
    EXPECT_EQ(panel->CurrentLanguage(), Language::ENGLISH);

    Tap(middle);  // halfway: English wins
    // No change follows from English to English, yet an unlock is sent all the same; it has no
    // lock before it and must do no harm.
    EXPECT_THAT(TakeEvents(), ElementsAre("UNLOCK_SELECTION"));
}

TEST_F(FooterTest, TheSelectionIsNeverLeftLocked) {
    // The panel believes in English while the game already speaks Spanish: nothing will change.
    gameData->language = Language::SPANISH;
    const auto panel = LanguageSwitch(Language::ENGLISH);
    Tap(spanish);
    StepSeconds(2);
    // The choice equals the game's language, so no lock is sent and no change announced, just the
    // unlock.
    EXPECT_THAT(TakeEvents(), ElementsAre("UNLOCK_SELECTION"));

    // A card closed during the countdown still takes the choice, and lifts the lock.
    gameData->language = Language::ENGLISH;
    Tap(spanish);
    panel->Owner()->Destroy();
    // The panel is gone before its delay has run out, so the change and the unlock have to come
    // from its teardown.
    StepFrames(2);
    EXPECT_THAT(TakeEvents(), ElementsAre("LOCK_SELECTION", "LANGUAGE_CHANGED", "UNLOCK_SELECTION"));
}

class SellSwitchTest : public FooterTest {
protected:
    Ref<UISellInformationPanel> SellSwitch(const char* country) {
        // The country decides whether the switch is offered, so it must be set before the panel
        // wakes.
        Settings::Set("device.country", std::string(country));
        const auto root = Inactive(canvas, "Sell");
        auto panel = root->Add<UISellInformationPanel>();
        panel->content = Box(root, {300, 100});
        panel->slider = Box(panel->content, {200, 80});
        panel->button = SceneObject::Create("Knob", panel->slider);
        panel->activeBackground = Box(panel->slider, {200, 80})->Get<Image>();
        root->SetActive(true);
        StepFrames();
        return panel;
    }
};

TEST_F(SellSwitchTest, AToggleIsStoredAndAnnouncedOnlyOnceTheKnobRestsAndAttributionFollowsIt) {
    Engine::AttributionClient& attribution = Engine::AttributionClient::Shared();
    attribution.Start(Engine::AttributionClient::Environment::Production);
    // The client starts enabled, so that the silence checked at the end can be put down to the
    // player's refusal.
    attribution.SetEnabled(true);
    const auto panel = SellSwitch("US");
    // The knob's centre travels within a slider 200 wide, less the knob's 80: (200 - 80) / 2 = 60
    // either side, negative while selling is allowed.
    EXPECT_FLOAT_EQ(panel->button->LocalPosition().x, -60);  // selling allowed: (80 - 200) / 2
    panel->ToggleButton();
    // Two toggles before the knob comes to rest cancel out: the stored value is the old one and no
    // event is sent.
    panel->ToggleButton();
    StepSeconds(1);
    EXPECT_TRUE(localData->IsSellInfo());
    EXPECT_THAT(TakeEvents(), IsEmpty());
    attribution.TrackEvent("allowed");

    panel->ToggleButton();
    StepSeconds(1);
    EXPECT_FALSE(localData->IsSellInfo());
    // A toggle that stays is announced once, after the knob has reached the other end at +60 with
    // the active background fully opaque.
    EXPECT_THAT(TakeEvents(), ElementsAre("SELL_INFO_STATUS_CHANGED"));
    EXPECT_FLOAT_EQ(panel->button->LocalPosition().x, 60);
    EXPECT_FLOAT_EQ(panel->activeBackground->color.a, 1);
    // Once the player has said no, attribution hears nothing more of them.
    attribution.TrackEvent("refused");
    // Both names went to the same client; the report holds the one tracked before the refusal and
    // lacks the one after it.
    const std::string reported = ReadTextFile(dataFolder / "reports/attribution.jsonl");
    EXPECT_THAT(reported, testing::HasSubstr("allowed"));
    EXPECT_THAT(reported, testing::Not(testing::HasSubstr("refused")));
}

TEST_F(SellSwitchTest, ElsewhereTheSwitchIsHiddenAndInert) {
    const auto panel = SellSwitch("ES");
    EXPECT_FALSE(panel->content->IsActiveSelf());
    // A call that gets past the hidden switch must not change the stored choice either, which
    // stays at its default of true.
    panel->ToggleButton();
    StepSeconds(1);
    EXPECT_TRUE(localData->IsSellInfo());
}

// In a mailto address a plus sign is a plain plus and not a blank, as it would be in a web form.
// Blanks therefore become %20, and the real plus in the system name becomes %2B.
TEST(FeedbackMail, BlanksInTheSubjectAreNeverPlusSigns) {
    EXPECT_EQ(UIReportButton::MailAddress("team@example.org", "Pixel 7 Pro", "Linux 6.1 + x"),
              "mailto:team@example.org?subject=Pixel%207%20Pro%20-%20Linux%206.1%20%2B%20x");
}

class BottomCardTest : public FooterTest {
protected:
    BottomCardTest() {
        const auto veil = Box(canvas, {720, 1280});
        greyout = veil->Add<UIGreyout>();
        greyout->button = veil->Add<Button>();
        greyout->tweenBase = veil->Add<TweenCanvasGroupAlpha>();
        const auto root = Box(canvas, {720, 200});
        // The panel wakes with both cards assigned, and is given the layer and the veil straight
        // after that.
        root->SetActive(false);
        panel = root->Add<UIBottomCardPanel>();
        panel->creditsCard = Card(root, "Credits");
        panel->legalCard = Card(root, "Legal");
        root->SetActive(true);
        layer = SceneObject::Create("AnimationLayer", canvas);
        panel->Init(layer, greyout, nullptr);
    }

    // Both cards are built as the same concrete class, since the tests need just the behaviour
    // they share. The template makes a plain object, enough to tell whether contents exist.
    static Ref<UIBottomCard> Card(const Ref<SceneObject>& parent, std::string name) {
        const auto object = SceneObject::Create(std::move(name), parent);
        auto card = object->Add<UICreditsCard>();
        card->tween = object->Add<TweenGroup>();
        card->content = Template<>([](const Ref<SceneObject>& at) { return SceneObject::Create("Contents", at); });
        return card;
    }

    Ref<UIGreyout> greyout;
    Ref<UIBottomCardPanel> panel;
    Ref<SceneObject> layer;
};

TEST_F(BottomCardTest, ACardOpensOverTheMenuWithFreshContentsAndClosesWithTheBackKey) {
    panel->OnLegalCardClicked();
    StepSeconds(1);
    EXPECT_THAT(TakeEvents(), ElementsAre("BOTTOMCARD_SHOWN"));
    EXPECT_TRUE(panel->legalCard->IsShown());
    EXPECT_TRUE(panel->legalCard->contentInstance);
    // An open card moves from the footer to the layer, so that it is drawn over the menu; closing
    // must bring it back, as the last check of the test shows.
    EXPECT_EQ(panel->legalCard->Owner()->Parent(), layer);
    EXPECT_TRUE(greyout->Owner()->IsActiveSelf());

    Input::FeedKeyDown(Key::Escape);
    Input::FeedKeyUp(Key::Escape);
    StepSeconds(1);
    EXPECT_THAT(TakeEvents(), ElementsAre("BOTTOMCARD_CLOSED"));
    // False for the whole expression means that both are false: the card is hidden and its
    // contents are gone, so the next opening makes them anew.
    EXPECT_FALSE(panel->legalCard->IsShown() || panel->legalCard->contentInstance);
    EXPECT_FALSE(greyout->Owner()->IsActiveSelf());
    EXPECT_EQ(panel->legalCard->Owner()->Parent(), panel->Owner());
}

TEST_F(BottomCardTest, AFooterTornDownWhileACardIsOpenLeavesTheMenuFree) {
    panel->OnCreditCardClicked();
    StepSeconds(1);
    // The open card hangs below the layer at this point, not below the footer, so destroying the
    // footer doesn't take it along by itself.
    panel->Owner()->Destroy();
    StepFrames(2);
    // The closing event is sent although nobody closed the card, so whoever waits for it after the
    // opening isn't left hanging.
    EXPECT_THAT(TakeEvents(), ElementsAre("BOTTOMCARD_SHOWN", "BOTTOMCARD_CLOSED"));
    // A rebuild of the menu takes the footer: its open card and the veil must not stay over the menu for nobody.
    EXPECT_EQ(layer->ChildCount(), 0);
    EXPECT_FALSE(greyout->Owner()->IsActiveSelf());
}

TEST_F(FooterTest, ADrawerTakesOneStepAtATime) {
    const auto root = Box(canvas, {720, 400});
    root->SetActive(false);
    const auto drawer = root->Add<UIArchiveDrawer>();
    drawer->bg = root->Get<Image>();
    drawer->bg->sprite = std::make_shared<Sprite>();
    // 1440 x 600 at a width of 720 gives the drawer its height of 300.
    drawer->bg->sprite->rect = Rect{0, 0, 1440, 600};
    drawer->halfShowTween = root->Add<TweenAnchoredPosition>();
    drawer->fullShowTween = SceneObject::Create("Inner", root)->Add<TweenAnchoredPosition>();
    drawer->halfShownSpriteSizePercent = 0.25f;
    root->SetActive(true);
    StepFrames();
    EXPECT_FLOAT_EQ(drawer->height, 300);
    // A quarter of 300, which is 75, shows in the half-open state; the other 225 units start below
    // the edge.
    EXPECT_EQ(drawer->fullShowTween->startPosition, Vec3(0, -225, 0));

    drawer->SetState(UIDrawer::State::Shown);
    // Asked to open fully from hidden, the drawer goes for the half-open state first and reaches
    // the full one in a second step.
    EXPECT_EQ(drawer->GetNextState(), UIDrawer::State::HalfShown);
    EXPECT_FLOAT_EQ(drawer->curerntHeight(), 300);
    StepSeconds(3);
    EXPECT_EQ(drawer->CurrentState(), UIDrawer::State::Shown);
    drawer->SetState(UIDrawer::State::Hidden);
    StepSeconds(3);
    EXPECT_EQ(drawer->CurrentState(), UIDrawer::State::Hidden);
    // Once hidden, the drawer switches its object off, so it takes no further part in the scene.
    EXPECT_FALSE(root->IsActiveSelf());
}

}  // namespace

namespace {

// Adds nothing to the footer fixture and serves to give its tests a suite name of their own.
class FooterSectionTest : public FooterTest {};

TEST_F(FooterSectionTest, TheFooterIsAtLeastAsHighAsItsHeaderPictureAtTheMenusWidth) {
    const auto root = Box(canvas, {720, 400});
    root->SetActive(false);
    const auto footer = root->Add<FooterSection>();
    footer->layoutElement = root->Add<LayoutElement>();
    footer->header = Box(root, {720, 200})->Get<Image>();
    footer->backToTopButton = Box(root, {88, 88})->Add<Button>();
    const auto cards = SceneObject::Create("Cards", root);
    footer->uiBottomCardPanel = cards->Add<UIBottomCardPanel>();
    // The panel has to cope with having no cards, as this test is about the section around it.
    footer->uiBottomCardPanel->creditsCard = footer->uiBottomCardPanel->legalCard = nullptr;
    footer->uiGreyout = Box(canvas, {720, 1280})->Add<UIGreyout>();
    footer->uiGreyout->button = footer->uiGreyout->Owner()->Add<Button>();
    root->SetActive(true);

    auto item = std::make_shared<ContentItemsConfigItem>();
    item->HeaderImage = APNGUtils::CreateAnimatedTexture(EncodePng(Picture::Transparent(1080, 540)), "header");
    SectionContext context{ComponentsProvider::Shared(), item, nullptr, true};
    ASSERT_TRUE(footer->Setup(context));
    footer->GetAssets();
    // 1080 x 540 at a width of 720 is 360 high. It is set as a minimum, so taller contents can
    // still stretch the footer.
    EXPECT_FLOAT_EQ(footer->layoutElement->minHeight, 360);
    EXPECT_LT(footer->layoutElement->preferredHeight, 0);  // the rows under the picture have their say
    EXPECT_THAT(TakeEvents(), ElementsAre("SECTION_READY"));

    int toTop = 0;
    footer->onBackToTop += Unowned([&] { ++toTop; });
    // Initialising again must not connect the button a second time: one click then has to call the
    // listener once, not twice.
    footer->Init(ComponentsProvider::Shared(), item, nullptr, nullptr, footer->uiGreyout, nullptr);  // rebuilt
    footer->backToTopButton->onClick();
    EXPECT_EQ(toTop, 1);
}

TEST_F(FooterTest, ALinkInATextAnswersATapOverTheWholeHeightOfATouchTarget) {
    const auto box = Box(canvas, {600, 200});
    const auto label = box->Add<Text>();
    label->richText = true;
    label->fontSize = 26;
    // The tags don't count as characters. The visible text is "Read more: Privacy | Terms", so
    // Privacy covers 11 to 18 and Terms 21 to 26, the end not included.
    label->text = "Read more: <link>Privacy</link> | <link>Terms</link>";
    const auto links = box->Add<UILinkText>();
    links->text = label;
    StepFrames();
    // Gives the middle of a range's first rectangle, moved from the label's own space to the one
    // LinkAt takes. It is empty if the range has no rectangle, which the assertion below reports
    // before any value is used.
    const auto centreOf = [&](int begin, int end) {
        const auto rects = label->RangeRects(begin, end);
        return rects.empty() ? std::optional<Vec2>() : Vec2(box->TransformPoint({rects[0].Center(), 0}));
    };
    const auto privacyAt = centreOf(11, 18);
    const auto termsAt = centreOf(21, 26);
    const auto wordsAt = centreOf(0, 4);
    ASSERT_TRUE(privacyAt && termsAt && wordsAt) << "the text was laid out in no font";
    const Vec2 privacy = *privacyAt;
    const Vec2 terms = *termsAt;
    const float lineHeight = label->CaretRect(0).height;
    ASSERT_LT(lineHeight, 60);
    // Two units inside the edge of the touch band, so that rounding can't decide the result; the
    // miss further down is tried six units outside it.
    const float edge = links->touchHeight / 2 - 2;  // within the band, from the line's middle
    for (const float offset : {0.0f, edge, -edge}) {
        // Links are numbered from 0 in the order of the text, and -1 means that the point hits
        // none.
        EXPECT_EQ(links->LinkAt(privacy + Vec2(0, offset)), 0) << offset;
        EXPECT_EQ(links->LinkAt(terms + Vec2(0, offset)), 1) << offset;
    }
    EXPECT_EQ(links->LinkAt(privacy + Vec2(0, links->touchHeight / 2 + 6)), -1);
    EXPECT_EQ(links->LinkAt(*wordsAt), -1);  // plain words
}

}  // namespace
