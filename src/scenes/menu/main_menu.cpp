/*
 * Builds two canvases: the main menu with its scrolling list, and the layer that shows an opened
 * deck above it. The menu's deck shelves are not created here; the layout manager receives
 * templates for shelves, containers and icons, together with the node they belong in. The deck
 * popup and the balloons are handed over as templates in the same way. BuildMainMenu first creates
 * the list, because the layout manager and the menu manager both need parts of it, and it leaves
 * the menu inactive.
 */
#include "scenes/menu/main_menu.h"

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/raw_image.h"
#include "flow/application_flow.h"
#include "gameplay/gameplay_manager.h"
#include "menu/details/deck_details_animation_manager.h"
#include "menu/details/deck_details_popup.h"
#include "menu/layout/deck_sections.h"
#include "menu/layout/ui_layout_manager.h"
#include "menu/menu_effects.h"
#include "menu/tiles/freezable_scroll_rect.h"
#include "menu/tiles/ui_deck_icon.h"
#include "menu/ui_main_menu_manager.h"
#include "menu/ui_main_menu_manager_scroll_rect.h"
#include "menu/ui_main_menu_snapshot_controller.h"
#include "scenes/menu/deck_card.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/menu/sections/sections.h"
#include "scenes/sounds.h"

namespace Brisko::Scenes {

namespace {

// Given to both the scroll rect and the menu manager, so the two move the list at the same pace.
constexpr float listScrollSpeed = 2400;  // units a second, for the links that name a deck
constexpr float logoHeight = 210;
constexpr float rowHeight = 300;  // a row of tiles and the room their boxes' sides need
constexpr float borderWidth = 48;
constexpr float balloonSize = 150;

// ---- Shelves ----

Ref<DeckScrollList> BuildDeckRow(const Node& parent) {
    // A row is a horizontal scroll view around a grid with a single line of tiles. The returned
    // list exposes the scroll rect and the grid, and tiles are meant to go into the grid.
    const auto row = WithHeight(SceneObject::Create("DeckRow", parent), rowHeight);
    auto list = row->Add<DeckScrollList>();
    const auto view = Stretch(SceneObject::Create("View", row));
    const auto [scroll, grid] = BuildScrolling<FreezableScrollRect>(view, "Decks", Horizontal);
    const auto cells = grid->Add<GridLayoutGroup>();
    cells->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    // One fixed row makes every further tile extend the grid sideways instead of wrapping onto a
    // second line.
    cells->constraintCount = 1;
    cells->startAxis = Vertical;
    cells->childAlignment = TextAnchor::MiddleLeft;
    // The margin is inside the scrolled content, so the first and last tiles keep their distance
    // from the screen's edge while tiles can pass right up to it during a scroll.
    cells->padding = {menuMargin, menuMargin, 0, 0};
    ApplyTileGrid(*cells);
    // Makes the grid as wide as its tiles need. Without it the content would keep its width and
    // the scroll rect would not know how far it can go.
    grid->Add<ContentSizeFitter>(ContentSizeFitter::FitMode::PreferredSize, ContentSizeFitter::FitMode::PreferredSize);
    scroll->content = grid;
    list->scroll = scroll;
    list->container = cells;
    return list;
}

/// The heading texts of the player's own shelf, by the look its content gives it.
template <class Shelf>
Ref<Shelf> BuildOwnShelf(const Node& layout, const char* name, const char* english, const char* spanish, Color tint) {
    // Shared by the two shelves whose heading and tint are known in advance. It fits any shelf
    // type that has the four fields filled in below.
    const auto root = SectionRoot(layout, name);
    Column(root, 0, {0, 0, 28, 36});
    auto shelf = root->template Add<Shelf>();
    shelf->backgroundImage = SectionBackground(root);
    // With a clear tint, as in MyDecksSection, this layer shows nothing; the live-share shelf
    // passes a solid one.
    Behind(Stretch(Shape(root, "Tint", tint)));
    shelf->topSeparatorImage = SectionSeparator(root);
    const auto heading = SectionHeading(root, english, spanish);
    shelf->headerImage = Stretch(Shape(heading, "HeaderArt", Theme::white));
    // The art lies over the worded heading, so while it is hidden the words are what the player
    // sees.
    shelf->headerImage->Owner()->SetActive(false);
    shelf->deckScrollList = BuildDeckRow(root);
    return shelf;
}

Ref<MyDecksSection> BuildMyDecksSection(const Node& layout) {
    auto shelf = BuildOwnShelf<MyDecksSection>(layout, "MyDecksSection", "Your decks", "Tus mazos", Color::Clear());
    // The same grid the row's list uses, so tiles added through either are in one place.
    shelf->decksGrid = shelf->deckScrollList->container;
    shelf->srollEaseAnimation = Theme::Decelerate();
    shelf->scrollToStartDuration = Theme::slow;
    return shelf;
}

Ref<LiveShareDecksSection> BuildLiveShareDecksSection(const Node& layout) {
    return BuildOwnShelf<LiveShareDecksSection>(layout, "LiveShareDecksSection", "Play together", "Jugad juntos",
                                                Theme::grape);
}

// Unlike the two shelves above, this one is built without a deck row. It has an empty "Rows"
// column and a row template, so it can hold several rows.
Ref<DecksSection> BuildDecksSection(const Node& layout) {
    const auto root = SectionRoot(layout, "DeckSection");
    Column(root, 0, {0, 0, 28, 36});
    auto shelf = root->Add<DecksSection>();
    shelf->backgroundImage = SectionBackground(root);
    // A square of 160 centred 80 from both edges sits flush in the corner; the right-hand one
    // mirrors it.
    shelf->bgTopLeftOverlay = PlaceAt(Shape(root, "TopLeft", Theme::white), {0, 1}, {80, -80}, Vec2(160));
    shelf->bgTopRightOverlay = PlaceAt(Shape(root, "TopRight", Theme::white), {1, 1}, {-80, -80}, Vec2(160));
    shelf->bgOverlayHorizontalTileImage = PinTop(Shape(root, "TopTile", Theme::white), 0, 40);
    for (const auto& art : {shelf->bgTopLeftOverlay, shelf->bgTopRightOverlay, shelf->bgOverlayHorizontalTileImage}) {
        // The root is a column, which would otherwise stack these decorations like rows and push
        // the heading down.
        art->Owner()->Add<LayoutElement>()->ignoreLayout = true;
        art->Owner()->SetActive(false);
    }
    shelf->topSeparatorImage = SectionSeparator(root);
    const auto heading = WithHeight(SceneObject::Create("Heading", root), sectionHeadingHeight);
    shelf->headerImage = Center(Shape(heading, "HeaderArt", Theme::white), {600, sectionHeadingHeight});
    shelf->headerImage->Owner()->SetActive(false);
    shelf->bundleCounterGrid = BuildBundleCounter(heading);
    shelf->deckListContainer = SceneObject::Create("Rows", root);
    Column(shelf->deckListContainer, 12);
    // These templates wrap the builder functions, so a new row, container or icon is built the
    // same way as elsewhere in the menu.
    shelf->deckScrollListPrefab = Template<DeckScrollList>(&BuildDeckRow);
    shelf->deckContainerPrefab = Template<UIDeckContainer>(&BuildDeckContainer);
    shelf->deckIconPrefab = Template<UIDeckIcon>(&BuildDeckIcon);
    shelf->audioSource = SoundSource(root);
    root->SetActive(false);  // until it gets a deck
    return shelf;
}

// ---- The list and what lies over it ----

Node BuildLogo(const Node& content) {
    auto row = WithHeight(SceneObject::Create("Logo", content), logoHeight);
    const auto logo = Art(row, "logo");
    const Vec2 size = logo->Owner()->SizeDelta();
    // Fits the logo into the row's 210 less 50, so 160 high. A picture of 1000 × 400 gets a scale
    // of 0.4 and becomes 400 × 160. A height of zero would mean dividing by zero, so the scale is
    // then 1.
    const float scale = size.y > 0 ? (logoHeight - 50) / size.y : 1;
    Center(logo, size * scale, {0, -10});
    return row;
}

// Hands back two things: the scroll rect as the result, and through `layout` the node for the
// sections. The logo is inside the scrolled content, so it moves away with the list.
Ref<UIMainMenuManagerScrollRect> BuildMenuList(const Node& menu, Node& layout) {
    const auto view = Stretch(SceneObject::Create("MenuList", menu));
    const auto [scroll, content] = BuildScrolling<UIMainMenuManagerScrollRect>(view, "Content", Vertical);
    scroll->autoScrollSpeed = listScrollSpeed;
    // The padding at the end lets the last section scroll clear of the bottom of the screen.
    Column(content, 0, {0, 0, 0, menuEndPadding});
    BuildLogo(content);
    layout = SceneObject::Create("Sections", content);
    Column(layout, 28);
    scroll->content = content;
    return scroll;
}

Ref<ParticleSystem> BuildConfetti(const Node& menu) {
    // The source is a strip 20 high that lies just above the upper edge, so the pieces fall into
    // view instead of appearing on the screen.
    auto confetti = PinTop(SceneObject::Create("Confetti", menu), -20, 20)->Add<ParticleSystem>();
    confetti->startColors = {Theme::sun, Theme::coral, Theme::sky, Theme::mint, Theme::bubblegum};
    confetti->roundness = 0.2f;
    confetti->loop = false;
    // It bursts when the menu calls for it, not whenever the menu comes back into sight after a round.
    confetti->playOnEnable = false;
    confetti->duration = 3;
    // At 60 a second for 3 seconds one burst makes about 180 pieces. The last ones live up to 5
    // seconds, so the screen is clear about 8 seconds after the start.
    confetti->emissionRate = 60;
    confetti->startLifetime = {3, 5};
    confetti->startSize = {14, 24};
    confetti->startSpeed = {120, 260};
    // Twenty degrees either side of 270, which is straight down; the gravity below pulls the same
    // way.
    confetti->direction = {250, 290};
    confetti->spin = {-240, 240};
    confetti->gravity = {0, -160};
    confetti->alphaOverLifetime = Theme::Falling(Theme::Accelerate());
    confetti->Owner()->SetActive(false);
    return confetti;
}

Ref<UISideBorders> BuildSideBorders(const Node& menu) {
    const auto group = Group(menu, "SideBorders");
    auto borders = group->Add<UISideBorders>();
    const auto edge = [&](const char* name, float x) {
        auto image = Shape(group, name, Theme::white);
        // `x` is used for the anchors and the pivot alike, so 0 ties the strip to the left edge
        // and 1 to the right, and each grows inwards. The vertical anchors from 0 to 1 stretch it
        // over the full height.
        image->Owner()->SetAnchors({x, 0}, {x, 1});
        image->Owner()->SetPivot({x, 0.5f});
        image->Owner()->SetOffsets({0, 0}, {0, 0});
        // Has to follow the offsets: with both anchors at the same x, zero offsets mean a width of
        // zero, and this line then opens the strip to 48.
        image->Owner()->SetWidth(borderWidth);
        // Slicing keeps the ends of the border art undistorted when it is stretched to the
        // screen's height.
        image->type = Image::Type::Sliced;
        return image;
    };
    borders->leftBorder = edge("Left", 0);
    borders->rightBorder = edge("Right", 1);
    group->SetActive(false);
    return borders;
}

Ref<Balloon> BuildBalloon(const Node& parent) {
    auto balloon = Center(SceneObject::Create("Balloon", parent), Vec2(balloonSize))->Add<Balloon>();
    balloon->image = Stretch(Shape(balloon->Owner(), "Picture", Theme::white));
    return balloon;
}

Ref<GlobalEffectsController> BuildBalloons(const Node& menu) {
    const auto group = Group(menu, "Balloons");
    // Puts the group's origin at the middle of its bottom edge, so positions inside it are counted
    // upwards from there.
    group->SetPivot({0.5f, 0});
    auto balloons = group->Add<GlobalEffectsController>();
    balloons->balloonPrefab = Template<Balloon>(&BuildBalloon);
    return balloons;
}

}  // namespace

Ref<UIMainMenuManager> BuildMainMenu() {
    const auto menu = ScreenCanvas(StateViewList::MAIN_MENU, Theme::Layer::menu);
    Stretch(Panel(menu, "Backdrop", Theme::backdrop));
    const auto topImage = PinTop(Shape(menu, "TopImage", Theme::white), 0, 360);
    topImage->sprite = nullptr;
    // Without a sprite the shape would still be drawn as a plain area, so it is made transparent
    // as well.
    topImage->color = Color::Clear();

    // Filled in by the next call and empty until then, so the list has to be built before the
    // layout manager is given this node.
    Node layoutObject;
    const auto list = BuildMenuList(menu, layoutObject);
    auto manager = menu->Add<UIMainMenuManager>();
    const auto layout = menu->Add<UILayoutManager>();
    layout->layout = layoutObject;
    layout->topImage = topImage;
    layout->confetti = BuildConfetti(menu);
    layout->deckSectionPrefab = Template<DecksSection>(&BuildDecksSection);
    layout->myDecksSectionPrefab = Template<MyDecksSection>(&BuildMyDecksSection);
    layout->liveShareDecksSectionPrefab = Template<LiveShareDecksSection>(&BuildLiveShareDecksSection);
    layout->deckContainerPrefab = Template<UIDeckContainer>(&BuildDeckContainer);
    layout->deckIconPrefab = Template<UIDeckIcon>(&BuildDeckIcon);
    layout->footerAnimationLayer = Group(menu, "FooterCards");
    layout->scrollRectState = menu->Add<UIScrollRectState>();
    layout->scrollRectState->scrollRect = list;
    // Comes after the layout manager has its node, templates and scroll state, so the added
    // sections meet a manager that is already filled in.
    AddSections(*layout, menu);

    manager->scrollRect = list;
    manager->scrollSpeed = listScrollSpeed;
    manager->bgmSource = MusicSource(menu);
    manager->bgmSource->loop = true;
    manager->sideBorders = BuildSideBorders(menu);
    manager->globalEffectsController = BuildBalloons(menu);
    menu->Add<MenuCelebrationTimer>();
    // Switched off as the last step; the menu stays out of sight until it is activated from
    // elsewhere.
    menu->SetActive(false);
    return manager;
}

Ref<DeckDetailsAnimationManager> BuildDeckDetailsLayer() {
    const auto canvas = ScreenCanvas("DeckDetails", Theme::Layer::details);

    // The canvas is built from back to front: the still picture of the menu, the blur, the deck's
    // layer, and then the editor and the cover picker. Changing the order changes what covers
    // what.
    const auto still = Stretch(SceneObject::Create("MenuSnapshot", canvas));
    const auto snapshot = still->Add<UIMainMenuSnapshotController>();
    snapshot->snapshot = still->Add<RawImage>();
    // The picture is only for show and takes no touches; blocking them is left to the click
    // blocker further down.
    snapshot->snapshot->raycastTarget = false;
    // The same layer constant BuildMainMenu gives its canvas, so the two have to change together.
    snapshot->menuLayer = Theme::Layer::menu;

    const auto blur = Stretch(Shape(canvas, "Blur", Color::FromRgb(0xE6E0FF)));
    blur->material = std::make_shared<Material>(Shader::Blur);
    blur->Owner()->Add<BlurManager>();

    const auto layer = Group(canvas, "DeckDetailsLayer");
    auto details = layer->Add<DeckDetailsAnimationManager>();
    // Starts with an alpha of 0, so it is in place but cannot be seen.
    details->guesserBgOverlay = Stretch(Shape(layer, "GuesserOverlay", Theme::veil.WithAlpha(0)));
    details->clickBlocker = Stretch(Shape(layer, "ClickBlocker", Color::Clear()));
    // The blocker is transparent but still takes touches. It keeps them from the menu underneath
    // and passes a press to the animation manager.
    details->clickBlocker->raycastTarget = true;
    Pressable(details->clickBlocker->Owner(), Bind(details, &DeckDetailsAnimationManager::OnClickBlockerClicked));
    // No card exists yet; the manager gets the builder and can make the popup when a deck is
    // opened.
    details->deckDetailsPopupPrefab = Template<DeckDetailsPopup>(&BuildDeckCard);
    details->menuSoundNames = GameplaySoundList::MENU_SOUND_NAMES();
    // Added to the canvas and not to the details layer, so the two panels do not move with the
    // card, which shifts itself up to make room for them.
    BuildCustomDeckEditor(canvas);
    BuildCoverPicker(canvas);
    return details;
}

}  // namespace Brisko::Scenes
