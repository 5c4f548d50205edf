/*
 * Writes timed lines to a file that is opened at most once, on the first call that asks for it;
 * `Mark` takes the time and hands over to `MarkAt`, which writes under one lock.
 */
#include "engine/base/trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Engine::Trace {
namespace {

struct TraceFile {
    TraceFile() {
        // An empty path leaves the trace off, as does a file that can't be opened.
        if (const char* path = std::getenv("BRISKO_TRACE"); path && *path) file = std::fopen(path, "w");
    }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    ~TraceFile() {
        if (file) std::fclose(file);
    }

    std::FILE* file = nullptr;
    std::mutex mutex;  // lines may come from the audio or network threads
};

TraceFile& File() {
    static TraceFile trace;
    return trace;
}

}  // namespace

bool IsOn() { return File().file != nullptr; }

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void Mark(std::string_view kind, std::string_view name) { MarkAt(Now(), kind, name); }

void MarkAt(double seconds, std::string_view kind, std::string_view name) {
    TraceFile& trace = File();
    // `file` does not change after construction, so it can be read before the lock is taken.
    if (!trace.file) return;
    const std::lock_guard lock(trace.mutex);
    std::fprintf(trace.file, "%.6f %.*s %.*s\n", seconds, static_cast<int>(kind.size()), kind.data(),
                 static_cast<int>(name.size()), name.data());
    std::fflush(trace.file);
}

}  // namespace Engine::Trace
