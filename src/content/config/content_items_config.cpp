/*
 * Fills a menu item from its config node, tells whether the assets its type depends on have
 * arrived, and answers questions about the whole menu document. An item keeps the fields of all
 * content types side by side, and every group of keys is read whatever the type, so Type alone
 * decides which fields matter. Reading stores only paths; the pictures and sounds beside them are
 * what IsAssetsLoaded looks at. The document's methods rely on GenericConfig to turn index entries
 * into items, and on the copies it keeps in those entries.
 */
#include "content/config/content_items_config.h"

namespace Brisko {
namespace {

// Matches the text exactly against the choices. A missing key leaves the field as it was, while an
// unlisted text sets UNKNOWN, so E must have that value. For "row-layout", "centered" gives
// CENTERED and "grid" gives UNKNOWN.
template <class E>
void ReadChoice(const ConfigNode& node, std::string_view key, E& field,
                std::initializer_list<std::pair<std::string_view, E>> choices) {
    std::string text;
    if (!node.Read(key, text)) return;
    const auto choice = std::ranges::find(choices, text, &std::pair<std::string_view, E>::first);
    field = choice == choices.end() ? E::UNKNOWN : choice->second;
}

}  // namespace

// The other fields stay as they are, which matters to IsAssetsLoaded: a MY_DECKS item made this
// way counts as loaded at once, a WEEKLY_SPECIALS item not before BgImage is set.
void ContentItemsConfigItem::SetHidden(std::string name, MenuContentType type) {
    Name = std::move(name);
    Type = type;
}

bool ContentItemsConfigItem::IsAssetsLoaded() const {
    switch (Type) {
        // An effect without a particle path has nothing to wait for; one with a path waits for its
        // picture.
        case MenuContentType::PARTICLE_EFFECT: return ParticleImageURL.empty() || ParticleImage;
        // Both sides must be there, and unlike the particle picture, an empty path does not count
        // as loaded.
        case MenuContentType::SCREEN_SIDE_BORDERS: return LeftBorderImage && RightBorderImage;
        case MenuContentType::DECKS_COLLECTION_MUSIC: return Music != nullptr;
        case MenuContentType::WEEKLY_SPECIALS: return BgImage != nullptr;
        // True even while such an item's pictures are still empty, so their users can't take this
        // answer as proof that a picture exists.
        default: return true;
    }
}

void ContentItemsConfigItem::ReadOwnKeys(const ConfigNode& node) {
    using enum MenuContentType;
    // Two texts select FOOTER. Without the key, an item that was not changed before stays
    // PARTICLE_EFFECT, the field's default.
    ReadChoice(node, "content-type", Type,
               {{"particle-effect", PARTICLE_EFFECT},
                {"screen-side-borders", SCREEN_SIDE_BORDERS},
                {"decks-collection-music", DECKS_COLLECTION_MUSIC},
                {"weekly-specials", WEEKLY_SPECIALS},
                {"my-decks", MY_DECKS},
                {"deck-section", DECK_SECTION},
                {"footer", FOOTER},
                {"new-bundle-lineup-footer", FOOTER},
                {"collectible-event-progress", PROGRESS_GAME},
                {"event-banner", EVENT_BANNER},
                {"global-effect", GLOBAL_EFFECT},
                {"shareplay-decks", LIVE_SHARE_DECKS},
                {"shareplay-control", LIVE_SHARE_CONTROL},
                {"video-carousel", VIDEO_MEMORIES}});
    ReadSection(node);
    ReadEffect(node);
    ReadEventGame(node);
}

void ContentItemsConfigItem::ReadSection(const ConfigNode& node) {
    node.Read("bg-image", BgImageURL);
    node.Read("header-image", HeaderImageURL);
    node.Read("top-separator-image", TopSeparatorImageURL);
    node.Read("countdown-text-color", CountdownTextColor);
    node.Read("countdown-text", CountdownText);
    node.Read("countdown-font-size", CountdownTextSize);
    node.Read("countdown-left-margin", CountdownLeftMargin);
    node.Read("countdown-bottom-margin", CountdownBottomMargin);
    node.Read("section-height", SectionHeight);

    node.Read("bg-overlay-top-left-image", BgOverlayTopLeftImageURL);
    node.Read("bg-overlay-top-right-image", BgOverlayTopRightImageURL);
    node.Read("bg-overlay-horizontal-tile-image", BgOverlayHorizontalTileImageURL);
    node.Read("header-expanded-image", HeaderExpandedImageURL);
    ReadChoice(node, "row-layout", Layout,
               {{"scrollable", MenuRowLayout::SCROLLABLE}, {"centered", MenuRowLayout::CENTERED}});
    node.Read("group-decks-by-category", GroupDecksByCategory);
    node.Read("deck-names", DeckNames);
    node.Read("hidden-deck-names", HiddenDeckNames);
    node.Read("button-scroll-to-top-image", ScrollToTopButtonImageURL);

    node.Read("live-share-is-active", LiveShareIsActive);
    node.Read("live-share-show-ftue", LiveShareShowFTUE);
    node.Read("header-image-clue-giver", HeaderImageClueGiverURL);
    // Changes only when the key is read: version 1 gives true, version 2 false, and without the
    // key the flag keeps its value, false at first.
    if (int version = 0; node.Read("protocol-version", version)) ProtocolVersionMatch = version == 1;
}

void ContentItemsConfigItem::ReadEffect(const ConfigNode& node) {
    node.Read("particle-image", ParticleImageURL);
    node.Read("particle-colors", ParticleColors);
    node.Read("left-border-image", LeftBorderImageURL);
    node.Read("right-border-image", RightBorderImageURL);
    node.Read("music", MusicURL);
    ReadChoice(node, "effect-type", EffectType,
               {{"confetti", MenuEffectType::CONFETTI}, {"balloons", MenuEffectType::BALLOONS}});
    node.Read("effect-assets", EffectAssetsURLs);
}

void ContentItemsConfigItem::ReadEventGame(const ConfigNode& node) {
    node.Read("event-id", EventId);
    node.Read("play-button-image", PlayButtonImageURL);
    node.Read("play-button-pressed-image", PlayButtonPressedImageURL);
    node.Read("buy-button-image", BuyButtonImageURL);
    node.Read("badge-image", EventStickerImageURL);
    if (OrderedMap<std::string, std::vector<std::string>> sounds; node.Read("event-card-sound", sounds)) {
        // Parse appends, so without this a second read into the same item would keep the old
        // records too. A card with two paths and another with one give three records.
        ProgressEventCardSounds.clear();
        ProgressEventSounds::Parse(ProgressEventCardSounds, sounds);
    }
    node.Read("event-card-image", CardsImagesURLs);
    node.Read("progress-images", ProgressImages);
    node.Read("event-card-background-color", EventScoreCardColor);
    node.Read("regular-card-background-color", EventRegularCardColor);
    node.Read("event-words", EventWords);
    node.Read("scoring-words", ScoringWords);
    node.Read("event-decks", EventDecks);
    node.Read("play-deck-name", PlayDeckName);
    node.Read("bonus-deck-name", BonusDeckName);
    node.Read("minimum-normal-cards-before-event", MinimumCardsBeforeEvent);
    node.Read("maximum-normal-cards-before-event", MaximumCardsBeforeEvent);
    node.Read("remove-event-words-after-successful-guess", RemoveEventWordsAfterSuccessfulGuess);
}

bool ContentItemsConfig::ActiveContentTypeExists(ContentType contentType) {
    return std::ranges::any_of(GetActiveDetails(DateTimeProvider::GetTimeNow()),
                               [&](const Item& item) { return item->Type == contentType; });
}

void ContentItemsConfig::ResetItemsValidFlag() {
    for (const auto& [name, item] : Items) item->SetValid(std::nullopt);
    // Copies live in their entries and not in Items, so the loop above misses them. An entry with
    // no ConfigItem either has made no copy or stands for an object in Items, and is skipped
    // without generating anything.
    for (const Entry& entry : WithAlternates(EntriesOf({}))) {
        if (entry->ConfigItem) entry->ConfigItem->SetValid(std::nullopt);
    }
}

}  // namespace Brisko
