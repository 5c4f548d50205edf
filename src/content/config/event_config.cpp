/*
 * Reads the keys of a special event and finds the event that applies to a deck. Reading fills in
 * paths and settings only; the linked deck, pictures and sounds are left untouched here.
 */
#include "content/config/event_config.h"

#include "content/decks/deck_data.h"

namespace Brisko {

void EventConfigItem::ReadOwnKeys(const ConfigNode& node) {
    node.Read("type", Type);
    node.Read("deck-name", DeckName);
    node.Read("gameplay-mode", GameplayMode);
    node.Read("shows-deck-in-grid", ShowDeckInGrid);
    node.Read("gameplay-mode-settings", GameplayModeSettings);
    node.Read("asset-android-banner", AndroidBannerURL);
    node.Read("asset-instructions-image", InstructionImageURL);
    node.Read("asset-jumpscare-animation", JumpscareAnimationURL);
    node.Read("asset-jumpscare-sound", JumpscareSoundURL);
    node.Read("asset-video-overlay", VideoOverlayURL);
    node.Read("asset-export-video-music", ExportVideoMusicURL);
    node.Read("asset-export-video-end-card", ExportVideoEndCardURL);
    node.Read("asset-export-progress-animation", ExportProgressAnimationURL);
    node.Read("asset-scorecard-video-preview-bezel", ScorecardVideoPreviewBezelURL);
}

void EventConfigItem::ReadFixedKeys(const ConfigNode& node) { node.Read("AndroidAction", AndroidAction); }

// The clock is read on each call, so the answer may change as events begin and end. With two
// active events for one deck, the one earlier in the index wins; with none, the result is null.
EventConfig::Item EventConfig::MatchDeck(const DeckData& deck) {
    const ItemList active = GetActiveDetails(DateTimeProvider::GetTimeNow());
    // Compares full deck ids exactly. The projection dereferences each item, which works because
    // GetActiveDetails leaves out empty ones.
    const auto match = std::ranges::find(active, deck.deckId, &EventConfigItem::DeckName);
    return match == active.end() ? nullptr : *match;
}

}  // namespace Brisko
