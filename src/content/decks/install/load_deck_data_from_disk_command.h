#pragma once

#include <filesystem>

#include "content/decks/deck_data.h"
#include "framework/core/base_command.h"

namespace Brisko {

/// Fills a deck from its folder: its values, titles and cover, and the paths of what is read later. The first load of a
/// folder leaves a stored copy of the values, written beside the main thread after the load has reported.
class LoadDeckDataFromDiskCommand final : public BaseCommand {
public:
    enum class FailReason { DeckMissing = 0, DeckOutdated = 1, DeckCorrupted = 2 };

    LoadDeckDataFromDiskCommand(std::shared_ptr<DeckConfig> deck, std::shared_ptr<DeckData> deckData)
        : deck(std::move(deck)), deckData(std::move(deckData)) {}

    bool IsValid() override { return deck != nullptr; }
    void Execute() override;
    std::string ToString() const override;

    const std::shared_ptr<DeckConfig> deck;
    const std::shared_ptr<DeckData> deckData;
    /// None when the command was failed from outside, after throwing.
    std::optional<FailReason> failReason;

private:
    void ReadStoredValues(const std::filesystem::path& dataFile);
    void ReadAdditions(const std::filesystem::path& folder);
    std::shared_ptr<LocalizedDeckData> ReadLanguage(const std::filesystem::path& folder);
    void Fail(FailReason reason);
};

}  // namespace Brisko
