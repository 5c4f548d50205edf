#pragma once

#include <curl/curl.h>

#include <array>
#include <string>

#include "engine/net/transfer_state.h"

namespace Engine::Http {

/// One request on the wire, from joining libcurl's set of transfers until it is destroyed.
class CurlTransfer {
public:
    CurlTransfer(CURLM* multi, TransferState& state);
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;
    ~CurlTransfer();

    bool Is(const CURL* handle) const { return easy.get() == handle; }
    /// False when libcurl refused the request or one of its options, such as a limit; it then never runs, and
    /// `Finish` fails it at once with the reason.
    bool Joined() const { return refusal.empty(); }
    /// Completes the state's reply.
    void Finish(CURLcode result);

private:
    template <class T>
    void Set(CURLoption option, T value) {
        if (const CURLcode code = curl_easy_setopt(easy.get(), option, value); code != CURLE_OK) Refuse(option, code);
    }
    void Refuse(CURLoption option, CURLcode code);
    void SetLimits();
    void SetMethodAndHeaders();
    static std::size_t OnData(const char* data, std::size_t size, std::size_t count, void* self);
    /// Makes the body hold `size` bytes without moving again; false when the room it would reserve is not left.
    bool Reserve(std::size_t size, curl_off_t announced);
    /// False when the request's shared room has less than `bytes` left.
    bool TakeRoom(std::size_t bytes);

    CURLM* multi;
    TransferState& state;
    std::array<char, CURL_ERROR_SIZE> errorText = {};
    std::string refusal;            // the first
    bool isCut = false;             // at the bound of a request that takes a cut answer
    std::size_t takenFromRoom = 0;  // of the request's shared room
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerLines{nullptr, &curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), &curl_easy_cleanup};
};

}  // namespace Engine::Http
