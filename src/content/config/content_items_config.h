#pragma once

#include "content/config/generic_config.h"

namespace Brisko {

// RETIRED_ values belong to content no longer made; no text selects them, and an item of one builds nothing.
enum class MenuContentType {
    PARTICLE_EFFECT = 0,
    SCREEN_SIDE_BORDERS = 1,
    DECKS_COLLECTION_MUSIC = 2,
    RETIRED_3 = 3,
    WEEKLY_SPECIALS = 4,
    MY_DECKS = 5,
    RETIRED_6 = 6,
    DECK_SECTION = 7,
    FOOTER = 8,
    PROGRESS_GAME = 9,
    EVENT_BANNER = 10,
    GLOBAL_EFFECT = 11,
    LIVE_SHARE_DECKS = 12,
    LIVE_SHARE_CONTROL = 13,
    RETIRED_14 = 14,
    VIDEO_MEMORIES = 15,
    UNKNOWN = 16,
};
enum class MenuRowLayout { UNKNOWN, SCROLLABLE, CENTERED };
enum class MenuEffectType { CONFETTI, BALLOONS, UNKNOWN };

/// One section of the main menu, or one effect over all of it.
class ContentItemsConfigItem final : public ConfigItem<ContentItemsConfigItem> {
public:
    /// For an item that the code makes itself.
    void SetHidden(std::string name, MenuContentType type);
    bool IsAssetsLoaded() const override;

    MenuContentType Type = MenuContentType::PARTICLE_EFFECT;

    // Any section.
    std::string BgImageURL, HeaderImageURL, TopSeparatorImageURL;
    std::shared_ptr<AnimatedTexture> BgImage, HeaderImage, TopSeparatorImage;
    std::string CountdownTextColor;
    std::string CountdownText;
    std::optional<Brisko::CountdownTextSize> CountdownTextSize;
    float CountdownLeftMargin = 0;
    float CountdownBottomMargin = 0;
    float SectionHeight = 0;  // of a banner; 0 follows its picture

    // Deck shelves. Decks are named by short id.
    std::string BgOverlayTopLeftImageURL, BgOverlayTopRightImageURL, BgOverlayHorizontalTileImageURL;
    std::shared_ptr<AnimatedTexture> BgOverlayTopLeftImage, BgOverlayTopRightImage, BgOverlayHorizontalTileImage;
    std::string HeaderExpandedImageURL;
    std::shared_ptr<AnimatedTexture> HeaderExpandedImage;
    MenuRowLayout Layout = MenuRowLayout::UNKNOWN;
    bool GroupDecksByCategory = false;
    std::vector<std::string> DeckNames;
    std::vector<std::string> HiddenDeckNames;

    // The footer.
    std::string ScrollToTopButtonImageURL;
    std::shared_ptr<AnimatedTexture> ScrollToTopButtonImage;

    // Live share.
    bool LiveShareIsActive = false;
    bool LiveShareShowFTUE = false;
    bool ProtocolVersionMatch = false;
    std::string HeaderImageClueGiverURL;
    std::shared_ptr<AnimatedTexture> HeaderImageClueGiver;

    // Effects.
    std::string ParticleImageURL, LeftBorderImageURL, RightBorderImageURL;
    std::shared_ptr<AnimatedTexture> ParticleImage, LeftBorderImage, RightBorderImage;
    std::vector<ColorWrapper> ParticleColors;
    std::string MusicURL;
    std::shared_ptr<AudioClip> Music;
    MenuEffectType EffectType = MenuEffectType::CONFETTI;
    PathMap EffectAssetsURLs;  // balloons are named "0", "1" ...
    ImageMap EffectAssets;

    // The event game.
    std::string EventId;
    std::string PlayButtonImageURL, PlayButtonPressedImageURL, BuyButtonImageURL;
    std::shared_ptr<AnimatedTexture> PlayButtonImage, PlayButtonPressedImage, BuyButtonImage;
    std::vector<std::string> EventStickerImageURL;
    std::vector<std::shared_ptr<AnimatedTexture>> EventStickerImage;
    std::vector<ProgressEventSounds> ProgressEventCardSounds;
    PathMap CardsImagesURLs;  // by card word
    ImageMap CardImages;
    std::optional<ProgressGameImages> ProgressImages;
    ColorWrapper EventScoreCardColor;
    ColorWrapper EventRegularCardColor;
    std::vector<std::string> EventWords;
    std::vector<std::string> ScoringWords;
    std::vector<std::string> EventDecks;
    std::string PlayDeckName;
    std::string BonusDeckName;
    int MinimumCardsBeforeEvent = 0;
    int MaximumCardsBeforeEvent = 0;
    bool RemoveEventWordsAfterSuccessfulGuess = false;  // makes it a treasure hunt

private:
    void ReadOwnKeys(const ConfigNode& node) override;
    void ReadSection(const ConfigNode& node);
    void ReadEffect(const ConfigNode& node);
    void ReadEventGame(const ConfigNode& node);
};

/// The document from which the main menu is built.
class ContentItemsConfig final : public GenericConfig<ContentItemsConfigItem> {
public:
    using ContentType = MenuContentType;
    using RowLayout = MenuRowLayout;
    using GlobalEffectType = MenuEffectType;

    bool ActiveContentTypeExists(ContentType contentType);
    /// Clears the explicit validity of every item, and of every copy made so far.
    void ResetItemsValidFlag();
};

}  // namespace Brisko
