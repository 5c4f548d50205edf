/*
 * Builds a one-screen control panel for a live-share session: a log window, a header with the
 * current state, a deck row and a grid of buttons. A harness component on the canvas owns the
 * behaviour; the Build functions create widgets and store them in its fields. The harness
 * therefore has to exist before the header, the deck row and the controls are built, while the log
 * window needs nothing from it. The session comes from the same builder as in the real scene,
 * without the real scene's screens.
 */
#include "scenes/liveshare/live_share_test_scene.h"

#include "content/remote/game_statics.h"
#include "engine/render/resources.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "liveshare/live_share_game.h"
#include "scenes/liveshare/live_share_scene.h"
#include "scenes/widgets.h"
#include "tools/liveshare/deck_chooser.h"
#include "tools/liveshare/output_log.h"
#include "tools/liveshare/test_live_share_game.h"

namespace Brisko::Scenes {
namespace {

constexpr float rowHeight = Theme::touchTarget;
// Three cells and two gaps of 16 make a grid row of 3 × 208 + 2 × 16 = 656 units.
const Vec2 cell = {208, rowHeight};

std::shared_ptr<Sprite> IconSprite(const std::string& name) { return Resources::LoadSprite("icons/" + name); }

/// A short pill for the control grid; its label is what a scenario taps.
Ref<Button> GridButton(const Node& grid, const std::string& text, Color face = Theme::lilac) {
    // The text names the node as well as filling the label, so renaming a button also changes how
    // it is found by name. A radius of half the height gives fully round ends.
    const auto pill = Panel(grid, text, {face, rowHeight / 2, 4});
    Stretch(Label(pill, Theme::caption.Sized(28), text), {12, 12, 6, 6});
    return Pressable(pill);
}

void BuildHeader(const Node& canvas, TestLiveShareGame& harness) {
    const auto header = PinTop(Panel(canvas, "Header", Theme::raised), Theme::margin, 200, Theme::margin);
    // The header's three lines share a left edge at 190: this one is centred at 410 with a width
    // of 440, the next two at 350 with a width of 320. A changed width needs a changed centre. The
    // role disc ends at 175, so the texts stay clear of it.
    PlaceAt(Label(header, Theme::heading.In(Theme::white), "Live share test"), {0, 1}, {410, -50}, {440, 70})
        ->alignment = TextAnchor::MiddleLeft;
    harness.stateText =
        PlaceAt(Label(header, Theme::body.In(Theme::sun), "NOT_IN_PARTY"), {0, 1}, {350, -112}, {320, 44});
    harness.stateText->alignment = TextAnchor::MiddleLeft;
    harness.lsStatusText =
        PlaceAt(Label(header, Theme::caption.In(Theme::lilac), "LiveShareStatus = ?"), {0, 1}, {350, -160}, {320, 40});
    harness.lsStatusText->alignment = TextAnchor::MiddleLeft;
    harness.counter = PlaceAt(Label(header, Theme::heading.In(Theme::white), "--"), {1, 1}, {-70, -150}, {120, 70});

    const auto disc = PlaceAt(Shape(header, "Role", Theme::sky, Image::round), {0, 0.5f}, {100, 0}, Vec2(150));
    // The harness gets the icon's image together with a star and a people sprite, so changing the
    // role is a matter of swapping the sprite. The same two icons mark guesser and clue giver on
    // the real badges.
    harness.imageViewer = Center(Icon(disc->Owner(), "people", 84, Theme::ink), Vec2(84));
    harness.guesserImage = IconSprite("star");
    harness.clueGiverImage = IconSprite("people");
}

Ref<DeckChooser> BuildDeckRow(const Node& canvas, TestLiveShareGame& harness) {
    const auto row = PinTop(Panel(canvas, "Decks", Theme::card), 256, 110, Theme::margin);
    const auto cover = PlaceAt(Shape(row, "Cover", Theme::bubblegum, Image::round), {0, 0.5f}, {60, 0}, Vec2(84));
    const auto viewer = Center(Icon(cover->Owner(), "info", 48, Theme::ink), Vec2(48));

    const auto field = Stretch(Group(row, "DeckDropdown"), {120, 24, 12, 12});
    const auto dropdown = field->Add<Dropdown>();
    // The field is a bare group, so this shape is what receives the taps for the dropdown.
    Shape(field, "Well", Theme::lilac, Theme::smallRadius)->raycastTarget = true;
    dropdown->captionText = Label(field, Theme::body, "P1 Deck: Movies");
    // The single option repeats the caption, so the closed and the opened dropdown agree from the
    // start.
    dropdown->options = {"P1 Deck: Movies"};
    harness.deckDropdown = dropdown;

    auto chooser = row->Add<DeckChooser>();
    // The chooser and the harness hold the same dropdown, so a choice made in it is visible to
    // both.
    chooser->deckDropdown = dropdown;
    chooser->deckViewer = viewer;
    chooser->deck1 = IconSprite("video");
    chooser->deck2 = IconSprite("star");
    chooser->deck3 = IconSprite("globe");
    chooser->deck4 = IconSprite("check");
    chooser->deck5 = IconSprite("mail");
    chooser->deck6 = IconSprite("info");
    return chooser;
}

void BuildControls(const Node& canvas, TestLiveShareGame& harness) {
    // The height fits four rows and the three gaps between them. The twelve controls added below
    // fill 4 × 3 cells exactly; a thirteenth would start a fifth row outside this height.
    const auto grid = PinTop(Group(canvas, "Controls"), 390, 4 * rowHeight + 3 * 16, Theme::margin);
    const auto layout = grid->Add<GridLayoutGroup>();
    layout->cellSize = cell;
    layout->spacing = {16, 16};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;

    // The grid places its children in the order they are added, so the order of these blocks is
    // the order on screen.
    harness.connectLiveShare = GridButton(grid, "Connect LS", Theme::sky);
    harness.connectLiveShareButtonText = LabelOf(harness.connectLiveShare);
    harness.startParty = GridButton(grid, "Start a Party!", Theme::sun);
    harness.joinParty = GridButton(grid, "Join Party", Theme::sun);

    const auto autoJoin = Panel(grid, "Auto-join", {Theme::cream, rowHeight / 2, 4});
    PlaceAt(Label(autoJoin, Theme::caption.Sized(26), "Auto-join"), {0, 0.5f}, {78, 0}, {124, 60});
    const auto box = PlaceAt(Shape(autoJoin, "Box", Theme::lilac, 12), {1, 0.5f}, {-38, 0}, Vec2(48));
    // The toggle sits on the whole pill, not on the small box, and its graphic is the check mark
    // inside that box.
    const auto toggle = autoJoin->Add<Toggle>();
    toggle->graphic = Center(Icon(box->Owner(), "check", 40, Theme::correct), Vec2(40));
    harness.autoJoinPartyToggle = toggle;

    const auto length = Panel(grid, "Round length", {Theme::cream, rowHeight / 2, 4});
    const auto area = Stretch(Group(length, "Area"), {24, 24, 0, 0});
    // Clips long input to the area, which ends 24 short of the pill's sides. The placeholder and
    // the typed text share this area.
    area->Add<Mask>();
    const auto field = length->Add<InputField>();
    field->placeholder = Label(area, Theme::caption.In(Theme::softInk), "Seconds");
    field->textComponent = Label(area, Theme::body);
    harness.timeLeft = field;

    harness.startGame = GridButton(grid, "Start Game", Theme::mint);
    harness.correct = GridButton(grid, "Correct", Theme::correct);
    LabelOf(harness.correct)->color = Theme::white;
    harness.pass = GridButton(grid, "Pass", Theme::pass);
    LabelOf(harness.pass)->color = Theme::white;
    harness.emoji = GridButton(grid, "Emoji 🙂");
    harness.status = GridButton(grid, "Status");
    harness.lsStatus = GridButton(grid, "LS Status");
    harness.json = GridButton(grid, "Test JSON");
}

void BuildOutputWindow(const Node& canvas) {
    const auto window = Stretch(Panel(canvas, "OutputWindow", Theme::card.In(Theme::ink)),
                                {Theme::margin, Theme::margin, 810, Theme::margin});
    const auto view = Stretch(Group(window, "View"), 16);
    view->Add<Mask>(Theme::smallRadius);
    // An invisible surface over the view, so a drag also scrolls where there is no text under the
    // finger.
    Stretch(Shape(view, "Touch", Color{0, 0, 0, 0}))->raycastTarget = true;
    const auto scroll = view->Add<ScrollRect>();
    scroll->horizontal = false;
    scroll->content = PinTop(Group(view, "Content"), 0, 0);
    // With the pivot on the top edge, the content grows downwards as the log gets longer and its
    // first line stays in place.
    scroll->content->SetPivot({0.5f, 1});
    Column(scroll->content, 0);
    const auto text = Label(scroll->content, Theme::caption.Sized(22).In(Theme::lilac));
    text->Owner()->SetName("OutputWindowText");
    text->alignment = TextAnchor::UpperLeft;
    // With best fit on, a long log could be shrunk to fit; a fixed size makes it grow taller,
    // which is what there is to scroll.
    text->bestFit = false;

    const auto output = window->Add<OutputLog>();
    output->outputLog = text;
    output->targetScrollView = scroll;
}

}  // namespace

void BuildLiveShareTest() {
    // Set before anything is built, so that code reading the switch during construction already
    // finds the service on. Nothing in this function sets it back.
    GameStatics::Current().LiveShareServiceIsActive = true;
    const Wiring wiring;
    const auto canvas = ScreenCanvas("LiveShareTest", Theme::Layer::menu);
    Stretch(Panel(canvas, "Backdrop", Theme::backdrop));
    BuildOutputWindow(canvas);

    const auto harness = canvas->Add<TestLiveShareGame>();
    // Only the session is built here, so the harness takes the place of the lobby and round
    // screens in driving it.
    harness->liveShareGame = BuildLiveShareSession();
    // Passed by reference because the builders fill the harness's fields; they keep no hold on it
    // themselves.
    BuildHeader(canvas, *harness);
    harness->deckChooser = BuildDeckRow(canvas, *harness);
    BuildControls(canvas, *harness);
}

}  // namespace Brisko::Scenes
