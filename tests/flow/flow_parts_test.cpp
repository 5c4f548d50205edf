#include <algorithm>
#include <memory>
#include <vector>

#include "content/remote/game_statics.h"
#include "engine/base/setting.h"
#include "engine/base/time.h"
#include "engine/device/desktop.h"
#include "engine/device/device.h"
#include "engine/render/resources.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "flow/application_flow.h"
#include "flow/bootstrap.h"
#include "flow/deep_link_action_manager.h"
#include "flow/init_states.h"
#include "flow/ui_init_loader.h"
#include "framework/animation/action_manager.h"
#include "framework/animation/tweens.h"
#include "framework/core/event_dispatcher.h"
#include "framework/data/preferences_data_store.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/main_menu_status.h"
#include "product/network_monitor.h"
#include "product/product_events.h"
#include "support/world_test.h"

using namespace Brisko;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The "app" dispatcher, which also keeps who listens to what.
class ListeningDispatcher final : public EventDispatcher {
public:
    using EventDispatcher::Register;
    void Register(const std::string& name, EventListener listener, int priority) override {
        listeners.emplace_back(name, listener);
        EventDispatcher::Register(name, std::move(listener), priority);
    }
    void Unregister(const std::string& name, const EventListener& listener) override {
        const auto found = std::ranges::find(listeners, std::pair(name, listener));
        if (found != listeners.end()) listeners.erase(found);
        EventDispatcher::Unregister(name, listener);
    }
    std::size_t ListenersOf(const std::string& name) const {
        return std::ranges::count(listeners, name, &std::pair<std::string, EventListener>::first);
    }

private:
    std::vector<std::pair<std::string, EventListener>> listeners;
};

/// A world whose registry holds the "app" dispatcher, with every dispatch written down.
class FlowPartsTest : public Testing::WorldTest {
protected:
    FlowPartsTest() {
        ComponentsProvider::Shared()->components = registry;
        registry->Register(dispatcher, AsTypes<IEventDispatcher>());
        dispatcher->onDispatch += Unowned([this](const Event& event) {
            const auto* link = dynamic_cast<const DeepLinkActionEvent*>(&event);
            dispatched.push_back(event.Name() + (link && !link->parameter.empty() ? " " + link->parameter : ""));
        });
    }

    std::vector<std::string> TakeDispatched() { return std::exchange(dispatched, {}); }

    std::shared_ptr<GameComponents> registry = std::make_shared<GameComponents>();
    std::shared_ptr<ListeningDispatcher> dispatcher = std::make_shared<ListeningDispatcher>();
    std::vector<std::string> dispatched;
};

TEST_F(FlowPartsTest, MemoryBelowEachLimitRaisesItsFlag) {
    struct Case {
        int megabytes;
        bool lowMemory;
        bool clearOnGameplay;
    };
    for (const Case& c :
         {Case{2499, true, true}, Case{2500, false, true}, Case{3499, false, true}, Case{3500, false, false}}) {
        auto& statics = GameStatics::Current();
        statics.lowMemoryMode = statics.clearMemoryOnGameplay = false;
        Bootstrap::ApplyMemoryFlags(c.megabytes);
        EXPECT_EQ(statics.lowMemoryMode, c.lowMemory) << c.megabytes;
        EXPECT_EQ(statics.clearMemoryOnGameplay, c.clearOnGameplay) << c.megabytes;
    }
}

TEST_F(FlowPartsTest, LoadingCountsConfigsForATenthAndStopsDeckLoadingAt085) {
    StateMachine machine;
    const auto state = machine.Add<InitState>(InitState::NAME, registry);
    struct Case {
        float configs;
        float decks;
        float expected;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0.2f, 0.1f}, Case{0.5f, 0.1f, 0.05f}, Case{1, 0.6f, 0.5f},
                          Case{1, 0.95f, 0.85f}, Case{1, 1, 0.85f}}) {
        state->configLoadingProgress = c.configs;
        state->deckLoadingProgress = c.decks;
        EXPECT_NEAR(state->loadingProgress(), c.expected, 1e-6f) << c.configs << " " << c.decks;
    }
}

TEST_F(FlowPartsTest, TheBasicServicesLeaveWhatIsThereAlone) {
    const auto store = std::make_shared<PreferencesDataStore>();
    registry->Register(store, AsTypes<IDataStore>());
    BasicComponentsInitializer::Initialize(*registry);
    EXPECT_EQ(registry->Get<IDataStore>(), store);
    EXPECT_FALSE(registry->TryGet<BriskoLocalData>());
    EXPECT_EQ(registry->Get<IEventDispatcher>(), dispatcher);
    EXPECT_TRUE(registry->TryGet<DeepLinkActionManager>() && registry->TryGet<SessionData>());

    std::vector<Ref<Object>> before;
    registry->GetAll(before);
    BasicComponentsInitializer::Initialize(*registry);
    std::vector<Ref<Object>> after;
    registry->GetAll(after);
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(FlowPartsTest, TheLoaderFadesAwayAndThenSaysSo) {
    Spawn<ActionManager>();
    Ref<UIInitLoader> loader;
    {
        const Wiring wiring;
        loader = Spawn<UIInitLoader>();
        loader->Owner()->Add<CanvasGroup>();
        const auto fade = loader->Owner()->Add<TweenCanvasGroupAlpha>();
        fade->inDuration = 0.3f;
        fade->animationIn = AnimationCurve::Linear(0, 0, 1, 1);
        fade->startAlpha = 1;
        fade->endAlpha = 0;
        loader->hideTween = fade;
    }
    int completed = 0;
    loader->onHideAnimationComplete += Unowned([&completed] { ++completed; });
    loader->HideAnimated();
    StepFrames();
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(StepUntil([&] { return completed > 0; }, 1));
    EXPECT_FALSE(loader->Owner()->IsActiveSelf());
    EXPECT_FLOAT_EQ(loader->Owner()->Get<CanvasGroup>()->alpha, 0);
    StepFrames(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(FlowPartsTest, TheStoresSecretAndTableMustKeepTheirSizes) {
    BasicComponentsInitializer::CheckSettings();
    Settings::Set("store.secret", "short");
    EXPECT_ERROR(BasicComponentsInitializer::CheckSettings(), InvalidArgument);
    Settings::Set("store.secret", "N6NRn6i9");
    Settings::Set("store.entropy", "00ff");
    EXPECT_ERROR(BasicComponentsInitializer::CheckSettings(), InvalidArgument);
}

TEST_F(FlowPartsTest, AMeetingTheChannelCouldNeverJoinIsABadSettingThatShowsNoPassword) {
    for (const char* bad :
         {"mqtt://127.0.0.1:abc/x", "mqtt://127.0.0.1:1883/", "mqtt://127.0.0.1:99999/x", "mqtt://127.0.0.1:1883/a/b",
          "mqtt://127.0.0.1/#", "mqtt://127.0.0.1/a+", "mqtt://user:secret@127.0.0.1:1883/x", "mqtt:///x"}) {
        Settings::Set("meeting", bad);
        const auto namesIt = testing::AllOf(testing::StartsWith("--meeting"), testing::Not(testing::HasSubstr("\n")),
                                            testing::Not(testing::HasSubstr("secret")));
        EXPECT_THAT([] { BasicComponentsInitializer::CheckSettings(); },
                    testing::Throws<Error>(testing::Property(&Error::Message, namesIt)))
            << bad;
    }
    for (const char* good : {"mqtt://127.0.0.1:1883/party", "mqtts://[::1]/party-7", "mqtt://broker.example/x"}) {
        Settings::Set("meeting", good);
        EXPECT_NO_THROW(BasicComponentsInitializer::CheckSettings()) << good;
    }
}

TEST_F(FlowPartsTest, ASecondRegistererLeavesTheFirstOnesServiceAlone) {
    Ref<NetworkMonitor> first;
    Ref<GameComponentRegisterer> offerFirst;
    Ref<GameComponentRegisterer> offerSecond;
    {
        const Wiring wiring;
        first = Spawn<NetworkMonitor>();
        offerFirst = Spawn<GameComponentRegisterer>();
        offerFirst->components = {first};
        offerSecond = Spawn<GameComponentRegisterer>();
        offerSecond->components = {Spawn<NetworkMonitor>()};
    }
    EXPECT_EQ(registry->Get<NetworkMonitor>(), first);

    offerSecond->Owner()->Destroy();
    StepFrames();
    EXPECT_EQ(registry->Get<NetworkMonitor>(), first);
    offerFirst->Owner()->Destroy();
    StepFrames();
    EXPECT_FALSE(registry->TryGet<NetworkMonitor>());
}

TEST_F(FlowPartsTest, ViewsAreShownOneAtATimeAndAGoneViewIsNoLongerFound) {
    const auto loader = SceneObject::Create(StateViewList::INIT_LOADER);
    const auto menu = SceneObject::Create(StateViewList::MAIN_MENU);
    Ref<SimpleViewManager> views;
    {
        const Wiring wiring;
        views = Spawn<SimpleViewManager>();
        views->views = {loader, menu};
    }
    EXPECT_FALSE(loader->IsActiveSelf() || menu->IsActiveSelf());

    EXPECT_TRUE(views->LoadView(StateViewList::INIT_LOADER)->IsSucceed());
    EXPECT_TRUE(views->LoadView(StateViewList::INIT_LOADER)->IsSucceed());
    EXPECT_TRUE(loader->IsActiveSelf());
    EXPECT_TRUE(views->LoadView(StateViewList::MAIN_MENU)->IsSucceed());
    EXPECT_TRUE(menu->IsActiveSelf() && !loader->IsActiveSelf());

    const auto unknown = views->LoadView("mainmenu");
    EXPECT_EQ(unknown->FailDescription(), "Invalid view name: 'mainmenu'.");
    EXPECT_TRUE(menu->IsActiveSelf());

    // The loading view is destroyed once the menu is up; returning from a round asks for the menu again.
    loader->DestroyImmediate();
    EXPECT_TRUE(views->LoadView(StateViewList::INIT_LOADER)->IsFailed());
    EXPECT_TRUE(views->LoadView(StateViewList::MAIN_MENU)->IsSucceed());
}

TEST_F(FlowPartsTest, TheMenusLayoutFillsTheCircleFromWhereLoadingStopped) {
    const auto loader = Spawn<UIInitLoader>();
    loader->loadingCircleFill = loader->Owner()->Add<Image>();
    StepFrames();

    dispatcher->Dispatch(LoadingEvent(LoadingEvent::LAYOUT_PROGRESS, 0.5f));
    EXPECT_EQ(loader->Fill(), 0);
    dispatcher->Dispatch(LoadingEvent::LOADING_STARTED);
    dispatcher->Dispatch(LoadingEvent(LoadingEvent::LOADING_PROGRESS, 0.4f));
    EXPECT_FLOAT_EQ(loader->Fill(), 0.4f);
    dispatcher->Dispatch(LoadingEvent(LoadingEvent::LOADING_COMPLETE, 0.85f));
    EXPECT_FLOAT_EQ(loader->Fill(), 0.4f);
    dispatcher->Dispatch(LoadingEvent(LoadingEvent::LAYOUT_PROGRESS, 0.5f));
    EXPECT_FLOAT_EQ(loader->Fill(), 0.925f);
    dispatcher->Dispatch(LoadingEvent(LoadingEvent::LAYOUT_PROGRESS, 1));
    EXPECT_FLOAT_EQ(loader->Fill(), 1);

    dispatcher->Dispatch(LoadingEvent::LAYOUT_COMPLETE);
    dispatcher->Dispatch(LoadingEvent(LoadingEvent::LOADING_PROGRESS, 0.1f));
    EXPECT_FLOAT_EQ(loader->Fill(), 1);
}

TEST_F(FlowPartsTest, TheWinterSplashShowsThroughItsLastDayAndThenTheCircleRises) {
    const auto winter = Resources::LoadSprite("splash_winter");
    const auto plain = Resources::LoadSprite("splash");
    const EventSplashScreen period(winter, DateTime(2023, 12, 1), DateTime(2023, 12, 27));
    EXPECT_TRUE(period.InPeriod(DateTime(2023, 12, 1)));
    EXPECT_TRUE(period.InPeriod(DateTime(2023, 12, 27, 0, 0, 0)));
    EXPECT_FALSE(period.InPeriod(DateTime(2023, 12, 27, 0, 0, 1)));
    EXPECT_FALSE(period.InPeriod(DateTime(2023, 11, 30, 23, 59, 59)));

    for (const auto& [now, expected] :
         {std::pair{DateTime(2023, 12, 26, 23, 59, 0), winter}, std::pair{DateTime(2023, 12, 27, 0, 0, 1), plain}}) {
        Relaunch();
        ComponentsProvider::Shared()->components = registry = std::make_shared<GameComponents>();
        registry->Register(dispatcher = std::make_shared<ListeningDispatcher>(), AsTypes<IEventDispatcher>());
        Time::Simulate(now);
        Ref<UIInitLoader> loader;
        {
            const Wiring wiring;
            loader = Spawn<UIInitLoader>();
            loader->splashImage = loader->Owner()->Add<Image>();
            loader->defaultSplash = plain;
            loader->loadingCircle = SceneObject::Create("Circle", loader->Owner());
            loader->eventSplashScreen = loader->Owner()->Add<EventSplashScreenControler>();
            loader->eventSplashScreen->winterHolidaySplash = winter;
        }
        StepFrames(2);
        EXPECT_EQ(loader->splashImage->sprite, expected) << now.ToString();
        EXPECT_EQ(loader->loadingCircle->LocalPosition().y, expected == plain ? 100 : 0);
    }
}

/// Shows its views when the test says so.
class SlowViews final : public Object, public IViewManager {
public:
    std::shared_ptr<AsyncRequest> LoadView(const std::string& /*name*/) override {
        return pending = std::make_shared<AsyncRequest>();
    }
    std::shared_ptr<AsyncRequest> pending;
};

TEST_F(FlowPartsTest, AViewStateLeftBeforeItsViewIsShownMovesNowhere) {
    const auto views = std::make_shared<SlowViews>();
    registry->Register(views, AsTypes<IViewManager>());
    StateMachine machine;
    const auto showing = machine.Add<InitializeViewState>("initmainmenu", StateViewList::MAIN_MENU, registry);
    const auto other = machine.Add<State>("other");
    const auto target = machine.Add<State>("target");
    showing->onComplete = showing->AddTransition(target);
    const auto leave = showing->AddTransition(other);
    const auto back = other->AddTransition(showing);
    machine.Enter("initmainmenu");

    const auto request = views->pending;
    leave->Perform();
    EXPECT_TRUE(request->IsDisposed());
    request->NotifySucceed();
    EXPECT_EQ(machine.CurrentStateName(), "other");

    back->Perform();
    views->pending->NotifySucceed();
    EXPECT_EQ(machine.CurrentStateName(), "target");
}

/// Finishes when the test says so.
class WaitingInitializer final : public SceneInitializer {
public:
    void StartInitialization() override { started = true; }
    bool started = false;
};

TEST_F(FlowPartsTest, AStarterEntersItsStateOnceTheScenesInitializerHasFinished) {
    Ref<WaitingInitializer> initializer;
    {
        const Wiring wiring;
        const auto starter = Spawn<SceneStateMachineStarter>();
        starter->applicationType = Bootstrap::ApplicationType::SINGLE_SCENE;
        starter->stateName = ApplicationExitState::NAME;
        initializer = starter->Owner()->Add<WaitingInitializer>();
    }
    StepFrames(2);
    EXPECT_TRUE(initializer->started);
    EXPECT_TRUE(registry->TryGet<SingleSceneApplicationFlow>());
    EXPECT_FALSE(World::Current().IsQuitRequested());
    initializer->Finish();
    EXPECT_TRUE(World::Current().IsQuitRequested());
}

TEST_F(FlowPartsTest, AStarterWithoutItsProviderStopsAtOnce) {
    {
        const Wiring wiring;
        Spawn<SceneStateMachineStarter>()->componentProvider = nullptr;
    }
    EXPECT_THAT(log.Take(LogKind::Exception), testing::Contains(testing::HasSubstr("componentProvider")));
    EXPECT_FALSE(registry->TryGet<SingleSceneApplicationFlow>());
}

/// The menu, as far as links care.
class FakeMenu final : public Object, public IMainMenuStatus {
public:
    bool IsBusy() const override { return busy; }
    bool IsInFront() const override { return inFront; }
    bool IsIdle() const override { return shown && inFront && !busy; }
    bool busy = false;
    bool inFront = true;
    bool shown = true;
};

class DeepLinkTest : public FlowPartsTest {
protected:
    DeepLinkTest() {
        registry->Register(menu, AsTypes<IMainMenuStatus>());
        Settings::Set(Desktop::openerSetting.Key(), std::string());  // an outside page is asked for, not opened
    }

    std::shared_ptr<DeepLinkActionManager> Start(const std::string& launchLink = {}) {
        Device::Attached().launchLink = launchLink;
        auto manager = std::make_shared<DeepLinkActionManager>(dispatcher, registry);
        registry->Register(manager);
        return manager;
    }

    static void Arrive(const std::string& link) { Device::Attached().onLink(link); }

    std::shared_ptr<FakeMenu> menu = std::make_shared<FakeMenu>();
};

TEST_F(DeepLinkTest, LinksWaitForTheMenuAndOnlyTheLastOneCounts) {
    Start("brisko://action/open-deck/animals");
    Arrive("brisko://action/scroll-to-deck/food");
    EXPECT_THAT(TakeDispatched(), IsEmpty());

    dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    EXPECT_THAT(TakeDispatched(), ElementsAre("SHOW_MAINMENU", "EXECUTE_ACTION brisko://action/scroll-to-deck/food",
                                              "SCROLL_TO_DECK food"));
    dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    EXPECT_THAT(TakeDispatched(), ElementsAre("SHOW_MAINMENU"));
}

TEST_F(DeepLinkTest, ABusyMenuHoldsALinkUntilItIsShownIdleAndListensOnce) {
    Start();
    dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    TakeDispatched();
    menu->busy = true;
    Arrive("brisko://action/open-deck/animals");
    Arrive("brisko://action/open-deck/food");
    EXPECT_EQ(dispatcher->ListenersOf(UIEvent::MAINMENU_SHOWN), 1u);
    dispatcher->Dispatch(UIEvent::MAINMENU_SHOWN);  // still busy: the link waits again
    EXPECT_THAT(TakeDispatched(), ElementsAre("MAINMENU_SHOWN"));
    EXPECT_EQ(dispatcher->ListenersOf(UIEvent::MAINMENU_SHOWN), 1u);

    menu->busy = false;
    dispatcher->Dispatch(UIEvent::MAINMENU_SHOWN);
    dispatcher->Dispatch(UIEvent::MAINMENU_SHOWN);
    EXPECT_THAT(TakeDispatched(), ElementsAre("MAINMENU_SHOWN", "EXECUTE_ACTION brisko://action/open-deck/food",
                                              "OPEN_DECK food", "MAINMENU_SHOWN"));
    // A listener left behind by each link that waited would pile up for the whole run.
    EXPECT_EQ(dispatcher->ListenersOf(UIEvent::MAINMENU_SHOWN), 0u);
}

TEST_F(DeepLinkTest, AMenuBehindTheLobbyOrNotShownHoldsALinkUntilItIsIdleAgain) {
    Start();
    dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    TakeDispatched();
    // Free and in front, but not shown: under an overlay, or before its own SHOW_MAINMENU has reached it.
    for (bool FakeMenu::*flag : {&FakeMenu::inFront, &FakeMenu::shown}) {
        menu.get()->*flag = false;
        Arrive("brisko://action/open-deck/animals");
        dispatcher->Dispatch(UIEvent::MAINMENU_SHOWN);
        EXPECT_THAT(TakeDispatched(), ElementsAre("MAINMENU_SHOWN"));

        menu.get()->*flag = true;
        dispatcher->Dispatch(UIEvent::MAINMENU_SHOWN);
        EXPECT_THAT(TakeDispatched(), ElementsAre("MAINMENU_SHOWN", "EXECUTE_ACTION brisko://action/open-deck/animals",
                                                  "OPEN_DECK animals"));
    }
}

TEST_F(DeepLinkTest, ActionsAreRoutedByTheirFirstMatchingPrefix) {
    Start();
    dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    TakeDispatched();
    const auto act = [&](const std::string& action) {
        dispatcher->Dispatch(DeepLinkActionEvent(DeepLinkActionEvent::EXECUTE_ACTION, action));
        auto events = TakeDispatched();
        events.erase(events.begin());
        return events;
    };
    EXPECT_THAT(act("brisko://action/scroll-to-store"), ElementsAre("SCROLL_TO_STORE"));
    EXPECT_THAT(act("brisko://action/scroll-to-store/x"), ElementsAre("SCROLL_TO_STORE"));
    EXPECT_THAT(act("brisko://action/open-store-section/weekly"), ElementsAre("SCROLL_TO_SECTION weekly"));
    EXPECT_THAT(act("brisko://action/open-external-url/example.com/a?b=1"), IsEmpty());
    EXPECT_THAT(act("brisko://action/open-secure-external-url/example.com"), IsEmpty());
    EXPECT_THAT(act("brisko://action/teleport"), IsEmpty());
    const auto opened = log.Take(LogKind::Log);
    EXPECT_THAT(opened, testing::Contains("Opening http://example.com/a?b=1"));
    EXPECT_THAT(opened, testing::Contains("Opening https://example.com"));
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre("Unknown promo action"));

    // From the platform the query's "?" becomes "/".
    Arrive("brisko://action/open-external-url/example.com/a?b=1");
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains("Opening http://example.com/a/b=1"));

    dispatcher->Dispatch(DeckEvent::LOCK_SELECTION);
    TakeDispatched();
    EXPECT_THAT(act("brisko://action/open-deck/animals"), IsEmpty());
    dispatcher->Dispatch(DeckEvent::UNLOCK_SELECTION);
    TakeDispatched();
    EXPECT_THAT(act("brisko://action/open-deck/animals"), ElementsAre("OPEN_DECK animals"));
}

}  // namespace
