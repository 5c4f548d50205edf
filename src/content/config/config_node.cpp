/*
 * Gives typed access to a JSON document. Parse puts the whole document behind one shared pointer,
 * and Find, Members and Elements hand out nodes that point into it. Read and As lead to the Into
 * overloads, which run only on values that are not null and may thus use json unchecked; a value
 * of the wrong kind ends in a format error.
 */
#include "content/config/config_node.h"

#include "engine/storage/json.h"

namespace Brisko {
namespace {

/// Hand-written configs often quote their numbers.
std::optional<double> NumberOf(const Json& json) {
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return Culture::Invariant().ParseDouble(json.get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace

ConfigNode ConfigNode::Parse(std::string_view text) {
    auto document = std::make_shared<const Json>(ParseJson(text));
    if (!document->is_object()) throw Error(ErrorKind::Format, "The config is not a JSON object.");
    return ConfigNode(std::move(document));
}

bool ConfigNode::IsNull() const { return !json || json->is_null(); }

std::optional<ConfigNode> ConfigNode::Find(std::string_view key) const {
    if (IsNull()) return std::nullopt;
    if (!json->is_object()) ThrowMismatch("an object");
    std::optional<ConfigNode> found;
    for (const auto& [name, member] : json->get_ref<const Json::object_t&>()) {
        // The node shares ownership of the document while pointing at the member, so nothing is
        // copied. The loop runs on after a match, so of 'Active' and 'active' the later one wins.
        if (name.size() == key.size() && EqualsIgnoreCase(name, key)) found = ConfigNode({json, &member});
    }
    return found;
}

std::vector<std::pair<std::string, ConfigNode>> ConfigNode::Members() const {
    if (IsNull()) return {};
    if (!json->is_object()) ThrowMismatch("an object");
    std::vector<std::pair<std::string, ConfigNode>> members;
    for (const auto& [name, member] : json->get_ref<const Json::object_t&>()) {
        members.emplace_back(name, ConfigNode({json, &member}));
    }
    return members;
}

std::vector<ConfigNode> ConfigNode::Elements() const {
    if (IsNull()) return {};
    if (!json->is_array()) ThrowMismatch("an array");
    std::vector<ConfigNode> elements;
    for (const Json& element : *json) elements.push_back(ConfigNode({json, &element}));
    return elements;
}

void ConfigNode::Into(bool& value) const {
    if (json->is_number()) {
        value = json->get<double>() != 0;
        return;
    }
    // A JSON true arrives here as the text 'true', and a quoted ' TRUE ' is brought to the same
    // word.
    const std::string word = ToLower(Trim(As<std::string>()));
    if (word != "true" && word != "false") ThrowMismatch("true or false");
    value = word == "true";
}

void ConfigNode::Into(int& value) const {
    const auto number = NumberOf(*json);
    // The comparison is negated so that NaN fails too. The bound is symmetric: 2147483647 and its
    // negative pass, -2147483648 does not.
    if (!number || !(std::abs(*number) <= std::numeric_limits<int>::max())) ThrowMismatch("an integer");
    value = RoundToInt(*number);
}

void ConfigNode::Into(float& value) const {
    const auto number = NumberOf(*json);
    if (!number || !(std::abs(*number) <= std::numeric_limits<float>::max())) ThrowMismatch("a number");
    value = static_cast<float>(*number);
}

void ConfigNode::Into(std::string& value) const {
    if (json->is_structured()) ThrowMismatch("a text");
    // Numbers and booleans are taken as their JSON text, so 5 becomes '5'; date and time parsing
    // start from this text too.
    value = json->is_string() ? json->get<std::string>() : json->dump();
}

void ConfigNode::Into(DateTime& value) const {
    const auto date = DateTime::Parse(As<std::string>());
    if (!date) ThrowMismatch("a date");
    value = *date;
}

void ConfigNode::Into(TimeSpan& value) const {
    const auto time = TimeSpan::Parse(As<std::string>());
    if (!time) ThrowMismatch("a time of day");
    value = *time;
}

void ConfigNode::ThrowMismatch(std::string_view wanted) const {
    const std::string given = json->is_structured() ? json->type_name() : json->dump();
    throw Error(ErrorKind::Format, Format("The config has {0} where {1} belongs.", given, wanted));
}

void Config::GetDeviceValues(const ConfigNode& data, std::optional<std::string>& padValue,
                             std::optional<std::string>& phoneValue) {
    // Cleared first, so that a missing key does not leave a value from an earlier call.
    padValue = phoneValue = std::nullopt;
    data.Read("pad", padValue);
    data.Read("phone", phoneValue);
}

}  // namespace Brisko
