#pragma once

#include <memory>
#include <string>

#include "engine/base/time.h"
#include "framework/animation/action_holder.h"
#include "framework/core/event_subscriptions.h"
#include "framework/core/state_machine.h"
#include "product/components_provider.h"

namespace Norvane {
class Event;
class Popup;
class IEventDispatcher;
class IDataStore;
class PopupFactory;
class PopupManager;
class SoundManager;
}  // namespace Norvane

namespace AppTemplateMini {

namespace Events {
class LevelSelectorEvent;
}

class ApplicationExitState;
class AsyncSceneLoadingComponent;
class LoadingProgressScreen;
class SampleResultPopup;

/// Moves on at once: the sample has nothing to prepare before its menu.
class InitState final : public State {
public:
    static constexpr const char* NAME = "start";

    explicit InitState(StateMachine& machine) : State(machine, NAME) {}

    Ref<Transition> onComplete;

private:
    void OnEnter() override;
};

/// Shows the loading scene, loads the next scene beside it and leaves once that scene has been initialised and at
/// least `minLoadingTime` has passed, so the bar never flickers.
class LoadNextSceneState final : public State {
public:
    LoadNextSceneState(StateMachine& machine, std::string name, std::string loadingSceneName,
                       std::string loadedSceneName, bool loadAdditevly, float loadWeight, float initWeight);

    Ref<Transition> onComplete;
    std::string loadingSceneName;
    std::string loadedSceneName;
    bool loadAdditevly;
    float minLoadingTime = 2;  // seconds
    float sceneLoadingProgressFactor = 0.9f;
    float initProgressFactor = 0.05f;

private:
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    void StartLoading();
    void OnLoadingProgress(float progress);
    void OnLoadingComplete();
    void OnInitializationProgress(float progress);
    void OnInitializationFinished();
    void ShowProgress(float progress) const;
    void Complete();

    ActionHolder timer;
    Ref<SceneObject> loadingObject;
    Ref<LoadingProgressScreen> loadingScreen;
    double loadTimeStart = 0;
    bool loadingComplete = false;
    bool initializationStarted = false;
    bool initializationComplete = false;
    bool audioListenersFixed = false;
};

/// The sample's menu: to the levels, or out of the application.
class MainMenuState final : public State {
public:
    static constexpr const char* NAME = "mainMenu";

    explicit MainMenuState(StateMachine& machine);

    Ref<Transition> onGoToLevelSelector;
    Ref<Transition> onQuitApplication;

private:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;
    void OnGoToLevelSelector(Event& event);
    void OnQuitApplication(Event& event);

    EventSubscriptions subscriptions;
};

/// Twenty level buttons; a press starts that level.
class LevelSelectorState final : public State {
public:
    static constexpr const char* NAME = "levelSelector";

    explicit LevelSelectorState(StateMachine& machine);

    Ref<Transition> onGoToMainMenu;
    Ref<Transition> onLevelSelected;

private:
    void OnEnter() override;
    void OnExit() override;
    void OnGoToMainMenu(Event& event);
    void OnLevelSelected(Events::LevelSelectorEvent& selected);

    EventSubscriptions subscriptions;
};

/// A level with a win and a lose button, and the result popup that counts them.
class GameplayState final : public State {
public:
    static constexpr const char* NAME = "gameplay";

    explicit GameplayState(StateMachine& machine);

    Ref<Transition> onGoToLevelSelector;

private:
    void OnEnter() override;
    void OnExit() override;
    void OnGoToLevelSelector(Event& event);
    void OnWin(Event& event);
    void OnLose(Event& event);
    /// Counts the result, shows it and plays its sound.
    void EndLevel(bool won);
    void OnResultFinish();
    void OnResultClosed(Popup& popup);

    Ref<PopupManager> popupManager;
    Ref<PopupFactory> popupFactory;
    Ref<SampleResultPopup> resultPopup;
    bool levelWon = false;
    EventSubscriptions subscriptions;
    bool leaveWhenClosed = false;
};

/// The application template's sample game over four scenes: a menu, a level selector, a level and the loading scene
/// between them.
class MultiSceneApplicationFlow final : public StateMachine {
public:
    static constexpr const char* LOADING_SCENE = "LoadingScene";
    static constexpr const char* MAIN_MENU_SCENE = "MainMenuScene";
    static constexpr const char* LEVEL_SELECTOR_SCENE = "LevelSelectorScene";
    static constexpr const char* GAMEPLAY_SCENE = "GameplayScene";

    MultiSceneApplicationFlow();

    Ref<InitState> start;
    Ref<LoadNextSceneState> initmainmenu;
    Ref<LoadNextSceneState> initlevelselector;
    Ref<LoadNextSceneState> initgameplay;
    Ref<LevelSelectorState> levelselector;
    Ref<ApplicationExitState> applicationexit;
    Ref<MainMenuState> mainmenu;
    Ref<GameplayState> gameplay;

    Ref<Transition> transition_from_start_to_initmainmenu_onComplete;
    Ref<Transition> transition_from_mainmenu_to_initlevelselector_onGoToLevelSelector;
    Ref<Transition> transition_from_mainmenu_to_applicationexit_onQuitApplication;
    Ref<Transition> transition_from_gameplay_to_initlevelselector_onGoToLevelSelector;
    Ref<Transition> transition_from_levelselector_to_initmainmenu_onGoToMainMenu;
    Ref<Transition> transition_from_levelselector_to_initgameplay_onLevelSelected;
    Ref<Transition> transition_from_initmainmenu_to_mainmenu_onComplete;
    Ref<Transition> transition_from_initlevelselector_to_levelselector_onComplete;
    Ref<Transition> transition_from_initgameplay_to_gameplay_onComplete;
};

}  // namespace AppTemplateMini
