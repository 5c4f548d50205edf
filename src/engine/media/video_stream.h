#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/bytes.h"

namespace Engine {

/// The containers that count as video files.
inline constexpr const char* videoFormats = "mov,matroska,avi";

struct VideoFrame {
    int width = 0;
    int height = 0;
    Bytes rgba;  // the top row first
};

/// The pictures of a video file, decoded in the background as they fall due. A slow decoder skips pictures.
class VideoStream {
public:
    VideoStream(std::filesystem::path path, int maxSize);

    /// Asks for the picture at this time, and hands over the one that has arrived since the last call, if any.
    std::optional<VideoFrame> Poll(double seconds);
    /// In seconds; 0 until the first picture has arrived.
    double Duration() const { return duration; }
    /// Why no picture will come any more; empty while all is well.
    const std::string& Failure() const { return failure; }

private:
    class Decoder;

    std::shared_ptr<Decoder> decoder;  // shared with the running job
    double duration = 0;
    std::string failure;
};

}  // namespace Engine
