#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/ordered_map.h"
#include "product/brisko.h"

namespace Brisko {

enum class SectionIds {
    None = 0,
    NewDecks = 1,
    LimitedDecks = 2,
    FreeDecks = 3,
    BestSellers = 4,
    Quillmoor = 5,
    BundleBonanza = 6,
    Ironvale = 7,
    Hidden = 8,
};

/// One entry of the content host's catalogue of decks. Dates are local; `DateTime::Min()` is "not set".
struct DeckConfig {
    DeckConfig() = default;
    explicit DeckConfig(int idx) : deckIdx(std::to_string(idx)) {}

    /// Whether the player writes its cards.
    bool IsCustomDeck() const;

    std::string deckIdx;  // its position in the catalogue, by which live share names it
    std::string deckId;
    std::string minimalAppVersion;
    int contentVersion = 0;
    DateTime allowInstallingUntilDate;
    DateTime displayAfterDate;
    DateTime allowPlayingUntilDate;
    DateTime showNewCardsStickerBeginDate;
    std::string downloadContentsUrl;
    SectionIds sectionId = SectionIds::None;
    bool excludedFromFreeRoundAds = false;

    bool operator==(const DeckConfig&) const = default;
};

/// The catalogue by deck id, in its own order. Start-up registers it as a service.
class DeckConfigList final : public Object {
public:
    /// Every deck it names is installed, and may take a few megabytes of the disk and some memory. The catalogue we
    /// ship names 22 decks and the benchmarks install 200; a list that names more is cut off after this many.
    static constexpr std::size_t maxDecks = 256;

    std::vector<std::shared_ptr<DeckConfig>> AllDecks() const;
    /// A later entry replaces an earlier one of the same id. The "BuildYourOwn" entry becomes the numbered slots for
    /// the player's own decks. When there are more than `maxDecks`, the room goes first to the decks for which
    /// `isThePlayers` is true (those installed, the own decks written), then to the other own-deck slots, then to the
    /// rest in list order; those left out are logged in one line. The decks taken keep the list's order.
    void AddDecks(const std::vector<DeckConfig>& newDecks,
                  const std::function<bool(const DeckConfig&)>& isThePlayers = {});
    /// These give null for an unknown deck.
    std::shared_ptr<DeckConfig> GetDeck(const std::string& deckId) const;
    std::shared_ptr<DeckConfig> GetDeckShortId(const std::string& shortId) const;

    /// The JSON form in which it is cached. `Deserialize` throws the format error.
    std::string Serialize() const;
    static std::shared_ptr<DeckConfigList> Deserialize(std::string_view text);

private:
    /// Whether there was room for it.
    bool Store(DeckConfig deck);

    OrderedMap<std::string, std::shared_ptr<DeckConfig>> decks;
};

struct DeckVersion {
    std::string DeckID;
    int Version = 0;
};

/// The decks whose packages ship with the game, each at "packaged://Decks/" + its id + ".zip".
struct BuildInDecksConfig {
    /// From the packaged assets; nothing when they have none.
    static std::optional<BuildInDecksConfig> Load();

    std::vector<DeckVersion> DeckVersionList;
};

}  // namespace Brisko
