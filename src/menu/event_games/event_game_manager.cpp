/*
 * Runs a limited-time game beside normal play. A stored state and a card count drive both the
 * board picture and the play button, which are drawn once the section's assets load. Event cards
 * reach CountCard through a subscription made by the subclass; it moves the state on, redraws and
 * saves. Clicks on the play button open either a deck chosen by the subclass or, once enough cards
 * are counted, the prize deck. Tiles join separately, after the item's assets have been
 * downloaded, and the subclass decides what their decks receive.
 */
#include "menu/event_games/event_game_manager.h"

#include <array>

#include "content/assets/download_assets_commands.h"
#include "content/config/content_items_config.h"
#include "content/decks/event_game_deck_details.h"
#include "content/decks/game_data.h"
#include "content/remote/game_statics.h"
#include "framework/collections/collection_extensions.h"
#include "menu/tiles/ui_deck_icon.h"
#include "product/brisko_local_data.h"

namespace Brisko {
namespace {

constexpr int cardsToWin = 5;
// Turns the item's short prize name into the full id that GameData is asked for.
constexpr const char* deckIdPrefix = "com.nq.Dovia.Brisko.Deck.";

// The cards of a deck in the progress game.
constexpr Color normalColor = Color::FromRgb(0x003FB5);
constexpr Color correctColor = Color::FromRgb(0x12CA2F);
constexpr Color passColor = Color::FromRgb(0xAB7000);
constexpr Color timeIsUpColor = Color::FromRgb(0xC32429);
constexpr Color scoreColor = Color::FromRgb(0xF8CF3E);

}  // namespace

// The initialisers rely on the order of the members in the class: configItem and localData come
// first because the stored state and count are read through them, and eventDispatcher comes before
// the subscriptions built on it. The parameters have been moved from by the time the body runs, so
// it uses the members.
EventGameManager::EventGameManager(Ref<ProgressGameSection> section, ContentItem item, Ref<EventDispatcher> dispatcher,
                                   Ref<BriskoLocalData> storedData)
    : configItem(std::move(item)),
      localData(std::move(storedData)),
      progressGameSection(std::move(section)),
      eventDispatcher(std::move(dispatcher)),
      subscriptions(eventDispatcher),
      currentState(static_cast<State>(localData->GetProgressGameState(configItem->Name))),
      eventCardShowed(localData->GetProgressGameCardsShowed(configItem->Name)) {
    progressGameSection->onAssetsLoaded += Bind(this, &EventGameManager::UpdateEvent);
    progressGameSection->onAssetsLoaded += Bind(this, &EventGameManager::UpdateEventButton);
    progressGameSection->onPlayButtonClicked += Bind(this, &EventGameManager::OnPlayButtonClicked);
    progressGameSection->onDestroy += Bind(this, &EventGameManager::Clear);
}

void EventGameManager::Listen(const std::string& eventName, EventListener listener) {
    subscriptions.Listen(eventName, std::move(listener));
}

void EventGameManager::Clear() {
    subscriptions.Clear();
    // The member is emptied before the handlers are removed, so a second call, such as one from
    // onDestroy after an explicit Clear, stops at the next line. UpdateEvent and UpdateEventButton
    // use the section unchecked, which is why the subscriptions that lead to them go as well.
    const auto section = std::exchange(progressGameSection, nullptr);
    if (!section) return;
    section->onAssetsLoaded -= Bind(this, &EventGameManager::UpdateEvent);
    section->onAssetsLoaded -= Bind(this, &EventGameManager::UpdateEventButton);
    section->onPlayButtonClicked -= Bind(this, &EventGameManager::OnPlayButtonClicked);
    section->onDestroy -= Bind(this, &EventGameManager::Clear);
}

void EventGameManager::DownloadDeckAssetsAndSetAsEventParticipant(Tiles deckIcons) {
    const auto download =
        std::make_shared<DownloadContentItemsAssetsCommand>(GameStatics::ContentItemsAssetsUrl(), configItem);
    // Taking part hangs on success alone: if the download fails, the decks keep their normal
    // cards.
    download->onSuccess += Bind(this, [this, tiles = std::move(deckIcons)] { SetDecksAsParticipants(tiles); });
    download->Run();
}

void EventGameManager::SetDecksAsParticipants(const Tiles& deckIcons) {
    for (const auto& tile : deckIcons) {
        // A tile can be gone by the time the download ends, hence the null check before its deck
        // is read.
        if (!tile || !CollectionExtensions::ContainsElement(configItem->EventDecks, tile->deckData->shortDeckId)) {
            continue;
        }
        // AddParticipant has to stay on the left of the condition. It does the real work, and with
        // the operands swapped an item without a sticker picture would keep its decks out of the
        // game.
        if (AddParticipant(tile) && !configItem->EventStickerImage.empty()) {
            tile->ShowSipSticker(configItem->EventStickerImage.front());
        }
    }
}

void EventGameManager::CountCard() {
    if (eventCardShowed < std::numeric_limits<int>::max()) ++eventCardShowed;
    if (currentState == State::NOT_STARTED) currentState = State::IN_PROGRESS;
    // Equality, not "at least", makes the prize open once: the count going from 4 to 5 opens it,
    // while a sixth card gives 6 and leaves the state alone, so a redeemed prize is not offered
    // again. The count itself goes on rising and stops at the largest int instead of overflowing.
    if (eventCardShowed == cardsToWin) currentState = State::CAN_REDEEM_PRIZE;
    UpdateEventButton();
    UpdateEvent();
}

void EventGameManager::UpdateEvent() {
    if (!configItem->ProgressImages) return;
    const ProgressGameImages& images = *configItem->ProgressImages;
    const std::array steps = {images.Image1, images.Image2, images.Image3, images.Image4};
    switch (currentState) {
        case State::NOT_STARTED: progressGameSection->UpdateEventBoardImage(images.Image0); break;
        case State::IN_PROGRESS:
            // Pressing play sets IN_PROGRESS before a card has been counted, so a count of 0 is
            // possible here and leaves the board as it is. Otherwise the count picks the picture:
            // 1 card takes steps[0], which is Image1, and 4 cards take steps[3], Image4. The check
            // also keeps the index inside the array.
            if (eventCardShowed >= 1 && eventCardShowed < cardsToWin) {
                progressGameSection->UpdateEventBoardImage(steps[eventCardShowed - 1]);
            }
            break;
        case State::CAN_REDEEM_PRIZE: progressGameSection->UpdateEventBoardImage(images.CanRedeemImage); break;
        case State::PRIZE_REDEEMED: progressGameSection->UpdateEventBoardImage(images.RedeemedImage); break;
    }
    // Virtual, so a subclass stores its own data at the same moment as the state and the count.
    SaveProgress();
}

void EventGameManager::UpdateEventButton() {
    if (currentState == State::PRIZE_REDEEMED) progressGameSection->DisableEventButton();
    // Without a picture of its own the prize keeps the play button, or it could never be taken.
    if (currentState == State::CAN_REDEEM_PRIZE && configItem->BuyButtonImage) {
        progressGameSection->UpdateButtonImage(configItem->BuyButtonImage);
    }
}

void EventGameManager::SaveProgress() {
    // The state is stored as its number and cast back in the constructor, so renumbering State
    // would change the meaning of progress already saved.
    localData->SaveProgressGameState(configItem->Name, static_cast<int>(currentState));
    localData->SaveProgresGameCardsShowed(configItem->Name, eventCardShowed);
}

void EventGameManager::OnPlayButtonClicked() {
    if (currentState == State::PRIZE_REDEEMED) return;
    if (currentState == State::CAN_REDEEM_PRIZE) return RedeemPrize();
    // The two returns above keep a won or redeemed game from falling back to IN_PROGRESS.
    currentState = State::IN_PROGRESS;
    OpenDeck(SelectEventDeck());
}

void EventGameManager::RedeemPrize() {
    const std::string prizeId = deckIdPrefix + configItem->BonusDeckName;
    const auto prize = ComponentsProvider::Shared()->Get<GameData>()->GetDeckData(prizeId);
    // The prize counts as redeemed only when its deck is loaded. Otherwise the state stays
    // CAN_REDEEM_PRIZE and the next click tries again; the request to open the deck goes out
    // either way.
    if (prize && prize->isSuccessfullyLoaded) {
        currentState = State::PRIZE_REDEEMED;
        UpdateEventButton();
        UpdateEvent();
    }
    OpenDeck(prizeId);
}

void EventGameManager::OpenDeck(const std::string& id) {
    eventDispatcher->Dispatch(ProgressGameEvent(ProgressGameEvent::OPEN_EVENT_DECK, id));
}

ProgressGameManager::ProgressGameManager(Ref<ProgressGameSection> section, ContentItem item,
                                         Ref<EventDispatcher> dispatcher, Ref<BriskoLocalData> storedData)
    : EventGameManager(std::move(section), std::move(item), std::move(dispatcher), std::move(storedData)) {
    Listen(ProgressGameEvent::EVENT_CARD_SHOWN, Bind(this, &ProgressGameManager::CountCard));
}

bool ProgressGameManager::AddParticipant(const Ref<UIDeckIcon>& tile) {
    const ContentItemsConfigItem& item = *configItem;
    // Without event words the deck is left untouched, and the false result also spares its tile
    // the sticker.
    if (item.EventWords.empty()) return false;

    DeckData& deck = *tile->deckData;
    deck.progressGameDetails = std::make_shared<EventGameDeckDetails>(
        EventGameDeckDetails::State::PROGRESS_SIP, item.EventWords, item.MinimumCardsBeforeEvent,
        item.MaximumCardsBeforeEvent, item.ProgressEventCardSounds, item.CardImages, item.ScoringWords);
    // The item may set its own colours for regular and event cards, with the constants above as
    // fallback; the colours for correct, passed and timed-out cards are fixed.
    deck.cardColorNormal = item.EventRegularCardColor.Or(normalColor);
    deck.cardColorCorrect = correctColor;
    deck.cardColorPass = passColor;
    deck.cardColorTimeIsUp = timeIsUpColor;
    deck.cardColorEvent = item.EventScoreCardColor.Or(scoreColor);
    return true;
}

std::string ProgressGameManager::SelectEventDeck() { return configItem->PlayDeckName; }

}  // namespace Brisko
