#pragma once

#include "content/remote/cache_data_remote_command.h"

namespace Brisko {

class CarouselConfig;
class ContentItemsConfig;
class DeckExtensionsConfig;
class EventConfig;
class GameData;
class WelcomeEventConfig;

/// A cached download of a JSON text, which the host may serve percent-encoded.
class DownloadJsonCommand : public CacheDataRemoteCommand {
protected:
    using CacheDataRemoteCommand::CacheDataRemoteCommand;

    /// Decodes the answer, and keeps it as the text to cache.
    const std::string& TakeAnswer();
    std::string GetDataToCache() override { return jsonData; }

private:
    std::string jsonData;
};

/// Fetches one of the five configs and puts it into `GameData`.
template <class Config>
class DownloadConfigCommand final : public DownloadJsonCommand {
public:
    DownloadConfigCommand(std::string url, Ref<GameData> gameData);

    /// Waits a moment first, so that start-up's requests do not all leave at once.
    void Execute() override;

private:
    void ProcessData() override;
    void ProcessCachedData(const std::string& data) override;

    Ref<GameData> gameData;
};

using DownloadContentItemsConfigCommand = DownloadConfigCommand<ContentItemsConfig>;
using DownloadEventsConfigCommand = DownloadConfigCommand<EventConfig>;
using DownloadCarouselConfigCommand = DownloadConfigCommand<CarouselConfig>;
using DownloadWelcomeEventConfigCommand = DownloadConfigCommand<WelcomeEventConfig>;
using DownloadDeckExtensionsConfigCommand = DownloadConfigCommand<DeckExtensionsConfig>;

/// Fetches the lowest version of the game that may still run, and the version of the privacy policy.
class DownloadMinVersionCommand final : public DownloadJsonCommand {
public:
    DownloadMinVersionCommand(int retryCount, int retryDelay);

    std::string ToString() const override { return "DownloadMinVersionCommand"; }

    std::string minVersion;
    int gdprVersion = 0;

private:
    void ProcessData() override;
    void ProcessCachedData(const std::string& data) override;
    /// False when the text holds no version.
    bool DeserializeData(const std::string& jsonString);
};

}  // namespace Brisko
