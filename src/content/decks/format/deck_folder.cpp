#include "content/decks/format/deck_folder.h"

#include <mutex>

#include "content/images/apng_utils.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace Brisko::DeckFolder {

namespace fs = std::filesystem;

namespace {

// New packages, and the copies they replace on their way out. Deck ids are plain names, so no deck's folder is here.
constexpr const char* unpackingFolder = ".unpacking";
constexpr const char* newPackages = "new";
constexpr const char* oldCopies = "old";

fs::path Unpacking() { return Application::PersistentDataPath() / unpackingFolder; }

/// The full picture, or else its low-memory copy; "" when there is neither.
fs::path Picture(const fs::path& folder, const std::string& name) {
    for (const fs::path& file : {folder / (name + ".png"), folder / (name + smallSuffix + ".png")}) {
        if (HasFile(file)) return file;
    }
    return {};
}

Error CantReplace(const fs::path& folder, const std::error_code& error) {
    return {ErrorKind::Io, Format("Can't put a new package in '{0}': {1}", folder.string(), error.message())};
}

}  // namespace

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

fs::path Staged(const std::string& deckId) { return Unpacking() / newPackages / Of(deckId).filename(); }

void RemoveUnfinishedPackages() {
    std::error_code error;
    if (HasFolder(Unpacking())) fs::remove_all(Unpacking(), error);
    // A data folder that can't be written is told of once at start-up; its leftovers do no harm where they are.
    if (error) Log::Warning("Can't remove the unfinished packages in {0}: {1}", Unpacking().string(), error.message());
}

void RemoveEmptyUnpacking() {
    std::error_code ignored;
    fs::remove(Unpacking() / newPackages, ignored);
    fs::remove(Unpacking() / oldCopies, ignored);
    fs::remove(Unpacking(), ignored);
}

bool HasCoverAndBack(const fs::path& folder) {
    const fs::path cover = Picture(folder, "Cover");
    if (cover.empty() || Picture(folder, "Back").empty()) return false;
    // An animated cover is decoded whole, up to a few hundred megabytes; the many packages that are unpacked at once
    // take turns, so that only one such picture is held at a time.
    static std::mutex decoding;
    const std::scoped_lock lock(decoding);
    return APNGUtils::CreateWhenDrawn(cover) != nullptr;
}

void Replace(const fs::path& folder, const fs::path& staged) {
    // Found from the staged folder, since only the main thread may read where the data folder is.
    const fs::path old = staged.parent_path().parent_path() / oldCopies / folder.filename();
    std::error_code error;
    fs::remove_all(old, error);
    const bool hadFolder = HasFolder(folder);
    if (hadFolder) {
        fs::create_directories(old.parent_path(), error);
        if (!error) fs::rename(folder, old, error);
        if (error) throw CantReplace(folder, error);
    }
    fs::rename(staged, folder, error);
    if (error) {
        const Error failure = CantReplace(folder, error);
        if (hadFolder) fs::rename(old, folder, error);
        throw failure;
    }
    fs::remove_all(old, error);
}

}  // namespace Brisko::DeckFolder
