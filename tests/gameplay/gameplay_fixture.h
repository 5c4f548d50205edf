#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/decks/deck_data.h"
#include "content/decks/game_data.h"
#include "framework/animation/action_manager.h"
#include "framework/core/event_dispatcher.h"
#include "framework/data/ram_data_store.h"
#include "framework/ui/sound/sound_manager.h"
#include "gameplay/device_orientation_proxy.h"
#include "gameplay/gameplay_recorder.h"
#include "gameplay/gameplay_records.h"
#include "gameplay/gameplay_state.h"
#include "gameplay/ui_gameplay.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/state_machine_ticker.h"
#include "support/world_test.h"

namespace Testing {

using namespace Brisko;

/// The services a round takes from the registry, a deck of animals, and the round's flow with the menu beside it.
class GameplayTest : public WorldTest {
protected:
    /// With `withScreens`, the round's real layer from the game's template.
    explicit GameplayTest(bool withScreens = false);

    std::shared_ptr<DeckData> MakeDeck(const std::string& id, const std::vector<std::string>& words);
    /// Hands the deck over and enters the round.
    void StartRound(const std::string& deckId);
    /// The tilt, held long enough to count.
    void Tilt(DeviceOrientation orientation);
    /// Every event name since the last call.
    std::vector<std::string> TakeEvents();
    bool Saw(const std::string& name) const;

    std::shared_ptr<GameComponents> components = std::make_shared<GameComponents>();
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>("app");
    std::shared_ptr<RAMDataStore> store = std::make_shared<RAMDataStore>();
    std::shared_ptr<BriskoLocalData> localData = std::make_shared<BriskoLocalData>(store);
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
    std::shared_ptr<StateMachine> flow = std::make_shared<StateMachine>();
    Ref<GameplayState> round;
    Ref<State> menu;
    Ref<Transition> toRound;
    Ref<UIGameplay> uiGameplay;
    Ref<GameplayRecorder> recorder;
    Ref<DeviceOrientationProxy> orientation;
    std::vector<std::string> events;
    std::vector<Ref<Component>> screens;
};

}  // namespace Testing
