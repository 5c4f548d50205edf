#pragma once

#include <filesystem>
#include <map>

#include "content/decks/deck_data.h"
#include "framework/core/base_command.h"
#include "product/sound_id.h"

namespace Engine {
class AudioClip;
}
namespace Norvane {
class SoundManager;
}

// The pictures and sounds of a deck that are read only when a screen needs them.
namespace Brisko {

/// Decodes one picture. It is invalid without its file, and succeeds without a picture when that is damaged.
class LoadTextureCommand : public BaseCommand {
public:
    static constexpr const char* IMAGE_FILE_EXTENSION = ".png";
    static constexpr const char* GAME_OVERLAY = "gameoverlay@2x~ipad";
    static constexpr const char* STAR_FIELD = "starfield-star@2x";
    static constexpr const char* CARD_ANIMATION = "card-animated-bg";

    explicit LoadTextureCommand(std::filesystem::path filePath = {}) : filePath(std::move(filePath)) {}
    /// A picture among the deck's additions, named without its extension.
    LoadTextureCommand(const std::shared_ptr<DeckData>& deckData, const std::string& file);

    bool IsValid() override;
    void Execute() override;

    std::filesystem::path filePath;
    std::shared_ptr<AnimatedTexture> texture;
};

/// Fills a deck's `back`, unless that is loaded.
class LoadBackTextureCommand final : public LoadTextureCommand {
public:
    explicit LoadBackTextureCommand(std::shared_ptr<DeckData> deckData)
        : LoadTextureCommand(deckData->backTexturePath), deckData(std::move(deckData)) {}

    bool IsValid() override { return !deckData->back && LoadTextureCommand::IsValid(); }
    void NotifySuccess() override;

private:
    std::shared_ptr<DeckData> deckData;
};

/// Fills a deck's `banner`.
class LoadBannerTextureCommand final : public LoadTextureCommand {
public:
    explicit LoadBannerTextureCommand(std::shared_ptr<DeckData> deckData)
        : LoadTextureCommand(deckData->bannerTexturePath), deckData(std::move(deckData)) {}

    void NotifySuccess() override;

private:
    std::shared_ptr<DeckData> deckData;
};

/// Fills a language's `backOverlay`.
class LoadBackOverlayTextureCommand final : public LoadTextureCommand {
public:
    LoadBackOverlayTextureCommand(std::shared_ptr<LocalizedDeckData> deckData,
                                  const std::string& backOverlayTexturePath)
        : LoadTextureCommand(backOverlayTexturePath), deckData(std::move(deckData)) {}

    void NotifySuccess() override;

private:
    std::shared_ptr<LocalizedDeckData> deckData;
};

/// Makes a deck's result-screen overlay for phones or for tablets, and reports a moment later.
class LoadCustomOverlaySpriteCommand final : public LoadTextureCommand {
public:
    LoadCustomOverlaySpriteCommand(std::shared_ptr<DeckData> deckData, bool iPhoneVersion);

    void NotifySuccess() override;

private:
    std::shared_ptr<DeckData> deckData;
    bool iPhoneVersion;
};

/// Gives the sound manager a copy of its list in which the deck's own sounds replace the game's. It fails for a deck
/// without additions.
class LoadSoundFromDiskCommand final : public BaseCommand {
public:
    static constexpr const char* SOUND_FILE_EXTENSION = ".mp3";

    /// `soundDict` names the deck's file for each sound, without the extension.
    LoadSoundFromDiskCommand(const std::shared_ptr<DeckData>& deckData, Ref<SoundManager> soundManager,
                             std::map<SoundID, std::string> soundDict)
        : deckId(deckData->deckId), soundManager(std::move(soundManager)), soundDict(std::move(soundDict)) {}

    bool IsValid() override;
    void Execute() override;

private:
    std::string deckId;
    Ref<SoundManager> soundManager;
    std::map<SoundID, std::string> soundDict;
};

namespace Mp3Loader {
/// Throws for a file that cannot be decoded.
std::shared_ptr<AudioClip> LoadMp3(const std::filesystem::path& filePath);
}  // namespace Mp3Loader

}  // namespace Brisko
