/*
 * Loads a deck's pictures and sounds from disk and hands them to the objects that use them. The
 * picture commands share one path: Execute decodes into `texture` and then calls the virtual
 * NotifySuccess, where a subclass passes the picture to its deck data before the base class
 * reports. The sound command gathers the clips it can load and gives the sound manager a patched
 * list. A damaged picture or sound is logged and does not make its command fail.
 */
#include "content/decks/disk_commands.h"

#include "content/decks/format/deck_folder.h"
#include "content/images/apng_utils.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "framework/animation/delayed.h"
#include "framework/ui/sound/sound_manager.h"

namespace Brisko {
namespace {

const Vec4 phoneOverlayBorder(73, 85, 73, 227);  // pixels
constexpr float overlayReportDelay = 0.1f;       // seconds

// A missing and a damaged file both give null, so one bad sound costs just that sound and the loop
// in Execute goes on with the next.
std::shared_ptr<AudioClip> TryLoadSound(const std::filesystem::path& file) {
    if (!DeckFolder::HasFile(file)) {
        Log::Info("no file {0}", file.string());
        return nullptr;
    }
    try {
        return Mp3Loader::LoadMp3(file);
    } catch (const std::exception& error) {
        Log::Error("Can't decode {0}: {1}", file.string(), error.what());
        return nullptr;
    }
}

}  // namespace

LoadTextureCommand::LoadTextureCommand(const std::shared_ptr<DeckData>& deckData, const std::string& file) {
    // DeckFolder::Of throws for an id that is no plain file name, so such an id is turned away
    // first. Without an additions folder, too, filePath stays empty, and IsValid then finds no
    // file.
    if (!IsPlainFileName(deckData->deckId)) return;
    const auto additions = DeckFolder::Of(deckData->deckId) / DeckFolder::additions;
    if (DeckFolder::HasFolder(additions)) filePath = additions / (file + IMAGE_FILE_EXTENSION);
}

bool LoadTextureCommand::IsValid() { return DeckFolder::HasFile(filePath); }

void LoadTextureCommand::Execute() {
    try {
        texture = APNGUtils::CreateAnimatedTexture(ReadFile(filePath), filePath);
    } catch (const Error& error) {
        Log::Error("Error: {0}", error.Message());
    }
    // Reached after a decoding error too. `texture` is then still null, and the back, banner and
    // back overlay commands store that null.
    NotifySuccess();
}

void LoadBackTextureCommand::NotifySuccess() {
    deckData->back = texture;
    BaseCommand::NotifySuccess();
}

void LoadBannerTextureCommand::NotifySuccess() {
    deckData->banner = texture;
    BaseCommand::NotifySuccess();
}

void LoadBackOverlayTextureCommand::NotifySuccess() {
    deckData->backOverlay = texture;
    BaseCommand::NotifySuccess();
}

LoadCustomOverlaySpriteCommand::LoadCustomOverlaySpriteCommand(std::shared_ptr<DeckData> deckData, bool iPhoneVersion)
    : LoadTextureCommand(iPhoneVersion ? deckData->customCustomizeOverlayIPhonePath
                                       : deckData->customCustomizeOverlayIPadPath),
      deckData(std::move(deckData)),
      iPhoneVersion(iPhoneVersion) {}

void LoadCustomOverlaySpriteCommand::NotifySuccess() {
    auto& sprite =
        iPhoneVersion ? deckData->customCustomizeOverlayIPhoneSprite : deckData->customCustomizeOverlayIPadSprite;
    // A picture that could not be decoded leaves the sprite already in the deck data as it was.
    if (texture) sprite = Sprite::Create(texture->FirstFrameTexture(), iPhoneVersion ? phoneOverlayBorder : Vec4());
    InFlight::Hold(*this);
    Delayed::Call(overlayReportDelay, Bind(this, [this] { BaseCommand::NotifySuccess(); }));
}

// Execute relies on this check, since DeckFolder::Of throws for any other id.
bool LoadSoundFromDiskCommand::IsValid() { return IsPlainFileName(deckId); }

void LoadSoundFromDiskCommand::Execute() {
    auto folder = DeckFolder::Of(deckId) / DeckFolder::additions;
    if (!DeckFolder::HasFolder(folder)) return NotifyFail();
    // A "mp3" subfolder takes the place of the additions folder; files from the two are not mixed.
    if (DeckFolder::HasFolder(folder / "mp3")) folder /= "mp3";

    std::vector<SoundList::Entry> entries;
    for (const auto& [id, name] : soundDict) {
        const auto clip = name.empty() ? nullptr : TryLoadSound(folder / (name + SOUND_FILE_EXTENSION));
        if (clip)
            entries.push_back(std::make_shared<SoundListEntry>(SoundListEntry{SFXUtils::EnumToString(id), {clip}}));
    }
    // The copy is patched in full before it is assigned, so the manager does not hold a
    // half-patched list.
    const auto patched = soundManager->soundList->Copy();
    patched->PatchSoundList(entries);
    soundManager->soundList = patched;
    NotifySuccess();
}

std::shared_ptr<AudioClip> Mp3Loader::LoadMp3(const std::filesystem::path& filePath) {
    return AudioClip::FromFile(filePath);
}

}  // namespace Brisko
