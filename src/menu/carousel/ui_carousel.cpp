/*
 * Builds the menu's strip of featured cards, downloads their pictures and swaps out cards that are
 * no longer valid. The manager creates a slot and a card per active entry, then starts the
 * downloads; when that queue completes, it refreshes the cards, which report their pictures back
 * until the strip can be shown. A card holds a list of validity tests chosen by its kind, and a
 * card that fails them is replaced from a queue of alternates it shares with its successors. Taps
 * and focus leave as dispatched events, so nothing here opens a link or a deck directly. Slot,
 * card list and scroll view must stay in step, which is why removals go through one method.
 */
#include "menu/carousel/ui_carousel.h"

#include "content/assets/download_assets_commands.h"
#include "content/config/carousel_config.h"
#include "content/config/content_items_config.h"
#include "content/config/event_config.h"
#include "content/decks/deck_data.h"
#include "content/decks/game_data.h"
#include "content/images/animated_texture.h"
#include "content/remote/game_statics.h"
#include "engine/audio/audio_source.h"
#include "engine/base/reflection.h"
#include "engine/ui/image.h"
#include "framework/animation/delayed.h"
#include "framework/animation/tween_base.h"
#include "framework/core/command_queue.h"
#include "framework/data/date_time_provider.h"
#include "framework/ui/sound/sound_manager.h"
#include "framework/ui/visibility_checker.h"
#include "menu/carousel/ui_carousel_scroll_rect.h"
#include "menu/details/deck_details_popup.h"
#include "menu/tiles/ui_deck_icon.h"
#include "menu/ui_bundle_counter.h"
#include "product/brisko_local_data.h"
#include "product/localization_strings.h"
#include "product/network_monitor.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {
namespace {

// Handed to the preload queue and the add queue separately, so it does not cap the two taken
// together.
constexpr int parallelDownloads = 4;
constexpr const char* collectionSection = "my-collection";

// Registers the handler under its name, so renaming the method means changing the string too.
const auto reflection =
    Describe<UICarouselIcon>().Base<Component>().Method("OnBecameVisible", &UICarouselIcon::OnBecameVisible);

DateTime Now() { return DateTimeProvider::GetTimeNow(); }

}  // namespace

// ---- slot

void UICarouselContainer::AssignIcon(const Ref<UICarouselIcon>& icon, bool changeParent) {
    // The slot's own pointer changes even when the rest is skipped. With `changeParent` false, the
    // card keeps its old parent and its old link back to a slot.
    carouselIcon = icon;
    if (!changeParent || !icon) return;
    icon->Owner()->SetParent(Owner());
    icon->SetContainer(this);
}

// ---- card

void UICarouselIcon::Init(CarouselItem details, const Ref<UICarouselScrollRect>& scroll,
                          const Ref<LocalizationStrings>& strings, Callback<> timeEndAction) {
    // The name must be read before the next line moves `details` away.
    Owner()->SetName(details->Name);
    carouselDetails = std::move(details);
    if (carouselDetails->BackgroundImage) {
        // This can raise `onAssetsLoaded` before the manager listens. The signal is not lost for
        // good: the next `UpdateCarousel` fills the card again and raises it once more.
        FillData();
    } else if (cover) {
        cover->Owner()->SetActive(true);
    }

    const auto gameData = gameComponents->TryGet<GameData>();
    const DateTime now = Now();
    const CarouselConfigItem& item = *carouselDetails;
    // Each kind adds its own tests to `validate`. A kind that adds none ends up invalid, because
    // `IsValid` refuses an empty list.
    switch (item.ContentType) {
        case CarouselContentType::SPECIAL_EVENT: {
            // A missing config or an unknown id leaves this null; the test below then fails and
            // the card is dropped rather than crashing.
            specialEvent =
                gameData && gameData->eventConfig ? gameData->eventConfig->GetDetails(item.ContentID) : nullptr;
            validate.emplace_back([event = specialEvent] { return event && event->IsTimeValid(); });
            if (!specialEvent || specialEvent->Type != EventConfig::DECK_CUSTOM_GAMEPLAY) break;
            // This test must be in the list before `IsValid` is asked, since the tile is built by
            // dereferencing `DeckData`.
            validate.emplace_back([event = specialEvent] { return event->DeckData != nullptr; });
            if (IsValid())
                AddDeckTile(std::static_pointer_cast<DeckData>(specialEvent->DeckData->shared_from_this()), scroll,
                            strings);
            break;
        }
        case CarouselContentType::APP_URL:
            validate.emplace_back([item = carouselDetails, now] { return item->IsValid(now); });
            break;
        case CarouselContentType::DECK:
            // Every deck is the player's already: such a card has nothing to offer.
            validate.emplace_back([] { return false; });
            break;
        default: Log::Error("Unsupported carousel content type '{0}'", static_cast<int>(item.ContentType)); break;
    }
    onTimeEnd = std::move(timeEndAction);
}

// Leaves `deckTile` null when the template or its parent is missing. The card still works as a
// picture, but `ShowDeck` then does nothing and `DeckTiles` passes over it.
void UICarouselIcon::AddDeckTile(const std::shared_ptr<DeckData>& deck, const Ref<UICarouselScrollRect>& scroll,
                                 const Ref<LocalizationStrings>& strings) {
    if (!deckIconPrefab || !deckContainer) return;
    const auto gameData = gameComponents->Get<GameData>();
    deckTile = UIDeckIcon::Create(deckIconPrefab, deckContainer, deck, gameData->language, scroll, strings);
    if (!deckTile) return;
    deckTile->isPlayable = true;
    if (deck->parentConfig) deckTile->ShowNewCardsSticker(UIDeckIcon::HasNewCards(*deck->parentConfig, Now()));
}

bool UICarouselIcon::IsValid() const {
    // `all_of` is true for an empty range, so without this line a card with no tests would count
    // as valid.
    if (validate.empty()) return false;
    return std::all_of(validate.begin(), validate.end(), [](const auto& test) { return test(); });
}

// Safe to repeat: it runs at creation if the picture is there, and again on each refresh. Every
// run that gets to the end raises `onAssetsLoaded`.
void UICarouselIcon::FillData() {
    const CarouselConfigItem& item = *carouselDetails;
    if (cover && item.BackgroundImage) {
        item.BackgroundImage->AttachTo(cover, true);
        // The picture stays still until `OnBecameVisible` starts it.
        AnimatedTexture::StopAnimating(cover);
        cover->SetNativeSize();
        cover->Owner()->SetActive(true);
    }
    const DateTime now = Now();
    // Both ends of the period are included. Outside it the picture is already attached, but the
    // card is not marked as loaded, so it takes no taps and holds back the showing of the strip
    // while it is listed.
    if (now < item.StartDate || now > item.EndDate) return;
    if (bundleCounterGrid) {
        if (item.CountdownCardGridURL.empty()) {
            bundleCounterGrid->Owner()->SetActive(false);
        } else {
            bundleCounterGrid->Init(item, true);
        }
    }
    // The flag must be set before the callback, because the manager's handler asks the listed
    // cards, this one among them, whether they are loaded.
    areAssetsLoaded = true;
    onAssetsLoaded(this);
}

void UICarouselIcon::UpdateContent() {
    if (carouselDetails->BackgroundImage) FillData();
}

void UICarouselIcon::CheckIfStillValid() {
    const auto& timer = carouselDetails->CountdownTimer;
    // Without a countdown there is nothing to wait for, so the repeated check stops itself and
    // leaves the card's other timed calls alone.
    if (!timer) return CancelInvoke(Bind(this, &UICarouselIcon::CheckIfStillValid));
    // A countdown ending at exactly this moment still counts as running; the card hands over at
    // the first check after it.
    if (timer->EndDate >= Now()) return;
    // Cancel first: `onTimeEnd` leads to `RemoveCarouselElement`, which destroys this card, so
    // nothing may touch it after that call.
    CancelInvoke();
    if (onTimeEnd) onTimeEnd();
}

void UICarouselIcon::OnBecameVisible() {
    // The whole section says so too, also for the cards that still wait beyond the screen's edge.
    const auto slot = carouselContainer ? carouselContainer->Owner()->Get<VisibilityChecker>() : nullptr;
    // Returning here leaves `isShown` false, so the appearance sound is kept for when the slot is
    // really in view. A card with no slot, or a slot with no checker, goes straight on.
    if (slot && !slot->IsVisible()) return;
    // `isShown` is never reset, so the sound plays at most once per card, while the animation
    // below is started on each appearance.
    if (!isShown && carouselDetails && carouselDetails->AppearanceSoundEffect && audioSource) {
        audioSource->PlayOneShot(carouselDetails->AppearanceSoundEffect);
    }
    isShown = true;
    if (cover) AnimatedTexture::StartAnimating(cover);
}

void UICarouselIcon::OnPointerClick(PointerEvent& /*event*/) {
    if (!areAssetsLoaded) return;
    switch (carouselDetails->ContentType) {
        case CarouselContentType::SPECIAL_EVENT: OnClickSpecialEvent(); break;
        case CarouselContentType::APP_URL: OnClickAppUrl(); break;
        default:
            Log::Error("Unsupported carousel content type '{0}'", static_cast<int>(carouselDetails->ContentType));
            return;
    }
    // Reached for the supported kinds even if their action had nothing to do, such as a link card
    // with an empty id. An unsupported kind has already returned, so it neither animates nor
    // reports a tap.
    if (clickTween) clickTween->StartIn(false);
    Raise(CarouselEvent(CarouselEvent::ELEMENT_TAPPED, carouselDetails));
}

void UICarouselIcon::OnClickSpecialEvent() {
    Raise(SpecialEventEvent(SpecialEventEvent::TAPPED, specialEvent));
    // An event with an action of its own follows that and its deck stays closed; the deck is the
    // fallback.
    if (!specialEvent || specialEvent->AndroidAction.empty()) return ShowDeck();
    Raise(DeepLinkActionEvent(DeepLinkActionEvent::EXECUTE_ACTION, specialEvent->AndroidAction));
}

void UICarouselIcon::OnClickAppUrl() {
    if (carouselDetails->ContentID.empty()) return;
    Raise(DeepLinkActionEvent(DeepLinkActionEvent::EXECUTE_ACTION, carouselDetails->ContentID));
}

void UICarouselIcon::ShowDeck() {
    if (!deckTile) return;
    const auto sounds = gameComponents->TryGet<SoundManager>();
    switch (currentState) {
        case State::COVER:
            StartShowDeckAnimation();
            if (sounds) sounds->PlaySound(SoundID::DeckSelect);
            break;
        case State::DETAILS:
            currentState = State::ANIMATING;
            if (sounds) sounds->PlaySound(SoundID::DeckFlipReverse);
            break;
        case State::ANIMATING: break;
    }
}

void UICarouselIcon::ForceDetailsFinalScale() const {
    // The details card is made when the deck is first selected; before that there is nothing to scale.
    if (deckTile && deckTile->DetailsPopup) deckTile->DetailsPopup->ForceFinalScale();
}

void UICarouselIcon::StartShowDeckAnimation() {
    if (moveContainer) {
        Vec3 place = moveContainer->Position();
        // Only the height changes. With the default start, a container at (40, 0, 0) goes to (40,
        // -1500, 0), and it is placed before being activated so that it does not appear at its old
        // height.
        place.y = deckStartY;
        moveContainer->SetPosition(place);
        moveContainer->SetActive(true);
    }
    ForceDetailsFinalScale();
    DeckEvent selected(DeckEvent::DECK_SELECTED, deckTile);
    selected.isCarouselPart = true;
    Raise(std::move(selected));
}

// Without a dispatcher the event is silently dropped, so callers need no check of their own.
void UICarouselIcon::Raise(Event&& event) const {
    if (const auto dispatcher = gameComponents->TryGet<EventDispatcher>()) dispatcher->Dispatch(event);
}

// ---- strip

void UICarouselManager::Init(std::shared_ptr<GameData> data, Ref<LocalizationStrings> strings,
                             const Ref<ComponentsProvider>& provider, Ref<UIMainMenuManagerScrollRect> visibility,
                             ContentItem item) {
    // While this is set, `ReportLoaded` postpones its report. The former value is put back on each
    // way out, so a new early return must restore it as well.
    const bool wasInitialising = std::exchange(isInitialising, true);
    // The same entry again, judged by name, keeps its cards and merely refreshes them. The other
    // arguments are not taken over in that case.
    if (isCarouselCreated && configItem && item && item->Name == configItem->Name) {
        UpdateCarousel();
        isInitialising = wasInitialising;
        return;
    }
    // Old cards go before the new data arrives, and without alternates, so nothing from the former
    // entry is brought back.
    if (!carouselIconList->empty()) CleanIcons();
    configItem = std::move(item);
    UISection::Init(provider);
    gameData = std::move(data);
    localizationStrings = std::move(strings);
    visibilityController = std::move(visibility);
    // Hidden until `OnIconAssetsLoaded` finds the listed cards loaded.
    carouselGO->SetActive(false);
    carouselGO->SetAnchors({0, 1}, {0, 1});

    if (!gameData || !gameData->carouselConfig) {
        // Start-up goes on without the featured cards; the menu must not wait for them.
        isCarouselCreated = false;
        // `isCarouselCreated` is false here, so a later call with the same entry does the full
        // setup instead of the short refresh.
        ReportLoaded();
        isInitialising = wasInitialising;
        return;
    }
    PreloadedItemList();
    AddCarousel();
    SetBackgroundAndSeparator(configItem);
    ListenOnce();
    SetConfetti();
    isCarouselCreated = true;
    isInitialising = wasInitialising;
}

void UICarouselManager::ListenOnce() {
    // `Init` can run many times on one strip; a second pass here would subscribe twice and handle
    // each event twice.
    if (std::exchange(isListening, true)) return;
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(DeckEvent::LOCK_SELECTION, Bind(this, [this] { carouselScrollRect->lockInput = true; }));
    subscriptions.Listen(DeckEvent::UNLOCK_SELECTION, Bind(this, [this] { carouselScrollRect->lockInput = false; }));
    subscriptions.Listen(NetworkEvent::NETWORK_CONNECTED, Bind(this, &UICarouselManager::OnNetworkConnected));
    // The scroll view receives the shared pointer to the list, not a copy. The manager therefore
    // edits that vector in place and never replaces it.
    carouselScrollRect->Init(carouselIconList);
    carouselScrollRect->onElementFocused = Bind(this, &UICarouselManager::OnCarouselElementFocused);
}

void UICarouselManager::OnDestroy() {
    subscriptions.Clear();
    // Either queue may be null, because `Init` returns before making them when there is no
    // carousel config.
    for (const auto& queue : {preloadQueue, addQueue}) {
        if (queue) queue->Clear();
    }
    waitingForNetwork.clear();
}

bool UICarouselManager::Setup(const SectionContext& context) {
    const auto& provider = context.provider;
    const auto data = provider->TryGet<GameData>();
    // Missing game data is passed on as null, which `Init` handles by reporting the section as
    // ready without cards.
    Init(data ? std::static_pointer_cast<GameData>(data->shared_from_this()) : nullptr,
         provider->TryGet<LocalizationStrings>(), provider, context.scrollList, context.item);
    Owner()->SetName("CarouselSection");
    return true;
}

bool UICarouselManager::IsValid() const { return configItem && configItem->IsTimeValid(Now()); }

// An empty collection counts as valid, so a player without one causes no rebuild.
bool UICarouselManager::HasValidItems() const {
    const DateTime now = Now();
    return std::all_of(currentCollection.begin(), currentCollection.end(),
                       [now](const CarouselItem& item) { return item->IsValid(now); });
}

void UICarouselManager::PreloadedItemList() {
    CarouselConfig& config = *gameData->carouselConfig;
    preloadQueue = std::make_shared<ParallelCommandQueue>(parallelDownloads);
    for (const CarouselItem& item : config.GetAllNotOutdatedItems()) {
        // A local copy, so popping it does not use up the config's own list. The entry itself is
        // pushed last, behind its alternates.
        auto queue = config.GetItemAlternateList(item->Name);
        queue.push(item);
        for (; !queue.empty(); queue.pop()) {
            const CarouselItem& candidate = queue.front();
            if (candidate->AssetsLoaded) continue;
            preloadQueue->PushCommand(std::make_shared<DownloadCarouselAssetsCommand>(GameStatics::CarouselAssetsUrl(),
                                                                                      candidate, gameData.get()));
        }
    }
    // Handlers are attached before processing starts, so that an immediate failure is not missed.
    // These downloads ask for no refresh when they succeed later.
    preloadQueue->onCommandFail += Bind(this, [this](BaseCommand& failed) { RetryWhenConnected(failed, false); });
    preloadQueue->StartProcessing();
    // The section is looked up first so that a config without it gives an empty collection.
    currentCollection = config.Index.contains(collectionSection) ? config.GetActiveDetails(Now(), collectionSection)
                                                                 : std::vector<CarouselItem>{};
}

void UICarouselManager::AddCarousel() {
    CarouselConfig& config = *gameData->carouselConfig;
    addQueue = std::make_shared<ParallelCommandQueue>(parallelDownloads);
    customBackground = nullptr;
    for (const CarouselItem& item : config.GetActiveDetails(Now())) {
        // One queue per entry, shared by the card and whatever replaces it, so an alternate that
        // has been tried is not offered again.
        auto alternates = std::make_shared<std::queue<CarouselItem>>(config.GetItemAlternateList(item->Name));
        CreateCarouselIcon(item, alternates, nullptr, -1);
        // A copy is emptied here, since the cards still need the shared queue when they run out.
        auto candidates = *alternates;
        candidates.push(item);
        for (; !candidates.empty(); candidates.pop()) {
            const CarouselItem& candidate = candidates.front();
            // Needs no download, so its background is taken now; the others offer theirs when
            // their download succeeds.
            if (candidate->AssetsLoaded) {
                TakeCustomBackground(candidate);
                continue;
            }
            addQueue->PushCommand(std::make_shared<DownloadCarouselAssetsCommand>(GameStatics::CarouselAssetsUrl(),
                                                                                  candidate, gameData.get()));
        }
    }
    addQueue->onCommandSuccess +=
        Bind(this, [this](const DownloadCarouselAssetsCommand& done) { TakeCustomBackground(done.details); });
    addQueue->onCommandFail += Bind(this, [this](BaseCommand& failed) { RetryWhenConnected(failed, true); });
    addQueue->onComplete += Bind(this, &UICarouselManager::OnAddCarouselComplete);
    addQueue->StartProcessing();
}

void UICarouselManager::TakeCustomBackground(const CarouselItem& item) {
    // The first background found wins and later ones are ignored until `AddCarousel` resets it.
    if (!customBackground && item->DecksGridCustomSectionBackground) {
        customBackground = item->DecksGridCustomSectionBackground;
    }
}

void UICarouselManager::OnAddCarouselComplete() {
    if (customBackground && background) {
        customBackground->AttachTo(background, true);
        background->Owner()->SetActive(true);
    }
    UpdateCarousel();
    eventDispatcher->Dispatch(UIEvent(UIEvent::RESET_VIEW));
}

void UICarouselManager::RetryWhenConnected(BaseCommand& failed, bool refreshAfter) {
    // Never again from inside the failure itself: a download that fails at once would call itself for ever.
    const auto command = std::static_pointer_cast<BaseCommand>(failed.shared_from_this());
    // Holding the command here keeps it alive after its queue has finished with it.
    waitingForNetwork.emplace_back(command, refreshAfter);
    // When already connected, no connection event may follow, so the retry is scheduled by hand.
    if (NetworkMonitor::Status() == NetworkMonitor::ConnectionStatus::Connected) {
        Delayed::Call(0, Bind(this, &UICarouselManager::OnNetworkConnected), Owner());
    }
}

void UICarouselManager::OnNetworkConnected() {
    // The list is taken out before anything runs, so a failure recorded during this loop waits for
    // the next round instead of disturbing the iteration.
    for (auto& [command, refreshAfter] : std::exchange(waitingForNetwork, {})) {
        command->onSuccess.Clear();
        command->onFail.Clear();
        if (refreshAfter) command->onSuccess += Bind(this, [this](BaseCommand&) { UpdateCarousel(); });
        command->Run();
    }
}

void UICarouselManager::CreateCarouselIcon(const CarouselItem& details, const CarouselAlternates& alternates,
                                           Ref<UICarouselContainer> container, int index) {
    if (!container) container = carouselContainerPrefab.Instantiate(carouselList);
    const Ref<UICarouselIcon> card = carouselIconPrefab.Instantiate(container->Owner());
    // The card must know its slot before `Init`, because a card found invalid just below is
    // removed through that slot.
    container->AssignIcon(card, true);
    card->alternates = alternates;
    card->Init(details, carouselScrollRect, localizationStrings,
               Bind(this, [this, card, index] { RemoveCarouselElement(card, index); }));
    // Removal may at once create the next alternate in the same slot, so this method can be
    // re-entered through `Unlist` until a valid card is found or the queue is empty.
    if (!card->IsValid()) return RemoveCarouselElement(card, index);

    auto& cards = *carouselIconList;
    // A negative or too large index appends. With five cards, 2 inserts before the third, while -1
    // and 7 both go to the end.
    const auto at = index < 0 || index > static_cast<int>(cards.size()) ? cards.end() : cards.begin() + index;
    cards.insert(at, card);
    card->onAssetsLoaded += Bind(this, &UICarouselManager::OnIconAssetsLoaded);
}

void UICarouselManager::RemoveCarouselElement(const Ref<UICarouselIcon>& icon, int index) { Unlist(icon, index, true); }

void UICarouselManager::ForceRemoveCarouselElement(const Ref<UICarouselIcon>& icon, int index) {
    Unlist(icon, index, false);
}

// The single way out for a card. It frees the slot, tries to refill it, then drops the card from
// the list, and gives up the slot if it is still empty.
void UICarouselManager::Unlist(const Ref<UICarouselIcon>& icon, int index, bool tryAlternates) {
    if (!icon) return;
    const Ref<UICarouselContainer> slot = icon->carouselContainer;
    // Released first, so that the check at the end can tell whether an alternate moved in.
    if (slot) slot->ReleaseIcon();
    auto& cards = *carouselIconList;
    if (index < 0) {
        const auto found = std::find(cards.begin(), cards.end(), icon);
        // A card rejected before it was listed is not found; its replacement then goes to the end.
        index = found == cards.end() ? static_cast<int>(cards.size()) : static_cast<int>(found - cards.begin());
    }
    if (tryAlternates && icon->alternates) {
        auto& queue = *icon->alternates;
        const DateTime now = Now();
        while (!queue.empty()) {
            const CarouselItem next = queue.front();
            // Popped whether usable or not: an alternate that is inactive or out of its time now
            // is passed over for good.
            queue.pop();
            if (next && next->Active && next->IsTimeValid(now)) {
                // The newcomer goes in while the old card is still listed. Replacing Q at 1 in [P,
                // Q, R] gives [P, N, Q, R], and the erase below leaves [P, N, R].
                CreateCarouselIcon(next, icon->alternates, slot, index);
                break;
            }
        }
    }
    std::erase(cards, icon);
    // Checked after the refill, so replacing the last card does not hide the strip.
    if (cards.empty()) carouselGO->SetActive(false);
    icon->Owner()->SetActive(false);
    icon->Owner()->Destroy();
    if (slot && !slot->carouselIcon) {
        if (!cards.empty() || index >= 0) carouselScrollRect->RemoveAt(index);
        slot->Owner()->Destroy();
    }
}

void UICarouselManager::CleanIcons() {
    while (!carouselIconList->empty()) ForceRemoveCarouselElement(carouselIconList->front(), 0);
}

void UICarouselManager::UpdateCarousel() {
    std::vector<Ref<UICarouselIcon>> expired;
    // Walks a copy and collects the expired cards, because removing one changes the real list.
    for (const auto& card : std::vector(*carouselIconList)) {
        if (!card) continue;
        card->IsValid() ? card->UpdateContent() : expired.push_back(card);
    }
    // Looked up afresh by passing -1, as earlier removals shift positions: if A and C of [A, B, C]
    // expire, C is at 1 by the time it goes.
    for (const auto& card : expired) RemoveCarouselElement(card, -1);
    ReportLoaded();
}

void UICarouselManager::ReportLoaded() {
    if (!isInitialising) return OnLoaded();
    Delayed::Call(0, Bind(this, [this] { OnLoaded(); }), Owner());
}

void UICarouselManager::OnIconAssetsLoaded(const Ref<UICarouselIcon>& icon) {
    // One report per card is enough; later refreshes raise the signal again and would repeat the
    // check below.
    icon->onAssetsLoaded -= Bind(this, &UICarouselManager::OnIconAssetsLoaded);
    const auto& cards = *carouselIconList;
    const bool allLoaded =
        std::all_of(cards.begin(), cards.end(), [](const auto& card) { return card && card->AreAssetsLoaded(); });
    // The test above is true for an empty list, hence the second condition. With three cards, two
    // loaded ones leave the strip hidden and the third reveals it.
    if (allLoaded && !cards.empty()) carouselGO->SetActive(true);
}

void UICarouselManager::OnCarouselElementFocused(const Ref<UICarouselIcon>& icon) {
    if (icon) eventDispatcher->Dispatch(CarouselEvent(CarouselEvent::ELEMENT_FOCUSED, icon->CarouselDetails()));
}

void UICarouselManager::SetBackgroundAndSeparator(const ContentItem& item) {
    // The template keeps the background out of sight until there is a picture for it.
    if (background && item->BgImage) {
        item->BgImage->AttachTo(background, true);
        background->Owner()->SetActive(true);
    }
    if (!topSeparatorImage) return;
    if (item->TopSeparatorImage) item->TopSeparatorImage->AttachTo(topSeparatorImage, true);
    // Switched both ways, so a strip reused for an entry without a separator hides the previous
    // one.
    topSeparatorImage->SetEnabled(item->TopSeparatorImage != nullptr);
    topSeparatorImage->Owner()->SetActive(item->TopSeparatorImage != nullptr);
}

void UICarouselManager::SetConfetti() {
    const auto& contentItems = gameData->contentItemsConfig;
    if (!contentItems) return;
    const DateTime now = Now();
    ContentItem effect;
    for (const auto& item : contentItems->GetActiveDetails(now)) {
        // The last match wins. If that one has no picture there is no confetti, even when an
        // earlier match had one.
        if (item->Type == MenuContentType::PARTICLE_EFFECT && item->IsTimeValid(now)) effect = item;
    }
    // A confetti item without its picture gives no confetti.
    if (!effect || !effect->ParticleImage) return;
    eventDispatcher->Dispatch(UIEvent(UIEvent::SET_PARTICLES, effect->ParticleColors, effect->ParticleImage));
}

// Tiles come in strip order; cards without a deck, such as link cards, are left out, so positions
// here need not match those of the cards.
std::vector<Ref<UIDeckIcon>> UICarouselManager::DeckTiles() const {
    std::vector<Ref<UIDeckIcon>> tiles;
    for (const auto& card : *carouselIconList) {
        if (card && card->DeckTile()) tiles.push_back(card->DeckTile());
    }
    return tiles;
}

}  // namespace Brisko
