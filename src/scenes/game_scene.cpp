#include "scenes/game_scene.h"

#include "content/decks/font_loader.h"
#include "content/remote/game_statics.h"
#include "flow/application_flow.h"
#include "flow/bootstrap.h"
#include "flow/ui_init_loader.h"
#include "framework/animation/action_manager.h"
#include "menu/ui_main_menu_manager.h"
#include "product/builtin_font_lookup.h"
#include "product/network_monitor.h"
#include "scenes/gameplay/gameplay_view.h"
#include "scenes/liveshare/live_share_scene.h"
#include "scenes/menu/main_menu.h"
#include "scenes/popups.h"
#include "scenes/reporting.h"
#include "scenes/shell/loading_view.h"
#include "scenes/sounds.h"
#include "scenes/system_dialogs.h"

namespace Brisko::Scenes {
namespace {

/// Start-up must come before every other component of the scene: the others look their services up when they are
/// created.
Ref<Bootstrap> BuildBootstrap() {
    auto bootstrap = SceneObject::Create("Bootstrap")->Add<Bootstrap>();
    bootstrap->applicationType = Bootstrap::ApplicationType::SINGLE_SCENE;
    bootstrap->fontLookup = std::make_shared<BuiltinFontLookup>();
    return bootstrap;
}

/// Every timer and tween waits on it, so it comes before anything can start one.
void BuildActionManager() { SceneObject::Create("ActionManager")->Add<ActionManager>(); }

Ref<NetworkMonitor> BuildNetworkMonitor() {
    auto monitor = SceneObject::Create("NetworkMonitor")->Add<NetworkMonitor>();
    // The content host is what loading needs, so it is what is asked.
    monitor->probeUrl = GameStatics::Host() + "/";
    return monitor;
}

/// Decks' own fonts are read through it; it serves from an inactive object, which the registerer offers all the same.
Ref<AssetBundleManager> BuildAssetBundles() {
    const auto object = SceneObject::Create("AssetBundleManager");
    object->SetActive(false);
    return object->Add<AssetBundleManager>();
}

}  // namespace

void BuildGame() {
    const Wiring wiring;
    const auto bootstrap = BuildBootstrap();
    BuildActionManager();
    const auto sounds = PlaceSoundManager({});
    StyleSystemDialogs();

    const auto registerer = SceneObject::Create("GameComponentRegisterer")->Add<GameComponentRegisterer>();
    const auto popups = BuildPopups();
    bootstrap->popupManager = popups.manager;
    bootstrap->popupFactory = popups.factory;

    // The menu's canvas is the view "MainMenu"; the card layer above it comes after it, so that the menu is
    // photographed before a card lifts the tile out.
    const auto mainMenu = BuildMainMenu();
    // The veil that darkens the menu as the cards are pulled stays up while the menu is hidden behind a round.
    BuildMainMenuOverlay(ScreenCanvas("MainMenuOverlay", Theme::Layer::menuOverlay));
    BuildDeckDetailsLayer();
    const auto loadingCanvas = ScreenCanvas("Loading", Theme::Layer::loading);
    const auto loader = BuildLoadingView(loadingCanvas);

    const auto views = loadingCanvas->Add<SimpleViewManager>();
    views->views = {loader->Owner(), mainMenu->Owner()};
    bootstrap->viewManager = views;

    registerer->components = {sounds, loader, BuildNetworkMonitor(), BuildAssetBundles(), mainMenu};
    for (const auto& service : BuildReporting()) registerer->components.push_back(service);
    for (const auto& service : BuildLiveShare()) registerer->components.push_back(service);
    for (const auto& service : BuildGameplay()) registerer->components.push_back(service);
}

}  // namespace Brisko::Scenes
