#include "content/decks/game_data.h"

#include "content/config/event_config.h"
#include "framework/collections/dictionary_extensions.h"

namespace Brisko {

std::shared_ptr<DeckData> GameData::GetDeckData(const std::string& deckId) const {
    auto deck = GenericHelper::GetElement(decks, ToLower(deckId));
    if (deck && !deck->eventDetails && eventConfig) deck->eventDetails = eventConfig->MatchDeck(*deck);
    return deck;
}

std::shared_ptr<DeckData> GameData::GetDeckDataShortId(const std::string& shortDeckId) const {
    const std::string wanted = ToLower(shortDeckId);
    for (const auto& [id, deck] : decks) {
        if (DeckData::ShortIdOf(id) == wanted) return GetDeckData(id);
    }
    return {};
}

std::string GameData::GetDeckIdFromIdx(const std::string& idx) const {
    for (const auto& [id, deck] : decks) {
        if (deck->deckIdx == idx) return deck->deckId;
    }
    return {};
}

std::shared_ptr<DeckData> GameData::AddData(const std::shared_ptr<DeckData>& deckData) {
    const auto [entry, isNew] = decks.emplace(ToLower(deckData->deckId), deckData);
    if (isNew) {
        DecksByShortID[deckData->shortDeckId] = deckData;
    } else {
        entry->second->Merge(deckData);
    }
    return entry->second;
}

void GameData::RemoveDeck(const std::string& deckId) { decks.erase(ToLower(deckId)); }

void GameData::DoHardcodes(DeckData& deckData) {
    if (ToLower(deckData.deckId).ends_with("deck.buildyourowncremlo")) deckData.isOnlyCorrectFinish = true;
}

void GameData::LinkEventDecks() const {
    if (!eventConfig) return;
    for (const auto& event : eventConfig->GetAllDetailsWithAlternates()) {
        const auto deck = GetDeckData(event->DeckName);
        event->DeckData = deck && deck->isSuccessfullyLoaded ? deck : nullptr;
    }
}

}  // namespace Brisko
