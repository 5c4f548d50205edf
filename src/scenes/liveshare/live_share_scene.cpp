/*
 * Builds the node trees for a live-share round: a session object without a screen, and one canvas
 * holding the role badges, the round screen and the start screen. The small helpers at the top
 * make discs, tweens and two-language labels; the builders below combine them and store the parts
 * in the fields of the controllers. Nothing here runs the game, and apart from one looping zoom
 * the tweens are only prepared, to be played by the components that receive them. The start
 * screen, the round screen, the badges and their shadow are built inactive.
 */
#include "scenes/liveshare/live_share_scene.h"

#include "engine/ui/canvas_group.h"
#include "liveshare/live_share_game.h"
#include "liveshare/live_share_gameplay_controller.h"
#include "liveshare/live_share_role_badges.h"
#include "liveshare/live_share_start_screen.h"

namespace Brisko::Scenes {
namespace {

constexpr Color wordBlue = Color::FromRgb(0x2457E6);
constexpr Color timesUpRed = Color::FromRgb(0xC81E45);
const Vec2 cardSize = {624, 560};
// The smaller size reuses BuildCard, whose text margins scale with the height, so no second card
// layout is needed.
const Vec2 resultCardSize = {500, 380};
const Vec3 cardHome = {0, 70, 0};
// Added to a card's home for its entry and subtracted for its exit. With cardHome the card comes
// from (1400, 70) and leaves to (-1400, 70). At x = 1400 a 624 wide card still has its left edge
// at 1088 from the centre.
const Vec3 offScreen = {1400, 0, 0};

// Returns the node rather than the image, so a caller can place it again in its own parent. The
// icon is 0.56 of the diameter: a 200 disc carries a 112 icon.
Node Disc(const Node& parent, Color color, const std::string& icon, float size) {
    auto disc = Center(Shape(parent, "Disc", color, Image::round), Vec2(size))->Owner();
    Icon(disc, icon, size * 0.56f, Theme::ink);
    return disc;
}

// Both ends are anchored positions, and the tween is returned without being started. The curve is
// taken by value so that it can be moved into the tween.
Ref<TweenAnchoredPosition> Slide(const Node& object, Vec3 from, Vec3 to, AnimationCurve curve) {
    auto slide = AddTween<TweenAnchoredPosition>(object, Theme::slow, std::move(curve));
    slide->startPosition = from;
    slide->endPosition = to;
    return slide;
}

// The start is fixed at scale 1, so `to` is a factor of the node's built size.
Ref<TweenScale> Zoom(const Node& object, float to, float seconds, TweenBase::AnimationType type) {
    auto zoom = AddTween<TweenScale>(object, seconds);
    zoom->startScale = Vec3(1);
    zoom->endScale = Vec3(to);
    zoom->type = type;
    return zoom;
}

Ref<TweenCanvasGroupAlpha> Fade(const Node& object, float from, float to) {
    // A node keeps the group it already has. That lets two fades on one node, such as the badge
    // shadow's, drive the same alpha.
    if (!object->Get<CanvasGroup>()) object->Add<CanvasGroup>();
    auto fade = AddTween<TweenCanvasGroupAlpha>(object);
    fade->startAlpha = from;
    fade->endAlpha = to;
    return fade;
}

// The English text is both the label's first content and the English side of the language switch,
// so the two cannot drift apart.
Ref<Text> Say(const Node& parent, Theme::TextStyle style, const std::string& english, std::string spanish) {
    return FollowLanguage(Label(parent, style, english), english, std::move(spanish));
}

template <class T>
T SayOn(T button, std::string spanish) {
    // The English words are read back from the finished button, so it has to be created with its
    // English text before it comes here.
    const auto label = LabelOf(button);
    FollowLanguage(label, label->text, std::move(spanish));
    return button;
}

void BuildStep(const Node& column, Color color, const std::string& icon, const std::string& english,
               std::string spanish) {
    constexpr float discSize = 104;
    const auto row = WithHeight(Group(column, "Step"), 140);
    // Half the disc's size as the offset from the left anchor, 52 for a disc of 104, puts its left
    // edge on the row's edge. The text then starts at 104 plus the gap.
    PlaceAt(Disc(row, color, icon, discSize), {0, 0.5f}, {discSize / 2, 0}, Vec2(discSize));
    Stretch(Say(row, Theme::body, english, std::move(spanish)), {.left = discSize + Theme::gap})->alignment =
        TextAnchor::MiddleLeft;
}

Ref<LiveShareStartScreen> BuildStartScreen(const Node& canvas) {
    const auto object = Panel(canvas, "LiveShareStartScreen", Theme::backdrop);
    object->SetActive(false);
    auto screen = object->Add<LiveShareStartScreen>();

    screen->title = Center(Group(object, "Title"), {640, 660}, {0, 170});
    PinTop(Art(screen->title, "logo"), 0, 340);
    PinTop(Label(screen->title, Theme::title.In(Theme::white), "Live Share"), 370, 90);
    PinTop(Say(screen->title, Theme::body.In(Theme::lilac), "One round on every screen in your meeting, near or far.",
               "Una ronda en todas las pantallas de tu reunión, cerca o lejos."),
           470, 110, 60);

    // The pulsing disc and the play button share one spot, 290 below the centre, so they would
    // cover each other if both were shown.
    screen->loading = Center(Disc(object, Theme::sky, "people", 140), Vec2(140), {0, -290});
    // This zoom starts by itself; the other tweens in this scene wait for a call.
    Zoom(screen->loading, 1.15f, Theme::slow, TweenBase::AnimationType::LOOP)->autoStart = true;
    screen->playButton = Center(SayOn(PrimaryButton(object, "Start a party"), "Empezar una fiesta"),
                                {460, Theme::buttonHeight}, {0, -290});

    screen->playInfo = Center(Panel(object, "PlayInfo", Theme::popup), {640, 0});
    Column(screen->playInfo, Theme::gap, {44, 44, 48, 44});
    Say(screen->playInfo, Theme::title, "The party is on!", "¡Empieza la fiesta!");
    BuildStep(screen->playInfo, Theme::sun, "star", "The guesser picks a deck and can't see the words.",
              "Quien adivina elige un mazo y no ve las palabras.");
    BuildStep(screen->playInfo, Theme::sky, "people", "Everyone else sees each word and gives clues.",
              "Los demás ven cada palabra y dan pistas.");
    BuildStep(screen->playInfo, Theme::mint, "check",
              "The guesser taps Correct or Pass. Then it's someone else's turn.",
              "Quien adivina toca Acierto o Paso. Luego le toca a otro.");
    screen->playInfoButton = SayOn(PrimaryButton(screen->playInfo, "Let's play"), "¡A jugar!");
    return screen;
}

// `home` is where the slide-in ends and the slide-out begins. The card itself is created at the
// parent's centre, so it reaches `home` only through a tween or a position set later.
Ref<LiveShareCard> BuildCard(const Node& parent, Vec2 size, Vec3 home) {
    const auto object = Center(Panel(parent, "LiveShareCard", {Theme::white, Theme::panelRadius, 10}), size);
    auto card = object->Add<LiveShareCard>();
    // The face is inset by 12 and its radius is 12 smaller, which keeps the white rim equally wide
    // around the corners.
    card->cardFace = Stretch(Shape(object, "Colour", wordBlue, Theme::panelRadius - 12), 12);
    card->looks = {{{Theme::correct, Theme::white},
                    {Theme::sun, Theme::ink},
                    {timesUpRed, Theme::white},
                    {wordBlue, Theme::white}}};
    // The top and bottom margins are a fifth of the height: 112 on a 560 card, leaving 336 for the
    // word, and 76 on a 380 card, leaving 228.
    card->cardText = Stretch(Label(object, Theme::hero), {48, 48, size.y * 0.2f, size.y * 0.2f});
    card->hiddenWordMark = Label(object, Theme::hero.Sized(280).In(Theme::white), "?")->Owner();
    card->counterText = PinBottom(Label(object, Theme::title), 28, 84);
    card->timeTween = Zoom(card->counterText->Owner(), 1.25f, Theme::quick, TweenBase::AnimationType::PING_PONG);
    card->cardSlideInTween = Slide(object, home + offScreen, home, Theme::Decelerate());
    card->cardSlideOutTween = Slide(object, home, home - offScreen, Theme::Accelerate());
    return card;
}

Ref<LiveShareGameplayController> BuildRoundScreen(const Node& canvas) {
    const auto object = Panel(canvas, "LiveShareRound", Theme::backdrop);
    object->SetActive(false);
    auto screen = object->Add<LiveShareGameplayController>();
    screen->bgOverlay = Shape(object, "GuesserBackground", Theme::grape)->Owner();
    Center(Art(object, "logo"), {260, 160}, {0, 490});

    const auto table = Group(object, "Cards");
    screen->cardsController = table->Add<LiveShareCardsController>();
    // The three cards have the same size and home, so at rest they would lie on top of each other;
    // the slides are what separates them.
    for (int i = 0; i < 3; ++i) screen->cardsController->cardsList.push_back(BuildCard(table, cardSize, cardHome));

    const Vec2 buttonSize = {300, 168};
    // With centres at -162 and 162 and a width of 300, the buttons span -312 to -12 and 12 to 312.
    // That leaves a gap of 24 and makes the pair exactly as wide as the 624 card.
    screen->yellowButton =
        Center(SayOn(TextButton(object, "Pass", Theme::sun, Theme::ink), "Paso"), buttonSize, {-162, -370});
    screen->greenButton =
        Center(SayOn(TextButton(object, "Correct", Theme::correct, Theme::white), "Acierto"), buttonSize, {162, -370});
    // This text covers y from -520 to -340 and the buttons -454 to -286, so they overlap if shown
    // at the same time.
    screen->resultText = Center(Label(object, Theme::title.In(Theme::sun)), {640, 180}, {0, -430});
    // A factory, not a card: each call builds a new card under the given parent. It captures
    // nothing, so it can be called after this function has returned.
    screen->resultCard = [](const Node& parent) { return BuildCard(parent, resultCardSize, {0, 30, 0}); };
    return screen;
}

/// What a badge says, in English and in Spanish.
struct BadgeWords {
    // The role goes on the small badge, the headline and hint on the large one. The English role
    // also names the badge's node.
    std::string role, headline, hint;
};

// The large and the small form sit under one node of zero size. The move tweens shift that node
// and so carry both forms, while the shrinking applies to the large one alone and the two fades
// run in opposite directions.
Ref<LiveShareBadge> BuildBadge(const Node& parent, Color color, const std::string& icon, const BadgeWords& english,
                               const BadgeWords& spanish) {
    const std::string& role = english.role;
    const auto object = Center(Group(parent, role + " badge"), Vec2());
    object->SetActive(false);
    auto badge = object->Add<LiveShareBadge>();

    const auto large = Center(Panel(object, "Large", Theme::popup), {560, 560});
    Center(Disc(large, color, icon, 200), Vec2(200), {0, 130});
    Center(Say(large, Theme::heading, english.headline, spanish.headline), {480, 80}, {0, -40});
    Center(Say(large, Theme::body.In(Theme::softInk), english.hint, spanish.hint), {460, 130}, {0, -160});

    badge->smallBadge = Center(Panel(object, "Small", {color, Image::round, 4}), {210, 60});
    Stretch(Say(badge->smallBadge, Theme::action.Sized(32), role, spanish.role), 8);

    badge->moveInTween = Slide(object, {0, -1400, 0}, {}, Theme::Spring());
    // Both ends are zero as built, so this tween moves nowhere until its positions are set.
    badge->moveUpTween = Slide(object, {}, {}, Theme::Smooth());
    // Shrinks the 560 panel to 112, between the sizes of the two forms, while the fades swap them.
    badge->moveUpScaleTween = Zoom(large, 0.2f, Theme::slow, TweenBase::AnimationType::SINGLE);
    badge->badgeAlphaTween = Fade(large, 1, 0);
    badge->smallBadgeAlphaTween = Fade(badge->smallBadge, 0, 1);
    // A third group, on the node above the two that Fade adds. It stops the badge from blocking
    // touches meant for what lies behind it.
    object->Add<CanvasGroup>()->blocksRaycasts = false;
    return badge;
}

void BuildRoleBadges(const Node& canvas) {
    const auto shadow = Panel(canvas, "BadgeShadow", {Theme::veil});
    shadow->SetActive(false);
    const auto area = Stretch(Group(canvas, "RoleBadges"), 16);
    const auto badges = area->Add<LiveShareRoleBadgeController>();
    badges->badgeShadow = shadow->Add<LiveShareBadgeShadow>();
    // This first fade adds the shadow's canvas group and the second one finds it, so fading in and
    // out change the same alpha.
    badges->badgeShadow->shadowFadeIn = Fade(shadow, 0, 1);
    badges->badgeShadow->shadowFadeOut = Fade(shadow, 1, 0);
    badges->guesserBadge =
        BuildBadge(area, Theme::sun, "star", {"Guesser", "You're the guesser!", "Pick a deck to start the round."},
                   {"Adivinas", "¡Te toca adivinar!", "Elige un mazo para empezar la ronda."});
    badges->clueGiverBadge =
        BuildBadge(area, Theme::sky, "people",
                   {"Clue giver", "You give the clues!", "The round starts when the guesser picks a deck."},
                   {"Das pistas", "¡Tú das las pistas!", "La ronda empieza cuando quien adivina elige un mazo."});
}

}  // namespace

Ref<Ostrel::LiveShareGame> BuildLiveShareSession() {
    // Lives until the function returns, so the components are added and linked during its
    // lifetime.
    const Wiring wiring;
    const auto object = SceneObject::Create("LiveShare");
    auto session = object->Add<Ostrel::LiveShareGame>();
    session->bridgeSession = object->Add<Ostrel::BridgeSession>();
    return session;
}

std::vector<Ref<Component>> BuildLiveShare() {
    const auto canvas = ScreenCanvas("LiveShareScreens", Theme::Layer::liveShare);
    BuildRoleBadges(canvas);
    // A braced list is evaluated from left to right, so the session is created first, then the
    // round screen, then the start screen. The badge controller is not part of the result.
    return {BuildLiveShareSession(), BuildRoundScreen(canvas), BuildStartScreen(canvas)};
}

}  // namespace Brisko::Scenes
