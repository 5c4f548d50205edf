/*
 * Builds the menu's deck shelves: general ones filled from a list of decks, the player's own row,
 * and the row of a live-share meeting. A shelf gets its content item through `Init`, its pictures
 * are fetched, and `OnLoaded` attaches them, calling `UISection::OnLoaded` last because that marks
 * the section as loaded. Tiles sit in slots, and it is the slot that gets hidden, moved to the
 * front or handed to another row. The two own-deck shelves share a base that loads pictures
 * through a queue and puts the slot of a played deck first once its round begins. The role of the
 * player in a meeting then decides which header and background the meeting's shelf wears.
 */
#include "menu/layout/deck_sections.h"

#include <algorithm>

#include "content/assets/assets_hashes.h"
#include "content/assets/get_asset_commands.h"
#include "content/config/content_items_config.h"
#include "content/decks/game_data.h"
#include "content/images/animated_texture.h"
#include "content/remote/deck_config.h"
#include "content/remote/game_statics.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "framework/animation/actions.h"
#include "framework/animation/property_tweens.h"
#include "framework/core/command_queue.h"
#include "framework/data/date_time_provider.h"
#include "menu/shown.h"
#include "menu/tiles/freezable_scroll_rect.h"
#include "menu/tiles/ui_deck_icon.h"
#include "menu/ui_bundle_counter.h"
#include "menu/ui_main_menu_manager_scroll_rect.h"
#include "product/brisko_local_data.h"
#include "product/live_share_session.h"
#include "product/localization_strings.h"
#include "product/product_events.h"

namespace Brisko {

namespace {

constexpr Vec2 normalCell{184, 280};
constexpr Vec2 normalSpacing{25, 45};
constexpr float bigDecksFactor = 1.3f;
constexpr float centeredSpacing = 60;

/// Every tile of these slots stops or resumes its own work.
void EnableTiles(const std::vector<Ref<UIDeckIcon>>& tiles, bool enabled) {
    // A handle may have gone empty since the list was made, so each one is tested before use.
    for (const auto& tile : tiles) {
        if (tile) tile->SetEnabled(enabled);
    }
}

}  // namespace

// Both values come from the constants and not from what the grid holds, so repeated calls do not
// add up. With big decks a cell is 184 x 1.3 = 239.2 wide and 280 x 1.3 = 364 high, and the gaps
// are 32.5 and 58.5.
void ApplyTileGrid(GridLayoutGroup& grid) {
    const bool big = GameStatics::GetSwrveTestConfigs().isUsingBigDecks;
    grid.cellSize = big ? normalCell * bigDecksFactor : normalCell;
    grid.spacing = big ? normalSpacing * bigDecksFactor : normalSpacing;
}

// ---- Deck shelves ----

void DecksSection::Init(const Ref<ComponentsProvider>& provider, ContentItem item,
                        const Ref<UIMainMenuManagerScrollRect>& /*visibilityController*/, bool mainMenuReady) {
    // `Get` is used for game data, `TryGet` for the two services below; `AddDeck` still tests the
    // game data and the local data, and falls back to a default when either is empty.
    gameData = provider->Get<GameData>();
    mainmenuReady = mainMenuReady;
    UISection::Init(provider);
    configItem = std::move(item);
    localizationStrings = provider->TryGet<LocalizationStrings>();
    localData = provider->TryGet<BriskoLocalData>();
    // The shelf may be filled before the menu is on screen, so the event is needed to play the
    // appearance sound at the right time.
    subscriptions.Listen(UIEvent::SHOW_MAINMENU, Bind(this, &DecksSection::OnBeforeMainMenuShown));
}

void DecksSection::OnDestroy() { subscriptions.Clear(); }

void DecksSection::OnLoaded() {
    AttachImage(headerImage, configItem->HeaderImage);
    // The background object is shown only once it has a picture; an item without one leaves the
    // object in the state it already has.
    if (backgroundImage && configItem->BgImage) {
        configItem->BgImage->AttachTo(backgroundImage, false);
        SetShown(backgroundImage->Owner(), true);
    }
    AttachImage(bgTopLeftOverlay, configItem->BgOverlayTopLeftImage);
    AttachImage(bgTopRightOverlay, configItem->BgOverlayTopRightImage);
    if (bgOverlayHorizontalTileImage) {
        AttachImage(bgOverlayHorizontalTileImage, configItem->BgOverlayHorizontalTileImage);
        // The type is set after the picture is attached, so that the tiled mode is what remains in
        // force.
        bgOverlayHorizontalTileImage->type = Image::Type::Tiled;
    }
    AttachImage(topSeparatorImage, configItem->TopSeparatorImage);
    // Native size follows from the attached picture, so this has to come after the attachments
    // above. The background, the tiled overlay and the separator are left out and keep the size of
    // their layout.
    for (const auto& image : {headerImage, bgTopLeftOverlay, bgTopRightOverlay}) {
        if (image) image->SetNativeSize();
    }
    if (bundleCounterGrid) bundleCounterGrid->Init(*configItem);
    // Comes last because it marks the section as loaded, and the layout manager counts on that
    // mark to announce a finished menu.
    UISection::OnLoaded();
}

void DecksSection::AddDecks(const std::vector<std::shared_ptr<DeckData>>& decks,
                            std::vector<Ref<UIDeckIcon>>& iconList) {
    // Empties only this shelf's own list, so `DecksAmount` afterwards counts just this batch. The
    // caller's `iconList` is appended to and keeps the tiles of other shelves.
    deckIcons.clear();
    // One moment is read for the whole batch, so that every deck's new-cards sticker is judged
    // against the same time.
    const DateTime now = DateTimeProvider::GetTimeNow();
    for (const auto& deck : decks) AddDeck(deck, now, iconList);
    // Has to follow the loop: `RowFor` switches rows on as it hands them out, and a row may have
    // received nothing but hidden slots.
    UpdateLinesVisibility();
}

Ref<DeckScrollList> DecksSection::RowFor() {
    // Grouped shelves deal decks out in turn, making rows as they are first needed. Five decks go
    // to rows 0, 1, 2, 0, 1, so the rows end with two, two and one. `currentRow` outlives the
    // call, so the next batch carries on at row 2.
    if (configItem->GroupDecksByCategory) {
        while (static_cast<int>(rows.size()) < currentRow + 1) {
            rows.push_back(deckScrollListPrefab.Instantiate(deckListContainer));
        }
        auto row = rows[currentRow];
        // `UpdateLinesVisibility` may have switched this row off after an earlier batch; a new
        // tile gives it another chance to show.
        row->Owner()->SetActive(true);
        currentRow = (currentRow + 1) % MAX_ROWS;
        return row;
    }
    // An ungrouped shelf has a single row, and the settings for a centred layout are applied once,
    // when that row is made.
    if (rows.empty()) {
        rows.push_back(deckScrollListPrefab.Instantiate(deckListContainer));
        if (configItem->Layout == MenuRowLayout::CENTERED) {
            // A centred row stands still, so its scrolling is turned off.
            if (rows[0]->scroll) rows[0]->scroll->SetEnabled(false);
            if (rows[0]->container) {
                rows[0]->container->childAlignment = TextAnchor::MiddleCenter;
                rows[0]->container->spacing.x = centeredSpacing;
            }
        }
    }
    return rows[0];
}

void DecksSection::AddDeck(const std::shared_ptr<DeckData>& deckData, DateTime now,
                           std::vector<Ref<UIDeckIcon>>& iconList) {
    // Tested before `RowFor` is called, so an empty entry does not use up a turn in the rotation
    // of rows.
    if (!deckData) return;
    const auto row = RowFor();
    // Every tile sets its row's cells and gaps, so a centred row ends with the tile gaps too.
    if (row->container) ApplyTileGrid(*row->container);
    // The slot goes into the grid when the row has one, and otherwise straight under the row.
    const Ref<SceneObject> grid = row->container ? row->container->Owner() : row->Owner();
    auto slot = deckContainerPrefab.Instantiate(grid);
    const Language language = gameData ? gameData->language : Language::ENGLISH;
    auto tile = UIDeckIcon::Create(deckIconPrefab, slot, deckData, language, row->scroll, localizationStrings);
    // Without local data the last click counts as the earliest possible date, as if the deck had
    // never been opened. A deck without a config gets no verdict on new cards at all.
    if (deckData->parentConfig) {
        const DateTime lastClick = localData ? localData->GetLastDeckClick(deckData->deckId) : DateTime::Min();
        tile->ShowNewCardsSticker(UIDeckIcon::HasNewCards(*deckData->parentConfig, now, lastClick));
    }
    // Tiles of the hidden section are made like others but must not bring their shelf into view.
    if (configItem->Name != HIDDEN_SECTION_NAME) ShowSection();
    // A deck named here still gets a tile, takes its turn in the rows and enters both lists; only
    // its slot is switched off. That lets a link find and open it although the shelf does not show
    // it.
    const auto& hidden = configItem->HiddenDeckNames;
    if (std::find(hidden.begin(), hidden.end(), deckData->shortDeckId) != hidden.end()) {
        slot->Owner()->SetActive(false);
    }
    deckIcons.push_back(tile);
    iconList.push_back(tile);
}

void DecksSection::UpdateLinesVisibility() {
    // An ungrouped shelf has one row, and that row is left as it is.
    if (!configItem->GroupDecksByCategory) return;
    for (const auto& row : rows) {
        if (!row) continue;
        // A slot of a tile that this shelf hides is inactive, which also keeps its tile from showing.
        const auto slots = row->Owner()->GetAllInChildren<UIDeckContainer>(Inactive::Include);
        // Asks for the slot's own flag and not for its effective state. The row itself may be off
        // at this point, and its slots would then all count as hidden, so the row could never come
        // back.
        const bool anyShown = std::any_of(slots.begin(), slots.end(), [](const Ref<UIDeckContainer>& slot) {
            return slot && slot->Owner()->IsActiveSelf();
        });
        row->Owner()->SetActive(anyShown);
    }
}

void DecksSection::ShowSection() {
    // Many callers may ask for the shelf, one for each added deck among them; only the first call
    // activates it and plays the sound.
    if (isShown) return;
    isShown = true;
    Owner()->SetActive(true);
    // Before the menu is ready the shelf appears silently, and `OnBeforeMainMenuShown` makes up
    // for the sound later.
    if (mainmenuReady && configItem->AppearanceSoundEffect && audioSource) {
        audioSource->PlayOneShot(configItem->AppearanceSoundEffect);
    }
}

void DecksSection::OnBeforeMainMenuShown() {
    mainmenuReady = true;
    if (!isShown) return;
    // Clearing the flag lets `ShowSection` run in full again, now with `mainmenuReady` set, so the
    // sound is heard each time the menu is shown. A shelf that has not been shown yet is left
    // alone.
    isShown = false;
    ShowSection();
}

void DecksSection::OnBecameVisible() {
    // Tiles work only while their shelf is in view. `ShowSection` does nothing here if the shelf
    // has been shown already, so scrolling back to it makes no sound.
    EnableTiles(deckIcons, true);
    ShowSection();
}

// Stops the tiles only; `isShown` stays as it is, so the shelf counts as shown when it returns.
void DecksSection::OnBecameInvisible() { EnableTiles(deckIcons, false); }

// ---- The player's own shelves ----

void MyDecksSectionBase::Keep(ContentItem item, Ref<Image> topImage, Ref<UIMainMenuManagerScrollRect> visibility) {
    // The common part of both own-deck `Init` methods. The layout manager keeps one instance and
    // initialises it again when its item changes, so nothing here may assume a first call.
    UISection::Init(gameComponents);
    configItem = std::move(item);
    topBackground = std::move(topImage);
    visibilityController = std::move(visibility);
    // The new item has pictures of its own, so the next `GetAssets` must be allowed to load again.
    areAssetsRequested = false;
    if (!awaitsGameplay) {
        // Dropping the old listener first keeps a second `Init` from registering `OnDeckPlay`
        // twice. While a played deck waits for its round, the registration is left untouched.
        subscriptions.StopListening(DeckEvent::PLAY_DECK);
        subscriptions.Listen(DeckEvent::PLAY_DECK, Bind(this, &MyDecksSectionBase::OnDeckPlay));
    }
}

void MyDecksSectionBase::GetAssets() {
    // One load for each `Init`; further calls do nothing until `Keep` resets the flag.
    if (areAssetsRequested) return;
    areAssetsRequested = true;

    const std::string cacheFolder = std::string("assets/") + CacheFolder();
    const std::string baseUrl = GameStatics::ContentItemsAssetsUrl();
    const bool upToDate = AssetsHashesManager::AreAssetsUpToDate(GameStatics::GetAssetCategoryName(baseUrl));
    auto queue = std::make_shared<CommandQueue>();
    // A load that outlives this object, or a newer `Init`, has nowhere to put its pictures.
    loadToken = std::make_shared<Object>();
    // The callbacks are bound to this handle and not to the shelf. They lapse when `loadToken` is
    // replaced by a newer load or cleared in `OnDestroy`.
    const Ref<Object> token(loadToken);
    // Pictures are stored in the item the load began with, even if `configItem` has been exchanged
    // by the time they arrive.
    const ContentItem item = configItem;
    // The pointer to member lets one lambda fill any picture field. It captures by reference only
    // for use within this method; what outlives the call, `item` and `field`, is copied into the
    // inner callback.
    auto add = [&](const std::string& url, std::shared_ptr<AnimatedTexture> ContentItemsConfigItem::*field) {
        // An item need not have every picture. A missing address queues nothing and leaves the
        // field as it was, which `OnLoaded` handles by testing each picture.
        if (url.empty()) return;
        queue->PushCommand(std::make_shared<GetAnimatedTextureCommand>(
            baseUrl + url, cacheFolder, upToDate,
            Bind(token, [item, field](std::shared_ptr<AnimatedTexture> image) { (*item).*field = std::move(image); })));
    };
    add(item->BgImageURL, &ContentItemsConfigItem::BgImage);
    add(item->TopSeparatorImageURL, &ContentItemsConfigItem::TopSeparatorImage);
    add(item->HeaderImageURL, &ContentItemsConfigItem::HeaderImage);
    // The subclass names one more picture: the expanded header for the player's shelf, the clue
    // giver's header for the meeting's.
    const auto [lastUrl, lastField] = LastImage();
    add(lastUrl, lastField);
    // Hooked up before the queue starts, so that a queue finishing at once is still heard. The
    // call is virtual, so the subclass's `OnLoaded` runs with every picture already stored.
    queue->onComplete += Bind(token, [this] { OnLoaded(); });
    queue->StartProcessing();
}

void MyDecksSectionBase::OnLoaded() {
    // The header is left to the subclasses, as is the call to `UISection::OnLoaded`.
    if (backgroundImage && configItem->BgImage) {
        configItem->BgImage->AttachTo(backgroundImage, false);
        SetShown(backgroundImage->Owner(), true);  // the template keeps it out of sight until it has a picture
        if (topBackground) configItem->BgImage->AttachTo(topBackground, true);
    }
    if (topSeparatorImage) {
        if (configItem->TopSeparatorImage) configItem->TopSeparatorImage->AttachTo(topSeparatorImage, true);
        // Set either way, so a reused shelf whose new item has no separator hides the old one.
        topSeparatorImage->Owner()->SetActive(configItem->TopSeparatorImage != nullptr);
    }
}

void MyDecksSectionBase::OnDeckPlay(DeckEvent& deckEvent) {
    if (!deckEvent.deckIcon) return;
    // Recorded before the test below, so the tile chosen last wins even when a wait is already
    // under way.
    playedTile = deckEvent.deckIcon;
    // One pending move at a time: a start that never reaches the round is replaced by the next one.
    if (awaitsGameplay) return;
    awaitsGameplay = true;
    subscriptions.Listen(GameplayEvent::INIT_GAMEPLAY, Bind(this, &MyDecksSectionBase::OnInitGameplay));
}

void MyDecksSectionBase::OnInitGameplay() {
    // The wait ends whatever tile was played, and the listener goes with it, so the next
    // `PLAY_DECK` starts a new one.
    awaitsGameplay = false;
    subscriptions.StopListening(GameplayEvent::INIT_GAMEPLAY);
    const auto tile = std::exchange(playedTile, nullptr);
    // Every own-deck shelf hears about every played deck, wherever it was chosen. Only the shelf
    // that holds the tile reorders itself, and it moves the slot, since the slot is what the row
    // lays out.
    if (tile && tile->deckContainer && tile->deckContainer->Owner()->IsChildOf(Owner())) {
        tile->deckContainer->Owner()->SetAsFirstSibling();
    }
}

void MyDecksSectionBase::Unsubscribe() {
    subscriptions.Clear();
    // The listener for the round is gone, so the flag must drop too; otherwise a later `Keep`
    // would skip listening for played decks.
    awaitsGameplay = false;
}

void MyDecksSectionBase::OnDestroy() {
    Unsubscribe();
    // Without the token a load still running can no longer call back into this shelf.
    loadToken = nullptr;
}

void MyDecksSectionBase::OnBecameVisible() { EnableTiles(Tiles(), true); }
void MyDecksSectionBase::OnBecameInvisible() { EnableTiles(Tiles(), false); }

std::vector<Ref<UIDeckIcon>> MyDecksSectionBase::Tiles() const {
    if (!deckScrollList || !deckScrollList->container) return {};
    // Read from the scene at each call and not from a list, because
    // `UILayoutManager::OnUpdateDecks` can move slots from one shelf to another. Inactive tiles
    // are included, so hidden ones are stopped and resumed as well.
    return deckScrollList->container->Owner()->GetAllInChildren<UIDeckIcon>(Inactive::Include);
}

void MyDecksSection::Init(ContentItem item, Ref<Image> topImage, Ref<UIMainMenuManagerScrollRect> visibility) {
    uiDeckIconCollection.clear();
    Keep(std::move(item), std::move(topImage), std::move(visibility));
    // Listening anew puts them behind whatever has registered since the shelf was last built.
    shelfSubscriptions.Use(eventDispatcher);
    // Clearing first also keeps a repeated `Init` from leaving double listeners.
    shelfSubscriptions.Clear();
    shelfSubscriptions.Listen(UIEvent::SHOW_MAINMENU, Bind(this, &MyDecksSection::OnShowMainMenu));
    shelfSubscriptions.Listen(DeckEvent::PLAY_DECK, Bind(this, &MyDecksSection::SaveScrollPosition), -1);
    if (decksGrid) ApplyTileGrid(*decksGrid);
}

bool MyDecksSection::IsValid() const { return configItem && configItem->IsTimeValid(); }

std::pair<std::string, std::shared_ptr<AnimatedTexture> ContentItemsConfigItem::*> MyDecksSection::LastImage() const {
    return {configItem->HeaderExpandedImageURL, &ContentItemsConfigItem::HeaderExpandedImage};
}

void MyDecksSection::OnLoaded() {
    MyDecksSectionBase::OnLoaded();
    if (headerImage && configItem->HeaderImage) {
        configItem->HeaderImage->AttachTo(headerImage, true);
        SetShown(headerImage->Owner(), true);
    }
    // Attached but not shown: `OnToggleSwap` decides which of the two headers is in sight.
    if (headerExpandedImage && configItem->HeaderExpandedImage) {
        configItem->HeaderExpandedImage->AttachTo(headerExpandedImage, true);
    }
    // Loaded only now that its own art is on: the middle class leaves that mark to its subclasses.
    UISection::OnLoaded();  // NOLINT(bugprone-parent-virtual-call)
}

void MyDecksSection::AddDeckIcon(const Ref<UIDeckIcon>& icon) {
    uiDeckIconCollection.push_back(icon);
    if (decksGrid) icon->Owner()->SetParent(decksGrid->Owner(), true);
}

void MyDecksSection::SaveScrollPosition(DeckEvent& deckEvent) {
    // Whichever shelf the deck came from, the row glides home from where it stood when the menu comes back.
    if (!deckEvent.deckIcon) return;
    // Kept until the menu returns, when `OnShowMainMenu` uses it up.
    if (deckScrollList && deckScrollList->scroll) scrollPosition = deckScrollList->scroll->NormalizedPosition().x;
}

void MyDecksSection::OnShowMainMenu() {
    if (!deckScrollList || !deckScrollList->scroll) return;
    const Ref<FreezableScrollRect> row = deckScrollList->scroll;
    // Puts the row back where the player left it, so the glide has a visible starting point.
    row->SetHorizontalNormalizedPosition(scrollPosition);
    // Copied because the field is set to zero below while the glide is still running.
    const float from = scrollPosition;
    const AnimationCurve ease = srollEaseAnimation;
    glide.StartAction(UpdateValue::Get(0, 1, scrollToStartDuration,
                                       Bind(row,
                                            [row, from, ease](float t) {
                                                const float eased = ease.IsEmpty() ? t : ease.Evaluate(t);
                                                // The position falls from `from` to 0 as `eased`
                                                // rises to 1. Starting at 0.6 without a curve, a
                                                // quarter of the way gives 0.6 x 0.75 = 0.45.
                                                row->SetHorizontalNormalizedPosition(from * (1 - eased));
                                            })),
                      Owner());
    // Used up, so a return to the menu without a played deck starts at the beginning of the row.
    scrollPosition = 0;
}

void MyDecksSection::OnToggleSwap(bool extended) {
    if (decksGrid) {
        // Extended, the tiles wrap into as many rows as they need; otherwise the row count is
        // fixed and they run sideways.
        decksGrid->constraint =
            extended ? GridLayoutGroup::Constraint::Flexible : GridLayoutGroup::Constraint::FixedRowCount;
        const bool big = GameStatics::GetSwrveTestConfigs().isUsingBigDecks;
        // Only the extended grid of big tiles is centred; the other three combinations start at
        // the left.
        decksGrid->childAlignment = extended && big ? TextAnchor::UpperCenter : TextAnchor::UpperLeft;
    }
    SetShown(headerImage, !extended);
    SetShown(headerExpandedImage, extended);
    // The extended grid does not scroll sideways, so the row's own scrolling is off until it folds
    // up again.
    if (deckScrollList && deckScrollList->scroll) deckScrollList->scroll->SetEnabled(!extended);
    // Runs after all the changes above, so the layout is worked out once from the final state.
    Layout::RebuildAll();
}

void MyDecksSection::OnDestroy() {
    // The glide and the shelf's own listeners are unknown to the base class, so they are ended
    // here before it cleans up the rest.
    glide.CancelAction();
    shelfSubscriptions.Clear();
    MyDecksSectionBase::OnDestroy();
}

// ---- The meeting's shelf ----

void LiveShareDecksSection::Init(ContentItem item, Ref<Image> topImage, Ref<UIMainMenuManagerScrollRect> visibility) {
    Keep(std::move(item), std::move(topImage), std::move(visibility));
    // There may be no session; `IsValid` then keeps the shelf out of the menu.
    liveShareGame = gameComponents->TryGet<Ostrel::ILiveShareSession>();
}

bool LiveShareDecksSection::IsValid() const {
    return configItem && configItem->IsTimeValid() && liveShareGame && liveShareGame->GetLiveShareMeetingStatus() != 0;
}

std::pair<std::string, std::shared_ptr<AnimatedTexture> ContentItemsConfigItem::*> LiveShareDecksSection::LastImage()
    const {
    // Both roles' headers are loaded up front, this one here and the guesser's as `HeaderImage`,
    // so a change of role needs no further load.
    return {configItem->HeaderImageClueGiverURL, &ContentItemsConfigItem::HeaderImageClueGiver};
}

void LiveShareDecksSection::OnLoaded() {
    MyDecksSectionBase::OnLoaded();
    // Forced, because `isGuesser` starts as false: a clue giver would look unchanged and the shelf
    // would get no header.
    UpdatePlayerRole(true);
    UISection::OnLoaded();  // NOLINT(bugprone-parent-virtual-call): as above
    // `OnLoaded` runs again after each new load, but the listeners may be added only once.
    if (isListening) return;
    isListening = true;
    subscriptions.Listen(LiveShareEvent::ENTER_MAIN_MENU, Bind(this, &LiveShareDecksSection::RefreshRole));
    // Remembered because `liveShareGame` can be replaced by a later `Init`, while the listeners
    // stay with the session they were added to.
    listenedSession = liveShareGame;
    if (!liveShareGame) return;
    liveShareGame->MessageSetToClueGiver += Bind(this, &LiveShareDecksSection::RefreshRole);
    liveShareGame->MessageNewGame += Bind(this, &LiveShareDecksSection::OnNewGame);
    liveShareGame->MessageGuesserPulse += Bind(this, &LiveShareDecksSection::OnPulse);
}

void LiveShareDecksSection::RefreshRole() { UpdatePlayerRole(false); }

void LiveShareDecksSection::OnNewGame(bool guesser, const Ostrel::TextList& /*deckIds*/, bool /*guesserExited*/) {
    // Takes the role from the message itself and does not ask the session for its status.
    if (guesser != isGuesser) SetPlayerRole(guesser);
}

// Arrives repeatedly, so the unforced update repaints only when the role differs.
void LiveShareDecksSection::OnPulse(const Ostrel::GuesserPulse& /*pulse*/) { UpdatePlayerRole(false); }

void LiveShareDecksSection::UpdatePlayerRole(bool force) {
    // Without a session the player counts as clue giver.
    const bool guesser = liveShareGame && liveShareGame->GetLiveShareStatus().isGuesser;
    if (force || guesser != isGuesser) SetPlayerRole(guesser);
}

void LiveShareDecksSection::SetPlayerRole(bool guesser) {
    // Stored before the test for a header image, so `IsGuesser` is right even for a shelf that has
    // none.
    isGuesser = guesser;
    if (!headerImage) return;
    const auto& picture = guesser ? configItem->HeaderImage : configItem->HeaderImageClueGiver;
    if (picture) {
        picture->AttachTo(headerImage, true);
    } else {
        // The built-in header may be missing too, in which case the sprite is empty and the header
        // object is hidden below.
        headerImage->sprite = guesser ? guesserDefaultHeader : clueGiverDefaultHeader;
    }
    // A role without a picture of its own leaves the shelf's written heading in sight.
    SetShown(headerImage->Owner(), headerImage->sprite != nullptr);
    const auto& background = guesser ? guesserBackground : clueGiverBackground;
    if (backgroundImage) {
        backgroundImage->sprite = background;
        // A role without a background hides the object and does not keep the other role's picture.
        SetShown(backgroundImage->Owner(), background != nullptr);
    }
    if (topBackground) topBackground->sprite = background;
}

void LiveShareDecksSection::OnDestroy() {
    // Detaches from the session that was listened to, which need not be the one in
    // `liveShareGame`.
    if (listenedSession) {
        listenedSession->MessageSetToClueGiver -= Bind(this, &LiveShareDecksSection::RefreshRole);
        listenedSession->MessageNewGame -= Bind(this, &LiveShareDecksSection::OnNewGame);
        listenedSession->MessageGuesserPulse -= Bind(this, &LiveShareDecksSection::OnPulse);
    }
    // Lets a later `OnLoaded` attach the listeners again.
    isListening = false;
    MyDecksSectionBase::OnDestroy();
}

}  // namespace Brisko
