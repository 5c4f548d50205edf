#pragma once

#include "content/remote/cache_data_remote_command.h"
#include "content/remote/deck_config.h"

namespace Brisko {

/// Fetches the catalogue of decks. What it caches is the parsed list, not the host's file.
class DownloadDeckListCommand final : public CacheDataRemoteCommand {
public:
    explicit DownloadDeckListCommand(bool useCustomDeckList = false, const std::string& customDeckListURL = {});

    std::string ToString() const override { return "DownloadDeckListCommand"; }

    /// Valid after success.
    std::shared_ptr<DeckConfigList> deckConfigList;

private:
    void ProcessData() override;
    void ProcessCachedData(const std::string& data) override { deckConfigList = DeckConfigList::Deserialize(data); }
    std::string GetDataToCache() override { return deckConfigList->Serialize(); }
};

}  // namespace Brisko
