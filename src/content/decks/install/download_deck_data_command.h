#pragma once

#include "content/remote/deck_config.h"
#include "content/remote/remote_commad.h"

namespace Brisko {

/// Fetches a deck's package and unpacks it beside the main thread. Only a whole deck of a bounded size takes the place
/// of the deck's folder; anything else leaves the installed copy as it was.
class DownloadDeckDataCommand final : public RemoteCommad {
public:
    /// With `useLocalUrl` the package comes from `localUrl`, and not from the entry's address.
    explicit DownloadDeckDataCommand(std::shared_ptr<DeckConfig> deckConfig, bool useLocalUrl = false,
                                     std::string localUrl = {});

    bool IsValid() override { return deckConfig && !deckConfig->downloadContentsUrl.empty(); }
    void Execute() override;
    std::string ToString() const override;
    void Clean() { deckConfig = nullptr; }

    std::shared_ptr<DeckConfig> deckConfig;

private:
    void ProcessData() override;
    void OnUnpacked(const std::string& error);

    bool useLocalUrl;
    std::string localUrl;
};

}  // namespace Brisko
