#pragma once

#include <atomic>

#include "engine/net/http.h"

namespace Engine::Http {

/// One request as the main thread and the transfer thread share it.
struct TransferState {
    // Fixed when the request is sent.
    Request request;
    std::string caFile;
    long connectTimeout = 0;  // seconds
    long stallTimeout = 0;
    long requestTimeout = 0;

    Reply reply;              // the transfer thread's until it posts the completion
    Callback<Reply&> onDone;  // main thread only
    std::atomic<float> progress = 0;
    std::atomic<bool> ended = false;  // answered or cancelled
};

/// The answer to a packaged:// or file:// address; nothing for any other.
std::optional<Reply> ReadLocalAddress(const Request& request);

}  // namespace Engine::Http
