#pragma once

#include <filesystem>

#include "content/decks/deck_data.h"

namespace Brisko::DeckCommonDataXMLDeserializer {

/// Copies the keys of "Deck.plist" or "Additions.plist". It stops without a word at the first thing it cannot read.
void Deserialize(const std::filesystem::path& filePath, DeckData& deckData);

}  // namespace Brisko::DeckCommonDataXMLDeserializer

namespace Brisko::DeckLocalizedDataXMLDeserializer {

/// The title and description of "Deck.strings", as far as they can be read.
void DeserializeDeckData(const std::filesystem::path& filePath, LocalizedDeckData& data);
/// Appends the cards of "Cards.strings" in file order, or throws and appends none.
void DeserializeCardsData(const std::filesystem::path& filePath, LocalizedDeckData& data);

}  // namespace Brisko::DeckLocalizedDataXMLDeserializer
