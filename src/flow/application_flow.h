#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/core/async_request.h"
#include "framework/core/state_machine.h"
#include "product/components_provider.h"

namespace Brisko {
class FirstLaunchState;
class GameplayState;
class InitState;
class LiveShareGameplayState;
class LiveShareState;
class MainMenuState;

/// The names of the flow's full-screen views.
struct StateViewList {
    static constexpr const char* INIT_LOADER = "InitLoader";
    static constexpr const char* MAIN_MENU = "MainMenu";
};
}  // namespace Brisko

namespace AppTemplateMini {

/// Switches between the full-screen views of a scene.
class IViewManager {
public:
    virtual ~IViewManager() = default;
    virtual std::shared_ptr<AsyncRequest> LoadView(const std::string& name) = 0;
};

/// Shows one view object at a time; a view is known by its object's name. The requests it returns are complete.
class SimpleViewManager final : public Component, public IViewManager {
public:
    std::shared_ptr<AsyncRequest> LoadView(const std::string& name) override;

    /// The scene's loading overlay; may be unset.
    Ref<SceneObject> loader;
    std::vector<Ref<SceneObject>> views;

private:
    void OnCreate() override { Initialize(); }
    void Initialize();

    Ref<SceneObject> currentView;
    bool isInitialized = false;
};

/// A flow state that shows a named view and moves on once it is shown.
class InitializeViewState final : public State {
public:
    InitializeViewState(StateMachine& machine, std::string stateName, std::string viewName,
                        Ref<GameComponents> gameComponents);

    Ref<Transition> onComplete;

private:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;
    void OnViewLoaded(AsyncRequest& request);

    Ref<GameComponents> gameComponents;
    Ref<IViewManager> viewManager;
    std::string viewName;
    std::shared_ptr<AsyncRequest> viewLoadRequest;
};

/// The flow's last state: it quits.
class ApplicationExitState final : public State {
public:
    static constexpr const char* NAME = "applicationExit";

    explicit ApplicationExitState(StateMachine& machine) : State(machine, NAME) {}

private:
    void OnEnter() override;
};

/// The game's whole flow in one scene: the first launch, loading, the menu, rounds, the live-share lobby and rounds,
/// and the exit. Each state performs its own ways out.
class SingleSceneApplicationFlow final : public StateMachine {
public:
    static constexpr const char* INIT_MAIN_MENU = "initmainmenu";

    explicit SingleSceneApplicationFlow(const std::shared_ptr<GameComponents>& gameComponents);

    /// Whether the flow begins on the first-launch screen: never seen, or the privacy notice still owed.
    static bool NeedsFirstLaunch(GameComponents& gameComponents);

    Ref<ApplicationExitState> applicationexit;
    Ref<Brisko::InitState> start;
    Ref<InitializeViewState> initmainmenu;
    Ref<Brisko::GameplayState> gameplay;
    Ref<Brisko::MainMenuState> mainmenu;
    Ref<Brisko::FirstLaunchState> firstLaunchState;
    Ref<Brisko::LiveShareState> liveShare;
    Ref<Brisko::LiveShareGameplayState> liveShareGameplay;

    Ref<Transition> transition_from_start_to_mainmenu_onInitComplete;
    Ref<Transition> transition_from_initmainmenu_to_mainmenu_onComplete;
    Ref<Transition> transition_from_gameplay_to_mainmenu_onGoToLevelSelector;
    Ref<Transition> transition_from_mainmenu_to_gameplay_onGoToGameplay;
    Ref<Transition> transition_from_mainmenu_to_applicationexit_onApplicationExit;
    Ref<Transition> transition_from_mainmenu_to_live_share;
    Ref<Transition> transition_from_live_share_to_mainmenu;
    Ref<Transition> transition_from_mainmenu_to_live_share_gameplay;
    Ref<Transition> transition_from_live_share_gameplay_to_mainmenu;
    Ref<Transition> transition_from_firstLaunch_to_mainmenu_onPlay;
};

}  // namespace AppTemplateMini
