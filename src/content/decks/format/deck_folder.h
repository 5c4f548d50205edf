#pragma once

#include <filesystem>
#include <string>

#include "product/brisko.h"

/// Where an installed deck keeps its files.
namespace Brisko::DeckFolder {

inline constexpr const char* dataFile = "data.json";
inline constexpr const char* additions = "Additions";
inline constexpr const char* languageSuffix = ".lproj";
/// Stands before ".png" in the name of a picture's low-memory copy.
inline constexpr const char* smallSuffix = "Small";

/// Deck ids come from the server, so one that is no plain file name throws the invalid-argument error.
std::filesystem::path Of(const std::string& deckId);

/// Whether there is such a file, or such a folder; neither throws.
bool HasFile(const std::filesystem::path& path);
bool HasFolder(const std::filesystem::path& path);

/// With everything in it. A failure is logged.
void Delete(const std::string& deckId);

/// Where a new package of the deck is unpacked, so that the installed copy serves until the new one is whole.
std::filesystem::path Staged(const std::string& deckId);
/// Removes what unpacking that a kill cut short left; call it before any unpacking of the run starts.
void RemoveUnfinishedPackages();
/// Removes the folders of unpacking where nothing is in them, so that a run leaves none behind; call it when no
/// unpacking runs.
void RemoveEmptyUnpacking();
/// Whether the folder holds what every deck needs: a cover that can be read, and a back.
bool HasCoverAndBack(const std::filesystem::path& folder);
/// Puts the staged folder in the place of the deck's folder. Any thread; throws the I/O error, and then the deck
/// keeps its old folder if it had one.
void Replace(const std::filesystem::path& folder, const std::filesystem::path& staged);

}  // namespace Brisko::DeckFolder
