#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "framework/core/event_subscriptions.h"
#include "product/components_provider.h"

namespace Engine {
class Button;
}

namespace Norvane {
class Event;
class IEventDispatcher;
}  // namespace Norvane

namespace Brisko {

class BriskoLocalData;
class DeckData;
class GameplayEvent;

/// Asks for every permission that recording and saving a round take and are not granted yet, and logs the answers.
class GenericDebugButton final : public Component {
public:
    void OnPermissionsTest();
    void OnPermissionGranted(const std::string& name);
    void OnPermissionDenied(const std::string& name);
    void OnPermissionDeniedAndDontAskAgain(const std::string& name);
};

/// The base of the buttons that only mean something while a round runs: they take the round's deck from
/// "START_COUNTDOWN", and are interactable until the round's clock ends or it is left.
class RoundDebugButton : public Component {
public:
    Ref<ComponentsProvider> componentProvider = ComponentsProvider::Shared();

protected:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<IEventDispatcher> _eventDispatcher;
    EventSubscriptions _subscriptions;
    Ref<Button> _button;
    std::shared_ptr<DeckData> _deckData;

private:
    void OnStartCountdown(GameplayEvent& round);
    void OnRoundOver(Event& event);
};

/// Asks the round's card order to start over, which it declines on purpose; the log shows the deck.
class ResetDeckCardIndexDebugButton final : public RoundDebugButton {
public:
    void ResetDeckCurrentIndex();
};

/// Logs the round's cards in the order they come, with the time each was last seen.
class ShowDeckSortDebugButton final : public RoundDebugButton {
public:
    void ShowCurrentDeckSorting();

protected:
    void OnCreate() override;

private:
    Ref<BriskoLocalData> _localData;
};

/// Sends one handled and one unhandled error to the crash client, to see that both arrive.
class FirebaseDebugButton final : public Component {
public:
    void OnCrashlyticsTest();
};

}  // namespace Brisko
