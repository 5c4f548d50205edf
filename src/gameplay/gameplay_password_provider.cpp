/*
 * Builds the card list of a deck and serves it one card at a time. The constructor builds the
 * list, drops repeated cards and those that contain event words, adds alternates, and then has
 * Reset restore the stored order or shuffle. GetNext walks `passwords` with `currentIndex`, may
 * slip in an event card without moving the index, and shuffles again when the list is through. The
 * order, the index and the time a card was seen go to the local data, where there is any, and
 * steer the next round.
 */
#include "gameplay/gameplay_password_provider.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "content/config/deck_extensions_config.h"
#include "content/decks/custom_deck_data.h"
#include "content/decks/event_game_deck_details.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "framework/collections/collection_extensions.h"
#include "gameplay/gameplay_records.h"
#include "product/brisko_local_data.h"

namespace Brisko {
namespace {

#ifdef NDEBUG
constexpr bool logCards = false;
#else
constexpr bool logCards = true;
#endif

// Bounds the swaps in ShuffleDeck, because a random swap can bring in another recent card and the
// number of tries is otherwise open.
constexpr int maxShuffleMoves = 11;

// Makes words comparable whatever their case, spaces and punctuation: "Rock-Star 2" becomes
// "rockstar".
std::string Normalized(const std::string& text) {
    return ToLower(GameplayPasswordProvider::RemoveSpecialCharacters(text));
}

}  // namespace

GameplayPasswordProvider::GameplayPasswordProvider(std::shared_ptr<DeckData> deckData, const std::string& language,
                                                   std::shared_ptr<BriskoLocalData> localData,
                                                   std::shared_ptr<DeckExtensionsConfig> deckExtensionsConfig)
    : deckData(std::move(deckData)),
      localData(std::move(localData)),
      deckExtensionsConfig(std::move(deckExtensionsConfig)) {
    BuildCardList(language);
    // The parameter of the same name has been moved from, so only `this->localData` still holds
    // the settings; the same goes for `deckData`.
    if (this->localData) currentIndex = this->localData->GetDeckCurrentCardIndex(this->deckData->deckId);
    RemoveCardDuplicates();
    RemoveEventWordsDuplicates();
    AddCardAlternates();
    // Without cards there is nothing to order, and skipping Reset keeps an empty order from being
    // written over the stored one.
    if (!passwords.empty()) Reset();
}

void GameplayPasswordProvider::BuildCardList(const std::string& language) {
    passwords.clear();
    if (deckData->isCustomDeck) {
        const auto custom = std::dynamic_pointer_cast<CustomDeckData>(deckData);
        if (!custom) return;
        const auto& cards = custom->customDeckSerializedData.cards;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // A custom card's id is its place in the deck, counted before duplicates go:
            // "custom0", "custom1". The stored order and the seen times rest on these ids.
            passwords.push_back(std::make_shared<CardTextData>("custom" + std::to_string(i), cards[i].text));
        }
        return;
    }
    // The language's cards, else the English ones, else those of the first language that has any: a deck that is
    // listed in a language may still have its cards only in another.
    std::shared_ptr<LocalizedDeckData> source = deckData->GetLocalizedData(language);
    if (!source || source->cards.empty()) source = deckData->GetLocalizedData("en");
    if (!source || source->cards.empty()) {
        source = nullptr;
        for (const auto& [code, localized] : deckData->localizedDeckData) {
            if (localized && !localized->cards.empty()) {
                source = localized;
                break;
            }
        }
    }
    if (!source) return;
    for (const auto& card : source->cards) {
        // The cards are copied because AddCardAlternates appends to them; on the deck's own cards
        // the alternates would pile up with every new provider.
        if (card) passwords.push_back(std::make_shared<CardTextData>(*card));
    }
}

// The first card with a text stays and later ones go. The texts must match exactly, so "Cat" and
// "cat" both remain. A play-in-order deck keeps its repeats, as its sequence is given.
void GameplayPasswordProvider::RemoveCardDuplicates() {
    if (deckData->playInOrder) return;
    std::unordered_set<std::string> seen;
    std::erase_if(passwords, [&](const std::shared_ptr<CardTextData>& card) {
        if (seen.insert(card->text).second) return false;
        if (logCards) {
            Log::Info("[Card_Dupliates] Duplicate: " + card->text);
            Log::Info("[Card_Dupliates] Removed Card ID: " + card->id);
        }
        return true;
    });
    if (logCards) Log::Info("[Card_Dupliates] Removal Completed");
}

const std::vector<std::string>* GameplayPasswordProvider::EventWords() const {
    if (!deckExtensionsConfig) return nullptr;
    const auto& items = deckExtensionsConfig->GetItems();
    const auto found = items.find(deckData->shortDeckId);
    if (found == items.end() || !found->second) return nullptr;
    return &found->second->DeckEventWords;
}

void GameplayPasswordProvider::RemoveEventWordsDuplicates() {
    const auto* words = EventWords();
    if (!words) return;
    std::vector<std::string> normalizedWords;
    for (const auto& word : *words) {
        // A word without letters would be found in every card.
        if (auto normalized = Normalized(word); !normalized.empty()) normalizedWords.push_back(std::move(normalized));
    }
    if (normalizedWords.empty()) return;
    // The word may stand anywhere in the letters of the card, even inside a longer word: the event
    // word "Elf" removes a card "Shelf".
    std::erase_if(passwords, [&](const std::shared_ptr<CardTextData>& card) {
        const std::string text = Normalized(card->text);
        return std::ranges::any_of(normalizedWords,
                                   [&](const std::string& word) { return text.find(word) != std::string::npos; });
    });
}

// Finds alternates by the card's exact text and appends them, so a second call on the same list
// would add them twice.
void GameplayPasswordProvider::AddCardAlternates() {
    if (!deckExtensionsConfig) return;
    const auto& items = deckExtensionsConfig->GetItems();
    const auto found = items.find(deckData->shortDeckId);
    if (found == items.end() || !found->second) return;
    const auto& table = found->second->CardAlternates;
    for (const auto& card : passwords) {
        const auto alternates = table.find(card->text);
        if (alternates == table.end()) continue;
        card->alternates.insert(card->alternates.end(), alternates->second.begin(), alternates->second.end());
    }
}

void GameplayPasswordProvider::Reset() {
    if (deckData->playInOrder) {
        currentIndex = 0;
        return;
    }
    // An index of 0 stands for a pass that has not begun and gets a new order. After three cards
    // the stored index is 3, so the old order is restored and the round goes on with the fourth
    // card.
    currentIndex = localData ? localData->GetDeckCurrentCardIndex(deckData->deckId) : 0;
    if (currentIndex != 0) {
        ReorderDeck();
    } else {
        ShuffleDeck();
    }
}

// Shuffles, then swaps recently seen cards out of the front. In a deck of 30 the five seen last
// are kept from positions 0 to 4 by swaps with positions 5 to 29; a deck of 8 guards only position
// 0 against one card.
void GameplayPasswordProvider::ShuffleDeck() {
    const auto seenAt = [&](const std::shared_ptr<CardTextData>& card) {
        return localData ? localData->GetLastCardSeenDateTime(deckData->deckId, card->id).Ticks() : 0;
    };
    std::vector<std::pair<std::int64_t, std::shared_ptr<CardTextData>>> byTime;
    for (const auto& card : passwords) byTime.emplace_back(seenAt(card), card);
    // Latest first. Without local data all times are 0, and the stable sort leaves the order as it
    // was, so the front cards of the old order count as recent.
    std::ranges::stable_sort(byTime, [](const auto& a, const auto& b) { return a.first > b.first; });

    const int count = static_cast<int>(passwords.size());
    const int remembered =
        count <= LAST_SEEN_CARD_TRAMPOLINE ? LAST_SEEN_CARD_SMALL_DECK_THRESHOLD : LAST_SEEN_CARD_THRESHOLD;
    std::unordered_set<std::string> seenLast;
    for (int i = 0; i < std::min(remembered, count); ++i) seenLast.insert(byTime[i].second->id);

    Norvane::CollectionExtensions::Shuffle(passwords);

    // A deck of one card has no place beyond the front to swap with, so the swaps are left out.
    if (remembered < count) {
        int moves = 0;
        for (int position = 0; position < remembered;) {
            if (!seenLast.contains(passwords[position]->id)) {
                ++position;
                continue;
            }
            if (logCards) Log::Info("[Card] Recent card found: {0} i: {1}", passwords[position]->id, position);
            // From position 1 on, the loop stays at the same place after a swap, since the card
            // that came in may be recent too and has to be examined itself.
            std::swap(passwords[position], passwords[Random::Range(remembered, count)]);
            if (++moves >= maxShuffleMoves) {
                if (logCards) {
                    Log::Info("[Card] Shuffle threshold limit {0} reached - breaking same card shuffle attempts",
                              remembered);
                }
                break;
            }
            // Position 0 is examined only before the first move.
            position = std::max(position, 1);
        }
    }
    FlushDeckOrderToPrefs();
}

// Fits the stored order to the present cards. With "a,x,b" stored and the cards a, b and c, x is
// skipped as unknown, c is appended after a and b, and the result is stored. Several new cards are
// shuffled among themselves behind the known ones, so the known sequence keeps its order.
void GameplayPasswordProvider::ReorderDeck() {
    const std::string stored = localData ? localData->GetDeckCardOrder(deckData->deckId) : "";
    if (stored.empty()) {
        ShuffleDeck();
        return;
    }
    std::vector<std::shared_ptr<CardTextData>> remaining = passwords;
    std::vector<std::shared_ptr<CardTextData>> ordered;
    bool changed = false;
    for (const auto& id : Split(stored, ",")) {
        const auto found = std::ranges::find_if(remaining, [&](const auto& card) { return card->id == id; });
        if (found == remaining.end()) {
            changed = true;
            continue;
        }
        ordered.push_back(*found);
        // A matched card leaves the pool, so an id stored twice cannot put the same card in twice.
        remaining.erase(found);
    }
    if (ordered.size() >= passwords.size()) {
        passwords = std::move(ordered);
        if (changed) FlushDeckOrderToPrefs();
        return;
    }
    Norvane::CollectionExtensions::Shuffle(remaining);
    ordered.insert(ordered.end(), remaining.begin(), remaining.end());
    passwords = std::move(ordered);
    FlushDeckOrderToPrefs();
}

// The ids are joined with the comma at which ReorderDeck splits them, so an id must not contain
// one.
void GameplayPasswordProvider::FlushDeckOrderToPrefs() {
    if (!localData) return;
    std::string order;
    for (const auto& card : passwords) {
        if (!order.empty()) order += ',';
        order += card->id;
    }
    localData->SetDeckCardOrder(deckData->deckId, order);
}

std::shared_ptr<CardTextData> GameplayPasswordProvider::NextEventCard() {
    const auto& details = deckData->progressGameDetails;
    // At index 0 no event card comes, so a fresh order opens with a card of the deck.
    if (!details || currentIndex == 0) return nullptr;
    if (details->EventWords.empty() || !details->ShowEventCard()) return nullptr;
    const std::string word = details->GetRandomEventWord();
    // Listeners hear only of scoring words, but other words are shown as event cards as well.
    if (details->IsScoringWord(word)) {
        if (details->EventVariant == EventGameDeckDetails::State::TREASURE_HUNT) {
            onTresureHuntCardShow(deckData->shortDeckId, word);
        } else {
            onProgressGameCardShown();
        }
    }
    return std::make_shared<CardTextData>(EVENT_CARD_ID, word);
}

std::shared_ptr<CardTextData> GameplayPasswordProvider::GetNext() {
    const int count = static_cast<int>(passwords.size());
    if (deckData->playInOrder) {
        if (currentIndex < 0 || currentIndex >= count) return nullptr;
        return passwords[currentIndex++];
    }
    if (count == 0) return nullptr;
    if (auto eventCard = NextEventCard()) return eventCard;

    std::shared_ptr<CardTextData> card;
    if (currentIndex >= 0 && currentIndex < count) {
        card = passwords[currentIndex++];
    } else {
        // Reached when all cards were shown, or when the stored index lies beyond a list that has
        // become shorter. The first card of the new order is handed out at once, hence the index
        // 1.
        ShuffleDeck();
        card = passwords.front();
        currentIndex = 1;
    }
    if (logCards) Log::Info("[Card] {0} [{1}/{2}]", card->text, currentIndex, count);
    // Stored after the step forward, so a relaunch goes on with the next card and does not repeat
    // this one.
    StoreCurrentIndex();
    MarkSeen(*card);
    return card;
}

std::shared_ptr<CardTextData> GameplayPasswordProvider::GetNext(const GameplayPasswordResult* currentResult) {
    // An index equal to the size means that the last card is out. With 20 cards and index 20, a
    // wrong result brings card 20 again and leaves the index alone; a correct or absent result
    // goes to the plain GetNext.
    const bool repeatLast = deckData->isOnlyCorrectFinish && !passwords.empty() &&
                            currentIndex == static_cast<int>(passwords.size()) && currentResult &&
                            !currentResult->isCorrect;
    if (!repeatLast) return GetNext();
    const auto& card = passwords.back();
    if (logCards) Log::Info("[Card] {0} [{1}/{2}]", card->text, currentIndex, passwords.size());
    MarkSeen(*card);
    return card;
}

void GameplayPasswordProvider::StoreCurrentIndex() {
    if (localData) localData->SetDeckCurrentCardIndex(deckData->deckId, currentIndex);
}

void GameplayPasswordProvider::MarkSeen(const CardTextData& card) {
    if (localData) localData->SetLastCardSeenDateTime(deckData->deckId, card.id);
}

// Compares single bytes, so digits, spaces and the bytes of accented UTF-8 letters drop out: "Año
// 2" gives "Ao".
std::string GameplayPasswordProvider::RemoveSpecialCharacters(const std::string& text) {
    std::string letters;
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) letters += c;
    }
    return letters;
}

}  // namespace Brisko
