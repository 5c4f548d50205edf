// The catalogue of decks as the content host serves it, and the copy of it that the game caches and reads back.

#include "content/decks/format/deck_folder.h"
#include "content/remote/deck_config_xml_deserializer.h"
#include "fuzz_input.h"

using namespace Brisko;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::QuietLog quiet;
    std::optional<std::vector<DeckConfig>> decks;
    Fuzz::ExpectOnlyEngineErrors([&] { decks = DeckConfigXMLDeserializer::DeserializeData(Fuzz::Bytes(data, size)); });
    if (!decks) return 0;

    DeckConfigList list;
    list.AddDecks(*decks);
    for (const auto& deck : list.AllDecks()) {
        // Every id that the reader lets through names a folder of its own inside the decks' folder.
        try {
            DeckFolder::Of(deck->deckId);
        } catch (const Engine::Error& error) {
            Fuzz::Fault("an accepted deck id names no folder: " + error.Message());
        }
    }

    // The cached copy must read back as the list that was cached. Text that is no UTF-8 is cached as replacement
    // characters, so the comparison is between what two cachings write.
    const std::string cached = list.Serialize();
    try {
        const std::string again = DeckConfigList::Deserialize(cached)->Serialize();
        if (again != cached) Fuzz::Fault("the cached list reads back otherwise " + Fuzz::Difference(cached, again));
    } catch (const std::exception& error) {
        Fuzz::Fault(std::string("the cached list can't be read back: ") + error.what());
    }
    return 0;
}
