#pragma once

#include <condition_variable>
#include <mutex>
#include <span>
#include <thread>

#include "framework/data/json_codec.h"
#include "framework/data/log_file.h"

namespace Norvane {

/// Takes entries from any thread and writes them to a log file on a thread of its own, each as the JSON of its
/// `ToValue()`. The queue and the writer swap two sets of reusable entries, so logging does not allocate once their
/// texts have grown.
template <class Entry>
class LogWriter {
public:
    static constexpr std::size_t LOG_INITIAL_SIZE = 128;
    static constexpr std::size_t LOG_SIZE_TO_SYNC_POINT = 64;
    static constexpr std::size_t LOG_POOL_INCREASE_COUNT = 16;

    explicit LogWriter(LogFile file) : file(std::move(file)), thread([this] { SaveWorker(); }) {}
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;
    ~LogWriter() { Close(); }

    const LogFile& File() const { return file; }

    /// `fill` is given a used entry, and sets every field of it.
    void Add(const std::invocable<Entry&> auto& fill) {
        const std::lock_guard lock(mutex);
        if (closing) return;
        if (queued == queue.size()) queue.resize(queued + LOG_POOL_INCREASE_COUNT);
        fill(queue[queued]);
        if (++queued >= LOG_SIZE_TO_SYNC_POINT) RequestSave();
    }

    /// Has what is queued written; with `sync`, returns only when it is in the file.
    void Save(bool sync) {
        std::unique_lock lock(mutex);
        if (queued > 0) RequestSave();
        if (sync) changed.wait(lock, [this] { return !saving; });
    }

    /// Writes what is left and ends the thread.
    void Close() {
        {
            const std::lock_guard lock(mutex);
            if (std::exchange(closing, true)) return;
            RequestSave();
        }
        thread.join();
        file.Close();
    }

private:
    void RequestSave() {
        if (!std::exchange(saving, true)) changed.notify_all();
    }

    void SaveWorker() {
        std::vector<Entry> batch(LOG_INITIAL_SIZE);
        std::unique_lock lock(mutex);
        do {
            changed.wait(lock, [this] { return saving; });
            while (queued > 0) {
                queue.swap(batch);
                const std::size_t count = std::exchange(queued, 0);
                lock.unlock();
                for (const Entry& entry : std::span(batch).first(count)) file.WriteLine(JSON::Encode(entry.ToValue()));
                file.Flush();
                lock.lock();
            }
            saving = false;
            changed.notify_all();
        } while (!closing);
    }

    LogFile file;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Entry> queue = std::vector<Entry>(LOG_INITIAL_SIZE);
    std::size_t queued = 0;  // the entries beyond are free
    bool saving = false;
    bool closing = false;
    std::thread thread;
};

}  // namespace Norvane
