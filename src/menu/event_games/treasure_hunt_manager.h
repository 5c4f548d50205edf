#pragma once

#include "engine/base/ordered_map.h"
#include "menu/event_games/event_game_manager.h"

namespace Brisko {

class DeckData;
class DeckExtensionsConfig;
class ProgressGameEvent;

/// The event game in which each deck hides words of its own, and each is collected once, by guessing it.
class TreasureHuntManager final : public EventGameManager {
public:
    /// The config may be missing; then no deck takes part.
    TreasureHuntManager(std::shared_ptr<DeckExtensionsConfig> extensions, Ref<ProgressGameSection> section,
                        ContentItem item, Ref<EventDispatcher> dispatcher, Ref<BriskoLocalData> storedData);

private:
    /// The event card on screen.
    struct PasswordData {
        std::string Deck;
        std::string Card;
    };

    bool AddParticipant(const Ref<UIDeckIcon>& tile) override;
    std::string SelectEventDeck() override;
    void SaveProgress() override;

    void LoadCollectedCards();
    void OnEventCardShown(ProgressGameEvent& event);
    void OnPasswordCorrect();
    void ForgetPassword() { passwordData = {}; }
    /// Takes the word out of the hunt for the rest of the run, which frees the regular cards that contain it.
    void RemoveEventWord(DeckData& deck, const std::string& word);

    std::shared_ptr<DeckExtensionsConfig> deckExtensionsConfig;
    Tiles eventParticipants;
    OrderedMap<std::string, std::vector<std::string>> collectedCards;  // by short deck id
    PasswordData passwordData;
};

}  // namespace Brisko
