/*
 * Sets up a small game for gameplay tests: a registry of components, a flow with a menu state and
 * a round state, and a record of dispatched events. Tests add decks, start a round from the menu,
 * tilt the device and then look at the recorded event names. Starting and tilting also step the
 * game, so their effects can show before the call returns.
 */
#include "gameplay_fixture.h"

#include <algorithm>

#include "content/remote/deck_config.h"
#include "engine/render/screen.h"
#include "engine/ui/input.h"
#include "scenes/gameplay/gameplay_view.h"
#include "scenes/sounds.h"

namespace Testing {

GameplayTest::GameplayTest(bool withScreens) {
    ComponentsProvider::Shared()->components = components;
    components->Register(dispatcher);
    components->Register(localData);
    components->Register(gameData);
    gameData->language = Language::ENGLISH;
    Spawn<ActionManager>();
    components->Register(withScreens ? Brisko::Scenes::PlaceSoundManager({}) : Spawn<SoundManager>());
    const auto ticker = Spawn<AppTemplateMini::StateMachineTicker>();
    components->Register(ticker);
    if (withScreens) {
        Screen::SetSize(720, 1280);
        screens = Brisko::Scenes::BuildGameplay();
        for (const auto& screen : screens) components->Register(screen);
        uiGameplay = components->Get<UIGameplay>();
        recorder = components->Get<GameplayRecorder>();
        orientation = components->Get<DeviceOrientationProxy>();
    } else {
        // Without screens, the gameplay view gets just a bare container for its cards, and the
        // recorder and the orientation source are spawned on their own.
        const auto root = SceneObject::Create("Gameplay");
        uiGameplay = root->Add<UIGameplay>();
        uiGameplay->cardContainer = SceneObject::Create("Cards", root);
        components->Register(uiGameplay);
        recorder = Spawn<GameplayRecorder>();
        components->Register(recorder);
        orientation = Spawn<DeviceOrientationProxy>();
        components->Register(orientation);
    }
    // The handler holds a plain pointer to this fixture and records from here on, so events
    // dispatched earlier in the constructor are missing from the list.
    dispatcher->onDispatch += Unowned([this](const Event& event) { events.push_back(event.Name()); });

    menu = flow->Add<State>("initmainmenu");
    round = flow->Add<GameplayState>(Ref<GameComponents>(components));
    round->onGoToMainMenu = round->AddTransition(menu);
    toRound = menu->AddTransition(round);
    flow->Enter("initmainmenu");
    ticker->Register(flow);
}

// The words {"cat", "dog"} become cards "c0" and "c1", in English only. Ids restart at "c0" for
// each deck. The caller gets what the game data returns for the deck.
std::shared_ptr<DeckData> GameplayTest::MakeDeck(const std::string& id, const std::vector<std::string>& words) {
    auto config = std::make_shared<DeckConfig>();
    config->deckId = id;
    auto deck = std::make_shared<DeckData>(config);
    auto english = std::make_shared<LocalizedDeckData>();
    english->language = "en";
    for (std::size_t i = 0; i < words.size(); ++i) {
        english->cards.push_back(std::make_shared<CardTextData>("c" + std::to_string(i), words[i]));
    }
    deck->localizedDeckData["en"] = english;
    return gameData->AddData(deck);
}

void GameplayTest::StartRound(const std::string& deckId) {
    // The state data must be stored before the transition, so that the round finds its deck id on
    // entering.
    flow->StoreValue(GameplayStateData::NAME, std::make_shared<GameplayStateData>(deckId, true));
    toRound->Perform();
    StepFrames();
}

void GameplayTest::Tilt(DeviceOrientation value) {
    Input::FeedOrientation(value);
    StepSeconds(0.2f);
}

// Hands the list over and leaves it empty, so a second call returns only what came in between.
std::vector<std::string> GameplayTest::TakeEvents() { return std::exchange(events, {}); }

// Looks only at events since the last TakeEvents, and removes none.
bool GameplayTest::Saw(const std::string& name) const { return std::ranges::count(events, name) > 0; }

}  // namespace Testing
