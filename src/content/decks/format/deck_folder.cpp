#include "content/decks/format/deck_folder.h"

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace Brisko::DeckFolder {

namespace fs = std::filesystem;

fs::path Of(const std::string& deckId) {
    if (!IsPlainFileName(deckId)) throw Error::InvalidArgument(Format("'{0}' can't name a folder.", deckId), "deckId");
    return Application::PersistentDataPath() / deckId;
}

bool HasFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool HasFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

void Delete(const std::string& deckId) {
    Guarded([&] {
        if (HasFolder(Of(deckId))) fs::remove_all(Of(deckId));
    });
}

void RemoveDerivedFiles(const fs::path& folder) {
    if (!HasFolder(folder)) return;
    std::vector<fs::path> derived = {folder / dataFile};
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().native().ends_with(Format("{0}.png", smallSuffix))) derived.push_back(entry);
    }
    for (const fs::path& file : derived) fs::remove(file);
}

}  // namespace Brisko::DeckFolder
