/*
 * Writes a movie on a worker thread, fed by a locked queue of jobs that each act on the
 * `MovieWriter`. The writer lives only in `Run`, so no other thread touches it. `Finish` queues an
 * empty job as the end mark and waits for the worker, while destruction stops it without the
 * remaining jobs. The file grows under a draft name and is renamed only once it is complete and
 * flushed.
 */
#include "engine/media/movie_encoder.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace Engine {
namespace {

// Pictures and sounds count alike. `Enqueue` does not enforce it; the caller is expected to ask
// `IsBehind`.
constexpr std::size_t maxWaitingJobs = 30;

/// Without this, a power cut could leave an empty file under the final name.
void FlushToDisk(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // `errno` is saved before `close`, which could overwrite it.
    const int error = descriptor >= 0 && fsync(descriptor) == 0 ? 0 : errno;
    if (descriptor >= 0) close(descriptor);
    if (error != 0) throw std::system_error(error, std::generic_category());
}

}  // namespace

// The draft lies in the same folder, so that the rename stays within one file system: "a.mp4" is
// drafted as ".a" plus the draft extension.
MovieEncoder::MovieEncoder(std::filesystem::path finalPath, MovieFormat format)
    : path(std::move(finalPath)),
      draftPath(path.parent_path() / ("." + path.stem().string() + draftExtension)),
      worker([this, format](const std::stop_token& stop) { Run(stop, format); }) {}

MovieEncoder::~MovieEncoder() {
    // Assigning an empty thread requests a stop and joins, so the draft is no longer in use when
    // it is removed. After a successful `Finish` there is none left.
    worker = {};
    std::error_code alreadyGone;
    std::filesystem::remove(draftPath, alreadyGone);
}

bool MovieEncoder::IsBehind() const {
    const std::scoped_lock lock(mutex);
    return jobs.size() >= maxWaitingJobs;
}

void MovieEncoder::AddPicture(VideoFrame picture, std::int64_t index) {
    Enqueue([picture = std::move(picture), index](MovieWriter& writer) { writer.AddPicture(picture, index); });
}

void MovieEncoder::AddSound(std::vector<float> samples) {
    Enqueue([samples = std::move(samples)](MovieWriter& writer) { writer.AddSound(samples); });
}

std::string MovieEncoder::Finish() {
    Enqueue(nullptr);
    // May be called only once, as a second join would throw. After the join `failed` can be read
    // without the lock.
    worker.join();
    return failed ? std::string() : path.string();
}

void MovieEncoder::Enqueue(std::function<void(MovieWriter&)> work) {
    const std::scoped_lock lock(mutex);
    // After a failure nobody takes jobs any more, so new ones are dropped instead of piling up.
    if (!failed) jobs.push_back({std::move(work)});
    jobAdded.notify_one();
}

std::optional<MovieEncoder::Job> MovieEncoder::NextJob(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    jobAdded.wait(lock, stop, [this] { return !jobs.empty(); });
    // Checked before the queue, so that a cancelled movie does not first work off its waiting
    // jobs.
    if (stop.stop_requested()) return std::nullopt;
    std::optional job = std::move(jobs.front());
    jobs.pop_front();
    return job;
}

void MovieEncoder::Run(const std::stop_token& stop, MovieFormat format) {
    try {
        MovieWriter writer(draftPath, format);
        while (const auto job = NextJob(stop)) {
            if (!job->work) break;
            job->work(writer);
        }
        // A stop also ends the loop above, and an unfinished draft must not get the final name.
        if (stop.stop_requested()) return;
        writer.Finish();
        FlushToDisk(draftPath);
        std::filesystem::rename(draftPath, path);
    } catch (const std::exception& error) {
        Log::Error("The movie could not be recorded: {0}", error.what());
        const std::scoped_lock lock(mutex);
        failed = true;
        jobs.clear();
    }
}

}  // namespace Engine
