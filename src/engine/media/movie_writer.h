#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "engine/audio/ffmpeg.h"
#include "engine/media/video_stream.h"

namespace Engine {

struct MovieFormat {
    int width = 0;
    int height = 0;
    int frameRate = 0;
};

/// Encodes pictures and sound into an MP4 file as H.264 and AAC. Failures throw.
class MovieWriter {
public:
    MovieWriter(const std::filesystem::path& path, MovieFormat movie);

    /// A gap in the indices lets the picture before it stand longer.
    void AddPicture(const VideoFrame& picture, std::int64_t index);
    /// In the engine's format.
    void AddSound(std::span<const float> samples);
    void Finish();

private:
    struct Track {
        FFmpeg::Owned<AVCodecContext> encoder;
        int streamIndex = 0;
    };

    Track AddTrack(FFmpeg::Owned<AVCodecContext> encoder);
    void EncodeSound(std::span<const float> samples);
    /// Null ends the track.
    void Encode(const Track& track, const AVFrame* frame);

    FFmpeg::Owned<AVFormatContext> file;
    Track video;
    Track audio;
    FFmpeg::Owned<SwsContext> scaler;
    std::vector<float> pendingSound;  // less than the encoder takes at a time
    std::int64_t soundFrames = 0;
    bool hasPicture = false;
};

}  // namespace Engine
