/*
 * Builds the player's deck lists and extends them when another participant of a meeting offers
 * decks. `Init` subscribes `HandleDecksUpdate` to two session messages, then `InitDecksList`
 * rebuilds the lists from the deck configs. After that, `HandleDecksUpdate` moves matching decks
 * from `HiddenDecks` to `SharedDecks` and dispatches an event for each.
 */
#include "content/decks/owned_decks_manager.h"

#include <algorithm>

#include "content/config/event_config.h"
#include "content/decks/game_data.h"
#include "content/remote/deck_config.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/game_components.h"
#include "product/brisko_local_data.h"
#include "product/live_share_session.h"
#include "product/product_events.h"

namespace Brisko {

void OwnedDecksManager::Init() {
    // Must come first: it unsubscribes from the session that an earlier `Init` stored, before the
    // next line replaces it. Otherwise a second `Init` on the same session would handle each
    // message twice.
    Clean();
    liveShare = gameComponents->TryGet<Ostrel::ILiveShareSession>();
    if (liveShare) {
        liveShare->MessageJoinedParty += Bind(this, &OwnedDecksManager::HandleDecksUpdate);
        liveShare->MessageUpdateDecks += Bind(this, &OwnedDecksManager::HandleDecksUpdate);
    }
    InitDecksList();
}

void OwnedDecksManager::Clean() {
    if (!liveShare) return;
    liveShare->MessageJoinedParty -= Bind(this, &OwnedDecksManager::HandleDecksUpdate);
    liveShare->MessageUpdateDecks -= Bind(this, &OwnedDecksManager::HandleDecksUpdate);
}

void OwnedDecksManager::InitDecksList() {
    const auto localData = gameComponents->Get<BriskoLocalData>();
    const auto gameData = gameComponents->Get<GameData>();

    std::vector<std::pair<double, std::shared_ptr<DeckData>>> byLastUse;
    for (const auto& config : gameComponents->Get<DeckConfigList>()->AllDecks()) {
        auto deck = gameData->GetDeckData(config->deckId);
        if (!deck || !deck->isSuccessfullyLoaded) continue;
        if (deck->eventDetails && !deck->eventDetails->ShowDeckInGrid) continue;
        byLastUse.emplace_back(localData->GetLastActionTime(config->deckId), std::move(deck));
    }
    // Latest use first. The sort is stable, so decks with equal times keep their config order:
    // times 5, 9, 5 give 9, then the first 5, then the second.
    std::ranges::stable_sort(byLastUse, [](const auto& a, const auto& b) { return a.first > b.first; });

    OwnedDecks = LiveShareAvailableDecks = HiddenDecks = {};
    for (const auto& [lastUse, deck] : byLastUse) {
        OwnedDecks.push_back(deck);
        if (!deck->isCustomDeck) LiveShareAvailableDecks.push_back(deck);
    }
    SharedDecks = LiveShareAvailableDecks;
}

std::vector<std::string> OwnedDecksManager::LiveShareAvailableDecksIdxList() const {
    std::vector<std::string> indices;
    for (const auto& deck : LiveShareAvailableDecks) indices.push_back(deck->deckIdx);
    return indices;
}

void OwnedDecksManager::HandleDecksUpdate(const std::vector<std::string>& deckIdxs) {
    for (const std::string& idx : deckIdxs) {
        const auto hidden = std::ranges::find(HiddenDecks, idx, &DeckData::deckIdx);
        if (hidden == HiddenDecks.end() || std::ranges::count(SharedDecks, idx, &DeckData::deckIdx) > 0) continue;

        // Copied, since a listener of the event may change the lists and so invalidate the
        // iterator. The erase below goes by value for the same reason.
        const auto deck = *hidden;
        SharedDecks.push_back(deck);
        LiveShareEvent event(LiveShareEvent::UPDATE_DECKS);
        event.DeckID = deck->deckId;
        gameComponents->Get<EventDispatcher>()->Dispatch(event);
        std::erase(HiddenDecks, deck);
    }
}

}  // namespace Brisko
