/*
 * Builds the menu's sections, footer cards, deck editor and cover picker out of plain scene
 * objects, and gives the component that runs each one references to the pieces it needs.
 * AddSections hands the layout manager templates for the sections and builds the footer's veil and
 * the slot for an enlarged video straight away; the editor and the cover picker have builders of
 * their own that take a layer. Managers receive further templates for slots, cards and rows, which
 * are built when instantiated. Children are created from back to front, because later siblings are
 * drawn over earlier ones. Callbacks are bound after the component they call exists.
 */
#include "scenes/menu/sections/sections.h"

#include "analytics/ui_ads_information_panel.h"
#include "content/config/content_items_config.h"
#include "content/decks/game_data.h"
#include "engine/audio/audio_source.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/media/video_player.h"
#include "engine/render/resources.h"
#include "engine/render/screen.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/animation/delayed.h"
#include "framework/animation/tweens.h"
#include "framework/ui/sound/sound_components.h"
#include "framework/ui/visibility_checker.h"
#include "gameplay/screen_fit_components.h"
#include "menu/carousel/ui_carousel.h"
#include "menu/carousel/ui_carousel_scroll_rect.h"
#include "menu/custom_decks/custom_card_rows.h"
#include "menu/custom_decks/ui_custom_deck_editor.h"
#include "menu/custom_decks/ui_customize_cover_manager.h"
#include "menu/footer/footer_section.h"
#include "menu/footer/footer_widgets.h"
#include "menu/footer/ui_bottom_card.h"
#include "menu/footer/ui_language_panel.h"
#include "menu/footer/ui_sell_information_panel.h"
#include "menu/footer/ui_sound_switch_words.h"
#include "menu/layout/centred_strip.h"
#include "menu/layout/event_sections.h"
#include "menu/layout/ui_layout_manager.h"
#include "menu/tiles/ui_deck_icon.h"
#include "menu/ui_bundle_counter.h"
#include "menu/videos/subtitle_displayer.h"
#include "menu/videos/ui_video_memories.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/sounds.h"

namespace Brisko::Scenes {
namespace {

// The slots take this size, and the strip's centring takes the width, so both follow a change
// here. With the spacing of 24, the middles of neighbouring cards lie 624 apart.
constexpr Vec2 carouselCardSize{600, 280};  // the featured pictures' own size
constexpr float carouselSpacing = 24;       // narrow enough for the next card to show at the edge of a phone
constexpr float carouselHeight = 360;       // the strip, with room for the cards' shadows
constexpr float carouselPadding = 40;
// Used for the places on the shelf and for the slot of the enlarged video, so the two start out
// equal. The strip under the heading is 640 - 96 = 544 high, which leaves 42 above and below a
// tile of 460.
constexpr Vec2 videoTileSize{300, 460};
constexpr float videoShelfHeight = 640;
// Common height of the tracks in the settings card. Rows add their own allowance to it: 96 for
// sound and language, 128 for the sale of information, and 224 for the two ads choices together. A
// change therefore moves the whole card, whose fixed height counts just one of these rows by this
// constant.
constexpr float switchHeight = 88;
// The sound switches sit above the language, which stays where it was.
constexpr float legalCardHeight = 1040 + switchHeight + 8 + Theme::gap;
// Left part of a sound switch that its words stay out of. The icon's middle sits at 0.6 of it,
// 43.2, so an icon of 44 ends at 65.2 and leaves about 7 before the words begin at 72.
constexpr float soundIconSpace = 72;
constexpr float soundIconSize = 44;
constexpr float soundWordsSize = 36;
constexpr float creditsCardHeight = 700;
constexpr float switchWidth = 240;
constexpr float editorRowHeight = 96;
constexpr Vec2 writingCardSize{560, 360};
// Heights of a writing card's middle above the sheet's bottom. Pulled out, it clears the next blank card waiting
// below it by a gap, so the whole card being written stays in sight.
constexpr float writingCardHidden = -500;
// As a height of the card's middle this leaves the card half below the edge: with a height of 360
// it spans from -160 to 200, so the upper 200 show. The list of cards has to end above that.
constexpr float writingCardWaiting = 20;
constexpr float writingCardGap = 30;
// 20 + 360 + 30 = 410. The pulled-out card then spans from 230 to 590, and the next one's top edge
// is at 200, which gives the gap of 30.
constexpr float writingCardPulledOut = writingCardWaiting + writingCardSize.y + writingCardGap;
constexpr float tipsStepSeconds = 0.2f;  // the tips rise in two steps, which make one movement

/// A label that follows the player's language.
Ref<Text> Say(const Node& parent, Theme::TextStyle style, std::string english, std::string spanish) {
    // The label is made without words; FollowLanguage receives both texts and supplies them. Use
    // this for fixed wording, and a plain Label where a component fills in the text itself.
    return FollowLanguage(Label(parent, style), std::move(english), std::move(spanish));
}

Ref<Button> SayButton(const Node& parent, std::string english, std::string spanish, Color face, Callback<> onClick) {
    // The English words are passed without a move because the next line still hands the same
    // string on. Moving them here would leave FollowLanguage with an emptied English text.
    auto button = TextButton(parent, english, face, Theme::ink, std::move(onClick));
    FollowLanguage(LabelOf(button), std::move(english), std::move(spanish));
    return button;
}

// A slot for a picture that may come later, spread over its parent. It starts inactive, because a
// white shape without a sprite would otherwise cover what the parent already shows.
Ref<Image> HiddenArt(const Node& parent, std::string name) {
    auto art = Stretch(Shape(parent, std::move(name), Theme::white));
    art->Owner()->SetActive(false);
    return art;
}

/// One place of a strip, of a fixed size.
Node StripSlot(const Node& strip, std::string name, Vec2 size) {
    auto slot = SceneObject::Create(std::move(name), strip);
    // The size is given twice on purpose: as the object's own rectangle, and as the preferred size
    // that the layout group and the size fitter around the strip work with. Keep the two equal, or
    // the places would overlap or drift apart.
    slot->SetSizeDelta(size);
    const auto element = slot->Add<LayoutElement>();
    element->preferredWidth = size.x;
    element->preferredHeight = size.y;
    return slot;
}

// ---- Carousel ----

Ref<UICarouselContainer> BuildCarouselSlot(const Node& strip) {
    const auto slot = StripSlot(strip, "CarouselSlot", carouselCardSize);
    // Each card hears on its own when it slides into view, which the whole section's visibility does not say.
    slot->SetPivot({0.5f, 1});
    // The checker measures from the top centre, as it does for a whole section, so the pivot has
    // to be set to that point as well.
    slot->Add<VisibilityChecker>();
    return slot->Add<UICarouselContainer>();
}

// Builds a card that can show either a flat picture or a deck's box. Both the cover and the group
// that holds the deck start inactive, so a fresh card is a plain frame until its component picks
// one. The counter and the deck's group are created after the frame and hang from the card itself,
// so they are drawn over the picture and the frame's mask does not cut them.
Ref<UICarouselIcon> BuildCarouselCard(const Node& slot) {
    const auto object = Stretch(SceneObject::Create("CarouselCard", slot));
    auto card = object->Add<UICarouselIcon>();
    Stretch(Shape(object, "Shadow", Theme::shadow, Theme::cardRadius), {.top = 8, .bottom = -8});
    const auto frame = Stretch(Shape(object, "Frame", Theme::grape, Theme::cardRadius));
    frame->raycastTarget = true;
    frame->Owner()->Add<Mask>();
    card->cover = Stretch(Shape(frame->Owner(), "Cover", Theme::white));
    card->cover->Owner()->SetActive(false);
    card->bundleCounterGrid = BuildBundleCounter(object);
    card->moveContainer = Group(object, "DeckRise");
    card->moveContainer->SetActive(false);
    card->deckContainer = BuildDeckContainer(card->moveContainer);
    card->deckIconPrefab = Template<UIDeckIcon>(&BuildDeckIcon);
    // The tap's answer: the card shrinks to 0.96 and comes back by itself, since the tween runs
    // there and back. A card 600 wide goes down to 576. The depth stays at 1, as the scene is
    // flat.
    const auto press = AddTween<TweenScale>(object, Theme::quick);
    press->startScale = Vec3(1);
    press->endScale = Vec3(0.96f, 0.96f, 1);
    press->type = TweenBase::AnimationType::PING_PONG;
    card->clickTween = press;
    card->audioSource = SoundSource(object);
    return card;
}

// ---- Footer cards ----

Node CardSheet(const Node& card, const Ref<UIBottomCardPanel>& panel, std::string english, std::string spanish) {
    // On a phone the sheet runs on past the screen's lower edge. Where the menu stands as a column in a wider
    // window, it stands clear of that edge with all its corners, and grows upwards from there.
    const bool floats = Screen::HasRoomBeside();
    // The insets run left, right, top, bottom. A negative bottom inset pushes the sheet beyond the
    // card's lower edge by the radius of its corners, so the two lower corners lie out of sight.
    auto sheet = Stretch(Panel(card, "Sheet", Theme::popup),
                         {Theme::margin, Theme::margin, 0, floats ? Theme::margin : -Theme::panelRadius});
    if (floats) sheet->SetPivot({0.5f, 0});
    sheet->Add<CanvasGroup>();
    const auto fade = AddTween<TweenCanvasGroupAlpha>(sheet, Theme::normal);
    fade->startAlpha = 0;
    fade->endAlpha = 1;
    // On a phone the bottom padding gives back the radius by which the sheet overhangs, so the
    // last row still ends 48 above the card's lower edge. Change this together with the sheet's
    // bottom inset, or the contents slide off the screen.
    Column(sheet, Theme::gap, {48, 48, 48, floats ? 48 : 48 + Theme::panelRadius});
    const auto top = WithHeight(SceneObject::Create("Top", sheet), Theme::touchTarget);
    // The right inset keeps a long title clear of the close button, which takes up exactly that
    // width at the end of the row.
    Stretch(Say(top, Theme::heading, std::move(english), std::move(spanish)), {0, Theme::touchTarget, 0, 0})
        ->alignment = TextAnchor::MiddleLeft;
    PlaceAt(IconButton(top, "CloseCard", "close", Bind(panel, &UIBottomCardPanel::OnBackButtonClicked), Theme::lilac,
                       Theme::ink),
            {1, 0.5f}, {-Theme::touchTarget / 2, 0}, {Theme::touchTarget, Theme::touchTarget + 8});
    return sheet;
}

// The height is fixed by the caller and does not follow the text, so it must be enough for the
// longer of the two languages. The text starts at the top, and spare room collects below it.
Ref<Text> Paragraph(const Node& sheet, std::string english, std::string spanish, float height) {
    auto text = WithHeight(Say(sheet, Theme::body.In(Theme::softInk), std::move(english), std::move(spanish)), height);
    text->alignment = TextAnchor::UpperLeft;
    return text;
}

// Fills the credits card when its template is instantiated, not when the footer is built. The
// signature must stay the same as that of BuildLegalContents, since BuildBottomCard takes either
// of them as a plain function pointer.
Node BuildCreditsContents(const Node& card, const Ref<UIBottomCardPanel>& panel) {
    auto sheet = CardSheet(card, panel, "Credits", "Créditos");
    Paragraph(sheet,
              "Brisko was made by a small team who love loud game nights.\n\nIdeas, words, pictures and sounds: "
              "the Brisko team.\nType: Dosis, Quicksand and Noto Color Emoji, under their free licences.",
              "Brisko lo hizo un pequeño equipo al que le encantan las noches de juego ruidosas.\n\nIdeas, palabras, "
              "dibujos y sonidos: el equipo de Brisko.\nLetras: Dosis, Quicksand y Noto Color Emoji, con sus licencias "
              "libres.",
              340);
    const auto version = WithHeight(Label(sheet, Theme::caption.In(Theme::softInk)), 90);
    // The label above is created without words and gets its text from this component, which sits
    // on the same object.
    version->Owner()->Add<VersionText>();
    return sheet;
}

// The switch is a track of two halves, each 180 wide, with a knob as wide as one half. The panel
// on the track receives the two resting places, the knob and the knob's two labels, and moves
// between them. The track itself takes the touch, so a tap on either half reaches the panel.
Ref<UILanguagePanel> BuildLanguageSwitch(const Node& sheet) {
    const auto row = WithHeight(SceneObject::Create("Language", sheet), switchHeight + 8);
    Stretch(Say(row, Theme::body, "Language", "Idioma"), {0, 360, 0, 0})->alignment = TextAnchor::MiddleLeft;
    const auto track =
        PlaceAt(Shape(row, "LanguageSwitch", Theme::lilac, Image::round), {1, 0.5f}, {-180, 0}, {360, switchHeight});
    track->raycastTarget = true;
    auto panel = track->Owner()->Add<UILanguagePanel>();
    // The two ends are markers without size that give the knob its resting places. They must share
    // their offsets of -90 and 90 with the labels on the track, or the knob would not cover the
    // word it stands for.
    panel->englishPosition = Center(SceneObject::Create("EnglishEnd", track->Owner()), {0, 0}, {-90, 0});
    panel->spanishPosition = Center(SceneObject::Create("SpanishEnd", track->Owner()), {0, 0}, {90, 0});
    // Both choices show on the track; the knob covers the one that is taken with its own label.
    Center(Label(track->Owner(), Theme::action.Sized(34).In(Theme::softInk), "English"), {180, switchHeight}, {-90, 0});
    Center(Label(track->Owner(), Theme::action.Sized(34).In(Theme::softInk), "Español"), {180, switchHeight}, {90, 0});
    const auto knob = Center(Shape(track->Owner(), "Knob", Theme::sun, Image::round), {180, switchHeight - 12});
    panel->languageButton = knob->Owner();
    // Both labels lie on the knob in the same place, and the panel holds each of them so that it
    // can show the one for the language in use.
    panel->languageButtonEnglishText = Label(knob->Owner(), Theme::action.Sized(34), "English");
    panel->languageButtonSpanishText = Label(knob->Owner(), Theme::action.Sized(34), "Español");
    return panel;
}

// What tells one sound switch from the other. The icon's name serves twice: for the picture shown
// while the channel is on, and with "-off" added for the other one. A new switch therefore needs
// both pictures among the icons.
struct SoundSwitchLook {
    const char* name;
    SoundToggleButton::Channel channel;
    const char* icon;
    UISoundSwitchWords::Words english;
    UISoundSwitchWords::Words spanish;
};

/// One half of the row, `side` 0 on the left and 1 on the right.
Ref<SoundToggleButton> BuildSoundSwitch(const Node& row, float side, const SoundSwitchLook& look) {
    const auto button = TextButton(row, look.english.on, Theme::lilac, Theme::ink);
    const auto& object = button->Owner();
    object->SetName(look.name);
    // Anchors are fractions of the row: side 0 gives 0 to 0.5, side 1 gives 0.5 to 1. The halves
    // share the width at any size of the card.
    object->SetAnchors({side / 2, 0}, {(side + 1) / 2, 1});
    // Each half gives up half a gap on its inner side and nothing on its outer side. For side 0
    // the offsets are 0 and -gap / 2, for side 1 they are gap / 2 and 0, so exactly one gap lies
    // between the switches.
    object->SetOffsets({side * Theme::gap / 2, 0}, {(side - 1) * Theme::gap / 2, 0});
    // The bottom inset of 8 lifts the middle of the words by 4. The icon below is raised by the
    // same 4, which keeps the two on one line.
    Stretch(LabelOf(button), {soundIconSpace, Theme::gap / 2, 0, 8})->fontSize = soundWordsSize;
    const auto icon = PlaceAt(Icon(object, look.icon, soundIconSize, Theme::ink), {0, 0.5f}, {soundIconSpace * 0.6f, 4},
                              Vec2(soundIconSize));
    auto toggle = button->Owner()->Add<SoundToggleButton>();
    toggle->channel = look.channel;
    toggle->textTarget = LabelOf(button);
    toggle->imageTarget = icon;
    // The picture for "on" is taken from the icon already on the button, so the icon must be built
    // before this line. The one for "off" is loaded by name.
    toggle->onSprite = icon->sprite;
    toggle->offSprite = Resources::LoadSprite(std::string("icons/") + look.icon + "-off");
    // The words are a component beside the toggle, because they depend on two things at once: the
    // state of the channel and the player's language. It reads the state through the toggle, which
    // must be set here.
    const auto words = button->Owner()->Add<UISoundSwitchWords>();
    words->toggle = toggle;
    words->english = look.english;
    words->spanish = look.spanish;
    return toggle;
}

/// The music and the game's sounds, each turned off and back on by a tap.
void BuildSoundSwitches(const Node& sheet) {
    const auto row = WithHeight(SceneObject::Create("Sound", sheet), switchHeight + 8);
    using enum SoundToggleButton::Channel;
    BuildSoundSwitch(row, 0, {"MusicSwitch", MUSIC, "music", {"Music on", "Music off"}, {"Con música", "Sin música"}});
    BuildSoundSwitch(row, 1,
                     {"SoundSwitch", SOUNDS, "sound", {"Sounds on", "Sounds off"}, {"Con sonidos", "Sin sonidos"}});
}

// Builds the row with a track that has a lilac face, a green face over it and a knob on top. The
// order of creation matters, since the green one has to cover the lilac one and still lie under
// the knob.
Ref<UISellInformationPanel> BuildSellSwitch(const Node& sheet) {
    // Where the rule does not apply the whole row goes, and the card closes up.
    const auto row = WithHeight(SceneObject::Create("SellInformation", sheet), switchHeight + 40);
    // The content handed to the panel is the row itself and not a child of it. Hiding a child
    // would leave the row's height empty in the column.
    const auto& content = row;
    Stretch(Say(content, Theme::body, "Do not sell my information", "No vender mi información"),
            {0, switchWidth + Theme::gap, 0, 0})
        ->alignment = TextAnchor::MiddleLeft;
    const auto track = PlaceAt(SceneObject::Create("SellTrack", content), {1, 0.5f}, {-switchWidth / 2, 0},
                               {switchWidth, switchHeight});
    const auto off = Stretch(Shape(track, "Off", Theme::lilac, Image::round));
    const auto active = Stretch(Shape(track, "On", Theme::correct, Image::round));
    // 88 - 12 gives a knob of 76, which leaves 6 of the track showing above and below it.
    const auto knob = Center(Shape(track, "SellKnob", Theme::white, Image::round), Vec2(switchHeight - 12));
    auto panel = row->Add<UISellInformationPanel>();
    panel->content = content;
    panel->slider = track;
    panel->button = knob->Owner();
    panel->activeBackground = active;
    // The track's lilac face takes the touch: the green one fades out where the sale is allowed.
    off->raycastTarget = true;
    Pressable(off->Owner(), Bind(panel, &UISellInformationPanel::ToggleButton));
    return panel;
}

// Builds the two ads choices in a fixed order: controls first, then the panel's Init, then the
// sliders, and the handlers last. The panel's fields must be filled before Init runs, because the
// stored choices end up in those very toggles.
void BuildAdsChoices(const Node& sheet) {
    // Two rows of 88 with 24 between them take 200; the height of 224 leaves another 24 under the
    // second row. A third choice needs a larger factor here.
    const auto root = WithHeight(SceneObject::Create("AdsChoices", sheet), 2 * (switchHeight + 24));
    Column(root, 24);
    const auto panel = root->Add<UIAdsInformationPanel>();
    // Builds one row and writes its toggle and slider straight into the panel's fields through the
    // two references. The English words also serve as the name of the row's object.
    const auto choice = [&](const char* english, const char* spanish, Ref<Toggle>& toggle, Ref<Slider>& slider) {
        const auto row = WithHeight(SceneObject::Create(english, root), switchHeight);
        Stretch(Say(row, Theme::body, english, spanish), {0, switchWidth + Theme::gap, 0, 0})->alignment =
            TextAnchor::MiddleLeft;
        const auto track = PlaceAt(Shape(row, "Track", Theme::lilac, Image::round), {1, 0.5f}, {-switchWidth / 2, 0},
                                   {switchWidth, switchHeight});
        track->raycastTarget = true;
        // Toggle and slider share the track's object. The toggle holds the answer and the slider
        // draws it, and nothing in this builder ties their values together.
        toggle = track->Owner()->Add<Toggle>();
        slider = track->Owner()->Add<Slider>();
        slider->fillRect = Stretch(Shape(track->Owner(), "Fill", Theme::correct, Image::round))->Owner();
        // The knob travels between the track's rounded ends.
        const auto travel =
            Stretch(SceneObject::Create("KnobTravel", track->Owner()), {switchHeight / 2, switchHeight / 2, 0, 0});
        // The knob's middle travels over the track's width less half its height at each end: from
        // 44 to 196 of 240. With a width of 76 the knob stops 6 short of either end, the same
        // margin as above and below it.
        slider->handleRect =
            Center(Shape(travel, "Knob", Theme::white, Image::round), Vec2(switchHeight - 12))->Owner();
    };
    choice("Ads made for me", "Anuncios a mi medida", panel->tailoredAdsToggle, panel->tailoredAdsSlider);
    choice("Ads from partners", "Anuncios de socios", panel->affiliatesAdsInfoToggle, panel->affiliatesAdsInfoSlider);
    // The stored choices first, and only then the player's answers, so that opening the card reports nothing.
    panel->Init();
    for (const auto& [toggle, slider] : {std::pair{panel->tailoredAdsToggle, panel->tailoredAdsSlider},
                                         {panel->affiliatesAdsInfoToggle, panel->affiliatesAdsInfoSlider}}) {
        // Toggle and slider are separate components, so the slider has to be put in place by hand:
        // 1 for on, 0 for off. This reads what Init has left in the toggle and so must come after
        // it.
        slider->SetValue(toggle->IsOn() ? 1 : 0);
    }
    panel->tailoredAdsToggle->onValueChanged += Bind(panel, &UIAdsInformationPanel::OnTailoredAdsToggle);
    panel->affiliatesAdsInfoToggle->onValueChanged += Bind(panel, &UIAdsInformationPanel::OnAffiliatesAdsToggle);
    root->SetActive(true);
}

// Fills the settings card from top to bottom in the order of the calls. The card's height is a
// constant and does not grow with its rows, so a new row also needs its height and one gap added
// to legalCardHeight, as was done for the sound switches.
Node BuildLegalContents(const Node& card, const Ref<UIBottomCardPanel>& panel) {
    auto sheet = CardSheet(card, panel, "Settings & privacy", "Ajustes y privacidad");
    BuildSoundSwitches(sheet);
    BuildLanguageSwitch(sheet);
    BuildSellSwitch(sheet);
    BuildAdsChoices(sheet);
    const auto legal = Paragraph(
        sheet,
        "Brisko keeps your settings, your own decks, their photos and your round videos on this device. It downloads "
        "decks and pictures from its content server. In a meeting, cards and answers go to the other players. Usage "
        "reports stay on this device. <link>Privacy</link> · <link>Terms</link>",
        "Brisko guarda tus ajustes, tus mazos, sus fotos y los vídeos de tus rondas en este dispositivo. Descarga "
        "mazos e imágenes de su servidor de contenidos. En una reunión, las cartas y respuestas van a los demás "
        "jugadores. Los informes de uso se quedan en el dispositivo. <link>Privacidad</link> · <link>Términos</link>",
        250);
    // Without rich text the link tags would be printed as words, and without the raycast target a
    // tap would pass through the text.
    legal->richText = true;
    legal->raycastTarget = true;
    const auto links = legal->Owner()->Add<UILinkText>();
    links->text = legal;
    // The tags in the text carry no address, so the order has to match: the first link is privacy,
    // the second is terms. Both languages must keep that order.
    links->urls = {"brisko.games/privacy", "brisko.games/terms"};
    // The button starts with an empty callback, because the component that answers the tap is put
    // on the button's own object and can be bound only once that exists.
    const auto mail = SayButton(sheet, "Write to us", "Escríbenos", Theme::sun, {});
    const auto report = mail->Owner()->Add<UIReportButton>();
    mail->onClick += Bind(report, &UIReportButton::ComposeEmail);
    return sheet;
}

// Builds one card of the footer with its rise and a recipe for its contents. The object is
// inactive while this happens and is switched on again at the end, when the tween and the content
// template are in place. Both cards share the panel, which is passed on to the contents for their
// close button.
Ref<UIBottomCard> BuildBottomCard(const Node& panelObject, const Ref<UIBottomCardPanel>& panel, const char* name,
                                  float height, Node (*contents)(const Node&, const Ref<UIBottomCardPanel>&)) {
    const auto object = PinBottom(SceneObject::Create(name, panelObject), 0, height);
    object->SetActive(false);
    const auto card = object->Add<UICreditsCard>();
    const auto rise = AddTween<TweenAnchoredPosition>(object, Theme::normal, Theme::Spring());
    // Positions are those of the card's middle, measured from the lower edge. A card 700 high
    // starts at -740, with its top 390 below the edge, and comes to rest at 350, standing exactly
    // on it. Starting from the height keeps taller cards hidden as well.
    rise->startPosition = {0, -height - 40, 0};
    rise->endPosition = {0, height / 2, 0};
    card->tween = object->Add<TweenGroup>();
    card->tween->tweens = {rise};
    // The panel and the function pointer are captured by value, since the template is used long
    // after this call has returned.
    card->content = Template<>([panel, contents](const Node& at) { return contents(at, panel); });
    object->SetActive(true);
    return card;
}

// ---- Videos ----

std::string ReadSubtitles(const char* name) {
    // Subtitles are an extra, so a file that is missing or cannot be read ends in a warning and an
    // empty text. Letting the exception out would stop the building of the whole tile.
    try {
        return ReadTextFile(Application::PackagedAssetsPath() / "films" / name);
    } catch (const std::exception& failure) {
        Log::Warning("No subtitles {0}: {1}", name, failure.what());
        return {};
    }
}

// The lines over the sample run longer than its loop; they begin again after a pause while the sample still plays.
constexpr float subtitlesLoop = 8;

// Starts the lines and books its own next call, which forms the loop. The checks at the top are
// also the way out: once the tile is gone or its player is closed, the booked call returns without
// booking another. The same happens if the lines are still running, so a second start event adds
// no second loop, and subtitlesLoop has to stay longer than the lines themselves.
void PlaySubtitles(const Ref<UIVideoMemoriesIcon>& tile, const Ref<SubtitleDisplayer>& subtitles) {
    if (!tile || !subtitles || subtitles->IsPlaying() || !tile->mediaPlayer || !tile->mediaPlayer->IsOpen()) return;
    // Read anew on every pass, so a change of language shows when the lines next begin. English
    // stands in while there is no game data.
    const auto data = ComponentsProvider::Shared()->TryGet<GameData>();
    subtitles->language = data ? data->language : Language::ENGLISH;
    subtitles->Begin();
    subtitles->Show();
    Delayed::Call(subtitlesLoop, Bind(subtitles, [tile, subtitles] { PlaySubtitles(tile, subtitles); }),
                  subtitles->Owner());
}

// The sample of the preview tile explains the game in lines over its lower edge; a saved round has none.
void AddPreviewSubtitles(const Ref<UIVideoMemoriesIcon>& tile, const Node& frame) {
    // Must be called after the tile has been given its player, because the handler is attached to
    // that player here. The box spans the lower edge of the frame with 12 to spare on three sides,
    // and starts hidden so that no empty bar shows before the first line.
    const auto subtitles = Stretch(SceneObject::Create("Subtitles", frame))->Add<SubtitleDisplayer>();
    const auto box = PinBottom(Shape(subtitles->Owner(), "Box", Theme::ink * Color{1, 1, 1, 0.8f}, 24), 12, 64, 12);
    subtitles->text = Stretch(Label(box->Owner(), Theme::caption.In(Theme::cream)), {12, 0, 12, 0});
    subtitles->textEng = ReadSubtitles("preview.en.srt");
    subtitles->textSpa = ReadSubtitles("preview.es.srt");
    box->Owner()->SetActive(false);
    // Whether the tile shows the sample is asked at each event and not once while building, since
    // the same builder also serves saved rounds. Both texts are loaded either way.
    tile->mediaPlayer->onEvent += Bind(subtitles, [tile, subtitles](VideoEvent event) {
        if (!tile || !tile->IsPreview()) return;
        if (event == VideoEvent::Started) PlaySubtitles(tile, subtitles);
        if (event == VideoEvent::Closing) subtitles->Stop();
    });
}

// Builds a tile for the sample as well as for a saved round. The order inside the frame counts:
// the picture lies lowest, the waiting image covers it, then come the lines, and the delete button
// stays on top where it can be tapped.
Ref<UIVideoMemoriesIcon> BuildVideoTile(const Node& slot) {
    const auto object = Stretch(SceneObject::Create("VideoTile", slot));
    auto tile = object->Add<UIVideoMemoriesIcon>();
    Stretch(Shape(object, "Shadow", Theme::shadow, Theme::cardRadius), {.top = 8, .bottom = -8});
    // The bottom inset of 96 keeps a strip under the picture for the date, which is 88 high. Of a
    // tile of 460 the picture gets 364.
    const auto frame = Stretch(Shape(object, "Frame", Theme::grape, Theme::cardRadius), {0, 0, 0, 96});
    frame->raycastTarget = true;
    frame->Owner()->Add<Mask>();
    tile->displayUGUI = Stretch(SceneObject::Create("Video", frame->Owner()))->Add<RawImage>();
    tile->mediaPlayer = object->Add<VideoPlayer>();
    // The player draws into the raw image, which therefore has to be created before this line.
    tile->mediaPlayer->display = tile->displayUGUI;
    // The packaged sample is what a new tile points to until it is given another video.
    tile->videoReference = Application::PackagedAssetsPath() / "films/preview.mp4";
    tile->processingImage = Group(frame->Owner(), "Processing");
    Shape(tile->processingImage, "Wait", Theme::grape);
    Center(Icon(tile->processingImage, "video", 96, Theme::lilac), Vec2(96));
    tile->dateText = PinBottom(Label(object, Theme::caption.In(Theme::lilac)), 0, 88);
    AddPreviewSubtitles(tile, frame->Owner());
    tile->deleteButton = PlaceAt(IconButton(frame->Owner(), "DeleteVideo", "trash", {}, Theme::coral, Theme::ink),
                                 {1, 1}, {-56, -56}, {Theme::touchTarget, Theme::touchTarget + 8});
    tile->scaleTween = AddTween<TweenScale>(object, Theme::normal, Theme::Spring());
    tile->anchoredPosition = AddTween<TweenAnchoredPosition>(object, Theme::normal, Theme::Spring());
    return tile;
}

// Where the next round's video will go: a faint slot that says so, and nothing to press.
Node BuildVideoPlaceholder(const Node& slot) {
    // The slot ends 64 above the foot of its place. The icon stands 60 above the middle and the
    // words 60 below it, so the two do not meet: the icon reaches down to 24 above the middle and
    // the words begin at it.
    const auto object =
        Stretch(Shape(slot, "Placeholder", Theme::grape * Color{1, 1, 1, 0.35f}, Theme::cardRadius), {0, 0, 0, 64});
    Center(Icon(object->Owner(), "video", 72, Theme::lilac), Vec2(72), {0, 60});
    Center(Say(object->Owner(), Theme::caption.In(Theme::lilac), "Your next round's video goes here",
               "Aquí irá el vídeo de tu próxima ronda"),
           {240, 120}, {0, -60});
    return object->Owner();
}

// One place on the shelf. It holds two templates, one for a tile with a video and one for the
// faint slot, so the strip keeps the same place size whichever of them fills it.
Ref<UIVideoMemoriesContainer> BuildVideoSlot(const Node& strip) {
    auto container = StripSlot(strip, "VideoSlot", videoTileSize)->Add<UIVideoMemoriesContainer>();
    container->iconPrefab = Template<UIVideoMemoriesIcon>(&BuildVideoTile);
    container->emptyIconPrefab = Template<>(&BuildVideoPlaceholder);
    return container;
}

// ---- Editor ----

Ref<UICustomCardPreviewContainer> BuildEditorSlot(const Node& list) {
    // The slot, not the row, takes part in the list's column. It keeps its height of 96 while its
    // row is lifted out, so the rows below do not jump up.
    const auto slot = WithHeight(SceneObject::Create("CardSlot", list), editorRowHeight);
    return slot->Add<UICustomCardPreviewContainer>();
}

// Builds the row that fills a slot: the card's words, which take the touch, and the line that
// strikes them out. The line belongs to the text's object, so it stays with the words when the row
// moves.
Ref<UICustomCardPreview> BuildEditorRow(const Node& slot) {
    const auto object = Stretch(SceneObject::Create("CardRow", slot));
    // A lifted row hangs from the list itself, whose column must leave it under the finger.
    object->Add<LayoutElement>()->ignoreLayout = true;
    auto row = object->Add<UICustomCardPreview>();
    const auto text = Stretch(Label(object, Theme::action), {24, 24, 0, 0});
    text->raycastTarget = true;
    // A card longer than its row shrinks only so far, and then ends in an ellipsis; it is whole on the card when it
    // is played.
    text->minFontSize = Theme::action.size * 0.6f;
    row->text = text;
    // The line has no width at first, so nothing shows. Anchor and pivot are both put at the
    // middle of the right edge, which makes it grow from right to left, the way the finger swipes.
    const auto line = Center(Shape(text->Owner(), "StrikeOut", Theme::pass, 4), {0, 10});
    line->Owner()->SetAnchors({1, 0.5f}, {1, 0.5f});
    line->Owner()->SetPivot({1, 0.5f});
    row->eraseLine = line;
    row->eraseThreshold = 0.5f;
    row->timeWaitToDrag = 0.5f;
    return row;
}

// Builds the card on which a new one is written, out of sight below the sheet. Three heights drive
// it: the tween takes it from hidden to waiting, and the component receives the pulled-out height
// separately, as the player's own drag leads there.
Ref<UINewCustomCard> BuildWritingCard(const Node& sheet) {
    const auto object =
        PlaceAt(SceneObject::Create("WritingCard", sheet), {0.5f, 0}, {0, writingCardHidden}, writingCardSize);
    auto card = object->Add<UINewCustomCard>();
    Stretch(Shape(object, "Shadow", Theme::shadow, Theme::cardRadius), {.top = 10, .bottom = -10});
    // A negative inset reaches 6 beyond the card on each side. It lies under the white face, so
    // only that rim shows, as a lilac border.
    Stretch(Shape(object, "Edge", Theme::lilac, Theme::cardRadius), -6);
    card->background = Stretch(Shape(object, "Card", Theme::white, Theme::cardRadius));
    card->background->raycastTarget = true;
    card->endYPosition = writingCardPulledOut;
    card->minDragToChangeState = 110;
    card->tweenAnchoredPosition = AddTween<TweenAnchoredPosition>(object, Theme::normal, Theme::Spring());
    card->tweenAnchoredPosition->startPosition = {0, writingCardHidden, 0};
    card->tweenAnchoredPosition->endPosition = {0, writingCardWaiting, 0};
    card->pullOutTextTween =
        PinTop(Say(object, Theme::caption, "Pull up to write a card", "Desliza hacia arriba para escribir"), 16, 50);
    // Both hints take the top edge, where they fade into each other. Where there is a keyboard, its Return key hands
    // the card in as well as a push does.
    card->pullInTextTween =
        PinTop(Device::HasAccelerometer()
                   ? Say(object, Theme::caption, "Push down to add it", "Desliza hacia abajo para añadirla")
                   : Say(object, Theme::caption, "Push down or press Return to add it",
                         "Desliza abajo o pulsa Intro para añadirla"),
               16, 50);
    // The insets of 80 at top and bottom leave the upper edge to the hints and the lower one to
    // the counter. What remains for writing is 496 by 200.
    const auto field = Stretch(SceneObject::Create("Input", object), {32, 32, 80, 80});
    card->inputField = field->Add<InputField>();
    card->inputField->characterLimit = 60;
    // The editor hands in a card still being written when it closes, so one Escape may end the typing and close it.
    card->inputField->escapeGoesBackToo = true;
    card->inputField->textComponent = Stretch(Label(field, Theme::title));
    // Near the limit the card counts its characters, so that one the field refuses is no surprise.
    card->lengthCounter = PlaceAt(Label(object, Theme::caption), {1, 0}, {-100, 36}, {160, 44});
    card->lengthCounter->alignment = TextAnchor::MiddleRight;
    card->lengthCounter->Owner()->SetActive(false);
    return card;
}

}  // namespace

// Builds the strip of featured cards. The view is a window of fixed height, the content inside it
// grows with the cards, and the manager receives the strip, the content, the view and templates
// for places and cards. The content stays empty here.
Ref<UICarouselManager> BuildCarouselSection(const Node& layout) {
    // As high as its strip, which is hidden while there is no card to show: an empty strip takes no room.
    const auto root = SectionRoot(layout, "CarouselSection");
    auto carousel = root->Add<UICarouselManager>();
    carousel->background = SectionBackground(root);
    carousel->topSeparatorImage = SectionSeparator(root);
    // The strip runs across the whole section, whatever the screen's width. The section lays it out on every pass,
    // since the carousel pins the strip to the section's top left corner each time it starts.
    const float stripHeight = carouselCardSize.y + 2 * carouselPadding;
    // What is left of the section's height, shared above and below. At present the strip takes 280
    // + 2 * 40 = 360, the whole height, so the margin is 0. Raise carouselHeight along with the
    // padding, or this turns negative.
    const float stripMargin = (carouselHeight - stripHeight) / 2;
    Column(root, 0, {0, 0, stripMargin, stripMargin});
    const auto view = WithHeight(SceneObject::Create("Strip", root), stripHeight);
    const auto [strip, content] = BuildScrolling<UICarouselScrollRect>(view, "Cards", Horizontal);
    // Clamped stops the strip at its first and last card instead of letting it be pulled past
    // them.
    strip->movementType = ScrollRect::MovementType::Clamped;
    // A release glides on by the strip's own speed, which the scroll view's coasting carries.
    strip->inertia = true;
    strip->slowdownAnimation = AnimationCurve::Linear(0, 1, 1, 0.3f);
    const auto row = content->Add<HorizontalLayoutGroup>(carouselSpacing);
    row->childAlignment = TextAnchor::MiddleLeft;
    // Each card comes to rest in the middle of the strip, at any width.
    const auto centring = view->Add<CentredStrip>();
    centring->strip = strip;
    centring->row = row;
    // Width and spacing have to be the ones the slots and the row really use. With other numbers
    // the strip would come to rest beside a card's middle.
    centring->cardWidth = carouselCardSize.x;
    centring->spacing = carouselSpacing;
    // The content takes its size from the cards in it: three of them need 3 * 600 + 2 * 24 = 1848,
    // before any padding of the row. Without the fitter the scroll view would not know how far it
    // can travel.
    content->Add<ContentSizeFitter>(ContentSizeFitter::FitMode::PreferredSize,
                                    ContentSizeFitter::FitMode::PreferredSize);
    strip->content = content;
    carousel->carouselScrollRect = strip;
    carousel->carouselList = content;
    carousel->carouselGO = view;
    carousel->carouselContainerPrefab = Template<UICarouselContainer>(&BuildCarouselSlot);
    carousel->carouselIconPrefab = Template<UICarouselIcon>(&BuildCarouselCard);
    return carousel;
}

// Builds the dark layer shown behind an open footer card. It covers the menu and takes touches, so
// nothing under it can be pressed by accident, and its own button gives a tap on it a meaning. It
// stays inactive, and so out of the way, until the greyout uses it.
Ref<UIGreyout> BuildFooterVeil(const Node& menu) {
    const auto veil = Stretch(Shape(menu, "FooterVeil", Theme::veil));
    veil->raycastTarget = true;
    veil->Owner()->Add<CanvasGroup>();
    auto greyout = veil->Owner()->Add<UIGreyout>();
    greyout->button = veil->Owner()->Add<Button>();
    const auto fade = AddTween<TweenCanvasGroupAlpha>(veil->Owner(), Theme::normal);
    fade->startAlpha = 0;
    fade->endAlpha = 1;
    greyout->tweenBase = fade;
    veil->Owner()->SetActive(false);
    return greyout;
}

// Tips that rise from the bottom edge, whole, on a tap on "How to play"; a tap on them, on their close button or on
// "How to play" again puts them away.
Node BuildHowToPlayDrawer(const Node& listEnd, const Node& root) {
    // The drawer hangs from the end of the list, while the button that opens it goes into the
    // footer's own column as a separate row. That is why the builder needs both nodes.
    auto object = SceneObject::Create("HowToPlay", listEnd);
    object->SetAnchors({0.5f, 0}, {0.5f, 0});
    object->SetPivot({0.5f, 0});
    const auto picture = Art(object, "menu/how_to_play");
    // The drawer takes its size from the picture, so the picture must exist first. The resting
    // place and the skirt's width follow from the same size, while the tips are placed by fixed
    // numbers that fit this artwork.
    const Vec2 size = picture->Owner()->Size();
    object->SetSizeDelta(size);
    const auto drawer = object->Add<UIArchiveDrawer>();
    drawer->bg = picture;
    drawer->halfShownSpriteSizePercent = 0.5f;
    // The two steps use different curves: a smooth one up to the half, and a springy one that lets
    // the drawer settle at the top.
    drawer->halfShowTween = AddTween<TweenAnchoredPosition>(object, tipsStepSeconds, Theme::Smooth());
    drawer->fullShowTween = AddTween<TweenAnchoredPosition>(object, tipsStepSeconds, Theme::Spring());
    // At rest below the screen's lower edge at the end of the menu.
    object->SetAnchoredPosition({0, -size.y});
    // Places one tip, measured from the picture's top left corner. The top is the middle of the
    // label's height, and half the width is added to the left to reach its middle: for 170 and 440
    // the middle is at 390 and the words run from 170 to 610.
    const auto tip = [&](float top, float left, float width, std::string english, std::string spanish) {
        const auto label = PlaceAt(Say(object, Theme::body.In(Theme::ink), std::move(english), std::move(spanish)),
                                   {0, 1}, {left + width / 2, -top}, {width, 80});
        label->alignment = TextAnchor::MiddleLeft;
    };
    PinTop(Say(object, Theme::heading, "How to play", "Cómo se juega"), 40, 72, 140);
    tip(176, 170, 440, "Tilt down: got it!", "Hacia abajo: ¡acertada!");
    tip(286, 170, 440, "Tilt up: pass", "Hacia arriba: paso");
    tip(430, 210, 400, "Space: on the forehead", "Espacio: a la frente");
    tip(518, 210, 400, "Keys: got it / pass", "Teclas: acierto / paso");
    tip(606, 210, 400, "Drag the cards down or Esc: leave a round", "Baja las cartas o Esc: salir de la ronda");
    // The card runs on below the picture, so that no gap opens under it wherever the menu ends.
    PlaceAt(Shape(object, "Skirt", Theme::cream), {0.5f, 0}, {0, -200}, {size.x, 400});
    const auto toggle = [drawer] {
        // Anything but Hidden counts as open, including a drawer that is only half shown, so a tap
        // during the rise sends it back down.
        const bool away = drawer->CurrentState() == UIDrawer::State::Hidden;
        drawer->SetState(away ? UIDrawer::State::Shown : UIDrawer::State::Hidden);
    };
    picture->raycastTarget = true;
    Pressable(picture->Owner(), Bind(drawer, toggle));
    // Created after the picture, so the button lies over it and gets its own tap. It runs the same
    // toggle, which means that one tap is answered once, whichever of the two is hit.
    PlaceAt(IconButton(object, "CloseTips", "close", Bind(drawer, toggle), Theme::lilac, Theme::ink), {1, 1},
            {-76, -76}, {Theme::touchTarget, Theme::touchTarget + 8});
    const auto row = WithHeight(SceneObject::Create("HowToPlayRow", root), Theme::buttonHeight);
    SayButton(row, "How to play", "Cómo se juega", Theme::mint, Bind(drawer, toggle));
    object->SetActive(false);
    return object;
}

// Builds the footer from top to bottom: an optional header picture, the title, the two card
// buttons, the tips' button and the way back to the top. The tips and cards themselves hang from a
// node outside the column, so opening them does not change the height of the list.
Ref<FooterSection> BuildFooterSection(const Node& layout) {
    const auto root = SectionRoot(layout, "FooterSection");
    Column(root, Theme::gap, {menuMargin, menuMargin, 48, 64});
    auto footer = root->Add<FooterSection>();
    footer->layoutElement = root->Add<LayoutElement>();
    footer->background = SectionBackground(root);
    footer->topSeparatorImage = SectionSeparator(root);
    // The host's header picture, when it sends one, is a row of its own above the title.
    footer->header = Shape(root, "HeaderArt", Theme::white);
    footer->headerElement = footer->header->Owner()->Add<LayoutElement>();
    // With a height of 0 and an inactive object the row takes no room. When a picture arrives,
    // both have to change for it to show.
    footer->headerElement->preferredHeight = 0;
    footer->header->Owner()->SetActive(false);
    const auto heading = WithHeight(SceneObject::Create("Header", root), 140);
    Say(heading, Theme::title.In(Theme::white), "That's all, party people!", "¡Eso es todo, fiesteros!");
    const auto buttons = WithHeight(SceneObject::Create("Cards", root), Theme::buttonHeight);
    const auto row = buttons->Add<HorizontalLayoutGroup>(Theme::gap);
    row->childAlignment = TextAnchor::MiddleCenter;
    // The two buttons share the row's width equally, whatever the length of their words in either
    // language.
    row->childControlWidth = row->childForceExpandWidth = true;
    // The tips and the cards rise from where the list ends, which is the screen's lower edge once it has been
    // scrolled to the footer.
    const auto listEnd = SceneObject::Create("ListEnd", root);
    listEnd->Add<LayoutElement>()->ignoreLayout = true;
    listEnd->SetAnchors({0, 0}, {1, 0});
    // Both offsets are the same, so the node is a line without height. It lies 120 below the
    // footer, which is the padding that the list keeps after its last section.
    listEnd->SetOffsets({0, -menuEndPadding}, {0, -menuEndPadding});
    // This call also adds the row with the tips' button to the footer's column. Its place here
    // puts that row under the card buttons and above the way back to the top.
    BuildHowToPlayDrawer(listEnd, root);
    const auto panelObject = SceneObject::Create("BottomCards", listEnd);
    panelObject->SetAnchors({0.5f, 0}, {0.5f, 0});
    panelObject->SetPivot({0.5f, 0});
    // A fixed size instead of a stretch keeps the cards as wide as the menu's reference column,
    // also in a wider window.
    panelObject->SetSizeDelta(Theme::referenceSize);
    // The panel has to exist before the buttons and the cards, since their callbacks are bound to
    // it. Its two cards are filled in afterwards, which is early enough for the first tap.
    const auto panel = panelObject->Add<UIBottomCardPanel>();
    SayButton(buttons, "Credits", "Créditos", Theme::lilac, Bind(panel, &UIBottomCardPanel::OnCreditCardClicked));
    SayButton(buttons, "Settings", "Ajustes", Theme::sun, Bind(panel, &UIBottomCardPanel::OnLegalCardClicked));
    panel->creditsCard = BuildBottomCard(panelObject, panel, "CreditsCard", creditsCardHeight, &BuildCreditsContents);
    panel->legalCard = BuildBottomCard(panelObject, panel, "LegalCard", legalCardHeight, &BuildLegalContents);
    footer->uiBottomCardPanel = panel;
    const auto top = WithHeight(SceneObject::Create("BackToTop", root), Theme::touchTarget + 8);
    footer->backToTopButton = IconButton(top, "BackToTop", "chevron");
    // Only the chevron turns to point up: the button's lip stays under it.
    footer->backToTopButton->Owner()->Find("chevron")->SetLocalEulerAngles({0, 0, 90});
    // A picture from the content is drawn the way it was made, pointing up.
    footer->backToTopButtonImage = HiddenArt(footer->backToTopButton->Owner(), "BackToTopArt");
    // The tips cover the footer's buttons, and the cards cover the tips.
    listEnd->SetAsLastSibling();
    return footer;
}

// Builds the shelf of videos under its heading. The container template decides between a tile and
// the faint slot for each place; the shelf itself gets the strip, the row and the content, and
// starts out empty.
Ref<UIVideoMemoriesManager> BuildVideoMemoriesSection(const Node& layout) {
    const auto root = SectionRoot(layout, "VideoMemoriesSection");
    Column(root, 0, {0, 0, 28, 36});
    auto shelf = root->Add<UIVideoMemoriesManager>();
    shelf->background = SectionBackground(root);
    shelf->topSeparatorImage = SectionSeparator(root);
    const auto heading = SectionHeading(root, "Your round videos", "Los vídeos de tus rondas");
    shelf->headerImage = HiddenArt(heading, "HeaderArt");
    const auto view = WithHeight(SceneObject::Create("Strip", root), videoShelfHeight - sectionHeadingHeight);
    const auto [scroll, content] = BuildScrolling<ScrollRectExtension>(view, "Videos", Horizontal);
    const auto row = content->Add<HorizontalLayoutGroup>(Theme::gap);
    // The margins are part of the content and scroll with it. At rest the first tile lines up with
    // the heading, while tiles on the move still run to the screen's edge.
    row->padding = {menuMargin, menuMargin, 0, 0};
    row->childAlignment = TextAnchor::MiddleLeft;
    content->Add<ContentSizeFitter>(ContentSizeFitter::FitMode::PreferredSize,
                                    ContentSizeFitter::FitMode::PreferredSize);
    scroll->content = content;
    shelf->scrollRect = scroll;
    shelf->contentLayoutGroup = row;
    shelf->carouselList = content;
    shelf->containerPrefab = Template<UIVideoMemoriesContainer>(&BuildVideoSlot);
    return shelf;
}

// Sits in the middle of the menu and not inside the shelf, whose mask would cut off a video larger
// than the strip.
Ref<UIVideoMemoriesExpandManager> BuildVideoExpandSlot(const Node& menu) {
    const auto slot = Center(SceneObject::Create("EnlargedVideo", menu), videoTileSize);
    return slot->Add<UIVideoMemoriesExpandManager>();
}

Ref<EventBannerSection> BuildEventBanner(const Node& layout) {
    const auto root = SectionRoot(layout, "EventBanner");
    auto banner = root->Add<EventBannerSection>();
    // No height is set here, so the section's component has to set it through this element. The
    // banner is stretched over the section and adds nothing to the layout by itself.
    banner->layoutElement = root->Add<LayoutElement>();
    banner->backgroundImage = SectionBackground(root);
    banner->eventBannerImage = Stretch(SceneObject::Create("Banner", root))->Add<RawImage>();
    return banner;
}

namespace {

// Keeps the proportions of the pictures: 640 * 384 / 720 is about 341.
constexpr Vec2 boardArtSize{640, 341};  // the boards' pictures are 720x384
constexpr float boardHeaderHeight = 190;
constexpr float boardTitleTop = 18;
constexpr float boardTitleHeight = 64;
// The title ends at 18 + 64 = 82, so the line starts just below it. From here to the header's foot
// at 190 there are 106 for the words.
constexpr float boardLineTop = 84;  // the line about the sticker, under the title
constexpr Vec2 boardButtonSize{420, 150};
constexpr float boardButtonOverlap = 40;  // of the button over the board's lower edge
constexpr float stickerLegendSize = 72;

/// The board's title, and what the sticker on the game's decks means.
Node BoardLegend(const Node& board, const char* name, std::string title, std::string titulo, std::string line,
                 std::string linea) {
    // The legends for the two games are built in the same place above the board, each inactive.
    // The section shows the one that fits the running event, so the two must not be visible
    // together.
    auto legend = PinTop(SceneObject::Create(name, board), 0, boardHeaderHeight);
    // The same size as the other sections' headings.
    const auto heading = PinTop(Say(legend, Theme::heading.In(Theme::white), std::move(title), std::move(titulo)),
                                boardTitleTop, boardTitleHeight, menuMargin);
    heading->alignment = TextAnchor::MiddleLeft;
    // The words begin one gap to the right of the sticker, which is not part of the legend: it is
    // a single image shared by both and placed on the board itself.
    const float textLeft = menuMargin + stickerLegendSize + Theme::gap;
    const auto words = Say(legend, Theme::caption.In(Theme::white), std::move(line), std::move(linea));
    words->Owner()->SetAnchors({0, 1}, {1, 1});
    words->Owner()->SetOffsets({textLeft, -boardHeaderHeight}, {-menuMargin, -boardLineTop});
    words->alignment = TextAnchor::MiddleLeft;
    legend->SetActive(false);
    return legend;
}

}  // namespace

// Builds the board of a running event: a header with one of two legends, the picture, and a button
// that hangs over the picture's lower edge. The component receives the column as well, because the
// spacing that pulls the button's row up over the board belongs to it.
Ref<ProgressGameSection> BuildProgressGameSection(const Node& layout) {
    const auto root = SectionRoot(layout, "ProgressGameSection");
    auto board = root->Add<ProgressGameSection>();
    constexpr float padding = 40;
    board->verticalLayoutGroup = Column(root, 0, {0, 0, padding, padding});
    board->backgroungImage = SectionBackground(root);
    board->topSeparatorImage = SectionSeparator(root);
    const auto picture = WithHeight(SceneObject::Create("Board", root), boardHeaderHeight + boardArtSize.y);
    board->treasureHuntLegend =
        BoardLegend(picture, "TreasureHuntLegend", "Treasure hunt", "Búsqueda del tesoro",
                    "Decks with this gem hide treasure words. Guess five to open the chest!",
                    "Los mazos con esta gema esconden palabras del tesoro. ¡Acierta cinco para abrir el cofre!");
    board->progressGameLegend =
        BoardLegend(picture, "ProgressGameLegend", "Party challenge", "Reto de la fiesta",
                    "Decks with this sticker hold special cards. Five of them win a prize deck!",
                    "Los mazos con esta pegatina traen cartas especiales. ¡Con cinco ganas un mazo de premio!");
    // Lies beside the line of words: its middle is at 59 + 36 = 95 from the left and (84 + 190) /
    // 2 = 137 from the top, halfway down the space that the words have.
    board->legendSticker =
        PlaceAt(Shape(picture, "LegendSticker", Theme::white), {0, 1},
                {menuMargin + stickerLegendSize / 2, -(boardLineTop + boardHeaderHeight) / 2}, Vec2(stickerLegendSize));
    board->legendSticker->preserveAspect = true;
    board->legendSticker->Owner()->SetActive(false);
    // The picture keeps its own proportions, whatever the content sends.
    board->eventBoardImage =
        PlaceAt(Shape(picture, "BoardArt", Theme::white), {0.5f, 0}, {0, boardArtSize.y / 2}, boardArtSize);
    board->eventBoardImage->preserveAspect = true;
    // Drawn over the board's lower edge, whose height the spacing takes back; the section keeps room for it.
    const auto buttonRow = WithHeight(SceneObject::Create("Play", root), boardButtonSize.y);
    const float buttonDrop = boardArtSize.y - boardButtonOverlap;  // from the top of the board, where its row starts
    // Moved down by 341 - 40 = 301 from its row. The button then covers the last 40 of the picture
    // and hangs 110 below it.
    const auto button = Center(Shape(buttonRow, "EventButton", Theme::white), boardButtonSize, {0, -buttonDrop});
    // 2 * 40 + 190 + 341 + 150 - 40 = 721. The column cannot work this out, since the button is
    // drawn outside its own row, so without the minimum the next section would move up under it.
    root->Add<LayoutElement>()->minHeight =
        2 * padding + boardHeaderHeight + boardArtSize.y + boardButtonSize.y - boardButtonOverlap;
    button->raycastTarget = true;
    board->eventButtonImage = button;
    // Made without a callback; the section gets the button and attaches its own answer to the tap.
    board->eventButton = Pressable(button->Owner());
    return board;
}

// Builds the editor for a deck of the player's own: a veil, a sheet with header, list and hints,
// and the writing card over them. The root is inactive during the work and is switched on once the
// templates and colours are set, while the veil stays hidden. Rows are not built here; the editor
// makes them from the two templates.
Ref<UIBuildYourOwnDeckManager> BuildCustomDeckEditor(const Node& layer) {
    const auto root = Group(layer, "CustomDeckEditor");
    root->SetActive(false);
    auto editor = root->Add<UIBuildYourOwnDeckManager>();
    editor->mask = Stretch(Shape(root, "EditorVeil", Theme::veil))->Owner();
    editor->mask->Get<Image>()->raycastTarget = true;
    editor->mask->SetActive(false);
    const auto sheetObject = Stretch(SceneObject::Create("EditorSheet", root), {0, 0, 120, 0});
    const auto sheet = sheetObject->Add<UIBuildYouOwnDeckCard>();
    sheet->background = Stretch(Shape(sheetObject, "Sheet", Theme::cream, Theme::panelRadius));
    sheet->background->raycastTarget = true;
    sheet->overlay = PinTop(Shape(sheetObject, "Overlay", Theme::grape, Theme::panelRadius), 0, 170);
    sheet->overlayText =
        PinTop(Say(sheetObject, Theme::heading.In(Theme::white), "Your cards", "Tus cartas"), 28, 70, 150);
    sheet->showTween = AddTween<TweenAnchoredPosition>(sheetObject, Theme::slow, Theme::Spring());
    // The sheet starts 1280 below its place and rises to 0, which is where its insets put it.
    sheet->showTween->startPosition = {0, -1280, 0};
    sheet->showTween->endPosition = {0, 0, 0};
    editor->buildYourOwnDeckCard = sheet;
    // The middle lies 63 below the sheet's top, level with the title next to it, which runs from
    // 28 to 98.
    editor->totalCards =
        PlaceAt(Label(sheetObject, Theme::heading.In(Theme::white), "0"), {1, 1}, {-80, -63}, {120, 70});
    // This hint and the next one share a place at the foot of the header, from 110 to 160 of its
    // 170. They are separate objects so that the editor can show the one that applies.
    editor->swipeText = PinTop(Shape(sheetObject, "SwipeHint", Color::Clear()), 110, 50);
    Stretch(Say(editor->swipeText->Owner(), Theme::caption.In(Theme::lilac), "Swipe left to strike a card out",
                "Desliza a la izquierda para tachar una carta"));
    editor->swipeReorderText = PinTop(Shape(sheetObject, "SwipeReorderHint", Color::Clear()), 110, 50);
    Stretch(Say(editor->swipeReorderText->Owner(), Theme::caption.In(Theme::lilac),
                "Swipe left to strike out, hold to move", "Desliza para tachar, mantén para mover"));
    // The list starts 20 below the header. Its lower end, 300 above the sheet's foot, stays clear
    // of the waiting writing card, which reaches up to 200.
    const auto listView = Stretch(SceneObject::Create("Cards", sheetObject), {24, 24, 190, 300});
    const auto [scroll, list] = BuildScrolling<ScrollRect>(listView, "List", Vertical);
    Column(list, 8);
    scroll->content = list;
    editor->cardPreviewContainer = list;
    editor->uiCustomCardPreviewContainerPrefab = Template<UICustomCardPreviewContainer>(&BuildEditorSlot);
    editor->uiCustomCardPreviewPrefab = Template<UICustomCardPreview>(&BuildEditorRow);
    // One writing card serves the whole editor, so it is made at once and not left as a template.
    // Made after the list, it lies over the rows when it is pulled out.
    editor->newCustomCard = Template<UINewCustomCard>(&BuildWritingCard).Instantiate(sheetObject);
    // A deck without colours of its own: white words on the game's purple, struck out in coral.
    editor->defaultColor = Theme::grape;
    editor->defaultOverlayColor = Theme::night;
    editor->defaultScoredOverlayColor = Theme::white;
    editor->defaultNormalWordColor = Theme::white;
    editor->defaultEraseWordColor = Theme::coral;
    root->SetActive(true);
    return editor;
}

// The component sits on the host, which stays active, and only the panel is switched off. The
// picker can thus be called while nothing of it is on screen.
Ref<UICustomizeCoverManager> BuildCoverPicker(const Node& layer) {
    const auto host = Group(layer, "CoverPicker");
    const auto panelObject = PinBottom(Panel(host, "CoverPickerPanel", Theme::popup), -Theme::panelRadius, 330, 0);
    auto picker = host->Add<UICustomizeCoverManager>();
    picker->panel = panelObject;
    const auto slide = AddTween<TweenAnchoredPosition>(panelObject, Theme::normal, Theme::Spring());
    slide->startPosition = {0, -400, 0};
    // Half the height of 330 less the overhang gives the same place that PinBottom has set, so the
    // slide ends where the panel was laid out. The three numbers have to change together.
    slide->endPosition = {0, 165 - Theme::panelRadius, 0};
    picker->showTween = slide;
    // The lower inset adds the radius by which the panel hangs below the edge, so the buttons are
    // centred in the part that can be seen.
    const auto row = Stretch(SceneObject::Create("Buttons", panelObject),
                             {Theme::margin, Theme::margin, 40, 40 + Theme::panelRadius});
    const auto buttons = row->Add<HorizontalLayoutGroup>(Theme::gap);
    buttons->childAlignment = TextAnchor::MiddleCenter;
    // Builds one choice as a column with the round button raised by 40 and its caption at the
    // foot. The action is a method of the picker, bound to it here; column and button carry the
    // same name.
    const auto option = [&](const char* name, const char* icon, const char* english, const char* spanish,
                            void (UICustomizeCoverManager::*action)()) {
        const auto column = SceneObject::Create(name, row);
        column->SetSizeDelta({180, 200});
        const auto size = column->Add<LayoutElement>();
        size->preferredWidth = 180;
        IconButton(column, name, icon, Bind(picker, action))->Owner()->SetAnchoredPosition({0, 40});
        PinBottom(Say(column, Theme::caption, english, spanish), 0, 50);
    };
    option("TakePhoto", "camera", "Camera", "Cámara", &UICustomizeCoverManager::OnTakePicture);
    option("ChoosePicture", "gallery", "Pictures", "Imágenes", &UICustomizeCoverManager::OnChooseImage);
    option("CoverDone", "check", "Done", "Listo", &UICustomizeCoverManager::OnDoneClicked);
    panelObject->SetActive(false);
    return picker;
}

// Call this before the layout manager builds its list, as the sections come from these templates.
// The footer's veil and the enlarged video's slot are different: they belong to the menu as a
// whole and are created during this call, so calling it twice would add them twice.
void AddSections(UILayoutManager& layout, const Node& menu) {
    layout.eventBannerPrefab = Template<EventBannerSection>(&BuildEventBanner);
    layout.progressGameSectionPrefab = Template<ProgressGameSection>(&BuildProgressGameSection);
    layout.sectionPrefabs[MenuContentType::WEEKLY_SPECIALS] = Template<UICarouselManager>(&BuildCarouselSection);
    layout.sectionPrefabs[MenuContentType::VIDEO_MEMORIES] =
        Template<UIVideoMemoriesManager>(&BuildVideoMemoriesSection);
    layout.footerSectionPrefab = Template<FooterSection>(&BuildFooterSection);
    layout.uiGreyout = BuildFooterVeil(menu);
    // Above the veil, so that an open card covers the menu and its veil.
    if (layout.footerAnimationLayer) layout.footerAnimationLayer->SetAsLastSibling();
    // Built after the veil and after the footer's layer has been raised, so that an enlarged video
    // lies over the menu's other parts.
    BuildVideoExpandSlot(menu);
}

}  // namespace Brisko::Scenes
