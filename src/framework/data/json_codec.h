#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "engine/base/value.h"
#include "framework/norvane.h"

namespace Norvane {

/// An object that knows the value that stands for it in JSON.
class ISerializable {
public:
    virtual ~ISerializable() = default;
    virtual Value Serialize() const = 0;
};

}  // namespace Norvane

/// JSON for trees of dynamic values, as the log files hold it. Stored files, configs and messages are strict JSON and
/// use engine/storage/json.h.
namespace Norvane::JSON {

inline constexpr int unlimitedDepth = std::numeric_limits<int>::max();
/// Deeper nesting is an error for both directions, as it would endanger the stack.
inline constexpr int maxNesting = 512;

/// The result is ASCII. Sorting follows the current culture, and so belongs on the main thread.
std::string Encode(const Value& data, bool humanReadable = false, bool sortDictionaryEntries = false,
                   int humanReadableFormatMaxDepth = unlimitedDepth, std::string_view identionSequence = "\t");

/// Never fails: a malformed text gives the containers that were read up to the fault, or nothing. Commas are optional,
/// and the nulls of an array are left out.
Value Decode(std::string_view text);

}  // namespace Norvane::JSON

namespace Norvane::JSONUtils {

inline std::string ToJSON(const Value& data, bool humanReadable = false, bool sortDictionaryEntries = false,
                          int humanReadableFormatMaxDepth = JSON::unlimitedDepth) {
    return JSON::Encode(data, humanReadable, sortDictionaryEntries, humanReadableFormatMaxDepth);
}

}  // namespace Norvane::JSONUtils
