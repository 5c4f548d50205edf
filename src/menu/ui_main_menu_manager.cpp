/*
 * Runs the main menu: it builds the deck layout, tracks whether the menu is free for the player,
 * plays its music, switches timed content on and off and scrolls to a chosen deck. `Init` must
 * come first, as it fetches the dispatcher through which most of the rest is driven. Whatever lies
 * over the menu is kept in `covers`, and changes to it or to the menu's visibility end in
 * `UpdateIdle`, which announces the moment the menu becomes idle. Timed content passes through two
 * shared lists, one for items being downloaded and one for items switched on, which keep an item
 * from being started twice.
 */
#include "menu/ui_main_menu_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/assets/download_assets_commands.h"
#include "content/config/content_items_config.h"
#include "content/decks/game_data.h"
#include "content/decks/owned_decks_manager.h"
#include "content/remote/game_statics.h"
#include "engine/audio/audio_source.h"
#include "engine/base/time.h"
#include "engine/base/trace.h"
#include "engine/device/device.h"
#include "framework/animation/delayed.h"
#include "framework/core/back_key_router.h"
#include "framework/data/date_time_provider.h"
#include "framework/ui/popup_manager.h"
#include "framework/ui/sound/sound_list.h"
#include "framework/ui/sound/sound_manager.h"
#include "menu/layout/ui_layout_manager.h"
#include "menu/menu_effects.h"
#include "menu/ui_main_menu_manager_scroll_rect.h"
#include "product/back_key_layers.h"
#include "product/generic_popups.h"
#include "product/live_share_session.h"
#include "product/localization_strings.h"
#include "product/product_events.h"

namespace Brisko {

namespace {

constexpr float layoutUpdateInterval = 10;  // seconds
constexpr float musicDelaySeconds = 2.5f;
// Caps the time one frame may count for, so that a stutter doesn't turn into a visible jump of the
// list.
constexpr float longestScrollFrame = 0.045f;  // seconds
// Compared with a squared length, so it stands for a distance of 0.00001.
constexpr float arrivalDistanceSquared = 1e-10f;

struct QuitQuestion {
    const char* message;
    const char* yes;
    const char* no;
};
constexpr QuitQuestion englishQuit{"Are you sure you want to close the game?", "Exit", "Cancel"};
constexpr QuitQuestion spanishQuit{"¿Seguro que quieres cerrar el juego?", "Salir", "Cancelar"};

}  // namespace

// ---- Building ----

void UIMainMenuManager::Init() {
    if (isInitialized) return;
    // Set before the work starts, so that a call arriving during the build returns at once too.
    isInitialized = true;
    // The build takes a while on a slow phone; the screen must not go dark meanwhile.
    Device::Wants().keepScreenAwake = true;
    // The dispatcher is required and used without a check from here on. The services fetched with
    // `TryGet` may be null and are tested at each use.
    eventDispatcher = componentsProvider->Get<EventDispatcher>();
    soundManager = SoundManager::Instance();
    ownedDecksManager = componentsProvider->TryGet<OwnedDecksManager>();
    liveShareGame = componentsProvider->TryGet<Ostrel::ILiveShareSession>();
    selectionLock.Watch(*eventDispatcher);

    // A copy, so that `RestoreOriginalSoundList` has the starting sounds to go back to after the
    // manager's list is replaced.
    if (soundManager && soundManager->soundList) originalSoundList = soundManager->soundList->Copy();
    if (const auto strings = componentsProvider->TryGet<LocalizationStrings>()) {
        // Done before the layout is set up and the decks are created, so that texts looked up on
        // the way are already in the player's language.
        if (const auto gameData = componentsProvider->TryGet<GameData>()) strings->UpdateLanguage(gameData->language);
    }

    layoutManager = Owner()->Get<UILayoutManager>();
    if (layoutManager) {
        layoutManager->Init(componentsProvider);
        // The layout manager may call this late, so the reference is tested on each call instead
        // of using `this` directly.
        layoutManager->ScrollToDeckAction = [self = Ref(this)](Vec2 position) {
            if (self) self->ScrollToDeck(position);
        };
    }
    CreateDecks();
    ScheduleLayoutUpdate();
    RegisterEvents();
    AnnounceLiveShare();
    // Has to follow `RegisterEvents`, which gives `subscriptions` its dispatcher.
    subscriptions.Listen(UIEvent::BOTTOMCARD_SHOWN, Bind(this, &UIMainMenuManager::OnBottomCardsShown));
    subscriptions.Listen(UIEvent::BOTTOMCARD_CLOSED, Bind(this, &UIMainMenuManager::OnBottomCardsClosed));
    FollowPopups();
    BackKeyRouter::Instance().Take(BackKeyLayer::menu, Bind(this, &UIMainMenuManager::OnBackKey));
    // A return added between the request and this line would leave the screen kept awake.
    Device::Wants().keepScreenAwake = false;
}

void UIMainMenuManager::RegisterEvents() {
    subscriptions.Use(eventDispatcher);
    // The overlay's events run opposite to the menu's: showing the overlay hides the menu, and
    // hiding it shows the menu. The handlers turn them into the menu's own events.
    subscriptions.Listen(MainMenuOverlayEvent::SHOW_OVERLAY, Bind(this, &UIMainMenuManager::HideMainMenu));
    subscriptions.Listen(MainMenuOverlayEvent::HIDE_OVERLAY, Bind(this, &UIMainMenuManager::ShowMainMenu));
    subscriptions.Listen(UIEvent::SHOW_MAINMENU, Bind(this, &UIMainMenuManager::ShowMainMenu));
    subscriptions.Listen(UIEvent::HIDE_MAINMENU, Bind(this, &UIMainMenuManager::HideMainMenu));
    subscriptions.Listen(DeckEvent::DECK_DESELECTED, Bind(this, &UIMainMenuManager::OnDeckDeselected));
    subscriptions.Listen(MainMenuOverlayEvent::SET_OVERLAY_ALPHA, Bind(this, &UIMainMenuManager::OnSetOverlayAlpha));
    subscriptions.Listen(UIEvent::SWRVE_POPUP_SHOWN, Bind(this, &UIMainMenuManager::OnFlyerShown));
    subscriptions.Listen(UIEvent::SWRVE_POPUP_OPTION_CHOSEN, Bind(this, &UIMainMenuManager::OnFlyerClosed));
    subscriptions.Listen(DeckEvent::DECK_SELECTED, Bind(this, &UIMainMenuManager::OnDeckSelected));
    // The second handler for this event. `OnDeckDeselected` clears the selection and restores the
    // sounds, while this one takes the card off the covers.
    subscriptions.Listen(DeckEvent::DECK_DESELECTED, Bind(this, &UIMainMenuManager::OnDeckClosed));
}

void UIMainMenuManager::OnDestroy() {
    BackKeyRouter::Instance().Release(Bind(this, &UIMainMenuManager::OnBackKey));
    if (popupManager) popupManager->onAnyOpenChange -= Bind(this, &UIMainMenuManager::OnPopupsOpenChange);
    // Otherwise a start that is still waiting could come due after the menu is gone.
    musicDelay.CancelAction();
    // Downloads still on their way find their target gone.
    lifetime = nullptr;
    subscriptions.Clear();
    if (ownedDecksManager) ownedDecksManager->Clean();
}

void UIMainMenuManager::CreateDecks() {
    if (!ownedDecksManager || !layoutManager) return;
    // Comes before the lists are read. `ReinitSections` passes the same lists on again without
    // repeating this step.
    ownedDecksManager->Init();
    const auto& decks = *ownedDecksManager;
    layoutManager->InitDecks(decks.OwnedDecks, decks.SharedDecks, decks.HiddenDecks);
}

void UIMainMenuManager::ReinitSections() {
    if (!layoutManager) return;
    layoutManager->StopValidityCheck();
    layoutManager->ReinitSections();
    // The footer's cards went with the footer.
    if (std::ranges::count(covers, Cover::FooterCard) > 0) {
        // Sent as an event instead of editing `covers` here, so that other listeners learn of it
        // as well as this menu's `OnBottomCardsClosed`.
        eventDispatcher->Dispatch(UIEvent(UIEvent::BOTTOMCARD_CLOSED));
    }
    if (ownedDecksManager) {
        const auto& decks = *ownedDecksManager;
        layoutManager->InitDecks(decks.OwnedDecks, decks.SharedDecks, decks.HiddenDecks);
    }
}

void UIMainMenuManager::AnnounceLiveShare() {
    if (!liveShareGame || liveShareGame->GetLiveShareMeetingStatus() == 0) return;
    if (liveShareGame->GetLiveShareStatus().state != Ostrel::LiveShareState::NOT_IN_PARTY) return;
    eventDispatcher->Dispatch(LiveShareEvent::LIVE_SHARE_AVAILABLE);
}

void UIMainMenuManager::RestoreOriginalSoundList() {
    if (originalSoundList && soundManager) soundManager->soundList = originalSoundList;
}

const std::vector<Ref<UIDeckIcon>>& UIMainMenuManager::DeckIcons() const {
    // The method returns a reference, so the empty result needs storage that outlives the call.
    static const std::vector<Ref<UIDeckIcon>> none;
    return layoutManager ? layoutManager->DeckIcons() : none;
}

// ---- Busy ----

std::string UIMainMenuManager::BusyWith() const {
    // Lists the covers in the order they are held: a card followed by a popup gives "card, popup",
    // and no cover gives an empty string.
    std::string what;
    for (const Cover cover : covers) {
        if (!what.empty()) what += ", ";
        switch (cover) {
            case Cover::Message: what += "message"; break;
            case Cover::Card: what += "card"; break;
            case Cover::QuitQuestion: what += "quit question"; break;
            case Cover::FooterCard: what += "footer card"; break;
            case Cover::Popup: what += "popup"; break;
        }
    }
    return what;
}

void UIMainMenuManager::SetCovered(Cover cover, bool covered) {
    // Erasing first keeps a cover in the list at most once, however often it is reported, so a
    // single uncover is enough. Covering again moves it to the end: popup, card becomes card,
    // popup.
    std::erase(covers, cover);
    if (covered) covers.push_back(cover);
    UpdateIdle();
}

void UIMainMenuManager::FollowPopups() {
    // Makes repeated calls harmless: without it, finding the same manager again would leave the
    // handler attached twice.
    if (popupManager) popupManager->onAnyOpenChange -= Bind(this, &UIMainMenuManager::OnPopupsOpenChange);
    popupManager = componentsProvider->TryGet<PopupManager>();
    if (!popupManager) return;
    popupManager->onAnyOpenChange += Bind(this, &UIMainMenuManager::OnPopupsOpenChange);
    // A popup may already be open, and its opening was announced before the handler was attached.
    OnPopupsOpenChange();
}

void UIMainMenuManager::OnPopupsOpenChange() {
    SetCovered(Cover::Popup, popupManager && popupManager->AnyPopupIsOpen());
}

void UIMainMenuManager::UpdateIdle() {
    const bool now = IsIdle();
    // The new state is stored in every case, but the event goes out only on the change from busy
    // to idle. Two covers removed one after the other therefore give one event, after the second.
    if (std::exchange(idle, now) == now || !now || !eventDispatcher) return;
    eventDispatcher->Dispatch(UIEvent(UIEvent::MAINMENU_SHOWN));
}

void UIMainMenuManager::OnDeckSelected(DeckEvent& event) {
    // The details layer drops a selection while it is locked: no card opens, so nothing may count as open.
    if (selectionLock.IsLocked()) return;
    SetCovered(Cover::Card, true);
    if (event.deckIcon && layoutManager) layoutManager->CurrentlySelectedDeck = event.deckIcon;
}

void UIMainMenuManager::OnDeckDeselected() {
    if (layoutManager) layoutManager->CurrentlySelectedDeck = nullptr;
    RestoreOriginalSoundList();
}

void UIMainMenuManager::OnDeckClosed() { SetCovered(Cover::Card, false); }

// ---- Showing ----

void UIMainMenuManager::ShowMainMenu(Event& event) {
    // Serves two events. An overlay event is sent on as SHOW_MAINMENU, which comes back here and
    // does the work, so that the other listeners of that event hear it too. Without this test the
    // dispatch would call itself without end.
    if (event.Name() != UIEvent::SHOW_MAINMENU) {
        eventDispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
        return;
    }
    PlayBGM();
    shown = true;
    UpdateIdle();
}

void UIMainMenuManager::HideMainMenu(Event& event) {
    // The same detour as in `ShowMainMenu`: an overlay event is sent on as HIDE_MAINMENU, and the
    // work is done when that arrives.
    if (event.Name() != UIEvent::HIDE_MAINMENU) {
        eventDispatcher->Dispatch(UIEvent::HIDE_MAINMENU);
        return;
    }
    shown = false;
    UpdateIdle();
    StopBGM();
}

// The menu is on only at an alpha of exactly 0; even a barely visible overlay switches the whole
// object off.
void UIMainMenuManager::OnSetOverlayAlpha(MainMenuOverlayEvent& overlay) { Owner()->SetActive(overlay.alpha == 0); }

void UIMainMenuManager::PlayBGM() {
    // Recorded ahead of the checks, so that when there is no clip yet,
    // `SetCollectionMusicAsBGMusic` knows to start the music once it has one.
    musicShouldPlay = true;
    if (!bgmSource) return;
    bgmSource->clip = bgmClip;
    // A second call starts the wait afresh, so that two starts are never pending together.
    musicDelay.CancelAction();
    if (!bgmClip) return;
    // Timers run while the menu's object is inactive, as it is during a round.
    musicDelay.SetAction(Delayed::Call(musicDelaySeconds, Bind(this, [this] {
                                           // Tested again because either may have changed during
                                           // the delay.
                                           if (bgmSource && musicShouldPlay) bgmSource->Play();
                                       })));
}

void UIMainMenuManager::StopBGM() {
    musicShouldPlay = false;
    musicDelay.CancelAction();
    if (!bgmSource) return;
    bgmSource->Stop();
    // Only the source lets go of the clip. `bgmClip` keeps it, so the next `PlayBGM` can start the
    // same music.
    bgmSource->clip = nullptr;
}

void UIMainMenuManager::SetCollectionMusicAsBGMusic(const ContentItem& config) {
    if (bgmSource) bgmSource->loop = true;
    bgmClip = config->Music;
    // While the menu is hidden the clip is just remembered, and `ShowMainMenu` starts it later.
    if (musicShouldPlay) PlayBGM();
}

void UIMainMenuManager::StopCollectionMusic(const ContentItem& /*config*/) { StopBGM(); }

// ---- Timed effects ----

std::shared_ptr<ContentItemsConfig> UIMainMenuManager::ContentItems() const {
    // Looked up on each call, so a config that turns up after `Init` is used from the next layout
    // update on. Callers must expect null.
    const auto gameData = componentsProvider->TryGet<GameData>();
    return gameData ? gameData->contentItemsConfig : nullptr;
}

void UIMainMenuManager::ScheduleLayoutUpdate() {
    // Starts even without a config, as `UpdateLayout` checks for one each time. Only the early
    // downloads below are skipped then.
    InvokeRepeating(Bind(this, &UIMainMenuManager::UpdateLayout), 0, layoutUpdateInterval);
    const auto config = ContentItems();
    if (!config) return;
    // Takes in items whose time is still to come, so that their pictures and sounds can be ready
    // when they start.
    for (const auto& item : config->GetAllNotOutdatedItems()) PrepareContentItemAssets(item);
}

// Downloads the item's assets. With a null `onReady` they are only prepared, and the item is
// switched on by a later `UpdateLayout`; otherwise it is switched on as soon as the download
// succeeds.
void UIMainMenuManager::Fetch(const ContentItem& config, ItemAction onReady) {
    // Entered before the command runs, so that the next layout update finds the item and doesn't
    // start a second download.
    loadingContentElements.push_back(config);
    auto command = std::make_shared<DownloadContentItemsAssetsCommand>(GameStatics::ContentItemsAssetsUrl(), config);
    command->silenceErrors = true;
    // Tied to `lifetime` rather than to the menu itself, which lets `OnDestroy` cut off all
    // pending downloads by dropping it. The item and the action are captured by value, as the
    // caller's references may be gone by then.
    command->onSuccess += Bind(lifetime, [this, config, onReady](BaseCommand&) {
        std::erase(loadingContentElements, config);
        if (!onReady) return;
        activatedContentElements.push_back(config);
        (this->*onReady)(config);
    });
    command->Run();
}

void UIMainMenuManager::PrepareContentItemAssets(const ContentItem& config) {
    if (config->AssetsLoaded) return;
    if (std::find(loadingContentElements.begin(), loadingContentElements.end(), config) !=
        loadingContentElements.end()) {
        return;
    }
    Fetch(config, nullptr);
}

void UIMainMenuManager::UpdateLayout() {
    const auto config = ContentItems();
    if (!config) return;
    const DateTime now = DateTimeProvider::GetTimeNow();
    // Collected first and erased after the loop, because erasing from the list while walking it
    // would invalidate the iteration.
    std::vector<ContentItem> off;
    for (const auto& item : activatedContentElements) {
        ItemAction action = nullptr;
        switch (item->Type) {
            case MenuContentType::PARTICLE_EFFECT: action = &UIMainMenuManager::HideParticleEffect; break;
            case MenuContentType::SCREEN_SIDE_BORDERS: action = &UIMainMenuManager::HideScreenBorders; break;
            case MenuContentType::DECKS_COLLECTION_MUSIC: action = &UIMainMenuManager::StopCollectionMusic; break;
            // Types without a way to hide them, such as the global effect, stay in the list, so
            // `TryActivateContentItem` doesn't start the same item again.
            default: continue;
        }
        if (TryDeactivateContentItem(item, action, now)) off.push_back(item);
    }
    for (const auto& item : off) std::erase(activatedContentElements, item);

    // Comes after the switching off. When one set of borders follows another in the same update,
    // the reverse order would show the new ones and then hide them on behalf of the old item.
    for (const auto& item : config->GetActiveDetails(now)) {
        switch (item->Type) {
            case MenuContentType::PARTICLE_EFFECT:
                TryActivateContentItem(item, &UIMainMenuManager::SetParticleEffect, now);
                break;
            case MenuContentType::SCREEN_SIDE_BORDERS:
                TryActivateContentItem(item, &UIMainMenuManager::ShowScreenBorders, now);
                break;
            case MenuContentType::DECKS_COLLECTION_MUSIC:
                TryActivateContentItem(item, &UIMainMenuManager::SetCollectionMusicAsBGMusic, now);
                break;
            case MenuContentType::GLOBAL_EFFECT:
                TryActivateContentItem(item, &UIMainMenuManager::SetGlobalEffect, now);
                break;
            default: break;
        }
    }
}

bool UIMainMenuManager::TryDeactivateContentItem(const ContentItem& config, ItemAction onDeactivate, DateTime now) {
    const auto items = ContentItems();
    // An item stays on only while it is valid itself and the current config still has active
    // content of its type. A missing config therefore switches it off.
    if (config->IsValid(now) && items && items->ActiveContentTypeExists(config->Type)) return false;
    if (onDeactivate) (this->*onDeactivate)(config);
    // Tells the caller to drop the item; it isn't erased here because the caller is still walking
    // the list.
    return true;
}

void UIMainMenuManager::TryActivateContentItem(const ContentItem& config, ItemAction onReady, DateTime now) {
    if (!config->IsTimeValid(now)) return;
    if (std::find(activatedContentElements.begin(), activatedContentElements.end(), config) !=
        activatedContentElements.end()) {
        return;
    }
    if (config->AssetsLoaded) {
        activatedContentElements.push_back(config);
        (this->*onReady)(config);
        return;
    }
    // The download may be one that only prepares the item. It isn't given the action afterwards; a
    // later update finds the assets loaded and switches the item on.
    if (std::find(loadingContentElements.begin(), loadingContentElements.end(), config) !=
        loadingContentElements.end()) {
        return;
    }
    Fetch(config, onReady);
}

void UIMainMenuManager::SetParticleEffect(const ContentItem& config) {
    eventDispatcher->Dispatch(UIEvent(UIEvent::SET_PARTICLES, config->ParticleColors, config->ParticleImage));
}

void UIMainMenuManager::HideParticleEffect(const ContentItem& /*config*/) {
    eventDispatcher->Dispatch(UIEvent(UIEvent::DEACTIVATE_PARTICLES));
}

void UIMainMenuManager::ShowScreenBorders(const ContentItem& config) {
    if (!sideBorders) return;
    sideBorders->Owner()->SetActive(true);
    sideBorders->SetBorders(config->LeftBorderImage, config->RightBorderImage);
}

void UIMainMenuManager::HideScreenBorders(const ContentItem& /*config*/) {
    if (sideBorders) sideBorders->Owner()->SetActive(false);
}

void UIMainMenuManager::SetGlobalEffect(const ContentItem& config) {
    // Other effect types do nothing here, though the item still counts as switched on.
    if (config->EffectType == MenuEffectType::BALLOONS && globalEffectsController) {
        globalEffectsController->Init(config);
    }
}

// ---- Every frame ----

void UIMainMenuManager::ScrollToDeck(Vec2 position) {
    // A target beyond the list could never be reached against its spring.
    scrollTo = scrollRect ? scrollRect->ClampedPosition(position) : position;
    isAutoScrollActive = true;
}

void UIMainMenuManager::Update() { AutoScroll(); }

bool UIMainMenuManager::OnBackKey() {
    // The menu stands at the bottom of the stack: whatever covers it has the key before it does.
    if (inFront && !IsBusy()) {
        AskToQuit();
    } else {
        Trace::Mark("back", "ignored");
    }
    return true;
}

void UIMainMenuManager::AutoScroll() {
    if (!isAutoScrollActive || !scrollRect || !scrollRect->content) return;
    const auto& content = scrollRect->content;
    const Vec2 position = content->AnchoredPosition();
    const Vec2 delta = scrollTo - position;
    // Needed next to the distance test below: in a frame with no elapsed time the step is 0, and a
    // list already in place would otherwise not count as arrived.
    const bool there = delta.x * delta.x + delta.y * delta.y < arrivalDistanceSquared;
    // At a speed of 1000, a frame of 0.2 s moves the list by 45 instead of 200.
    const float step = scrollSpeed * std::min(Time::DeltaTime(), longestScrollFrame);
    // With less than one step left the list is set straight on its target, so it can't overshoot
    // and swing back: 30 left with a step of 45 ends the scroll.
    if (!there && std::abs(delta.y) >= step) {
        // Takes away the list's own momentum, which would otherwise work against the position set
        // here.
        scrollRect->StopMovement();
        content->SetAnchoredPosition({position.x, position.y + std::copysign(step, delta.y)});
        return;
    }
    content->SetAnchoredPosition({0, scrollTo.y});
    // Cleared before the event goes out, so that a listener can ask for another scroll without
    // having it cancelled here.
    isAutoScrollActive = false;
    eventDispatcher->Dispatch(DeckEvent::UNLOCK_SELECTION);
}

void UIMainMenuManager::SetInFront(bool value) {
    inFront = value;
    // Popups set up after the menu are found when it first comes in front.
    if (value && !popupManager) FollowPopups();
    if (!value) {
        // Answered later, "Exit" would find nobody to quit and leave the menu busy for good.
        if (const auto question = std::exchange(quitQuestion, nullptr)) question->Close();
        // Erased directly, without `SetCovered`, because `UpdateIdle` runs below with the new
        // `inFront` anyway.
        std::erase(covers, Cover::QuitQuestion);
    }
    UpdateIdle();
}

void UIMainMenuManager::AskToQuit() {
    auto& components = componentsProvider->Components();
    const auto popup = CreatePopup<YesNoPopup>(components, PopupList::CloseGamePopup);
    // Left before anything is marked, so a popup that can't be created doesn't leave the menu
    // covered.
    if (!popup) return;
    // Marked before the popup is shown, so that another press of the back key finds the menu busy
    // and doesn't ask twice.
    SetCovered(Cover::QuitQuestion, true);
    quitQuestion = popup;
    const auto gameData = componentsProvider->TryGet<GameData>();
    // English serves every language but Spanish, and also the case where there is no game data.
    const QuitQuestion& quit = gameData && gameData->language == Language::SPANISH ? spanishQuit : englishQuit;
    popup->Init(quit.message, quit.yes, quit.no);
    popup->onChosen += Bind(this, &UIMainMenuManager::OnQuitAnswered);
    ShowPopup(components, popup);
}

void UIMainMenuManager::OnQuitAnswered(bool yes) {
    // After a yes the question stays among the covers, so the menu doesn't announce itself as idle
    // while the application is closing.
    if (yes) {
        eventDispatcher->Dispatch(UIEvent(UIEvent::QUIT_APPLICATION));
        return;
    }
    quitQuestion = nullptr;
    SetCovered(Cover::QuitQuestion, false);
}

}  // namespace Brisko
