/*
 * Builds the pieces of a screen from smaller ones: Group makes a stretched empty object, Shape
 * puts an image on one, and Panel, Art, Icon and the buttons start from those. Shape and Label
 * switch touches off, so Panel and RaisedButton have to switch them on again for their backings.
 * No state is kept here; fonts and sprites are loaded by name as each piece is made, and the
 * functions return what they made or changed, so calls nest inside the placing templates.
 */
#include "scenes/widgets.h"

#include "content/decks/game_data.h"
#include "engine/render/resources.h"
#include "framework/ui/sound/sound_components.h"
#include "gameplay/screen_fit_components.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/sound_id.h"

namespace Brisko::Scenes {
namespace {

constexpr float pressedScale = 0.94f;
constexpr float buttonWidth = 400;
constexpr float lipHeight = 8;
// Multiplied into the face colour channel by channel; the alpha of 1 leaves the face's own opacity
// as it is.
constexpr Color lipShade = {0.72f, 0.66f, 0.78f, 1};

Ref<Image> Backing(const Node& panel, std::string name, Color color, float radius, Padding insets = {}) {
    auto shape = Stretch(Shape(panel, std::move(name), color, radius), insets);
    // Without this a layout group on the same object, such as a Column, would stack the backing as
    // one more child instead of leaving it stretched behind the content.
    shape->Owner()->Add<LayoutElement>()->ignoreLayout = true;
    return shape;
}

/// A rounded face on a darker lip, so that it looks like something to press.
Ref<Button> RaisedButton(const Node& parent, std::string name, Vec2 size, Color face, Callback<> onClick) {
    auto object = Center(SceneObject::Create(std::move(name), parent), size);
    // In a button 104 high the lip spans 0 to 96 from the bottom and the face 8 to 104, so 8 units
    // of lip show below the face. Both take touches, so that strip can be pressed too.
    Backing(object, "Lip", face * lipShade, Image::round, {.top = lipHeight})->raycastTarget = true;
    const auto top = Backing(object, "Face", face, Image::round, {.bottom = lipHeight});
    top->raycastTarget = true;
    auto button = Pressable(object, std::move(onClick));
    button->targetGraphic = top;
    return button;
}

}  // namespace

Node ScreenCanvas(std::string name, int sortingOrder, const Node& parent) {
    const Wiring wiring;
    auto object = SceneObject::Create(std::move(name), parent);
    object->SetSizeDelta(Theme::referenceSize);
    object->Add<CanvasScaler>(Theme::referenceSize);
    const auto canvas = object->Add<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->Fit();
    return object;
}

Node Group(const Node& parent, std::string name) { return Stretch(SceneObject::Create(std::move(name), parent)); }

Ref<Image> Shape(const Node& parent, std::string name, Color color, float radius) {
    auto image = Group(parent, std::move(name))->Add<Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

Node Panel(const Node& parent, std::string name, Theme::PanelStyle style) {
    auto panel = Group(parent, std::move(name));
    if (const float fall = style.elevation; fall > 0) {
        // The opposite insets move the shadow down without changing its height: at an elevation of
        // 8 its top and bottom edges both sit 8 lower, with a softness of 16. A style of elevation
        // 0, such as backdrop, gets no shadow object.
        Backing(panel, "Shadow", Theme::shadow, style.radius, {.top = fall, .bottom = -fall})->softness = 2 * fall;
    }
    Backing(panel, "Face", style.color, style.radius)->raycastTarget = true;
    return panel;
}

Ref<Text> Label(const Node& parent, Theme::TextStyle style, std::string text) {
    auto label = Group(parent, "Label")->Add<Text>();
    label->text = std::move(text);
    label->font = Resources::LoadFont(style.font);
    label->fontSize = style.size;
    label->color = style.color;
    label->bestFit = true;
    // What no size fits, a host's or a player's text of any length, stays inside and ends in an ellipsis.
    label->truncate = true;
    label->raycastTarget = false;
    return label;
}

Ref<Image> Art(const Node& parent, const std::string& name) {
    // The object is named by the last part of the path: "icons/folder" gives "folder". Without a
    // slash, rfind gives npos, adding 1 wraps to 0 and the whole name stays. The size of zero
    // holds just until SetNativeSize below.
    auto image = Center(Shape(parent, name.substr(name.rfind('/') + 1), Theme::white), Vec2());
    image->sprite = Resources::LoadSprite(name);
    image->preserveAspect = true;
    image->SetNativeSize();
    return image;
}

Ref<Image> Icon(const Node& parent, const std::string& name, float size, Color color) {
    // This replaces the native size that Art has set with a square; preserveAspect, also from Art,
    // keeps a picture that is not square in proportion.
    auto icon = Center(Art(parent, "icons/" + name), Vec2(size));
    icon->color = color;
    return icon;
}

Ref<Button> Pressable(const Node& object, Callback<> onClick) {
    auto button = object->Add<Button>();
    button->pressedScale = pressedScale;
    button->onClick += std::move(onClick);
    const auto sounds = object->Add<Norvane::ButtonSounds>();
    // The ids are passed as text but taken from the enumeration, so removing a value from SoundID
    // stops the build here.
    sounds->pressSound = Norvane::SFXUtils::EnumToString(SoundID::ButtonDown);
    sounds->clickSound = Norvane::SFXUtils::EnumToString(SoundID::ButtonUp);
    return button;
}

Ref<Button> TextButton(const Node& parent, std::string text, Color face, Color letters, Callback<> onClick) {
    auto button = RaisedButton(parent, "Button", {buttonWidth, Theme::buttonHeight}, face, std::move(onClick));
    // The inset of lipHeight at the bottom centres the words on the face, not on face and lip
    // together.
    Stretch(Label(button->Owner(), Theme::action.In(letters), std::move(text)), {Theme::gap, Theme::gap, 0, lipHeight});
    // A Column sets its children's heights from what they prefer, so the size given above is not
    // enough there.
    return WithHeight(button, Theme::buttonHeight);
}

Ref<Button> IconButton(const Node& parent, std::string name, const std::string& icon, Callback<> onClick, Color face,
                       Color glyph) {
    // The extra lipHeight leaves the face 88 by 88 once its bottom inset is taken off.
    const Vec2 size = {Theme::touchTarget, Theme::touchTarget + lipHeight};
    auto button = RaisedButton(parent, std::move(name), size, face, std::move(onClick));
    // Half the lip lifts the icon to the middle of the face: the button is 96 high with its centre
    // at 48, while the face spans 8 to 96 with its centre at 52.
    Icon(button->Owner(), icon, Theme::touchTarget * 0.55f, glyph)->Owner()->SetAnchoredPosition({0, lipHeight / 2});
    return button;
}

// Inactive objects are searched too, so the label is found while the button is hidden.
Ref<Text> LabelOf(const Ref<Button>& button) { return button->Owner()->GetInChildren<Text>(Inactive::Include); }

Ref<Text> FollowLanguage(const Ref<Text>& label, std::string english, std::string spanish) {
    const auto texts = label->Owner()->Add<UILanguageText>();
    texts->text = label;
    texts->english = std::move(english);
    texts->spanish = std::move(spanish);
    // A label made after start-up, in a result block or a deck's card, hears of no language change to come; one made
    // while the game loads has only the player's stored choice to go by until the language is set.
    const auto& components = *ComponentsProvider::Shared();
    const auto gameData = components.TryGet<GameData>();
    const auto stored = components.TryGet<BriskoLocalData>();
    Language language = gameData ? gameData->language : Language::NONE;
    if (language == Language::NONE && stored) language = stored->GetLanguage();
    // There are two wordings, so NONE and whatever else is not Spanish end up as English. The
    // label and both texts are set before this call, which has to have them to choose from.
    texts->SetLanguage(language == Language::SPANISH ? Language::SPANISH : Language::ENGLISH);
    return label;
}

Ref<VerticalLayoutGroup> Column(const Node& object, float spacing, Padding padding) {
    auto column = object->Add<VerticalLayoutGroup>(spacing);
    column->padding = padding;
    column->childAlignment = TextAnchor::UpperCenter;
    column->childControlWidth = column->childControlHeight = column->childForceExpandWidth = true;
    // The width stays as the object was placed, and the height follows the children: two of 104
    // with a spacing of 24 and no padding make 232.
    object->Add<ContentSizeFitter>(ContentSizeFitter::FitMode::Unconstrained,
                                   ContentSizeFitter::FitMode::PreferredSize);
    return column;
}

}  // namespace Brisko::Scenes
