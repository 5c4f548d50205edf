/*
 * Builds the scenes of a small sample game and registers them with the world. The start scene
 * offers the flow, creates the bootstrap and sets up services that outlive scene changes; the
 * other scenes only lay out their own canvas. Buttons on those canvases mostly carry an event name
 * instead of a callback, so moving between scenes is left to whoever listens for the events. The
 * two popups are templates in the shared popup layer and do bind their buttons to methods.
 */
#include "scenes/sample/sample_scenes.h"

#include "engine/base/application.h"
#include "engine/scene/world.h"
#include "engine/ui/slider.h"
#include "flow/bootstrap.h"
#include "framework/animation/action_manager.h"
#include "framework/ui/buttons.h"
#include "framework/ui/sound/sound_components.h"
#include "product/dispatch_event_on_click.h"
#include "scenes/popups.h"
#include "scenes/sounds.h"
#include "tools/sample/multi_scene_application_flow.h"
#include "tools/sample/sample_components.h"
#include "tools/sample/sample_records.h"

namespace Brisko::Scenes {
namespace {

using namespace AppTemplateMini;
using Flow = MultiSceneApplicationFlow;

// Half of this is the corner radius of the loading bar, 18 units, which makes its ends fully
// round.
constexpr float barHeight = 36;
constexpr float levelButtonSize = 120;

/// The sample's buttons click with its own sound.
Ref<Button> WithClick(Ref<Button> button) {
    // Relies on the button's node already carrying `ButtonSounds`, so this wraps a finished
    // button. Silencing the press leaves one sound for each tap.
    const auto sounds = button->Owner()->Get<ButtonSounds>();
    sounds->pressSound = SFXUtils::noSound;
    sounds->clickSound = SFXUtils::EnumToString(SampleSounds::BUTTON_CLICK);
    return button;
}

// The button gets no callback; the component added here dispatches `eventName` when it is clicked.
Ref<Button> EventButton(const Node& parent, std::string text, const char* eventName, bool primary = true) {
    const auto button = primary ? PrimaryButton(parent, std::move(text)) : SecondaryButton(parent, std::move(text));
    button->Owner()->Add<DispatchEventOnClick>(eventName);
    return WithClick(button);
}

/// A screen's way back, which the back key takes as well.
void BackButton(const Node& parent, const char* eventName) {
    EventButton(parent, "Back", eventName, false)->Owner()->Add<Norvane::AndroidBackButton>();
}

/// Turns the sample's music off and back on, and says which it is.
Ref<SoundToggleButton> MusicSwitch(const Node& parent) {
    // The first text is also the button's initial label, so the label reads "Music: on" until the
    // toggle writes to it.
    constexpr const char* on = "Music: on";
    constexpr const char* off = "Music: off";
    const auto button = WithClick(SecondaryButton(parent, on));
    auto toggle = button->Owner()->Add<SoundToggleButton>();
    toggle->channel = SoundToggleButton::Channel::MUSIC;
    toggle->textTarget = LabelOf(button);
    toggle->onText = on;
    toggle->offText = off;
    return toggle;
}

Node SceneCanvas(std::string name, int layer = Theme::Layer::menu) {
    auto canvas = ScreenCanvas(std::move(name), layer);
    // The backdrop is the canvas's first child, so whatever a scene adds later is drawn over it.
    Stretch(Panel(canvas, "Backdrop", Theme::backdrop));
    return canvas;
}

/// A column of buttons in the lower half of the screen, centred `height` above the bottom.
Node ButtonColumn(const Node& canvas, float height = 160) {
    auto column = PinBottom(Group(canvas, "Buttons"), height, 0, 160);
    Column(column, Theme::gap);
    return column;
}

Ref<SampleResultPopup> BuildResultPopup(const Node& parent) {
    // The node is named with the same enum name that serves as this popup's key in
    // `BuildSampleServices`.
    auto popup = Group(parent, EnumName(PopupNames::SampleResultPopup))->Add<SampleResultPopup>();
    const auto panel = DialogPanel(popup->Owner());
    // The three labels are made without text and given fixed heights, so they keep their room in
    // the column before the popup fills them.
    popup->messageText = WithHeight(Label(panel, Theme::heading), 80);
    popup->winsCountText = WithHeight(Label(panel, Theme::body), 44);
    popup->loosesCountText = WithHeight(Label(panel, Theme::body), 44);
    popup->finishButton = WithClick(PrimaryButton(panel, "Finish", Bind(popup, &SampleResultPopup::OnFinish)));
    popup->restartButton = WithClick(SecondaryButton(panel, "Restart", Bind(popup, &SampleResultPopup::OnRestart)));
    return popup;
}

Ref<LevelInfoPopup> BuildLevelInfoPopup(const Node& parent) {
    auto popup = Group(parent, "LevelInfoPopup")->Add<LevelInfoPopup>();
    const auto panel = DialogPanel(popup->Owner());
    WithHeight(Label(panel, Theme::heading, "Level"), 80);
    WithHeight(Label(panel, Theme::body, "Win to raise your count, lose to try again."), 90);
    popup->playButton = WithClick(PrimaryButton(panel, "Play", Bind(popup, &LevelInfoPopup::OnPlay)));
    popup->closeButton = WithClick(SecondaryButton(panel, "Close", Bind(popup, &LevelInfoPopup::OnCloseClicked)));
    return popup;
}

/// The popups and sounds that all the sample's scenes share, offered to the registry while they exist.
void BuildSampleServices() {
    const auto services = SceneObject::Create("SampleServices");
    // Only the root is marked; the sound manager and the popup canvas are created under it and so
    // stay with it when a scene is replaced.
    services->KeepAcrossScenes();

    const auto sounds = SceneObject::Create("SoundManager", services)->Add<SoundManager>();
    sounds->soundList = SoundListOf<SampleSounds>(Application::PackagedAssetsPath() / "sounds");
    // `SoundListOf` returns a list that is not yet initialised. `GameSoundList` does this step
    // itself, but the sample bypasses it and therefore also the game's limits.
    sounds->soundList->Init();
    // Built from this very list, because the volumes are stored against its clips.
    sounds->soundMixer = GameSoundVolumes(*sounds->soundList);
    sounds->limitationPolicy = SoundLimitationPolicy::SKIP_PLAYING;

    // `PopupLayer` gives its manager the game's popup sounds, so they can only be replaced once it
    // has returned.
    const auto popups = PopupLayer(
        {{EnumName(PopupNames::SampleResultPopup), &BuildResultPopup}, {"LevelInfoPopup", &BuildLevelInfoPopup}},
        services);
    // The sample's sound list holds its music, its button and its two endings; its popups come and go in silence.
    popups.manager->moveInSound = SFXUtils::noSound;
    popups.manager->moveOutSound = SFXUtils::noSound;

    // The registerer comes last, when everything it lists exists and has been set up.
    services->Add<GameComponentRegisterer>()->components = {sounds, popups.manager, popups.factory};
}

void BuildSampleStart() {
    const Wiring wiring;
    // The factory is offered before the bootstrap is created, so it is already in place for a
    // multi-scene start. Each call of it makes a new flow.
    MultiSceneFlow::Offer([] { return std::make_shared<Flow>(); });
    const auto bootstrap = SceneObject::Create("Bootstrap")->Add<Bootstrap>();
    bootstrap->applicationType = Bootstrap::ApplicationType::MULTI_SCENE;
    const auto actions = SceneObject::Create("ActionManager");
    actions->KeepAcrossScenes();
    actions->Add<ActionManager>();
    BuildSampleServices();
}

void BuildLoadingScene() {
    const Wiring wiring;
    const auto canvas = SceneCanvas("Loading", Theme::Layer::loading);
    const auto screen = canvas->Add<LoadingProgressScreen>();
    screen->loadingText = Center(Label(canvas, Theme::heading.In(Theme::white)), {600, 80}, {0, 70});
    const auto track = Center(Shape(canvas, "Track", Theme::grape, barHeight / 2), {520, barHeight}, {0, -20});
    screen->loadingSlider = track->Owner()->Add<Slider>();
    // The slider only displays progress, so it must not react to touch.
    screen->loadingSlider->interactable = false;
    const auto fill = Stretch(Shape(track->Owner(), "Fill", Theme::sun, barHeight / 2));
    // The slider moves the fill within the track, so the fill is a child of the track's node.
    screen->loadingSlider->fillRect = fill->Owner();
}

void BuildMainMenuScene() {
    const Wiring wiring;
    const auto canvas = SceneCanvas("MainMenu");
    PinTop(Label(canvas, Theme::title.In(Theme::sun), "Sample Game"), 260, 120, Theme::margin);
    PinTop(Label(canvas, Theme::body.In(Theme::lilac), "Twenty levels, a win and a loss"), 390, 60, Theme::margin);
    const auto buttons = ButtonColumn(canvas, 240);
    EventButton(buttons, "Play", BaseEvents::goToLevelSelector);
    MusicSwitch(buttons);
    EventButton(buttons, "Quit", BaseEvents::quitApplication, false);
}

void BuildLevelSelectorScene() {
    const Wiring wiring;
    const auto canvas = SceneCanvas("LevelSelector");
    PinTop(Label(canvas, Theme::heading.In(Theme::white), "Choose a level"), 120, 80, Theme::margin);
    // Room for exactly four columns and five rows, the twenty levels that the main menu speaks of.
    // With a gap of 24 the width is 4 * 120 + 3 * 24 = 552 and the height 5 * 120 + 4 * 24 = 696.
    // A fifth column would not fit, so the grid wraps after four.
    const auto list = Center(Group(canvas, "Levels"),
                             {4 * levelButtonSize + 3 * Theme::gap, 5 * levelButtonSize + 4 * Theme::gap}, {0, 40});
    const auto grid = list->Add<GridLayoutGroup>();
    grid->cellSize = Vec2(levelButtonSize);
    grid->spacing = Vec2(Theme::gap);

    const auto manager = canvas->Add<LevelSelectorManager>();
    manager->scrollListContent = list;
    // A function takes the place of a prefab: each call builds a fresh button under the parent it
    // is given. It captures nothing from this scene, so it can be called after the builder has
    // returned.
    manager->buttonPrefab = [](const Node& parent) {
        const auto object = Panel(parent, "LevelButton", Theme::raised.In(Theme::sky));
        // Added before the button is made pressable, since the click is bound to this component.
        auto level = object->Add<LevelSelectorButton>();
        level->levelNumberText = Stretch(Label(object, Theme::heading));
        level->button = WithClick(Pressable(object, Bind(level, &LevelSelectorButton::OnClick)));
        return level;
    };
    const auto buttons = PinBottom(Group(canvas, "Buttons"), 100, 0, 160);
    Column(buttons, Theme::gap);
    BackButton(buttons, BaseEvents::goToMainMenu);
}

void BuildGameplayScene() {
    const Wiring wiring;
    const auto canvas = SceneCanvas("Gameplay");
    const auto hud = canvas->Add<GameplayHUD>();
    // Has no text here; the label is handed to the HUD, which holds it as `levelNumber`.
    hud->levelNumber = PinTop(Label(canvas, Theme::title.In(Theme::sun)), 240, 120, Theme::margin);
    PinTop(Label(canvas, Theme::body.In(Theme::lilac), "Did you make it?"), 380, 60, Theme::margin);
    const auto buttons = ButtonColumn(canvas);
    EventButton(buttons, "Win", BaseEvents::gameplayWin);
    EventButton(buttons, "Lose", BaseEvents::gameplayLose);
    // Leaves for the level selector, not the main menu, and reports neither a win nor a loss.
    BackButton(buttons, BaseEvents::goToLevelSelector);
}

}  // namespace

// Four names come from the flow's own constants, so the scenes it asks for and those registered
// here cannot drift apart. "sample" is the entry point, and it must run first because it creates
// the services the others share.
void RegisterSampleScenes(World& world) {
    world.RegisterScene("sample", &BuildSampleStart);
    world.RegisterScene(Flow::LOADING_SCENE, &BuildLoadingScene);
    world.RegisterScene(Flow::MAIN_MENU_SCENE, &BuildMainMenuScene);
    world.RegisterScene(Flow::LEVEL_SELECTOR_SCENE, &BuildLevelSelectorScene);
    world.RegisterScene(Flow::GAMEPLAY_SCENE, &BuildGameplayScene);
}

}  // namespace Brisko::Scenes
