/*
 * Decides when a round gets an event card and which words, sounds and pictures belong to it.
 * ShowEventCard counts regular cards up to a drawn interval, and once it returns true
 * GetRandomEventWord has a word to pick from EventWords. The treasure hunt shortens that same list
 * as words are collected, so event cards stop when it is empty, while a copy made at construction
 * still tells which cards are event cards.
 */
#include "content/decks/event_game_deck_details.h"

#include "content/images/animated_texture.h"
#include "framework/collections/collection_extensions.h"
#include "framework/collections/dictionary_extensions.h"

namespace Brisko {

using CollectionExtensions::ContainsElement;
using CollectionExtensions::GetRandom;

// The first cardViewInterval comes from its default initializer, which reads both bounds, so these
// must stay declared before it in the class.
EventGameDeckDetails::EventGameDeckDetails(State eventVariant, std::vector<std::string> eventWords, int minInterval,
                                           int maxInterval, std::vector<ProgressEventSounds> eventCardSounds,
                                           ImageMap cardImages, std::vector<std::string> scoringWords)
    : EventWords(std::move(eventWords)),
      EventCardSounds(std::move(eventCardSounds)),
      CardImages(std::move(cardImages)),
      EventVariant(eventVariant),
      scoringWords(std::move(scoringWords)),
      minInterval(std::max(minInterval, 0)),
      maxInterval(maxInterval) {}

// With an interval of 3, three calls return false while the index goes from 0 to 3; the fourth
// returns true, resets the index and draws the next interval. The test for 0 puts at least one
// regular card before each event card.
bool EventGameDeckDetails::ShowEventCard() {
    if (EventWords.empty()) return false;
    if (progresGameIndex == 0 || progresGameIndex != cardViewInterval) {
        ++progresGameIndex;
        return false;
    }
    progresGameIndex = 0;
    cardViewInterval = IntervalBetweenEventCards();
    return true;
}

std::string EventGameDeckDetails::GetRandomEventWord() const { return GetRandom(EventWords); }

bool EventGameDeckDetails::IsScoringWord(const std::string& card) const {
    return scoringWords.empty() || ContainsElement(scoringWords, card);
}

bool EventGameDeckDetails::IsEventCard(const std::string& card) const { return ContainsElement(EventWords, card); }

// A card may have several records. Each adds its sound to the draw, so a sound listed twice is in
// it twice.
std::shared_ptr<AudioClip> EventGameDeckDetails::GetRandomCardSound(const std::string& card) const {
    std::vector<std::shared_ptr<AudioClip>> sounds;
    for (const ProgressEventSounds& record : EventCardSounds) {
        if (record.CardName == card) sounds.push_back(record.EventSound);
    }
    return GetRandom(sounds);
}

std::shared_ptr<AnimatedTexture> EventGameDeckDetails::GetCardTexture(const std::string& card) const {
    const auto picture = GenericHelper::GetElement(CardImages, card);
    return picture ? std::make_shared<AnimatedTexture>(*picture) : nullptr;
}

// A maximum at or below the minimum gives a fixed interval: 4 and 2 yield 4 without a draw.
int EventGameDeckDetails::IntervalBetweenEventCards() const {
    return maxInterval <= minInterval ? minInterval : Random::Range(minInterval - 1, maxInterval) + 1;
}

// Once EventWords is empty nothing scores here, whereas in the base class an empty scoring list
// lets every word score.
bool TreasureHuntDeckDetails::IsScoringWord(const std::string& card) const {
    return std::ranges::any_of(EventWords, [&](const std::string& word) { return EqualsIgnoreCase(word, card); });
}

bool TreasureHuntDeckDetails::IsEventCard(const std::string& card) const {
    return ContainsElement(controlEventCardList, card);
}

// The qualified call reaches the base lookup; an unqualified one would come back to this override
// without end.
std::shared_ptr<AudioClip> TreasureHuntDeckDetails::GetRandomCardSound(const std::string& card) const {
    const bool hasOwn = std::ranges::count(EventCardSounds, card, &ProgressEventSounds::CardName) > 0;
    return EventGameDeckDetails::GetRandomCardSound(hasOwn ? card : DEFAULT_ITEM);
}

std::shared_ptr<AnimatedTexture> TreasureHuntDeckDetails::GetCardTexture(const std::string& card) const {
    const auto own = EventGameDeckDetails::GetCardTexture(card);
    return own ? own : EventGameDeckDetails::GetCardTexture(DEFAULT_ITEM);
}

void TreasureHuntDeckDetails::RemoveEventWordFromList(const std::string& card) {
    CollectionExtensions::Remove(EventWords, card);
}

}  // namespace Brisko
