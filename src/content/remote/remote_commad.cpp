/*
 * Carries one download from request to result. Execute sends it, the answer is put into reply, and
 * OnDownloadCompleted either hands it to ProcessData or tries again after a wait until the retries
 * are used up.
 */
#include "content/remote/remote_commad.h"

#include "engine/base/log.h"
#include "framework/animation/delayed.h"

namespace Brisko {

void RemoteCommad::Execute() {
    Send({.url = url, .maxBodyBytes = maxBodyBytes}, Bind(this, &RemoteCommad::OnDownloadCompleted));
}

void RemoteCommad::Abort() {
    // Either a request or the wait before a retry may be pending, so both are cancelled.
    downloadRequest.Cancel();
    timer.CancelAction();
    BaseCommand::Abort();
}

void RemoteCommad::OnDownloadCompleted() {
    if (!reply.IsOk()) {
        if (!Retry()) Fail(ErrorReason::DownloadError);
        return;
    }
    // Cleared so that the handler below can tell whether ProcessData had already reported when it
    // threw.
    result = Result::NotSet;
    try {
        ProcessData();
    } catch (const std::exception& error) {
        if (result != Result::NotSet) throw;  // a listener's fault, after the report
        Log::Error("The answer of {0} can't be used: {1}", url, error.what());
        Fail(ErrorReason::DataParsingError);
    }
}

void RemoteCommad::Send(Http::Request request, Callback<> onAnswer) {
    InFlight::Hold(*this);
    downloadRequest = Http::Send(std::move(request), Bind(this, [this, onAnswer](Http::Reply& answer) {
                                     // Stored first, because the callback takes no argument and
                                     // reads the member.
                                     reply = std::move(answer);
                                     onAnswer();
                                 }));
}

void RemoteCommad::Wait(float seconds, Callback<> then) {
    InFlight::Hold(*this);
    timer.Cleanup();  // at most the timer that has just brought us here
    timer.SetAction(Delayed::Call(seconds, std::move(then)));
}

bool RemoteCommad::Retry() {
    Log::Error("Could not make a remote connection {0} url: {1}", reply.error, url);
    // The first request is not counted as a retry, and Execute doesn't set the count back.
    if (currentTry >= retryCount) return false;
    ++currentTry;
    Wait(static_cast<float>(retryDelay), Bind(this, &RemoteCommad::Execute));
    return true;
}

void RemoteCommad::Fail(ErrorReason reason) {
    // Set before the notification, so that listeners can read it.
    errorReason = reason;
    NotifyFail();
}

}  // namespace Brisko
