#pragma once

#include <string>

#include "engine/net/http.h"
#include "framework/animation/action_holder.h"
#include "framework/core/base_command.h"
#include "product/brisko.h"

namespace Brisko {

/// One download that is tried again when it fails. It keeps itself alive while it waits for an answer or a retry.
class RemoteCommad : public BaseCommand {
public:
    enum class ErrorReason { None = 0, DownloadError = 1, DataParsingError = 2 };

    static constexpr int usualRetryCount = 3;
    static constexpr int usualRetryDelay = 1;

    /// `retryCount` further attempts follow a failed first one, `retryDelay` seconds apart.
    explicit RemoteCommad(int retryCount = usualRetryCount, int retryDelay = usualRetryDelay)
        : retryCount(retryCount), retryDelay(retryDelay) {}

    bool IsValid() override { return !url.empty(); }
    void Execute() override;
    void Abort() override;
    std::string ToString() const override { return "RemoteCommand [" + url + "]"; }

    std::string url;
    ErrorReason errorReason = ErrorReason::None;

protected:
    virtual void OnDownloadCompleted();
    /// Reads `reply` and reports. What it throws is logged and reported as a failure.
    virtual void ProcessData() { NotifySuccess(); }
    void PostNotifyClean() override { reply = {}; }

    /// Calls `onAnswer` once `reply` holds the answer.
    void Send(Http::Request request, Callback<> onAnswer);
    void Wait(float seconds, Callback<> then);
    /// Logs the failed `reply` and has `Execute` called again later; false when the attempts are used up.
    bool Retry();
    void Fail(ErrorReason reason);

    Http::Reply reply;
    /// What `Execute` takes in at most.
    std::size_t maxBodyBytes = Http::usualMaxBodyBytes;

private:
    int retryCount;
    int retryDelay;
    int currentTry = 0;
    Http::Transfer downloadRequest;
    ActionHolder timer;
};

}  // namespace Brisko
