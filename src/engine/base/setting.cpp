/*
 * Keeps two tables: the declared settings, which last as long as the process, and the values given
 * for the current run, which end with it. `Set` checks a value against its declaration before
 * storing it, so a setting must be declared first. `Find` reports only given values; the fallback
 * is left to the caller.
 */
#include "engine/base/setting.h"

#include <array>
#include <map>

#include "engine/base/error.h"
#include "engine/base/run_local.h"
#include "engine/base/text.h"

namespace Engine::Settings {
namespace {

using Table = std::map<std::string, SettingValue>;

struct Declaration {
    SettingValue fallback;
    std::optional<Rule> rule;
};

struct Given {
    Table values;
};

// A function-local static, so that it exists as soon as the first `Setting` at namespace scope
// declares itself, whatever the order in which source files are initialised.
std::map<std::string, Declaration>& Declared() {
    static std::map<std::string, Declaration> declarations;
    return declarations;
}

// `std::get` throws for any other type, so a rule may run only after `Set` has matched the types.
bool IsPositive(const SettingValue& value) { return std::get<std::int64_t>(value) > 0; }

// An hour is longer than any request or stall that is worth waiting out, and far below what the libraries refuse:
// libcurl takes no time-out above 2,147,483 seconds, and a refused one would leave no deadline at all.
constexpr std::int64_t longestWait = 3600;  // seconds

bool IsWait(const SettingValue& value) { return IsPositive(value) && std::get<std::int64_t>(value) <= longestWait; }

}  // namespace

const Rule positive = {&IsPositive, "a whole number above 0"};
const Rule waitSeconds = {&IsWait, "a whole number of seconds from 1 to 3600"};

void Declare(const std::string& key, SettingValue fallback, std::optional<Rule> rule) {
    Declared()[key] = {std::move(fallback), rule};
}

void Set(const std::string& key, SettingValue value) {
    const auto declared = Declared().find(key);
    if (declared == Declared().end()) throw Error::InvalidArgument(Format("unknown setting '{0}'", key), key);
    const auto& [fallback, rule] = declared->second;
    // A whole number is accepted where a fraction may stand: 3 becomes 3.0. The reverse is refused
    // below.
    if (std::holds_alternative<double>(fallback) && std::holds_alternative<std::int64_t>(value)) {
        value = static_cast<double>(std::get<std::int64_t>(value));
    }
    if (value.index() != fallback.index()) {
        // Indexed by the variant's alternative, so the order must follow that of `SettingValue`.
        constexpr std::array expected = {"true or false", "a whole number", "a number", "a text"};
        throw Error::InvalidArgument(Format("setting '{0}' must be {1}", key, expected.at(fallback.index())), key);
    }
    if (rule && !rule->holds(value))
        throw Error::InvalidArgument(Format("setting '{0}' must be {1}", key, rule->says), key);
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
