#pragma once

#include "content/decks/content_version_list.h"
#include "content/decks/deck_data.h"

namespace Brisko {

class CarouselConfig;
class ContentItemsConfig;
class DeckExtensionsConfig;
class EventConfig;
class WelcomeEventConfig;

/// The root of all loaded content: it owns the decks and the remote configs for the whole run.
class GameData final : public Object {
public:
    /// Both ignore letter case, give nothing for an unknown id, and attach the deck's event once one is active.
    std::shared_ptr<DeckData> GetDeckData(const std::string& deckId) const;
    std::shared_ptr<DeckData> GetDeckDataShortId(const std::string& shortDeckId) const;
    /// "" when no deck has that number.
    std::string GetDeckIdFromIdx(const std::string& idx) const;

    /// Returns the deck that is kept: one of the same id that was there before takes in the new one's values.
    std::shared_ptr<DeckData> AddData(const std::shared_ptr<DeckData>& deckData);
    /// It stays in `DecksByShortID`.
    void RemoveDeck(const std::string& deckId);
    /// Applies the rules that are built in for single decks.
    static void DoHardcodes(DeckData& deckData);
    /// Gives every event the deck that it names; call it once the decks are installed.
    void LinkEventDecks() const;

    OrderedMap<std::string, std::shared_ptr<DeckData>> decks;  // by lower-cased full id
    OrderedMap<std::string, std::shared_ptr<DeckData>> DecksByShortID;
    std::shared_ptr<ContentVersionList> contentList = std::make_shared<ContentVersionList>();
    Language language = Language::NONE;

    // A config that could not be loaded stays empty.
    std::shared_ptr<ContentItemsConfig> contentItemsConfig;
    std::shared_ptr<EventConfig> eventConfig;
    std::shared_ptr<CarouselConfig> carouselConfig;
    std::shared_ptr<WelcomeEventConfig> welcomeEventConfig;
    std::shared_ptr<DeckExtensionsConfig> deckExtensionsConfig;
};

}  // namespace Brisko
