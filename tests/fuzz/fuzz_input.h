#pragma once

// What every fuzzer shares: the input as the readers take it, a quiet log, a scratch folder and the rule that an
// exception of the wrong kind is a fault.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/base/bytes.h"
#include "engine/base/error.h"
#include "engine/base/log.h"

namespace Fuzz {

inline Engine::ByteView Bytes(const std::uint8_t* data, std::size_t size) { return {data, size}; }
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Stops the program with a report that the fuzzer keeps, as it does for a crash.
[[noreturn]] inline void Fault(std::string_view what) {
    std::fprintf(stderr, "FAULT: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

/// Where two texts that should be the same part, with a little of each from there.
inline std::string Difference(std::string_view one, std::string_view other) {
    std::size_t at = 0;
    while (at < one.size() && at < other.size() && one[at] == other[at]) ++at;
    const std::size_t from = at < 40 ? 0 : at - 40;
    return "at " + std::to_string(at) + ": '" + std::string(one.substr(from, 120)) + "' against '" +
           std::string(other.substr(from, 120)) + "'";
}

/// The log stays off the console, and an exception that reaches it (one that left a hook, timer or routine) is a
/// fault. Warnings and errors are what damaged input is expected to give.
class QuietLog {
public:
    QuietLog()
        : subscription([](const Engine::LogEntry& entry) {
              if (entry.kind == Engine::LogKind::Exception) Fault("a logged exception: " + entry.message);
          }) {
        Engine::Log::SetConsole(Engine::Log::Console::None);
    }

private:
    Engine::LogSubscription subscription;
};

/// Runs a reader that promises to throw only the engine's error for bad input. Anything else that escapes would pass
/// by callers that catch only that error, so it is a fault.
template <class F>
void ExpectOnlyEngineErrors(F&& read) {
    try {
        read();
    } catch (const Engine::Error&) {
    } catch (const std::exception& error) {
        Fault(std::string("an escaping ") + typeid(error).name() + ": " + error.what());
    }
}

/// A fresh folder under the system's temporary one, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() / ("brisko-fuzz-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path& Path() const { return path; }
    /// Empties it for the next input.
    void Clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(path)) std::filesystem::remove_all(entry);
    }

private:
    std::filesystem::path path;
};

}  // namespace Fuzz
