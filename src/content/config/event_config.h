#pragma once

#include "content/config/generic_config.h"

namespace Brisko {

class DeckData;

/// A special event: one deck plays differently, with art and sounds of its own, for a limited time.
class EventConfigItem final : public ConfigItem<EventConfigItem> {
public:
    bool IsAssetsLoaded() const override { return true; }

    std::string Type;
    std::string DeckName;  // the full id
    std::string GameplayMode;
    bool ShowDeckInGrid = false;
    std::optional<EventGameplayModeSettings> GameplayModeSettings;
    /// A link that the event's tile follows instead of opening the deck.
    std::string AndroidAction;
    /// The deck of `DeckName`, once `GameData` has linked it.
    Ref<Brisko::DeckData> DeckData;

    std::string AndroidBannerURL, InstructionImageURL, JumpscareAnimationURL, VideoOverlayURL, ExportVideoEndCardURL,
        ExportProgressAnimationURL, ScorecardVideoPreviewBezelURL;
    std::shared_ptr<AnimatedTexture> AndroidBanner, InstructionImage, JumpscareAnimation, VideoOverlay,
        ExportVideoEndCard, ExportProgressAnimation, ScorecardVideoPreviewBezel;
    std::string JumpscareSoundURL, ExportVideoMusicURL;
    std::shared_ptr<AudioClip> JumpscareSound, ExportVideoMusic;

private:
    void ReadOwnKeys(const ConfigNode& node) override;
    void ReadFixedKeys(const ConfigNode& node) override;
};

/// The document of the special events.
class EventConfig final : public GenericConfig<EventConfigItem> {
public:
    /// The `Type` of an event that changes its deck's gameplay.
    static constexpr const char* DECK_CUSTOM_GAMEPLAY = "deck-custom-gameplay";

    /// The first event that is active now and names the deck.
    Item MatchDeck(const DeckData& deck);
};

}  // namespace Brisko
