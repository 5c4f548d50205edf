#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/callback_list.h"

namespace Brisko {

using namespace Engine;

class BriskoLocalData;
class CardTextData;
class DeckData;
class DeckExtensionsConfig;
class GameplayPasswordResult;

/// Hands a round the cards of its deck one at a time. It keeps a shuffled order and a place in it among the player's
/// settings, so that a deck goes on where the last round stopped, also after a relaunch, and shows every card once
/// before any comes again; a new order keeps the cards seen last away from its front.
class GameplayPasswordProvider final : public Object {
public:
    static constexpr int LAST_SEEN_CARD_THRESHOLD = 5;
    static constexpr int LAST_SEEN_CARD_SMALL_DECK_THRESHOLD = 1;
    static constexpr int LAST_SEEN_CARD_TRAMPOLINE = 10;
    static constexpr const char* EVENT_CARD_ID = "progressGame";

    /// `language` is "en" or "es". The settings and the extensions may be absent.
    GameplayPasswordProvider(std::shared_ptr<DeckData> deckData, const std::string& language,
                             std::shared_ptr<BriskoLocalData> localData,
                             std::shared_ptr<DeckExtensionsConfig> deckExtensionsConfig);

    /// Prepares the order for a new round.
    void Reset();
    /// None once a play-in-order deck is through, or when the deck has no cards.
    std::shared_ptr<CardTextData> GetNext();
    /// Repeats the last card of an only-correct-finish deck until it has been answered correct.
    std::shared_ptr<CardTextData> GetNext(const GameplayPasswordResult* currentResult);

    void ShuffleDeck();
    void ReorderDeck();
    void FlushDeckOrderToPrefs();
    void RemoveCardDuplicates();
    void RemoveEventWordsDuplicates();
    void AddCardAlternates();
    /// A debug button calls it; the place in the order is kept on purpose.
    void ResetCurrentCardIndex() {}

    /// Only the ASCII letters of the text.
    static std::string RemoveSpecialCharacters(const std::string& text);

    CallbackList<> onProgressGameCardShown;
    /// With the short deck id and the word.
    CallbackList<const std::string&, const std::string&> onTresureHuntCardShow;

    std::vector<std::shared_ptr<CardTextData>> passwords;
    int currentIndex = 0;

private:
    void BuildCardList(const std::string& language);
    std::shared_ptr<CardTextData> NextEventCard();
    void StoreCurrentIndex();
    void MarkSeen(const CardTextData& card);
    const std::vector<std::string>* EventWords() const;

    std::shared_ptr<DeckData> deckData;
    std::shared_ptr<BriskoLocalData> localData;
    std::shared_ptr<DeckExtensionsConfig> deckExtensionsConfig;
};

}  // namespace Brisko
