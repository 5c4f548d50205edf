#pragma once

#include <memory>

#include "framework/core/command_queue.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/game_components.h"
#include "framework/core/state_machine.h"

namespace Brisko {

class BriskoLocalData;
class FirebaseInitializer;
class GameData;
class LocalizationStrings;
class SwrveManager;
class UIInitLoader;

using namespace Norvane;

/// The first-launch screen: it waits for Play, which records the privacy choices, and then lets loading begin.
class FirstLaunchState final : public State {
public:
    static constexpr const char* NAME = "firstLaunch";

    FirstLaunchState(StateMachine& machine, Ref<GameComponents> components);

    Ref<Transition> onPlay;

private:
    void OnEnter() override;
    void OnExit() override;
    void OnPlayClicked();

    Ref<GameComponents> components;
    Ref<IEventDispatcher> eventDispatcher;
    Ref<UIInitLoader> uiInitLoader;
};

/// Loading, on every launch: it starts the reporting services, makes the content root and runs the commands that load
/// the configs, the hashes, the decks and the assets one step after another, reporting how far they have come.
class InitState final : public State {
public:
    static constexpr const char* NAME = "start";
    static constexpr const char* INIT_COMMANDS_TRACE = "init_commands_processing";

    InitState(StateMachine& machine, std::string stateName, Ref<GameComponents> gameComponents);

    /// The configs count for a tenth; the first fifth of deck loading shows nothing, and the rest stops at 0.85, as
    /// the menu's layout fills the circle from there.
    float loadingProgress() const;

    Ref<Transition> onInitComplete;

    static constexpr float preInitProgressTotal = 0.1f;
    float configLoadingProgress = 0;
    float deckLoadingProgress = 0;

private:
    void OnEnter() override;
    void OnExit() override;
    void StartAttribution();
    void QueueCommands();
    void OnConfigProgress(float progress);
    void OnDeckProgress(float progress);
    void NotifyProgress();
    void CompleteInit();

    Ref<GameComponents> gameComponents;
    Ref<BriskoLocalData> localData;
    Ref<IEventDispatcher> eventDispatcher;
    Ref<LocalizationStrings> localizationStrings;
    Ref<SwrveManager> swrveManager;
    Ref<FirebaseInitializer> firebaseInitializer;
    Ref<GameData> gameData;
    std::shared_ptr<CommandQueue> initCommands = std::make_shared<CommandQueue>();
};

}  // namespace Brisko
