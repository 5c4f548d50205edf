/*
 * Shows a special event's banner and, when the event brings a deck, builds that deck's tile inside
 * the event's container. The banner is filled before the deck is looked for, so an event without
 * one still gets its picture. A tap is announced first, then follows the event's link or sets the
 * deck at its start height and announces it as selected. The dispatcher taken on creation also
 * brings back the deselection that hides the moving container.
 */
#include "menu/tiles/ui_event_icon.h"

#include "content/config/event_config.h"
#include "content/decks/deck_data.h"
#include "content/images/animated_texture.h"
#include "content/remote/deck_config.h"
#include "engine/ui/image.h"
#include "framework/data/date_time_provider.h"
#include "framework/ui/size_controllers.h"
#include "framework/ui/sound/sound_manager.h"
#include "menu/tiles/ui_deck_icon.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {

void UIEventIcon::OnCreate() {
    eventDispatcher = gameComponents->TryGet<EventDispatcher>();
    if (eventDispatcher) {
        eventDispatcher->Register(DeckEvent::DECK_DESELECTED, Bind(this, &UIEventIcon::OnDeckDeselected));
    }
}

void UIEventIcon::OnDestroy() {
    if (eventDispatcher) {
        // Has to name the same object and method as the registration in `OnCreate`, since the
        // binding is built anew here.
        eventDispatcher->Unregister(DeckEvent::DECK_DESELECTED, Bind(this, &UIEventIcon::OnDeckDeselected));
    }
}

void UIEventIcon::Init(std::shared_ptr<EventConfigItem> details, bool isShopSectionIcon, Language language,
                       Ref<FreezableScrollRect> freezableScroll, Ref<LocalizationStrings> localizationStrings) {
    eventDetails = std::move(details);
    currentLanguage = language;
    FillData(isShopSectionIcon);
    const auto deck = eventDetails->DeckData ? eventDetails->DeckData.Lock() : nullptr;
    if (!deck || !deckContainer || !deckIconPrefab) return;
    auto tile = deckIconPrefab.Instantiate(deckContainer->Owner());
    tile->isPlayable = true;
    // A named local, because `config` below is a reference and may refer to it until the tile is
    // set up.
    const DeckConfig fallback;
    const DeckConfig& config = deck->parentConfig ? *deck->parentConfig : fallback;
    tile->Init(deck, config, language, std::move(freezableScroll), std::move(localizationStrings));
    if (deck->parentConfig) tile->ShowNewCardsSticker(UIDeckIcon::HasNewCards(config, DateTimeProvider::GetTimeNow()));
    deckContainer->AssignDeck(tile, true);
}

void UIEventIcon::FillData(bool isShopSectionIcon) {
    // Events bring no shop header or overlay, so a shop's tile has no picture of its own and no custom header.
    if (banner && !isShopSectionIcon && eventDetails->AndroidBanner) {
        eventDetails->AndroidBanner->AttachTo(banner, true);
        banner->SetNativeSize();
    }
    if (customHeader) customHeader->Owner()->SetActive(false);
}

Ref<UIDeckIcon> UIEventIcon::DeckTile() const { return deckContainer ? deckContainer->deckIcon : nullptr; }

void UIEventIcon::OnPointerClick(PointerEvent& /*event*/) {
    if (!eventDispatcher || !eventDetails) return;
    eventDispatcher->Dispatch(SpecialEventEvent(SpecialEventEvent::TAPPED, eventDetails));
    // A link wins over a deck: an event that has both follows the link and its deck stays down.
    if (!eventDetails->AndroidAction.empty()) {
        eventDispatcher->Dispatch(
            DeepLinkActionEvent(DeepLinkActionEvent::EXECUTE_ACTION, eventDetails->AndroidAction));
        return;
    }
    if (currentState != State::COVER) return;
    StartShowDeckAnimation();
    if (const auto sounds = SoundManager::Instance()) sounds->PlaySound(SoundID::DeckSelect);
}

void UIEventIcon::StartShowDeckAnimation() {
    // An event without a deck has no tile to select.
    const auto tile = DeckTile();
    if (!tile || !moveContainer) return;
    // Only the height changes. The container is placed before it is switched on, so that it
    // doesn't show at its old position first.
    Vec3 position = moveContainer->Position();
    position.y = DECK_START_HEIGHT;
    moveContainer->SetPosition(position);
    moveContainer->SetActive(true);
    eventDispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, tile));
}

void UIEventIcon::Reset() {
    if (moveContainer) {
        moveContainer->SetParent(Owner(), true);
        moveContainer->SetAnchoredPosition({0, 0});
    }
    currentState = State::COVER;
}

void UIEventIcon::OnDeckDeselected(DeckEvent& deselected) {
    const auto tile = DeckTile();
    if (!tile || !moveContainer) return;
    // Without the first test, a deselection that names no deck would match a tile that has none,
    // as two nulls compare equal.
    if (deselected.Deck() && deselected.Deck() == tile->Deck()) moveContainer->SetActive(false);
}

// The icon is recorded in every case, so null empties the place. The banner moves under this
// object, and learns of its container, only with `changeParent`.
void UIEventContainer::AssignEvent(const Ref<UIEventIcon>& icon, bool changeParent) {
    eventIcon = icon;
    if (!changeParent || !icon) return;
    if (sizeController && icon->banner) sizeController->followTransform = icon->banner->Owner();
    icon->Owner()->SetParent(Owner(), true);
    icon->eventContainer = this;
}

}  // namespace Brisko
