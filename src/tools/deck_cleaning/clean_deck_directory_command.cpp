/*
 * Cleans a deck folder, shrinks its images on request and replaces the folder with a zip package
 * beside it. Execute drives the steps in an order that matters: unneeded files go first, so that
 * they are neither uploaded nor packed, then images are shrunk in place, then the package is
 * written, and only after that is the folder deleted. An error on the way ends the run before that
 * last deletion, but files already removed or shrunk stay that way. The helpers above the class
 * methods list folders, collect font names and gather zip entries.
 */
#include "tools/deck_cleaning/clean_deck_directory_command.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/value.h"
#include "engine/storage/files.h"
#include "engine/storage/property_list.h"
#include "engine/storage/zip.h"
#include "tools/deck_cleaning/tinify.h"

namespace fs = std::filesystem;
using namespace Engine;

namespace {

constexpr std::string_view ADDITIONS = "Additions";
// macOS adds this folder to the zip archives it makes, to hold its own file metadata.
constexpr std::string_view MAC_FOLDER = "__MACOSX";
/// Files of "Additions" that the game reads besides the fixed list: the in-game overlay, and the deck's sounds.
constexpr std::string_view GAME_OVERLAY = "gameoverlay@2x~ipad.png";
constexpr std::string_view SOUND_EXTENSION = ".mp3";
/// The keys of the deck's property lists that name a font bundle kept in "Additions".
constexpr std::array<std::string_view, 2> FONT_NAME_KEYS = {"CardCopyFontName", "DescriptionCopyFontName"};

/// "decks/Animals/" and "decks/Animals" are the same folder.
fs::path WithoutTrailingSeparators(fs::path path) {
    // Normalizing keeps a trailing separator, which shows as an empty file name, and the parent
    // path then drops it. Left in, "decks/Animals/" would give the package path
    // "decks/Animals/.zip", inside the folder that is deleted at the end.
    path = path.lexically_normal();
    return path.has_filename() ? path : path.parent_path();
}

std::vector<fs::directory_entry> EntriesOf(const fs::path& folder) {
    // The listing is finished before the caller sees it, because callers delete and rewrite files
    // while they loop, and a live directory iterator does not promise how it shows such changes.
    std::vector<fs::directory_entry> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry);
    return entries;
}

/// The font bundles that "Deck.plist" and "Additions.plist" name.
std::set<std::string> FontBundlesOf(const fs::path& deck) {
    std::set<std::string> names;
    for (const fs::path& plist : {deck / "Deck.plist", deck / ADDITIONS / "Additions.plist"}) {
        if (!fs::is_regular_file(plist)) continue;
        // The try sits inside the loop, so a first list that cannot be read does not keep the
        // second from being read.
        try {
            const auto root = ParsePropertyList(ReadFile(plist)).AsMap();
            if (!root) continue;
            for (const std::string_view key : FONT_NAME_KEYS) {
                const auto found = root->find(Value(std::string(key)));
                if (found != root->end() && found->second.Is<std::string>()) {
                    names.insert(found->second.As<std::string>());
                }
            }
        } catch (const Error& error) {
            Log::Warning("{0} could not be read, so no font it names is kept: {1}", plist.string(), error.Message());
        }
    }
    return names;
}

void AddToPackage(const fs::path& root, const fs::path& folder, std::vector<Zip::Entry>& entries) {
    std::vector<fs::directory_entry> children = EntriesOf(folder);
    // Directory iteration has no guaranteed order; sorting by name makes the order of the entries
    // depend on the names alone.
    std::ranges::sort(children, {}, [](const fs::directory_entry& entry) { return entry.path().filename(); });
    for (const auto& child : children) {
        // Names are relative to the deck and use "/" on every platform:
        // "decks/Animals/Additions/a.mp3" becomes "Additions/a.mp3".
        const std::string name = child.path().lexically_relative(root).generic_string();
        if (child.is_directory()) {
            // A folder gets an entry of its own, marked by the final slash and placed before its
            // contents, so empty folders are packed too.
            entries.push_back({name + "/", {}});
            AddToPackage(root, child.path(), entries);
        } else if (child.is_regular_file()) {
            entries.push_back({name, ReadFile(child.path())});
        }
    }
}

}  // namespace

CleanDeckDirectoryCommand::CleanDeckDirectoryCommand(fs::path path)
    : _deckPath(WithoutTrailingSeparators(std::move(path))) {}

fs::path CleanDeckDirectoryCommand::PackagePath() const { return fs::path(_deckPath.string() + ".zip"); }

void CleanDeckDirectoryCommand::CleanAdditions() const {
    const fs::path additions = _deckPath / ADDITIONS;
    if (!fs::is_directory(additions)) return;
    const std::set<std::string> fonts = FontBundlesOf(_deckPath);
    for (const auto& entry : EntriesOf(additions)) {
        // Subfolders of "Additions" are left alone; only files directly inside it are judged.
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        // Names must match exactly, case included; only sounds are accepted by their ending.
        const bool kept = std::ranges::find(AvailableAdditions, name) != AvailableAdditions.end() ||
                          name == GAME_OVERLAY || name.ends_with(SOUND_EXTENSION) || fonts.contains(name);
        if (!kept) fs::remove(entry.path());
    }
}

void CleanDeckDirectoryCommand::WritePackage() const {
    std::vector<Zip::Entry> entries;
    AddToPackage(_deckPath, _deckPath, entries);
    WriteFileAtomically(PackagePath(), Zip::Write(entries));
}

Routine CleanDeckDirectoryCommand::Execute(bool compress) {
    if (!fs::is_directory(_deckPath)) {
        throw Error(ErrorKind::Io, Format("'{0}' is not a folder", _deckPath.string()), "path");
    }
    CleanAdditions();
    fs::remove_all(_deckPath / MAC_FOLDER);

    Tinify tinify(Tinify::keySetting.Get());
    std::vector<std::string> unshrunk;
    for (const auto& entry : EntriesOf(_deckPath)) {
        const fs::path& path = entry.path();
        // Files with ".meta" in their path are neither deleted nor shrunk here, and so end up in
        // the package.
        if (path.string().find(".meta") != std::string::npos || !entry.is_regular_file()) continue;
        const std::string name = path.filename().string();
        // Of the files named like covers only "Cover.png" survives: "Cover2.png" is deleted, while
        // "Cover.png" goes on to the shrinking branch below. Leftover zips would otherwise be
        // packed inside the new one.
        if ((name.find("Cover") != std::string::npos && name != COVER_FILE_NAME) || name.ends_with(".zip")) {
            fs::remove(path);
        } else if (compress && name.ends_with(".png")) {
            // Each image gets a fresh outcome, so an earlier image's answer cannot pass for this
            // one's.
            const auto shrunk = MakeOutcome<TinifyResponse>();
            co_await tinify.Shrink(path, path, shrunk);
            // An answer counts as success only if it names a shrunk image; an error answer is
            // present but has no such address.
            if (*shrunk && !(*shrunk)->output.url.empty()) {
                Log::Info("{0}: {1} bytes down to {2}", name, (*shrunk)->input.size, (*shrunk)->output.size);
            } else {
                // An empty outcome was already logged by Tinify::Request, so only a refusal by the
                // service is logged here.
                if (*shrunk) Log::Error("{0} was not shrunk: {1} {2}", name, (*shrunk)->error, (*shrunk)->message);
                unshrunk.push_back(name);
            }
        }
    }
    // The other images have been shrunk all the same; the folder stays so that a second run can finish the job
    // instead of shipping a package with images at full size.
    if (!unshrunk.empty()) {
        throw Error(ErrorKind::Io, Format("{0} could not be shrunk, so nothing was packed", Join(unshrunk, ", ")));
    }

    WritePackage();
    fs::remove_all(_deckPath);
    Log::Info("Packed {0}", PackagePath().string());
}
