#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>

#include "engine/base/application.h"
#include "engine/base/date_time.h"
#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/net/transfer_state.h"
#include "engine/storage/files.h"

namespace Engine::Http {
namespace {

constexpr std::string_view packagedScheme = "packaged://";
constexpr std::string_view fileScheme = "file://";

Reply Refusal(int status, std::string_view reason) {
    return {.status = status, .error = Format("{0} {1}", status, reason)};
}

// Zero gives "Thu, 01 Jan 1970 00:00:00 GMT".
std::string HttpDate(std::time_t secondsSinceEpoch) {
    constexpr std::array days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const DateTime time = DateTime::UnixEpoch() + TimeSpan{secondsSinceEpoch * TimeSpan::ticksPerSecond};
    return Format("{0}, {1} GMT", days[time.DayOfWeek()], time.ToString("dd MMM yyyy HH:mm:ss"));
}

Reply ReadAsReply(const std::filesystem::path& path, const Request& request) {
    const Method method = request.method;
    if (method == Method::Put) return Refusal(405, "Method Not Allowed");
    struct stat status = {};
    // A directory or a device counts as missing too.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return Refusal(404, "Not Found");
    try {
        return {.status = 200,
                .headers = {{"Last-Modified", HttpDate(status.st_mtime)},
                            {"Content-Length", std::to_string(status.st_size)}},
                .body = method == Method::Get
                            ? ReadFile(path, std::min<std::uintmax_t>(request.maxBodyBytes, longestFile))
                            : Bytes()};
    } catch (const Error& error) {
        return Refusal(500, error.Message());
    }
}

Reply ReadPackaged(std::string_view address, const Request& request) {
    // The query is cut off before decoding, so an encoded "%3F" stays part of the name:
    // "ui/a%20b.png?v=2" gives "ui" and "a b.png".
    const std::string path(address.substr(0, address.find_first_of("?#")));
    const auto names = Split(PercentDecode(path), "/", EmptyPieces::Drop);
    // The names are checked decoded, as they will be used. An address without names passes, but
    // then leads to the assets directory itself and ends as a 404.
    if (!std::ranges::all_of(names, &IsPlainFileName)) return Refusal(403, "Forbidden");
    return ReadAsReply(Application::PackagedAssetsPath() / Join(names, "/"), request);
}

}  // namespace

std::string PercentDecode(const std::string& text) {
    int length = 0;
    const std::unique_ptr<char, decltype(&curl_free)> decoded(
        curl_easy_unescape(nullptr, text.c_str(), static_cast<int>(text.size()), &length), &curl_free);
    // The length comes from curl, so a decoded zero byte does not end the text. A failed decoding
    // gives an empty string.
    return decoded ? std::string(decoded.get(), length) : std::string();
}

Request LocalFile(const std::filesystem::path& path) {
    // The path is not percent-encoded, and `ReadLocalAddress` does not decode it, so a "%" or "#"
    // in a file name survives.
    return {.url = std::string(fileScheme) + std::filesystem::absolute(path).string(), .allowLocalFile = true};
}

std::optional<Reply> ReadLocalAddress(const Request& request) {
    const std::string_view url = request.url;
    if (url.starts_with(packagedScheme)) return ReadPackaged(url.substr(packagedScheme.size()), request);
    if (!url.starts_with(fileScheme)) return std::nullopt;
    // A refusal is a reply too. Returning nothing here would pass the address on to curl.
    if (!request.allowLocalFile) return Refusal(403, "Forbidden");
    return ReadAsReply(url.substr(fileScheme.size()), request);
}

}  // namespace Engine::Http
