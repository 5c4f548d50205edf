#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/animation/action_holder.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"
#include "framework/core/game_components.h"
#include "framework/core/state_machine.h"
#include "product/language.h"
#include "product/live_share_records.h"
#include "product/sound_id.h"

namespace Norvane {
class CommandQueue;
class IEventDispatcher;
}  // namespace Norvane

namespace Ostrel {
class LiveShareGame;
}

namespace Brisko {

class BriskoLocalData;
class DeckData;
class DeckDetailsPopup;
class DeckEvent;
class GameData;
class LanguageEvent;
class LocalizationStrings;
class UIMainMenuManager;

using namespace Norvane;

/// The application's side of the main menu: it shows the menu, prepares a chosen deck and moves the flow on to a
/// round, to a live-share round, to the live-share lobby or to the exit.
class MainMenuState final : public State {
public:
    static constexpr const char* NAME = "mainMenu";
    static constexpr int MAX_LIVE_SHARE_PLAYERS = 15;
    static constexpr int LIVE_SHARE_STARTING_TIME = 80;  // seconds

    MainMenuState(StateMachine& machine, Ref<GameComponents> gameComponents);
    ~MainMenuState() override;

    // Set by the flow.
    Ref<Transition> onGoToGameplay;
    Ref<Transition> onApplicationExit;
    Ref<Transition> onLiveShareAvailable;
    Ref<Transition> onGoToLiveShareGameplay;

protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;

private:
    void LookUpServices();
    void SetLiveShareSwitches();

    void OnMainMenuReady();
    void OnLoaderHidden();
    void OnMainMenuShown();
    void OnPromoAssetsReady();
    void CheckPromoWhenIdle();
    void OnLanguageChanged(LanguageEvent& change);
    void OnQuit();

    void OnPlayDeck(DeckEvent& play);
    /// False when the deck cannot have those cards, and the start is abandoned.
    bool QueueCards(const std::shared_ptr<DeckData>& deck, Language language);
    void ShowCardsFailure(const DeckData& deck);
    void AbortStart();
    void OnCardsLoaded();
    void OnCardPlayed(DeckDetailsPopup& card);
    void GoToGameplay();
    void EnterLiveShareGameplay(const Ostrel::NewWordData& word, const std::string& deckId);

    void OnStartedGame(const std::string& deckIdx, const Ostrel::NewWordData& word);
    void OnGuesserPulse(const Ostrel::GuesserPulse& pulse);
    void OnPlayersJoined();
    void WarnOfALargeParty();
    /// The lobby opens whenever the menu is in front in a meeting whose party this device is not in.
    void OpenLobbyIfDue();
    /// What a meeting that comes or goes changes; a change that the state has already heard of changes nothing.
    void SetMeetingAvailable(bool available);
    bool MeetingAvailable() const;
    void ShowLiveShareIntroduction();
    void ShowOkPopup(const std::string& name, const std::string& header, const std::string& message,
                     const std::string& button, Callback<> onOk);

    Ref<GameComponents> gameComponents;
    Ref<UIMainMenuManager> mainMenuManager;
    Ref<EventDispatcher> eventDispatcher;
    /// What the state hears while it is current.
    EventSubscriptions visit;
    /// What it waits for across visits: the menu's first readiness and a meeting's lobby.
    EventSubscriptions lasting;
    Ref<GameData> gameData;
    Ref<BriskoLocalData> localData;
    Ref<LocalizationStrings> localizationStrings;
    Ref<Ostrel::LiveShareGame> liveShareGame;

    Ref<DeckDetailsPopup> deckToBeStarted;
    /// Kept apart from the card: a rebuild of the menu may destroy the card's tile at any moment.
    std::shared_ptr<DeckData> deckInPlay;
    std::shared_ptr<CommandQueue> commandQueue;
    ActionHolder delayedCall;
    /// Work that answers this state lapses with it.
    std::shared_ptr<Object> lifetime = std::make_shared<Object>();

    bool postponePromoCheck = false;
    bool alreadyEntered = false;
    bool tooManyPlayersPopupShowed = false;
    bool isWaitingForMenu = false;
    /// What the menu was last told of the meeting.
    bool meetingAvailable = false;
};

}  // namespace Brisko
