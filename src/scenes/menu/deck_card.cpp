/*
 * Builds the large deck box as one root node with a front and a back, both filling it, and stores
 * their parts in the popup component on that root. The back is mounted half a turn round and
 * starts hidden, and a rotation of the root brings it to the viewer. The back in turn holds two
 * alternative contents, the deck's details and the editor for the player's own deck. The motion is
 * set up last because it uses the editor panel, and the input handlers are attached once the
 * fields exist.
 */
#include "scenes/menu/deck_card.h"

#include "engine/render/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "framework/ui/touch_manipulate_transform.h"
#include "gameplay/screen_fit_components.h"
#include "menu/details/deck_details_popup.h"
#include "menu/tiles/ui_deck_icon.h"
#include "scenes/menu/menu_parts.h"

namespace Brisko::Scenes {

namespace {

// Shared by the depth and the scale tween, so the card arrives in front at the moment it reaches
// full size.
constexpr float zoomSeconds = 0.35f;
constexpr float offScreen = -1500;  // below the screen, for a card that made way for a round
constexpr float hintRise = -1150;   // far enough up for the player to see the box
constexpr float editorShift = 980;  // out of the card editor's way
constexpr float coverShift = 140;   // above the cover picker's controls
constexpr float buttonRow = 120;

// Works for any tween type with a start and an end position, which here means both local and
// anchored positions. Where both ends are passed as zero, the tween stays put until its ends are
// set.
template <class Tween>
Ref<Tween> MoveTween(const Node& card, Vec3 from, Vec3 to, float seconds = Theme::normal) {
    auto tween = AddTween<Tween>(card, seconds, Theme::Smooth());
    tween->startPosition = from;
    tween->endPosition = to;
    return tween;
}

Ref<InputField> Field(const Node& parent, std::string name, float height, Theme::TextStyle style) {
    const auto box = WithHeight(Shape(parent, std::move(name), Theme::white, Theme::smallRadius), height)->Owner();
    // The box takes the touches, so a tap anywhere on it reaches the field and not only a tap on
    // the letters.
    box->Get<Image>()->raycastTarget = true;
    box->Add<Mask>(Theme::smallRadius);
    auto field = box->Add<InputField>();
    field->textComponent = Stretch(Label(box, style), {20, 20, 14, 14});
    // The text keeps its size while the player types; what no longer fits is cut off by the mask
    // instead of shrinking.
    field->textComponent->bestFit = false;
    // The customising face keeps what was typed when it closes, so one Escape may end the typing and close it.
    field->escapeGoesBackToo = true;
    return field;
}

void BuildFront(DeckDetailsPopup& card, const Node& root) {
    const auto front = Stretch(SceneObject::Create("Front", root));
    card.coverElementsContainer = front;
    // The layers of the cover are stacked in the order they are created, from the backing up to
    // the title plate. Moving one of the blocks below changes what covers what.
    const auto face = Stretch(SceneObject::Create("Face", front));
    face->Add<Mask>(deckBoxRadius);
    Stretch(Shape(face, "Backing", Theme::grape))->raycastTarget = true;
    // A deck of the player's own: its colour lies under the cover and the photo chosen for it.
    card.customCoverBg = Stretch(Shape(face, "CustomCoverBackground", Theme::lilac))->Owner();
    card.customCoverBg->SetActive(false);
    card.cover = Stretch(Shape(face, "Cover", Theme::white));
    // The cover fills the whole box, even if its picture has other proportions.
    card.cover->preserveAspect = false;
    const auto photo = Stretch(SceneObject::Create("CoverMask", face));
    card.coverMask = photo->Add<Mask>(deckBoxRadius);
    photo->Add<Image>()->color = Color::Clear();
    // While the cover picker is open the player drags, pinches and twists the photo.
    const auto placing = photo->Add<TouchManipulateTransform>();
    // The gestures land on this node but move the cover image, so the frame around the photo stays
    // still.
    placing->SetManipulationTarget(card.cover->Owner());
    placing->allowMove = placing->allowScale = placing->allowRotation = true;
    placing->SetEnabled(false);
    // Two switches keep the photo fixed: the component is disabled and its node is inactive. Both
    // have to be turned on before the player can move it.
    photo->SetActive(false);
    card.coverOverlay = Stretch(Shape(face, "CoverOverlay", Theme::white));
    const auto title = BuildTitlePlate(face);
    card.coverCustomTitleContainer = title.plate;
    card.coverCustomTitleContainerExtension = title.extension;
    card.coverCustomTitleText = title.text;
}

/// The button's English words, or these in Spanish.
Ref<Button> InBothLanguages(Ref<Button> button, std::string spanish) {
    // The English words come from the button itself, so it must already carry them.
    const auto label = LabelOf(button);
    FollowLanguage(label, label->text, std::move(spanish));
    return button;
}

void BuildBack(DeckDetailsPopup& card, const Node& root) {
    // Turned the other way, so that it reads right when the card has turned over.
    const auto back = Stretch(SceneObject::Create("Back", root));
    back->SetLocalEulerAngles({0, 180, 0});
    card.backElementsContainer = back;
    const auto face = Stretch(SceneObject::Create("Face", back));
    face->Add<Mask>(deckBoxRadius);
    Stretch(Shape(face, "Backing", Theme::cream))->raycastTarget = true;
    card.back = Stretch(Shape(face, "BackArt", Theme::white));
    // The lettering is drawn at the size of the whole box.
    card.backOverlay = Stretch(Shape(face, "BackOverlay", Theme::white));
    // The plate reaches from 60 to 210 below the top, and both contents of the back start at 230,
    // so 20 units stay free between them.
    const auto plate = PinTop(Shape(face, "CustomTitle", Theme::sun, Theme::cardRadius), 60, 150, 40);
    card.detailsCustomTitleContainer = plate->Owner();
    card.detailsCustomTitleText = Stretch(Label(plate->Owner(), Theme::title), 16);
    card.detailsCustomTitleText->richText = true;
    // A long title may shrink to 60 percent of the normal size, but no further.
    card.detailsCustomTitleText->minFontSize = Theme::title.size * 0.6f;
    plate->Owner()->SetActive(false);

    // The details and the editor occupy nearly the same area of the face, so only one of them
    // should be active. As built, that is the details.
    const auto normal = Stretch(SceneObject::Create("Details", face), {48, 48, 230, 44});
    card.normalBackContainer = normal;
    // Above both buttons; a long description shrinks to fit. Light on the dark backs, unless the deck says otherwise.
    card.textArea = Stretch(Label(normal, Theme::body.In(Theme::white)), {0, 0, 0, 2 * Theme::buttonHeight + 48});
    card.textArea->alignment = TextAnchor::MiddleCenter;
    card.textArea->shadowColor = Theme::shadow;
    card.playButton = InBothLanguages(PrimaryButton(normal, "Play"), "Jugar");
    // A fixed name that stays the same whichever language the label shows.
    card.playButton->Owner()->SetName("PlayDeck");
    PinBottom(card.playButton, 0, Theme::buttonHeight, 20);
    // The button's own group lets it fade or be blocked apart from the rest of the card, which has
    // another group on its root.
    card.playButtonCanvas = card.playButton->Owner()->Add<CanvasGroup>();
    card.customizeButton = InBothLanguages(SecondaryButton(normal, "Make it yours"), "Hazla tuya");
    // This button starts 24 above the play button and ends at 2 × buttonHeight + 24. The text
    // area's bottom inset is 2 × buttonHeight + 48, which leaves another 24 between them. The
    // three values have to change together.
    PinBottom(card.customizeButton, Theme::buttonHeight + 24, Theme::buttonHeight, 20);
    card.customizeButton->Owner()->SetActive(false);

    const auto editor = Stretch(SceneObject::Create("Customize", face), {40, 40, 230, 40});
    // Stored as a canvas group because the editor is faded in; its node is reached through
    // Owner().
    card.customizeBackContainer = editor->Add<CanvasGroup>();
    Column(editor, 20);
    card.titleInputField = Field(editor, "TitleField", 96, Theme::body);
    card.descriptionInputField = Field(editor, "DescriptionField", 250, Theme::caption);
    card.descriptionInputField->textComponent->alignment = TextAnchor::UpperCenter;
    const auto actions = WithHeight(SceneObject::Create("Actions", editor), buttonRow);
    actions->Add<HorizontalLayoutGroup>(24)->childAlignment = TextAnchor::MiddleCenter;
    card.editCardsButton = IconButton(actions, "EditCards", "edit", {}, Theme::sun, Theme::ink);
    card.photoButton = IconButton(actions, "CoverPhoto", "camera", {}, Theme::sky, Theme::ink);
    card.doneButton = IconButton(actions, "Done", "check", {}, Theme::correct);
    editor->SetActive(false);

    // Attached to the back and not to the face, whose rounded mask would cut it: the button's
    // centre is only 30 from each edge at the corner. It also stays visible when the details and
    // the editor change places.
    card.backButton = IconButton(back, "CloseDeck", "close", {}, Theme::ink);
    PlaceAt(card.backButton, {1, 1}, {-30, -30}, Vec2(Theme::touchTarget));
    back->SetActive(false);
}

// Nearly all of these tweens act on the root, and several drive the same anchored position, so two
// of those should not play at once.
void BuildMotion(DeckDetailsPopup& card, const Node& root) {
    card.depthTween = MoveTween<TweenTransformPosition>(root, {}, {0, 0, -50}, zoomSeconds);
    card.scaleTween = AddTween<TweenScale>(root, zoomSeconds, Theme::Spring());
    // Starts at the scale a deck tile has at rest, so the card seems to grow out of the tile.
    card.scaleTween->startScale = Vec3(UIDeckIcon::RestingScale());
    card.scaleTween->endScale = Vec3(1);
    card.flipTween = AddTween<TweenRotation>(root, 0.5f, Theme::Smooth());
    // 360 looks the same as 0, so the card starts with its front showing and turns backwards
    // through 270 to 180. There the back, itself turned by 180, adds up to 360 and faces the
    // viewer unmirrored.
    card.flipTween->startRotation = {0, 360, 0};
    card.flipTween->endRotation = {0, 180, 0};
    card.slideOutTween = MoveTween<TweenAnchoredPosition>(root, {}, {0, offScreen, 0});
    // Rises from -1500 to -1150, so 350 more of the box comes up. The next tween starts where this
    // one ends; with different values the card would jump between them.
    card.hideCardsHintTween = MoveTween<TweenAnchoredPosition>(root, {0, offScreen, 0}, {0, hintRise, 0});
    card.hideCardsTween = MoveTween<TweenAnchoredPosition>(root, {0, hintRise, 0}, {0, offScreen, 0});
    card.hideCardsHintFullScreenTween = MoveTween<TweenAnchoredPosition>(root, {}, {});
    card.hideCardsFullScreenTween = MoveTween<TweenAnchoredPosition>(root, {}, {0, offScreen, 0});
    card.hideCardsScaleHintTween = AddTween<TweenScale>(root);
    card.hideCardsScaleHintTween->endScale = Vec3(1.25f);
    card.showForResultScreenTween = MoveTween<TweenAnchoredPosition>(root, {}, {}, Theme::slow);
    card.goBackToContainerTween = MoveTween<TweenAnchoredPosition>(root, {}, {});
    // The card moves up by 980 for the card editor but only by 140 for the cover picker, where the
    // cover has to stay in view.
    card.customizeShowForCardEditionTween = MoveTween<TweenAnchoredPosition>(root, {}, {0, editorShift, 0});
    card.customizeMoveForCoverCustomizationTween = MoveTween<TweenAnchoredPosition>(root, {}, {0, coverShift, 0});

    // Requires BuildBack to have run, since that is where this container is set.
    const auto panel = card.customizeBackContainer->Owner();
    const auto fade = AddTween<TweenCanvasGroupAlpha>(panel, Theme::quick);
    fade->startAlpha = 0;
    fade->endAlpha = 1;
    card.customizeSwitchTween = panel->Add<TweenGroup>();
    card.customizeSwitchTween->tweens = {fade};
}

}  // namespace

Ref<DeckDetailsPopup> BuildDeckCard(const Node& parent) {
    const auto root = Center(SceneObject::Create("DeckDetailsPopup", parent), deckBoxSize);
    auto card = root->Add<DeckDetailsPopup>();
    card->canvasGroup = root->Add<CanvasGroup>();
    // The order matters: the motion reads a container made with the back, and the handlers below
    // need the two input fields.
    BuildFront(*card, root);
    BuildBack(*card, root);
    BuildMotion(*card, root);
    // A press on the suggested description clears it, so the player writes their own instead of editing ours.
    auto& press = card->descriptionInputField->Owner()->Add<EventTrigger>()->triggers.emplace_back();
    press.eventID = EventTriggerType::PointerDown;
    // The lambda drops the pointer event, which the handler has no parameter for.
    press.callback += Bind(card, [card](PointerEvent&) { card->OnDescriptionClicked(); });
    card->titleInputField->onValueChanged += Bind(card, &DeckDetailsPopup::OnTitleChanged);
    card->buildYourOwnDeckCover = Resources::LoadSprite("decks/own_cover");
    card->namedOwnDeckCover = Resources::LoadSprite("decks/own_cover_named");
    card->buildYourOwnDeckBack = Resources::LoadSprite("decks/own_back");
    // The lettering is separate from the art, in an English and a Spanish version for each side,
    // so a change of language only swaps the overlay.
    card->buildYourOwnDeckEnOverlay = Resources::LoadSprite("decks/own_title_en");
    card->buildYourOwnDeckEsOverlay = Resources::LoadSprite("decks/own_title_es");
    card->buildYourOwnDeckEnBackOverlay = Resources::LoadSprite("decks/own_back_title_en");
    card->buildYourOwnDeckEsBackOverlay = Resources::LoadSprite("decks/own_back_title_es");
    return card;
}

}  // namespace Brisko::Scenes
