#include "content/remote/load_configs_command.h"

#include <algorithm>

#include "content/config/carousel_config.h"
#include "content/config/content_items_config.h"
#include "content/config/deck_extensions_config.h"
#include "content/config/event_config.h"
#include "content/config/welcome_event_config.h"
#include "content/decks/deck_data_loading_manager.h"
#include "content/decks/game_data.h"
#include "content/decks/version_list_commands.h"
#include "content/remote/deck_validator.h"
#include "content/remote/download_config_commands.h"
#include "content/remote/download_deck_list_command.h"
#include "content/remote/game_statics.h"
#include "content/remote/startup_popups.h"
#include "engine/base/log.h"
#include "product/ab_resources.h"
#include "product/brisko_local_data.h"
#include "product/firebase_performance_logger.h"

namespace Brisko {
namespace {

constexpr int parallelParts = 16;
constexpr int minVersionRetries = 3;
constexpr int minVersionRetryDelay = 1;  // seconds

// The parts by name; the names only key the loaded set and the log lines.
constexpr const char* minVersionPart = "MinVersion";
constexpr const char* deckListPart = "DeckList";
constexpr const char* contentListPart = "ContentList";

/// Two to four whole numbers joined by "."; nothing for any other text.
std::optional<std::vector<int>> ParseVersion(const std::string& text) {
    constexpr std::size_t fewestParts = 2;
    constexpr std::size_t mostParts = 4;
    const auto parts = Split(text, ".");
    if (parts.size() < fewestParts || parts.size() > mostParts) return std::nullopt;
    std::vector<int> numbers;
    for (const auto& part : parts) {
        const bool isNumber = !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
        const auto number = isNumber ? Culture::Invariant().ParseInt(std::string(part)) : std::nullopt;
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

/// Whether the game is older than the lowest version that the host still lets run. A missing part counts lower than
/// any present one, so 2.4 is below 2.4.0. A text that is no version lets the game run.
bool IsUpdateRequired(const std::string& minVersion, const std::string& appVersion) {
    const auto lowest = ParseVersion(minVersion);
    const auto own = ParseVersion(appVersion);
    if (!lowest || !own) {
        Log::Error("[Config] Can't compare the versions '{0}' and '{1}'; starting anyway.", minVersion, appVersion);
        return false;
    }
    return *lowest > *own;  // vectors compare part by part, and a prefix is the smaller
}

template <class Config>
void Adopt(GameData& gameData, std::shared_ptr<Config> GameData::*field) {
    // The menu and the rounds read a config that could not be had as one without items.
    if (!(gameData.*field)) gameData.*field = std::make_shared<Config>();
}

}  // namespace

LoadConfigsCommand::LoadConfigsCommand(Ref<GameComponents> gameComponents)
    : gameComponents(std::move(gameComponents)), initCommands(parallelParts) {
    gameData = this->gameComponents->Get<GameData>();
    initCommands.onComplete += Bind(this, &LoadConfigsCommand::OnQueueComplete);
}

void LoadConfigsCommand::Execute() {
    initCommands.Clear();
    attempt.clear();

    Push(minVersionPart, std::make_shared<DownloadMinVersionCommand>(minVersionRetries, minVersionRetryDelay),
         Bind(this, &LoadConfigsCommand::OnMinVersionLoadSuccessful));
    Push(deckListPart, std::make_shared<DownloadDeckListCommand>(false, ""),
         Bind(this, &LoadConfigsCommand::OnDeckListLoaded));
    Push(contentListPart,
         std::make_shared<LoadVersionListFromDiskCommand>(DeckDataLoadingManager::CONTENT_LIST_FILENAME),
         Bind(this, &LoadConfigsCommand::OnContentListLoaded));
    const Ref<GameData> data = gameData;
    Push("ContentItemsConfig",
         std::make_shared<DownloadContentItemsConfigCommand>(GameStatics::GetContentItemsConfigUrl(), data));
    Push("EventConfig", std::make_shared<DownloadEventsConfigCommand>(GameStatics::GetEventConfigUrl(), data));
    Push("CarouselConfig", std::make_shared<DownloadCarouselConfigCommand>(GameStatics::GetCarouselConfigUrl(), data));
    Push("WelcomeEventConfig",
         std::make_shared<DownloadWelcomeEventConfigCommand>(GameStatics::GetWelcomeEventConfigUrl(), data));
    Push("DeckExtensionsConfig",
         std::make_shared<DownloadDeckExtensionsConfigCommand>(GameStatics::GetDeckExtensionsConfigUrl(), data));

    initCommands.StartProcessing();
    FirebasePerformanceLogger::Start(FirebasePerformanceLogger::CONFIGS_LOAD,
                                     gameComponents->Get<BriskoLocalData>()->IsFirstLaunch());
}

void LoadConfigsCommand::Push(const std::string& part, const CommandPtr& command, Callback<BaseCommand&> onLoaded) {
    if (loadedParts.contains(part)) return;
    // Subscribed before the queue listens, so that a part is counted before the queue can complete.
    if (onLoaded) {
        command->onSuccess += std::move(onLoaded);
    } else {
        command->onSuccess += Bind(this, [this, part](BaseCommand&) {
            MarkLoaded(part);
            IncreaseAndNotifyLoadingProgress();
        });
    }
    command->onFail += Bind(this, [this, part](BaseCommand& failed) {
        // What an abandoned attempt still reports has been answered by the popup of that attempt.
        const bool isCurrent =
            std::ranges::any_of(attempt, [&](const CommandPtr& own) { return own.get() == &failed; });
        if (isCurrent) return OnPartFailed(part);
        Log::Error("[Config] Failed to load " + part);
    });
    attempt.push_back(command);
    initCommands.PushCommand(command);
}

void LoadConfigsCommand::OnMinVersionLoadSuccessful(DownloadMinVersionCommand& command) {
    if (IsUpdateRequired(command.minVersion, DataValidator::GetAppVersion())) {
        initCommands.StopProcessing();
        if (std::exchange(updateDemanded, true)) return;
        StartupPopups::ShowForceUpdate(*gameComponents);
        return;
    }
    MarkLoaded(minVersionPart);
    IncreaseAndNotifyLoadingProgress();
    CheckPrivacyPolicy(command.gdprVersion);
}

void LoadConfigsCommand::CheckPrivacyPolicy(int version) {
    const auto localData = gameComponents->Get<BriskoLocalData>();
    const int stored = localData->GetGDPRVersion();
    if (stored == 0 && localData->IsFirstLaunch()) return localData->SaveGDPRVersion(version);
    if (stored >= version) return;

    initCommands.StopProcessing();
    awaitingPrivacyAnswer = true;
    StartupPopups::ShowPrivacyUpdate(*gameComponents, Bind(this, [this, version] {
        gameComponents->Get<BriskoLocalData>()->SaveGDPRVersion(version);
        awaitingPrivacyAnswer = false;
        initCommands.StartProcessing();
    }));
}

void LoadConfigsCommand::OnDeckListLoaded(DownloadDeckListCommand& command) {
    if (!loadedParts.contains(deckListPart)) gameComponents->Register(command.deckConfigList);
    MarkLoaded(deckListPart);
    IncreaseAndNotifyLoadingProgress();
}

void LoadConfigsCommand::OnContentListLoaded(LoadVersionListFromDiskCommand& command) {
    MarkLoaded(contentListPart);
    gameData->contentList = command.contentList;
    gameData->contentList->Init();
    IncreaseAndNotifyLoadingProgress();
}

void LoadConfigsCommand::OnPartFailed(const std::string& part) {
    Log::Error("[Config] Failed to load " + part);
    if (part == minVersionPart || part == deckListPart) {
        initCommands.StopProcessing();
        // Shown once the popup in front of it has closed; one stands for every failure of an attempt.
        StartupPopups::ShowNoInternet(*gameComponents, Bind(this, &LoadConfigsCommand::Retry));
        return;
    }
    IncreaseAndNotifyLoadingProgress();
}

void LoadConfigsCommand::MarkLoaded(const std::string& part) { loadedParts.insert(part); }

void LoadConfigsCommand::IncreaseAndNotifyLoadingProgress() {
    ++commandsDone;
    if (attempt.empty()) return;
    onProgress(std::clamp(static_cast<float>(commandsDone) / static_cast<float>(attempt.size()), 0.0f, 1.0f));
}

void LoadConfigsCommand::Retry() {
    initCommands.Clear();
    if (const auto marketing = gameComponents->TryGet<IMarketingService>()) {
        marketing->Clean();
        marketing->Init();
    }
    Execute();
}

void LoadConfigsCommand::OnQueueComplete() {
    // A stopped part has its popup up or waiting; its answer starts the queue again or retries.
    const bool isReady = loadedParts.contains(minVersionPart) && loadedParts.contains(deckListPart);
    if (updateDemanded || awaitingPrivacyAnswer || !isReady) return;
    Adopt(*gameData, &GameData::contentItemsConfig);
    Adopt(*gameData, &GameData::eventConfig);
    Adopt(*gameData, &GameData::carouselConfig);
    Adopt(*gameData, &GameData::welcomeEventConfig);
    Adopt(*gameData, &GameData::deckExtensionsConfig);
    NotifySuccess();
}

void LoadConfigsCommand::NotifySuccess() {
    FirebasePerformanceLogger::Instance().SetEnd(FirebasePerformanceLogger::CONFIGS_LOAD);
    BaseCommand::NotifySuccess();
}

}  // namespace Brisko
