#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/object.h"
#include "engine/base/text.h"

namespace Engine {

enum class LogKind { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
    LogKind kind = LogKind::Log;
    std::string message;
    std::string stackTrace;  // where an exception was caught; otherwise empty
};

/// Somewhere to write log lines, for classes that are handed their log.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Write(LogKind kind, std::string_view message) = 0;
};

/// The logger that writes to the engine log.
class EngineLogger final : public Object, public ILogger {
public:
    void Write(LogKind kind, std::string_view message) override;
};

/// Calls a listener for every entry, on the thread that logs, one entry at a time. Once the destructor has returned
/// the listener is not running and is never called again. What a listener logs itself reaches only the console.
class LogSubscription {
public:
    explicit LogSubscription(std::function<void(const LogEntry&)> listener);
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;
    ~LogSubscription();

private:
    std::shared_ptr<std::function<void(const LogEntry&)>> listener;
};

/// The engine log; any thread may write. With arguments the text is a "{0}" pattern, without it stands as it is.
namespace Log {

void Write(const LogEntry& entry);
void Write(LogKind kind, std::string_view message);

template <class First, class... Rest>
void Write(LogKind kind, std::string_view pattern, const First& first, const Rest&... rest) {
    Write(kind, Format(pattern, first, rest...));
}

template <class... Args>
void Info(std::string_view text, const Args&... args) {
    Write(LogKind::Log, text, args...);
}

template <class... Args>
void Warning(std::string_view text, const Args&... args) {
    Write(LogKind::Warning, text, args...);
}

template <class... Args>
void Error(std::string_view text, const Args&... args) {
    Write(LogKind::Error, text, args...);
}

void Exception(const std::exception_ptr& exception = std::current_exception(), std::string_view where = {});

/// What reaches the standard error stream. `BRISKO_LOG=all|problems|none` in the environment holds over it.
enum class Console { None, Problems, All };
void SetConsole(Console level);

}  // namespace Log

/// Runs other code's work; what it throws is logged and goes no further. False when it threw.
template <class F>
bool Guarded(F&& work, std::string_view where = {}) {
    try {
        work();
        return true;
    } catch (...) {
        Log::Exception(std::current_exception(), where);
        return false;
    }
}

}  // namespace Engine
