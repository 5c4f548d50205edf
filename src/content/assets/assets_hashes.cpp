/*
 * Decides for each asset category whether its copies still match the host.
 * `GetAssetsHashesCommand` runs one `DownloadAssetsHashesCommand` per category, and each registers
 * a stored and an online hash in state shared through `RunLocal`. `SaveAssetsHashesCommand` later
 * writes the online hashes that differ. It has to run after the assets were fetched and stale
 * categories withheld, because a stored hash lets the next run take the copies as current.
 */
#include "content/assets/assets_hashes.h"

#include <set>

#include "content/remote/answer_bounds.h"
#include "content/remote/game_statics.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/net/http.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"

namespace Brisko {
namespace {

constexpr const char* hashFolder = "hashes";

// `withheld` is kept apart from `registered`, so a category can be withheld whether or not its
// hashes are in yet.
struct Hashes {
    std::map<std::string, HashAsset> registered;
    std::set<std::string> withheld;
};

std::filesystem::path StoredHashPath(const std::string& category) {
    return Application::PersistentDataPath() / hashFolder / category;
}

// A failed reply becomes an empty hash, which counts neither as a match nor as something to save.
std::string HashIn(const Http::Reply& reply) { return reply.IsOk() ? reply.Text() : ""; }

void StoreHash(const std::string& category, const std::string& hash) {
    try {
        Preferences::Save();  // a hash vouches for the cached files, so what is known of them goes first
        std::filesystem::create_directories(StoredHashPath(category).parent_path());
        WriteFileAtomically(StoredHashPath(category), hash);
        Log::Info("[Hash] Updated local hash for asset category: '{0}'", category);
    } catch (const std::exception& error) {
        Log::Error("[Hash] Failed to store the hash of asset category '{0}': {1}", category, error.what());
    }
}

}  // namespace

bool AssetsHashesManager::RegisterHashAsset(const std::string& assetsCategory, HashAsset hashAsset) {
    if (RunLocal<Hashes>().registered.emplace(assetsCategory, std::move(hashAsset)).second) return true;
    Log::Error("[Hash] Failed to register hash asset under key: '{0}'", assetsCategory);
    return false;
}

bool AssetsHashesManager::AreAssetsUpToDate(const std::string& assetsCategory) {
    const auto& registered = RunLocal<Hashes>().registered;
    const auto found = registered.find(assetsCategory);
    if (found == registered.end()) {
        Log::Error("[Hash] Asset category '{0}' was not found in registered hashes.", assetsCategory);
        return false;
    }
    const HashAsset& hash = found->second;
    // Two failed reads give two empty, equal hashes; the first test keeps them from passing as a
    // match.
    return !hash.cachedHashValue.empty() && hash.cachedHashValue == hash.onlineHashValue;
}

std::map<std::string, std::string> AssetsHashesManager::GetHashesToSave() {
    const Hashes& hashes = RunLocal<Hashes>();
    std::map<std::string, std::string> toSave;
    for (const auto& [category, hash] : hashes.registered) {
        // With "a1" stored and "b2" online, "b2" is saved. Nothing is saved when both are "a1",
        // when the host gave no hash, or when the category is withheld.
        if (AreAssetsUpToDate(category) || hash.onlineHashValue.empty() || hashes.withheld.contains(category)) continue;
        toSave.emplace(category, hash.onlineHashValue);
    }
    return toSave;
}

void AssetsHashesManager::Withhold(const std::string& assetsCategory) {
    // The entry stops `GetHashesToSave` from offering this category later in the run, and the
    // removal below drops a hash stored by an earlier run. Both are needed.
    RunLocal<Hashes>().withheld.insert(assetsCategory);
    std::error_code ignored;
    std::filesystem::remove(StoredHashPath(assetsCategory), ignored);
}

DownloadAssetsHashesCommand::DownloadAssetsHashesCommand(std::string currentHashToCheck, Receiver callback)
    : callback(std::move(callback)),
      currentHashToCheck(std::move(currentHashToCheck)),
      cachedHashPath(StoredHashPath(this->currentHashToCheck)),
      assetsCategoryHashURL(GameStatics::AssetsHashesUrl() + this->currentHashToCheck) {
    std::error_code ignored;
    std::filesystem::create_directories(cachedHashPath.parent_path(), ignored);
    // Until a hash has been stored on the device, the one packaged with the application stands in
    // for it.
    if (!std::filesystem::exists(cachedHashPath, ignored)) {
        cachedHashPath = Application::PackagedAssetsPath() / hashFolder / this->currentHashToCheck;
    }
    Log::Info("[Hash] Found local version of hash file at: '{0}'", cachedHashPath.string());
}

void DownloadAssetsHashesCommand::Execute() {
    InFlight::Hold(*this);
    const auto read = [this](Http::Request request, std::optional<std::string>& hash) {
        hash.reset();
        // `hash` refers to a member of this command, not to a local of `Execute`, so the reply can
        // still fill it after `Execute` has returned.
        Http::Send(std::move(request), Bind(this, [this, &hash](Http::Reply& reply) {
                       hash = HashIn(reply);
                       ReportWhenBothAreIn();
                   }));
    };
    Http::Request copy = Http::LocalFile(cachedHashPath);
    copy.maxBodyBytes = AnswerBounds::hash;
    read(std::move(copy), cachedHash);
    read({.url = assetsCategoryHashURL, .maxBodyBytes = AnswerBounds::hash}, onlineHash);
}

void DownloadAssetsHashesCommand::ReportWhenBothAreIn() {
    // The replies may come in either order, and the second one gets past this test. An empty
    // optional means no reply yet; one that holds an empty string means a failed reply, which
    // counts as in.
    if (!cachedHash || !onlineHash) return;
    callback(currentHashToCheck, {*cachedHash, *onlineHash});
    NotifySuccess();
}

void GetAssetsHashesCommand::Execute() {
    Log::Info("[Hash] Requesting hashes for assets");
    for (const std::string& category : GameStatics::GetAllAssetsCategoryNames()) {
        parallelCommandQueue.PushCommand(
            std::make_shared<DownloadAssetsHashesCommand>(category, Unowned(&AssetsHashesManager::RegisterHashAsset)));
    }
    // Set before the start, so that the end of the queue is reported however soon it comes.
    parallelCommandQueue.onComplete = Bind(this, [this] {
        Log::Info("[Hash] All hashes collected");
        NotifySuccess();
    });
    parallelCommandQueue.StartProcessing();
}

void SaveAssetsHashesCommand::Execute() {
    const auto hashes = AssetsHashesManager::GetHashesToSave();
    if (hashes.empty()) Log::Info("[Hash] All assets hashes are up to date");
    for (const auto& [category, hash] : hashes) StoreHash(category, hash);
    // Reached also when there was nothing to save or a hash could not be written: neither fails
    // the command.
    NotifySuccess();
}

}  // namespace Brisko
