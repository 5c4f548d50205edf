// The JSON that the game writes and reads back from its data folder: a deck's "data.json", a custom deck, the
// installed versions, the cached catalogue, the preferences and an event's progress. The first byte chooses which;
// the rest is the file. What the game writes from a file it has read must read back as the same.

#include "content/decks/format/stored_json.h"

#include <fstream>

#include "content/config/config_node.h"
#include "content/remote/deck_config.h"
#include "engine/base/application.h"
#include "engine/base/run_local.h"
#include "engine/base/setting.h"
#include "engine/storage/preferences.h"
#include "fuzz_input.h"

using namespace Brisko;
namespace fs = std::filesystem;

namespace {

const Fuzz::ScratchFolder scratch;

template <class Record>
void RoundTrip(std::string_view text) {
    Record first;
    try {
        StoredJson::Read(text, first);
    } catch (const std::exception&) {
        return;  // the JSON library's own errors among them: whoever reads these files catches every exception
    }
    const std::string written = StoredJson::Write(first);
    Record second;
    try {
        StoredJson::Read(written, second);
    } catch (const std::exception& error) {
        Fuzz::Fault(std::string("a written record can't be read back: ") + error.what());
    }
    if (StoredJson::Write(second) != written) Fuzz::Fault("a written record reads back otherwise: " + written);
}

void CachedCatalogue(std::string_view text) {
    std::shared_ptr<DeckConfigList> list;
    Fuzz::ExpectOnlyEngineErrors([&] { list = DeckConfigList::Deserialize(text); });
    if (!list) return;
    const std::string written = list->Serialize();
    try {
        if (DeckConfigList::Deserialize(written)->Serialize() != written) Fuzz::Fault("the catalogue changed");
    } catch (const std::exception& error) {
        Fuzz::Fault(std::string("a cached catalogue can't be read back: ") + error.what());
    }
}

/// A run that finds the file, changes one entry and saves; the next run must find what it saved readable.
void PreferencesFile(std::string_view text) {
    const fs::path folder = scratch.Path() / "data";
    fs::create_directories(folder);
    std::ofstream(folder / Engine::Preferences::fileName, std::ios::binary | std::ios::trunc)
        .write(text.data(), std::streamsize(text.size()));
    Engine::Preferences::GetString("language");
    Engine::Preferences::SetInt("fuzz.touched", 1);
    Engine::Preferences::Save();
    Engine::EndRun();
    Settings::Set(Application::dataDirSetting.Key(), folder.string());
    if (Engine::Preferences::GetInt("fuzz.touched") != 1) Fuzz::Fault("saved preferences read back otherwise");
}

void EventProgress(std::string_view text) {
    Fuzz::ExpectOnlyEngineErrors(
        [&] { ConfigNode::Parse(text).As<OrderedMap<std::string, std::vector<std::string>>>(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::QuietLog quiet;
    if (size == 0) return 0;
    scratch.Clear();
    Settings::Set(Application::dataDirSetting.Key(), (scratch.Path() / "data").string());
    const std::string_view text = Fuzz::Text(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0: RoundTrip<DeckData>(text); break;
        case 1: RoundTrip<CustomDeckSerializedData>(text); break;
        case 2: RoundTrip<ContentVersionList>(text); break;
        case 3: CachedCatalogue(text); break;
        case 4: PreferencesFile(text); break;
        default: EventProgress(text); break;
    }
    Engine::EndRun();
    return 0;
}
