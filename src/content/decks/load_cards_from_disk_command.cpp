#include "content/decks/load_cards_from_disk_command.h"

#include "content/decks/format/deck_folder.h"
#include "content/decks/format/deck_property_lists.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace Brisko {

bool LoadCardsFromDiskCommand::IsValid() {
    return IsPlainFileName(deckData->deckId) && language != Language::NONE && deckData->GetLocalizedData(language);
}

void LoadCardsFromDiskCommand::Execute() {
    const auto localized = deckData->GetLocalizedData(language);
    const auto file = DeckFolder::Of(deckData->deckId) /
                      (LanguageUtil::GetLanguageCode(language) + DeckFolder::languageSuffix) / "Cards.strings";
    if (!DeckFolder::HasFile(file)) {
        // A deck need not speak every language; whoever asked says whether that is a fault.
        Log::Info("Can't find cards file {0}", file.string());
        failure = Failure::NoCards;
        return NotifyFail();
    }
    if (std::error_code unreadable; std::filesystem::file_size(file, unreadable) == 0 && !unreadable) {
        Log::Warning("Cards file {0} is empty", file.string());
        failure = Failure::NoCards;
        return NotifyFail();
    }
    try {
        DeckLocalizedDataXMLDeserializer::DeserializeCardsData(file, *localized);
    } catch (const Error& error) {
        Log::Error("Error when parsing {0} [{1}]", file.string(), error.Message());
        failure = Failure::Damaged;
        return NotifyFail();
    }
    if (!localized->IsValid()) {
        Log::Error("Error when parsing {0} [It holds no cards.]", file.string());
        failure = Failure::NoCards;
        return NotifyFail();
    }
    NotifySuccess();
}

}  // namespace Brisko
