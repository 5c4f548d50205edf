#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/media/movie_writer.h"
#include "engine/scene/main_thread.h"

namespace Engine {

/// Feeds a `MovieWriter` on a thread of its own. Unless it is finished, it leaves no file.
class MovieEncoder {
public:
    /// The ending of a file that is still being written.
    static constexpr const char* draftExtension = ".part";

    MovieEncoder(std::filesystem::path path, MovieFormat format);
    ~MovieEncoder();

    /// Whether so much is waiting that a picture had better be left out.
    bool IsBehind() const;
    bool HasFailed() const { return failed; }

    void AddPicture(VideoFrame picture, std::int64_t index);
    void AddSound(std::vector<float> samples);
    /// Blocks until the file stands under its name, and returns that; empty when it failed.
    std::string Finish();

private:
    struct Job {
        std::function<void(MovieWriter&)> work;  // empty for the last
        BackgroundWork mark;
    };

    void Enqueue(std::function<void(MovieWriter&)> work);
    std::optional<Job> NextJob(const std::stop_token& stop);
    void Run(const std::stop_token& stop, MovieFormat format);

    const std::filesystem::path path;
    const std::filesystem::path draftPath;
    mutable std::mutex mutex;
    std::condition_variable_any jobAdded;
    std::deque<Job> jobs;
    std::atomic<bool> failed = false;
    std::jthread worker;
};

}  // namespace Engine
