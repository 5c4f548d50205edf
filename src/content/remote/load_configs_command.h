#pragma once

#include <set>

#include "framework/core/command_queue.h"
#include "framework/core/game_components.h"
#include "product/brisko.h"

namespace Brisko {

class DownloadDeckListCommand;
class DownloadMinVersionCommand;
class GameData;
class LoadVersionListFromDiskCommand;

/// The first step of start-up: loads the minimum version, the deck list, the installed versions and the five configs
/// side by side. It holds start-up behind a popup while the game is too old, the privacy policy is new, or one of the
/// first two cannot be had; any other failure is only logged.
class LoadConfigsCommand final : public BaseCommand {
public:
    explicit LoadConfigsCommand(Ref<GameComponents> gameComponents);

    bool IsValid() override { return true; }
    void Execute() override;
    void NotifySuccess() override;

    /// From 0 to 1.
    CallbackList<float> onProgress;

private:
    /// Starts the part with this attempt, unless an earlier one has loaded it.
    void Push(const std::string& part, const CommandPtr& command, Callback<BaseCommand&> onLoaded = {});
    void OnMinVersionLoadSuccessful(DownloadMinVersionCommand& command);
    void OnDeckListLoaded(DownloadDeckListCommand& command);
    void OnContentListLoaded(LoadVersionListFromDiskCommand& command);
    void OnPartFailed(const std::string& part);
    void MarkLoaded(const std::string& part);
    void IncreaseAndNotifyLoadingProgress();
    void CheckPrivacyPolicy(int version);
    void Retry();
    void OnQueueComplete();

    Ref<GameComponents> gameComponents;
    Ref<GameData> gameData;
    ParallelCommandQueue initCommands{16};
    std::vector<CommandPtr> attempt;
    std::set<std::string> loadedParts;
    int commandsDone = 0;  // over all attempts
    bool updateDemanded = false;
    bool awaitingPrivacyAnswer = false;
};

}  // namespace Brisko
