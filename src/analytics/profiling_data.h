#pragma once

#include <map>
#include <string>

#include "content/decks/deck_data.h"

namespace Brisko {

/// Where the time of start-up went, in seconds, with a dump of it all to the log. Start times are real time since the
/// application started; the rest are durations.
struct ProfilingData {
    /// The record of one deck, made the first time it is asked for.
    DeckProfilingData& GetDeckData(const std::string& deckId) { return deckProfilingData[deckId]; }
    /// Writes every block of timers to the log, the decks' timers summed over all decks.
    void LogAll() const;

    float initStateStartTime = 0;
    float changeStateStartTime = 0;

    float deckListLoadingTime = 0;
    float deckListDownloadingTime = 0;
    float deckListParsingTime = 0;

    float contentItemsConfigLoadingTime = 0;
    float contentItemsConfigDownloadingTime = 0;
    float contentItemsConfigParsingTime = 0;
    float minVersionLoadingTime = 0;
    float minVersionDownloadingTime = 0;
    float minVersionParsingTime = 0;
    float bundleConfigLoadingTime = 0;
    float bundleConfigDownloadingTime = 0;
    float bundleConfigParsingTime = 0;
    float carouselConfigLoadingTime = 0;
    float carouselConfigDownloadingTime = 0;
    float carouselConfigParsingTime = 0;
    float eventConfigLoadingTime = 0;
    float eventConfigDownloadingTime = 0;
    float eventConfigParsingTime = 0;
    float welcomeEventConfigLoadingTime = 0;
    float welcomeEventConfigDownloadingTime = 0;
    float welcomeEventConfigParsingTime = 0;
    float deckExtensionsConfigLoadingTime = 0;
    float deckExtensionsConfigDownloadingTime = 0;
    float deckExtensionsConfigParsingTime = 0;
    float initialDecksConfigLoadingTime = 0;
    float initialDecksConfigDownloadingTime = 0;
    float initialDecksConfigParsingTime = 0;

    float initPreloadingTime = 0;
    float assetLoadingTime = 0;
    float spriteCreatingTime = 0;
    float versionListSavingTime = 0;
    float versionListLoadingTime = 0;
    float bundleInitializationTime = 0;
    float packagesAssetLoadingTime = 0;
    float dataLoadingTotalTime = 0;
    float menuDecksInitializationTime = 0;
    float menuBundlesInitializationTime = 0;

    std::map<std::string, DeckProfilingData> deckProfilingData;
};

}  // namespace Brisko
