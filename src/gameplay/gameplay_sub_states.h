#pragma once

#include <memory>
#include <string>

#include "framework/animation/action_holder.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"
#include "framework/core/game_components.h"
#include "framework/core/state_machine.h"

namespace Norvane {
class SoundManager;
}

namespace Brisko {

using namespace Norvane;

class CardTextData;
class DeckData;
class DeviceOrientationProxy;
class GameplayPasswordProvider;
class GameplayPasswordResult;
class GameplayRecorder;
class GameplaySessionResult;
class LocalizationStrings;

/// A state whose listeners and timers can stop while it stays current, so that nothing answers once the player has
/// begun to leave.
class ICleanableState {
public:
    virtual ~ICleanableState() = default;
    virtual void Clean() = 0;
};

/// Every state of a round's own machine. It keeps track of what it listens to, so that leaving, cleaning or dying
/// always unsubscribes.
class GameplaySubState : public State {
public:
    GameplaySubState(StateMachine& machine, std::string name, Ref<GameComponents> gameComponents);

    /// Whether losing the focus in this state ends the round.
    virtual bool CanCloseOnLostFocus() const = 0;

protected:
    /// Held until the state is left or quieted, whichever comes first.
    void Listen(const std::string& eventName, EventListener listener) {
        subscriptions.Listen(eventName, std::move(listener));
    }
    /// The state stays current but hears and answers nothing more, until it is entered again.
    void Quiet();
    /// The round is being left: nothing more to hear.
    void OnLeaveRound() { Quiet(); }
    /// Also once it has been cleaned, it stays current but answers nothing.
    bool IsLive() const { return IsActive() && !cleaned; }
    void OnEnter() override;
    /// Every listener goes, whatever the state is, before `OnLeave`.
    void OnExit() final;
    /// What else a state stops when it is left, such as its timers.
    virtual void OnLeave() {}

    Ref<GameComponents> gameComponents;
    Ref<IEventDispatcher> eventDispatcher;
    bool cleaned = false;

private:
    EventSubscriptions subscriptions;
};

/// A state in which the round's clock may run out.
class GameplayTimedState : public GameplaySubState, public ICleanableState {
public:
    using GameplaySubState::GameplaySubState;

    bool CanCloseOnLostFocus() const override { return true; }
    void Clean() override;

    Ref<Transition> onTimeOff;

protected:
    void OnEnter() override;

private:
    void OnTimeEnd();
};

/// Puts up the card that asks for the phone on the forehead.
class GameplayStartLevelState final : public GameplaySubState {
public:
    GameplayStartLevelState(StateMachine& machine, Ref<GameComponents> gameComponents);
    bool CanCloseOnLostFocus() const override { return true; }
    Ref<Transition> onLevelStarted;

protected:
    void OnEnter() override;
};

/// A state that holds the round on a screen of its own before the level: leaving the round drops its listeners, and the
/// restart that the screen asks for when it is done starts the level.
class GameplayScreenState : public GameplaySubState {
public:
    using GameplaySubState::GameplaySubState;
    bool CanCloseOnLostFocus() const override { return false; }
    Ref<Transition> onStartLevel;

protected:
    /// Listens for leaving and restarting, then raises the event that puts the screen up.
    void ShowScreen(const char* screenEvent);

private:
    void OnRestartLevel();
};

/// Offers the camera before a round that could be filmed; any answer goes on at the next restart.
class GameplayAskCameraPermissionsState final : public GameplayScreenState {
public:
    GameplayAskCameraPermissionsState(StateMachine& machine, Ref<GameComponents> gameComponents);

protected:
    void OnEnter() override;
};

/// Asks for the player's name before a photo-event round, when the round can be filmed.
class GameplayJarnickState final : public GameplayScreenState {
public:
    GameplayJarnickState(StateMachine& machine, Ref<GameComponents> gameComponents);
    /// Set when the round begins in this state.
    bool showsInitialCardWhenSkipped = false;

protected:
    void OnEnter() override;
};

/// Waits for the phone to rest on the forehead.
class GameplaySetPositionState final : public GameplayTimedState {
public:
    GameplaySetPositionState(StateMachine& machine, std::string name, Ref<GameComponents> gameComponents);
    bool CanCloseOnLostFocus() const override { return false; }
    Ref<Transition> onPositionSet;

protected:
    void OnEnter() override;
    void OnUpdate() override;

private:
    Ref<DeviceOrientationProxy> orientation;
};

/// Shows "get ready", then counts three, two, one and starts the clock.
class GameplayCountdownState final : public GameplaySubState, public ICleanableState {
public:
    GameplayCountdownState(StateMachine& machine, Ref<GameComponents> gameComponents);
    bool CanCloseOnLostFocus() const override { return true; }
    void Clean() override;
    Ref<Transition> onCountdownComplete;

protected:
    void OnEnter() override;
    void OnLeave() override { StopCountdown(); }

private:
    void OnStartCountdown();
    void CountStep();
    void StopCountdown();

    std::shared_ptr<BaseAction> countdownSequence;
    std::uint64_t sequenceToken = 0;
    int currentCount = 3;
};

/// Shows one card and turns the next tilt, once the phone has been on the forehead, into its answer.
class GameplayShowCardState final : public GameplayTimedState {
public:
    GameplayShowCardState(StateMachine& machine, Ref<GameComponents> gameComponents);
    Ref<Transition> onCardResolved;

    /// The card shown last; it lasts across restarts of the round.
    std::shared_ptr<GameplayPasswordResult> currentResult;

protected:
    void OnEnter() override;
    void OnLeave() override;
    void OnUpdate() override;

private:
    void Answer(bool correct);
    void OnSetCorrect() { Answer(true); }
    void OnSetPassed() { Answer(false); }

    Ref<DeviceOrientationProxy> orientation;
    std::shared_ptr<CardTextData> password;
    bool allowGuessing = false;
};

/// Holds the time's-up card before the results.
class GameplayTimesUpState final : public GameplaySubState, public ICleanableState {
public:
    static constexpr float HOLD_SECONDS = 3.5f;

    GameplayTimesUpState(StateMachine& machine, Ref<GameComponents> gameComponents);
    bool CanCloseOnLostFocus() const override { return false; }
    void Clean() override;
    Ref<Transition> onComplete;

protected:
    void OnEnter() override;
    void OnLeave() override { delayedCall.CancelAction(); }

private:
    void OnHold();

    ActionHolder delayedCall;
};

/// The results are up; a swipe plays again.
class GameplayShowResultsState final : public GameplaySubState, public ICleanableState {
public:
    GameplayShowResultsState(StateMachine& machine, Ref<GameComponents> gameComponents);
    bool CanCloseOnLostFocus() const override { return false; }
    void Clean() override;
    Ref<Transition> onRestartLevel;
    Ref<Transition> onGainPermission;

protected:
    void OnEnter() override;

private:
    void OnRestartLevel();
    void OnPermissionGranted();
};

/// A round's own machine, built anew for every round.
class GameplayStateStateMachine final : public StateMachine {
public:
    GameplayStateStateMachine(const Ref<GameComponents>& components, bool hasPermissions,
                              const std::shared_ptr<DeckData>& deck);

    /// Quiets the current state, if it can be quieted, without leaving it.
    void Clean();

    Ref<GameplayAskCameraPermissionsState> askForPermissionsState;
    Ref<GameplayStartLevelState> startLevelState;
    Ref<GameplaySetPositionState> initSetPositionState;
    Ref<GameplayCountdownState> countdownState;
    Ref<GameplayShowCardState> showCardState;
    Ref<GameplaySetPositionState> restorePositionState;
    Ref<GameplayShowResultsState> showResultState;
    Ref<GameplayTimesUpState> timeUpState;
    Ref<GameplayJarnickState> jarnickState;
    Ref<GameplaySubState> startingState;
};

}  // namespace Brisko
