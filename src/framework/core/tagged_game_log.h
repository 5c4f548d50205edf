#pragma once

#include <string>
#include <vector>

#include "framework/norvane.h"

namespace Norvane {

/// Flags: a filter is a combination of them.
enum class LogPriority { Assert = 1, Exception = 2, Error = 4, Warning = 8, Info = 16, Debug = 32, Verbose = 64 };

/// A log channel with tags and a default priority. It is muted: whatever is logged to it is discarded.
class TaggedGameLog {
public:
    explicit TaggedGameLog(std::vector<std::string> tags) : TaggedGameLog(LogPriority::Info, std::move(tags)) {}
    TaggedGameLog(LogPriority defaultPriority, std::vector<std::string> tags)
        : tags(std::move(tags)), priority(defaultPriority) {
        if (this->tags.empty()) throw Error::InvalidArgument("is empty", "tags");
    }

    /// Takes an optional priority, then a message, a pattern with its arguments, or an exception.
    template <class... Args>
    void Log(const Args&... /*entry*/) const {}

    std::vector<std::string> tags;
    LogPriority priority;
};

}  // namespace Norvane
