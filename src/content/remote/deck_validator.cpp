/*
 * Decides whether a deck may be offered, from its dates and a part-by-part comparison of its
 * minimal version with the game's.
 */
#include "content/remote/deck_validator.h"

#include "engine/base/application.h"
#include "engine/base/text.h"

namespace Brisko {

std::string DataValidator::GetAppVersion() { return std::string(Application::version); }

bool DataValidator::IsVersionValid(const std::string& version, bool isGreater, const std::string& appVersion) {
    constexpr std::size_t partsThatCount = 3;
    const auto givenParts = Split(version, ".");
    auto ownParts = Split(appVersion, ".");
    // A short version is padded: "2.4" gets an empty third part, which counts as 0.
    ownParts.resize(partsThatCount);
    for (std::size_t i = 0; i < std::min(partsThatCount, givenParts.size()); ++i) {
        const auto given = Culture::Invariant().ParseInt(givenParts[i]);
        const int own = Culture::Invariant().ParseInt(ownParts[i]).value_or(0);
        // The first differing part decides. If 2.10.0 is needed and the game is 2.9.5, 9 is not
        // above 10, so the answer with `isGreater` is false.
        if (given && *given != own) return isGreater == (own > *given);
    }
    return true;
}

bool DeckValidator::IsDeckValidToPlay(const DeckConfig& deck, DateTime now) {
    // The closing moment itself is already too late, whereas the opening moment below is in time.
    if (deck.allowPlayingUntilDate > DateTime::Min() && deck.allowPlayingUntilDate <= now) return false;
    return DataValidator::IsVersionValid(deck.minimalAppVersion, true) && deck.displayAfterDate <= now;
}

}  // namespace Brisko
