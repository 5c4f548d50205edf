#include "content/decks/install/deck_json_commands.h"

#include "content/decks/format/deck_folder.h"
#include "content/decks/format/stored_json.h"
#include "engine/base/log.h"
#include "engine/scene/main_thread.h"
#include "engine/storage/files.h"
#include "framework/collections/collection_extensions.h"

namespace Brisko {

bool LoadDeckConfigAsJsonCommand::IsValid() { return DeckFolder::HasFile(path); }

void LoadDeckConfigAsJsonCommand::Execute() {
    try {
        const auto stored = std::make_shared<DeckData>();
        StoredJson::Read(ReadTextFile(path), *stored);
        deckData->Merge(stored);
        wasRead = true;
    } catch (const std::exception& error) {
        Log::Error("Loading {0} failed! {1}", path.string(), error.what());
    }
    NotifySuccess();
}

bool SaveDeckConfigAsJsonCommand::IsValid() { return deckData && !DeckFolder::HasFile(path); }

void SaveDeckConfigAsJsonCommand::Execute() {
    const auto failure = std::make_shared<std::string>();
    const Callback<> report = Bind(this, [this, failure] {
        if (failure->empty()) return NotifySuccess();
        Log::Error(DescribeFailure(*failure));
        NotifyFail();
    });
    MainThread::RunInBackground(
        [path = path, content = Content(), failure] {
            try {
                WriteFileAtomically(path, content);
            } catch (const std::exception& error) {
                *failure = error.what();
            }
        },
        report);
}

std::string SaveDeckConfigAsJsonCommand::Content() {
    for (const auto& [code, localized] : deckData->localizedDeckData)
        CollectionExtensions::AddUnique(deckData->serializedLocalizedDeckData, localized);
    return StoredJson::Write(*deckData);
}

std::string SaveDeckConfigAsJsonCommand::DescribeFailure(std::string_view reason) const {
    return Format("Can't save {0} {1}", path.string(), reason);
}

}  // namespace Brisko
