/*
 * Gives the rest of the game one typed interface to settings, counters and progress kept in a
 * shared key-value store. Getters answer with a default before anything was saved, so callers need
 * not check first. Deck ids, card ids and names become part of the storage key, so saving and
 * reading must use the same spelling.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "framework/data/data_store.h"
#include "product/language.h"

namespace Brisko {

/// The player's stored settings and progress. A date that was never stored reads as `DateTime::Min()`.
class BriskoLocalData final : public Object {
public:
    // The store must not be null, since the methods use it without a check. Ownership is shared,
    // so it lives at least as long as this object.
    explicit BriskoLocalData(std::shared_ptr<IDataStore> dataStore) : dataStore(std::move(dataStore)) {}

    Language GetLanguage() const;
    void SetLanguage(Language language);

    // First launch and privacy
    bool IsFirstLaunch() const;
    void SetFirstLaunch(bool value);
    // Tells a stored answer from the default, since IsFirstLaunch returns true both when true was
    // stored and when nothing was.
    bool IsFirstLaunchSet() const;
    bool IsInitialCCPAShown() const;
    void SetInitialCCPAShown(bool value);
    bool IsSwrveFirstLaunch() const;
    void SetSwrveFirstLaunch(bool value);
    bool IsSellInfo() const;
    void SetSellInfo(bool value);
    bool GetSellInfoReported() const;
    void SetSellInfoReported(bool value);
    bool GetTailoredAdsInfo() const;
    void SetTailoredAdsInfo(bool value);
    bool GetAffiliatesAdsInfo() const;
    void SetAffiliatesAdsInfo(bool value);
    int GetGDPRVersion() const;
    void SaveGDPRVersion(int value);

    // Questions to the player
    bool ArePushNotificationsAllowed() const;
    void SetPushNotoficationsAllowed(bool value);
    bool WasPushNotificationsAsked() const;
    void SetPushNotificationsAsked(bool value);
    bool WasAskForReviewAsked() const;
    void SetAskForReviewAsked(bool value);
    int GetSaveAndShareCount() const;
    void IncreaseSaveAndShareCount();
    int GetRoundCompleteCount() const;
    void IncreaseRoundCompleteCount();
    std::string GetJarnickName() const;
    void SaveJarnickName(const std::string& value);

    // Live share
    DateTime GetLiveShareFTUENextShow() const;
    void SetLiveShareFTUENextShow(DateTime value);
    int GetLiveShareFTUECounter() const;
    void IncreaseLiveShareFTUECounter();
    // Returns -1 until a number is saved.
    int GetLiveShareLastNumberOfGuessedCards() const;
    void SetLiveShareLastNumberOfGuessedCards(int value);

    // By deck
    DateTime GetLastDeckClick(const std::string& deckId) const;
    // The caller supplies the time here, whereas the setters for seen cards and seen events read
    // the clock themselves.
    void SaveLastDeckClick(const std::string& deckId, DateTime time);
    /// Milliseconds since 1970. Playing is an action too, and the time of the last action only ever grows.
    void SetLastPlayTime(const std::string& deckId, double timestamp);
    double GetLastActionTime(const std::string& deckId) const;
    // A time no later than the stored one is ignored silently.
    void SetLastActionTime(const std::string& deckId, double timestamp);
    DateTime GetLastCardSeenDateTime(const std::string& deckId, const std::string& cardId) const;
    /// Stores the present time.
    void SetLastCardSeenDateTime(const std::string& deckId, const std::string& cardId);
    int GetDeckCurrentCardIndex(const std::string& deckId) const;
    void SetDeckCurrentCardIndex(const std::string& deckId, int value);
    std::string GetDeckCardOrder(const std::string& deckId) const;
    void SetDeckCardOrder(const std::string& deckId, const std::string& value);

    // By the name of a config item or an event game
    DateTime GetEventSeen(const std::string& name) const;
    /// Stores the present time.
    void SetEventSeen(const std::string& name);
    DateTime GetEventCooldownEndDate(const std::string& name) const;
    void SetEventCooldownEndDate(const std::string& name, DateTime value);
    int GetProgressGameState(const std::string& name) const;
    void SaveProgressGameState(const std::string& name, int value);
    int GetProgressGameCardsShowed(const std::string& name) const;
    void SaveProgresGameCardsShowed(const std::string& name, int value);
    // Plain text to this class, which neither parses nor checks it.
    std::string GetTreasureHuntCollectedCards(const std::string& name) const;
    void SaveTreasureHuntCollectedCards(const std::string& name, const std::string& value);

private:
    // Stops at the largest 32-bit value instead of wrapping.
    void Increase(const std::string& key);
    // Reads dates saved as tick numbers; those written by SetDate are text and need GetDate.
    DateTime GetTicks(const std::string& key) const;
    DateTime GetDate(const std::string& key) const;
    void SetDate(const std::string& key, DateTime date);

    std::shared_ptr<IDataStore> dataStore;
    // Empty until the flag is first read or set. It is mutable because the const getter fills it.
    mutable std::optional<bool> isFirstLaunch;
};

}  // namespace Brisko
