/*
 * Sends requests from the main thread and answers them there, while one background thread does the
 * transfers. `Send` fills a `TransferState` and gives it to the run's `Client`, which queues it
 * under a mutex and wakes the thread. The thread reads local addresses itself and leaves the rest
 * to curl, then posts the finished state to the main thread, where the callback is taken out and
 * called unless the request has ended meanwhile. The atomic `ended` flag is how a cancellation
 * reaches the transfer thread. `PendingReply` takes the same path for a routine, which waits until
 * its slot holds a reply.
 */
#include "engine/net/http.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <thread>

#include "engine/base/run_local.h"
#include "engine/base/text.h"
#include "engine/net/curl_transfer.h"
#include "engine/scene/main_thread.h"
#include "engine/storage/files.h"

namespace Engine::Http {

const Setting<std::string> caFileSetting("ca-file");
const Setting<std::int64_t> connectTimeoutSetting("network.connect-timeout", 10, Settings::waitSeconds);
const Setting<std::int64_t> stallTimeoutSetting("network.stall-timeout", 15, Settings::waitSeconds);
// Start-up tries its texts four times before it says there is no connection, and that must come within 100 s.
const Setting<std::int64_t> requestTimeoutSetting("network.request-timeout", 20, Settings::waitSeconds);

namespace {

CURLM* MakeMulti() {
    // A function-local static, so curl's global set-up runs once, before the first multi handle is
    // made.
    [[maybe_unused]] static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

/// Runs all transfers of a run on one thread of its own, so that they go on however long a frame takes.
class Client {
public:
    Client() = default;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    // The wake-up cuts short a poll that could otherwise sleep for half a second. After the join
    // no other thread uses the states.
    ~Client() {
        thread.request_stop();
        Wake();
        thread.join();
        // All end first: dropping a callback may destroy something that cancels another request.
        for (const auto& state : unanswered) state->ended = true;
        // A callback whose destruction cancels another transfer finds it ended, so `End` does not
        // erase from `unanswered` while this loop walks it.
        for (const auto& state : unanswered) state->onDone = nullptr;
    }

    void Start(const std::shared_ptr<TransferState>& state) {
        unanswered.push_back(state);
        const std::scoped_lock lock(mutex);
        arrivals.emplace_back().state = state;
        Wake();
    }

    /// Gives the callback, which is then the caller's to call or drop.
    Callback<Reply&> End(const std::shared_ptr<TransferState>& state) {
        // The flag is set before the wake-up, so the transfer thread sees it on its next round and
        // drops the job.
        state->ended = true;
        std::erase(unanswered, state);
        Wake();
        return std::exchange(state->onDone, nullptr);
    }

private:
    struct Job {
        BackgroundWork mark;
        std::shared_ptr<TransferState> state;
        std::optional<CurlTransfer> transfer;
    };

    // curl remembers a wake-up sent while nobody is polling: the next poll then returns at once,
    // so an arrival between `TakeArrivals` and the poll is not left waiting.
    void Wake() const { curl_multi_wakeup(multi.get()); }

    void Run(const std::stop_token& stop) {
        constexpr int longestSleep = 500;  // milliseconds; stalls are noticed only between sleeps
        std::list<Job> jobs;
        while (!stop.stop_requested()) {
            TakeArrivals(jobs);
            // Cancelled jobs go before curl works again, and their transfers are destroyed on this
            // thread, the one that drives the multi handle.
            jobs.remove_if([](const Job& job) { return job.state->ended.load(); });
            int running = 0;
            curl_multi_perform(multi.get(), &running);
            AnswerFinished(jobs);
            curl_multi_poll(multi.get(), nullptr, 0, longestSleep, nullptr);
        }
    }

    void TakeArrivals(std::list<Job>& jobs) {
        std::list<Job> taken;
        {
            const std::scoped_lock lock(mutex);
            // Only the swap happens under the lock, so `Start` on the main thread does not wait
            // while files are read below.
            taken.swap(arrivals);
        }
        for (Job& job : taken) {
            if (auto reply = ReadLocalAddress(job.state->request)) {
                job.state->reply = *std::move(reply);
                Answer(job.state);
            } else if (!job.transfer.emplace(multi.get(), *job.state).Joined()) {
                // A transfer that has not joined is finished and answered here. The reset marks
                // its job for removal, as with a local answer.
                job.transfer->Finish(CURLE_OK);
                Answer(job.state);
                job.transfer.reset();
            }
        }
        // Every job that reaches `jobs` therefore holds a transfer, which the search in
        // `AnswerFinished` relies on when it dereferences it.
        taken.remove_if([](const Job& job) { return !job.transfer; });
        jobs.splice(jobs.end(), taken);
    }

    void AnswerFinished(std::list<Job>& jobs) const {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            const auto job =
                std::ranges::find_if(jobs, [&](const Job& j) { return j.transfer->Is(message->easy_handle); });
            // The message must be used before the job is erased, since curl does not keep it valid
            // once its handle is removed.
            job->transfer->Finish(message->data.result);
            Answer(job->state);
            jobs.erase(job);
        }
    }

    static void Answer(const std::shared_ptr<TransferState>& state) {
        MainThread::Post([state] {
            // The request may have been cancelled between the post and this frame.
            if (state->ended) return;
            state->progress = 1;
            Reply reply = std::move(state->reply);
            // `End` marks the request as ended before the callback runs, so a callback that
            // cancels its own transfer does nothing.
            RunLocal<Client>().End(state)(reply);
        });
    }

    std::vector<std::shared_ptr<TransferState>> unanswered;  // main thread only
    std::mutex mutex;
    std::list<Job> arrivals;
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{MakeMulti(), &curl_multi_cleanup};
    // Declared last because the thread starts at once and uses the members above.
    std::jthread thread{[this](const std::stop_token& stop) { Run(stop); }};
};

}  // namespace

std::optional<std::string> Reply::Header(std::string_view name) const {
    const auto found = std::ranges::find_if(headers, [name](const auto& h) { return EqualsIgnoreCase(h.first, name); });
    return found == headers.end() ? std::nullopt : std::optional(found->second);
}

std::string Reply::Text() const { return std::string(WithoutByteOrderMark(AsText(body))); }

bool Transfer::IsRunning() const { return state && !state->ended; }

float Transfer::Progress() const { return state ? state->progress.load() : 0; }

// Does nothing on an empty handle or a second call.
void Transfer::Cancel() const {
    if (IsRunning()) RunLocal<Client>().End(state);
}

Transfer Send(Request request, Callback<Reply&> onDone) {
    auto state = std::make_shared<TransferState>();
    state->request = std::move(request);
    state->caFile = caFileSetting.Get();
    state->connectTimeout = connectTimeoutSetting.Get();
    state->stallTimeout = stallTimeoutSetting.Get();
    state->requestTimeout = requestTimeoutSetting.Get();
    state->onDone = std::move(onDone);
    RunLocal<Client>().Start(state);
    return Transfer(state);
}

struct PendingReply::Slot final : Object {
    ~Slot() override { transfer.Cancel(); }
    void Fill(Reply& answer) { reply = std::move(answer); }

    Transfer transfer;
    std::optional<Reply> reply;
};

PendingReply::PendingReply(Request request) : PendingReply(std::move(request), std::make_shared<Slot>()) {}

PendingReply::PendingReply(Request request, std::shared_ptr<Slot> slot)
    : Wait([slot] { return slot->reply.has_value(); }), slot(std::move(slot)) {
    // The parameter has been moved from by now, so the member must be named through `this`.
    this->slot->transfer = Send(std::move(request), Bind(this->slot, &Slot::Fill));
}

// Moves the reply out of the slot, so it can be taken once, and only after the wait has seen it
// filled.
Reply PendingReply::await_resume() const { return *std::move(slot->reply); }

PendingReply Fetch(Request request) { return PendingReply(std::move(request)); }

PendingReply Get(std::string url) { return Fetch({.url = std::move(url)}); }

}  // namespace Engine::Http
