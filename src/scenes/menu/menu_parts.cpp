#include "scenes/menu/menu_parts.h"

#include "engine/render/resources.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "framework/ui/visibility_checker.h"
#include "gameplay/screen_fit_components.h"
#include "menu/tiles/ui_deck_icon.h"
#include "menu/ui_bundle_counter.h"

namespace Brisko::Scenes {

namespace {

constexpr float depthDrop = 26;  // how far the box's side shows below its face
constexpr float stickerSize = 170;
// The title plate: one line high, as far from the box's bottom and sides as its corners are round. Its name is set
// as large as the lettering of the decks beside it, so that it reads as the deck's title rather than as a label.
constexpr float titleSize = 84;
constexpr float titlePlateHeight = 134;
constexpr float titleSecondLine = 102;
constexpr float titlePlateInset = 16;
constexpr float titlePlateBottom = 60;
constexpr float titlePlateSide = 40;
constexpr Color depthTop = Color::FromRgb(0x1B1240, 0.55f);
constexpr Color depthBottom = Color::FromRgb(0x0E0826, 0.8f);

}  // namespace

Node SectionRoot(const Node& parent, std::string name) {
    auto root = SceneObject::Create(std::move(name), parent);
    // The checker measures a section from its top centre, and from the size that the list's column gives it.
    root->SetPivot({0.5f, 1});
    root->Add<VisibilityChecker>();
    return root;
}

Ref<Image> SectionBackground(const Node& section, std::string name) {
    auto background = Behind(Stretch(Shape(section, std::move(name), Theme::white)));
    background->Owner()->SetActive(false);
    return background;
}

Ref<Image> SectionSeparator(const Node& section) {
    auto line = PinTop(Shape(section, "TopSeparator", Theme::white), 0, 12);
    line->Owner()->Add<LayoutElement>()->ignoreLayout = true;
    line->Owner()->SetActive(false);
    return line;
}

Node SectionHeading(const Node& section, std::string english, std::string spanish) {
    auto row = WithHeight(SceneObject::Create("Heading", section), sectionHeadingHeight);
    const auto label = Stretch(Label(row, Theme::heading.In(Theme::white)), {menuMargin, menuMargin, 0, 0});
    label->alignment = TextAnchor::MiddleLeft;
    FollowLanguage(label, std::move(english), std::move(spanish));
    return row;
}

TitlePlate BuildTitlePlate(const Node& face) {
    TitlePlate title;
    title.plate = PinBottom(Shape(face, "CustomTitle", Theme::cream, Theme::cardRadius), titlePlateBottom,
                            titlePlateHeight, titlePlateSide)
                      ->Owner();
    // Reaches down behind the plate's rounded top corners, so the two read as one plate.
    title.extension = PinTop(Shape(title.plate, "SecondLine", Theme::cream, Theme::cardRadius), -titleSecondLine,
                             titleSecondLine + 2 * Theme::cardRadius)
                          ->Owner();
    // The text may take the second line's room; one line sits in the plate itself, at its foot.
    title.text = Stretch(Label(title.plate, Theme::title.Sized(titleSize)),
                         {titlePlateInset, titlePlateInset, titlePlateInset - titleSecondLine, titlePlateInset});
    title.text->alignment = TextAnchor::LowerCenter;
    title.text->minFontSize = titleSize * 0.6f;  // a longer name ends in an ellipsis rather than shrinking away
    title.plate->SetActive(false);
    return title;
}

Ref<UIDeckContainer> BuildDeckContainer(const Node& parent) {
    return SceneObject::Create("DeckContainer", parent)->Add<UIDeckContainer>();
}

Ref<UIDeckIcon> BuildDeckIcon(const Node& parent) {
    const auto box = Center(SceneObject::Create("DeckIcon", parent), deckBoxSize);
    auto tile = box->Add<UIDeckIcon>();

    // The side of the box, which shifts as the shelf scrolls.
    const auto depth = PlaceAt(SceneObject::Create("Depth", box), {0.5f, 0.5f}, {0, -depthDrop}, deckBoxSize);
    tile->depth = depth;
    tile->depthTop = Stretch(Shape(depth, "DepthTop", depthTop, deckBoxRadius));
    tile->depthBottom = PinBottom(Shape(depth, "DepthBottom", depthBottom, deckBoxRadius), 0, deckBoxSize.y * 0.5f);
    tile->depthVector = {0, 1};
    tile->depthPositionTriggerThreshold = 640;
    tile->depthMaxPositionChange = 14;

    const auto face = Stretch(SceneObject::Create("Face", box));
    face->Add<Mask>(deckBoxRadius);
    const auto backing = Stretch(Shape(face, "Backing", Theme::grape));
    backing->raycastTarget = true;  // the whole box takes the tap
    // A deck of the player's own: its colour lies under the photo chosen for it.
    tile->customCoverBg = Stretch(Shape(face, "CustomCoverBackground", Theme::lilac))->Owner();
    tile->customCoverBg->SetActive(false);
    tile->cover = Stretch(SceneObject::Create("Cover", face))->Add<RawImage>();
    // Stretched over the box, as on the open card: a photo of the player's own carries the scale that keeps its
    // shape, and every cover is drawn in the box's proportions.
    tile->cover->raycastTarget = false;

    const auto photo = Stretch(SceneObject::Create("CoverMask", face));
    tile->coverMask = photo->Add<Mask>(deckBoxRadius);
    photo->SetActive(false);

    tile->coverOverlay = Stretch(SceneObject::Create("CoverOverlay", face))->Add<RawImage>();
    tile->coverOverlay->raycastTarget = false;
    tile->coverOverlay->color = Theme::white;

    const auto title = BuildTitlePlate(face);
    tile->coverCustomTitleContainer = title.plate;
    tile->coverCustomTitleContainerExtension = title.extension;
    tile->coverCustomTitleText = title.text;

    tile->newCardsSticker =
        PlaceAt(Shape(box, "NewCards", Theme::coral, Image::round), {1, 1}, {-40, -40}, Vec2(stickerSize));
    Stretch(FollowLanguage(Label(tile->newCardsSticker->Owner(), Theme::heading), "NEW", "NUEVO"), 20);
    tile->newCardsSticker->Owner()->SetActive(false);
    tile->sipSticker = PlaceAt(Shape(box, "EventSticker", Theme::white), {0, 1}, {60, -60}, Vec2(stickerSize));
    tile->sipSticker->Owner()->SetActive(false);
    tile->buildYourOwnDeckCover = Resources::LoadTexture("decks/own_cover");
    tile->namedOwnDeckCover = Resources::LoadTexture("decks/own_cover_named");
    tile->buildYourOwnDeckEnOverlay = Resources::LoadTexture("decks/own_title_en");
    tile->buildYourOwnDeckEsOverlay = Resources::LoadTexture("decks/own_title_es");
    return tile;
}

Ref<UIBundleCounter> BuildBundleCounter(const Node& parent) {
    const auto container = PinTop(SceneObject::Create("Countdown", parent), 16, 56, menuMargin);
    auto counter = container->Add<UIBundleCounter>();
    counter->container = container;
    counter->background = Stretch(Shape(container, "Background", Theme::ink, Theme::smallRadius));
    counter->counterText = Stretch(Label(container, Theme::body.In(Theme::sun)), {12, 4, 12, 4});
    container->SetActive(false);
    return counter;
}

}  // namespace Brisko::Scenes
