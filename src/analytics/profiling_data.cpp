/*
 * Turns the collected start-up timers into log messages. LogAll first folds the records of all
 * decks into one total and reads the clock once, then writes one message for each block: the deck
 * list, the eight configurations and three blocks of other figures. The helpers build the text,
 * and nothing in the record is changed, so the dump can be repeated.
 */
#include "analytics/profiling_data.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/time.h"

namespace Brisko {
namespace {

// The label and value are joined with nothing between them, so a label must bring its own colon
// and space. The two overloads let times and counts share one call form, but a double argument
// would fit both equally well and not compile.
std::string Line(std::string_view label, float value) { return Format("{0}{1}\n", label, value); }
std::string Line(std::string_view label, int value) { return Format("{0}{1}\n", label, value); }

// The three times are all floats, so the compiler cannot notice swapped arguments. Callers must
// keep the order loading, downloading, parsing.
std::string ConfigBlock(std::string_view head, float loading, float downloading, float parsing) {
    return Format("PROFILING: {0}\n", head) + Line("Config loading Time: ", loading) +
           Line("Config downloading Time:: ", downloading) + Line("Config parsing Time: ", parsing);
}

// Adds up field by field and ignores the deck ids. A new field in DeckProfilingData needs a line
// here and another in LogAll, or it will be missing from the dump without any error. With no decks
// the result is a default-made record.
DeckProfilingData SumOf(const std::map<std::string, DeckProfilingData>& decks) {
    DeckProfilingData total;
    for (const auto& [id, deck] : decks) {
        // Each field is a plain sum: two decks that took 1.5 and 2 seconds to load from disk give
        // 3.5. If decks load at the same time, the sum can exceed the time that really passed.
        total.diskLoadingTime += deck.diskLoadingTime;
        total.xmlParsingTime += deck.xmlParsingTime;
        total.downloadingTime += deck.downloadingTime;
        total.unzippingTime += deck.unzippingTime;
        total.plainTextXmlparsingTime += deck.plainTextXmlparsingTime;
        total.binaryXmlparsingTime += deck.binaryXmlparsingTime;
        // These two are logged as numbers of files, not as times, though they are summed in the
        // same way.
        total.plainTextXml += deck.plainTextXml;
        total.binaryXml += deck.binaryXml;
        total.additionsXmlParsingTime += deck.additionsXmlParsingTime;
        total.cardsXmlParsingTime += deck.cardsXmlParsingTime;
        total.deckInfosXmlParsingTime += deck.deckInfosXmlParsingTime;
        total.deckLocalizedParsingTime += deck.deckLocalizedParsingTime;
        total.jsonLoadingTime += deck.jsonLoadingTime;
        total.textureLoadTime += deck.textureLoadTime;
        total.processingTime += deck.processingTime;
        total.savingTime += deck.savingTime;
        total.preProcessingTime += deck.preProcessingTime;
    }
    return total;
}

}  // namespace

void ProfilingData::LogAll() const {
    const DeckProfilingData decks = SumOf(deckProfilingData);
    // Read once, before anything is logged, so both totals in the last block end at the same
    // moment and leave out the time the logging takes. The cast keeps the differences below in
    // float, which picks the float overload of Line.
    const auto now = static_cast<float>(Time::RealtimeSinceStartup());

    // The finished text is passed as an argument to "{0}" and not as the format itself, so a brace
    // in it would not be read as a placeholder. The same holds for every message below.
    Log::Info("{0}", "PROFILING: Deck list\n" + Line("loading Time: ", deckListLoadingTime) +
                         Line("downloading Time: ", deckListDownloadingTime) +
                         Line("parsing Time: ", deckListParsingTime));
    // Each configuration gets a message of its own, with its name in the heading, because the
    // lines under it carry the same labels for all of them.
    Log::Info("{0}", ConfigBlock("Content Items", contentItemsConfigLoadingTime, contentItemsConfigDownloadingTime,
                                 contentItemsConfigParsingTime));
    Log::Info("{0}",
              ConfigBlock("Min Version", minVersionLoadingTime, minVersionDownloadingTime, minVersionParsingTime));
    Log::Info("{0}",
              ConfigBlock("Bundles", bundleConfigLoadingTime, bundleConfigDownloadingTime, bundleConfigParsingTime));
    Log::Info("{0}", ConfigBlock("Carousel", carouselConfigLoadingTime, carouselConfigDownloadingTime,
                                 carouselConfigParsingTime));
    Log::Info("{0}", ConfigBlock("Events", eventConfigLoadingTime, eventConfigDownloadingTime, eventConfigParsingTime));
    Log::Info("{0}", ConfigBlock("Welcome Events", welcomeEventConfigLoadingTime, welcomeEventConfigDownloadingTime,
                                 welcomeEventConfigParsingTime));
    Log::Info("{0}", ConfigBlock("Deck Extensions", deckExtensionsConfigLoadingTime,
                                 deckExtensionsConfigDownloadingTime, deckExtensionsConfigParsingTime));
    Log::Info("{0}", ConfigBlock("Initial Decks", initialDecksConfigLoadingTime, initialDecksConfigDownloadingTime,
                                 initialDecksConfigParsingTime));

    // This block and the next two share one heading, so in the log they are told apart only by
    // their lines. This one holds single timers of the whole start-up.
    Log::Info("{0}", "PROFILING: OTHERS\n" + Line("PROFILING:     Init preloading time: ", initPreloadingTime) +
                         Line("PROFILING:     Total Asset loading time: ", assetLoadingTime) +
                         Line("PROFILING:     Sprite creating time: ", spriteCreatingTime) +
                         Line("PROFILING:     Bundle initialization time: ", bundleInitializationTime) +
                         Line("PROFILING:     Packages asset loading time: ", packagesAssetLoadingTime) +
                         Line("PROFILING:     Data loading total time: ", dataLoadingTotalTime));
    // These figures come from the summed record, so a slow deck cannot be singled out here; its
    // own times remain in deckProfilingData.
    Log::Info("{0}", "PROFILING: OTHERS\n" +
                         Line("PROFILING:     Total diskLoadingTime time: ", decks.diskLoadingTime) +
                         Line("PROFILING:     Total xmlParsingTime time: ", decks.xmlParsingTime) +
                         Line("PROFILING:     Total downloadingTime time: ", decks.downloadingTime) +
                         Line("PROFILING:     Total unzippingTime time: ", decks.unzippingTime) +
                         Line("PROFILING:     Total plainTextXmlparsingTime time: ", decks.plainTextXmlparsingTime) +
                         Line("PROFILING:     Total binaryXmlparsingTime time: ", decks.binaryXmlparsingTime) +
                         Line("PROFILING:     Total plainTextXmls: ", decks.plainTextXml) +
                         Line("PROFILING:     Total binaryXmls: ", decks.binaryXml) +
                         Line("PROFILING:     Total additionsXmlParsingTime time: ", decks.additionsXmlParsingTime) +
                         Line("PROFILING:     Total cardsXmlParsingTime time: ", decks.cardsXmlParsingTime) +
                         Line("PROFILING:     Total deckInfosXmlParsingTime time: ", decks.deckInfosXmlParsingTime) +
                         Line("PROFILING:     Total deckLocalizedParsingTime time: ", decks.deckLocalizedParsingTime) +
                         Line("PROFILING:     Total jsonLoadingTime time: ", decks.jsonLoadingTime) +
                         Line("PROFILING:     Total textureLoadTime time: ", decks.textureLoadTime) +
                         Line("PROFILING:     Total processingTime time: ", decks.processingTime) +
                         Line("PROFILING:     Total savingTime time: ", decks.savingTime) +
                         Line("PROFILING:     Total preProcessingTime time: ", decks.preProcessingTime));
    // The two totals are worked out here from start times, while the other lines are stored
    // durations. With now at 12, initStateStartTime at 2 and changeStateStartTime at 9, the menu
    // line shows 3 and the total shows 10. A start time left at 0 yields the whole time since the
    // application started, and a later call of LogAll yields larger totals.
    Log::Info("{0}", "PROFILING: OTHERS\n" + Line("PROFILING:     Version list saving time: ", versionListSavingTime) +
                         Line("PROFILING:     Version list loading time: ", versionListLoadingTime) +
                         Line("PROFILING:     Start Menu Time: ", now - changeStateStartTime) +
                         Line("PROFILING:     Menu decks initialization time: ", menuDecksInitializationTime) +
                         Line("PROFILING:     Menu bundles initialization time: ", menuBundlesInitializationTime) +
                         Line("PROFILING:     Total Game Initialization Time: ", now - initStateStartTime));
}

}  // namespace Brisko
