#pragma once

#include <string>

#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "scenes/theme.h"

// The pieces that every screen is built from. The placing functions move them, and
// take and return the object or any component of it:
//
//     popup->header = PinTop(Label(panel, Theme::heading), Theme::margin, 80);
namespace Brisko::Scenes {

using Node = Ref<SceneObject>;

/// A canvas that fills the screen and scales with it.
Node ScreenCanvas(std::string name, int sortingOrder, const Node& parent = {});
/// An empty rectangle that fills its parent.
Node Group(const Node& parent, std::string name);
/// A plain shape; it takes no touches.
Ref<Image> Shape(const Node& parent, std::string name, Color color, float radius = 0);
/// A surface that takes touches. Its shadow and its face, "Face", are its first children and stay out of layouts.
Node Panel(const Node& parent, std::string name, Theme::PanelStyle style);
/// Centred and wrapping, it shrinks to fit its rectangle, which at first fills the parent.
Ref<Text> Label(const Node& parent, Theme::TextStyle style, std::string text = {});
/// A picture of assets/art at its own size.
Ref<Image> Art(const Node& parent, const std::string& name);
/// A picture of assets/art/icons.
Ref<Image> Icon(const Node& parent, const std::string& name, float size, Color color = Theme::white);

/// Makes an object that has a graphic on or below it a button that gives way and sounds under the finger.
Ref<Button> Pressable(const Node& object, Callback<> onClick = {});
/// A pill with a lip, 400 wide.
Ref<Button> TextButton(const Node& parent, std::string text, Color face, Color letters, Callback<> onClick = {});
inline Ref<Button> PrimaryButton(const Node& parent, std::string text, Callback<> onClick = {}) {
    return TextButton(parent, std::move(text), Theme::sun, Theme::ink, std::move(onClick));
}
inline Ref<Button> SecondaryButton(const Node& parent, std::string text, Callback<> onClick = {}) {
    return TextButton(parent, std::move(text), Theme::lilac, Theme::ink, std::move(onClick));
}
/// A round button the size of a touch target; `name` is what a scenario taps.
Ref<Button> IconButton(const Node& parent, std::string name, const std::string& icon, Callback<> onClick = {},
                       Color face = Theme::grape, Color glyph = Theme::white);
Ref<Text> LabelOf(const Ref<Button>& button);
/// Makes a label show these words in the player's language, now and whenever it changes.
Ref<Text> FollowLanguage(const Ref<Text>& label, std::string english, std::string spanish);

/// Stacks an object's children at its full width and their preferred heights, and makes it as high as they are.
Ref<VerticalLayoutGroup> Column(const Node& object, float spacing, Padding padding = {});

inline const Node& ObjectOf(const Node& object) { return object; }
template <std::derived_from<Component> T>
const Node& ObjectOf(const Ref<T>& component) {
    return component->Owner();
}

/// Fills the parent but for these insets.
template <class T>
T Stretch(T target, Padding insets = {}) {
    ObjectOf(target)->SetAnchors({0, 0}, {1, 1});
    ObjectOf(target)->SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
    return target;
}

template <class T>
T Stretch(T target, float inset) {
    return Stretch(std::move(target), {inset, inset, inset, inset});
}

/// Puts its centre at `position` from a point of the parent: (0, 0) is the lower left corner, (1, 1) the upper right.
template <class T>
T PlaceAt(T target, Vec2 anchor, Vec2 position, Vec2 size) {
    ObjectOf(target)->SetAnchors(anchor, anchor);
    ObjectOf(target)->SetAnchoredPosition(position);
    ObjectOf(target)->SetSizeDelta(size);
    return target;
}

template <class T>
T Center(T target, Vec2 size, Vec2 position = {}) {
    return PlaceAt(std::move(target), Vec2(0.5f), position, size);
}

/// A band across the parent, `distance` from its top or bottom edge.
template <class T>
T PinTop(T target, float distance, float height, float sideInset = 0) {
    ObjectOf(target)->SetAnchors({0, 1}, {1, 1});
    ObjectOf(target)->SetOffsets({sideInset, -distance - height}, {-sideInset, -distance});
    return target;
}

template <class T>
T PinBottom(T target, float distance, float height, float sideInset = 0) {
    ObjectOf(target)->SetAnchors({0, 0}, {1, 0});
    ObjectOf(target)->SetOffsets({sideInset, distance}, {-sideInset, distance + height});
    return target;
}

/// The height that it asks of a column.
template <class T>
T WithHeight(T target, float height) {
    const Node& object = ObjectOf(target);
    const auto element = object->template Get<LayoutElement>();
    (element ? element : object->template Add<LayoutElement>())->preferredHeight = height;
    return target;
}

/// Adds a tween that goes in along `curve` and comes back out smoothly, each in `seconds`.
template <class Tween>
// NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the tween; the check misses a move in a template
Ref<Tween> AddTween(const Node& object, float seconds = Theme::normal, AnimationCurve curve = Theme::Smooth()) {
    auto tween = object->Add<Tween>();
    tween->inDuration = tween->outDuration = seconds;
    tween->animationIn = std::move(curve);
    tween->animationOut = Theme::Falling(Theme::Smooth());
    return tween;
}

}  // namespace Brisko::Scenes
