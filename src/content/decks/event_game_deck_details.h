#pragma once

#include "content/config/config_records.h"

namespace Brisko {

/// A deck's part in the progress game: which event cards its rounds get, and how often.
class EventGameDeckDetails {
public:
    enum class State { PROGRESS_SIP, TREASURE_HUNT };

    /// The intervals count regular cards between two event cards. Without scoring words every word scores.
    EventGameDeckDetails(State eventVariant, std::vector<std::string> eventWords, int minInterval, int maxInterval,
                         std::vector<ProgressEventSounds> eventCardSounds, ImageMap cardImages,
                         std::vector<std::string> scoringWords = {});
    virtual ~EventGameDeckDetails() = default;

    /// Asked before each card: whether an event card comes instead. Never without event words.
    bool ShowEventCard();
    std::string GetRandomEventWord() const;
    virtual bool IsScoringWord(const std::string& card) const;
    virtual bool IsEventCard(const std::string& card) const;
    /// Empty when the card has none. Each picture is a new player.
    virtual std::shared_ptr<AudioClip> GetRandomCardSound(const std::string& card) const;
    virtual std::shared_ptr<AnimatedTexture> GetCardTexture(const std::string& card) const;
    /// A fresh draw.
    int IntervalBetweenEventCards() const;

    std::vector<std::string> EventWords;  // those still to come
    std::vector<ProgressEventSounds> EventCardSounds;
    ImageMap CardImages;
    State EventVariant;

private:
    std::vector<std::string> scoringWords;
    int minInterval;
    int maxInterval;
    int progresGameIndex = 0;  // regular cards since the last event card
    int cardViewInterval = IntervalBetweenEventCards();
};

/// A deck's part in the treasure hunt, where each word is collected once.
class TreasureHuntDeckDetails final : public EventGameDeckDetails {
public:
    /// The word under which a config gives the sounds and the picture of all other cards.
    static constexpr const char* DEFAULT_ITEM = "_default_";

    using EventGameDeckDetails::EventGameDeckDetails;

    /// Whether it is still to be collected, in any letter case.
    bool IsScoringWord(const std::string& card) const override;
    /// Collected words stay event cards.
    bool IsEventCard(const std::string& card) const override;
    std::shared_ptr<AudioClip> GetRandomCardSound(const std::string& card) const override;
    std::shared_ptr<AnimatedTexture> GetCardTexture(const std::string& card) const override;
    void RemoveEventWordFromList(const std::string& card);

private:
    std::vector<std::string> controlEventCardList = EventWords;
};

}  // namespace Brisko
