/*
 * Runs the loading phase before the menu: one state waits for Play on a first launch, the other
 * loads settings, decks and assets while a progress bar is shown. `InitState::OnEnter` collects
 * its services in order, because `QueueCommands` relies on the local data, game data and
 * dispatcher fetched before it. The queue then drives everything: its commands report progress
 * through the dispatcher, and its completion leads to `CompleteInit`, which leaves the state. Both
 * states hand over by performing a transition as their last step.
 */
#include "flow/init_states.h"

#include "analytics/initializers.h"
#include "analytics/swrve_manager.h"
#include "content/assets/assets_hashes.h"
#include "content/assets/download_assets_commands.h"
#include "content/decks/deck_data_loading_manager.h"
#include "content/decks/game_data.h"
#include "content/decks/load_packages_data_command.h"
#include "content/remote/game_statics.h"
#include "content/remote/load_configs_command.h"
#include "engine/device/device.h"
#include "engine/services/reporting_clients.h"
#include "flow/application_flow.h"
#include "flow/ui_init_loader.h"
#include "framework/core/execute_command_queue_command.h"
#include "product/brisko_local_data.h"
#include "product/ccpa_util.h"
#include "product/custom_adjust_event.h"
#include "product/firebase_performance_logger.h"
#include "product/localization_strings.h"
#include "product/network_monitor.h"
#include "product/product_events.h"

namespace Brisko {
namespace {

constexpr int MAX_PARALLEL_LOADS = 10;
// The first fifth of the deck loading shows no movement, and the rest fills three quarters of the bar.
constexpr float deckProgressUnshown = 0.2f;
constexpr float deckProgressShare = 0.75f;

void LoadView(GameComponents& components, const char* name) { components.Get<IViewManager>()->LoadView(name); }

}  // namespace

FirstLaunchState::FirstLaunchState(StateMachine& machine, Ref<GameComponents> components)
    : State(machine, NAME), components(std::move(components)) {}

void FirstLaunchState::OnEnter() {
    State::OnEnter();
    eventDispatcher = components->Get<IEventDispatcher>();
    // Listening starts before the view with the button is loaded, so no click can be missed.
    eventDispatcher->Register(InitEvent::PLAY_CLICKED, Bind(this, &FirstLaunchState::OnPlayClicked));
    LoadView(*components, StateViewList::INIT_LOADER);
    uiInitLoader = components->Get<UIInitLoader>();
    uiInitLoader->SetForFirstLaunch();
}

void FirstLaunchState::OnPlayClicked() {
    const auto localData = components->Get<BriskoLocalData>();
    if (CCPAUtil::IsCCPAValid()) localData->SetInitialCCPAShown(true);
    localData->SetSellInfo(true);
    // Marked as reported along with the value, so a later `InitState::OnExit` sends no change
    // event for this initial setting.
    localData->SetSellInfoReported(true);
    // From Play on the player has been welcomed, so a launch left before the menu shows does not welcome them again.
    // The flag is stored still set: until the menu has been seen, loading treats each launch as the first.
    localData->SetFirstLaunch(true);
    // Last, because the transition leaves this state; the flags above are set by then.
    onPlay->Perform();
}

void FirstLaunchState::OnExit() {
    // The dispatcher is empty if the state was never entered.
    if (eventDispatcher)
        eventDispatcher->Unregister(InitEvent::PLAY_CLICKED, Bind(this, &FirstLaunchState::OnPlayClicked));
    State::OnExit();
}

InitState::InitState(StateMachine& machine, std::string stateName, Ref<GameComponents> gameComponents)
    : State(machine, std::move(stateName)), gameComponents(std::move(gameComponents)) {}

// Adds the two loading phases into one bar. A deck progress of 0.15 adds nothing, 0.6 adds 0.4,
// and from 0.95 on the share stays at its cap of 0.75.
float InitState::loadingProgress() const {
    return configLoadingProgress * preInitProgressTotal +
           std::clamp(deckLoadingProgress - deckProgressUnshown, 0.0f, deckProgressShare);
}

void InitState::OnEnter() {
    State::OnEnter();
    // Comes first because it also fetches `localData`, which the queue and `OnExit` read later.
    StartAttribution();

    LoadView(*gameComponents, StateViewList::INIT_LOADER);
    gameComponents->Get<UIInitLoader>()->SetFirstLauncElements(false);

    swrveManager = gameComponents->Get<SwrveManager>();
    swrveManager->Init();
    GameStatics::Current().swrveManager = swrveManager;

    const auto data = std::make_shared<GameData>();
    gameComponents->Register(data);
    // Kept beside the registration because the content download in `QueueCommands` is given this
    // same object.
    gameData = data;

    eventDispatcher = gameComponents->Get<IEventDispatcher>();
    const auto strings = std::make_shared<LocalizationStrings>();
    strings->Init(Language::ENGLISH);
    gameComponents->Register(strings);
    localizationStrings = strings;

    firebaseInitializer = gameComponents->Get<FirebaseInitializer>();
    firebaseInitializer->Init();
    // The initialisation above may have led the machine out of this state. Starting the queue then
    // would load and report progress for a state that is no longer running.
    if (!IsActive()) return;
    QueueCommands();
}

void InitState::StartAttribution() {
    localData = gameComponents->Get<BriskoLocalData>();
    // The player's choice is applied before the two events below, so they are tracked under it.
    AttributionClient::Shared().SetEnabled(localData->IsSellInfo());
    CustomAdjustEvent::Track(CustomAdjustEvent::APP_LAUNCH);
    CustomAdjustEvent::Track(CustomAdjustEvent::INITIAL_OPEN);
}

// Everything is wired before `StartProcessing`: the main queue takes the settings, the asset
// hashes, a parallel batch, the saving of the hashes and a second deck load, in that order. The
// batch holds the first deck load, the content assets and the packages.
void InitState::QueueCommands() {
    const auto configs = std::make_shared<LoadConfigsCommand>(gameComponents);
    eventDispatcher->Dispatch(LoadingEvent(LoadingEvent::LOADING_STARTED));
    configs->onProgress += Bind(this, &InitState::OnConfigProgress);

    const auto getHashes = std::make_shared<GetAssetsHashesCommand>();
    const auto saveHashes = std::make_shared<SaveAssetsHashesCommand>();
    const auto parallel = std::make_shared<ExecuteParallelCommandQueueCommand>(MAX_PARALLEL_LOADS, false);

    // Both deck commands share this manager, so its progress and completion callbacks serve the
    // two loads alike.
    const auto deckManager = std::make_shared<DeckDataLoadingManager>(gameComponents);
    deckManager->onComplete += Bind(this, [this] { eventDispatcher->Dispatch(InitEvent(InitEvent::DECKS_LOADED)); });
    deckManager->onLoadingProgress += Bind(this, &InitState::OnDeckProgress);

    const auto firstDecks = std::make_shared<LoadDeckDataCommand>(gameComponents, deckManager);
    const auto secondDecks = std::make_shared<LoadDeckDataCommand>(gameComponents, deckManager);
    const auto packages = std::make_shared<LoadPackagesDataCommand>(gameComponents);
    const auto contentItemAssets =
        std::make_shared<DownloadContentItemsAssetsCommand>(GameStatics::ContentItemsAssetsUrl(), gameData);

    // The callback is empty: the queue does not wait for the monitor.
    gameComponents->Get<NetworkMonitor>()->Init(Unowned([] {}));

    initCommands->PushCommand(configs);
    initCommands->PushCommand(getHashes);
    initCommands->PushCommand(parallel);
    initCommands->PushCommand(saveHashes);
    initCommands->PushCommand(secondDecks);
    // The batch is already in the main queue but still empty; it can be filled here because
    // nothing has started.
    parallel->PushCommand(firstDecks);
    parallel->PushCommand(contentItemAssets);
    parallel->PushCommand(packages);

    // Attached before the start, so that a queue that finishes at once still reaches
    // `CompleteInit`.
    initCommands->onComplete += Bind(this, &InitState::CompleteInit);

    // Loading can take long without a touch, so the screen is held on until `OnExit` releases it.
    Device::Wants().keepScreenAwake = true;
    initCommands->StartProcessing();
    FirebasePerformanceLogger::Start(INIT_COMMANDS_TRACE, localData->IsFirstLaunch());
}

void InitState::OnConfigProgress(float progress) {
    configLoadingProgress = progress;
    NotifyProgress();
}

void InitState::OnDeckProgress(float progress) {
    deckLoadingProgress = progress;
    NotifyProgress();
}

// Each source stores its own part first, so the event carries the sum of both and not just the
// part that moved.
void InitState::NotifyProgress() {
    eventDispatcher->Dispatch(LoadingEvent(LoadingEvent::LOADING_PROGRESS, loadingProgress()));
}

// The trace is closed before listeners run, so their work is not measured. The transition comes
// last because it leaves this state.
void InitState::CompleteInit() {
    FirebasePerformanceLogger::Instance().SetEnd(INIT_COMMANDS_TRACE);
    eventDispatcher->Dispatch(LoadingEvent(LoadingEvent::LOADING_COMPLETE, loadingProgress()));
    onInitComplete->Perform();
}

void InitState::OnExit() {
    // The flag makes this a one-time report: it is set right after the event, so the next exit
    // stays silent until something clears it.
    if (localData && !localData->GetSellInfoReported()) {
        eventDispatcher->Dispatch(
            UIEvent(UIEvent::SELL_INFO_STATUS_CHANGED, localData->IsSellInfo() ? "True" : "False"));
        localData->SetSellInfoReported(true);
    }
    State::OnExit();
    Device::Wants().keepScreenAwake = false;
}

}  // namespace Brisko
