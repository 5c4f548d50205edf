// A deck's package as the content host serves it: unpacked into the deck's folder, then its property lists and
// strings read as the deck's loading reads them.

#include "content/decks/deck_data.h"
#include "content/decks/format/deck_property_lists.h"
#include "engine/storage/zip.h"
#include "fuzz_input.h"

using namespace Brisko;
namespace fs = std::filesystem;

namespace {

// Takes one archive through reading, writing back and unpacking, then parses the deck files that
// came out of it. The scratch folder is shared by all runs of the process, so it is emptied before
// each unpacking. Parsing starts only when the unpacking reports at least one file.
const Fuzz::ScratchFolder scratch;

// Only the card texts may be refused with the engine's error. The other three reads are unguarded,
// so an exception from them ends the process.
void ReadDeckFiles(const fs::path& folder) {
    DeckData deck;
    DeckCommonDataXMLDeserializer::Deserialize(folder / "Deck.plist", deck);
    DeckCommonDataXMLDeserializer::Deserialize(folder / "Additions" / "Additions.plist", deck);
    // With an error code, a folder that can't be opened gives an empty walk instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (!entry.is_directory() || entry.path().extension() != ".lproj") continue;
        LocalizedDeckData language;
        DeckLocalizedDataXMLDeserializer::DeserializeDeckData(entry.path() / "Deck.strings", language);
        Fuzz::ExpectOnlyEngineErrors(
            [&] { DeckLocalizedDataXMLDeserializer::DeserializeCardsData(entry.path() / "Cards.strings", language); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::QuietLog quiet;
    const Engine::ByteView archive = Fuzz::Bytes(data, size);

    std::vector<Engine::Zip::Entry> entries;
    // A refused archive leaves the list empty, which skips the name checks and the round trip, but
    // unpacking is still tried.
    Fuzz::ExpectOnlyEngineErrors([&] { entries = Engine::Zip::Read(archive, Engine::Zip::EscapingNames::Skip); });
    for (const auto& entry : entries) {
        const fs::path name(entry.name);
        // The test for an empty name must stand before the one that dereferences begin().
        if (name.is_absolute() || name.empty() || *name.begin() == "..") Fuzz::Fault("an unsafe name: " + entry.name);
    }
    if (!entries.empty()) {
        std::vector<Engine::Zip::Entry> again;
        try {
            again = Engine::Zip::Read(Engine::Zip::Write(entries));
        } catch (const std::exception& error) {
            Fuzz::Fault(std::string("a written archive can't be read: ") + error.what());
        }
        if (again != entries) Fuzz::Fault("a written archive reads back otherwise");
    }

    scratch.Clear();
    const fs::path folder = scratch.Path() / "decks" / "Deck";
    int files = 0;
    Fuzz::ExpectOnlyEngineErrors(
        [&] { files = Engine::Zip::Extract(archive, folder, Engine::Zip::EscapingNames::Skip); });
    // Whatever the names say, nothing lands beside the deck's folder.
    for (const auto& entry : fs::recursive_directory_iterator(scratch.Path())) {
        // "decks" itself gives ".." here and is excused below, "decks/Other" gives "../Other" and
        // is a fault, and "decks/Deck/a" gives "a" and passes.
        const fs::path relative = fs::relative(entry.path(), folder);
        if (relative.empty() || *relative.begin() == "..") {
            if (entry.path() != scratch.Path() / "decks" && entry.path() != folder) {
                Fuzz::Fault("a file outside the deck's folder: " + entry.path().string());
            }
        }
    }
    if (files > 0) ReadDeckFiles(folder);
    return 0;
}
