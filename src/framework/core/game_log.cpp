/*
 * Records tagged messages, exceptions and the engine's own log messages as structured entries in
 * the run's log file. The logging calls open the log on demand, and entries then pass the ignore
 * mask on their way to the writer; engine messages arrive through a registered listener and join
 * at that last step, so they open nothing. The open log sits in one slot under the start mutex,
 * while the propagator has a list and a lock of its own.
 */
#include "framework/core/game_log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <memory>
#include <mutex>
#include <optional>

#include "engine/base/date_time.h"
#include "engine/base/run_local.h"
#include "engine/base/value.h"
#include "framework/core/scheduler.h"
#include "framework/core/thread_utils.h"
#include "framework/core/time_utils.h"
#include "framework/data/io_utils.h"
#include "framework/data/log_writer.h"
#include "framework/data/paths_helper.h"

namespace Norvane {
namespace {

constexpr float flushInterval = 0.5f;  // seconds

struct Entry {
    std::vector<std::string> tags;
    std::string message;
    LogPriority priority = LogPriority::Info;
    std::string stackTrace;
    double timestamp = 0;  // milliseconds since 1970, universal time

    Value ToValue() const {
        auto map = std::make_shared<ValueMap>();
        (*map)["time"] = timestamp;
        auto list = std::make_shared<ValueList>();
        for (const auto& tag : tags) list->push_back(tag);
        (*map)["tags"] = Value(list);
        (*map)["prio"] = static_cast<int>(priority);
        (*map)["msg"] = message;
        // An entry without a stack has no "stack" key at all, so a reader must not expect one.
        if (!stackTrace.empty()) (*map)["stack"] = stackTrace;
        return Value(map);
    }
};

/// The open log of this run.
struct Running {
    explicit Running(LogFile file) : writer(std::move(file)) {}
    LogWriter<Entry> writer;
};

std::mutex& StartMutex() {
    static std::mutex mutex;
    return mutex;
}
/// Read by any thread; set and cleared under the start mutex.
std::shared_ptr<Running>& Current() {
    static std::shared_ptr<Running> running;
    return running;
}
// The copy shares ownership, so the writer stays usable after the slot is cleared. The mutex is
// not recursive: calling this with it held would deadlock, which is why Start reads Current
// directly inside its lock.
std::shared_ptr<Running> Snapshot() {
    const std::lock_guard lock(StartMutex());
    return Current();
}

struct Listeners {
    std::mutex mutex;
    std::vector<ConsoleLogPropagator::Listener> callbacks;
    std::once_flag subscribed;
    std::optional<LogSubscription> subscription;
};
/// Never destroyed: the engine may log from other threads while the process ends.
Listeners& Propagation() {
    static Listeners& listeners = *std::make_unique<Listeners>().release();
    return listeners;
}

const ConsoleLogPropagator::Listener& EngineLogHandler();

// Cuts the readable name down to its last part: std::runtime_error becomes runtime_error. When
// demangling fails, the raw name goes through the same cut.
std::string Demangled(const char* name) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                               &std::free);
    std::string full = status == 0 && readable ? readable.get() : name;
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

/// The innermost frames are left out, this function's own among them.
std::string CallStack(int framesToSkip) {
    constexpr int deepest = 64;
    void* frames[deepest];
    const int count = backtrace(frames, deepest);
    // One block holds the pointers and the texts, so a single free releases both. It is null on
    // failure, and the text then stays empty.
    const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    // Frame 0 is this function and frame 1 its caller, unless inlined. With framesToSkip 1 the
    // loop starts at 2, at the caller's caller.
    for (int i = std::max(framesToSkip, 0) + 1; symbols && i < count; ++i) text += std::string(symbols.get()[i]) + "\n";
    return text;
}

// Needs a non-null exception, since rethrowing a null one is undefined. Causes follow by
// recursion: an Error "save failed" caused by a std::runtime_error "disk full" gives "Error: save
// failed", then on a new line "Caused by runtime_error: disk full".
void Describe(const std::exception_ptr& exception, std::string& message, bool outermost) {
    try {
        std::rethrow_exception(exception);
    } catch (const Error& error) {
        message += (outermost ? "" : "\nCaused by ") + Format("{0}: {1}", "Error", error.Message());
        if (error.Cause()) Describe(error.Cause(), message, false);
    } catch (const std::exception& error) {
        message +=
            (outermost ? "" : "\nCaused by ") + Format("{0}: {1}", Demangled(typeid(error).name()), error.what());
    } catch (...) {
        message += (outermost ? "" : "\nCaused by ") + std::string("Exception: unknown");
    }
}

void EndWithTheRun() {
    // Declared outside the block so that the final release, which may wait for the writer thread,
    // happens with the mutex free.
    std::shared_ptr<Running> last;
    {
        const std::lock_guard lock(StartMutex());
        last = std::exchange(Current(), nullptr);
        // The switches are static and outlive the run, so they return to their starting values for
        // a log started later.
        GameLogConstants::isDisabled = true;
        GameLogConstants::SetIgnoreLogWithPriority(GameLogConstants::defaultIgnoredPriorities);
        GameLogConstants::EnableStackTraceForDefaultPriorities();
    }
    // Stops listening; the last owner of the log writes what is left and joins the writer.
    ConsoleLogPropagator::Unregister(EngineLogHandler());
}

}  // namespace

std::filesystem::path GameLogConstants::SharedLogPath() {
    return PathsHelper::ExternalStoragePersistentPath() / LOG_FILE_NAME_WITH_EXT;
}

std::vector<std::filesystem::path> GameLogConstants::AllSharedLogBackupPaths() {
    // The pattern comes out as game_log_*.txt, which the current game_log.txt does not match for
    // want of the underscore.
    return IOUtils::SafeGetDirectoryFiles(PathsHelper::ExternalStoragePersistentPath(),
                                          Format("{0}_*.{1}", LOG_FILE_NAME, LOG_FILE_EXT));
}

LogPriority GameLog::PriorityOf(LogKind kind) {
    switch (kind) {
        case LogKind::Error: return LogPriority::Error;
        case LogKind::Assert: return LogPriority::Exception;
        case LogKind::Warning: return LogPriority::Warning;
        case LogKind::Exception: return LogPriority::Exception;
        // Kinds not named above become Verbose, which the default mask ignores, so those messages
        // are dropped until the mask is changed.
        default: return LogPriority::Verbose;
    }
}

bool GameLog::IsStarted() { return Snapshot() != nullptr; }

std::filesystem::path GameLog::CurrentLogPath() {
    const auto running = Snapshot();
    return running ? running->writer.File().Path() : std::filesystem::path();
}

void GameLog::Start() {
    if (IsStarted()) return;
    Engine::Log::Info("Game Log initialised.");
    {
        const std::lock_guard lock(StartMutex());
        // Two threads can both pass the first check; the second to get the lock finds the log open
        // and must not open the file again.
        if (Current()) return;
        // The file moves the last run's log to a dated backup and keeps the newest thirty.
        auto running = std::make_shared<Running>(LogFile(PathsHelper::ExternalStoragePersistentPath(),
                                                         std::string(GameLogConstants::LOG_FILE_NAME),
                                                         "." + std::string(GameLogConstants::LOG_FILE_EXT)));
        Current() = running;
        GameLogConstants::isDisabled = false;
    }
    // The periodic save and the end with the run belong to the main thread; a start elsewhere hands them over.
    ThreadUtils::ExecuteOnMainThread([] {
        AtEndOfRun(&EndWithTheRun);
        if (const auto scheduler = Scheduler::Instance()) {
            scheduler->Schedule(Unowned([] { Save(false); }), flushInterval, Scheduler::REPEATS_INFINITELY);
        }
    });
    // Outside the lock: the engine may call the handler at once, on this thread.
    ConsoleLogPropagator::Register(EngineLogHandler());
    Record({}, LogPriority::Info, Format("Game Log Start: {0}", DateTime::UtcNow().ToString("yyyy.MM.dd hh:mm:ss")),
           CallStack(1));
}

void GameLog::Synchronize() {
    Start();
    Save(true);
}

void GameLog::Flush() {
    Start();
    Save(false);
}

/// The periodic save must not start a log that the end of the run has closed.
void GameLog::Save(bool sync) {
    if (const auto running = Snapshot()) running->writer.Save(sync);
}

void GameLog::Log(int stackFramesToSkip, const std::vector<std::string>& tags, LogPriority priority,
                  std::string_view message) {
    Start();
    const bool keepStack = SharesBit(priority, GameLogConstants::keepStackTraceForPriority);
    // One more than asked, for this function's own frame: with stackFramesToSkip 0 the stack
    // begins at the caller of Log.
    Record(tags, priority, std::string(message), keepStack ? CallStack(stackFramesToSkip + 1) : std::string());
}

void GameLog::Log(int /*stackFramesToSkip*/, const std::vector<std::string>& tags, LogPriority /*priority*/,
                  const std::exception_ptr& exception) {
    Start();
    if (!exception) return;
    std::string message;
    Describe(exception, message, true);
    Record(tags, LogPriority::Exception, std::move(message), {});
}

void GameLog::Log(int stackFramesToSkip, const std::vector<std::string>& /*tags*/,
                  const std::exception_ptr& /*exception*/) {
    (void)stackFramesToSkip;
    Start();
}

void GameLog::Record(const std::vector<std::string>& tags, LogPriority priority, std::string message,
                     std::string stackTrace) {
    if (SharesBit(priority, GameLogConstants::ignoreLogWithPriority)) return;
    const auto running = Snapshot();
    // Before the start and after the end of the run no log is open, and the entry is dropped
    // without an error.
    if (!running || GameLogConstants::isDisabled) return;
    const double now = TimeUtils::DateTimeToTimestampInMiliseconds(DateTime::UtcNow());
    // Captures locals by reference, so it must run before Add returns. It sets all five fields and
    // so does not depend on what the entry held before.
    running->writer.Add([&](Entry& entry) {
        entry.tags = tags;
        entry.message = std::move(message);
        entry.priority = priority;
        entry.stackTrace = std::move(stackTrace);
        entry.timestamp = now;
    });
}

namespace {
// Start and EndWithTheRun must pass equal listeners, because removal searches by comparison;
// sharing one object ensures that.
const ConsoleLogPropagator::Listener& EngineLogHandler() {
    static const ConsoleLogPropagator::Listener handler =
        Unowned([](std::string_view message, std::string_view stack, LogKind kind) {
            GameLog::HandleEngineLog(message, stack, kind);
        });
    return handler;
}
}  // namespace

// Goes to Record without calling Start: an engine message that arrives after the end of the run
// must not reopen the log.
void GameLog::HandleEngineLog(std::string_view message, std::string_view stackTrace, LogKind kind) {
    static const std::vector<std::string> ENGINE_LOG_TAGS = {"engine"};
    Record(ENGINE_LOG_TAGS, PriorityOf(kind), std::string(message), std::string(stackTrace));
}

}  // namespace Norvane

void ConsoleLogPropagator::Register(Listener callback) {
    if (!callback) throw Engine::Error::NullArgument("callback");
    auto& propagation = Norvane::Propagation();
    {
        const std::lock_guard lock(propagation.mutex);
        propagation.callbacks.push_back(std::move(callback));
    }
    // Outside the lock: the engine log calls the subscription under a lock of its own, and the call takes this one.
    std::call_once(propagation.subscribed, [&propagation] {
        propagation.subscription.emplace([](const Engine::LogEntry& entry) {
            auto& listeners = Norvane::Propagation();
            // Calling from a copy leaves the mutex free, so a listener may unregister itself. A
            // callback removed meanwhile can still get the message in progress.
            std::vector<Listener> snapshot;
            {
                const std::lock_guard inner(listeners.mutex);
                snapshot = listeners.callbacks;
            }
            for (const auto& listener : snapshot) listener(entry.message, entry.stackTrace, entry.kind);
        });
    });
}

// Takes out the first equal callback only; an unknown one is ignored.
void ConsoleLogPropagator::Unregister(const Listener& callback) {
    auto& propagation = Norvane::Propagation();
    const std::lock_guard lock(propagation.mutex);
    if (const auto found = std::ranges::find(propagation.callbacks, callback); found != propagation.callbacks.end()) {
        propagation.callbacks.erase(found);
    }
}
