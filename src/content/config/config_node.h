#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/config/config.h"
#include "engine/base/date_time.h"
#include "engine/base/ordered_map.h"
#include "engine/storage/json_fwd.h"

namespace Brisko {

/// One value of a config document, which it keeps alive. Reading a value into a field that it does not fit throws the
/// format error; reading null resets the field.
class ConfigNode {
public:
    /// Null.
    ConfigNode() = default;
    /// Throws the format error unless the text is a JSON object.
    static ConfigNode Parse(std::string_view text);

    bool IsNull() const;
    /// The member of an object, in any letter case.
    std::optional<ConfigNode> Find(std::string_view key) const;
    /// Both in document order, and empty for null.
    std::vector<std::pair<std::string, ConfigNode>> Members() const;
    std::vector<ConfigNode> Elements() const;

    /// Leaves the field alone, and answers false, when the key is missing.
    template <class T>
    bool Read(std::string_view key, T& field) const {
        const auto member = Find(key);
        if (member) field = member->As<T>();
        return member.has_value();
    }

    template <class T>
    T As() const {
        T value{};
        if (!IsNull()) Into(value);
        return value;
    }

private:
    explicit ConfigNode(std::shared_ptr<const Json> json) : json(std::move(json)) {}

    void Into(bool& value) const;
    void Into(int& value) const;
    void Into(float& value) const;
    void Into(std::string& value) const;
    void Into(DateTime& value) const;
    void Into(TimeSpan& value) const;
    void Into(Vec2& value) const { value = Config::ParseVector2(As<std::string>()); }
    void Into(ColorWrapper& value) const { value = Config::ParseColor(As<std::string>()); }

    template <class T>
    void Into(std::optional<T>& value) const {
        value = As<T>();
    }
    template <class T>
    void Into(std::shared_ptr<T>& value) const {
        value = std::make_shared<T>();
        Into(*value);
    }
    template <class T>
    void Into(std::vector<T>& list) const {
        for (const ConfigNode& element : Elements()) list.push_back(element.As<T>());
    }
    template <class T>
    void Into(OrderedMap<std::string, T>& map) const {
        for (const auto& [key, member] : Members()) map[key] = member.template As<T>();
    }
    template <class Record>
    void Into(Record& record) const {
        record.Read(*this);
    }

    [[noreturn]] void ThrowMismatch(std::string_view wanted) const;

    std::shared_ptr<const Json> json;
};

namespace Config {
/// The texts under "pad" and "phone".
void GetDeviceValues(const ConfigNode& data, std::optional<std::string>& padValue,
                     std::optional<std::string>& phoneValue);
}  // namespace Config

}  // namespace Brisko
