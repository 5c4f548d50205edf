#pragma once

#include <string>

#include "content/remote/deck_config.h"

namespace Brisko {

/// Compares dotted version texts with the game's own.
namespace DataValidator {

std::string GetAppVersion();
/// With `isGreater`, whether the game is at least `version`; without, whether `version` is at least the game's. Only
/// the first three parts count, and one that is no number is skipped.
bool IsVersionValid(const std::string& version, bool isGreater, const std::string& appVersion = GetAppVersion());

}  // namespace DataValidator

/// Whether a deck of the catalogue may be offered at this moment, by its dates and the version it needs.
namespace DeckValidator {

bool IsDeckValidToPlay(const DeckConfig& deck, DateTime now);
inline bool IsDeckValidToInstall(const DeckConfig& deck, DateTime now) { return IsDeckValidToPlay(deck, now); }

}  // namespace DeckValidator
}  // namespace Brisko
