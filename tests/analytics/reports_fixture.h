/*
 * Gives reporting tests a registry filled with services and a reader for the JSON lines that the
 * clients write. The constructor and RelaunchKeepingSettings both go through Register, which makes
 * new services over the one store, so stored values outlive a relaunch.
 */
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/swrve_manager.h"
#include "content/decks/game_data.h"
#include "content/remote/deck_config.h"
#include "engine/storage/json.h"
#include "framework/core/event_dispatcher.h"
#include "framework/data/ram_data_store.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "support/world_test.h"

namespace Testing {

using namespace Brisko;

/// One line of a reporting client's file.
struct Report {
    std::string event;
    Engine::Json payload;
};

/// The services that the reporting code takes from the registry, and the files that its clients write.
class ReportsTest : public WorldTest {
protected:
    ReportsTest() { Register(); }

    // Replaces each service but the store. Decks made before a relaunch went into the old
    // GameData, so a test that needs them afterwards has to make them again.
    void Register() {
        components = std::make_shared<GameComponents>();
        dispatcher = std::make_shared<EventDispatcher>("app");
        localData = std::make_shared<BriskoLocalData>(store);
        gameData = std::make_shared<GameData>();
        gameData->language = Language::ENGLISH;
        ComponentsProvider::Shared()->components = components;
        components->Register(dispatcher);
        components->Register(localData);
        components->Register(store);
        components->Register(gameData);
    }

    /// Another run on the same data folder and stored settings.
    void RelaunchKeepingSettings() {
        Relaunch();
        Register();
    }

    /// Every line of "reports/NAME.jsonl" since the last call.
    std::vector<Report> TakeReports(const std::string& client = "marketing") {
        std::vector<Report> reports;
        const auto path = dataFolder.Path() / "reports" / (client + ".jsonl");
        // A client that has written nothing yet has no file; that gives an empty list, not a
        // failure.
        if (!std::filesystem::exists(path)) return reports;
        std::ifstream file(path);
        std::size_t index = 0;
        for (std::string line; std::getline(file, line); ++index) {
            // The file is read from its start each time and lines handed out before are skipped:
            // after a call that saw three lines, the next begins at index 3. A client asked for
            // the first time begins at 0.
            if (index < taken[client]) continue;
            const auto json = Engine::ParseJson(line);
            // A line must have an event, or at() throws; a missing payload becomes an empty
            // object.
            reports.push_back({json.at("event").get<std::string>(), json.value("payload", Engine::Json::object())});
        }
        taken[client] = index;
        return reports;
    }

    std::shared_ptr<DeckData> MakeDeck(const std::string& id, const std::string& shortId,
                                       const std::vector<std::string>& words = {"Cat", "Dog"}) {
        auto config = std::make_shared<DeckConfig>();
        config->deckId = id;
        auto deck = std::make_shared<DeckData>(config);
        deck->shortDeckId = shortId;
        auto english = std::make_shared<LocalizedDeckData>();
        english->language = "en";
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Card ids follow the order of the words: c0 for the first, c1 for the second.
            english->cards.push_back(std::make_shared<CardTextData>("c" + std::to_string(i), words[i]));
        }
        deck->localizedDeckData["en"] = english;
        // Hands back what AddData returns, so tests work with the deck as the game data gives it.
        return gameData->AddData(deck);
    }

    std::shared_ptr<RAMDataStore> store = std::make_shared<RAMDataStore>();
    std::shared_ptr<GameComponents> components;
    std::shared_ptr<EventDispatcher> dispatcher;
    std::shared_ptr<BriskoLocalData> localData;
    std::shared_ptr<GameData> gameData;

private:
    // Lines already handed out, by client. A relaunch leaves the counts alone, because the files
    // stay in the same data folder.
    std::map<std::string, std::size_t> taken;
};

}  // namespace Testing
