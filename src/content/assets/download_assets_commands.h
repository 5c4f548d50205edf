#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/command_queue.h"
#include "product/brisko.h"

namespace Engine {
class AudioClip;
}

namespace Brisko {

class AnimatedTexture;
class CarouselConfigItem;
class ContentItemsConfigItem;
class EventConfigItem;
class GameData;

/// Fetches the pictures and sounds that a config item names and attaches them to it. That happens once a run for each
/// item: a later command for the same item waits for the first, or succeeds at once.
class BaseDownloadAssetsCommand : public BaseCommand {
public:
    /// Items are told apart as objects, since copies of one item share its name.
    using ItemKey = std::shared_ptr<const void>;

    /// Whether the item's fetch has started.
    static bool IsAssetExecuted(const ItemKey& item);

protected:
    /// `url` is the folder that the item's addresses are relative to.
    BaseDownloadAssetsCommand(std::string url, std::string cacheDirectory);

    void ExecuteSingleConfig(const ItemKey& item);
    /// Runs the commands of several items side by side.
    void ExecuteAll(const std::vector<CommandPtr>& commands);
    /// Pushes the fetches of the item into `commandQueue`.
    virtual void DownloadAssets() = 0;

    /// These skip an empty address. A destination is a field of the item.
    void Fetch(const std::string& address, std::shared_ptr<AnimatedTexture>& destination);
    void Fetch(const std::string& address, std::shared_ptr<AudioClip>& destination);
    void FetchImage(const std::string& address, Callback<std::shared_ptr<AnimatedTexture>> receiver);

    const std::string url;
    std::shared_ptr<ParallelCommandQueue> commandQueue;

private:
    void OnAssetsLoaded(const ItemKey& item);
    /// Offline a failed fetch fails the command; online it is ignored.
    void OnLoadFailed(const ItemKey& item);

    const std::string cacheDirectory;
    bool areAssetsUpToDate = false;
};

/// The media of one item of the menu, or of all that are active now.
class DownloadContentItemsAssetsCommand final : public BaseDownloadAssetsCommand {
public:
    DownloadContentItemsAssetsCommand(std::string url, Ref<GameData> gameData);
    DownloadContentItemsAssetsCommand(std::string url, std::shared_ptr<ContentItemsConfigItem> configItem);

    bool IsValid() override;
    void Execute() override;
    void ExecuteConfigList(const std::vector<std::shared_ptr<ContentItemsConfigItem>>& items);

private:
    void DownloadAssets() override;

    Ref<GameData> gameData;
    std::shared_ptr<ContentItemsConfigItem> configItem;
};

/// The media of one event, or of all that are active now.
class DownloadEventAssetsCommand final : public BaseDownloadAssetsCommand {
public:
    DownloadEventAssetsCommand(std::string url, Ref<GameData> gameData);
    DownloadEventAssetsCommand(std::string url, std::shared_ptr<EventConfigItem> configItem);

    bool IsValid() override { return configItem || gameData; }
    void Execute() override;
    void ExecuteConfigList(const std::vector<std::shared_ptr<EventConfigItem>>& items);

private:
    void DownloadAssets() override;

    Ref<GameData> gameData;
    std::shared_ptr<EventConfigItem> configItem;
};

/// The media of one carousel card; an inactive card succeeds without any.
class DownloadCarouselAssetsCommand final : public BaseDownloadAssetsCommand {
public:
    DownloadCarouselAssetsCommand(std::string url, std::shared_ptr<CarouselConfigItem> details, Ref<GameData> gameData);

    bool IsValid() override { return details && gameData && !url.empty(); }
    void Execute() override;
    void NotifySuccess() override;

    const std::shared_ptr<CarouselConfigItem> details;

private:
    void DownloadAssets() override;

    Ref<GameData> gameData;
};

}  // namespace Brisko
