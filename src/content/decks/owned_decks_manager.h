#pragma once

#include "content/decks/deck_data.h"

namespace Norvane {
class GameComponents;
}
namespace Ostrel {
class ILiveShareSession;
}

namespace Brisko {

/// The player's decks in the order of their last use, and which of them a meeting can play.
class OwnedDecksManager final : public Object {
public:
    using DeckList = std::vector<std::shared_ptr<DeckData>>;

    explicit OwnedDecksManager(Ref<GameComponents> gameComponents) : gameComponents(std::move(gameComponents)) {}

    /// Builds the lists and listens to the meeting, until `Clean`.
    void Init();
    void Clean();
    void InitDecksList();

    /// The `deckIdx` of every deck that this phone offers to a meeting.
    std::vector<std::string> LiveShareAvailableDecksIdxList() const;
    /// Makes the hidden decks that another participant offers playable in the meeting.
    void HandleDecksUpdate(const std::vector<std::string>& deckIdxs);

    DeckList OwnedDecks;
    DeckList LiveShareAvailableDecks;  // the owned ones but for custom decks
    DeckList SharedDecks;              // those, and the ones that others offer
    DeckList HiddenDecks;              // loaded, but not the player's

private:
    Ref<GameComponents> gameComponents;
    Ref<Ostrel::ILiveShareSession> liveShare;
};

}  // namespace Brisko
