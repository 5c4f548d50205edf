/*
 * Builds the graph of states that the game moves through and provides the plain states and the
 * view switcher it uses. The flow's constructor adds the states, links them with transitions, and
 * hands each state the transitions it performs to leave. A view state asks the view manager for
 * its view and performs its way out once the request succeeds. The manager here answers at once,
 * but the state also copes with a request that is answered later or dropped.
 */
#include "flow/application_flow.h"

#include "engine/base/text.h"
#include "engine/scene/world.h"
#include "flow/init_states.h"
#include "flow/main_menu_state.h"
#include "gameplay/gameplay_state.h"
#include "liveshare/live_share_states.h"
#include "product/brisko_local_data.h"
#include "product/ccpa_util.h"

namespace AppTemplateMini {

void SimpleViewManager::Initialize() {
    // Runs from `OnCreate` or from the first `LoadView`, whichever comes first. A second run would
    // hide the view that is being shown.
    if (std::exchange(isInitialized, true)) return;
    if (loader) loader->SetActive(false);
    for (const auto& view : views) {
        if (view) view->SetActive(false);
    }
}

std::shared_ptr<AsyncRequest> SimpleViewManager::LoadView(const std::string& name) {
    Initialize();
    auto request = std::make_shared<AsyncRequest>();
    // A view may have been destroyed since it was listed: the loading view goes once the menu is up.
    const auto found =
        std::ranges::find_if(views, [&](const Ref<SceneObject>& view) { return view && view->Name() == name; });
    if (found == views.end()) {
        // An unknown name leaves the present view on the screen; the caller learns of it through
        // the request.
        request->NotifyFailed(Format("Invalid view name: '{0}'.", name));
        return request;
    }
    // Loading the view that is already current does not switch it off and on again.
    if (currentView && currentView != *found) currentView->SetActive(false);
    currentView = *found;
    currentView->SetActive(true);
    request->NotifySucceed();
    return request;
}

InitializeViewState::InitializeViewState(StateMachine& machine, std::string stateName, std::string viewName,
                                         Ref<GameComponents> components)
    : State(machine, std::move(stateName)), gameComponents(std::move(components)), viewName(std::move(viewName)) {
    if (!gameComponents) throw Error::NullArgument("gameComponents");
    // The parameter of the same name has been moved from by now, so the check must read the
    // member.
    if (this->viewName.empty()) throw Error::NullArgument("viewName", "is null or empty");
}

void InitializeViewState::OnFirstEnter() { viewManager = gameComponents->Get<IViewManager>(); }

void InitializeViewState::OnEnter() {
    State::OnEnter();
    // The view is requested only if the state is still active after the base has entered it.
    if (!IsActive()) return;
    // The member must be set before `Wait`, as `OnViewLoaded` may run inside that call and ignores
    // requests that are not the current one.
    viewLoadRequest = viewManager->LoadView(viewName);
    viewLoadRequest->Wait(Bind(this, &InitializeViewState::OnViewLoaded));
}

void InitializeViewState::OnViewLoaded(AsyncRequest& request) {
    if (!viewLoadRequest || viewLoadRequest.get() != &request) return;
    // The request may answer at once, from inside `Wait`: it is held until the answer has been read.
    const auto answered = std::exchange(viewLoadRequest, nullptr);
    // The member is already empty here, so if the transition leads to `OnExit`, that does not
    // dispose of the request still being read.
    if (request.IsSucceed()) return onComplete->Perform();
    if (request.IsFailed()) throw Error::InvalidOperation(request.FailDescription());
}

void InitializeViewState::OnExit() {
    // Emptied before disposal, so that an answer which arrives while the request is being dropped
    // finds no current request and is ignored.
    if (const auto pending = std::exchange(viewLoadRequest, nullptr)) pending->Dispose();
    State::OnExit();
}

void ApplicationExitState::OnEnter() {
    State::OnEnter();
    if (IsActive()) World::Current().RequestQuit();
}

bool SingleSceneApplicationFlow::NeedsFirstLaunch(GameComponents& gameComponents) {
    const auto localData = gameComponents.Get<Brisko::BriskoLocalData>();
    return !localData->IsFirstLaunchSet() || (Brisko::CCPAUtil::IsCCPAValid() && !localData->IsInitialCCPAShown());
}

SingleSceneApplicationFlow::SingleSceneApplicationFlow(const std::shared_ptr<GameComponents>& gameComponents) {
    using namespace Brisko;
    name = "SingleSceneApplicationFlow";
    const Ref<GameComponents> components = gameComponents;
    // Left unset when it is not needed, so every later use in this constructor checks it first.
    if (NeedsFirstLaunch(*gameComponents)) firstLaunchState = Add<FirstLaunchState>(components);
    start = Add<InitState>(InitState::NAME, components);
    mainmenu = Add<MainMenuState>(components);
    applicationexit = Add<ApplicationExitState>();
    initmainmenu = Add<InitializeViewState>(INIT_MAIN_MENU, StateViewList::MAIN_MENU, components);
    gameplay = Add<GameplayState>(components);
    liveShare = Add<LiveShareState>(components);
    liveShareGameplay = Add<LiveShareGameplayState>(components);

    transition_from_start_to_mainmenu_onInitComplete = start->AddTransition(mainmenu);
    transition_from_initmainmenu_to_mainmenu_onComplete = initmainmenu->AddTransition(mainmenu);
    // Rounds return by way of `initmainmenu`, which shows the menu's view again before the menu
    // state begins. The live-share lobby goes straight to the menu state.
    transition_from_gameplay_to_mainmenu_onGoToLevelSelector = gameplay->AddTransition(initmainmenu);
    transition_from_mainmenu_to_gameplay_onGoToGameplay = mainmenu->AddTransition(gameplay);
    transition_from_mainmenu_to_applicationexit_onApplicationExit = mainmenu->AddTransition(applicationexit);
    transition_from_mainmenu_to_live_share = mainmenu->AddTransition(liveShare);
    transition_from_live_share_to_mainmenu = liveShare->AddTransition(mainmenu);
    transition_from_mainmenu_to_live_share_gameplay = mainmenu->AddTransition(liveShareGameplay);
    transition_from_live_share_gameplay_to_mainmenu = liveShareGameplay->AddTransition(initmainmenu);
    if (firstLaunchState) transition_from_firstLaunch_to_mainmenu_onPlay = firstLaunchState->AddTransition(start);

    // The states hold these transitions themselves, so a new way out needs both a transition above
    // and its assignment here.
    start->onInitComplete = transition_from_start_to_mainmenu_onInitComplete;
    initmainmenu->onComplete = transition_from_initmainmenu_to_mainmenu_onComplete;
    gameplay->onGoToMainMenu = transition_from_gameplay_to_mainmenu_onGoToLevelSelector;
    mainmenu->onGoToGameplay = transition_from_mainmenu_to_gameplay_onGoToGameplay;
    mainmenu->onApplicationExit = transition_from_mainmenu_to_applicationexit_onApplicationExit;
    mainmenu->onLiveShareAvailable = transition_from_mainmenu_to_live_share;
    liveShare->onStartLiveShareGame = transition_from_live_share_to_mainmenu;
    mainmenu->onGoToLiveShareGameplay = transition_from_mainmenu_to_live_share_gameplay;
    liveShareGameplay->onGoToMainMenu = transition_from_live_share_gameplay_to_mainmenu;
    if (firstLaunchState) firstLaunchState->onPlay = transition_from_firstLaunch_to_mainmenu_onPlay;
}

}  // namespace AppTemplateMini
