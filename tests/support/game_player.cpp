/*
 * Boots the whole game inside the test's world: it registers the scenes, fills in settings that
 * keep the run self-contained, subscribes to sounds and events, and loads the chosen scene last.
 * Sounds and dispatched events then flow into the player's report, where scripts can wait for
 * them.
 */
#include "support/game_player.h"

#include "engine/base/application.h"
#include "engine/device/desktop.h"
#include "engine/device/device.h"
#include "engine/render/screen.h"
#include "engine/services/marketing_client.h"
#include "framework/core/event_dispatcher.h"
#include "framework/ui/sound/sound_manager.h"
#include "product/components_provider.h"
#include "scenes/scenes.h"

using namespace Brisko;

namespace Testing {
namespace {

// Leaves a value alone that a test has set beforehand, so tests must change such settings before
// they construct the player.
void SetUnlessGiven(const Setting<std::string>& setting, std::string value) {
    if (!setting.IsSet()) Settings::Set(setting.Key(), std::move(value));
}

}  // namespace

GamePlayer::GamePlayer(std::ostream& output, const Options& options) : ScenarioPlayer(output) {
    World& world = World::Current();
    Scenes::RegisterScenes(world);
    RequireScene(world, options);
    SetUnlessGiven(Desktop::openerSetting, "");
    SetUnlessGiven(Desktop::portalBusSetting, "none");
    // A campaign would stand over the menu of every script that does not expect it.
    SetUnlessGiven(MarketingClient::fileSetting, "");
    SetUnlessGiven(Desktop::shareFolderSetting, Application::PersistentDataPath() / "Shared");
    if (options.size) Screen::SetSize(options.size->x, options.size->y);
    Device::Attached().launchLink = options.link;

    // Both subscriptions come before LoadSceneNow, so that sounds started while the scene loads
    // are reported too.
    SoundManager::OnSoundStarted() += Bind(this, [this](const std::string& id) { Report("sound", id); });
    beforeFrame += Bind(this, &GamePlayer::ListenToDispatcher);
    world.LoadSceneNow(options.scene);
}

// The dispatcher may not exist yet when the player is built, so this tries again before each
// frame. Once it has subscribed it removes itself, or every event would be noted several times.
void GamePlayer::ListenToDispatcher() {
    const auto dispatcher = ComponentsProvider::Shared()->TryGet<EventDispatcher>();
    if (!dispatcher) return;
    dispatcher->onDispatch += Bind(this, [this](const Event& event) { NoteEvent(event.Name()); });
    beforeFrame -= Bind(this, &GamePlayer::ListenToDispatcher);
}

}  // namespace Testing
