#pragma once

#include <filesystem>

#include "content/remote/remote_commad.h"

namespace Norvane {
class GameComponents;
}

namespace Brisko {

/// Downloads a text and keeps an encrypted copy, which serves for as long as the host says that the text is unchanged
/// or cannot be reached. A copy that turns out to be unusable is deleted and downloaded afresh.
class CacheDataRemoteCommand : public RemoteCommad {
public:
    CacheDataRemoteCommand(const std::string& fileName, int retryCount, int retryDelay);

    void Execute() override;

    /// Whether the file is there and holds the text of this address.
    bool IsCached() const;
    bool IsEncrypted() const;

protected:
    /// Caches and reports success; a subclass calls it once it has parsed the answer.
    void ProcessData() override;
    virtual void OnHeadReceived();
    /// Parses the copy; throws when it is of no use.
    virtual void ProcessCachedData(const std::string& data) = 0;
    virtual std::string GetDataToCache() = 0;

    /// Asks again for an answer that held nothing; after a few such answers it fails.
    void StartOver();
    void DeleteCachedData();
    /// Serves the copy; one that is of no use is deleted and the text downloaded afresh.
    void LoadCachedData();

private:
    void SaveCachedData(const std::string& data);
    std::string EncryptedKey() const;
    /// Which address the file holds: an A/B test can give one file another address from run to run.
    std::string AddressKey() const;

    std::filesystem::path path;
    int restarts = 0;
};

/// The place for work on the cached configs once the menu is up. Each download caches itself, so there is none.
class RemoteConfigCachingManager final : public Object {
public:
    explicit RemoteConfigCachingManager(Ref<GameComponents> gameComponents)
        : gameComponents(std::move(gameComponents)) {}
    void Cache() {}

private:
    Ref<GameComponents> gameComponents;
};

}  // namespace Brisko
