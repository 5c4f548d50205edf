/*
 * Keeps named ints, floats and strings in memory and mirrors them to one JSON file. The functions
 * share the `Store` that `RunLocal` hands out: its constructor loads the file, reads and writes
 * touch only its map, and a save writes the whole map if `changed` is set. A file that can't be
 * read is set aside, and the run starts without entries.
 */
#include "engine/storage/preferences.h"

#include <map>
#include <variant>

#include "engine/base/application.h"
#include "engine/base/culture.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

namespace Engine::Preferences {
namespace {

namespace fs = std::filesystem;

using Entry = std::variant<int, float, std::string>;

// JSON has no infinities, so a float is kept as its text inside an array.
Json ToJson(const Entry& entry) {
    // The array also marks the type: on loading, a text is a string, a whole number an int, and an
    // array a float.
    if (const auto* real = std::get_if<float>(&entry)) return Json::array({Culture::Invariant().FormatNumber(*real)});
    return std::visit([](const auto& value) { return Json(value); }, entry);
}

Entry FromJson(const Json& json) {
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number_integer()) return json.get<int>();
    // Anything else, such as `true` or a bare 1.5, makes `at` throw, and the constructor then sets
    // the whole file aside, not just that entry.
    return static_cast<float>(Culture::Invariant().ParseDouble(json.at(0).get<std::string>()).value());
}

/// The entries of this run and their file.
class Store {
public:
    Store() {
        try {
            if (fs::exists(path)) Load();
        } catch (const std::exception& error) {
            // `Load` may have failed halfway, so the entries it had already added are dropped.
            entries.clear();
            SetAside(error.what());
        }
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        // `TrySave` still lets other kinds of error through, and an exception leaving a destructor
        // would end the program.
        Guarded([this] { TrySave(); }, "saving the preferences");
    }

    /// A full or read-only disk is no fault of the game: the changes stay here for the next try.
    bool TrySave() {
        try {
            Save();
            return true;
        } catch (const Error& error) {
            if (error.Kind() != ErrorKind::Io && error.Kind() != ErrorKind::AccessDenied) throw;
            Log::Error("The preferences could not be saved: {0}", error.Message());
            return false;
        }
    }

    void Save() {
        if (!changed) return;
        Json json = Json::object();
        for (const auto& [key, entry] : entries) json[key] = ToJson(entry);
        fs::create_directories(path.parent_path());
        WriteFileAtomically(path, WriteJson(json, 1));
        // Cleared only after the write has succeeded, so a failed save is tried again by the next
        // one.
        changed = false;
    }

    std::map<std::string, Entry> entries;
    bool changed = false;

private:
    void Load() {
        const Json json = ParseJson(ReadTextFile(path));
        // Without this, the items of an array would load under their indexes as keys.
        if (!json.is_object()) throw Error(ErrorKind::Format, "It holds no table.");
        for (const auto& [key, value] : json.items()) entries.emplace(key, FromJson(value));
    }

    void SetAside(std::string_view reason) const {
        // Qualified because the member of the same name hides the function.
        if (const auto aside = Engine::SetAside(path)) {
            Log::Error("The preferences can't be read and are set aside as '{0}': {1}", aside->string(), reason);
        } else {
            Log::Error("The preferences can't be read, nor set aside: {0}", reason);
        }
    }

    // Initialised before the constructor's body runs, which already needs it.
    const fs::path path = Application::PersistentDataPath() / fileName;
};

template <class T>
T Get(const std::string& key, const T& fallback) {
    const auto& entries = RunLocal<Store>().entries;
    const auto entry = entries.find(key);
    // Types aren't converted: an entry set as the int 3 gives `GetFloat` its fallback, not 3.0.
    const T* value = entry == entries.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? *value : fallback;
}

void Set(const std::string& key, const Entry& value) {
    auto& store = RunLocal<Store>();
    const auto [entry, added] = store.entries.emplace(key, value);
    // `emplace` leaves an existing entry alone, so the old value can be compared here; this must
    // come before the assignment. Setting an equal value causes no write, while the int 1 replaced
    // by the float 1 counts as a change.
    store.changed |= added || entry->second != value;
    entry->second = value;
}

}  // namespace

bool HasKey(const std::string& key) { return RunLocal<Store>().entries.contains(key); }

void DeleteKey(const std::string& key) {
    auto& store = RunLocal<Store>();
    // Deleting a key that isn't there leaves nothing to save.
    store.changed |= store.entries.erase(key) > 0;
}

int GetInt(const std::string& key, int fallback) { return Get(key, fallback); }
float GetFloat(const std::string& key, float fallback) { return Get(key, fallback); }
std::string GetString(const std::string& key, const std::string& fallback) { return Get(key, fallback); }

void SetInt(const std::string& key, int value) { Set(key, value); }
void SetFloat(const std::string& key, float value) { Set(key, value); }
void SetString(const std::string& key, const std::string& value) { Set(key, value); }

void Save() { RunLocal<Store>().Save(); }

bool TrySave() { return RunLocal<Store>().TrySave(); }

}  // namespace Engine::Preferences
