/*
 * Builds the whole game first, then lays a canvas of developer tools over it. The round settings
 * are read once, put on a DebugSettings component and offered through a registerer of this
 * canvas's own. The panel starts hidden, and the round tab beside it shows or hides it. Each
 * button in it carries the component that does its work.
 */
#include "scenes/developer/debug_scene.h"

#include "engine/base/setting.h"
#include "flow/bootstrap.h"
#include "gameplay/debug_settings.h"
#include "scenes/game_scene.h"
#include "tools/debug/debug_buttons.h"

namespace Brisko::Scenes {
namespace {

const Setting<std::int64_t> gameplayTimeSetting("debug.gameplay-time", 60);  // seconds
const Setting<bool> missingCameraSetting("debug.emulate-missing-camera-permissions", false);
const Setting<bool> doNotRecordSetting("debug.do-not-record", false);

constexpr float panelWidth = 480;
constexpr float rowHeight = 96;
constexpr Color debugAmber = Color::FromRgb(0xFFB020);

// Copies the settings as they stand while the scene is built; a later change to one does not reach
// this object from here.
Ref<DebugSettings> BuildDebugSettings(const Node& parent) {
    auto settings = SceneObject::Create("DebugSettings", parent)->Add<DebugSettings>();
    settings->gameplayTime = static_cast<int>(gameplayTimeSetting.Get());
    settings->emulateMissingCameraPermissions = missingCameraSetting.Get();
    settings->doNotRecord = doNotRecordSetting.Get();
    return settings;
}

// T is deduced from the method pointer: &FirebaseDebugButton::OnCrashlyticsTest puts a
// FirebaseDebugButton on the button's object and binds its method to the click. The method must be
// declared in T itself, since a pointer to an inherited one would deduce the base class.
template <class T>
Ref<T> DebugButton(const Node& parent, std::string text, void (T::*press)()) {
    const auto button = SecondaryButton(parent, std::move(text));
    WithHeight(button, rowHeight);
    auto handler = button->Owner()->template Add<T>();
    button->onClick += Bind(handler, press);
    return handler;
}

/// A tab in the corner that opens a column of developer buttons over whatever is on the screen.
void BuildDebugPanel(const Node& canvas) {
    // The offset is -480 / 2 - 24 = -264 from the right edge, so a panel placed by its centre
    // keeps a margin of 24.
    const auto panel =
        PlaceAt(Panel(canvas, "DebugPanel", Theme::popup), {1, 1}, {-panelWidth / 2 - 24, -420}, {panelWidth, 0});
    Column(panel, 16, {24, 24, 28, 24});
    WithHeight(Label(panel, Theme::heading.Sized(40), "Developer"), 60);
    const auto orientation = WithHeight(Label(panel, Theme::caption.In(Theme::softInk)), 40)->Owner();
    orientation->Add<UIGyroPosition>()->textField = orientation->Get<Text>();
    DebugButton(panel, "Ask for permissions", &GenericDebugButton::OnPermissionsTest);
    DebugButton(panel, "Show card order", &ShowDeckSortDebugButton::ShowCurrentDeckSorting);
    DebugButton(panel, "Reset card order", &ResetDeckCardIndexDebugButton::ResetDeckCurrentIndex);
    DebugButton(panel, "Test crash report", &FirebaseDebugButton::OnCrashlyticsTest);
    // Testers read the build from the version line; this one is only for the editor's eyes.
    const auto buildLabel = Label(panel, Theme::caption, "test build");
    buildLabel->Owner()->Add<TestBuildText>()->text = buildLabel;
    panel->SetActive(false);

    // A child of the canvas and not of the panel, so it can still be pressed while the panel is
    // hidden. A radius of half its side makes it a circle.
    const auto tab = PlaceAt(Shape(canvas, "DebugTab", debugAmber, Theme::touchTarget / 2), {1, 1},
                             {-Theme::touchTarget / 2 - 24, -Theme::touchTarget / 2 - 120}, Vec2(Theme::touchTarget));
    tab->raycastTarget = true;
    Stretch(Label(tab->Owner(), Theme::caption.Sized(22), "DEV"));
    // Looks at the panel's own flag, which is off after the build, so the first press opens it.
    Pressable(tab->Owner(), Bind(panel, [panel] { panel->SetActive(!panel->IsActiveSelf()); }));

    // Nothing tells it of a store's dialog, so it never blocks; it stays for the day one does.
    const auto blocker = Stretch(Shape(canvas, "GUIBlocker", Color::Clear()));
    blocker->Owner()->Add<GUIBlocker>()->image = blocker;
}

}  // namespace

void BuildDebugGame() {
    BuildGame();
    // The one inside BuildGame ended when that function returned, so this canvas needs another,
    // held until the end of the build.
    const Wiring wiring;
    const auto canvas = ScreenCanvas("Debug", Theme::Layer::popups + 5);
    const auto registerer = canvas->Add<GameComponentRegisterer>();
    registerer->components = {BuildDebugSettings(canvas)};
    BuildDebugPanel(canvas);
}

}  // namespace Brisko::Scenes
