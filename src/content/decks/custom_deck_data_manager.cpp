#include "content/decks/custom_deck_data_manager.h"

#include "content/decks/disk_commands.h"
#include "content/decks/format/deck_folder.h"
#include "content/decks/format/stored_json.h"
#include "content/decks/game_data.h"
#include "content/remote/deck_config.h"
#include "engine/storage/files.h"

namespace Brisko {
namespace {

std::filesystem::path FileOf(const std::string& deckId) { return DeckFolder::Of(deckId) += ".json"; }

}  // namespace

void CustomDeckDataManager::Init() {
    for (const auto& [id, deck] : gameComponents->Get<GameData>()->decks) {
        if (const auto custom = std::dynamic_pointer_cast<CustomDeckData>(deck))
            custom->onDataUpdated = Bind(this, &CustomDeckDataManager::OnCustomDeckDataUpdated);
    }
}

void CustomDeckDataManager::OnCustomDeckDataUpdated(CustomDeckData& deck) {
    SaveCustomDeckDataToDiskCommand(deck.customDeckSerializedData, deck.deckId).Execute();
}

void LoadCustomDeckDataFromDiskCommand::Execute() {
    const auto file = FileOf(deck->deckId);
    // Only a slot with nothing in it is fresh; whatever else is there and is no file (a FIFO, a link to a device, a
    // folder) is as damaged as a file that can't be read.
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) return NotifySuccess();

    CustomDeckSerializedData& own = deckData->customDeckSerializedData;
    try {
        CustomDeckSerializedData stored;
        StoredJson::Read(ReadTextFile(file), stored);
        own.Merge(stored);
        own.Validate();
    } catch (const std::exception& error) {
        own = {};
        // Out of the way of the next deck made in this slot, and kept for whoever wants to mend it.
        const auto aside = SetAside(file);
        Log::Error("Can't read the custom deck {0}, {1}: {2}", file.string(),
                   aside ? "which is set aside as " + aside->string() : "nor set it aside", error.what());
    }
    if (LoadTextureCommand picture(own.customCoverPath.value_or("")); picture.IsValid()) {
        picture.Execute();
        deckData->cover = picture.texture;
    }
    NotifySuccess();
}

SaveCustomDeckDataToDiskCommand::SaveCustomDeckDataToDiskCommand(CustomDeckSerializedData& data,
                                                                 const std::string& contentFileName)
    : SaveTextCommand(FileOf(contentFileName)) {
    data.Prep();
    content = StoredJson::Write(data);
}

std::string SaveCustomDeckDataToDiskCommand::DescribeFailure(std::string_view reason) const {
    return Format("Can't save the custom deck: {0}", reason);
}

}  // namespace Brisko
