#include "content/decks/install/load_deck_data_from_disk_command.h"

#include <future>
#include <set>

#include "content/decks/format/deck_folder.h"
#include "content/decks/format/deck_property_lists.h"
#include "content/decks/install/deck_json_commands.h"
#include "content/images/apng_utils.h"
#include "content/remote/deck_config.h"
#include "content/remote/game_statics.h"
#include "engine/base/log.h"
#include "engine/render/resources.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "framework/data/texture_extensions.h"

namespace Brisko {
namespace {

namespace fs = std::filesystem;

constexpr double lowMemoryScale = 0.75;

std::string PathIfPresent(const fs::path& file) { return DeckFolder::HasFile(file) ? file.string() : ""; }

void SaveLowResTexture(const fs::path& full, const fs::path& small) {
    try {
        const auto texture = Texture::Decode(ReadFile(full));
        TextureScale::Point(*texture, RoundToInt(texture->Width() * lowMemoryScale),
                            RoundToInt(texture->Height() * lowMemoryScale));
        WriteFileAtomically(small, EncodePng({texture->Width(), texture->Height(), texture->Pixels()}));
        fs::remove(full);
    } catch (const std::exception& error) {
        Log::Error("SaveLowResTexture error: {0}", error.what());
    }
}

/// The file to use for a picture that has a low-memory form, which is made when it is due; "" when there is neither.
std::string ChoosePicture(const fs::path& folder, const std::string& name) {
    const fs::path full = folder / (name + ".png");
    const fs::path small = folder / (name + DeckFolder::smallSuffix + ".png");
    if (!DeckFolder::HasFile(full)) return PathIfPresent(small);
    if (!GameStatics::Current().lowMemoryMode) return full;
    if (!DeckFolder::HasFile(small)) SaveLowResTexture(full, small);
    return DeckFolder::HasFile(small) ? small : full;
}

/// Reads a picture beside the main thread, and stores it when it goes out of scope. A still picture is decoded when it
/// is first drawn: a deck's cover and the overlays of its every language are held for the whole run, and most of
/// them are never shown.
std::future<void> DecodeInto(std::shared_ptr<AnimatedTexture>& picture, const std::string& file) {
    if (file.empty()) return {};
    return std::async(std::launch::async,
                      [&picture, file] { picture = APNGUtils::CreateWhenDrawn(std::filesystem::path(file)); });
}

std::set<fs::path> LanguageFolders(const fs::path& folder) {
    std::set<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory() && entry.path().extension() == DeckFolder::languageSuffix) found.insert(entry);
    }
    return found;
}

}  // namespace

std::string LoadDeckDataFromDiskCommand::ToString() const {
    return Format("LoadDeckDataFromDisk ({0})", deck ? deck->deckId : "");
}

void LoadDeckDataFromDiskCommand::Execute() {
    const fs::path folder = DeckFolder::Of(deck->deckId);
    if (!DeckFolder::HasFolder(folder)) return Fail(FailReason::DeckMissing);

    ReadStoredValues(folder / DeckFolder::dataFile);
    if (!deckData->isInitialized) DeckCommonDataXMLDeserializer::Deserialize(folder / "Deck.plist", *deckData);
    ReadAdditions(folder / DeckFolder::additions);
    deckData->backTexturePath = ChoosePicture(folder, "Back");

    std::vector<std::future<void>> decoding;
    decoding.push_back(DecodeInto(deckData->cover, ChoosePicture(folder, "Cover")));
    for (const fs::path& language : LanguageFolders(folder)) {
        auto& overlay = ReadLanguage(language)->coverOverlay;
        if (overlay) continue;
        const bool wasLarge = DeckFolder::HasFile(language / "CoverOverlay.png");
        decoding.push_back(DecodeInto(overlay, ChoosePicture(language, "CoverOverlay")));
        // Making a small copy decodes the large picture; on a device short of memory that is let go at once.
        if (wasLarge && !DeckFolder::HasFile(language / "CoverOverlay.png")) Resources::UnloadUnused();
    }
    decoding.clear();
    if (!deckData->IsValid()) return Fail(FailReason::DeckCorrupted);

    if (Contains(deck->deckId, "Skyfarer")) deckData->cardColorNormal = Color::Black();
    // Nothing waits for the stored copy: a deck without one reads its property lists again next time.
    const auto save = std::make_shared<SaveDeckConfigAsJsonCommand>(folder / DeckFolder::dataFile, deckData);
    if (save->IsValid()) save->Run();
    NotifySuccess();
}

void LoadDeckDataFromDiskCommand::ReadStoredValues(const fs::path& dataFile) {
    LoadDeckConfigAsJsonCommand load(dataFile, deckData);
    if (load.IsValid()) load.Execute();
    deckData->isInitialized = load.wasRead;
    if (std::error_code ignored; !load.wasRead) fs::remove(dataFile, ignored);
}

void LoadDeckDataFromDiskCommand::ReadAdditions(const fs::path& folder) {
    if (!deckData->isInitialized) DeckCommonDataXMLDeserializer::Deserialize(folder / "Additions.plist", *deckData);
    deckData->customCustomizeOverlayIPhonePath = PathIfPresent(folder / "words-scored-overlay@2x~iphone.png");
    deckData->customCustomizeOverlayIPadPath = PathIfPresent(folder / "words-scored-overlay@2x~ipad.png");
    deckData->bannerTexturePath = PathIfPresent(folder / "scrolling-banner@2x~ipad.png");
}

std::shared_ptr<LocalizedDeckData> LoadDeckDataFromDiskCommand::ReadLanguage(const fs::path& folder) {
    const std::string code = folder.stem();
    auto& localized = deckData->localizedDeckData[code];
    if (!localized) {
        localized = std::make_shared<LocalizedDeckData>(LocalizedDeckData{.language = code});
        deckData->serializedLocalizedDeckData.push_back(localized);
    }
    localized->backOverlayTexturePath = PathIfPresent(folder / "BackOverlay.png");
    if (!deckData->isInitialized)
        DeckLocalizedDataXMLDeserializer::DeserializeDeckData(folder / "Deck.strings", *localized);
    return localized;
}

void LoadDeckDataFromDiskCommand::Fail(FailReason reason) {
    failReason = reason;
    NotifyFail();
}

}  // namespace Brisko
