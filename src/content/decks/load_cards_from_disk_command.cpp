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
        Log::Error("Can't find cards file {0}", file.string());
        return NotifyFail();
    }
    try {
        DeckLocalizedDataXMLDeserializer::DeserializeCardsData(file, *localized);
        if (!localized->IsValid()) throw Error(ErrorKind::Format, "It holds no cards.");
    } catch (const Error& error) {
        Log::Error("Error when parsing {0} [{1}]", file.string(), error.Message());
        return NotifyFail();
    }
    NotifySuccess();
}

}  // namespace Brisko
