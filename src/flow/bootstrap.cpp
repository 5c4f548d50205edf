/*
 * Brings the game up from its start scene, or from any scene in the middle, and keeps its data
 * through the events of the running program. Start-up has two phases: `OnCreate` fills the service
 * registry, picks the flow and hands it to the ticker, while `OnFirstFrame` initialises the
 * registered services and enters the flow. Both starters share `BasicComponentsInitializer` and
 * `FlowOf`, which reuse what the registry already holds, so the second one to run on the same
 * registry adds no duplicates. The registry travels through the components provider, and it must
 * be placed there before other components look up services. Focus, pause and quit all lead to
 * `SaveState`.
 */
#include "flow/bootstrap.h"

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "analytics/swrve_manager.h"
#include "content/assets/asset_downloading_manager.h"
#include "content/decks/custom_deck_data_manager.h"
#include "content/decks/owned_decks_manager.h"
#include "content/images/animated_texture.h"
#include "content/remote/cache_data_remote_command.h"
#include "content/remote/game_statics.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/base/setting.h"
#include "engine/base/trace.h"
#include "engine/device/data_folder.h"
#include "engine/device/device.h"
#include "engine/render/resources.h"
#include "engine/scene/world.h"
#include "engine/services/meeting_channel.h"
#include "engine/storage/files.h"
#include "engine/ui/input.h"
#include "flow/application_flow.h"
#include "flow/deep_link_action_manager.h"
#include "framework/core/event_dispatcher.h"
#include "framework/data/engine_log_to_file.h"
#include "framework/data/obscured_data_store.h"
#include "framework/data/preferences_data_store.h"
#include "framework/ui/popup_factory.h"
#include "framework/ui/popup_manager.h"
#include "framework/ui/sound/sound_manager.h"
#include "product/brisko_local_data.h"
#include "product/builtin_font_lookup.h"
#include "product/product_events.h"
#include "product/state_machine_ticker.h"

namespace AppTemplateMini {
namespace {

constexpr int TARGET_FRAME_RATE = 60;
constexpr int LOW_MEMORY_LIMIT = 2500;    // megabytes; below it decks load their light variants
constexpr int CLEAR_MEMORY_LIMIT = 3500;  // megabytes; below it a round starts by freeing memory
constexpr int EXPECTED_SECRET_LENGTH = 8;
constexpr std::size_t EXPECTED_ENTROPY_SIZE = 256;

// Settings stored by one build must read back in the next, so these only ever change together with a migration.
const Setting<std::string> secretSetting("store.secret", "N6NRn6i9");
const Setting<std::string> entropySetting(
    "store.entropy",
    "73b75ff2613e0ffb5b1b26bdec5cc1d8912d26b2e6c9e223e426678c38c3b1ff984bc0ce6e873181466e3d0154e847aeb3431c984380f9da"
    "b2c52f6718593a420af169729864102f36e8813c593acedb47a3d1657bace0ecee7873b6cb15115138a71e49ebabd3f9e9355e3a536bc996"
    "ca0ce09e536d901904aea8da28062f2a37bfee8d750601e2148bcf3bce1659d44fb244592df456e3ea702e3d0f2d35ab8f4467d2ac967e92"
    "164c9bafbdeb1e2f425df8fe079408fe29581ef357a4c8cc04a9c54298d5a574e5ca383c0108978f173fa6012e1a5e73a7f135eaa96aca75"
    "fe63a2dd32b64f09417a09260860907f6776c3aab1d84f2f607a0c24c2fc2d42");

// Upper and lower case give the same value, so 'c' and 'C' are both 12. Zero is a valid digit, so
// a character that is none gives -1 and callers must test for below zero.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// A table that is not 256 bytes of hexadecimal would scramble everything differently, so it is a bad setting.
Bytes Entropy() {
    const std::string text = entropySetting.Get();
    Bytes table;
    // Two characters make one byte: "A0" becomes 10 * 16 + 0 = 160. The bound is written as `i + 1
    // < size` because `size - 1` would wrap around on an empty text.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        // Stopping early leaves the table short, and the size check below turns that into the
        // error.
        if (high < 0 || low < 0) break;
        table.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    // Both sizes are needed. With 513 characters the loop still yields 256 bytes and ignores the
    // odd one at the end; only the length of the text gives it away.
    if (table.size() != EXPECTED_ENTROPY_SIZE || text.size() != 2 * EXPECTED_ENTROPY_SIZE) {
        throw Error::InvalidArgument("store.entropy: 256 bytes in hexadecimal are expected");
    }
    return table;
}

// The length is counted in bytes, so a character outside ASCII counts more than once. As with
// `Entropy`, the check runs on each call, both from `CheckSettings` and when the store is built.
std::string Secret() {
    std::string secret = secretSetting.Get();
    if (secret.size() != EXPECTED_SECRET_LENGTH)
        throw Error::InvalidArgument("store.secret: 8 characters are expected");
    return secret;
}

/// A meeting that the channel could never join is a bad option rather than a failure once the game runs.
void CheckMeeting() {
    const std::string meeting = meetingSetting.Get();
    // No meeting at all is a valid choice, so an empty setting passes without being parsed.
    if (meeting.empty() || MeetingAddress::Parse(meeting)) return;
    // A user and password in the address would be shown on the screen.
    const std::string shown = meeting.find('@') == std::string::npos ? Format(" '{0}'", meeting) : "";
    throw Error::InvalidArgument(
        Format("--meeting{0}: mqtt://HOST:PORT/MEETING or mqtts://HOST:PORT/MEETING is "
               "expected, with a port up to 65535 and a name without '/', '#' or '+'",
               shown));
}

// The gate before each registration in `Initialize`. It looks a service up by the type callers ask
// for, which for the logger, the store and the dispatcher is the interface and not the class that
// is created.
template <class T>
bool Has(GameComponents& components) {
    return components.TryGet<T>() != nullptr;
}

}  // namespace

// Runs the same checks that building the store would run, but without a registry, so a bad setting
// can be reported before any service exists. The values are thrown away; only the exceptions
// matter.
void BasicComponentsInitializer::CheckSettings() {
    Secret();
    Entropy();
    CheckMeeting();
}

// May run more than once on one registry, since each block first looks for its type. Several
// services get a pointer to the registry itself, so it has to outlive them.
void BasicComponentsInitializer::Initialize(GameComponents& components) {
    using namespace Brisko;
    if (!Has<SessionData>(components)) components.Register(std::make_shared<SessionData>());
    if (!Has<StateMachineTicker>(components)) components.Register(StateMachineTicker::Instance());
    if (!Has<AnimatedTextureUpdated>(components)) components.Register(AnimatedTextureUpdated::Instance());
    if (!Has<ILogger>(components)) components.Register(std::make_shared<EngineLogger>(), AsTypes<ILogger>());
    // The secret and the table are read only when a store has to be made; a registry that already
    // has one never touches these settings here.
    if (!Has<IDataStore>(components)) {
        const auto store =
            std::make_shared<ObscuredDataStore>(std::make_shared<PreferencesDataStore>(), Secret(), Entropy());
        components.Register(store, AsTypes<IDataStore>());
        // The local data wraps the very store registered above, so both write to the same place.
        // It is registered in the same block: whoever supplies a store of their own must supply
        // the local data too.
        components.Register(std::make_shared<BriskoLocalData>(store));
    }
    std::shared_ptr<EventDispatcher> createdDispatcher;
    if (!Has<IEventDispatcher>(components)) {
        createdDispatcher = std::make_shared<EventDispatcher>("app");
        components.Register(createdDispatcher, AsTypes<IEventDispatcher>());
        // The trace hooks hang on the creation of the dispatcher, so a second call on the same
        // registry does not mark every sound twice.
        if (Trace::IsOn()) {
            createdDispatcher->onDispatch += Unowned([](const Event& event) { Trace::Mark("event", event.Name()); });
            SoundManager::OnSoundStarted() += Unowned([](const std::string& id) { Trace::Mark("sound", id); });
        }
    }
    if (!Has<EngineLogToFile>(components)) {
        components.Register(std::make_shared<EngineLogToFile>(LogMaskUtility::ErrorLogs));
    }
    if (!Has<SwrveManager>(components)) components.Register(std::make_shared<SwrveManager>(&components));
    if (!Has<CustomDeckDataManager>(components)) {
        components.Register(std::make_shared<CustomDeckDataManager>(&components));
    }
    if (!Has<RemoteConfigCachingManager>(components)) {
        components.Register(std::make_shared<RemoteConfigCachingManager>(&components));
    }
    if (!Has<DeepLinkActionManager>(components)) {
        components.Register(std::make_shared<DeepLinkActionManager>(createdDispatcher, &components));
    }
    if (!Has<AssetDownloadingManager>(components)) components.Register(AssetDownloadingManager::Instance());
    if (!Has<OwnedDecksManager>(components)) components.Register(std::make_shared<OwnedDecksManager>(&components));
}

namespace {

/// Every registered service that asks for it is initialised once all are there.
void InitializeAll(GameComponents& components) {
    std::vector<Ref<IInitializable>> initializables;
    // The list is complete before the first call, so a service registered by another one's
    // `Initialize` is not visited in this pass.
    components.GetAll(initializables);
    for (const auto& initializable : initializables) {
        if (initializable) initializable->Initialize();
    }
}

// The one slot that `Offer` writes and `Build` reads. It is returned by reference so that `Offer`
// can assign to it.
MultiSceneFlow::Builder& OfferedMultiSceneFlow() { return RunLocal<MultiSceneFlow::Builder>(); }

/// The flow of the chosen kind that the registry holds, else a new one that it then holds.
std::shared_ptr<StateMachine> FlowOf(Bootstrap::ApplicationType type,
                                     const std::shared_ptr<GameComponents>& components) {
    // The two kinds are filed differently. The multi-scene flow is known here only as a
    // `StateMachine`, so it needs a name to be found again; the single-scene flow has a type of
    // its own that serves as the key.
    if (type == Bootstrap::ApplicationType::MULTI_SCENE) {
        if (const auto registered = components->TryGet<StateMachine>(MultiSceneFlow::REGISTRY_NAME)) {
            return registered.Lock();
        }
        // `Build` throws when no flow was offered, and it does so before the registration, so the
        // registry is left unchanged.
        auto flow = MultiSceneFlow::Build();
        components->Register(flow, MultiSceneFlow::REGISTRY_NAME);
        return flow;
    }
    if (const auto registered = components->TryGet<SingleSceneApplicationFlow>()) return registered.Lock();
    auto flow = std::make_shared<SingleSceneApplicationFlow>(components);
    components->Register(flow);
    return flow;
}

}  // namespace

// A later offer replaces an earlier one, but it has no effect on a registry that already holds a
// multi-scene flow, because `FlowOf` looks there first.
void MultiSceneFlow::Offer(Builder builder) { OfferedMultiSceneFlow() = std::move(builder); }

std::shared_ptr<StateMachine> MultiSceneFlow::Build() {
    const Builder& builder = OfferedMultiSceneFlow();
    // An empty `std::function` tests false. Calling it would throw the library's
    // `bad_function_call`, which says nothing about the missing scene.
    if (!builder) throw Error::NotSupported("No scene offers the multi-scene flow.");
    return builder();
}

// The limits are exclusive and the lower one implies the higher. A device with 2000 MB gets both
// flags, one with 3000 MB only `clearMemoryOnGameplay`, and one with exactly 3500 MB neither. The
// flags are only ever raised here, so a second call with more memory does not lower them.
void Bootstrap::ApplyMemoryFlags(int systemMemory) {
    auto& statics = Brisko::GameStatics::Current();
    if (systemMemory < LOW_MEMORY_LIMIT) statics.lowMemoryMode = true;
    if (systemMemory < CLEAR_MEMORY_LIMIT) statics.clearMemoryOnGameplay = true;
}

// The order carries the method: the registry must be in the provider and filled before the lookups
// below, and the session type and popups are set before the flow is built. Nothing is entered yet,
// so other components can still add services until the first frame.
void Bootstrap::OnCreate() {
    Input::SetMultiTouchEnabled(false);
    Device::Wants().targetFrameRate = TARGET_FRAME_RATE;
    Owner()->KeepAcrossScenes();
    // Each write would fail with its own error; the player is told once why nothing of this run is kept.
    if (::access(Application::PersistentDataPath().c_str(), W_OK) != 0) {
        Log::Error("The data folder {0} can't be written ({1}): nothing of this run can be saved",
                   Application::PersistentDataPath().string(), std::generic_category().message(errno));
    }
    // Nothing else ever finds the temporary files of writes that a kill cut short.
    if (const int removed = RemoveLeftoverTemporaries(Application::PersistentDataPath())) {
        Log::Info("Removed {0} files left half written by an earlier run", removed);
    }

    // A fresh registry replaces whatever the provider held, unlike in `SceneStateMachineStarter`,
    // which keeps one that is there.
    gameComponents = std::make_shared<GameComponents>();
    componentsProvider->components = gameComponents;
    BasicComponentsInitializer::Initialize(*gameComponents);

    logger = gameComponents->Get<EngineLogToFile>();
    // The README promises that the log tells of the player's files moved in from an older version's folder.
    if (const auto report = TakeCarryOverReport(Application::PersistentDataPath())) logger->Note(*report);
    // Kept as members because the focus, pause, quit and memory callbacks use them later without
    // going through the registry.
    dataStore = gameComponents->Get<IDataStore>();
    eventDispatcher = gameComponents->Get<EventDispatcher>();
    gameComponents->Get<SessionData>()->applicationType = applicationType;

    // The sample's scenes register their own popups; the game's one scene has them from here.
    if (applicationType == ApplicationType::SINGLE_SCENE) {
        // A popup manager, factory or view manager that is already registered wins over the one
        // set on this component.
        if (!gameComponents->IsTypeRegistered(TypeOf<PopupManager>())) {
            gameComponents->Register(popupManager, AsTypes<PopupManager>());
        }
        if (!gameComponents->IsTypeRegistered(TypeOf<PopupFactory>())) {
            gameComponents->Register(popupFactory, AsTypes<PopupFactory>());
        }
        if (!gameComponents->IsTypeRegistered(TypeOf<IViewManager>())) {
            gameComponents->Register(viewManager, AsTypes<IViewManager>());
        }
    }
    applicationFlow = FlowOf(applicationType, gameComponents);

    // Done here, ahead of the first frame, so the memory flags stand before any state of the flow
    // is entered.
    ApplyDeviceSettings();

    // Optional: without a lookup neither the registry nor the static instance is touched. With
    // one, both must get the same object.
    if (fontLookup) {
        gameComponents->Register(fontLookup);
        Brisko::BuiltinFontLookup::SetInstance(fontLookup);
    }
    gameComponents->Get<StateMachineTicker>()->Register(applicationFlow);
}

void Bootstrap::ApplyDeviceSettings() {
    // The low-memory notice reaches this component through `OnLowMemory`.
    const int systemMemory = Device::SystemMemorySize();
    Log::Info("System Memory :: {0}", systemMemory);
    Log::Info("Graphic Memory :: {0}", Device::GraphicsMemorySize());
    ApplyMemoryFlags(systemMemory);
}

// Initialisation comes before `Enter`, since the first state may already use the services.
void Bootstrap::OnFirstFrame() {
    InitializeAll(*gameComponents);
    applicationFlow->Enter();
}

void SceneStateMachineStarter::OnCreate() {
    if (!componentProvider) throw Error::NullArgument("componentProvider");
    // A registry left by an earlier scene is reused, so its services and its flow carry on; a new
    // one is made only when the scene is started on its own.
    if (!componentProvider->components) componentProvider->components = std::make_shared<GameComponents>();
    GameComponents& components = componentProvider->Components();
    BasicComponentsInitializer::Initialize(components);
    // Written even when the registry is reused, so the session follows the starter that ran last.
    components.Get<SessionData>()->applicationType = applicationType;
    applicationFlow = FlowOf(applicationType, componentProvider->components);
    components.Get<StateMachineTicker>()->Register(applicationFlow);
    // Remembered so that the first frame can tell whether the scene is still the same one.
    sceneName = World::Current().ActiveSceneName();
}

void SceneStateMachineStarter::OnFirstFrame() {
    InitializeAll(componentProvider->Components());
    // If the active scene changed between creation and the first frame, entering the flow would
    // act on a scene that is no longer in front. The services are initialised all the same.
    if (World::Current().ActiveSceneName() != sceneName) return;
    const auto initializer = Owner()->Get<SceneInitializer>();
    if (!initializer) return EnterFlow();
    // Subscribed before the start, because an initializer with nothing to wait for may finish
    // inside `StartInitialization`, and the flow would then never be entered.
    initializer->onFinish += Bind(this, &SceneStateMachineStarter::EnterFlow);
    initializer->StartInitialization();
}

void SceneStateMachineStarter::EnterFlow() { applicationFlow->Enter(stateName); }

void Bootstrap::SaveState() {
    // Both references are empty until `OnCreate` has filled them, so a callback that comes earlier
    // does nothing.
    if (dataStore) dataStore->Synchronize();
    if (logger) logger->Flush();
}

void Bootstrap::OnFocus(bool hasFocus) {
    // Gaining focus needs no work. On losing it the data is saved first and the event goes out
    // afterwards.
    if (hasFocus) return;
    SaveState();
    if (eventDispatcher) eventDispatcher->Dispatch(Brisko::ApplicationEvent::APPLICATION_FOCUS_LOST);
}

void Bootstrap::OnPause(bool paused) {
    if (paused) SaveState();
}

void Bootstrap::OnQuit() {
    SaveState();
    // The writer thread must have written every line and ended before the program does.
    if (logger) logger->Dispose();
}

void Bootstrap::OnLowMemory() {
    // The order matters: listeners are told first, so that what they let go of counts as unused in
    // the next step, and `malloc_trim` comes last to hand the freed heap back to the system.
    if (eventDispatcher) eventDispatcher->Dispatch(Brisko::ApplicationEvent::LOW_MEMORY_DETECTED);
    Resources::UnloadUnused();
    malloc_trim(0);
}

void GameComponentRegisterer::OnCreate() {
    if (!componentProvider) throw Error::NullArgument("componentProvider");
    for (const auto& component : components) {
        // Of two listed components with the same type the first is registered; the second finds
        // the type taken and is passed over.
        if (!component || componentProvider->Components().IsTypeRegistered(component->GetType())) continue;
        componentProvider->Components().Register(component, TypeList{&component->GetType()});
        // Remembers what was really registered here, so that `OnDestroy` does not remove a service
        // of the same type that belongs to someone else.
        assignedComponents.push_back(component);
    }
}

void GameComponentRegisterer::OnDestroy() {
    // The registry may already be gone when the scene is torn down, and then there is nothing to
    // take back.
    if (!componentProvider || !componentProvider->components) return;
    for (const auto& component : assignedComponents) {
        if (component) componentProvider->Components().Unregister(component);
    }
}

}  // namespace AppTemplateMini
