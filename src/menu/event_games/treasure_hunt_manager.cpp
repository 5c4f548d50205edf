/*
 * Runs the event game in which a word counts once it has been guessed. An event card that appears
 * is only remembered; a correct answer then collects it, removes its word from the participating
 * decks and moves the board one step. Passing, or starting or restarting a round, forgets the
 * remembered card. Collected words are stored by deck and taken out again when that deck joins in
 * a later run, so they must be loaded before tiles are added.
 */
#include "menu/event_games/treasure_hunt_manager.h"

#include "content/config/content_items_config.h"
#include "content/config/deck_extensions_config.h"
#include "content/decks/deck_data.h"
#include "content/decks/event_game_deck_details.h"
#include "engine/storage/json.h"
#include "framework/collections/collection_extensions.h"
#include "framework/collections/dictionary_extensions.h"
#include "menu/tiles/ui_deck_icon.h"
#include "product/brisko_local_data.h"

namespace Brisko {
namespace {

// Opened by the play button when no participating deck qualifies.
constexpr const char* fallbackDeck = "Trending";

}  // namespace

TreasureHuntManager::TreasureHuntManager(std::shared_ptr<DeckExtensionsConfig> extensions,
                                         Ref<ProgressGameSection> section, ContentItem item,
                                         Ref<EventDispatcher> dispatcher, Ref<BriskoLocalData> storedData)
    : EventGameManager(std::move(section), std::move(item), std::move(dispatcher), std::move(storedData)),
      deckExtensionsConfig(std::move(extensions)) {
    LoadCollectedCards();
    Listen(ProgressGameEvent::EVENT_CARD_SHOWN, Bind(this, &TreasureHuntManager::OnEventCardShown));
    Listen(GameplayEvent::PASSWORD_CORRECT, Bind(this, &TreasureHuntManager::OnPasswordCorrect));
    for (const char* name :
         {GameplayEvent::PASSWORD_PASSED, GameplayEvent::INIT_GAMEPLAY, GameplayEvent::RESTART_LEVEL}) {
        Listen(name, Bind(this, &TreasureHuntManager::ForgetPassword));
    }
}

void TreasureHuntManager::LoadCollectedCards() {
    try {
        const auto stored = ConfigNode::Parse(localData->GetTreasureHuntCollectedCards(configItem->Name));
        // The assignment happens only after parsing and conversion have succeeded, so unreadable
        // text leaves the map empty and the hunt goes on with no word marked as collected.
        collectedCards = stored.As<decltype(collectedCards)>();
    } catch (const Error& error) {
        Log::Warning("The collected cards of '{0}' cannot be read: {1}", configItem->Name, error.Message());
    }
}

void TreasureHuntManager::SaveProgress() {
    EventGameManager::SaveProgress();
    Json stored = Json::object();
    for (const auto& [deck, cards] : collectedCards) stored[deck] = cards;
    localData->SaveTreasureHuntCollectedCards(configItem->Name, WriteJson(stored));
}

bool TreasureHuntManager::AddParticipant(const Ref<UIDeckIcon>& tile) {
    DeckData& deck = *tile->deckData;
    const auto extension = deckExtensionsConfig ? deckExtensionsConfig->FindItem(deck.shortDeckId) : nullptr;
    if (!extension) return false;
    // Collected words go before the emptiness check below, so a deck whose words have all been
    // found no longer takes part. The details are built from what remains.
    for (const std::string& word : GenericHelper::GetElement(collectedCards, deck.shortDeckId)) {
        RemoveEventWord(deck, word);
    }
    if (extension->DeckEventWords.empty()) return false;

    deck.progressGameDetails = std::make_shared<TreasureHuntDeckDetails>(
        EventGameDeckDetails::State::TREASURE_HUNT, extension->DeckEventWords, configItem->MinimumCardsBeforeEvent,
        configItem->MaximumCardsBeforeEvent, configItem->ProgressEventCardSounds, configItem->CardImages);
    CollectionExtensions::AddUnique(eventParticipants, tile);
    return true;
}

void TreasureHuntManager::RemoveEventWord(DeckData& deck, const std::string& word) {
    // Needs a deck that the config knows, as FindItem is not checked here; AddParticipant makes
    // sure of that before a tile enters eventParticipants. The erase changes the loaded config
    // itself, and the details, where the deck already has them, are updated separately.
    std::erase(deckExtensionsConfig->FindItem(deck.shortDeckId)->DeckEventWords, word);
    if (const auto details = std::dynamic_pointer_cast<TreasureHuntDeckDetails>(deck.progressGameDetails)) {
        details->RemoveEventWordFromList(word);
    }
}

std::string TreasureHuntManager::SelectEventDeck() {
    std::vector<std::string> withWordsLeft;
    for (const auto& tile : eventParticipants) {
        // The details can be read unchecked because AddParticipant sets them before it adds the
        // tile.
        if (!tile || !tile->isMyDecks || tile->deckData->progressGameDetails->EventWords.empty()) continue;
        withWordsLeft.push_back(tile->deckData->shortDeckId);
    }
    return withWordsLeft.empty() ? fallbackDeck : CollectionExtensions::GetRandom(withWordsLeft);
}

void TreasureHuntManager::OnEventCardShown(ProgressGameEvent& event) {
    passwordData = {event.ShortDeckID, event.ShowedCardText};
}

void TreasureHuntManager::OnPasswordCorrect() {
    // Taking the card out while reading it lets one appearance count once. A correct answer on a
    // regular card finds empty strings and stops before collectedCards[deck] could create an entry
    // for an empty id. A word already collected from this deck stops here too.
    const auto [deck, card] = std::exchange(passwordData, {});
    if (deck.empty() || card.empty() || !CollectionExtensions::AddUnique(collectedCards[deck], card)) return;
    for (const auto& tile : eventParticipants) {
        if (tile) RemoveEventWord(*tile->deckData, card);
    }
    // Comes last because it ends in SaveProgress, which then writes the new word together with the
    // new count.
    CountCard();
}

}  // namespace Brisko
