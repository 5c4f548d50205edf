#pragma once

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/ffmpeg.h"

namespace Engine {

/// Decodes one stream of a media file, frame by frame. It opens only the named container `formats`, so a downloaded
/// file cannot pose as a playlist and reach other files or the network. Failures throw the format error.
class MediaReader {
public:
    /// The bytes must outlive the reader.
    MediaReader(ByteView bytes, const char* formats, AVMediaType kind);
    MediaReader(const std::filesystem::path& path, const char* formats, AVMediaType kind);
    MediaReader(const MediaReader&) = delete;
    MediaReader& operator=(const MediaReader&) = delete;

    /// Valid until the next call; null at the end. Damaged packets are skipped.
    const AVFrame* NextFrame();
    void Rewind();

    /// In seconds from the start of the stream.
    double TimeOf(const AVFrame& decoded) const;
    double Duration() const;

private:
    static int ReadMemory(void* reader, std::uint8_t* buffer, int size);
    static std::int64_t SeekMemory(void* reader, std::int64_t offset, int whence);

    void Open(const std::string& url, const char* formats, AVMediaType kind);
    /// False once the decoder has been told that nothing more follows.
    bool FeedDecoder();
    const AVStream& Stream() const { return *format->streams[streamIndex]; }

    ByteView memory;
    std::size_t memoryPosition = 0;
    FFmpeg::Owned<AVIOContext> memoryStream;
    FFmpeg::Owned<AVFormatContext> format;
    FFmpeg::Owned<AVCodecContext> decoder;
    FFmpeg::Owned<AVPacket> packet = FFmpeg::Own(av_packet_alloc());
    FFmpeg::Owned<AVFrame> frame = FFmpeg::Own(av_frame_alloc());
    int streamIndex = 0;
    bool drained = false;
};

/// The rest of an audio stream in the engine's format. Throws when it is empty or absurdly long.
AudioSamples ReadAllSamples(MediaReader& reader);

}  // namespace Engine
