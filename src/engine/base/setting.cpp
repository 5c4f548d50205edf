#include "engine/base/setting.h"

#include <array>
#include <map>

#include "engine/base/error.h"
#include "engine/base/run_local.h"
#include "engine/base/text.h"

namespace Engine::Settings {
namespace {

using Table = std::map<std::string, SettingValue>;

struct Given {
    Table values;
};

Table& Declared() {
    static Table fallbacks;
    return fallbacks;
}

}  // namespace

void Declare(const std::string& key, SettingValue fallback) { Declared()[key] = std::move(fallback); }

void Set(const std::string& key, SettingValue value) {
    const auto declared = Declared().find(key);
    if (declared == Declared().end()) throw Error::InvalidArgument(Format("unknown setting '{0}'", key), key);
    if (std::holds_alternative<double>(declared->second) && std::holds_alternative<std::int64_t>(value)) {
        value = static_cast<double>(std::get<std::int64_t>(value));
    }
    if (value.index() != declared->second.index()) {
        constexpr std::array expected = {"true or false", "a whole number", "a number", "a text"};
        throw Error::InvalidArgument(Format("setting '{0}' must be {1}", key, expected.at(declared->second.index())),
                                     key);
    }
    RunLocal<Given>().values[key] = std::move(value);
}

std::optional<SettingValue> Find(const std::string& key) {
    const Table& values = RunLocal<Given>().values;
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

std::vector<std::pair<std::string, SettingValue>> AllGiven() {
    const Table& values = RunLocal<Given>().values;
    return {values.begin(), values.end()};
}

}  // namespace Engine::Settings
