/*
 * Runs the sample game as a state machine in which a loading state stands before the menu, the
 * level selector and the level. A state listens to dispatcher events while it is active and turns
 * them into transitions, which the flow's constructor wires up. The loading states bring in the
 * scenes, whose components the following states then look up in the shared registry. The chosen
 * level index travels from selector to level through the machine's value store. Events and popup
 * callbacks must not reach a state that has been left, so the states detach on exit.
 */
#include "tools/sample/multi_scene_application_flow.h"

#include "content/decks/font_loader.h"
#include "engine/scene/world.h"
#include "flow/application_flow.h"
#include "flow/bootstrap.h"
#include "framework/animation/delayed.h"
#include "framework/core/event_dispatcher.h"
#include "framework/data/data_store.h"
#include "framework/ui/popup_factory.h"
#include "framework/ui/popup_manager.h"
#include "framework/ui/sound/sound_manager.h"
#include "tools/sample/sample_components.h"
#include "tools/sample/sample_records.h"

namespace AppTemplateMini {
namespace {

constexpr float SCENE_SWITCH_DELAY = 0.1f;  // seconds
/// What loading and initialisation fill together; the wait for the minimum time fills the rest.
constexpr float WORK_SHARE = 0.95f;

GameComponents& Registry() { return ComponentsProvider::Shared()->Components(); }

Ref<IEventDispatcher> Dispatcher() { return Registry().Get<IEventDispatcher>(); }

// The sound manager is optional: without one in the registry the flow runs on silently.
void PlayMusic(SampleSounds music) {
    if (const auto sounds = Registry().TryGet<SoundManager>()) sounds->PlayMusic(music);
}

void PlaySound(SampleSounds sound) {
    if (const auto sounds = Registry().TryGet<SoundManager>()) sounds->PlaySound(sound);
}

// An absent key reads as 0, so the first call stores and returns 1.
int AddToCounter(const char* key) {
    const auto store = Registry().Get<IDataStore>();
    const int count = store->GetInt(key) + 1;
    store->SetInt(key, count);
    return count;
}

int Counter(const char* key) { return Registry().Get<IDataStore>()->GetInt(key); }

}  // namespace

void InitState::OnEnter() {
    State::OnEnter();
    // The transition is performed from within the entry itself, so onComplete has to be wired
    // before the machine starts.
    onComplete->Perform();
}

LoadNextSceneState::LoadNextSceneState(StateMachine& machine, std::string name, std::string loadingSceneName,
                                       std::string loadedSceneName, bool loadAdditevly, float loadWeight,
                                       float initWeight)
    : State(machine, std::move(name)),
      loadingSceneName(std::move(loadingSceneName)),
      loadedSceneName(std::move(loadedSceneName)),
      loadAdditevly(loadAdditevly) {
    // The weights count only in relation to each other: 3 and 1 give 0.7125 and 0.2375, and the
    // flow's 1 and 0 give 0.95 and 0. If both are 0, the defaults 0.9 and 0.05 stay, which add up
    // to the same 0.95.
    const float total = loadWeight + initWeight;
    if (total > 0) {
        sceneLoadingProgressFactor = loadWeight / total * WORK_SHARE;
        initProgressFactor = initWeight / total * WORK_SHARE;
    }
}

void LoadNextSceneState::OnEnter() {
    State::OnEnter();
    // Nothing of an earlier visit counts: the loading starts afresh.
    loadingComplete = initializationStarted = initializationComplete = audioListenersFixed = false;
    if (loadingSceneName.empty()) return StartLoading();
    World::Current().LoadScene(loadingSceneName);
    // The loading scene's progress screen registers itself when it is created, so the lookup in
    // StartLoading waits a moment for the scene to be built. Without a loading scene there is
    // nothing to wait for.
    timer.SetAction(Delayed::Call(SCENE_SWITCH_DELAY, Bind(this, &LoadNextSceneState::StartLoading)));
}

void LoadNextSceneState::StartLoading() {
    // May be null, for instance without a loading scene; ShowProgress then does nothing and the
    // loading goes on.
    loadingScreen = Registry().TryGet<LoadingProgressScreen>();
    // This path reports no progress and skips both the initializer and the minimum time.
    // loadingComplete stays false, so OnUpdate returns early and only the timer ends the state.
    if (!loadAdditevly) {
        World::Current().LoadScene(loadedSceneName);
        timer.SetAction(Delayed::Call(SCENE_SWITCH_DELAY, Bind(this, &LoadNextSceneState::Complete)));
        return;
    }
    loadingObject = SceneObject::Create("Loading Object");
    const auto loader = loadingObject->Add<AsyncSceneLoadingComponent>();
    // Both handlers are attached before Load, so no report can be missed.
    loader->onLoadingProgress += Bind(this, &LoadNextSceneState::OnLoadingProgress);
    loader->onLoadingComplete += Bind(this, &LoadNextSceneState::OnLoadingComplete);
    loader->Load(loadedSceneName);
    // The minimum time counts from here, after the delay for the loading scene but including the
    // loader's own start delay.
    loadTimeStart = Time::GameTime();
}

void LoadNextSceneState::ShowProgress(float progress) const {
    if (loadingScreen) loadingScreen->SetProgress(progress);
}

// The loader's last report is 0.9, which the factor 0.95 turns into 0.855; OnLoadingComplete then
// lifts the bar to the full 0.95.
void LoadNextSceneState::OnLoadingProgress(float progress) { ShowProgress(sceneLoadingProgressFactor * progress); }

void LoadNextSceneState::OnLoadingComplete() {
    // Only a flag is set here; the next OnUpdate carries on with the initialisation.
    loadingComplete = true;
    ShowProgress(sceneLoadingProgressFactor);
}

void LoadNextSceneState::OnInitializationProgress(float progress) {
    // With weights 3 and 1, an initialisation that is half done shows 0.7125 + 0.2375 * 0.5, about
    // 0.83.
    ShowProgress(sceneLoadingProgressFactor + initProgressFactor * progress);
}

void LoadNextSceneState::OnInitializationFinished() { initializationComplete = true; }

void LoadNextSceneState::OnUpdate() {
    State::OnUpdate();
    if (!loadingComplete) return;
    // The search runs once per visit and only after the load, because the initializer belongs to
    // the new scene. A scene without one counts as initialised at once, and the same update goes
    // on to the waiting time.
    if (!initializationStarted) {
        initializationStarted = true;
        if (const auto initializer = World::Current().FindComponent<SceneInitializer>()) {
            initializer->onProgress += Bind(this, &LoadNextSceneState::OnInitializationProgress);
            initializer->onFinish += Bind(this, &LoadNextSceneState::OnInitializationFinished);
        } else {
            ShowProgress(sceneLoadingProgressFactor + initProgressFactor);
            initializationComplete = true;
        }
    }
    if (!initializationComplete) return;

    const double waited = Time::GameTime() - loadTimeStart;
    // With a minimum of 2 seconds, 1 second waited gives 0.95 + 0.05 * 0.5 = 0.975. A slow load
    // goes past 1, which the progress screen clamps. Showing this before the check below lets the
    // last update fill the bar.
    ShowProgress(WORK_SHARE + (1 - WORK_SHARE) * static_cast<float>(waited / minLoadingTime));
    // The engine mixes every scene's sounds into one output, so there are no listeners to hand over between scenes.
    audioListenersFixed = true;
    if (waited <= minLoadingTime) return;
    // The new scene was loaded additively, so it stays when the loading scene goes.
    if (!loadingSceneName.empty()) World::Current().UnloadScene(loadingSceneName);
    Complete();
}

void LoadNextSceneState::Complete() {
    timer.CancelAction();
    onComplete->Perform();
}

void LoadNextSceneState::OnExit() {
    // A delayed call still pending must not start a load or perform the transition after the state
    // has been left.
    timer.CancelAction();
    if (loadingObject) loadingObject->Destroy();
    loadingObject = nullptr;
    loadingScreen = nullptr;
    State::OnExit();
}

MainMenuState::MainMenuState(StateMachine& machine) : State(machine, NAME) {}

void MainMenuState::OnFirstEnter() {
    if (const auto bundles = Registry().TryGet<Brisko::AssetBundleManager>()) bundles->LoadAssetBundles();
}

void MainMenuState::OnEnter() {
    State::OnEnter();
    // The dispatcher has to be set before the first Listen.
    subscriptions.Use(Dispatcher());
    subscriptions.Listen(BaseEvents::goToLevelSelector, Bind(this, &MainMenuState::OnGoToLevelSelector));
    subscriptions.Listen(BaseEvents::quitApplication, Bind(this, &MainMenuState::OnQuitApplication));
    PlayMusic(SampleSounds::MUSIC_MENU);
}

void MainMenuState::OnExit() {
    // The level state listens to goToLevelSelector too; a subscription left here would perform the
    // menu's transition while a level is running.
    subscriptions.Clear();
    State::OnExit();
}

void MainMenuState::OnGoToLevelSelector(Event& /*event*/) { onGoToLevelSelector->Perform(); }
void MainMenuState::OnQuitApplication(Event& /*event*/) { onQuitApplication->Perform(); }

LevelSelectorState::LevelSelectorState(StateMachine& machine) : State(machine, NAME) {}

void LevelSelectorState::OnEnter() {
    State::OnEnter();
    subscriptions.Use(Dispatcher());
    subscriptions.Listen(BaseEvents::goToMainMenu, Bind(this, &LevelSelectorState::OnGoToMainMenu));
    subscriptions.Listen(Events::LevelSelectorEvent::LEVEL_SELECTED, Bind(this, &LevelSelectorState::OnLevelSelected));
    // The manager comes with the scene that the loading state before this one brought in. Repeated
    // calls on the same manager add no further buttons.
    if (const auto levels = Registry().TryGet<LevelSelectorManager>()) levels->CreateButtons();
}

void LevelSelectorState::OnExit() {
    subscriptions.Clear();
    State::OnExit();
}

void LevelSelectorState::OnGoToMainMenu(Event& /*event*/) { onGoToMainMenu->Perform(); }

void LevelSelectorState::OnLevelSelected(Events::LevelSelectorEvent& selected) {
    // Stored before the transition, because GameplayState takes the index out when it enters,
    // after the loading state in between.
    parent->StoreValue(GameplayStateData::LEVEL_INDEX, selected.levelIndex);
    onLevelSelected->Perform();
}

GameplayState::GameplayState(StateMachine& machine) : State(machine, NAME) {}

void GameplayState::OnEnter() {
    State::OnEnter();
    popupManager = Registry().Get<PopupManager>();
    popupFactory = Registry().Get<PopupFactory>();
    subscriptions.Use(Dispatcher());
    subscriptions.Listen(BaseEvents::goToLevelSelector, Bind(this, &GameplayState::OnGoToLevelSelector));
    subscriptions.Listen(BaseEvents::gameplayWin, Bind(this, &GameplayState::OnWin));
    subscriptions.Listen(BaseEvents::gameplayLose, Bind(this, &GameplayState::OnLose));
    // The level is reached only by way of a selection, so a fresh index is waiting here. Index 4
    // shows as "LEVEL 5".
    const int levelIndex = parent->PopStruct<int>(GameplayStateData::LEVEL_INDEX);
    if (const auto hud = Registry().TryGet<GameplayHUD>()) hud->ShowLevel(levelIndex);
    leaveWhenClosed = false;
    PlayMusic(SampleSounds::MUSIC_GAMEPLAY);
}

void GameplayState::OnExit() {
    subscriptions.Clear();
    PlayMusic(SampleSounds::MUSIC_MENU);
    // A popup may still be open when the level is left; its closing must not call back into this
    // state.
    if (resultPopup) resultPopup->onClosed -= Bind(this, &GameplayState::OnResultClosed);
    popupManager = nullptr;
    popupFactory = nullptr;
    resultPopup = nullptr;
    State::OnExit();
}

void GameplayState::OnGoToLevelSelector(Event& /*event*/) { onGoToLevelSelector->Perform(); }

void GameplayState::OnWin(Event& /*event*/) { EndLevel(true); }
void GameplayState::OnLose(Event& /*event*/) { EndLevel(false); }

void GameplayState::EndLevel(bool won) {
    levelWon = won;
    // Counted before the popup reads the counters, so the result shown includes this level: with 2
    // wins stored, a third win shows 3.
    AddToCounter(won ? StoredDataKeys::WIN_COUNT : StoredDataKeys::LOOSES_COUNT);
    resultPopup = popupFactory->Create<SampleResultPopup>(EnumName(PopupNames::SampleResultPopup));
    resultPopup->Init(won, Counter(StoredDataKeys::WIN_COUNT), Counter(StoredDataKeys::LOOSES_COUNT));
    // Finishing takes two steps: onFinish notes the wish to leave, and onClosed acts on it once
    // the popup is gone. No onRestart is set, so restarting just closes the popup and the level
    // state stays active.
    resultPopup->onFinish = Bind(this, &GameplayState::OnResultFinish);
    resultPopup->onClosed += Bind(this, &GameplayState::OnResultClosed);
    resultPopup->Show(popupManager);
    PlaySound(won ? SampleSounds::VICTORY_SOUND : SampleSounds::LOOSE_SOUND);
}

void GameplayState::OnResultFinish() { leaveWhenClosed = true; }

void GameplayState::OnResultClosed(Popup& /*popup*/) {
    // Dropped before the transition, so OnExit finds no popup to detach from.
    resultPopup = nullptr;
    // The exchange uses up the wish to leave, so it counts for one closing only. IsActive keeps a
    // late closing from performing a transition of a state already left.
    if (std::exchange(leaveWhenClosed, false) && IsActive()) onGoToLevelSelector->Perform();
}

MultiSceneApplicationFlow::MultiSceneApplicationFlow() {
    start = Add<InitState>();
    // Every scene loads beside the loading scene, and the bar follows the loading alone.
    const auto loadScene = [this](const char* name, const char* scene) {
        // Weights 1 and 0 give loading the whole 0.95 of the bar and initialisation none, even
        // where a scene has an initializer.
        return Add<LoadNextSceneState>(name, LOADING_SCENE, scene, true, 1.0f, 0.0f);
    };
    initmainmenu = loadScene("initmainmenu", MAIN_MENU_SCENE);
    initlevelselector = loadScene("initlevelselector", LEVEL_SELECTOR_SCENE);
    initgameplay = loadScene("initgameplay", GAMEPLAY_SCENE);
    levelselector = Add<LevelSelectorState>();
    applicationexit = Add<ApplicationExitState>();
    mainmenu = Add<MainMenuState>();
    gameplay = Add<GameplayState>();

    // Each transition is held twice: the state performs it through its own field, and the flow
    // keeps the same one under a name that tells source, target and trigger.
    start->onComplete = transition_from_start_to_initmainmenu_onComplete = start->AddTransition(initmainmenu);
    mainmenu->onGoToLevelSelector = transition_from_mainmenu_to_initlevelselector_onGoToLevelSelector =
        mainmenu->AddTransition(initlevelselector);
    mainmenu->onQuitApplication = transition_from_mainmenu_to_applicationexit_onQuitApplication =
        mainmenu->AddTransition(applicationexit);
    // Leaving a level leads back through the loading scene to the level selector, not to the menu.
    gameplay->onGoToLevelSelector = transition_from_gameplay_to_initlevelselector_onGoToLevelSelector =
        gameplay->AddTransition(initlevelselector);
    levelselector->onGoToMainMenu = transition_from_levelselector_to_initmainmenu_onGoToMainMenu =
        levelselector->AddTransition(initmainmenu);
    levelselector->onLevelSelected = transition_from_levelselector_to_initgameplay_onLevelSelected =
        levelselector->AddTransition(initgameplay);
    initmainmenu->onComplete = transition_from_initmainmenu_to_mainmenu_onComplete =
        initmainmenu->AddTransition(mainmenu);
    initlevelselector->onComplete = transition_from_initlevelselector_to_levelselector_onComplete =
        initlevelselector->AddTransition(levelselector);
    initgameplay->onComplete = transition_from_initgameplay_to_gameplay_onComplete =
        initgameplay->AddTransition(gameplay);
}

}  // namespace AppTemplateMini
