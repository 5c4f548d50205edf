#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/setting.h"
#include "engine/scene/routine.h"

/// Where a routine leaves its result: nothing until it has one, and nothing when it had none to give.
template <class T>
using Outcome = std::shared_ptr<std::optional<T>>;

template <class T>
Outcome<T> MakeOutcome() {
    return std::make_shared<std::optional<T>>();
}

struct TinifyResponseInput {
    int size = 0;
    std::string type;
};

struct TinifyResponseOutput {
    int size = 0;
    std::string type;
    int width = 0;
    int height = 0;
    double ratio = 0;
    std::string url;  // of the shrunk image
};

/// The image service's answer to one upload.
struct TinifyResponse {
    TinifyResponseInput input;
    TinifyResponseOutput output;
    std::string error;
    std::string message;
};

/// The client of the image-compression web service: it uploads a PNG and brings back the shrunk copy. The service's
/// address and its credential are settings; the credential is never written to the log.
class Tinify {
public:
    static const Engine::Setting<std::string> hostSetting;
    static const Engine::Setting<std::string> keySetting;
    static constexpr const char* SHRINK_PATH = "/shrink";

    /// Both settings are needed before anything is sent.
    static bool IsConfigured();

    explicit Tinify(const std::string& apiKey);

    /// Uploads `inputFile`; with an `outputFile`, the shrunk image then replaces it. Leaves the parsed answer, or
    /// nothing when the upload failed. An answer that is not JSON and a failed download throw.
    Engine::Routine Shrink(std::filesystem::path inputFile, std::optional<std::filesystem::path> outputFile,
                           Outcome<TinifyResponse> response);
    /// Leaves the text of the answer, or nothing after logging why there is none.
    Engine::Routine Request(std::filesystem::path fileName, Outcome<std::string> reply);

    std::string base64ApiKey;

private:
    Engine::Routine Download(std::string url, std::filesystem::path outputFile);
};

/// Reads an answer of the service; throws the format error for text that is not a JSON object.
TinifyResponse ParseTinifyResponse(const std::string& text);
