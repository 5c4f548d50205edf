#pragma once

#include <set>

#include "content/decks/game_data.h"
#include "content/remote/deck_config.h"
#include "framework/core/coroutine_command_queue.h"
#include "framework/core/game_components.h"

namespace Brisko {

class DownloadDeckDataCommand;
class LoadCustomDeckDataFromDiskCommand;
class LoadDeckDataFromDiskCommand;

/// Brings every deck of the deck list to its current version and into `GameData`: from its folder, from the package
/// that ships with the game, or from the content host. A deck that cannot be had is given up for this run.
class DeckDataLoadingManager final : public Object {
public:
    static constexpr const char* CONTENT_LIST_FILENAME = "versions";

    explicit DeckDataLoadingManager(Ref<GameComponents> gameComponents);

    /// Takes on the entries that no earlier call has handled.
    void LoadDeckData();

    CallbackList<float> onLoadingProgress;
    CallbackList<> onComplete;

private:
    using Entry = std::shared_ptr<DeckConfig>;

    void Schedule(const Entry& entry, const BuildInDecksConfig& packaged);
    std::shared_ptr<DeckData> DeckFor(const Entry& entry) const;
    void QueueDiskLoad(const Entry& entry);
    /// A deck without an address is treated as a failed download.
    void QueueDownload(const Entry& entry, bool fromPackage);
    /// After a failed download: the installed copy, if any, serves with its stored version until a later launch
    /// fetches the new one.
    void KeepInstalledCopy(const Entry& entry);

    void OnDownloadingSuccess(DownloadDeckDataCommand& download);
    void OnDownloadingFailed(const DownloadDeckDataCommand& download);
    // The disk queue reads decks of two kinds, so each load is heard by the handlers of its own kind.
    void OnDiskLoadingSuccess(const LoadDeckDataFromDiskCommand& load);
    void OnDiskLoadingFailed(const LoadDeckDataFromDiskCommand& load);
    void OnCustomDeckRead(const LoadCustomDeckDataFromDiskCommand& load);
    void Retry();

    void CountDeck();
    void CheckFinish();

    Ref<GameComponents> gameComponents;
    Ref<GameData> gameData;
    std::shared_ptr<CoroutineCommandQueue> diskLoadingQueue;
    std::shared_ptr<ParallelCommandQueue> remoteLoadingQueue;
    // All by deck id.
    std::set<std::string> decksLoadedThisSession;
    std::set<std::string> decksDownloadedThisSession;
    std::set<std::string> decksKeptThisSession;  // whose download failed, so that the installed copy was kept
    int decksToLoad = 0;
    int decksLoaded = 0;
    bool loadStarted = false;
};

/// The step of start-up that runs the manager once.
class LoadDeckDataCommand final : public BaseCommand {
public:
    LoadDeckDataCommand(Ref<GameComponents> gameComponents, std::shared_ptr<DeckDataLoadingManager> manager)
        : gameComponents(std::move(gameComponents)), manager(std::move(manager)) {}

    bool IsValid() override { return true; }
    void Execute() override;

private:
    void OnComplete();

    Ref<GameComponents> gameComponents;
    std::shared_ptr<DeckDataLoadingManager> manager;
};

}  // namespace Brisko
