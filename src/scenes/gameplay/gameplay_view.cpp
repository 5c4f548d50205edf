#include "scenes/gameplay/gameplay_view.h"

#include "engine/audio/audio_source.h"
#include "engine/device/device.h"
#include "engine/media/movie_capture.h"
#include "engine/media/video_player.h"
#include "engine/render/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "framework/animation/tweens.h"
#include "gameplay/device_orientation_proxy.h"
#include "gameplay/gameplay_recorder.h"
#include "gameplay/screen_fit_components.h"
#include "gameplay/ui_card.h"
#include "gameplay/ui_card_manager.h"
#include "gameplay/ui_card_screens.h"
#include "gameplay/ui_gameplay.h"
#include "gameplay/ui_result_screen.h"
#include "scenes/sounds.h"

namespace Brisko::Scenes {
namespace {

// The playing card is portrait on the canvas; what it shows lies turned a quarter clockwise, for a phone held sideways.
constexpr Color wordBlue = Color::FromRgb(0x2457E6);
constexpr Color timesUpRed = Color::FromRgb(0xC81E45);
const Vec2 cardSize = {640, 1140};
const Vec2 faceSize = {cardSize.y, cardSize.x};
// A tall phone has room above and below the card: there it grows longer, so that a long word keeps more of its size.
constexpr float tallCardLength = 1300;
// Only tall phones take this slide: the longer card sits lower, so that it peeks by as much as before.
constexpr float restartPeek = -1060 - (tallCardLength - 1140) / 2;
constexpr float clockwise = -90;
constexpr float hintInset = 230;  // each side of the key hints, clear of the corners' art (Animals' leaves: 210)
const Vec2 clockSize = {200, 84};
const Vec2 clockPlace = {-180, -100};  // the clock's middle from the card's upper right, as the player reads it
constexpr float offBelow = -1500;
constexpr float offAbove = 1500;
constexpr float restartPeekWide = -1020;  // the card's centre while it peeks from below
const Vec2 screenPanelSize = {640, 1000};
constexpr float screenPanelRise = 110;  // leaves room below for the restart card
const Vec2 videoSize = {1280, 720};
constexpr float listTop = 414;  // where the result list begins on its sheet
constexpr float listFade = 28;
constexpr float listMoreSize = 52;  // the badge at an end of the list that goes on

Ref<TweenAnchoredPosition> Slide(const Node& object, Vec2 from, Vec2 to, float seconds, AnimationCurve curve,
                                 TweenBase::AnimationType type = TweenBase::AnimationType::SINGLE) {
    auto slide = AddTween<TweenAnchoredPosition>(object, seconds, std::move(curve));
    slide->startPosition = Vec3(from, 0);
    slide->endPosition = Vec3(to, 0);
    slide->type = type;
    return slide;
}

Ref<TweenScale> Zoom(const Node& object, float from, float to, float seconds, AnimationCurve curve,
                     TweenBase::AnimationType type = TweenBase::AnimationType::SINGLE) {
    auto zoom = AddTween<TweenScale>(object, seconds, std::move(curve));
    zoom->startScale = Vec3(from);
    zoom->endScale = Vec3(to);
    zoom->type = type;
    return zoom;
}

Ref<TweenCanvasGroupAlpha> Fade(const Node& object, float from, float to, float seconds = Theme::quick) {
    if (!object->Get<CanvasGroup>()) object->Add<CanvasGroup>();
    auto fade = AddTween<TweenCanvasGroupAlpha>(object, seconds, Theme::Smooth());
    fade->startAlpha = from;
    fade->endAlpha = to;
    return fade;
}

/// A text in both languages; it follows the player's choice.
Ref<Text> Bilingual(const Node& parent, Theme::TextStyle style, std::string english, std::string spanish) {
    return FollowLanguage(Label(parent, style), std::move(english), std::move(spanish));
}

Ref<RawImage> Picture(const Node& parent, std::string name, float radius = 0) {
    auto picture = Group(parent, std::move(name))->Add<RawImage>();
    picture->raycastTarget = false;
    picture->cornerRadius = radius;
    picture->cropToFill = true;
    return picture;
}

Node Emblem(const Node& parent, Color color, const std::string& icon, float size) {
    auto disc = Center(Shape(parent, "Emblem", color, Image::round), Vec2(size))->Owner();
    Icon(disc, icon, size * 0.56f, Theme::ink);
    return disc;
}

/// Keeps the card's width and gives it `tallCardLength` along `length` on tall phones.
void LengthenOnTallScreens(const Node& object, Axis length) {
    const bool vertical = length == Axis::Vertical;
    const float width = vertical ? cardSize.x : faceSize.y;
    const float reference = vertical ? cardSize.y : faceSize.x;
    const auto mode =
        vertical ? AspectRatioFitter::Mode::WidthControlsHeight : AspectRatioFitter::Mode::HeightControlsWidth;
    // Width over height, as the fitter reads it.
    const auto ratio = [&](float along) { return vertical ? width / along : along / width; };
    object->Add<AspectRatioFitter>(mode, ratio(reference));
    object->Add<AdjustAspectRatioFitter>()->targetRatio = ratio(tallCardLength);
}

/// How to begin, answer and leave, on the card itself: by tilting where the device can feel it, else by the keys.
void BuildKeyHints(const Ref<UICard>& card, const Node& face) {
    const auto style = Theme::caption.In(Theme::white);
    const auto line = [&](const char* name, std::string english, std::string spanish) {
        // Centred on the card, and clear of the corners where a deck's art tends to grow in.
        const auto hint = PinBottom(Group(face, name), 28, 56);
        hint->SetOffsets({hintInset, 28}, {-hintInset, 28 + 56});
        Bilingual(hint, style, std::move(english), std::move(spanish));
        return hint;
    };
    if (Device::HasAccelerometer()) {
        card->startHint = line("StartHint", "Tilt down: correct  ·  Tilt up: pass  ·  Pull the card down: leave",
                               "Inclina abajo: acierto  ·  Inclina arriba: paso  ·  Desliza la carta abajo: salir");
        card->playHint =
            line("PlayHint", "Tilt down: correct  ·  Tilt up: pass", "Inclina abajo: acierto  ·  Inclina arriba: paso");
    } else {
        card->startHint = line("StartHint", "Space: start  ·  Drag the card down: leave",
                               "Espacio: empezar  ·  Arrastra la carta abajo: salir");
        card->playHint = line("PlayHint", "Down key: correct  ·  Up key: pass  ·  Drag down: leave",
                              "Abajo: acierto  ·  Arriba: paso  ·  Arrastra abajo: salir");
    }
    card->ShowHint(UICard::Hint::Start);
}

Ref<UICard> BuildCard(const Node& parent, const std::string& name) {
    const auto object = Center(SceneObject::Create(name, parent), cardSize);
    LengthenOnTallScreens(object, Axis::Vertical);
    auto card = object->Add<UICard>();
    card->audioSource = SoundSource(object);
    card->normalColor = wordBlue;
    card->correctColor = Theme::correct;
    card->passColor = Theme::pass;
    card->timesUpColor = timesUpRed;

    // The camera lies exactly under the card's face, so only a deck colour that lets light through shows it.
    card->cameraPreview = Stretch(Picture(object, "Camera", Theme::cardRadius), 6);
    card->cameraPreview->Owner()->SetActive(false);
    const auto shadow = Stretch(Shape(object, "Shadow", Theme::shadow, Theme::cardRadius), {0, 0, 12, -12});
    shadow->softness = 24;
    card->colorOverlay = Stretch(Shape(object, "Panel", wordBlue, Theme::cardRadius), 6);
    card->colorOverlay->raycastTarget = true;  // the drags on a card are the card's
    card->particleHolder = Stretch(Group(object, "Particles"), 6);

    const auto face = Center(SceneObject::Create("Face", object), faceSize);
    face->SetLocalEulerAngles({0, 0, clockwise});
    LengthenOnTallScreens(face, Axis::Horizontal);  // the face lies along the card
    card->animationImage = Stretch(Picture(face, "Animation", Theme::cardRadius), 24);
    card->animationImage->Owner()->SetActive(false);
    // The deck's art over the card follows its rounded corners.
    card->gameOverlay = Stretch(Picture(face, "GameOverlay", Theme::cardRadius - 6), 6);
    card->gameOverlay->Owner()->SetActive(false);

    const auto word = Group(face, "Word");
    card->textAlphaTween = Fade(word, 0, 1);
    card->cardText = Stretch(Label(word, Theme::hero.Sized(200).In(Theme::white)), {90, 90, 110, 110});
    card->cardText->Owner()->Add<LimitedContentSizeFitter>();
    card->textTween =
        Zoom(card->cardText->Owner(), 1, 1.3f, Theme::quick, Theme::Decelerate(), TweenBase::AnimationType::PING_PONG);

    // Clear of the rounded corner even at the largest pulse of the last seconds.
    card->timeContainer = PlaceAt(Group(face, "Time"), {1, 1}, clockPlace, clockSize);
    // The time and its warning pulse together.
    const auto clock = Stretch(Group(card->timeContainer, "Clock"));
    card->timeWarning = Stretch(Shape(clock, "Warning", timesUpRed, Image::round))->Owner();
    Stretch(Shape(card->timeWarning, "Ring", Theme::white, Image::round))->strokeWidth = 5;
    card->timeWarning->SetActive(false);
    card->timeText = Stretch(Label(clock, Theme::title.In(Theme::white)));
    card->timeTween = Zoom(clock, 1, 1.1f, Theme::quick, Theme::Decelerate(), TweenBase::AnimationType::PING_PONG);
    BuildKeyHints(card, word);

    // The restart card's hint stands upright at its top edge, the part that peeks from below.
    const auto hint = PinTop(Group(object, "SwipeHint"), 20, 130, 24);
    card->swipeUpAlphaTween = Fade(hint, 0, 1);
    Center(Icon(hint, "chevron", 44), Vec2(44), {0, 38})->Owner()->SetLocalEulerAngles({0, 0, 90});
    card->swipeCardText = PinBottom(Label(hint, Theme::action.In(Theme::white)), 0, 70);

    card->levelStartScaleTween = Zoom(object, 0.6f, 1, Theme::slow, Theme::Spring());
    // A new card slips out from under the old one, comes on top at the turn, and settles.
    card->newCardPositionTween =
        Slide(object, {0, 0}, {0, -560}, Theme::quick, Theme::Decelerate(), TweenBase::AnimationType::PING_PONG);
    card->newCardPositionTween->outDuration = Theme::normal;
    card->newCardScaleTween =
        Zoom(object, 1, 0.92f, Theme::quick, Theme::Smooth(), TweenBase::AnimationType::PING_PONG);
    card->newCardScaleTween->outDuration = Theme::normal;
    card->hideCardPositionTween = Slide(object, {0, 0}, {0, offAbove}, Theme::normal, Theme::Accelerate());
    card->hideCardScaleTween = Zoom(object, 1, 0.85f, Theme::normal, Theme::Smooth());
    card->leaveScreenTween = Slide(object, {0, 0}, {0, offBelow}, Theme::normal, Theme::Accelerate());
    card->showAsRestartTween = Slide(object, {0, offBelow}, {0, restartPeek}, Theme::slow, Theme::Decelerate());
    card->showAsRestartTweenHighRatio =
        Slide(object, {0, offBelow}, {0, restartPeekWide}, Theme::slow, Theme::Decelerate());
    object->SetActive(false);
    return card;
}

/// A cream sheet over the cards, upright, with its appearance and half-hiding. It hangs from its top edge, so a
/// sheet that holds less can end higher with its top where it always is.
template <class Screen>
Ref<Screen> BuildSheet(const Node& parent, const std::string& name) {
    const auto holder = Group(parent, name);
    const float top = screenPanelRise + screenPanelSize.y / 2;
    const auto sheet = Center(Panel(holder, "Sheet", Theme::popup), screenPanelSize, {0, top});
    sheet->SetPivot({0.5f, 1});
    auto screen = holder->template Add<Screen>();
    screen->appearTween = Slide(sheet, {0, offAbove + top}, {0, top}, Theme::slow, Theme::Spring());
    screen->halfHideTween = Slide(sheet, {0, top}, {0, top + 260}, Theme::normal, Theme::Smooth());
    screen->disappearTween = Slide(sheet, {0, top}, {0, offAbove + top}, Theme::normal, Theme::Accelerate());
    // Unseen until a deck brings a frame of its own.
    screen->overlay = Stretch(Shape(sheet, "Frame", Color::Clear(), Theme::panelRadius));
    screen->defaultOverlayColor = Color::Clear();
    screen->background = sheet->Find("Face")->Get<Image>();
    screen->defaultColor = Theme::cream;
    holder->SetActive(false);
    return screen;
}

Node SheetOf(const Ref<Component>& screen) { return screen->Owner()->Find("Sheet"); }

Ref<UITextResultEntry> BuildResultRow(const Node& list) {
    constexpr float markSize = 40;
    constexpr float rowHeight = 64;
    constexpr float wordInset = 80;  // each side, clear of the mark
    const auto row = Group(list, "Row");
    row->Add<LayoutElement>()->minHeight = rowHeight;
    auto entry = row->Add<UITextResultEntry>();
    entry->correctColor = Theme::correct;
    entry->incorrectColor = Theme::pass;
    // Passed and guessed words differ by their mark as well as by colour.
    entry->mark = PlaceAt(Icon(row, "check", markSize), {0, 0.5f}, {48, 0}, Vec2(markSize));
    entry->mark->Owner()->Add<LayoutElement>()->ignoreLayout = true;
    entry->correctMark = entry->mark->sprite;
    entry->passMark = Resources::LoadSprite("icons/close");
    // A long word or phrase wraps beside the mark at the size of the others, and its row grows to hold it.
    const auto words = row->Add<VerticalLayoutGroup>();
    words->padding = {wordInset, wordInset, 6, 6};
    words->childAlignment = TextAnchor::MiddleCenter;
    words->childControlWidth = words->childControlHeight = words->childForceExpandWidth = true;
    entry->textField = Label(row, Theme::heading.Sized(44));
    entry->textField->Owner()->SetName("Word");
    entry->textField->wrap = true;
    // Every row at one size: a word too long for its line is broken, with a hyphen, rather than shrunk.
    entry->textField->minFontSize = entry->textField->fontSize;
    return entry;
}

/// The replay in a frame of `frameColour`; `height` leaves room for a taller picture.
Ref<UIReplayPreview> BuildReplayIn(const Node& list, Color frameColour, float height) {
    const auto object = WithHeight(Group(list, "Replay"), height + 30);
    auto preview = object->Add<UIReplayPreview>();
    const auto frame = Center(Shape(object, "Frame", frameColour, Theme::cardRadius), {520, height});
    frame->raycastTarget = true;
    preview->clickTween = Zoom(object, 1, 0.95f, Theme::quick, Theme::Smooth(), TweenBase::AnimationType::PING_PONG);
    preview->bg = Group(frame->Owner(), "Video");
    const auto video = Stretch(Picture(preview->bg, "Picture", Theme::cardRadius), 8);
    preview->mediaPlayer = preview->bg->Add<VideoPlayer>();
    preview->mediaPlayer->display = video;
    const auto share = PlaceAt(Group(preview->bg, "Share"), {1, 1}, {-56, -56}, Vec2(Theme::touchTarget));
    Center(Shape(share, "Disc", Theme::sun, Image::round), Vec2(Theme::touchTarget));
    Icon(share, "share", 44, Theme::ink);

    preview->processingImage = Group(frame->Owner(), "Processing");
    preview->processingAnimationImage = Stretch(Picture(preview->processingImage, "Animation", Theme::cardRadius), 8);
    preview->defaultProcessingAnimationImage = Group(preview->processingImage, "Waiting");
    const auto clock = Icon(preview->defaultProcessingAnimationImage, "clock", 96, Theme::sun);
    clock->Owner()->SetAnchoredPosition({0, 40});
    Zoom(clock->Owner(), 1, 1.12f, Theme::slow, Theme::Smooth(), TweenBase::AnimationType::LOOP)->autoStart = true;
    PinBottom(Bilingual(preview->defaultProcessingAnimationImage, Theme::body.In(Theme::white),
                        "Your replay is on its way", "Tu repetición está en camino"),
              40, 50);
    return preview;
}

Ref<UIReplayPreview> BuildReplay(const Node& list) { return BuildReplayIn(list, Theme::ink, 300); }

/// A photo-event keepsake ends on its name card, so its replay gets the event's festive frame.
Ref<UIReplayPreview> BuildEventReplay(const Node& list) { return BuildReplayIn(list, Theme::grape, 340); }

Ref<UIAskPermissionButton> BuildAskPermission(const Node& list) {
    const auto object = WithHeight(Group(list, "AskPermission"), 210);
    auto offer = object->Add<UIAskPermissionButton>();
    PinTop(Bilingual(object, Theme::body.In(Theme::softInk), "Want a replay of the next round?",
                     "¿Quieres ver la próxima ronda otra vez?"),
           10, 60);
    const auto button = Center(TextButton(object, "", Theme::sky, Theme::ink), {460, Theme::buttonHeight}, {0, -40});
    FollowLanguage(LabelOf(button), "Allow the camera", "Permitir la cámara");
    button->onClick += Bind(offer, &UIAskPermissionButton::AskForPermission);
    return offer;
}

Ref<UIResultPromoImage> BuildPromo(const Node& list) {
    const auto object = WithHeight(Group(list, "Banner"), 200);
    auto promo = object->Add<UIResultPromoImage>();
    promo->image = Center(Shape(object, "Image", Theme::white, Theme::smallRadius), {600, 180});
    promo->image->raycastTarget = true;
    Pressable(object);
    promo->openUrlOnClick = object->Add<OpenURLOnClick>();
    return promo;
}

Ref<UIResultScreen> BuildResultScreen(const Node& parent) {
    auto screen = BuildSheet<UIResultScreen>(parent, "ResultScreen");
    const auto sheet = SheetOf(screen);

    // The deck's header colour runs along the top as the sheet's handle, and writes the score.
    screen->scoredOverlay = PinTop(Shape(sheet, "Header", Theme::grape, Image::round), 30, 10, 200);
    screen->defaultScoredOverlayColor = Theme::grape;
    // The way back to the menu is said as plainly as the way to play again, at the edge that is pulled.
    const auto back = PinTop(Group(sheet, "BackHint"), 44, 72, 40);
    PinTop(Icon(back, "chevron", 30, Theme::softInk), 0, 30, 265)->Owner()->SetLocalEulerAngles({0, 0, -90});
    const auto backText = PinBottom(Group(back, "Words"), 0, 40);
    const auto backStyle = Theme::caption.In(Theme::softInk);
    if (Device::HasAccelerometer()) {
        Bilingual(backText, backStyle, "Swipe down for the menu", "Desliza abajo para ir al menú");
    } else {
        Bilingual(backText, backStyle, "Swipe down or press Esc for the menu",
                  "Desliza abajo o pulsa Esc para ir al menú");
    }

    screen->deckTitle = PinTop(Label(sheet, Theme::action.In(Theme::softInk)), 130, 50, 40);
    screen->deckTitle->minFontSize = Theme::action.size * 0.7f;  // a longer title ends in an ellipsis
    const auto headlines = PinTop(Group(sheet, "Headline"), 180, 76, 30);
    const std::tuple<int, const char*, const char*> headlineTexts[] = {
        {0, "Tricky deck!", "¡Qué mazo tan difícil!"},
        {1, "Nice start!", "¡Buen comienzo!"},
        {5, "Great round!", "¡Muy buena ronda!"},
        {10, "Unstoppable!", "¡Imparables!"},
    };
    for (const auto& [from, english, spanish] : headlineTexts) {
        const auto line = Stretch(Group(headlines, english));
        Bilingual(line, Theme::title, english, spanish);
        screen->headlines.emplace_back(from, line);
    }
    screen->totalCorrectTextField = PinTop(Label(sheet, Theme::hero.Sized(110).In(Theme::grape)), 252, 116);
    const auto countWord = PinTop(Group(sheet, "CountWord"), 362, 46);
    for (const auto& [from, spanish] : {std::pair(0, "aciertos"), std::pair(1, "acierto"), std::pair(2, "aciertos")}) {
        const auto word = Stretch(Group(countWord, spanish));
        Bilingual(word, Theme::action.Sized(36).In(Theme::softInk), "correct", spanish);
        screen->countWords.emplace_back(from, word);
    }

    constexpr float listBottom = 16;
    const auto view = Stretch(Group(sheet, "Words"), {24, 24, listTop, listBottom});
    view->Add<Mask>(Theme::cardRadius);
    view->Add<Image>()->color = Color::Clear();
    const auto scroll = view->Add<ScrollRect>();
    scroll->horizontal = false;
    scroll->content = PinTop(Group(view, "List"), 0, 0);
    scroll->content->SetPivot({0.5f, 1});
    Column(scroll->content, 4, {0, 0, listFade, listFade});
    screen->resultEntryContainer = scroll->content;
    screen->scrollRect = scroll;
    screen->sheet = sheet;
    screen->listMargins = listTop + listBottom;
    // Soft strips in the sheet's colour lie over the list's ends, solid at the edge and gone a fade further in.
    for (const bool top : {true, false}) {
        const auto fade = Shape(view, top ? "TopFade" : "BottomFade", Theme::cream);
        fade->softness = listFade;
        fade->raycastTarget = false;
        top ? PinTop(fade, -listFade, 1.5f * listFade, -listFade)
            : PinBottom(fade, -listFade, 1.5f * listFade, -listFade);
        // A chevron says that the list goes on that way, where a fade over a row's margin alone would not.
        // The fade reaches a quarter of its height past the list's edge, and as far past its sides; the badge stands
        // just inside.
        const float inside = listFade / 4 + listMoreSize / 2;
        // At the right, across from the marks and clear of the centred words.
        const auto badge = PlaceAt(Shape(fade->Owner(), "More", Theme::lilac, Image::round), {1, 0.5f},
                                   {-listFade - 48, top ? -inside : inside}, Vec2(listMoreSize));
        badge->raycastTarget = false;
        const auto more =
            Center(Icon(badge->Owner(), "chevron", listMoreSize * 0.6f, Theme::ink), Vec2(listMoreSize * 0.6f));
        more->raycastTarget = false;
        more->Owner()->SetLocalEulerAngles({0, 0, top ? 90.0f : -90.0f});
        screen->listFades.push_back(fade);
    }
    screen->resultEntryPrefab = &BuildResultRow;
    screen->videoPreviewPrefab = &BuildReplay;
    screen->videoJarnickPreviewPrefab = &BuildEventReplay;
    screen->askPermissionPrefab = &BuildAskPermission;
    screen->promoUrlPrefab = &BuildPromo;
    return screen;
}

Ref<UICameraPermissionsScreen> BuildPermissionScreen(const Node& parent) {
    auto screen = BuildSheet<UICameraPermissionsScreen>(parent, "CameraPermissionScreen");
    const auto sheet = SheetOf(screen);
    // The instruction film loops in a rounded frame; the camera emblem stands there until its first picture.
    const auto frame = Center(Shape(sheet, "Film", Theme::lilac, Theme::cardRadius), {480, 400}, {0, 232});
    const auto film = Stretch(Picture(frame->Owner(), "Picture", Theme::cardRadius));
    film->Owner()->SetActive(false);  // a picture without its texture would be a plain white sheet
    const auto emblem = Emblem(frame->Owner(), Theme::sky, "video", 180);
    Zoom(emblem, 1, 1.08f, Theme::slow * 2, Theme::Smooth(), TweenBase::AnimationType::LOOP)->autoStart = true;
    screen->videoPlayer = frame->Owner()->Add<VideoPlayer>();
    screen->videoPlayer->display = film;
    screen->videoPlayer->loop = true;
    screen->videoPlayer->onEvent += Bind(screen, [emblem, film](VideoEvent event) {
        if (event != VideoEvent::ReadyToPlay && event != VideoEvent::Error) return;
        const bool ready = event == VideoEvent::ReadyToPlay;
        film->Owner()->SetActive(ready);
        emblem->SetActive(!ready);
    });
    screen->videoMedia = "films/camera_instructions.mp4";
    Center(Bilingual(sheet, Theme::title, "Instant replays!", "¡Repeticiones al instante!"), {560, 100}, {0, -24});
    Center(Bilingual(sheet, Theme::body.In(Theme::softInk),
                     "Let Brisko film your friends while they give clues, and watch the round again right after.",
                     "Deja que Brisko grabe a tus amigos mientras dan pistas y mira la ronda justo después."),
           {540, 170}, {0, -150});
    const auto button = Center(TextButton(sheet, "", Theme::sun, Theme::ink), {460, Theme::buttonHeight}, {0, -330});
    FollowLanguage(LabelOf(button), "Allow the camera", "Permitir la cámara");
    button->onClick += Bind(screen, &UICameraPermissionsScreen::AskForPermission);
    return screen;
}

Ref<UIJarnickScreen> BuildJarnickScreen(const Node& parent) {
    auto screen = BuildSheet<UIJarnickScreen>(parent, "PhotoEventScreen");
    const auto sheet = SheetOf(screen);
    Center(Bilingual(sheet, Theme::title, "Who's playing?", "¿Quién juega?"), {560, 100}, {0, 360});
    // As wide as the video it previews, so the event's frame shows whole.
    const auto frame = Center(Shape(sheet, "Preview", Theme::lilac, Theme::cardRadius), {560, 316}, {0, 60});
    Icon(frame->Owner(), "video", 120, Theme::grape);  // until the event's own frame is there
    screen->preview = Stretch(Picture(frame->Owner(), "Bezel", Theme::cardRadius));
    screen->namechangeButton = Pressable(frame->Owner(), Bind(screen, &UIJarnickScreen::SetFocusOnName));
    frame->raycastTarget = true;
    screen->hitbox = frame;

    const auto field = Center(Panel(sheet, "Name", Theme::card.In(Theme::white)), {520, 110}, {0, -250});
    screen->name = field->Add<InputField>();
    screen->nameText = Stretch(Label(field, Theme::heading), {24, 24, 8, 8});
    screen->name->textComponent = screen->nameText;
    screen->name->placeholder = Stretch(
        Bilingual(field, Theme::heading.In(Theme::softInk), UIJarnickScreen::ENTER_NAME, "Tu nombre"), {24, 24, 8, 8});
    screen->name->characterLimit = 24;
    screen->name->onEndEdit += Bind(screen, &UIJarnickScreen::OnEndEditName);
    Center(Bilingual(sheet, Theme::caption.In(Theme::softInk), "Your name goes on the end of the video.",
                     "Tu nombre sale al final del vídeo."),
           {520, 60}, {0, -350});
    return screen;
}

Ref<ParticleSystem> BuildSnow(const Node& parent, Ref<TweenBase>& leave) {
    // Flakes fall from a band above the screen.
    auto snow = PinTop(Group(parent, "Snow"), -40, 20)->Add<ParticleSystem>();
    snow->color = Color{1, 1, 1, 0.85f};
    snow->emissionRate = 30;
    snow->maxParticles = 400;
    snow->startLifetime = {7, 10};
    snow->startSize = {8, 20};
    snow->startSpeed = {90, 160};
    snow->direction = {255, 285};
    snow->spin = {-40, 40};
    snow->alphaOverLifetime = Theme::Falling(Theme::Accelerate());
    leave = Fade(snow->Owner(), 1, 0, Theme::slow);
    snow->Owner()->SetActive(false);
    return snow;
}

/// Stars that drift slowly across the card and twinkle out; the deck's own star picture replaces the dots.
Ref<ParticleSystem> BuildStarfield(const Node& parent) {
    auto stars = Stretch(Group(parent, "Starfield"))->Add<ParticleSystem>();
    stars->color = Color{1, 1, 1, 0.9f};
    stars->prewarm = true;
    stars->emissionRate = 6;
    stars->maxParticles = 60;
    stars->startLifetime = {4, 7};
    stars->startSize = {14, 34};
    stars->startSpeed = {8, 24};
    stars->spin = {-30, 30};
    stars->alphaOverLifetime = {{{0, 0, 4, 4}, {0.3f, 1, 0, 0}, {1, 0, -1.5f, -1.5f}}};
    stars->Owner()->SetActive(false);
    return stars;
}

/// Confetti in the party palette that tumbles down the card.
Ref<ParticleSystem> BuildConfetti(const Node& parent) {
    auto confetti = Stretch(Group(parent, "Confetti"))->Add<ParticleSystem>();
    confetti->roundness = 0.2f;
    confetti->startColors = {Theme::sun, Theme::coral, Theme::mint, Theme::sky, Theme::bubblegum};
    confetti->prewarm = true;
    confetti->emissionRate = 14;
    confetti->maxParticles = 120;
    confetti->startLifetime = {3, 5};
    confetti->startSize = {10, 22};
    confetti->startSpeed = {30, 90};
    confetti->direction = {150, 210};  // down the turned card
    confetti->spin = {-180, 180};
    confetti->alphaOverLifetime = Theme::Falling(Theme::Accelerate());
    confetti->Owner()->SetActive(false);
    return confetti;
}

/// The recording: the camera over the whole picture, and a small card with the word in a corner. The picture is
/// landscape and upright, whatever the screen does.
Ref<GameplayRecorder> BuildRecorder() {
    const auto object = SceneObject::Create("Recorder");
    object->SetSizeDelta(videoSize);
    object->Add<CanvasScaler>(videoSize);
    const auto camera = object->Add<OffscreenCamera>();
    const auto canvas = object->Add<Canvas>();
    canvas->camera = camera;
    const auto capture = object->Add<MovieCapture>();
    capture->outputFolder = StorageManager::GetRecordingOutputFolderPath();
    auto recorder = object->Add<GameplayRecorder>();
    recorder->captureFromTexture = capture;
    recorder->renderCamera = camera;

    const auto smallCard = [](const Node& layout) {
        const auto holder = PlaceAt(SceneObject::Create("PreviewCard", layout), {1, 0}, {-250, 150}, {440, 240});
        auto card = holder->Add<UICard>();
        card->adjustTextFields = false;
        card->normalColor = wordBlue;
        card->correctColor = Theme::correct;
        card->passColor = Theme::pass;
        card->timesUpColor = timesUpRed;
        card->colorOverlay = Stretch(Shape(holder, "Panel", wordBlue, Theme::cardRadius));
        card->animationImage = Stretch(Picture(holder, "Animation", Theme::cardRadius));
        card->animationImage->Owner()->SetActive(false);
        card->gameOverlay = Stretch(Picture(holder, "GameOverlay", Theme::cardRadius));
        card->gameOverlay->Owner()->SetActive(false);
        card->cardText = Stretch(Label(holder, Theme::title.In(Theme::white)), {20, 20, 50, 20});
        // A long word or phrase takes smaller type rather than running off the small card.
        card->cardText->bestFit = true;
        card->cardText->minFontSize = 20;
        card->cardText->truncate = true;
        card->timeContainer = PinTop(Group(holder, "Time"), 8, 44);
        card->timeText = Stretch(Label(card->timeContainer, Theme::action.Sized(34).In(Theme::white)));
        holder->SetActive(false);
        return card;
    };

    const auto regular = Group(object, "RegularLayout");
    recorder->regularCanvas = regular;
    recorder->regularPlane = Stretch(Picture(regular, "Camera"));
    recorder->regularCard = smallCard(regular);
    regular->SetActive(false);

    const auto photo = Group(object, "PhotoEventLayout");
    recorder->jarnickCanvas = photo;
    recorder->jarnickPlane = Stretch(Picture(photo, "Camera"));
    recorder->jarnickOverlay = Stretch(Picture(photo, "Overlay"));
    recorder->jarnickCard = smallCard(photo);
    recorder->jarnickBanner = Stretch(Picture(photo, "EndCard"));
    recorder->jarnickBannerTween = Fade(recorder->jarnickBanner->Owner(), 0, 1, Theme::slow);
    recorder->jarnickBanner->Owner()->SetActive(false);
    // The player's name stays over everything, so the keepsake ends on the event's card with it written on.
    recorder->jarnickName = PinBottom(Label(photo, Theme::title), 40, 90, 300);
    photo->SetActive(false);
    return recorder;
}

}  // namespace

std::vector<Ref<Component>> BuildGameplay() {
    const Wiring wiring;
    const auto canvas = ScreenCanvas("Round", Theme::Layer::round);
    const auto root = Group(canvas, "Gameplay");
    // Drags anywhere on the round reach its root, which turns a pull down into the way out.
    root->Add<Image>()->color = Color::Clear();
    const auto gameplay = root->Add<UIGameplay>();
    // Leaving is quick: from the back key to the menu in under two seconds.
    gameplay->correctionSpeed = 1400;
    gameplay->sidewaysDown = {-1, 0};  // the down of a face turned a quarter clockwise
    const auto cards = Group(root, "Cards");
    gameplay->cardContainer = cards;
    gameplay->tweenScale = Zoom(cards, 1, 0.9f, Theme::normal, Theme::Spring());

    const auto manager = cards->Add<UICardManager>();
    manager->correctionSpeed = 2400;  // a released restart card snaps home
    manager->snowEffect = BuildSnow(cards, manager->snowEffectLeaveTween);
    manager->card1 = BuildCard(cards, "Card1");
    manager->card2 = BuildCard(cards, "Card2");
    manager->cardParticleManager = cards->Add<UICardParticleManager>();
    // Decks whose cards carry an effect of their own, by short id.
    manager->cardParticleManager->particles = {{"Space", BuildStarfield(cards)}, {"Fiesta", BuildConfetti(cards)}};
    manager->resultScreen = BuildResultScreen(cards);
    manager->permissionsScreen = BuildPermissionScreen(cards);
    manager->jarnickScreen = BuildJarnickScreen(cards);
    root->SetActive(false);

    const auto orientation = SceneObject::Create("DeviceOrientation")->Add<DeviceOrientationProxy>();
    return {gameplay, manager, BuildRecorder(), orientation};
}

Ref<UIMainMenuOverlay> BuildMainMenuOverlay(const Node& parent) {
    const auto object = Group(parent, "MainMenuOverlay");
    // The veil's alpha follows the pull of the cards; its group caps how dark the menu gets.
    object->Add<CanvasGroup>()->alpha = 0.72f;
    object->Get<CanvasGroup>()->blocksRaycasts = false;
    auto overlay = object->Add<UIMainMenuOverlay>();
    overlay->overlay = Stretch(Shape(object, "Veil", Color{0, 0, 0, 0}));
    overlay->tweenColor = AddTween<TweenImageColor>(overlay->overlay->Owner(), Theme::normal, Theme::Smooth());
    overlay->tweenColor->startColor = Color{0, 0, 0, 0};
    overlay->tweenColor->endColor = Color{0, 0, 0, 1};
    return overlay;
}

}  // namespace Brisko::Scenes
