#pragma once

#include <string>
#include <vector>

#include "framework/core/event_subscriptions.h"
#include "menu/layout/event_sections.h"

namespace Brisko {

class BriskoLocalData;
class UIDeckIcon;

/// A limited-time game on top of normal play: event cards in the rounds of some decks fill a board of five steps,
/// which opens a prize deck. Its progress is stored under the name of its item.
class EventGameManager : public Object {
public:
    enum class State { NOT_STARTED = 0, IN_PROGRESS = 1, CAN_REDEEM_PRIZE = 2, PRIZE_REDEEMED = 3 };
    using Tiles = std::vector<Ref<UIDeckIcon>>;

    /// Once the item's pictures and sounds are there, the decks of these tiles that the item names take part.
    void DownloadDeckAssetsAndSetAsEventParticipant(Tiles deckIcons);
    /// Stops listening to the board and to rounds.
    void Clear();

    State CurrentState() const { return currentState; }
    int EventCardShowed() const { return eventCardShowed; }

protected:
    EventGameManager(Ref<ProgressGameSection> section, ContentItem item, Ref<EventDispatcher> dispatcher,
                     Ref<BriskoLocalData> storedData);

    /// Gives the tile's deck its event cards; false when it has none.
    virtual bool AddParticipant(const Ref<UIDeckIcon>& tile) = 0;
    /// The short id of the deck that the play button opens.
    virtual std::string SelectEventDeck() = 0;
    virtual void SaveProgress();

    /// Until `Clear`.
    void Listen(const std::string& eventName, EventListener listener);
    /// One step on the board.
    void CountCard();

    const ContentItem configItem;
    const Ref<BriskoLocalData> localData;

private:
    void SetDecksAsParticipants(const Tiles& deckIcons);
    void UpdateEvent();
    void UpdateEventButton();
    void OnPlayButtonClicked();
    void RedeemPrize();
    void OpenDeck(const std::string& id);

    Ref<ProgressGameSection> progressGameSection;
    Ref<EventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    State currentState;
    int eventCardShowed;
};

/// The event game in which every event card that is shown counts, whatever the answer.
class ProgressGameManager final : public EventGameManager {
public:
    ProgressGameManager(Ref<ProgressGameSection> section, ContentItem item, Ref<EventDispatcher> dispatcher,
                        Ref<BriskoLocalData> storedData);

private:
    bool AddParticipant(const Ref<UIDeckIcon>& tile) override;
    std::string SelectEventDeck() override;
};

}  // namespace Brisko
