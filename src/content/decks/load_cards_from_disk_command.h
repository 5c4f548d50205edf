#pragma once

#include "content/decks/deck_data.h"
#include "framework/core/base_command.h"

namespace Brisko {

/// Reads one language's cards, just before the deck is first played. It fails when that gives no cards; a language
/// that has no file is no error of its own, since a deck may leave a language out.
class LoadCardsFromDiskCommand final : public BaseCommand {
public:
    /// Why it failed: a language may simply have no cards, where a file that cannot be read is damage.
    enum class Failure { None, NoCards, Damaged };

    Failure failure = Failure::None;

    LoadCardsFromDiskCommand(std::shared_ptr<DeckData> deckData, Language language)
        : deckData(std::move(deckData)), language(language) {}

    bool IsValid() override;
    void Execute() override;

private:
    std::shared_ptr<DeckData> deckData;
    Language language;
};

}  // namespace Brisko
