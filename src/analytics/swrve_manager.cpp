/*
 * Reports what happens in the product under names built from the deck, event or campaign
 * concerned. Init starts the marketing client first and then registers four groups of listeners,
 * whose handlers gather a payload and pass it to Send. Local and live-share rounds both go through
 * OnRoundStart, which keeps the deck's name prefix in composedName; the word reports reuse that
 * prefix, so a round start has to precede them. The live-share listener also sets isPlayerGuesser,
 * which decides the role reported. Separately, LooseABTestItem finds a player's test group in
 * loosely typed data.
 */
#include "analytics/swrve_manager.h"

#include <algorithm>
#include <cmath>

#include "analytics/svwre_popup_manager.h"
#include "content/config/carousel_config.h"
#include "content/config/event_config.h"
#include "content/decks/custom_deck_data.h"
#include "content/decks/game_data.h"
#include "engine/base/application.h"
#include "engine/base/enum_names.h"
#include "engine/base/random.h"
#include "engine/base/setting.h"
#include "engine/base/text.h"
#include "engine/services/marketing_client.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/time_utils.h"
#include "framework/data/data_store.h"
#include "product/brisko_local_data.h"
#include "product/gameplay_records.h"
#include "product/live_share_session.h"

namespace Brisko {
namespace {

// The client's credentials belong to the deployment; the key is never logged.
const Setting<std::int64_t> appIdSetting("marketing.app-id", 4127);
const Setting<std::string> apiKeySetting("marketing.api-key", "");

constexpr const char* PUSH_PERMISSION_EVENT = "push_permission_message_accepted";
// Identifiers already stored are found by this key, so changing it gives an existing installation
// a new identifier.
constexpr const char* DEVICE_ID_KEY = "MARKETING_DEVICE_ID";
// Lies below any real count, so a round that stored no result reads as -1 and not as a round with
// 0 correct answers.
constexpr int NO_CARDS_GUESSED = -1;

std::string BoolText(bool value) { return value ? "True" : "False"; }

MarketingClient& Client() { return MarketingClient::Shared(); }

// Without flush the event is left for the client to send from its queue; with it the whole queue
// is sent, earlier events included.
void Send(const std::string& name, const Payload& payload = {}, bool flush = false) {
    Client().NamedEvent(name, payload);
    if (flush) Client().SendQueuedEvents();
}

/// This installation's own identifier, made once; it names no person and no hardware.
std::string DeviceIdentifier(GameComponents& components) {
    // Without a store the result is empty, since an identifier that cannot be kept would differ at
    // each call.
    const auto store = components.TryGet<IDataStore>();
    if (!store) return "";
    std::string id = store->GetString(DEVICE_ID_KEY, "");
    if (!id.empty()) return id;
    static constexpr char digits[] = "0123456789abcdef";
    // Appends 32 hexadecimal digits to the empty string read above; the result is stored before it
    // is returned, so that the next call finds it.
    for (int i = 0; i < 32; ++i) id += digits[Random::Range(0, 16)];
    store->SetString(DEVICE_ID_KEY, id);
    return id;
}

}  // namespace

void SwrveManager::Init() {
    const auto localData = gameComponents->Get<BriskoLocalData>();
    const auto dispatcher = gameComponents->Get<IEventDispatcher>();

    MarketingClient::Config config;
    config.appId = appIdSetting.Get();
    config.apiKey = apiKeySetting.Get();
    config.messagingEnabled = true;
    config.pushNotificationsEnabled = true;
    config.pushPermissionEvents = {PUSH_PERMISSION_EVENT};
    // With no popup manager registered the client gets no listener, and campaign answers are then
    // not handed on from here.
    if (const auto popups = gameComponents->TryGet<SvwrePopupManager>()) {
        config.listener = std::make_shared<InAppMessageListener>(popups);
    }
    // The client has to be started before the next call, which may send a report at once instead
    // of from a listener.
    Client().Start(std::move(config));
    TrySendUserFirstSessionEvent();

    // A second start listens afresh rather than twice.
    subscriptions.Use(gameComponents->Get<IEventDispatcher>());
    subscriptions.Clear();
    ListenToApplication();
    ListenToDecks();
    ListenToRounds();
    ListenToLiveShare();
}

std::string SwrveManager::GetResource(const std::string& resourceId, const std::string& attribute,
                                      const std::string& defaultValue) const {
    return Client().GetResourceText(resourceId, attribute, defaultValue);
}

// A promoted deck takes the longer form even when it is custom: with the id "pets" it gives
// "sponsored.free.pets", while GetDeckType still says "custom". A custom deck without a promotion
// is plain "custom", which leaves its id out of the name, and any other deck gives "free.pets".
std::string SwrveManager::ComposeEventName(const DeckData& deck) {
    if (deck.isCustomDeck && deck.promotionURL.empty()) return "custom";
    return std::string(deck.promotionURL.empty() ? "" : "sponsored.") + "free." + deck.shortDeckId;
}

std::string SwrveManager::GetDeckType(const DeckData& deck) { return deck.isCustomDeck ? "custom" : "free"; }

// Without GameData the language counts as English. For ENGLISH the result is "english" when the
// deck has those cards loaded; otherwise the text begins with "missing" and names the language
// that was wanted.
std::string SwrveManager::GetCardsLocalization(const DeckData& deck) const {
    const auto gameData = gameComponents->TryGet<GameData>();
    const Language language = gameData ? gameData->language : Language::ENGLISH;
    if (deck.HasCardsLoaded(language)) return ToLower(EnumName(language));
    return Format("missing {0}/English Used", EnumName(language));
}

// Any meeting status other than noMeeting counts as shared; with no session at all the mode is
// "classic".
std::string SwrveManager::GetGameMode() const {
    const auto session = gameComponents->TryGet<Ostrel::ILiveShareSession>();
    const bool shared = session && session->GetLiveShareMeetingStatus() != Ostrel::MeetingStatus::noMeeting;
    return shared ? "live_shared" : "classic";
}

Payload SwrveManager::Describe(const DeckData& deck, const Payload& more) const {
    Payload payload = {{"deck_type", GetDeckType(deck)},
                       {"deck_name", deck.shortDeckId},
                       {"sponsored", BoolText(!deck.promotionURL.empty())},
                       {"localization", GetCardsLocalization(deck)}};
    // Appended, not merged: a key in more that repeats one of the four above would stand in the
    // payload twice.
    payload.insert(payload.end(), more.begin(), more.end());
    return payload;
}

// A start is reported twice with the same payload: under the deck's own name, such as
// "free.pets.round_start", and under the plain "round_start", which can be counted across decks.
void SwrveManager::OnRoundStart(const DeckData& deck) {
    composedName = ComposeEventName(deck);
    const std::string mode = GetGameMode();
    // isPlayerGuesser keeps its value after a live-share round, so it counts only when the mode is
    // not "classic".
    const std::string role = mode == "classic" ? "solo" : isPlayerGuesser ? "guesser" : "clue_giver";
    const Payload payload = Describe(deck, {{"mode", mode}, {"role", role}});
    Send(composedName + ".round_start", payload);
    Send("round_start", payload);
}

// Needs both first-launch flags still set. The marketing one is cleared before the report goes
// out, so that a later Init does not report the first session again.
void SwrveManager::TrySendUserFirstSessionEvent() {
    const auto localData = gameComponents->Get<BriskoLocalData>();
    if (!localData->IsSwrveFirstLaunch() || !localData->IsFirstLaunch()) return;
    localData->SetSwrveFirstLaunch(false);
    const auto milliseconds = static_cast<std::int64_t>(TimeUtils::GetTimestampInMiliSeconds());
    Send("first_session", {{"timestamp", std::to_string(milliseconds)}});
}

// This template can be defined outside the header because it is private and its callers are in
// this file. The handler is copied into the bound closure, so a temporary lambda may be passed.
template <class E, class Handler>
void SwrveManager::On(const char* name, Handler handler) {
    subscriptions.Listen(name, Bind(this, [handler](E& event) { handler(event); }));
}

void SwrveManager::ListenToApplication() {
    On<UIEvent>(UIEvent::RATE_POPUP_SHOWN, [](const UIEvent& event) { Send("RatingPrompt" + event.param); });
    On<UIEvent>(UIEvent::SWRVE_POPUP_SHOWN, [](const UIEvent& event) { Send("MessageDisplayed." + event.param); });
    // The popup manager dispatches this event after a chosen action as well as after a plain
    // dismissal, so "MessageDismissed" does not mean that the player declined.
    On<UIEvent>(UIEvent::SWRVE_POPUP_OPTION_CHOSEN,
                [](const UIEvent& event) { Send("MessageDismissed." + event.param); });
    On(UIEvent::START_APPLICATION, [this](const Event&) { Send("application_start", {{"mode", GetGameMode()}}); });
    // Flushed, because the process may be gone before the client would next send its queue.
    On(UIEvent::QUIT_APPLICATION, [](const Event&) { Send("application_closed", {}, true); });
    On<UIEvent>(UIEvent::SELL_INFO_STATUS_CHANGED, [this](const UIEvent& event) {
        // The status reported is the opposite of the event's param: "True" is sent as "False", and
        // anything else, an empty param included, as "True".
        Send("DNS_CurrentState", {{"IDFV", DeviceIdentifier(*gameComponents)},
                                  {"appName", std::string(Application::productName)},
                                  {"platform", "Android"},
                                  {"appVersion ", std::string(Application::version)},
                                  {"DNSStatus ", BoolText(event.param != "True")}});
    });
    On<CarouselEvent>(CarouselEvent::ELEMENT_TAPPED, [](const CarouselEvent& event) {
        if (event.element) Send("carousel.tapped", {{"name", event.element->Name}});
    });
    On<CarouselEvent>(CarouselEvent::ELEMENT_FOCUSED, [](const CarouselEvent& event) {
        if (event.element) Send("carousel.impression", {{"name", event.element->Name}});
    });
    On<SpecialEventEvent>(SpecialEventEvent::TAPPED, [](const SpecialEventEvent& event) {
        if (event.eventDetials) Send("special_event." + event.eventDetials->Name + ".event_tap", {}, true);
    });
}

void SwrveManager::ListenToDecks() {
    On<DeckEvent>(DeckEvent::DECK_SELECTED, [](const DeckEvent& event) {
        if (const auto deck = event.Deck()) {
            Send(ComposeEventName(*deck) + ".deck_tap", {{"decks_area", "my_collection"}}, true);
        }
    });
    On<DeckEvent>(DeckEvent::START_CUSTOM_DECK_CUSTOMIZATION, [](const DeckEvent& event) {
        if (const auto deck = event.Deck()) Send(ComposeEventName(*deck) + ".customize", {}, true);
    });
    On<DeckEvent>(DeckEvent::END_CUSTOM_DECK_CUSTOMIZATION, [](const DeckEvent& event) {
        // The cast gives null for a missing deck as well as for one of another class, so the one
        // check below covers both.
        const auto deck = std::dynamic_pointer_cast<CustomDeckData>(event.Deck());
        if (!deck) return;
        const auto& data = deck->customDeckSerializedData;
        // The title flag is optional and so has three outcomes: "True", "False", or an empty text
        // when it was not set.
        Send(ComposeEventName(*deck) + ".done",
             {{"has_title", data.isCustomTitle ? BoolText(*data.isCustomTitle) : ""},
              {"has_description", BoolText(data.isCustomDescription)},
              {"has_cards", BoolText(data.hasCards)},
              {"has_cover_photo", BoolText(data.isCustomCover)},
              {"num_cards", std::to_string(data.cards.size())}},
             true);
    });
    On<DeckEvent>(DeckEvent::PROMO_URL_CLICKED, [](const DeckEvent& event) {
        if (const auto deck = event.Deck()) Send(ComposeEventName(*deck) + ".link.click", {}, true);
    });
    On<RecordingEvent>(RecordingEvent::VIDEO_SAVED, [](const RecordingEvent& event) {
        if (event.deckData) Send("video.saved", {{"deck", event.deckData->shortDeckId}}, true);
    });
    On<RecordingEvent>(RecordingEvent::VIDEO_SHARED, [](const RecordingEvent& event) {
        if (event.deckData) Send("video.share", {{"deck", event.deckData->shortDeckId}}, true);
    });
}

void SwrveManager::ListenToRounds() {
    On<GameplayEvent>(GameplayEvent::START_COUNTDOWN, [this](const GameplayEvent& event) {
        if (event.deckData) OnRoundStart(*event.deckData);
    });
    On<GameplayEvent>(GameplayEvent::GAMEPLAY_TIME_END, [this](const GameplayEvent& event) {
        if (!event.deckData) return;
        // The name comes from the event's own deck, not from composedName. CardsGuessed reads the
        // registry at this moment, so the round's result must still be held there when the event
        // arrives.
        Send(ComposeEventName(*event.deckData) + ".round_end",
             Describe(*event.deckData, {{"cards_guessed", std::to_string(CardsGuessed())}}));
    });
    On<GameplayEvent>(GameplayEvent::END_GAMEPLAY_EARLY, [this](const GameplayEvent& event) {
        if (!event.deckData) return;
        // Whole seconds, rounded down: 12.9 seconds played are reported as "12".
        const auto seconds = static_cast<long long>(std::floor(event.time));
        Send(ComposeEventName(*event.deckData) + ".round_end_early",
             Describe(*event.deckData, {{"time_played", std::to_string(seconds)}}));
    });
    On<GameplayEvent>(GameplayEvent::PASSWORD_CORRECT, [this](const GameplayEvent& event) {
        // The prefix is the one that OnRoundStart stored; before any round has started it is empty
        // and the name would be just ".correct_word".
        if (event.cardText) Send(composedName + ".correct_word", {{"word", event.cardText->text}});
    });
    On<GameplayEvent>(GameplayEvent::PASSWORD_PASSED, [this](const GameplayEvent& event) {
        if (event.cardText) Send(composedName + ".passed_word", {{"word", event.cardText->text}});
    });
    On<GameplayEvent>(GameplayEvent::RESTART_LEVEL, [](const GameplayEvent& event) {
        if (event.deckData && event.deckData->eventDetails) {
            Send("special_event." + event.deckData->eventDetails->Name + ".roundrestart", {}, true);
        }
    });
}

void SwrveManager::ListenToLiveShare() {
    On<LiveShareEvent>(LiveShareEvent::ENTER_GAMEPLAY, [this](const LiveShareEvent& event) {
        // Set before OnRoundStart is called below, which reads it to report "guesser" or
        // "clue_giver".
        isPlayerGuesser = event.IsGuesser;
        // A round that ends by disconnect writes no count of its own, and must not report the one before it.
        gameComponents->Get<BriskoLocalData>()->SetLiveShareLastNumberOfGuessedCards(NO_CARDS_GUESSED);
        const auto gameData = gameComponents->TryGet<GameData>();
        // With no GameData or no such deck, no start is reported, and composedName still holds the
        // previous round's prefix.
        if (const auto deck = gameData ? gameData->GetDeckData(event.DeckID) : nullptr) OnRoundStart(*deck);
    });
    On<LiveShareEvent>(LiveShareEvent::END_ROUND, [this](const LiveShareEvent&) {
        // Gives -1, the value set on entering, if the round has stored no count since.
        const int guessed = gameComponents->Get<BriskoLocalData>()->GetLiveShareLastNumberOfGuessedCards();
        Send("live_share_round_end", {{"cards_guessed", std::to_string(guessed)}});
    });
}

int SwrveManager::CardsGuessed() const {
    // The lock keeps the result alive while its cards are counted. Without a result the count is
    // 0, and empty entries in the list are skipped.
    const auto result = gameComponents->TryGet<GameplaySessionResult>().Lock();
    if (!result) return 0;
    return static_cast<int>(
        std::ranges::count_if(result->results, [](const auto& card) { return card && card->isCorrect; }));
}

Value LooseABTestItem::GetVariant(const IAbResources& resources, std::string& name) const {
    // The resource's value is the key of the group, "control" by default. If it is "b" and
    // metaData maps "b" to a map with the name "Blue" and some overrides, name becomes "Blue" and
    // those overrides are returned.
    const auto group = metaData.find(Value(resources.GetResource(resourceID, "value", "control")));
    if (group == metaData.end()) return {};
    const auto fields = group->second.AsMap();
    if (!fields) return {};
    const auto groupName = fields->find(Value("name"));
    if (groupName == fields->end()) return {};
    // Written before the overrides are looked up, so name can change even when the returned value
    // is empty. A group name that is not text leaves the caller's string as it was.
    if (const auto text = groupName->second.TryAs<std::string>()) name = *text;
    const auto overrides = fields->find(Value("overrides"));
    return overrides == fields->end() ? Value() : overrides->second;
}

}  // namespace Brisko
