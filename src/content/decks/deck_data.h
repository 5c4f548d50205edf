#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/decks/color_set_data.h"
#include "engine/base/ordered_map.h"
#include "product/localization_strings.h"

namespace Engine {
class Sprite;
}

namespace Brisko {

class AnimatedTexture;
struct DeckConfig;
class EventConfigItem;
class EventGameDeckDetails;

/// One card.
class CardTextData {
public:
    CardTextData(std::string id, std::string text) : id(std::move(id)), text(std::move(text)) {}

    std::string id;
    std::string text;
    std::vector<std::string> alternates;  // other accepted answers
};

/// A deck in one language.
class LocalizedDeckData {
public:
    bool IsValid() const { return !cards.empty(); }

    std::string language;  // "en" or "es"
    std::string title;
    std::string deckDescription;
    std::shared_ptr<AnimatedTexture> coverOverlay;
    std::shared_ptr<AnimatedTexture> backOverlay;
    std::string backOverlayTexturePath;
    std::vector<std::shared_ptr<CardTextData>> cards;  // read just before the deck is first played
};

/// One playable deck.
class DeckData : public Object {
public:
    /// Without ids, for reading a stored deck into.
    DeckData() = default;
    explicit DeckData(std::shared_ptr<DeckConfig> config);

    /// The part of a full id after its last ".".
    static std::string ShortIdOf(const std::string& deckId) { return deckId.substr(deckId.rfind('.') + 1); }

    /// Takes over the values that the other deck has set, but never its ids, pictures or flags.
    virtual void Merge(const std::shared_ptr<DeckData>& other);
    /// "" when the deck lacks the language.
    virtual std::string GetTitle(Language language, const ILocalizationStrings& strings) const;
    virtual bool HasCardsLoaded(Language language) const;
    bool IsValid() const { return isCustomDeck || (cover && !backTexturePath.empty()); }

    /// Empty when the deck lacks the language.
    std::shared_ptr<LocalizedDeckData> GetLocalizedData(Language language) const;
    std::shared_ptr<LocalizedDeckData> GetLocalizedData(const std::string& languageCode) const;

    /// Forgets what was read from the deck's folder.
    void ClearLoadData();
    /// Frees the back's pictures, unless they are locked.
    void CleanCachedData();
    void SetCleanCacheLock(bool value) { cleanCacheLock = value; }

    /// Whether its rounds are those of the photo event.
    bool isChristmasSpecial() const;
    bool isProgressGame() const { return progressGameDetails != nullptr; }
    bool isSponsored() const { return !promotionURL.empty(); }

    std::string deckId;
    std::string shortDeckId;
    std::string deckIdx;  // its place in the deck list, by which live share names it
    std::shared_ptr<DeckConfig> parentConfig;
    std::shared_ptr<EventConfigItem> eventDetails;
    std::shared_ptr<EventGameDeckDetails> progressGameDetails;

    OrderedMap<std::string, std::shared_ptr<LocalizedDeckData>> localizedDeckData;  // by language code
    std::vector<std::shared_ptr<LocalizedDeckData>> serializedLocalizedDeckData;    // the same, as it is stored

    int customRoundLength = 0;  // seconds; 0 is the game's default
    bool playInOrder = false;
    bool isOnlyCorrectFinish = false;  // the last card repeats until it is guessed
    bool isCustomDeck = false;
    bool isSuccessfullyLoaded = false;
    bool isInitialized = false;  // its values came from "data.json"
    bool cleanCacheLock = false;
    std::string promotionURL;

    // The cover is loaded with the deck, all other pictures when they are needed.
    std::shared_ptr<AnimatedTexture> cover;
    std::shared_ptr<AnimatedTexture> back;
    std::string backTexturePath;
    std::shared_ptr<AnimatedTexture> banner;
    std::string bannerTexturePath;
    std::shared_ptr<AnimatedTexture> gameOverlay;
    std::shared_ptr<AnimatedTexture> starfield;
    std::shared_ptr<AnimatedTexture> cardAnimation;
    std::string customCustomizeOverlayIPhonePath;
    std::shared_ptr<Sprite> customCustomizeOverlayIPhoneSprite;
    std::string customCustomizeOverlayIPadPath;
    std::shared_ptr<Sprite> customCustomizeOverlayIPadSprite;

    ColorWrapper deckTextColor;
    ColorWrapper deckGridPerspectiveTopTintColor;
    ColorWrapper deckGridPerspectiveBottomTintColor;
    ColorWrapper cardColorNormal;
    ColorWrapper cardColorCorrect;
    ColorWrapper cardColorPass;
    ColorWrapper cardColorTimeIsUp;
    ColorWrapper cardColorEvent;  // set by the event games
    ColorWrapper scoreCardWordLabelTextColorCorrect;
    ColorWrapper scoreCardWordLabelTextColorPass;
    ColorWrapper scoreCardBackgroundColor;
    ColorWrapper scoreCardAssetTintColor;
    ColorWrapper scoreCardHeaderTintColor;

    // The screens use the tablet sizes on every device.
    int descriptionTopMarginPhone = 0;
    int descriptionTopMarginPad = 0;
    std::string cardCopyFontName;
    std::string cardCopyFontFileName;
    int cardCopyFontSizePhone = 0;
    int cardCopyFontSizePad = 0;
    std::string descriptionCopyFontName;
    std::string descriptionCopyFontFileName;
    int descriptionCopyFontSizePhone = 0;
    int descriptionCopyFontSizePad = 0;
    std::optional<ColorSetData> scoreCardWordLabelTextAttributesCorrect;
    std::optional<ColorSetData> cardTextAttributes;
    std::optional<ColorSetData> descriptionTextAttributes;
};

/// Where the time of loading one deck went, in seconds.
struct DeckProfilingData {
    float diskLoadingTime = 0;
    float xmlParsingTime = 0;
    float downloadingTime = 0;
    float unzippingTime = 0;
    float plainTextXmlparsingTime = 0;
    float binaryXmlparsingTime = 0;
    int plainTextXml = 0;  // files
    int binaryXml = 0;     // files
    float additionsXmlParsingTime = 0;
    float cardsXmlParsingTime = 0;
    float deckInfosXmlParsingTime = 0;
    float deckLocalizedParsingTime = 0;
    float jsonLoadingTime = 0;
    float textureLoadTime = 0;
    float processingTime = 0;
    float savingTime = 0;
    float preProcessingTime = 0;
};

}  // namespace Brisko
