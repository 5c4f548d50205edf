#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "product/components_provider.h"

namespace Norvane {
class EngineLogToFile;
class EventDispatcher;
class IDataStore;
class PopupFactory;
class PopupManager;
class StateMachine;
}  // namespace Norvane

namespace Brisko {
class BuiltinFontLookup;
}

namespace AppTemplateMini {

class SimpleViewManager;

/// The start scene's first component: it makes the registry, registers the basic services and the scene's popups and
/// views, builds the application flow and has it ticked. On its first frame it initialises what asks for it and enters
/// the flow; afterwards it relays focus, pause, quit and low memory to the store, the file log and the event bus.
class Bootstrap final : public Component {
public:
    enum class ApplicationType { SINGLE_SCENE = 0, MULTI_SCENE = 1 };

    ApplicationType applicationType = ApplicationType::SINGLE_SCENE;
    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    std::shared_ptr<Brisko::BuiltinFontLookup> fontLookup;
    Ref<PopupFactory> popupFactory;
    Ref<PopupManager> popupManager;
    Ref<SimpleViewManager> viewManager;

    /// Both memory flags follow from the device's memory, in megabytes.
    static void ApplyMemoryFlags(int systemMemory);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFocus(bool hasFocus) override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnLowMemory() override;

    void ApplyDeviceSettings();
    void SaveState();

    std::shared_ptr<StateMachine> applicationFlow;
    std::shared_ptr<GameComponents> gameComponents;
    Ref<EngineLogToFile> logger;
    Ref<IDataStore> dataStore;
    Ref<EventDispatcher> eventDispatcher;
};

/// Prepares a scene before the flow is entered; it reports with `Finish`.
class SceneInitializer : public Component {
public:
    virtual void StartInitialization() = 0;
    virtual void Finish() { onFinish(); }

    CallbackList<float> onProgress;
    CallbackList<> onFinish;
};

/// Builds the same registry and flow as `Bootstrap` from any scene, and enters the flow at a named state, after the
/// scene's own initializer if the object has one. It lets a developer start the game in the middle.
class SceneStateMachineStarter final : public Component {
public:
    Ref<ComponentsProvider> componentProvider = ComponentsProvider::Shared();
    Bootstrap::ApplicationType applicationType = Bootstrap::ApplicationType::MULTI_SCENE;
    std::string stateName;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void EnterFlow();

    std::shared_ptr<StateMachine> applicationFlow;
    std::string sceneName;
};

/// The flow of `MULTI_SCENE`. The template's sample game stands above the application's own code, so the scene that
/// runs it offers its flow here; without one, that type cannot start.
namespace MultiSceneFlow {

inline constexpr const char* REGISTRY_NAME = "MultiSceneApplicationFlow";
using Builder = std::function<std::shared_ptr<StateMachine>()>;

void Offer(Builder builder);
/// Throws the not-supported error when nothing was offered.
std::shared_ptr<StateMachine> Build();

}  // namespace MultiSceneFlow

/// Which flow runs, for components that care.
class SessionData final : public Object {
public:
    Bootstrap::ApplicationType applicationType = Bootstrap::ApplicationType::SINGLE_SCENE;
};

/// Registers the services that every flow needs, each only when none of its type is there yet.
namespace BasicComponentsInitializer {

void Initialize(GameComponents& gameComponents);
/// Throws the invalid-argument error, naming the setting, when the store's secret or table or the meeting's address is
/// malformed.
void CheckSettings();

}  // namespace BasicComponentsInitializer

/// Offers the listed components of its scene as services while it exists. A type that someone registered first stays
/// theirs.
class GameComponentRegisterer final : public Component {
public:
    Ref<ComponentsProvider> componentProvider = ComponentsProvider::Shared();
    std::vector<Ref<Component>> components;

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::vector<Ref<Component>> assignedComponents;
};

}  // namespace AppTemplateMini
