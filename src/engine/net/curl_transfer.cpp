#include "engine/net/curl_transfer.h"

#include <algorithm>

#include "engine/base/application.h"
#include "engine/base/numeric.h"
#include "engine/base/text.h"

namespace Engine::Http {
namespace {

constexpr long maxRedirects = 10;
constexpr const char* webProtocols = "http,https";
constexpr const char* secureProtocol = "https";
constexpr long lowestSpeed = 64;  // bytes a second

}  // namespace

CurlTransfer::CurlTransfer(CURLM* multi, TransferState& state) : multi(multi), state(state) {
    // Configs name files with spaces in them, and libcurl takes those only when escaped.
    Set(CURLOPT_URL, ReplaceAll(state.request.url, " ", "%20").c_str());
    Set(CURLOPT_USERAGENT, Format("{0}/{1}", Application::productName, Application::version).c_str());
    Set(CURLOPT_ACCEPT_ENCODING, "");
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_ERRORBUFFER, errorText.data());
    Set(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnData);
    Set(CURLOPT_WRITEDATA, this);
    // This replaces the system's bundle, but not its folder of certificates.
    if (!state.caFile.empty()) Set(CURLOPT_CAINFO, state.caFile.c_str());
    SetLimits();
    SetMethodAndHeaders();
    // A request that runs without one of its limits could wait for ever.
    if (!Joined()) return;
    if (const CURLMcode code = curl_multi_add_handle(multi, easy.get()); code != CURLM_OK)
        refusal = Format("libcurl cannot start the request: {0}", curl_multi_strerror(code));
}

CurlTransfer::~CurlTransfer() {
    if (Joined()) curl_multi_remove_handle(multi, easy.get());
    if (state.request.sharedRoom) state.request.sharedRoom->left += takenFromRoom;
}

bool CurlTransfer::Reserve(std::size_t size, curl_off_t announced) {
    Bytes& body = state.reply.body;
    if (size <= body.capacity()) return true;
    // A body is reserved by its announced length, else grown by doubling, and never beyond its bound: the length of
    // a gzip or brotli answer is that of its coding, and doubled past the bound a body could hold twice as much.
    std::size_t capacity = std::max(size, body.capacity() * 2);
    if (body.capacity() == 0 && announced > 0) capacity = std::max(size, static_cast<std::size_t>(announced));
    capacity = std::min(capacity, state.request.maxBodyBytes);  // `size` is within it
    if (!TakeRoom(capacity - body.capacity())) return false;
    body.reserve(capacity);
    return true;
}

bool CurlTransfer::TakeRoom(std::size_t bytes) {
    const auto& room = state.request.sharedRoom;
    if (!room) return true;
    std::size_t left = room->left.load();
    do {
        if (left < bytes) return false;
    } while (!room->left.compare_exchange_weak(left, left - bytes));
    takenFromRoom += bytes;
    return true;
}

void CurlTransfer::Refuse(CURLoption option, CURLcode code) {
    if (!refusal.empty()) return;
    const curl_easyoption* known = curl_easy_option_by_id(option);
    refusal = Format("libcurl refuses the option {0}: {1}",
                     known ? known->name : std::to_string(static_cast<int>(option)), curl_easy_strerror(code));
}

void CurlTransfer::SetLimits() {
    Set(CURLOPT_PROTOCOLS_STR, webProtocols);
    // What was asked for over TLS must not arrive in the clear; plain http is followed only where it was asked for.
    const bool isSecure = ToLower(state.request.url).starts_with("https:");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, isSecure ? secureProtocol : webProtocols);
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, maxRedirects);
    Set(CURLOPT_CONNECTTIMEOUT, state.connectTimeout);
    Set(CURLOPT_LOW_SPEED_LIMIT, lowestSpeed);
    Set(CURLOPT_LOW_SPEED_TIME, state.stallTimeout);
    Set(CURLOPT_TIMEOUT, state.requestTimeout);
}

void CurlTransfer::SetMethodAndHeaders() {
    const Request& request = state.request;
    if (request.method == Method::Head) Set(CURLOPT_NOBODY, 1L);
    std::vector<std::string> lines;
    if (request.method == Method::Put) {
        Set(CURLOPT_CUSTOMREQUEST, "PUT");
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        Set(CURLOPT_POSTFIELDS, request.body.empty() ? "" : AsText(request.body).data());
        lines.emplace_back("Content-Type:");  // else libcurl calls the body a form
    }
    for (const auto& [name, value] : request.headers) lines.push_back(std::string(name).append(": ").append(value));
    for (const std::string& line : lines) headerLines.reset(curl_slist_append(headerLines.release(), line.c_str()));
    Set(CURLOPT_HTTPHEADER, headerLines.get());
}

std::size_t CurlTransfer::OnData(const char* data, std::size_t /*size*/, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    Bytes& body = transfer.state.reply.body;
    // libcurl hands over what it has decoded, a few kilobytes at a time, so this bounds the decoded bytes.
    const std::size_t bound = transfer.state.request.maxBodyBytes;
    if (body.size() + count > bound) {
        if (transfer.state.request.cutIsAnswer) {
            const ByteView kept = AsBytes({data, bound - body.size()});
            body.insert(body.end(), kept.begin(), kept.end());
            transfer.isCut = true;
        }
        return CURL_WRITEFUNC_ERROR;
    }
    curl_off_t length = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (!transfer.Reserve(body.size() + count, length)) return CURL_WRITEFUNC_ERROR;
    const ByteView received = AsBytes({data, count});
    body.insert(body.end(), received.begin(), received.end());

    if (length > 0) transfer.state.progress = Clamp01(static_cast<float>(body.size()) / static_cast<float>(length));
    return count;
}

void CurlTransfer::Finish(CURLcode result) {
    Reply& reply = state.reply;
    if (!Joined()) {
        reply = {.connectionFailed = true, .error = refusal};
        return;
    }
    if (result != CURLE_OK && !(isCut && result == CURLE_WRITE_ERROR)) {
        reply = {.connectionFailed = true, .error = errorText[0] ? errorText.data() : curl_easy_strerror(result)};
        return;
    }
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    reply.isCut = isCut;
    if (!reply.IsOk()) reply.error = Format("HTTP status {0}", status);

    constexpr int lastRequest = -1;
    for (curl_header* header = nullptr;
         (header = curl_easy_nextheader(easy.get(), CURLH_HEADER, lastRequest, header));) {
        reply.headers.emplace_back(header->name, header->value);
    }
}

}  // namespace Engine::Http
