/*
 * Turns the content configuration into the sections of the main menu, fills them with deck tiles
 * and announces when the menu is ready. `Init` subscribes to events and builds the layout;
 * `InitDecks` then hands the decks out and starts a timer that watches sections with dates. Each
 * section reports back when it is loaded, and once none is outstanding the completion events go
 * out. The list `deckIcons` gathers tiles from the shelves for language changes, links and event
 * games, so code that destroys or replaces tiles has to keep it in step.
 */
#include "menu/layout/ui_layout_manager.h"

#include <algorithm>

#include "content/config/content_items_config.h"
#include "content/decks/game_data.h"
#include "content/images/animated_texture.h"
#include "content/remote/deck_config.h"
#include "content/remote/deck_validator.h"
#include "content/remote/game_statics.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/device/desktop.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/particle_system.h"
#include "framework/animation/delayed.h"
#include "framework/data/date_time_provider.h"
#include "framework/ui/popup_manager.h"
#include "menu/details/deck_details_popup.h"
#include "menu/event_games/event_game_manager.h"
#include "menu/event_games/treasure_hunt_manager.h"
#include "menu/footer/footer_section.h"
#include "menu/layout/deck_sections.h"
#include "menu/layout/event_sections.h"
#include "menu/tiles/ui_deck_icon.h"
#include "menu/ui_main_menu_manager_scroll_rect.h"
#include "product/brisko_local_data.h"
#include "product/generic_popups.h"
#include "product/localization_strings.h"
#include "product/product_events.h"

namespace Brisko {

namespace {

constexpr const char* defaultIndex = "default";
constexpr float firstValidityCheck = 10;    // seconds
constexpr float validityCheckInterval = 1;  // seconds
constexpr double languageSliceSeconds = 0.025;

// Serves the error log only; types without a name here appear as their number.
std::string TypeName(MenuContentType type) {
    switch (type) {
        case MenuContentType::LIVE_SHARE_CONTROL: return "LIVE_SHARE_CONTROL";
        case MenuContentType::UNKNOWN: return "UNKNOWN";
        default: return std::to_string(static_cast<int>(type));
    }
}

template <class T>
bool Is(const Ref<UISection>& section) {
    return section.As<T>() != nullptr;
}

}  // namespace

// ---- Building ----

void UILayoutManager::Init(const Ref<ComponentsProvider>& provider) {
    componentsProvider = provider;
    gameData = provider->Get<GameData>();
    localData = provider->TryGet<BriskoLocalData>();
    localizationStrings = provider->TryGet<LocalizationStrings>();
    eventDispatcher = provider->Get<EventDispatcher>();
    sectionContainers.clear();
    visibilityController = Owner()->GetInChildren<UIMainMenuManagerScrollRect>(Inactive::Include);

    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(UIEvent::SET_PARTICLES, Bind(this, &UILayoutManager::OnSetParticles));
    subscriptions.Listen(UIEvent::ACTIVATE_PARTICLES, Bind(this, &UILayoutManager::OnActivateParticles));
    subscriptions.Listen(UIEvent::DEACTIVATE_PARTICLES, Bind(this, &UILayoutManager::OnDeactivateParticles));
    // A burst already falling when a deck is chosen would fall on behind its card and its round, and greet the
    // player who comes back, as if leaving had earned it.
    subscriptions.Listen(DeckEvent::DECK_SELECTED, Bind(this, &UILayoutManager::ClearConfetti));
    subscriptions.Listen(UIEvent::SHOW_MAINMENU, Bind(this, &UILayoutManager::OnShowMainMenu));
    subscriptions.Listen(UIEvent::HIDE_MAINMENU, Bind(this, &UILayoutManager::OnHideMainMenu));
    subscriptions.Listen(UIEvent::SECTION_READY, Bind(this, &UILayoutManager::OnSectionReady));
    subscriptions.Listen(LanguageEvent::LANGUAGE_CHANGED, Bind(this, &UILayoutManager::OnLanguageChanged));
    subscriptions.Listen(DeepLinkActionEvent::OPEN_DECK, Bind(this, &UILayoutManager::OnOpenDeck));
    subscriptions.Listen(DeepLinkActionEvent::SCROLL_TO_DECK, Bind(this, &UILayoutManager::OnScrollToDeck));
    subscriptions.Listen(ProgressGameEvent::OPEN_EVENT_DECK, Bind(this, &UILayoutManager::OnPlayEventDeck));
    subscriptions.Listen(LiveShareEvent::UPDATE_DECKS, Bind(this, &UILayoutManager::OnUpdateDecks));

    const auto config = gameData->contentItemsConfig;
    // Particle effects never become a section, since `CreateSection` skips their type, so their
    // presence in the configuration is noted here. `OnShowMainMenu` reads the flag.
    globalParticlesEnabled = config && config->ActiveContentTypeExists(MenuContentType::PARTICLE_EFFECT);
    // Comes last, because building may end in the completion events and needs the members and
    // listeners set above.
    CreateLayout();
}

void UILayoutManager::OnDestroy() {
    subscriptions.Clear();
    if (eventGameManager) eventGameManager->Clear();
}

void UILayoutManager::CreateLayout() {
    // While this is set, `CheckCompletion` does nothing and progress is counted but not sent.
    // Otherwise the first sections to load could pass for the whole menu.
    isBuilding = true;
    if (const auto config = gameData->contentItemsConfig) {
        for (const auto& entry : config->EntriesOf(defaultIndex)) {
            // Nothing is added for an entry that yields no section, so the list can be shorter
            // than the configuration.
            if (auto section = CreateSection(entry, false)) sectionContainers.push_back(section);
        }
    }
    // One extra shelf, not taken from the configuration, receives the decks that no other shelf
    // shows. It stays out of sight, but its tiles let links open those decks.
    auto hiddenItem = std::make_shared<ContentItemsConfigItem>();
    hiddenItem->SetHidden(HIDDEN_SECTION_NAME, MenuContentType::DECK_SECTION);
    if (auto hidden = CreateDeckSection(hiddenItem, false)) {
        hidden->Owner()->SetName("HiddenDeckSection");
        sectionContainers.push_back(hidden);
    }
    // Waits until all sections exist, because the place of the meeting's shelf depends on whether
    // a banner comes first.
    MoveLiveShareDecksToTop();
    isBuilding = false;
    // Sections that were ready while the layout was built were only counted.
    CheckCompletion();
}

Ref<UISection> UILayoutManager::CreateSection(const ContentEntry& entry, bool mainMenuReady) {
    const auto config = gameData->contentItemsConfig;
    if (!config || !entry) return nullptr;
    const DateTime now = DateTimeProvider::GetTimeNow();
    // Ends when a section has been made or the entry has no active alternative left. If the first
    // of two alternatives cannot be built, it is marked invalid and the next turn gets the second;
    // without that mark the same one would come back for ever.
    for (;;) {
        const ContentItem detail = config->GenerateActiveDetails(entry, now);
        if (!detail) return nullptr;
        switch (detail->Type) {
            // These types have no section of their own. Meeting one ends the search at once,
            // without trying the entry's other alternatives.
            case MenuContentType::PARTICLE_EFFECT:
            case MenuContentType::SCREEN_SIDE_BORDERS:
            case MenuContentType::DECKS_COLLECTION_MUSIC:
            case MenuContentType::GLOBAL_EFFECT:
            case MenuContentType::RETIRED_3:
            case MenuContentType::RETIRED_6:
            case MenuContentType::RETIRED_14: return nullptr;
            default: break;
        }
        if (auto section = CreateOfType(detail, mainMenuReady)) {
            // `RefreshSections` rebuilds from this entry and `CheckCompletion` takes the name for
            // its log from it. The hidden shelf has none.
            section->indexItem = entry;
            return section;
        }
        // The next valid alternative of the entry gets its turn.
        detail->SetValid(false);
    }
}

Ref<UISection> UILayoutManager::CreateOfType(const ContentItem& detail, bool mainMenuReady) {
    // An empty result means that this alternative cannot be shown now, whether for want of a
    // template or because its conditions fail; `CreateSection` then tries another.
    switch (detail->Type) {
        case MenuContentType::DECK_SECTION: return CreateDeckSection(detail, mainMenuReady);
        case MenuContentType::MY_DECKS: return CreateMyDecks(detail);
        case MenuContentType::LIVE_SHARE_DECKS: return CreateLiveShareDecks(detail);
        case MenuContentType::PROGRESS_GAME: return CreateProgressGame(detail);
        case MenuContentType::EVENT_BANNER: return CreateEventBanner(detail);
        case MenuContentType::FOOTER: return CreateFooter(detail);
        case MenuContentType::WEEKLY_SPECIALS:
        case MenuContentType::VIDEO_MEMORIES: return CreateByTemplate(detail->Type, detail, mainMenuReady);
        default:
            Log::Error("Unsupported contentItem type '{0}' found while creating layout", TypeName(detail->Type));
            return nullptr;
    }
}

void UILayoutManager::DeferLoad(const Ref<UISection>& section) {
    // Loading is put off, since some sections finish inside `GetAssets` and would report before
    // they are in `sectionContainers`. The call is bound to the section and lapses if that is
    // destroyed first.
    Invoke(Bind(section, [section] { section->GetAssets(); }), 0);
}

Ref<UISection> UILayoutManager::CreateDeckSection(const ContentItem& item, bool mainMenuReady) {
    if (!deckSectionPrefab) return nullptr;
    auto shelf = deckSectionPrefab.Instantiate(layout);
    shelf->Init(componentsProvider, item, visibilityController, mainMenuReady);
    shelf->Owner()->SetName("DeckSection(" + item->Name + ")");
    DeferLoad(shelf);
    return shelf;
}

Ref<UISection> UILayoutManager::CreateMyDecks(const ContentItem& item) {
    // There is one shelf of this kind, made on first use and initialised again afterwards, so a
    // refresh keeps its place and its tiles.
    if (!myDecksSection) {
        if (!myDecksSectionPrefab) return nullptr;
        myDecksSection = myDecksSectionPrefab.Instantiate(layout);
    }
    myDecksSection->Init(item, topImage, visibilityController);
    myDecksSection->Owner()->SetName("MyDecksSection");
    if (myDecksSection->IsValid()) {
        const Ref<MyDecksSection> shelf = myDecksSection;
        Invoke(Bind(shelf,
                    [shelf] {
                        // Activated together with the start of its load and not before.
                        shelf->GetAssets();
                        shelf->Owner()->SetActive(true);
                    }),
               0);
    } else {
        // A hidden shelf has nothing to load, and must not hold the menu back.
        myDecksSection->isLoaded = true;
        myDecksSection->Owner()->SetActive(false);
    }
    // Returned even when hidden, unlike the meeting's shelf, so it keeps its place among the
    // sections and can be refreshed when its dates allow.
    return myDecksSection;
}

Ref<UISection> UILayoutManager::CreateLiveShareDecks(const ContentItem& item) {
    if (!liveShareDecksSection) {
        if (!liveShareDecksSectionPrefab) return nullptr;
        liveShareDecksSection = liveShareDecksSectionPrefab.Instantiate(layout);
    }
    auto& shelf = *liveShareDecksSection;
    shelf.Init(item, topImage, visibilityController);
    shelf.Owner()->SetName("LiveShareDecksSection");
    // Outside a meeting the shelf is switched off and the entry may offer something else instead.
    if (!shelf.IsValid()) {
        shelf.Owner()->SetActive(false);
        return nullptr;
    }
    // A meeting is on, but the item does not match the protocol, so the player is asked to update
    // and gets no shelf.
    if (!item->ProtocolVersionMatch) {
        ShowForceUpdatePopup();
        return nullptr;
    }
    DeferLoad(liveShareDecksSection);
    shelf.Owner()->SetActive(true);
    // A first guess at the position; `MoveLiveShareDecksToTop` later puts the shelf below a
    // leading banner.
    shelf.Owner()->SetAsFirstSibling();
    return liveShareDecksSection;
}

Ref<UISection> UILayoutManager::CreateProgressGame(const ContentItem& item) {
    if (!progressGameSection) {
        if (!progressGameSectionPrefab) return nullptr;
        progressGameSection = progressGameSectionPrefab.Instantiate(layout);
    }
    progressGameSection->Init(componentsProvider, item);
    progressGameSection->Owner()->SetName("ProgressGameSection");
    DeferLoad(progressGameSection);
    // The section is reused, so the previous game has to let go of it before a new manager takes
    // over.
    if (eventGameManager) eventGameManager->Clear();
    // Both kinds of event game use the same section; the item's flag chooses between them, as it
    // does for the legend.
    if (item->RemoveEventWordsAfterSuccessfulGuess) {
        eventGameManager = std::make_shared<TreasureHuntManager>(gameData->deckExtensionsConfig, progressGameSection,
                                                                 item, eventDispatcher, localData);
    } else {
        eventGameManager = std::make_shared<ProgressGameManager>(progressGameSection, item, eventDispatcher, localData);
    }
    return progressGameSection;
}

Ref<UISection> UILayoutManager::CreateEventBanner(const ContentItem& item) {
    if (!eventBannerPrefab) return nullptr;
    auto banner = eventBannerPrefab.Instantiate(layout);
    banner->Init(componentsProvider, item);
    banner->Owner()->SetName("EventBannerSection");
    DeferLoad(banner);
    return banner;
}

Ref<UISection> UILayoutManager::CreateFooter(const ContentItem& item) {
    if (!footerSection) {
        if (!footerSectionPrefab) return nullptr;
        footerSection = footerSectionPrefab.Instantiate(layout);
        // Added only when the footer is made. The footer is reused, and adding this at every call
        // would run the scroll several times for one tap.
        footerSection->onBackToTop += Bind(this, [this] {
            if (visibilityController) visibilityController->ScrollToBeginning();
        });
    }
    footerSection->Init(componentsProvider, item, nullptr, footerAnimationLayer, uiGreyout, scrollRectState);
    footerSection->Owner()->SetName("FooterSection");
    DeferLoad(footerSection);
    return footerSection;
}

Ref<UISection> UILayoutManager::CreateByTemplate(MenuContentType type, const ContentItem& item, bool mainMenuReady) {
    // The lookup creates an empty entry when the type is new, and that entry stays if no template
    // is found. That is why readers of this map test the section as well as the key.
    auto& section = templateSections[type];
    if (!section) {
        const auto prefab = sectionPrefabs.find(type);
        if (prefab == sectionPrefabs.end() || !prefab->second) return nullptr;
        section = prefab->second.Instantiate(layout);
    }
    // Tiles of the earlier contents leave the shared list before `Setup` runs, and the new ones
    // are added after it. If `Setup` fails, the list is left without either.
    for (const auto& tile : section->OwnTiles()) std::erase(deckIcons, tile);
    if (!section->Setup({componentsProvider, item, visibilityController, mainMenuReady})) return nullptr;
    const auto tiles = section->OwnTiles();
    deckIcons.insert(deckIcons.end(), tiles.begin(), tiles.end());
    // The carousel loads by itself.
    if (type != MenuContentType::WEEKLY_SPECIALS) DeferLoad(section);
    return section;
}

void UILayoutManager::MoveLiveShareDecksToTop() {
    // An inactive shelf is not part of the menu at the moment, so its position does not matter.
    if (!liveShareDecksSection || !liveShareDecksSection->Owner()->IsActiveSelf()) return;
    const auto& shelf = liveShareDecksSection->Owner();
    if (!sectionContainers.empty() && Is<EventBannerSection>(sectionContainers.front())) {
        // A banner at the top keeps its place and the meeting's shelf follows directly below it.
        shelf->SetSiblingIndex(sectionContainers.front()->Owner()->SiblingIndex() + 1);
    } else if (shelf->SiblingIndex() != 0) {
        shelf->SetAsFirstSibling();
    }
}

void UILayoutManager::ShowForceUpdatePopup() {
    auto& components = componentsProvider->Components();
    const auto manager = components.TryGet<PopupManager>();
    // Does not stack on a popup that is already open.
    if (!manager || manager->AnyPopupIsShowed()) return;
    const auto popup = CreatePopup<OKPopup>(components, PopupList::LiveShareForceUpdatePopup);
    if (!popup) return;
    popup->Init("", "", "");
    popup->onChosen = Unowned([] { Desktop::OpenUrl(GameStatics::storePageSetting.Get()); });
    ShowPopup(components, popup);
}

void UILayoutManager::ReinitSections() {
    std::vector<Ref<SceneObject>> doomed;
    auto add = [&](const Ref<UISection>& section) {
        // The shared shelves are usually in `sectionContainers` too, and an object must be
        // destroyed only once. They are still added by name, because one that was turned down,
        // such as a meeting's shelf without a meeting, exists outside that list.
        if (section && std::find(doomed.begin(), doomed.end(), section->Owner()) == doomed.end()) {
            doomed.push_back(section->Owner());
        }
    };
    for (const auto& section : sectionContainers) add(section);
    add(myDecksSection);
    add(liveShareDecksSection);
    add(progressGameSection);
    add(footerSection);
    for (const auto& [type, section] : templateSections) add(section);
    // An open card, deferred loads and the language routine hold tiles and sections by handle; they lapse here.
    if (languageRoutine) StopRoutine(languageRoutine);
    for (const auto& object : doomed) object->DestroyImmediate();

    // Every handle to the old sections is dropped, so the create methods make new instances and do
    // not reuse destroyed ones.
    sectionContainers.clear();
    myDecksSection = nullptr;
    liveShareDecksSection = nullptr;
    progressGameSection = nullptr;
    footerSection = nullptr;
    templateSections.clear();
    deckIcons.clear();
    CurrentlySelectedDeck = nullptr;
    // Building and filling mark items as invalid when they cannot be shown. Without this reset
    // those alternatives would stay excluded from the new layout.
    if (const auto config = gameData->contentItemsConfig) config->ResetItemsValidFlag();
    // Builds empty shelves only; the tiles come back with the next `InitDecks`. The completion
    // events are not repeated once they have been sent.
    CreateLayout();
}

// ---- Tiles ----

void UILayoutManager::InitDecks(const DeckList& ownedDecks, const DeckList& sharedDecks, const DeckList& hiddenDecks) {
    const DateTime now = DateTimeProvider::GetTimeNow();
    // Collects what the general shelves show, so that the hidden shelf can take the rest. Decks on
    // the two own-deck shelves are not counted here.
    DeckList used;
    for (const auto& section : sectionContainers) {
        if (!section) continue;
        if (const auto mine = section.As<MyDecksSection>()) {
            FillOwnShelf(*mine, ownedDecks, now);
        } else if (const auto shared = section.As<LiveShareDecksSection>()) {
            FillOwnShelf(*shared, sharedDecks, now);
        } else if (const auto shelf = section.As<DecksSection>()) {
            // Skipped for now, because its share is known only after all other shelves have
            // chosen.
            if (shelf->ConfigItem()->Name == HIDDEN_SECTION_NAME) continue;
            if (const auto chosen = AddDecks(*shelf, hiddenDecks)) {
                used.insert(used.end(), chosen->begin(), chosen->end());
            } else {
                // A shelf without decks is taken out of the menu, and its item is marked so that
                // it is not chosen again before the flags are reset.
                shelf->ConfigItem()->SetValid(false);
                shelf->Owner()->SetActive(false);
            }
        }
    }
    // Stopping first keeps a repeated `InitDecks` from leaving two timers. The first check comes
    // after 10 seconds, then one follows every second.
    StopValidityCheck();
    InvokeRepeating(Bind(this, &UILayoutManager::CheckMyDecksIsValid), firstValidityCheck, validityCheckInterval);
    AddDecksToHiddenSection(used, hiddenDecks);
    // Comes last because the event game is given the finished list of tiles, hidden ones included.
    SetUpProgressGameParticipants();
}

void UILayoutManager::StopValidityCheck() { CancelInvoke(Bind(this, &UILayoutManager::CheckMyDecksIsValid)); }

void UILayoutManager::FillOwnShelf(MyDecksSectionBase& shelf, const DeckList& decks, DateTime now) {
    if (!shelf.deckScrollList || !shelf.deckScrollList->container) return;
    const Language language = gameData->language;
    for (const auto& deck : decks) {
        // Decks without a config, or not playable at this moment, are left off the row.
        if (!deck || !deck->parentConfig || !DeckValidator::IsDeckValidToPlay(*deck->parentConfig, now)) continue;
        auto slot = deckContainerPrefab.Instantiate(shelf.deckScrollList->container->Owner());
        auto tile = deckIconPrefab.Instantiate(slot->Owner());
        tile->Init(deck, *deck->parentConfig, language, shelf.deckScrollList->scroll, localizationStrings);
        // A deck with no recorded click is compared with the earliest date, so its cards can count
        // as new.
        const DateTime lastClick = localData ? localData->GetLastDeckClick(deck->deckId) : DateTime::Min();
        tile->ShowNewCardsSticker(UIDeckIcon::HasNewCards(*deck->parentConfig, now, lastClick));
        tile->isMyDecks = true;
        slot->AssignDeck(tile, true);
        deckIcons.push_back(tile);
    }
}

std::optional<UILayoutManager::DeckList> UILayoutManager::AddDecks(DecksSection& shelf, const DeckList& decks) {
    const DateTime now = DateTimeProvider::GetTimeNow();
    const auto& item = *shelf.ConfigItem();
    DeckList selection;
    // The collecting shelf takes every deck outside the hidden section, including those that named
    // shelves show as well. A part of the name is enough to match, and no dates are checked here.
    if (item.Name.find(EVERYTHING_ELSE_SECTION_NAME) != std::string::npos) {
        for (const auto& deck : decks) {
            if (deck && (!deck->parentConfig || deck->parentConfig->sectionId != SectionIds::Hidden)) {
                selection.push_back(deck);
            }
        }
    } else {
        // Neither a collecting shelf nor one with a list of names, so there is nothing to choose.
        if (item.DeckNames.empty()) return std::nullopt;
        const auto& names = item.DeckNames;
        for (const auto& deck : decks) {
            if (!deck || !deck->parentConfig) continue;
            if (std::find(names.begin(), names.end(), deck->shortDeckId) == names.end()) continue;
            const auto& config = *deck->parentConfig;
            // The earliest date stands for no limit; any later one closes the shelf to the deck
            // once it has passed.
            if (config.allowInstallingUntilDate > DateTime::Min() && config.allowInstallingUntilDate < now) continue;
            if (!DeckValidator::IsDeckValidToPlay(config, now)) continue;
            selection.push_back(deck);
        }
        // The shelf follows the order of the configured names and not that of the decks. With
        // names B, A and decks A, B the result is B, A. Every deck left here is in the list, so
        // each search finds a position.
        std::stable_sort(selection.begin(), selection.end(), [&](const auto& a, const auto& b) {
            return std::find(names.begin(), names.end(), a->shortDeckId) <
                   std::find(names.begin(), names.end(), b->shortDeckId);
        });
    }
    shelf.AddDecks(selection, deckIcons);
    // Tells the caller to take the empty shelf out of the menu.
    if (selection.empty() && shelf.DecksAmount() == 0) return std::nullopt;
    return selection;
}

void UILayoutManager::AddDecksToHiddenSection(const DeckList& used, const DeckList& all) {
    for (const auto& section : sectionContainers) {
        const auto shelf = section.As<DecksSection>();
        if (!shelf || shelf->ConfigItem()->Name != HIDDEN_SECTION_NAME) continue;
        DeckList rest;
        for (const auto& deck : all) {
            // Compares the pointers, so a deck counts as used only if it is the same object and
            // not merely one with the same id.
            if (std::find(used.begin(), used.end(), deck) == used.end()) rest.push_back(deck);
        }
        if (!rest.empty()) shelf->AddDecks(rest, deckIcons);
        // Adding tiles must not bring this shelf into view. Its tiles remain in `deckIcons`, where
        // `FindTile` can reach them.
        shelf->Owner()->SetActive(false);
        return;
    }
}

Ref<MyDecksSectionBase> UILayoutManager::CurrentMyDecks() const {
    // The player's own shelf comes first if it exists, even when hidden; the meeting's shelf is
    // the second choice and may be empty too.
    if (myDecksSection) return myDecksSection;
    return liveShareDecksSection;
}

void UILayoutManager::SetUpProgressGameParticipants() {
    // Hands over the shared list, so the call is useful only after the shelves are filled.
    if (eventGameManager) eventGameManager->DownloadDeckAssetsAndSetAsEventParticipant(deckIcons);
}

// ---- Timed sections ----

void UILayoutManager::CheckMyDecksIsValid() {
    const auto mine = CurrentMyDecks();
    bool refresh = mine && !mine->IsValid();
    const auto carousel = templateSections.find(MenuContentType::WEEKLY_SPECIALS);
    // The map may hold an empty entry for a carousel that could not be made, so the section is
    // tested before it is asked.
    if (carousel != templateSections.end() && carousel->second && !carousel->second->IsValid()) refresh = true;
    // The timer runs every second, but a rebuild follows only when something has run out.
    if (refresh) RefreshSections();
}

void UILayoutManager::RefreshSections() {
    // Walks over a copy, so the list may change while sections are being made.
    for (const auto& section : std::vector(sectionContainers)) {
        if (!section || section->IsValid()) continue;
        // Only the own-deck shelves, the footer and the carousel come and go with their dates.
        const auto carousel = templateSections.find(MenuContentType::WEEKLY_SPECIALS);
        const bool singleton = Is<MyDecksSectionBase>(section) || (footerSection && section == footerSection) ||
                               (carousel != templateSections.end() && carousel->second == section);
        // The result is not needed: these sections are kept as single instances, and the create
        // methods set them up again in place. Sections without an entry, such as the hidden shelf,
        // cannot be rebuilt this way.
        if (singleton && section->indexItem) CreateSection(section->indexItem, false);
    }
    // A changed section can alter the layout around the board, so its overlap is measured again.
    RestartBoardSpacing();
}

void UILayoutManager::RestartBoardSpacing() {
    if (progressGameSection) progressGameSection->CalculateImageSpacing();
}

// ---- Progress ----

void UILayoutManager::OnSectionReady() {
    // Progress goes out first, so the last section's step is reported before the completion
    // events.
    NotifyLayoutProgress();
    CheckCompletion();
}

void UILayoutManager::CheckCompletion() {
    // Completion is announced once; later calls end here.
    if (isBuilding || isComplete) return;
    for (const auto& section : sectionContainers) {
        if (section && !section->isLoaded) {
            // The hidden shelf has no entry to take a name from. Only the first section still
            // missing is logged.
            const std::string name = section->indexItem ? section->indexItem->name : HIDDEN_SECTION_NAME;
            Log::Info("[Section] {0} not ready!", name);
            return;
        }
    }
    Log::Info("[Section] ALL ready!");
    // Set before the events go out, so a listener that brings control back here does not trigger
    // them again.
    isComplete = true;
    subscriptions.StopListening(UIEvent::SECTION_READY);
    eventDispatcher->Dispatch(LoadingEvent(LoadingEvent::LAYOUT_COMPLETE));
    eventDispatcher->Dispatch(UIEvent(UIEvent::MAINMENU_READY));
}

void UILayoutManager::NotifyLayoutProgress() {
    const auto count = sectionContainers.size();
    // Uses the count from before this section. With five sections the first report is 0 / 4 = 0
    // and the fifth is 4 / 4 = 1. A single section would divide by zero and so yields no progress.
    const float progress = count > 1 ? loadedSections / static_cast<float>(count - 1) : 0;
    loadedSections += 1;
    if (count <= 1 || isBuilding) return;
    // Capped at 1, because nothing limits `loadedSections` to the number of sections.
    eventDispatcher->Dispatch(LoadingEvent(LoadingEvent::LAYOUT_PROGRESS, std::min(progress, 1.0f)));
}

// ---- Showing ----

void UILayoutManager::OnShowMainMenu() {
    isMainMenuVisible = true;
    // Only a configured particle effect plays by itself here; other bursts arrive through
    // `OnActivateParticles`.
    if (globalParticlesEnabled) PlayConfetti();
    // The board's height may not have been measurable while the menu was hidden.
    RestartBoardSpacing();
}

void UILayoutManager::OnHideMainMenu() {
    isMainMenuVisible = false;
    if (!confetti) return;
    // Stopping and clearing together leave nothing falling when the menu comes back;
    // `PlayConfetti` switches the object on again.
    confetti->Stop();
    confetti->Clear();
    confetti->Owner()->SetActive(false);
}

void UILayoutManager::ClearConfetti() {
    // Unlike hiding the menu, this leaves the object active and only empties it.
    if (!confetti) return;
    confetti->Stop();
    confetti->Clear();
}

void UILayoutManager::OnActivateParticles() {
    // A request that arrives while the menu is hidden is dropped and not made up for later.
    if (isMainMenuVisible) PlayConfetti();
}

void UILayoutManager::OnDeactivateParticles() {
    // Not cleared, so pieces already in the air are not wiped away.
    if (confetti) confetti->Stop();
}

void UILayoutManager::OnSetParticles(UIEvent& ui) {
    if (!confetti) return;
    // An event without colours keeps the ones in use, whereas the texture below is replaced every
    // time, by none if the event brings none.
    if (!ui.colors.empty()) {
        confetti->startColors.clear();
        for (const auto& color : ui.colors) confetti->startColors.push_back(color.color);
        // Several colours blend into each other; a single one is all the confetti wears.
        confetti->blendStartColors = ui.colors.size() > 1;
    }
    confetti->texture = ui.texture ? ui.texture->FirstFrameTexture() : nullptr;
}

void UILayoutManager::PlayConfetti() {
    if (!confetti) return;
    confetti->Owner()->SetActive(true);
    confetti->Play();
}

// ---- Language ----

void UILayoutManager::OnLanguageChanged(LanguageEvent& change) {
    // Two routines at once could leave some tiles in the earlier language, so the newer change
    // takes over alone.
    if (languageRoutine) StopRoutine(languageRoutine);
    languageRoutine = StartRoutine(ReTextTiles(change.language));
}

Routine UILayoutManager::ReTextTiles(Language language) {
    double sliceStart = Time::RealtimeSinceStartup();
    // A copy: a rebuild may empty the list while this waits, and its handles then read as empty.
    const Tiles tiles = deckIcons;
    for (const auto& tile : tiles) {
        // Tiles destroyed during a pause are skipped.
        if (tile) tile->ReInit(language);
        // Spreads the work over frames. If a tile takes 10 ms, the pause comes after the third, at
        // 30 ms, because the time is checked only after a tile is done. The clock then starts
        // afresh.
        if (Time::RealtimeSinceStartup() - sliceStart >= languageSliceSeconds) {
            co_await EndOfFrame();
            sliceStart = Time::RealtimeSinceStartup();
        }
    }
}

// ---- Links ----

Ref<UIDeckIcon> UILayoutManager::FindTile(const std::string& deckShortID) const {
    // An empty name would reduce the suffix below to a lone dot, which is not a deck anyone asked
    // for.
    if (deckShortID.empty()) return nullptr;
    // Exact matches are sought among all tiles before any suffix, so an earlier tile that merely
    // ends in the name cannot win over the right one.
    for (const auto& tile : deckIcons) {
        if (tile && tile->deckData &&
            (tile->deckData->shortDeckId == deckShortID || tile->deckData->deckId == deckShortID)) {
            return tile;
        }
    }
    // The dot makes the name match a whole last part: "fun" finds "decks.fun" but not
    // "decks.verifun".
    const std::string suffix = "." + deckShortID;
    for (const auto& tile : deckIcons) {
        if (tile && tile->deckData && tile->deckData->deckId.ends_with(suffix)) return tile;
    }
    return nullptr;
}

void UILayoutManager::OpenDeck(const std::string& deckShortID) {
    const auto tile = FindTile(deckShortID);
    if (!tile) {
        Log::Error("Deck icon not found for {0}", deckShortID);
        return;
    }
    // `FindTile` returns only tiles that have deck data, so this needs no further test; the config
    // can still be missing.
    const auto& config = tile->deckData->parentConfig;
    if (config && config->sectionId == SectionIds::Hidden) {
        // A deck of the hidden section has no place in the menu to scroll to, so its card is
        // brought to its final size instead.
        if (tile->DetailsPopup) tile->DetailsPopup->ForceFinalScale();
    } else if (visibilityController && tile->deckContainer) {
        visibilityController->JumpToChild(tile->deckContainer->Owner());
    }
    // Sent in both cases. Among the listeners is this class, which clears the confetti.
    eventDispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, tile));
}

void UILayoutManager::OnOpenDeck(DeepLinkActionEvent& link) { OpenDeck(link.parameter); }

void UILayoutManager::OnPlayEventDeck(ProgressGameEvent& play) { OpenDeck(play.ShortDeckID); }

void UILayoutManager::OnScrollToDeck(DeepLinkActionEvent& link) {
    const auto tile = FindTile(link.parameter);
    // The scroll itself is left to whoever set the action; without it the link does nothing.
    if (!tile || !ScrollToDeckAction || !visibilityController || !tile->deckContainer) return;
    const Vec2 position = visibilityController->GetAnchoredPosition(tile->deckContainer->Owner(), true);
    // The content has to move against the tile's position to bring the tile into view, hence the
    // minus sign.
    ScrollToDeckAction(-position);
}

void UILayoutManager::OnUpdateDecks(LiveShareEvent& update) {
    const auto found = std::find_if(deckIcons.begin(), deckIcons.end(), [&](const Ref<UIDeckIcon>& tile) {
        // Compares the full id only; the short forms that links may use are not accepted here.
        return tile && tile->deckData && tile->deckData->deckId == update.DeckID;
    });
    if (found == deckIcons.end()) return;
    const auto& tile = *found;
    tile->IsPlayableInLiveShare = true;
    const auto shelf = CurrentMyDecks();
    if (shelf && shelf->deckScrollList && shelf->deckScrollList->container && tile->deckContainer) {
        // The slot changes its parent and takes the tile with it, so the deck leaves its former
        // shelf and goes to the front of this one.
        tile->deckContainer->Owner()->SetParent(shelf->deckScrollList->container->Owner(), false);
        tile->deckContainer->Owner()->SetAsFirstSibling();
    }
    // Slot and tile are both switched on, since the deck may come from a shelf that had hidden its
    // slot.
    if (tile->deckContainer) tile->deckContainer->Owner()->SetActive(true);
    tile->Owner()->SetActive(true);
}

}  // namespace Brisko
