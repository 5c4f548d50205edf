/*
 * Sends an image to the compression service and fetches the smaller copy. Shrink is the way
 * through: Request reads the file and uploads it, ParseTinifyResponse turns the reply into a
 * record, and Download fetches the image that the record points to. Results travel through shared
 * Outcome objects, which stay empty after a failed read or upload; malformed answers and failed
 * downloads throw instead.
 */
#include "tools/deck_cleaning/tinify.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/net/http.h"
#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

using namespace Engine;

const Setting<std::string> Tinify::hostSetting("tools.compression.host");
const Setting<std::string> Tinify::keySetting("tools.compression.key");

namespace {

void ReadRecord(const Json& json, TinifyResponseInput& input) {
    ReadMember(json, "size", input.size);
    ReadMember(json, "type", input.type);
}

void ReadRecord(const Json& json, TinifyResponseOutput& output) {
    ReadMember(json, "size", output.size);
    ReadMember(json, "type", output.type);
    ReadMember(json, "width", output.width);
    ReadMember(json, "height", output.height);
    ReadMember(json, "ratio", output.ratio);
    ReadMember(json, "url", output.url);
}

bool IsWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

TinifyResponse ParseTinifyResponse(const std::string& text) {
    const Json json = ParseJson(text);
    if (!json.is_object()) throw Error(ErrorKind::Format, "The image service did not answer with a JSON object");
    TinifyResponse response;
    // A part that the answer lacks keeps its defaults, so an answer without "output" has an empty
    // url, which is what callers test for success.
    if (const Json* input = FindMember(json, "input")) ReadRecord(*input, response.input);
    if (const Json* output = FindMember(json, "output")) ReadRecord(*output, response.output);
    ReadMember(json, "error", response.error);
    ReadMember(json, "message", response.message);
    return response;
}

bool Tinify::IsConfigured() { return !hostSetting.Get().empty() && !keySetting.Get().empty(); }

// Encoded once here, because HTTP Basic authorization carries its credential in Base64.
Tinify::Tinify(const std::string& apiKey) : base64ApiKey(Crypto::ToBase64(AsBytes(apiKey))) {}

// The parameters are taken by value because a coroutine may resume after the caller's own
// variables are gone.
Routine Tinify::Request(std::filesystem::path fileName, Outcome<std::string> reply) {
    const Http::Request read = Http::LocalFile(fileName);
    const Http::Reply file = co_await Http::Fetch(read);
    if (!file.IsOk()) {
        Log::Error("Could not read {0}: {1}", fileName.string(), file.error);
        co_return;
    }

    // The path brings its own leading slash, so the host setting is joined without one at its end.
    Http::Request upload{.url = hostSetting.Get() + SHRINK_PATH, .method = Http::Method::Put};
    upload.headers.emplace_back("Authorization", "Basic " + base64ApiKey);
    upload.body = file.body;
    const Http::Reply answer = co_await Http::Fetch(upload);
    if (!answer.IsOk()) {
        Log::Error("Compressing {0} failed: {1}", fileName.string(), answer.error);
        co_return;
    }
    *reply = answer.Text();
}

Routine Tinify::Shrink(std::filesystem::path inputFile, std::optional<std::filesystem::path> outputFile,
                       Outcome<TinifyResponse> response) {
    const auto reply = MakeOutcome<std::string>();
    co_await Request(inputFile, reply);
    // Request has logged the reason already; the caller sees the untouched, empty response.
    if (!*reply) co_return;

    const TinifyResponse parsed = ParseTinifyResponse(**reply);
    // The download comes before the response is filled in, so a caller that finds an answer with
    // an address also finds the output file replaced.
    if (outputFile && !parsed.output.url.empty()) co_await Download(parsed.output.url, *outputFile);
    *response = parsed;
}

Routine Tinify::Download(std::string url, std::filesystem::path outputFile) {
    // The address comes from a server: it may name a web resource, never a file of this machine.
    if (!IsWebAddress(url)) throw Error(ErrorKind::Format, Format("The shrunk image has no web address: '{0}'", url));
    const Http::Reply image = co_await Http::Get(url);
    if (!image.IsOk()) throw Error(ErrorKind::Io, Format("Downloading {0} failed: {1}", url, image.error));
    // The output may be the very file that was uploaded, so it is replaced only once the whole
    // image has arrived.
    WriteFileAtomically(outputFile, image.body);
}
