#pragma once

#include <filesystem>
#include <string>

#include "app/common/brisko.h"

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
/// Removes what the game made from a package, so that a newer one unpacked over it takes effect.
void RemoveDerivedFiles(const std::filesystem::path& folder);

}  // namespace Brisko::DeckFolder
