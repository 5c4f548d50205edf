/*
 * Takes the flow through the main menu: one-time setup, then what each visit needs, then the
 * handover to a round. A chosen deck goes from OnPlayDeck through a queue of load commands to
 * OnCardsLoaded and GoToGameplay, where a running meeting turns a local round into a live-share
 * one. Failed card loading ends in AbortStart, which empties the queue and forgets the deck.
 * Listeners in `lasting` are set up once in OnFirstEnter and also hear events during rounds, while
 * those in `visit` are renewed on entry and cleared on exit. The other methods rely on the
 * services fetched in OnFirstEnter.
 */
#include "flow/main_menu_state.h"

#include "content/config/content_items_config.h"
#include "content/decks/deck_data.h"
#include "content/decks/disk_commands.h"
#include "content/decks/game_data.h"
#include "content/decks/load_cards_from_disk_command.h"
#include "content/remote/cache_data_remote_command.h"
#include "content/remote/game_statics.h"
#include "engine/base/log.h"
#include "engine/render/resources.h"
#include "flow/ui_init_loader.h"
#include "framework/animation/delayed.h"
#include "framework/core/command_queue.h"
#include "framework/data/date_time_provider.h"
#include "framework/ui/sound/sound_manager.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gameplay_password_provider.h"
#include "gameplay/gameplay_records.h"
#include "liveshare/live_share_game.h"
#include "menu/details/deck_details_popup.h"
#include "menu/tiles/ui_deck_icon.h"
#include "menu/ui_main_menu_manager.h"
#include "product/brisko_local_data.h"
#include "product/generic_popups.h"
#include "product/localization_strings.h"
#include "product/product_events.h"

namespace Brisko {

namespace {

constexpr const char* liveSharingIndex = "live_sharing";
// The pause between two looks at a busy menu in CheckPromoWhenIdle.
constexpr float promoRetrySeconds = 2;

void Play(SoundID sound) {
    if (const auto sounds = SoundManager::Instance()) sounds->PlaySound(sound);
}

}  // namespace

MainMenuState::MainMenuState(StateMachine& machine, Ref<GameComponents> gameComponents)
    : State(machine, NAME), gameComponents(std::move(gameComponents)), commandQueue(std::make_shared<CommandQueue>()) {}

// The queue is a shared pointer, so emptying it here doesn't depend on this state holding the last
// reference.
MainMenuState::~MainMenuState() { commandQueue->Clear(); }

// ---- Entering and leaving ----

void MainMenuState::LookUpServices() {
    auto& components = *gameComponents;
    eventDispatcher = components.Get<EventDispatcher>();
    // The menu and the texts may be absent, so each use of them is preceded by a test; what Get
    // fetches is used without one.
    mainMenuManager = components.TryGet<UIMainMenuManager>();
    gameData = components.Get<GameData>();
    localData = components.Get<BriskoLocalData>();
    localizationStrings = components.TryGet<LocalizationStrings>();
    liveShareGame = components.TryGet<Ostrel::LiveShareGame>();
    if (const auto caching = components.TryGet<RemoteConfigCachingManager>()) caching->Cache();
}

void MainMenuState::OnFirstEnter() {
    LookUpServices();
    const Language language = localData->GetLanguage();
    // The game data and the texts take the language before the event goes out, so its listeners
    // find both already up to date.
    gameData->language = language;
    if (localizationStrings) localizationStrings->UpdateLanguage(language);
    eventDispatcher->Dispatch(LanguageEvent(LanguageEvent::INITIAL_LANGUAGE_SET, language));
    // Holds the promo check back while the loader still covers the menu. OnLoaderHidden releases
    // it on later launches, OnMainMenuShown on the first one.
    postponePromoCheck = true;

    isWaitingForMenu = true;
    lasting.Use(eventDispatcher);
    // Subscribed before Init is called below, so a menu that reports its readiness at once is
    // still heard.
    lasting.Listen(UIEvent::MAINMENU_READY, Bind(this, &MainMenuState::OnMainMenuReady));
    if (liveShareGame) {
        // These handlers are added once and stay through rounds, which is why those that would
        // change the screen ask IsActive first.
        liveShareGame->MessageStartedGame += Bind(this, &MainMenuState::OnStartedGame);
        liveShareGame->MessageGuesserPulse += Bind(this, &MainMenuState::OnGuesserPulse);
        // The party is the session's, whatever this device's role: it says who comes and goes, once each.
        liveShareGame->MessagePlayersJoined += Bind(this, [this](const Ostrel::TextList&) { OnPlayersJoined(); });
        liveShareGame->MessagePlayersLeft +=
            Bind(this, [](const Ostrel::TextList&) { Play(SoundID::SharePlayDisconnect); });
        liveShareGame->MessageStateChanged += Bind(this, [this](Ostrel::LiveShareState) { WarnOfALargeParty(); });
        // The session says when the meeting comes and goes, however briefly.
        liveShareGame->MessageMeetingEnded += Bind(this, [this] { SetMeetingAvailable(false); });
        // The status is read again instead of passing true, so a meeting that has already gone by
        // now isn't announced.
        liveShareGame->MessageMeetingStarted += Bind(this, [this] { SetMeetingAvailable(MeetingAvailable()); });
    }
    // Kept across visits because the event may come during a round. OpenLobbyIfDue then does
    // nothing, and the next OnEnter calls it again.
    lasting.Listen(LiveShareEvent::LIVE_SHARE_AVAILABLE, Bind(this, &MainMenuState::OpenLobbyIfDue));
    SetLiveShareSwitches();
    // A meeting that is already running counts as known, so SetMeetingAvailable won't announce it
    // again; its lobby is opened by OnEnter.
    meetingAvailable = MeetingAvailable();
    if (mainMenuManager) mainMenuManager->Init();
    eventDispatcher->Dispatch(UIEvent(UIEvent::START_APPLICATION));
}

void MainMenuState::OnEnter() {
    // An entry without an exit in between first undoes the previous one, so the visit's listeners
    // aren't added twice.
    if (alreadyEntered) OnExit();
    alreadyEntered = true;
    State::OnEnter();
    // If the state is no longer current after the base class's part, no visit is set up, as its
    // listeners would stay behind.
    if (!IsActive()) return;

    if (MeetingAvailable()) {
        LiveShareEvent enter(LiveShareEvent::ENTER_MAIN_MENU);
        // MeetingAvailable is true only with a live-share game present, so the pointer needs no
        // test here.
        enter.IsGuesser = liveShareGame->IsGuesser();
        eventDispatcher->Dispatch(enter);
    }
    if (mainMenuManager) mainMenuManager->RestoreOriginalSoundList();
    visit.Use(eventDispatcher);
    visit.Listen(DeckEvent::PLAY_DECK, Bind(this, &MainMenuState::OnPlayDeck));
    visit.Listen(LanguageEvent::LANGUAGE_CHANGED, Bind(this, &MainMenuState::OnLanguageChanged));
    visit.Listen(UIEvent::PROMO_ASSETS_READY, Bind(this, &MainMenuState::OnPromoAssetsReady));
    visit.Listen(UIEvent::QUIT_APPLICATION, Bind(this, &MainMenuState::OnQuit));
    // With the check still postponed, the state listens for the menu being shown instead of asking
    // for the promo now.
    if (!postponePromoCheck) {
        eventDispatcher->Dispatch(UIEvent::CHECK_PROMO_POPUP);
    } else {
        visit.Listen(UIEvent::MAINMENU_SHOWN, Bind(this, &MainMenuState::OnMainMenuShown));
    }
    OpenLobbyIfDue();
    // Last, after any lobby that is due has had its turn: from here on the menu itself is in front.
    if (IsActive() && mainMenuManager) mainMenuManager->SetInFront(true);
}

void MainMenuState::OnExit() {
    alreadyEntered = false;
    // Stops a pending promo retry, which would otherwise fire after the menu has been left.
    delayedCall.CancelAction();
    if (mainMenuManager) mainMenuManager->SetInFront(false);
    State::OnExit();
    visit.Clear();
}

void MainMenuState::SetLiveShareSwitches() {
    auto& run = GameStatics::Current();
    // Both switches start off, so a missing config or one without a live-share entry leaves them
    // off.
    run.LiveShareServiceIsActive = false;
    run.LiveShareFTUEisActive = false;
    const auto config = gameData->contentItemsConfig;
    if (!config) return;
    try {
        for (const auto& entry : config->EntriesOf(liveSharingIndex)) {
            const auto item = config->GenerateDetails(entry);
            // Entries without details or of another type are passed over, and the first live-share
            // control decides: the return below ignores any that follow.
            if (!item || item->Type != MenuContentType::LIVE_SHARE_CONTROL) continue;
            run.LiveShareServiceIsActive = item->LiveShareIsActive;
            run.LiveShareFTUEisActive = item->LiveShareShowFTUE;
            return;
        }
    } catch (const std::exception& error) {
        // The try block surrounds the whole loop, so an error in one entry ends the search with
        // both switches off.
        Log::Error("live-share switches: {0}", error.what());
        run.LiveShareServiceIsActive = false;
        run.LiveShareFTUEisActive = false;
    }
}

// ---- The menu is there ----

void MainMenuState::OnMainMenuReady() {
    // Only the first readiness counts; a second would play the sound and hide the loader again.
    if (!isWaitingForMenu) return;
    isWaitingForMenu = false;
    lasting.StopListening(UIEvent::MAINMENU_READY);
    if (mainMenuManager) mainMenuManager->Owner()->SetActive(true);
    Resources::UnloadUnused();
    Play(SoundID::BoxCoverSlideOff);
    const auto loader = gameComponents->TryGet<UIInitLoader>();
    if (!loader) {
        OnLoaderHidden();
        return;
    }
    // Subscribed before the call, because a loader without a hide tween reports completion from
    // inside HideAnimated.
    loader->onHideAnimationComplete += Bind(this, &MainMenuState::OnLoaderHidden);
    loader->HideAnimated();
}

void MainMenuState::OnLoaderHidden() {
    // On a first launch the promo check stays postponed until OnMainMenuShown finds the menu idle.
    // On later launches it is made here, and clearing the flag first keeps OnMainMenuShown from
    // repeating it.
    if (localData->IsFirstLaunch()) {
        localData->SetFirstLaunch(false);
    } else {
        postponePromoCheck = false;
        eventDispatcher->Dispatch(UIEvent::CHECK_PROMO_POPUP);
    }
    eventDispatcher->Dispatch(UIEvent::SHOW_MAINMENU);
    if (const auto loader = gameComponents->TryGet<UIInitLoader>()) {
        loader->onHideAnimationComplete -= Bind(this, &MainMenuState::OnLoaderHidden);
        // Unregistered before it is destroyed, so a later lookup doesn't return a loader on its
        // way out.
        gameComponents->Unregister(loader);
        loader->DestroyLoader();
    }
    ShowLiveShareIntroduction();
}

void MainMenuState::OnMainMenuShown() {
    // A busy menu leaves the flag set, so the next MAINMENU_SHOWN tries again.
    if (!postponePromoCheck || !mainMenuManager || mainMenuManager->IsBusy()) return;
    postponePromoCheck = false;
    eventDispatcher->Dispatch(UIEvent::CHECK_PROMO_POPUP);
}

void MainMenuState::OnPromoAssetsReady() {
    // A retry left running would keep asking after the state has been left, over a round.
    delayedCall.CancelAction();
    CheckPromoWhenIdle();
}

void MainMenuState::CheckPromoWhenIdle() {
    // Asks at once if the menu is idle or absent, and otherwise schedules itself again. A menu
    // found busy at 0 and 2 seconds and idle at the next look gets its check at about 4 seconds.
    if (!mainMenuManager || !mainMenuManager->IsBusy()) {
        eventDispatcher->Dispatch(UIEvent::CHECK_PROMO_POPUP);
        return;
    }
    delayedCall.SetAction(Delayed::Call(promoRetrySeconds, Bind(this, &MainMenuState::CheckPromoWhenIdle)));
}

void MainMenuState::OnLanguageChanged(LanguageEvent& change) {
    // The saved setting, the game data and the texts must change together: OnPlayDeck picks the
    // cards by the game data's language, while the saved one is read at the next start.
    localData->SetLanguage(change.language);
    gameData->language = change.language;
    if (localizationStrings) localizationStrings->UpdateLanguage(change.language);
}

void MainMenuState::OnQuit() {
    if (onApplicationExit) onApplicationExit->Perform();
}

// ---- Starting a deck ----

void MainMenuState::OnPlayDeck(DeckEvent& play) {
    // Queues the sounds, the missing pictures and, if needed, the cards, then lets the queue run
    // while the card's animation plays. Loading and animation may end in either order;
    // OnCardsLoaded sorts that out.
    const auto deck = play.Deck();
    if (!deck) return;
    deckInPlay = deck;
    deckToBeStarted = play.DeckPopup;
    // Stored with the parent before any transition, so the deck's id is there when a round is
    // entered.
    parent->StoreValue(GameplayStateData::NAME, std::make_shared<GameplayStateData>(deck->deckId, true));

    commandQueue->PushCommand(std::make_shared<LoadSoundFromDiskCommand>(deck, SoundManager::Instance(),
                                                                         GameplaySoundList::GAMEPLAY_SOUND_NAMES()));
    // Pairs each picture's field with its file, so one loop can both test the field and fill it.
    const std::pair<std::shared_ptr<AnimatedTexture> DeckData::*, const char*> pictures[] = {
        {&DeckData::gameOverlay, LoadTextureCommand::GAME_OVERLAY},
        {&DeckData::starfield, LoadTextureCommand::STAR_FIELD},
        {&DeckData::cardAnimation, LoadTextureCommand::CARD_ANIMATION},
    };
    for (const auto& [field, file] : pictures) {
        // A deck played before keeps its pictures, and only the empty fields are loaded.
        if ((*deck).*field) continue;
        auto command = std::make_shared<LoadTextureCommand>(deck, file);
        // The round can do without these pictures: a failure isn't reported, and the field stays
        // null.
        command->silenceErrors = true;
        command->onSuccess +=
            Bind(lifetime, [deck, field = field, command = Ref<LoadTextureCommand>(command)](BaseCommand&) {
                if (command) (*deck).*field = command->texture;
            });
        commandQueue->PushCommand(command);
    }

    const Language language = gameData->language;
    if (!deck->HasCardsLoaded(language)) {
        // English has no fallback, so it goes to QueueCards even when its command isn't valid, and
        // the start is then abandoned there. Spanish without a valid command queues the English
        // cards instead, or nothing if they are already loaded.
        const bool needsOwn = language == Language::ENGLISH || LoadCardsFromDiskCommand(deck, language).IsValid();
        if (needsOwn) {
            // QueueCards has already cleared the queue and told the player, so the start simply
            // ends here.
            if (!QueueCards(deck, language)) return;
        } else if (!deck->HasCardsLoaded(Language::ENGLISH) && !QueueCards(deck, Language::ENGLISH)) {
            return;
        }
    }
    // Set on every start, since AbortStart removes it, and before StartProcessing, as a short
    // queue might finish inside that call.
    commandQueue->onComplete = Bind(this, &MainMenuState::OnCardsLoaded);
    commandQueue->StartProcessing();
    if (deckToBeStarted) deckToBeStarted->StartPlayAnimation();
}

bool MainMenuState::QueueCards(const std::shared_ptr<DeckData>& deck, Language language) {
    const auto cards = std::make_shared<LoadCardsFromDiskCommand>(deck, language);
    // Tested before queuing, so a deck without usable cards is turned down before any processing
    // or animation starts.
    if (!cards->IsValid()) {
        AbortStart();
        ShowCardsFailure(*deck);
        return false;
    }
    // Runs while the queue is being processed. Spanish without cards adds the English ones to the
    // same queue; if those fail too, the language test no longer holds and the start is abandoned,
    // so the fallback happens at most once.
    cards->onFail += Bind(this, [this, deck, language](const LoadCardsFromDiskCommand& failed) {
        // A language without cards of its own plays the English ones; damage is worth telling the player.
        const bool noCards = failed.failure == LoadCardsFromDiskCommand::Failure::NoCards;
        if (noCards && language != Language::ENGLISH) {
            Log::Info("The deck {0} has no cards in {1}, so it plays the English ones", deck->deckId,
                      LanguageUtil::GetLanguageCode(language));
            // The result needs no test: a QueueCards that returns false has already aborted and
            // shown the popup.
            if (!deck->HasCardsLoaded(Language::ENGLISH)) QueueCards(deck, Language::ENGLISH);
            return;
        }
        AbortStart();
        ShowCardsFailure(*deck);
    });
    commandQueue->PushCommand(cards);
    return true;
}

void MainMenuState::ShowCardsFailure(const DeckData& deck) {
    // Logged first, so the failure is on record even if no popup can be made.
    Log::Error("The deck {0} can't be played: its cards couldn't be read", deck.deckId);
    auto& components = *gameComponents;
    const auto popup = CreatePopup<OKPopup>(components, PopupList::GenericInfoPopup);
    if (!popup) return;
    // The message exists in two languages; all but Spanish get the English one.
    if (gameData->language == Language::SPANISH) {
        popup->Init("Este mazo no se abre", "No hemos podido leer sus cartas. Prueba con otro mazo de momento.",
                    "Vale");
    } else {
        popup->Init("This deck won't open", "Its cards couldn't be read. Try another deck for now.", "OK");
    }
    ShowPopup(components, popup);
}

void MainMenuState::AbortStart() {
    // What is left of this deck's commands would otherwise load into the next deck's round.
    commandQueue->Clear();
    commandQueue->onComplete = nullptr;
    // Forgotten before the events go out. A late OnCardsLoaded or GoToGameplay then finds no deck
    // and returns.
    deckInPlay = nullptr;
    eventDispatcher->Dispatch(MainMenuOverlayEvent::HIDE_OVERLAY);
    eventDispatcher->Dispatch(DeckEvent::RETURN_DECK);
}

void MainMenuState::OnCardsLoaded() {
    // The local copy keeps the deck alive for ShowCardsFailure after AbortStart has reset the
    // member.
    const auto deck = deckInPlay;
    if (!deck) return;
    // A card file that loads but holds nothing would give the round nothing to draw.
    if (!deck->HasCardsLoaded(gameData->language) && !deck->HasCardsLoaded(Language::ENGLISH)) {
        AbortStart();
        ShowCardsFailure(*deck);
        return;
    }
    // Milliseconds since the start of 1970 in UTC: exactly one day after it gives 86,400,000.
    const double now = (DateTime::UtcNow() - DateTime::UnixEpoch()).TotalMilliseconds();
    localData->SetLastPlayTime(deck->deckId, now);
    // Loading is done, so only the card's animation can still hold up the round. A card that is
    // gone or already in gameplay mode needs no wait; otherwise OnCardPlayed continues when the
    // animation ends.
    if (!deckToBeStarted || deckToBeStarted->CurrentState() == DeckDetailsPopup::State::IN_GAMEPLAY_MODE) {
        GoToGameplay();
        return;
    }
    deckToBeStarted->onPlayAnimationComplete += Bind(this, &MainMenuState::OnCardPlayed);
}

void MainMenuState::OnCardPlayed(DeckDetailsPopup& card) {
    // Removes itself, so playing the same card again doesn't run it twice.
    card.onPlayAnimationComplete -= Bind(this, &MainMenuState::OnCardPlayed);
    GoToGameplay();
}

void MainMenuState::GoToGameplay() {
    const auto deck = deckInPlay;
    if (!deck) return;
    // Without a meeting the local transition is enough. With one, the session must first accept
    // the deck and its words, and it supplies the first word.
    if (!MeetingAvailable()) {
        if (onGoToGameplay) onGoToGameplay->Perform();
        return;
    }
    // Prefers the game data's record for this id and falls back to the chosen deck if there is
    // none.
    const auto own = gameData->GetDeckData(deck->deckId);
    GameplayPasswordProvider cards(own ? own : deck, LanguageUtil::GetLanguageCode(gameData->language),
                                   localData.Lock(), gameData->deckExtensionsConfig);
    cards.Reset();
    Ostrel::TextList words;
    for (const auto& card : cards.passwords) {
        if (card) words.push_back(card->text);
    }
    const auto result = liveShareGame->StartGame(deck->deckIdx, words, LIVE_SHARE_STARTING_TIME);
    // Both are required, because the word is dereferenced in the next line.
    if (result.resultCode == Ostrel::ResultCode::SUCCESS && result.newWordData) {
        EnterLiveShareGameplay(*result.newWordData, deck->deckId);
        return;
    }
    auto& components = *gameComponents;
    if (const auto popup = CreatePopup<OKPopup>(components, PopupList::GenericInfoPopup)) {
        popup->Init(result.resultCode);
        ShowPopup(components, popup);
    }
    // The popup tells the player; a party of one that taps a deck is no fault of the game's.
    Log::Warning("[LIVE_SHARE] start game status: {0}", EnumName(result.resultCode));
    // Sent whether or not the popup could be made. No transition was performed, so the flow stays
    // in the menu and the card goes back.
    eventDispatcher->Dispatch(DeckEvent::RETURN_DECK);
}

void MainMenuState::EnterLiveShareGameplay(const Ostrel::NewWordData& word, const std::string& deckId) {
    // The transition comes before the event, so a state that subscribes on being entered can still
    // hear it.
    if (onGoToLiveShareGameplay) onGoToLiveShareGameplay->Perform();
    LiveShareEvent enter(LiveShareEvent::ENTER_GAMEPLAY);
    enter.IsGuesser = liveShareGame && liveShareGame->IsGuesser();
    enter.NewWord = word;
    enter.DeckID = deckId;
    eventDispatcher->Dispatch(enter);
}

// ---- Live share ----

bool MainMenuState::MeetingAvailable() const {
    // Any status but 0 counts as a meeting. A true result also guarantees that liveShareGame is
    // set, which callers rely on.
    return liveShareGame && liveShareGame->GetLiveShareMeetingStatus() != 0;
}

void MainMenuState::OnStartedGame(const std::string& deckIdx, const Ostrel::NewWordData& word) {
    if (word.newWord.empty()) {
        Log::Info("No data received");
        return;
    }
    if (!mainMenuManager) return;
    // The message names the deck by its index, but the round needs its id, so the menu's tiles are
    // searched for it. An index without a tile starts nothing.
    for (const auto& tile : mainMenuManager->DeckIcons()) {
        if (tile && tile->deckData && tile->deckData->deckIdx == deckIdx) {
            EnterLiveShareGameplay(word, tile->deckData->deckId);
            return;
        }
    }
}

void MainMenuState::OnGuesserPulse(const Ostrel::GuesserPulse& pulse) {
    // Pulses that arrive during a round must not enter it again, hence IsActive. The word is built
    // from the pulse, so a guesser who comes in with 30 seconds left starts with 30.
    if (pulse.state == Ostrel::LiveShareState::GAME_ACTIVE && IsActive()) {
        EnterLiveShareGameplay({pulse.currentWord, pulse.timeRemaining}, gameData->GetDeckIdFromIdx(pulse.currentDeck));
    }
}

void MainMenuState::OnPlayersJoined() {
    Play(SoundID::SharePlayJoined);
    WarnOfALargeParty();
}

void MainMenuState::WarnOfALargeParty() {
    // Seats that a flood took during a round are freed at its roll call; only a party that is still too large once
    // the next guesser is chosen is told so, and not over a round.
    if (tooManyPlayersPopupShowed || liveShareGame->State() != Ostrel::LiveShareState::GAME_NOT_STARTED) return;
    // The limit itself is allowed: a party of 15 passes, 16 brings the warning.
    if (liveShareGame->PartySize() <= MAX_LIVE_SHARE_PLAYERS) return;
    // Never reset here, so the warning comes at most once in this state's lifetime.
    tooManyPlayersPopupShowed = true;
    const auto& texts = LocalizationStrings::English();
    ShowOkPopup("LiveShareTooManyPlayersPopup", texts.liveShareTooManyPlayersTitle,
                texts.liveShareTooManyPlayersMessage, texts.liveShareTooManyPlayersOK, {});
}

void MainMenuState::OpenLobbyIfDue() {
    // The lobby is left only in a party or once the meeting is gone, so a meeting whose party this device is not in
    // still has its lobby to show; one that begins during a round waits for the menu.
    if (!IsActive() || !MeetingAvailable() || liveShareGame->InParty()) return;
    if (onLiveShareAvailable) onLiveShareAvailable->Perform();
}

void MainMenuState::SetMeetingAvailable(bool available) {
    if (available == meetingAvailable) return;
    // Recorded before the sections are rebuilt and the events go out, so the same news arriving
    // again in the meantime stops at the test above.
    meetingAvailable = available;
    if (mainMenuManager) mainMenuManager->ReinitSections();
    LiveShareEvent change(LiveShareEvent::MEETING_AVAILABILITY_CHANGE);
    change.MeetingAvailable = available;
    change.MainMenuActive = IsActive();
    change.IsInParty = liveShareGame && liveShareGame->InParty();
    eventDispatcher->Dispatch(change);
    if (available) {
        // Comes back to OpenLobbyIfDue through the lasting subscription, so the lobby opens only
        // if the menu is in front.
        eventDispatcher->Dispatch(LiveShareEvent::LIVE_SHARE_AVAILABLE);
        return;
    }
    Play(SoundID::SharePlayDisconnect);
    const auto& texts = LocalizationStrings::English();
    ShowOkPopup("LiveShareDisconnectPopup", texts.liveShareDisconnectedTitle, texts.liveShareDisconnectedMessage,
                texts.liveShareDisconnectedOk, Bind(this, [this] {
                    // Sent when the player answers the popup, not when the meeting ends.
                    eventDispatcher->Dispatch(LiveShareEvent::LIVE_SHARE_DISCONNECTED_ACKNOWLEDGED);
                }));
}

void MainMenuState::ShowLiveShareIntroduction() {
    if (!GameStatics::Current().LiveShareFTUEisActive) return;
    const int counter = localData->GetLiveShareFTUECounter();
    // Counted from midnight, not from the time of showing. With an interval of 7 days, a showing
    // at 18:00 on the 1st makes the next one due once the 8th has begun.
    const DateTime today = DateTime::Now().Date();
    const TimeSpan interval = TimeSpan::FromDays(GameStatics::LIVE_SHARE_FTUE_REAPPEAR_INTERVAL);
    // The first showing ignores the stored date; later ones need it to have passed. Nothing is
    // shown during a meeting, as a count of 0 then falls to the branch below and returns there.
    if (counter == 0 && !MeetingAvailable()) {
        localData->SetLiveShareFTUENextShow(today + interval);
    } else {
        if (counter > GameStatics::LIVE_SHARE_FTUE_REPEATS) return;
        if (localData->GetLiveShareFTUENextShow() >= DateTimeProvider::GetTimeNow()) return;
        if (MeetingAvailable()) return;
        // The showing at the last permitted count sets the latest possible date, so no other falls
        // due. With 3 repeats that is the one made at a count of 3.
        localData->SetLiveShareFTUENextShow(counter == GameStatics::LIVE_SHARE_FTUE_REPEATS ? DateTime::Max()
                                                                                            : today + interval);
    }
    ShowOkPopup("LiveShareFTUEPopup", "", "", "", {});
    localData->IncreaseLiveShareFTUECounter();
}

void MainMenuState::ShowOkPopup(const std::string& name, const std::string& header, const std::string& message,
                                const std::string& button, Callback<> onOk) {
    auto& components = *gameComponents;
    const auto factory = components.TryGet<PopupFactory>();
    if (!factory) return;
    const auto popup = factory->Create<OKPopup>(name);
    if (!popup) return;
    popup->Init(header, message, button);
    // Attached before the popup is shown, so no answer can be missed; an empty callback is left
    // out.
    if (onOk) popup->onChosen += std::move(onOk);
    ShowPopup(components, popup);
}

}  // namespace Brisko
