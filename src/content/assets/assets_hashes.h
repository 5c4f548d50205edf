#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "framework/core/command_queue.h"
#include "product/brisko.h"

namespace Brisko {

/// The text that changes whenever an asset of its category does: as it was stored, and as the host gives it now.
struct HashAsset {
    std::string cachedHashValue;
    std::string onlineHashValue;
};

/// Knows which categories of assets are unchanged, so that their copies can be used without asking the host.
namespace AssetsHashesManager {

/// Only the first of a category counts; another is logged and gives false.
bool RegisterHashAsset(const std::string& assetsCategory, HashAsset hashAsset);
bool AreAssetsUpToDate(const std::string& assetsCategory);
std::map<std::string, std::string> GetHashesToSave();
/// A copy of this category may be stale: no hash is kept for it, so that the next run asks about each file.
void Withhold(const std::string& assetsCategory);

}  // namespace AssetsHashesManager

/// Reads both hashes of one category; one that cannot be had is empty. It never fails.
class DownloadAssetsHashesCommand final : public BaseCommand {
public:
    using Receiver = Callback<const std::string&, const HashAsset&>;

    DownloadAssetsHashesCommand(std::string currentHashToCheck, Receiver callback);

    bool IsValid() override { return !assetsCategoryHashURL.empty() && !cachedHashPath.empty(); }
    void Execute() override;

private:
    void ReportWhenBothAreIn();

    Receiver callback;
    std::string currentHashToCheck;
    std::filesystem::path cachedHashPath;
    std::string assetsCategoryHashURL;
    std::optional<std::string> cachedHash;
    std::optional<std::string> onlineHash;
};

/// Registers the hashes of all categories.
class GetAssetsHashesCommand final : public BaseCommand {
public:
    bool IsValid() override { return true; }
    void Execute() override;

private:
    ParallelCommandQueue parallelCommandQueue{16};
};

/// Stores the hashes of the categories that have been brought up to date.
class SaveAssetsHashesCommand final : public BaseCommand {
public:
    bool IsValid() override { return true; }
    void Execute() override;
};

}  // namespace Brisko
