#pragma once

#include "content/decks/game_data.h"
#include "framework/core/command_queue.h"
#include "framework/core/game_components.h"

namespace Brisko {

/// Fetches the pictures and sounds of the events. A failure counts only while there is no connection.
class PackagesDataLoadingManager final : public Object {
public:
    explicit PackagesDataLoadingManager(const Ref<GameComponents>& gameComponents)
        : gameData(gameComponents->Get<GameData>()) {}

    void LoadData();

    Callback<> onComplete;
    Callback<> onFail;

private:
    void OnLoadingFail();
    void OnLoadingComplete() const { onComplete(); }

    Ref<GameData> gameData;
    std::shared_ptr<CommandQueue> queue = std::make_shared<CommandQueue>();
};

/// The step of start-up for that. It always ends in success, though its failure listeners may hear of a failure first.
class LoadPackagesDataCommand final : public BaseCommand {
public:
    explicit LoadPackagesDataCommand(const Ref<GameComponents>& gameComponents);

    bool IsValid() override { return true; }
    void Execute() override { manager.LoadData(); }

private:
    PackagesDataLoadingManager manager;
};

}  // namespace Brisko
