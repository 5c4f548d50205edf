#pragma once

#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "scenes/widgets.h"

namespace Brisko {
class UIBundleCounter;
class UIDeckContainer;
class UIDeckIcon;
}  // namespace Brisko

// What several sections of the menu are made of.
namespace Brisko::Scenes {

/// From the screen's edge to headings, tiles and cards.
inline constexpr float menuMargin = 59;
inline constexpr float sectionHeadingHeight = 96;
/// Below the last section, so the list can be pulled a little past its end.
inline constexpr float menuEndPadding = 120;
/// A deck's box before it is scaled down to a tile.
inline const Vec2 deckBoxSize{540, 820};
inline constexpr float deckBoxRadius = 56;

/// Out of its parent's layout, behind everything else of it.
template <class T>
T Behind(T target) {
    const Node& object = ObjectOf(target);
    object->template Add<LayoutElement>()->ignoreLayout = true;
    object->SetAsFirstSibling();
    return target;
}

/// A scroll view and the content it moves.
template <class Scroll>
struct Scrolling {
    Ref<Scroll> scroll;
    Node content;
};

/// Makes `view` a window that cuts off its content, can be taken hold of anywhere, and scrolls along one axis only.
/// The content hangs from the top for a vertical scroll; across, it grows rightwards from the middle of the left edge.
template <class Scroll>
Scrolling<Scroll> BuildScrolling(const Node& view, std::string contentName, Axis axis) {
    view->Add<Mask>();
    Stretch(Shape(view, "TouchArea", Color::Clear()))->raycastTarget = true;
    auto scroll = view->template Add<Scroll>();
    auto content = SceneObject::Create(std::move(contentName), view);
    if (axis == Vertical) {
        scroll->horizontal = false;
        PinTop(content, 0, 0)->SetPivot({0.5f, 1});
    } else {
        scroll->vertical = false;
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
    }
    return {scroll, content};
}

/// The root of a section, which hears when it comes on screen. Give it a `Column` or `WithHeight`.
Node SectionRoot(const Node& parent, std::string name);
/// A picture slot behind a section, outside its layout; hidden until it is given a picture.
Ref<Image> SectionBackground(const Node& section, std::string name = "Background");
/// The same for the line along a section's top.
Ref<Image> SectionSeparator(const Node& section);
/// A row of `sectionHeadingHeight` at the top of a section, with its title in the player's language.
Node SectionHeading(const Node& section, std::string english, std::string spanish);

/// The cream plate that carries a deck's own title low on its box. It is one line high; a title that wraps shows the
/// extension, which grows the plate upwards by the second line.
struct TitlePlate {
    Node plate;
    Node extension;
    Ref<Text> text;
};
TitlePlate BuildTitlePlate(const Node& face);

Ref<UIDeckContainer> BuildDeckContainer(const Node& parent);
Ref<UIDeckIcon> BuildDeckIcon(const Node& parent);
/// Hidden until it is initialised.
Ref<UIBundleCounter> BuildBundleCounter(const Node& parent);

}  // namespace Brisko::Scenes
