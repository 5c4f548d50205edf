#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

using SettingValue = std::variant<bool, std::int64_t, double, std::string>;

/// The values that the settings file and the command line gave for this run. Main thread only.
namespace Settings {
/// What a setting's value must be, beyond its type. `says` ends the complaint "setting 'KEY' must be ...".
struct Rule {
    bool (*holds)(const SettingValue& value);
    const char* says;
};
extern const Rule positive;
/// For a whole number of seconds that bounds a wait: 0 and below would mean no bound at all, and beyond an hour is
/// no bound worth the name.
extern const Rule waitSeconds;

/// Throws the invalid-argument error, naming the key, when no such setting exists, it is of another type or it breaks
/// its rule.
void Set(const std::string& key, SettingValue value);
std::optional<SettingValue> Find(const std::string& key);
void Declare(const std::string& key, SettingValue fallback, std::optional<Rule> rule = std::nullopt);
/// Every value given for this run, so that a later run in the same process can be given the same.
std::vector<std::pair<std::string, SettingValue>> AllGiven();
}  // namespace Settings

/// One setting, declared at namespace scope beside the code that reads it. A dot in the key opens a table of the file:
///
///     const Setting<std::string> cacheKey("cache.key", "...");
///
/// `T` is `bool`, `std::int64_t`, `double` or `std::string`.
template <class T>
class Setting {
public:
    explicit Setting(std::string key, T fallback = {}, std::optional<Settings::Rule> rule = std::nullopt)
        : key(std::move(key)), fallback(std::move(fallback)) {
        Settings::Declare(this->key, this->fallback, rule);
    }

    const std::string& Key() const { return key; }
    bool IsSet() const { return Settings::Find(key).has_value(); }
    T Get() const {
        const auto value = Settings::Find(key);
        return value ? std::get<T>(*value) : fallback;
    }

private:
    std::string key;
    T fallback;
};

}  // namespace Engine
