#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/error.h"

namespace Engine {

ENGINE_ENUM_NAMES(LogKind, Error, Assert, Warning, Log, Exception)

namespace Log {
ENGINE_ENUM_NAMES(Console, None, Problems, All)
}

namespace {

using Listener = std::shared_ptr<std::function<void(const LogEntry&)>>;

struct LogState {
    std::recursive_mutex mutex;
    std::vector<Listener> listeners;
    bool notifying = false;
    Log::Console console = Log::Console::Problems;
};

LogState& State() {
    // Never destroyed: statics and threads may still log while the process exits.
    static LogState* const state = std::make_unique<LogState>().release();
    return *state;
}

void Print(const LogEntry& entry, Log::Console level) {
    if (const char* forced = std::getenv("BRISKO_LOG"))
        level = EnumFromName<Log::Console>(forced, true).value_or(level);
    if (level == Log::Console::None || (level == Log::Console::Problems && entry.kind == LogKind::Log)) return;
    const std::string where = entry.stackTrace.empty() ? "" : " [in " + entry.stackTrace + "]";
    std::fputs(Format("{0}: {1}{2}\n", ToLower(EnumName(entry.kind)), entry.message, where).c_str(), stderr);
}

}  // namespace

void EngineLogger::Write(LogKind kind, std::string_view message) { Log::Write(kind, message); }

LogSubscription::LogSubscription(std::function<void(const LogEntry&)> listener)
    : listener(std::make_shared<Listener::element_type>(std::move(listener))) {
    const std::scoped_lock lock(State().mutex);
    State().listeners.push_back(this->listener);
}

LogSubscription::~LogSubscription() {
    const std::scoped_lock lock(State().mutex);
    std::erase(State().listeners, listener);
}

void Log::Write(const LogEntry& entry) {
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    Print(entry, state.console);
    if (state.notifying) return;
    state.notifying = true;
    for (const Listener& listener : std::vector(state.listeners)) {
        if (std::ranges::count(state.listeners, listener) != 0) Guarded([&] { (*listener)(entry); }, "a log listener");
    }
    state.notifying = false;
}

void Log::Write(LogKind kind, std::string_view message) { Write(LogEntry{kind, std::string(message), {}}); }

void Log::Exception(const std::exception_ptr& exception, std::string_view where) {
    Write(LogEntry{LogKind::Exception, DescribeException(exception), std::string(where)});
}

void Log::SetConsole(Console level) {
    const std::scoped_lock lock(State().mutex);
    State().console = level;
}

}  // namespace Engine
