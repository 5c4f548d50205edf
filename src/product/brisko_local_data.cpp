/*
 * Turns typed questions about the player into reads and writes of a key-value store, with one key
 * per fact and a default for keys that hold nothing yet. Facts about a deck, a card, an event or a
 * game get their key by joining a fixed part with an id. Small private helpers carry the shared
 * patterns: counting up, dates kept as text and dates kept as tick numbers. Apart from the
 * first-launch flag, which stays in memory after its first use, getters go to the store on each
 * call.
 */
#include "product/brisko_local_data.h"

#include "framework/data/date_time_provider.h"

namespace Brisko {
namespace {

// Saved values are found by these exact strings, so changing one makes whatever was stored under
// it read as the default. The constants that end in an underscore are prefixes and need an id or a
// name after them.
constexpr const char* LANGUAGE = "LANGUAGE";
constexpr const char* IS_FIRST_LAUNCH = "IS_FIRST_LAUNCH";
constexpr const char* CCPA_SHOWN = "CCPA_SHOWN";
constexpr const char* IS_SWRVE_FIRST_LAUNCH = "IS_SWRVE_FIRST_LAUNCH";
constexpr const char* SELL_INFORMATION = "SELL_INFORMATION";
constexpr const char* SELL_INFORMATION_REPORTED = "SELL_INFORMATION_REPORTED";
constexpr const char* TAILORED_ADS = "TAILORED_ADS";
constexpr const char* AFFILIATES_ADS = "AFFILIATES_ADS";
constexpr const char* GDPR_VERSION = "GDPR_VERSION";
constexpr const char* PUSH_NOTIFICATIONS_ENABLED = "PUSH_NOTIFICATIONS_ENABLED";
constexpr const char* PUSH_NOTIFICATIONS_ASKED = "PUSH_NOTIFICATIONS_ASKED";
constexpr const char* ASK_FOR_REVIEW_ASKED = "ASK_FOR_REVIEW_ASKED";
constexpr const char* SAVE_AND_SHARE_COUNT = "SAVE_AND_SHARE_COUNT";
constexpr const char* ROUND_COMPLETE_COUNT = "ROUND_COMPLETE_COUNT";
constexpr const char* JARNICK_NAME = "JARNICK_NAME";
constexpr const char* LIVE_SHARE_FTUE_SHOW_DATE = "LIVE_SHARE_FTUE_SHOW_DATE";
constexpr const char* LIVE_SHARE_FTUE_SHOW_COUNTER = "LIVE_SHARE_FTUE_SHOW_COUNTER";
constexpr const char* LIVE_SHARE_LAST_CARDS_GUESSED = "LIVE_SHARE_LAST_CARDS_GUESSED";
constexpr const char* DECK_CURRENT_CARD_INDEX = "DeckCurrentCardIndex_";
constexpr const char* DECK_CARD_ORDER = "DeckCardOrder_";
constexpr const char* EVENT_COOLDOWN_PREFIX = "EVENT_COOLDOWN_";
constexpr const char* PROGRESS_GAME_STATE = "PROGRESS_GAME_STATE_";
constexpr const char* PROGRESS_GAME_CARDS_SHOWED = "PROGRESS_GAME_CARDS_SHOWED_";
constexpr const char* TREASURE_HUNT_COLLECTED_CARDS = "TREASURE_HUNT_COLLECTED_CARDS_";
constexpr const char* EVENT_SEEN_PREFIX = "EVENT_SEEN_";
// Goes after the deck id, unlike the prefixes around it: deck "d1" gives "d1_Click_time".
constexpr const char* CLICK_TIME_SUFFIX = "_Click_time";
constexpr const char* DECK_LAST_PLAY_TIME = "LastPlayTime_";
constexpr const char* DECK_LAST_ACTION_TIME = "LastActionTime_";
constexpr const char* CARD_LAST_SEEN_TIME = "CardLastSeenTime_";

// Spaces in the card id become underscores, while the deck id is used as it is: deck "d1" with
// card "Red Fox" gives "CardLastSeenTime_d1_Red_Fox". The getter and the setter both build their
// key here, so that they meet on the same record.
std::string CardSeenKey(const std::string& deckId, const std::string& cardId) {
    return CARD_LAST_SEEN_TIME + deckId + "_" + ReplaceAll(cardId, " ", "_");
}

}  // namespace

Language BriskoLocalData::GetLanguage() const {
    // The language is stored by its enumerator name, so reordering the enum does no harm, but
    // renaming an enumerator turns that saved choice into English.
    return EnumFromName<Language>(dataStore->GetString(LANGUAGE, "")).value_or(Language::ENGLISH);
}
void BriskoLocalData::SetLanguage(Language language) { dataStore->SetString(LANGUAGE, EnumName(language)); }

bool BriskoLocalData::IsFirstLaunch() const {
    // The store is asked once and the answer is kept, so a change made to this key directly in the
    // store goes unnoticed from then on. A missing key counts as a first launch.
    if (!isFirstLaunch) isFirstLaunch = dataStore->GetBool(IS_FIRST_LAUNCH, true);
    return *isFirstLaunch;
}

void BriskoLocalData::SetFirstLaunch(bool value) {
    dataStore->SetBool(IS_FIRST_LAUNCH, value);
    // Keeps the remembered value in step with the store; without this line an earlier read would
    // go on answering with the old flag.
    isFirstLaunch = value;
}

// Looks at the key itself and not at the remembered flag, because IsFirstLaunch may have filled
// that from the default without storing anything.
bool BriskoLocalData::IsFirstLaunchSet() const { return dataStore->HasKey(IS_FIRST_LAUNCH); }

bool BriskoLocalData::IsInitialCCPAShown() const { return dataStore->GetBool(CCPA_SHOWN, false); }
void BriskoLocalData::SetInitialCCPAShown(bool value) { dataStore->SetBool(CCPA_SHOWN, value); }

bool BriskoLocalData::IsSwrveFirstLaunch() const { return dataStore->GetBool(IS_SWRVE_FIRST_LAUNCH, true); }
void BriskoLocalData::SetSwrveFirstLaunch(bool value) { dataStore->SetBool(IS_SWRVE_FIRST_LAUNCH, value); }

// Reads as true until a choice is stored, and so do the tailored and affiliate ad settings below.
bool BriskoLocalData::IsSellInfo() const { return dataStore->GetBool(SELL_INFORMATION, true); }
void BriskoLocalData::SetSellInfo(bool value) { dataStore->SetBool(SELL_INFORMATION, value); }

bool BriskoLocalData::GetSellInfoReported() const { return dataStore->GetBool(SELL_INFORMATION_REPORTED, false); }
void BriskoLocalData::SetSellInfoReported(bool value) { dataStore->SetBool(SELL_INFORMATION_REPORTED, value); }

bool BriskoLocalData::GetTailoredAdsInfo() const { return dataStore->GetBool(TAILORED_ADS, true); }
void BriskoLocalData::SetTailoredAdsInfo(bool value) { dataStore->SetBool(TAILORED_ADS, value); }

bool BriskoLocalData::GetAffiliatesAdsInfo() const { return dataStore->GetBool(AFFILIATES_ADS, true); }
void BriskoLocalData::SetAffiliatesAdsInfo(bool value) { dataStore->SetBool(AFFILIATES_ADS, value); }

// Version 0 stands for nothing saved yet.
int BriskoLocalData::GetGDPRVersion() const { return dataStore->GetInt(GDPR_VERSION, 0); }
void BriskoLocalData::SaveGDPRVersion(int value) { dataStore->SetInt(GDPR_VERSION, value); }

bool BriskoLocalData::ArePushNotificationsAllowed() const {
    return dataStore->GetBool(PUSH_NOTIFICATIONS_ENABLED, false);
}
void BriskoLocalData::SetPushNotoficationsAllowed(bool value) { dataStore->SetBool(PUSH_NOTIFICATIONS_ENABLED, value); }

// Kept apart from the permission, so that a refusal (asked, not allowed) can be told from a
// question not yet put (neither), although the permission reads as false in both cases.
bool BriskoLocalData::WasPushNotificationsAsked() const { return dataStore->GetBool(PUSH_NOTIFICATIONS_ASKED, false); }
void BriskoLocalData::SetPushNotificationsAsked(bool value) { dataStore->SetBool(PUSH_NOTIFICATIONS_ASKED, value); }

bool BriskoLocalData::WasAskForReviewAsked() const { return dataStore->GetBool(ASK_FOR_REVIEW_ASKED, false); }
void BriskoLocalData::SetAskForReviewAsked(bool value) { dataStore->SetBool(ASK_FOR_REVIEW_ASKED, value); }

int BriskoLocalData::GetSaveAndShareCount() const { return dataStore->GetInt(SAVE_AND_SHARE_COUNT, 0); }
void BriskoLocalData::IncreaseSaveAndShareCount() { Increase(SAVE_AND_SHARE_COUNT); }

int BriskoLocalData::GetRoundCompleteCount() const { return dataStore->GetInt(ROUND_COMPLETE_COUNT, 0); }
void BriskoLocalData::IncreaseRoundCompleteCount() { Increase(ROUND_COMPLETE_COUNT); }

std::string BriskoLocalData::GetJarnickName() const { return dataStore->GetString(JARNICK_NAME, ""); }
void BriskoLocalData::SaveJarnickName(const std::string& value) { dataStore->SetString(JARNICK_NAME, value); }

DateTime BriskoLocalData::GetLiveShareFTUENextShow() const { return GetDate(LIVE_SHARE_FTUE_SHOW_DATE); }
void BriskoLocalData::SetLiveShareFTUENextShow(DateTime value) { SetDate(LIVE_SHARE_FTUE_SHOW_DATE, value); }

int BriskoLocalData::GetLiveShareFTUECounter() const { return dataStore->GetInt(LIVE_SHARE_FTUE_SHOW_COUNTER, 0); }
void BriskoLocalData::IncreaseLiveShareFTUECounter() { Increase(LIVE_SHARE_FTUE_SHOW_COUNTER); }

int BriskoLocalData::GetLiveShareLastNumberOfGuessedCards() const {
    // The default is -1 because 0 is a possible count of guessed cards.
    return dataStore->GetInt(LIVE_SHARE_LAST_CARDS_GUESSED, -1);
}
void BriskoLocalData::SetLiveShareLastNumberOfGuessedCards(int value) {
    dataStore->SetInt(LIVE_SHARE_LAST_CARDS_GUESSED, value);
}

int BriskoLocalData::GetDeckCurrentCardIndex(const std::string& deckId) const {
    return dataStore->GetInt(DECK_CURRENT_CARD_INDEX + deckId, 0);
}
void BriskoLocalData::SetDeckCurrentCardIndex(const std::string& deckId, int value) {
    dataStore->SetInt(DECK_CURRENT_CARD_INDEX + deckId, value);
}

std::string BriskoLocalData::GetDeckCardOrder(const std::string& deckId) const {
    return dataStore->GetString(DECK_CARD_ORDER + deckId, "");
}
void BriskoLocalData::SetDeckCardOrder(const std::string& deckId, const std::string& value) {
    dataStore->SetString(DECK_CARD_ORDER + deckId, value);
}

DateTime BriskoLocalData::GetEventCooldownEndDate(const std::string& name) const {
    return GetDate(EVENT_COOLDOWN_PREFIX + name);
}
void BriskoLocalData::SetEventCooldownEndDate(const std::string& name, DateTime value) {
    SetDate(EVENT_COOLDOWN_PREFIX + name, value);
}

int BriskoLocalData::GetProgressGameState(const std::string& name) const {
    return dataStore->GetInt(PROGRESS_GAME_STATE + name, 0);
}
void BriskoLocalData::SaveProgressGameState(const std::string& name, int value) {
    dataStore->SetInt(PROGRESS_GAME_STATE + name, value);
}

int BriskoLocalData::GetProgressGameCardsShowed(const std::string& name) const {
    return dataStore->GetInt(PROGRESS_GAME_CARDS_SHOWED + name, 0);
}
void BriskoLocalData::SaveProgresGameCardsShowed(const std::string& name, int value) {
    dataStore->SetInt(PROGRESS_GAME_CARDS_SHOWED + name, value);
}

std::string BriskoLocalData::GetTreasureHuntCollectedCards(const std::string& name) const {
    // Without a stored value the caller gets an empty JSON object, which a JSON parser accepts,
    // where empty text would fail.
    return dataStore->GetString(TREASURE_HUNT_COLLECTED_CARDS + name, "{}");
}
void BriskoLocalData::SaveTreasureHuntCollectedCards(const std::string& name, const std::string& value) {
    dataStore->SetString(TREASURE_HUNT_COLLECTED_CARDS + name, value);
}

DateTime BriskoLocalData::GetEventSeen(const std::string& name) const { return GetDate(EVENT_SEEN_PREFIX + name); }
void BriskoLocalData::SetEventSeen(const std::string& name) {
    // The time comes from DateTimeProvider and is stored as text, which is why GetEventSeen reads
    // it with GetDate and not with GetTicks.
    SetDate(EVENT_SEEN_PREFIX + name, DateTimeProvider::GetTimeNow());
}

DateTime BriskoLocalData::GetLastDeckClick(const std::string& deckId) const {
    return GetTicks(deckId + CLICK_TIME_SUFFIX);
}
void BriskoLocalData::SaveLastDeckClick(const std::string& deckId, DateTime time) {
    // Stored as a number of ticks, the form that GetTicks expects.
    dataStore->SetLong(deckId + CLICK_TIME_SUFFIX, time.Ticks());
}

void BriskoLocalData::SetLastPlayTime(const std::string& deckId, double timestamp) {
    dataStore->SetDouble(DECK_LAST_PLAY_TIME + deckId, timestamp);
    // The play time is overwritten in any case, but the action time moves only forward. With a
    // last action at 5000, playing at 4000 stores 4000 as the play time and leaves the action at
    // 5000.
    SetLastActionTime(deckId, timestamp);
}

double BriskoLocalData::GetLastActionTime(const std::string& deckId) const {
    return dataStore->GetDouble(DECK_LAST_ACTION_TIME + deckId, 0);
}
void BriskoLocalData::SetLastActionTime(const std::string& deckId, double timestamp) {
    // An equal or earlier time writes nothing. A deck without a record reads as 0, so its first
    // positive timestamp is stored.
    if (timestamp > GetLastActionTime(deckId)) dataStore->SetDouble(DECK_LAST_ACTION_TIME + deckId, timestamp);
}

DateTime BriskoLocalData::GetLastCardSeenDateTime(const std::string& deckId, const std::string& cardId) const {
    return GetTicks(CardSeenKey(deckId, cardId));
}
void BriskoLocalData::SetLastCardSeenDateTime(const std::string& deckId, const std::string& cardId) {
    dataStore->SetLong(CardSeenKey(deckId, cardId), DateTimeProvider::GetTimeNow().Ticks());
}

void BriskoLocalData::Increase(const std::string& key) {
    // The cap is applied before the addition, so the sum cannot overflow: 41 becomes 42, while
    // INT32_MAX is first lowered by one and then raised to INT32_MAX again. A missing key counts
    // from 0.
    dataStore->SetInt(key, std::min(dataStore->GetInt(key, 0), INT32_MAX - 1) + 1);
}

DateTime BriskoLocalData::GetTicks(const std::string& key) const {
    // The stored ticks are an offset from DateTime::Min(), so a missing key, read as 0, gives
    // exactly that date.
    return DateTime::Min() + TimeSpan{dataStore->GetLong(key, 0)};
}

DateTime BriskoLocalData::GetDate(const std::string& key) const {
    // Text that does not parse as a date is treated like a missing one and gives DateTime::Min(),
    // so callers get no error to handle.
    return DateTime::Parse(dataStore->GetString(key, "")).value_or(DateTime::Min());
}

// The text written here has to stay in a form that DateTime::Parse accepts, or GetDate would
// report saved dates as never stored.
void BriskoLocalData::SetDate(const std::string& key, DateTime date) { dataStore->SetString(key, date.ToString()); }

}  // namespace Brisko
