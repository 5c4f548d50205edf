/*
 * Gives the application's events their names and the classes that carry their payloads. The raiser
 * picks a name and, through the constructor, the payload that goes with it; fields that a
 * constructor doesn't take keep their defaults. Nothing here ties a name to a payload, so raiser
 * and listener have to agree on which fields count for which name. Payload objects are held by
 * shared pointer or Ref, so listeners see the raiser's own object, not a copy of it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/event.h"
#include "product/color_wrapper.h"
#include "product/language.h"
#include "product/live_share_records.h"

namespace Engine {
// Declared in its own namespace, because the same line inside Brisko would declare a different
// type.
class Texture;
}

// The events of the "app" dispatcher. Many names are raised by name alone and arrive as a plain `Event`, so only a
// listener that needs the payload should ask for the declaring class.
namespace Brisko {

// Declarations are enough for the shared pointers and Refs below, and they keep this header free
// of the menu and the round. A listener that looks inside a payload includes the header of its
// class.
class AnimatedTexture;
class CardTextData;
class CarouselConfigItem;
class DeckData;
class DeckDetailsPopup;
class EventConfigItem;
class GameplayManager;
class GameplaySessionResult;
class UIDeckIcon;
class UIVideoMemoriesIcon;

/// A deck's tile, for those who cannot know the menu.
class IDeckTile {
public:
    virtual ~IDeckTile() = default;
    // DeckEvent::Deck reaches a tile's deck through this interface, which is why UIDeckIcon can
    // stay a mere declaration here.
    virtual std::shared_ptr<DeckData> Deck() const = 0;
};

/// What happens to the whole application; raised by name alone.
struct ApplicationEvent {
    static constexpr const char* APPLICATION_FOCUS_LOST = "APPLICATION_FOCUS_LOST";
    static constexpr const char* LOW_MEMORY_DETECTED = "LOW_MEMORY_DETECTED";
};

/// Changes of connectivity; raised by name alone.
struct NetworkEvent {
    // NetworkMonitor raises one of these only when its status changes, and the first probe counts
    // as a change: Unset to Connected raises NETWORK_CONNECTED, and a second good probe raises
    // nothing.
    static constexpr const char* NETWORK_CONNECTED = "NETWORK_CONNECTED";
    static constexpr const char* NETWORK_DISCONNECTED = "NETWORK_DISCONNECTED";
};

/// Steps of the first launch and of start-up.
class InitEvent final : public Event {
public:
    static constexpr const char* PLAY_CLICKED = "PLAY_CLICKED";
    static constexpr const char* DECKS_LOADED = "DECKS_LOADED";

    // The two flags are cancelable and dontLog, in that order, as the longer constructors of the
    // other events show.
    explicit InitEvent(std::string name) : Event(std::move(name), false, false) {}
};

/// How far loading and building the menu have come.
class LoadingEvent final : public Event {
public:
    static constexpr const char* LOADING_PROGRESS = "LOADING_PROGRESS";
    static constexpr const char* LOADING_COMPLETE = "LOADING_COMPLETE";
    static constexpr const char* LOADING_STARTED = "LOADING_STARTED";
    static constexpr const char* LAYOUT_PROGRESS = "LAYOUT_PROGRESS";
    static constexpr const char* LAYOUT_COMPLETE = "LAYOUT_COMPLETE";

    // Leaves progress at 0, even for LOADING_COMPLETE and LAYOUT_COMPLETE, so a listener has to
    // tell the end by the name and not by the number.
    explicit LoadingEvent(std::string name) : Event(std::move(name), false, false) {}
    // The progress is stored as given; keeping it between 0 and 1 is up to the raiser.
    LoadingEvent(std::string name, float progress, bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), progress(progress) {}

    float progress = 0;  // 0 to 1
};

/// The player's language was set or changed.
class LanguageEvent final : public Event {
public:
    static constexpr const char* LANGUAGE_CHANGED = "LANGUAGE_CHANGED";
    static constexpr const char* INITIAL_LANGUAGE_SET = "INITIAL_LANGUAGE_SET";

    explicit LanguageEvent(std::string name) : Event(std::move(name), false, false) {}
    LanguageEvent(std::string name, Language language, bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), language(language) {}

    // NONE means that the event brought no language. LanguageUtil::GetLanguageCode and
    // LocalizationStrings::UpdateLanguage would both treat it as English, so a listener should
    // check for it before passing it on.
    Language language = Language::NONE;
};

/// A link to follow, or the menu action that one leads to.
class DeepLinkActionEvent final : public Event {
public:
    static constexpr const char* EXECUTE_ACTION = "EXECUTE_ACTION";
    static constexpr const char* OPEN_BUNDLE = "OPEN_BUNDLE";
    static constexpr const char* OPEN_DECK = "OPEN_DECK";
    static constexpr const char* SCROLL_TO_DECK = "SCROLL_TO_DECK";
    static constexpr const char* SCROLL_TO_SECTION = "SCROLL_TO_SECTION";
    static constexpr const char* SCROLL_TO_STORE = "SCROLL_TO_STORE";

    // Unlike the other events raised with just a name, this one is cancelable and asks not to be
    // logged, and the raiser can't choose otherwise. An action that needs no parameter leaves it
    // empty.
    explicit DeepLinkActionEvent(std::string name, std::string parameter = {})
        : Event(std::move(name), /*cancelable=*/true, /*dontLog=*/true), parameter(std::move(parameter)) {}

    std::string parameter;
};

/// News of the menu, its popups and the player's privacy choices.
class UIEvent final : public Event {
public:
    static constexpr const char* SECTION_READY = "SECTION_READY";
    static constexpr const char* MAINMENU_READY = "MAINMENU_READY";
    // IMainMenuStatus names this as the event to wait for when IsIdle is false: ask first, and
    // listen only if the menu isn't free yet.
    static constexpr const char* MAINMENU_SHOWN = "MAINMENU_SHOWN";
    static constexpr const char* PUSH_NOTIFICATION_POPUP_SHOWN = "PUSH_NOTIFICATION_POPUP_SHOWN";
    static constexpr const char* PUSH_NOTIFICATIONS_ACCEPTED = "PUSH_NOTIFICATIONS_ACCEPTED";
    static constexpr const char* PUSH_NOTIFICATIONS_REJECTED = "PUSH_NOTIFICATIONS_REJECTED";
    static constexpr const char* CHECK_PROMO_POPUP = "CHECK_PROMO_POPUP";
    static constexpr const char* PROMO_ASSETS_READY = "PROMO_ASSETS_READY";
    static constexpr const char* RATE_POPUP_SHOWN = "RATE_POPUP_SHOWN";
    static constexpr const char* SWRVE_POPUP_SHOWN = "SWRVE_POPUP_OPTION";
    static constexpr const char* SWRVE_POPUP_OPTION_CHOSEN = "SWRVE_POPUP_OPTION_CHOSEN";
    static constexpr const char* SELL_INFO_STATUS_CHANGED = "SELL_INFO_STATUS_CHANGED";
    static constexpr const char* TAILORED_ADS_STATUS_CHANGED = "TAILORED_ADS_STATUS_CHANGED";
    static constexpr const char* AFFILIATES_ADS_STATUS_CHANGED = "AFFILIATES_ADS_STATUS_CHANGED";
    static constexpr const char* SET_PARTICLES = "SET_PARTICLES";
    static constexpr const char* ACTIVATE_PARTICLES = "ACTIVATE_PARTICLES";
    static constexpr const char* DEACTIVATE_PARTICLES = "DEACTIVATE_PARTICLES";
    static constexpr const char* RESET_VIEW = "RESET_VIEW";
    static constexpr const char* SHOW_MAINMENU = "SHOW_MAINMENU";
    static constexpr const char* HIDE_MAINMENU = "HIDE_MAINMENU";
    static constexpr const char* BOTTOMCARD_SHOWN = "BOTTOMCARD_SHOWN";
    static constexpr const char* BOTTOMCARD_CLOSED = "BOTTOMCARD_CLOSED";
    static constexpr const char* START_APPLICATION = "START_APPLICATION";
    static constexpr const char* QUIT_APPLICATION = "QUIT_APPLICATION";
    static constexpr const char* VIDEO_MEMORY_SELECTED = "VIDEO_MEMORY_SELECTED";
    static constexpr const char* VIDEO_MEMORY_DESELECTED = "VIDEO_MEMORY_DESELECTED";

    explicit UIEvent(std::string name) : Event(std::move(name), false, false) {}
    // For events that carry a single text; a yes or no goes in through BoolParam, so that
    // ParamAsBool can read it back.
    UIEvent(std::string name, std::string param, bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), param(std::move(param)) {}
    // Sets the colors and the texture together. Neither is checked, so the list may be empty and
    // the texture null.
    UIEvent(std::string name, std::vector<ColorWrapper> colors, std::shared_ptr<AnimatedTexture> texture,
            bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), colors(std::move(colors)), texture(std::move(texture)) {}
    UIEvent(std::string name, Ref<UIVideoMemoriesIcon> videoMemoryIcon, bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), videoMemoryIcon(std::move(videoMemoryIcon)) {}

    static std::string BoolParam(bool value) { return value ? "True" : "False"; }
    // Compares the exact text that BoolParam writes: "True" gives true, while "true", "1" and an
    // empty param all give false. An event raised without a param therefore reads as no.
    bool ParamAsBool() const { return param == BoolParam(true); }

    // Each constructor fills at most one group: the param, the colors with their texture, or the
    // icon. The others stay empty or null.
    std::string param;
    std::vector<ColorWrapper> colors;
    std::shared_ptr<AnimatedTexture> texture;
    Ref<UIVideoMemoriesIcon> videoMemoryIcon;
};

/// The veil and the snapshot between the menu and a round.
class MainMenuOverlayEvent final : public Event {
public:
    static constexpr const char* SHOW_OVERLAY = "SHOW_OVERLAY";
    static constexpr const char* HIDE_OVERLAY = "HIDE_OVERLAY";
    static constexpr const char* SET_OVERLAY_ALPHA = "SET_OVERLAY_ALPHA";
    static constexpr const char* TAKE_MAINMENU_SNAPSHOT = "TAKE_MAINMENU_SNAPSHOT";
    static constexpr const char* MAINMENU_SNAPSHOT_TAKEN = "MAINMENU_SNAPSHOT_TAKEN";
    static constexpr const char* SHOW_SNAPSHOT = "SHOW_SNAPSHOT";

    // Leaves alpha at 0, which a listener can't tell from an alpha of 0 that was meant.
    // SET_OVERLAY_ALPHA therefore needs the constructor below.
    explicit MainMenuOverlayEvent(std::string name) : Event(std::move(name), false, false) {}
    MainMenuOverlayEvent(std::string name, float alpha, bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), alpha(alpha) {}

    float alpha = 0;
};

/// A carousel card came into focus or was tapped.
class CarouselEvent final : public Event {
public:
    static constexpr const char* ELEMENT_FOCUSED = "ELEMENT_FOCUSED";
    static constexpr const char* ELEMENT_TAPPED = "ELEMENT_TAPPED";

    // Leaves the element null, so a listener that uses the element has to check it first.
    explicit CarouselEvent(std::string name) : Event(std::move(name), false, false) {}
    CarouselEvent(std::string name, std::shared_ptr<CarouselConfigItem> element, bool cancelable = false,
                  bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), element(std::move(element)) {}

    std::shared_ptr<CarouselConfigItem> element;
};

/// Something was done with a special event.
class SpecialEventEvent final : public Event {
public:
    static constexpr const char* TAPPED = "SPECIAL_EVENT_TAPPED";
    // The prefix in the string keeps this apart from RecordingEvent::VIDEO_SHARED. Events are told
    // apart by their strings, not by the class that declares them, so two classes must not use the
    // same one by accident.
    static constexpr const char* VIDEO_SHARED = "SPECIAL_VIDEO_SHARED";

    explicit SpecialEventEvent(std::string name) : Event(std::move(name), false, false) {}
    SpecialEventEvent(std::string name, std::shared_ptr<EventConfigItem> eventDetials, bool cancelable = false,
                      bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), eventDetials(std::move(eventDetials)) {}

    // Shared with the raiser, so the item lives at least as long as the event; null when only a
    // name was given.
    std::shared_ptr<EventConfigItem> eventDetials;
};

/// What the event games and the round tell each other.
class ProgressGameEvent final : public Event {
public:
    // The string is what travels: code that spells the name out instead of using the constant has
    // to write PLAY_EVENT_DECK.
    static constexpr const char* OPEN_EVENT_DECK = "PLAY_EVENT_DECK";
    static constexpr const char* EVENT_CARD_SHOWN = "EVENT_CARD_SHOWN";

    explicit ProgressGameEvent(std::string name) : Event(std::move(name), false, false) {}
    // Takes no flags, so these events are never cancelable and never ask to stay out of the log.
    // The card's text may be left out when the event concerns only the deck.
    ProgressGameEvent(std::string name, std::string shortDeckID, std::string showedCardText = {})
        : Event(std::move(name), false, false),
          ShortDeckID(std::move(shortDeckID)),
          ShowedCardText(std::move(showedCardText)) {}

    std::string ShortDeckID;
    std::string ShowedCardText;
};

/// The life of a deck on screen: opened, customised, played and put back.
class DeckEvent final : public Event {
public:
    static constexpr const char* DECK_SELECTED = "DECK_SELECTED";
    static constexpr const char* DECK_DESELECTED = "DECK_DESELECTED";
    static constexpr const char* PLAY_DECK = "PLAY_DECK";
    static constexpr const char* HIDE_CURRENT_DECK = "HIDE_CURRENT_DECK";
    static constexpr const char* SHOW_CURRENT_DECK = "SHOW_CURRENT_DECK";
    static constexpr const char* START_HIDE_CARDS_HINT = "START_HIDE_CARDS_HINT";
    static constexpr const char* END_HIDE_CARDS_HINT = "END_HIDE_CARDS_HINT";
    static constexpr const char* HIDE_CARDS = "HIDE_CARDS";
    static constexpr const char* SHOW_FOR_RESULT_SCREEN = "SHOW_FOR_RESULT_SCREEN";
    static constexpr const char* HIDE_FOR_RESULT_SCREEN = "HIDE_FOR_RESULT_SCREEN";
    static constexpr const char* SHOW_FOR_RESULT_SCREEN_COMPLETE = "SHOW_FOR_RESULT_SCREEN_COMPLETE";
    static constexpr const char* RETURN_DECK = "RETURN_DECK";
    static constexpr const char* RETURN_DECK_IMMEDIATELY = "RETURN_DECK_IMMEDIATELY";
    static constexpr const char* LOCK_SELECTION = "LOCK_SELECTION";
    static constexpr const char* UNLOCK_SELECTION = "UNLOCK_SELECTION";
    static constexpr const char* DECK_DRAG_STARTED = "DECK_DRAG_STARTED";
    static constexpr const char* DECK_DRAG_FINISHED = "DECK_DRAG_FINISHED";
    static constexpr const char* START_CUSTOM_DECK_CUSTOMIZATION = "START_CUSTOM_DECK_CUSTOMIZATION";
    static constexpr const char* END_CUSTOM_DECK_CUSTOMIZATION = "END_CUSTOM_DECK_CUSTOMIZATION";
    static constexpr const char* START_CUSTOM_DECK_BUILD_CARDS = "START_CUSTOM_DECK_BUILD_CARDS";
    static constexpr const char* END_CUSTOM_DECK_BUILD_CARDS = "END_CUSTOM_DECK_BUILD_CARDS";
    static constexpr const char* START_COVER_CUSTOMIZATION = "START_COVER_CUSTOMIZATION";
    static constexpr const char* END_COVER_CUSTOMIZATION = "END_COVER_CUSTOMIZATION";
    static constexpr const char* PROMO_URL_CLICKED = "PROMO_URL_CLICKED";
    static constexpr const char* SWAP_DECK_ICONS = "SWAP_DECK_ICONS";
    static constexpr const char* MOVE_DECK_ICON_TO_ANIMATION_LAYER = "MOVE_DECK_ICON_TO_ANIMATION_LAYER";
    static constexpr const char* BACK_CARDS = "BACK_CARDS";

    explicit DeckEvent(std::string name) : Event(std::move(name), false, false) {}
    // Names the deck by its tile; deckData stays null, so listeners should call Deck() and not
    // read the field.
    DeckEvent(std::string name, Ref<UIDeckIcon> deckIcon, bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), deckIcon(std::move(deckIcon)) {}
    // Names the deck directly, for a raiser that has no tile at hand; deckIcon then stays null.
    DeckEvent(std::string name, std::shared_ptr<DeckData> deckData, bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), deckData(std::move(deckData)) {}
    // The only constructor that sets DeckPopup. It takes no flags, so the event is neither
    // cancelable nor kept from the log.
    DeckEvent(std::string name, Ref<UIDeckIcon> deckIcon, Ref<DeckDetailsPopup> popup)
        : Event(std::move(name), false, false), deckIcon(std::move(deckIcon)), DeckPopup(std::move(popup)) {}

    /// The deck that it names, or else its tile's.
    std::shared_ptr<DeckData> Deck() const {
        const auto tile = deckIcon.As<IDeckTile>();
        // An explicit deckData wins over the tile. Without it the tile is asked, and with neither
        // the result is the null deckData, so callers have to expect null.
        return deckData || !tile ? deckData : tile->Deck();
    }

    Ref<UIDeckIcon> deckIcon;
    std::shared_ptr<DeckData> deckData;
    Ref<DeckDetailsPopup> DeckPopup;
    // No constructor sets this; the raiser does so on the finished event, before dispatching it.
    bool isCarouselPart = false;  // the tile was tapped in the carousel
};

/// The course of a round.
class GameplayEvent final : public Event {
public:
    static constexpr const char* BACK_TO_MAIN_MENU = "BACK_TO_MAIN_MENU";
    static constexpr const char* BACK_TO_MAIN_MENU_COUNTDOWN_STARTED = "BACK_TO_MAIN_MENU_COUNTDOWN_STARTED";
    static constexpr const char* SHOW_NEW_CARD = "SHOW_NEW_CARD";
    static constexpr const char* SHOW_INITIAL_CARD = "SHOW_INITIAL_CARD";
    static constexpr const char* SHOW_INSTRUCTION = "SHOW_INSTRUCTION";
    static constexpr const char* START_PRIMARY_GAMEPLAY_LOOP = "START_PRIMARY_GAMEPLAY_LOOP";
    static constexpr const char* UPDATE_CARD_TEXT = "UPDATE_CARD_TEXT";
    static constexpr const char* GAMEPLAY_TIME_END = "GAMEPLAY_TIME_END";
    static constexpr const char* START_GAMEPLAY_TIME = "START_GAMEPLAY_TIME";
    static constexpr const char* OUT_OF_PASSWORDS = "OUT_OF_PASSWORDS";
    static constexpr const char* UPDATE_TIME = "UPDATE_TIME";
    static constexpr const char* TIMES_UP = "TIMES_UP";
    static constexpr const char* SHOW_RESULT_SCREEN = "SHOW_RESULT_SCREEN";
    static constexpr const char* SHOW_CAMERA_PERMISSION_SCREEN = "SHOW_CAMERA_PERMISSION_SCREEN";
    static constexpr const char* CAMERA_PERMISSION_GRANTED = "CAMERA_PERMISSION_GRANTED";
    static constexpr const char* START_COUNTDOWN = "START_COUNTDOWN";
    static constexpr const char* END_GAMEPLAY_EARLY = "END_GAMEPLAY_EARLY";
    static constexpr const char* SHOW_EVENT_SCREEN = "SHOW_EVENT_SCREEN";
    static constexpr const char* FINISH_EVENT_CONFIG = "FINISH_EVENT_CONFIG";
    static constexpr const char* PASSWORD_CORRECT = "PASSWORD_CORRECT";
    static constexpr const char* PASSWORD_PASSED = "PASSWORD_PASSED";
    static constexpr const char* RESTART_LEVEL = "RESTART_LEVEL";
    static constexpr const char* INIT_GAMEPLAY = "INIT_GAMEPLAY";
    static constexpr const char* SET_POSITION_SHOWN = "SET_POSITION_SHOWN";

    explicit GameplayEvent(std::string name) : Event(std::move(name), false, false) {}
    GameplayEvent(std::string name, std::shared_ptr<CardTextData> cardText, bool cancelable = false,
                  bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), cardText(std::move(cardText)) {}
    // For events that carry only a time, with the card, the deck and the result left null.
    GameplayEvent(std::string name, float time, bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), time(time) {}
    // The time has to be a float, because the constructor that takes a card and flags is just as
    // near: 30.0f picks this one, true picks the other as cancelable, and a plain 30 fits both
    // equally and doesn't compile.
    GameplayEvent(std::string name, std::shared_ptr<CardTextData> cardText, float time, bool cancelable = false,
                  bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), cardText(std::move(cardText)), time(time) {}
    // Hands over the round's own result, not a copy. The video's path may still arrive in it after
    // this event, and GameplaySessionResult::Clear empties it for everyone who kept the pointer.
    GameplayEvent(std::string name, std::shared_ptr<GameplaySessionResult> sessionResult, bool cancelable = false,
                  bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), sessionResult(std::move(sessionResult)) {}
    GameplayEvent(std::string name, std::shared_ptr<DeckData> deckData, bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), deckData(std::move(deckData)) {}
    // The only constructor that sets gameplayManager; the Ref as third argument keeps it apart
    // from the ones that take a flag or a time there.
    GameplayEvent(std::string name, std::shared_ptr<DeckData> deckData, Ref<GameplayManager> gameplayManager,
                  bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog),
          deckData(std::move(deckData)),
          gameplayManager(std::move(gameplayManager)) {}
    // As with a card and a time, the third argument has to be a float, or the call is ambiguous or
    // is taken for the cancelable flag.
    GameplayEvent(std::string name, std::shared_ptr<DeckData> deckData, float time, bool cancelable = false,
                  bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), deckData(std::move(deckData)), time(time) {}

    // No constructor sets more than one of the card, the result and the deck, so a listener checks
    // the one that its event's name calls for.
    std::shared_ptr<CardTextData> cardText;
    std::shared_ptr<GameplaySessionResult> sessionResult;
    std::shared_ptr<DeckData> deckData;
    Ref<GameplayManager> gameplayManager;
    // Also 0 when the event was raised without a time, so 0 alone doesn't say that the time is up.
    float time = 0;             // seconds
    // Stays false unless the raiser sets it after construction, since no constructor takes it.
    bool abortOnFocus = false;  // the round is left because the focus was lost
};

/// The round's video.
class RecordingEvent final : public Event {
public:
    static constexpr const char* RECORDING_STARTED = "RECORDING_STARTED";
    static constexpr const char* RECORDING_STOPED = "RECORDING_STOPED";
    static constexpr const char* VIDEO_SHARED = "VIDEO_SHARED";
    static constexpr const char* VIDEO_SAVED = "VIDEO_SAVED";

    explicit RecordingEvent(std::string name) : Event(std::move(name), false, false) {}
    // For events about the picture itself; deckData stays null.
    RecordingEvent(std::string name, std::shared_ptr<Texture> texture, bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), texture(std::move(texture)) {}
    // For events that concern the deck whose round was filmed; the texture stays null.
    RecordingEvent(std::string name, std::shared_ptr<DeckData> deckData, bool cancelable = false, bool dontLog = false)
        : Event(std::move(name), cancelable, dontLog), deckData(std::move(deckData)) {}

    std::shared_ptr<Texture> texture;  // the camera
    std::shared_ptr<DeckData> deckData;
};

/// The way into, through and out of a shared round.
class LiveShareEvent final : public Event {
public:
    static constexpr const char* READY_TO_START = "READY_TO_START";
    static constexpr const char* SHOW_PLAY_INFO = "SHOW_PLAY_INFO";
    static constexpr const char* PLAY_BUTTON_CLICKED = "PLAY_BUTTON_CLICKED";
    static constexpr const char* START_LIVE_SHARE_GAME = "START_LIVE_SHARE_GAME";
    static constexpr const char* LIVE_SHARE_AVAILABLE = "LIVE_SHARE_AVAILABLE";
    static constexpr const char* MEETING_AVAILABILITY_CHANGE = "MEETING_AVAILABILITY_CHANGE";
    static constexpr const char* ENTER_GAMEPLAY = "ENTER_GAMEPLAY";
    static constexpr const char* ENTER_MAIN_MENU = "ENTER_MAIN_MENU";
    static constexpr const char* UPDATE_DECKS = "UPDATE_DECKS";
    static constexpr const char* END_ROUND = "END_ROUND";
    static constexpr const char* LIVE_SHARE_DISCONNECTED_ACKNOWLEDGED = "LIVE_SHARE_DISCONNECTED_ACKNOWLEDGED";

    // The only constructor, so the payload is set field by field on the finished event before it
    // is dispatched.
    explicit LiveShareEvent(std::string name) : Event(std::move(name), false, false) {}

    // False can mean no or not set, and the same goes for the other flags below. A listener should
    // read only those that the raiser fills in for that name.
    bool IsGuesser = false;
    // Optional, so that an event without a word differs from one whose word is empty or has no
    // time left.
    std::optional<Ostrel::NewWordData> NewWord;
    // Empty when the event names no deck.
    std::string DeckID;
    bool MeetingAvailable = false;
    bool IsInParty = false;
    bool MainMenuActive = false;
};

/// Answers given by the debug buttons.
class DebugEvent final : public Event {
public:
    // The SET_ prefix keeps these strings apart from GameplayEvent's PASSWORD_CORRECT and
    // PASSWORD_PASSED, so a debug answer and a round's own report remain two separate events.
    static constexpr const char* SET_PASSWORD_CORRECT = "SET_PASSWORD_CORRECT";
    static constexpr const char* SET_PASSWORD_PASSED = "SET_PASSWORD_PASSED";

    explicit DebugEvent(std::string name) : Event(std::move(name), false, false) {}
};

}  // namespace Brisko
