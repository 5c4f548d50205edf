/*
 * Decodes one stream through FFmpeg and converts sound to the engine's format. Data is pulled:
 * `NextFrame` asks the decoder, `FeedDecoder` hands it packets when it runs dry, and `ReadMemory`
 * supplies the bytes when the media is in memory. `ReadAllSamples` drives this to the end through
 * a `SampleConverter`, whose `Finish` has to come last.
 */
#include "engine/audio/media_reader.h"

#include <algorithm>

#include "engine/base/error.h"

namespace Engine {
namespace {

using FFmpeg::Check;
using FFmpeg::Own;

constexpr int streamBufferBytes = 16 * 1024;
// Bounds the area, not each side: 8192 by 2048 counts the same as 4096 by 4096.
constexpr std::int64_t maxPicturePixels = std::int64_t{4096} * 4096;
constexpr std::size_t maxClipSeconds = std::size_t{15} * 60;
// 900 s of stereo at 44100 Hz are 79,380,000 samples, about 159 MB.
constexpr std::size_t maxClipSamples = maxClipSeconds * audioSampleRate * audioChannels;

/// Appends decoded frames of any rate, layout and sample type to samples in the engine's format.
class SampleConverter {
public:
    void Append(const AVFrame& frame) {
        // Joined MP3 files may change their format in the middle.
        const Shape shape = {frame.format, frame.sample_rate, frame.ch_layout.nb_channels};
        if (!resampler || shape != currentShape) Restart(shape);
        // `extended_data` rather than `data`, which has too few entries for planar sound with more
        // than eight channels.
        Convert(const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    }

    AudioSamples Finish() {
        // Null input drains what the resampler holds back for its filter; without it the end of
        // the sound would be missing.
        if (resampler) Convert(nullptr, 0);
        samples.shrink_to_fit();
        return std::move(samples);
    }

private:
    struct Shape {
        int format = 0;
        int rate = 0;
        int channels = 0;
        bool operator==(const Shape&) const = default;
    };

    void Restart(Shape shape) {
        // The old resampler's remainder has to come out before it is replaced, or a sliver is lost
        // at the joint.
        if (resampler) Convert(nullptr, 0);
        AVChannelLayout from;
        AVChannelLayout to;
        av_channel_layout_default(&from, shape.channels);
        av_channel_layout_default(&to, audioChannels);
        SwrContext* made = nullptr;
        Check(swr_alloc_set_opts2(&made, &to, AV_SAMPLE_FMT_S16, audioSampleRate, &from,
                                  static_cast<AVSampleFormat>(shape.format), shape.rate, 0, nullptr),
              "convert the sound");
        // Owned before the next checks, so that a throw frees it.
        resampler.reset(made);
        // Left alone, mono would reach each side 3 dB quieter.
        constexpr double bothSides[] = {1, 1};
        // The matrix only counts if it is set before `swr_init`.
        if (shape.channels == 1) Check(swr_set_matrix(made, bothSides, 1), "convert the sound");
        Check(swr_init(made), "convert the sound");
        currentShape = shape;
    }

    void Convert(const std::uint8_t** input, int frames) {
        // An upper bound that includes samples held back earlier. The buffer grows to it and is
        // then cut to what was really made: 1152 frames at 22050 Hz become about 2304.
        const int room = Check(swr_get_out_samples(resampler.get(), frames), "convert the sound");
        const std::size_t filled = samples.size();
        const std::size_t needed = filled + static_cast<std::size_t>(room) * audioChannels;
        // Checked before the buffer grows, so an endless file cannot exhaust memory.
        if (needed > maxClipSamples) throw Error(ErrorKind::Format, "The sound is too long.");
        samples.resize(needed);
        auto* output = reinterpret_cast<std::uint8_t*>(samples.data() + filled);
        const int made = Check(swr_convert(resampler.get(), &output, room, input, frames), "convert the sound");
        samples.resize(filled + static_cast<std::size_t>(made) * audioChannels);
    }

    FFmpeg::Owned<SwrContext> resampler;
    Shape currentShape;
    AudioSamples samples;
};

}  // namespace

MediaReader::MediaReader(ByteView bytes, const char* formats, AVMediaType kind) : memory(bytes) {
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(streamBufferBytes));
    // FFmpeg calls back with `this`, so the reader has to stay at its address.
    memoryStream = Own(avio_alloc_context(buffer, streamBufferBytes, 0, this, ReadMemory, nullptr, SeekMemory));
    Open("", formats, kind);
}

MediaReader::MediaReader(const std::filesystem::path& path, const char* formats, AVMediaType kind) {
    // The prefix fixes the protocol, so a colon in the path is not read as the end of a protocol
    // name.
    Open("file:" + path.string(), formats, kind);
}

void MediaReader::Open(const std::string& url, const char* formats, AVMediaType kind) {
    FFmpeg::Silence();
    AVFormatContext* opened = Own(avformat_alloc_context()).release();  // a failed open frees it
    // With a stream supplied here, closing the format leaves it open. `format` is declared after
    // `memoryStream` and so is destroyed before it.
    opened->pb = memoryStream.get();
    // Copies, because the context frees its option strings itself.
    opened->format_whitelist = av_strdup(formats);
    opened->protocol_whitelist = av_strdup("file");
    Check(avformat_open_input(&opened, url.c_str(), nullptr, nullptr), "open the media");
    format.reset(opened);

    // Not av_find_best_stream, which needs a costly analysis of the file first.
    const std::span streams(format->streams, format->nb_streams);
    // The first stream of the kind is taken. An MP3's cover picture is a stream as well, but of
    // another kind.
    const auto stream = std::ranges::find(streams, kind, [](const AVStream* one) { return one->codecpar->codec_type; });
    Check(stream == streams.end() ? AVERROR_STREAM_NOT_FOUND : 0, "read the media");
    streamIndex = (*stream)->index;

    const AVCodec* codec = avcodec_find_decoder(Stream().codecpar->codec_id);
    Check(codec ? 0 : AVERROR_DECODER_NOT_FOUND, "read the media");
    decoder = Own(avcodec_alloc_context3(codec));
    Check(avcodec_parameters_to_context(decoder.get(), Stream().codecpar), "read the media");
    // The decoder needs the unit of the packet times to correct them, for instance when it trims
    // padding.
    decoder->pkt_timebase = Stream().time_base;
    decoder->max_pixels = maxPicturePixels;
    Check(avcodec_open2(decoder.get(), codec, nullptr), "decode the media");
}

const AVFrame* MediaReader::NextFrame() {
    // Any failure, be it a lack of input or damaged data, leads to the next packet. The loop ends
    // because `FeedDecoder` returns false after the drain.
    while (avcodec_receive_frame(decoder.get(), frame.get()) < 0) {
        if (!FeedDecoder()) return nullptr;
    }
    return frame.get();
}

bool MediaReader::FeedDecoder() {
    if (drained) return false;
    do {
        av_packet_unref(packet.get());
        // A read error counts as the end of the file.
        drained = av_read_frame(format.get(), packet.get()) < 0;
    } while (!drained && packet->stream_index != streamIndex);
    // A null packet makes the decoder give out the frames it still holds, so this call returns
    // true and only the next one false. The result is ignored: a packet that is refused just
    // yields no frame.
    avcodec_send_packet(decoder.get(), drained ? nullptr : packet.get());
    return true;
}

void MediaReader::Rewind() {
    // The target is 0 with open bounds on both sides, so the nearest point that the container can
    // reach will do.
    Check(avformat_seek_file(format.get(), streamIndex, INT64_MIN, 0, INT64_MAX, 0), "rewind the media");
    // Drops frames from the old position and ends the drain; a drained decoder would accept no
    // more packets.
    avcodec_flush_buffers(decoder.get());
    drained = false;
}

double MediaReader::TimeOf(const AVFrame& decoded) const {
    if (decoded.best_effort_timestamp == AV_NOPTS_VALUE) return 0;
    // Streams need not start at 0: in units of 1/90000 s, a start of 1000 and a timestamp of 91000
    // give one second.
    const std::int64_t start = Stream().start_time == AV_NOPTS_VALUE ? 0 : Stream().start_time;
    return (static_cast<double>(decoded.best_effort_timestamp) - static_cast<double>(start)) *
           av_q2d(Stream().time_base);
}

double MediaReader::Duration() const {
    // The stream counts in its own time base, the container in microseconds. Zero is returned when
    // neither knows.
    if (Stream().duration > 0) return static_cast<double>(Stream().duration) * av_q2d(Stream().time_base);
    return format->duration > 0 ? static_cast<double>(format->duration) / AV_TIME_BASE : 0;
}

int MediaReader::ReadMemory(void* reader, std::uint8_t* buffer, int size) {
    auto& self = *static_cast<MediaReader*>(reader);
    const ByteView rest = self.memory.subspan(self.memoryPosition);
    const std::size_t count = std::min(rest.size(), static_cast<std::size_t>(size));
    // FFmpeg expects this code at the end, not a count of 0.
    if (count == 0) return AVERROR_EOF;
    std::copy_n(rest.begin(), count, buffer);
    self.memoryPosition += count;
    return static_cast<int>(count);
}

std::int64_t MediaReader::SeekMemory(void* reader, std::int64_t offset, int whence) {
    auto& self = *static_cast<MediaReader*>(reader);
    const auto size = static_cast<std::int64_t>(self.memory.size());
    // A question about the total size, which must not move the position.
    if (whence & AVSEEK_SIZE) return size;
    // An offset equal to the size is allowed and makes the next read report the end. Anything
    // beyond would break the `subspan` in `ReadMemory`.
    if ((whence & ~AVSEEK_FORCE) != SEEK_SET || offset < 0 || offset > size) return AVERROR(EINVAL);
    self.memoryPosition = static_cast<std::size_t>(offset);
    return offset;
}

AudioSamples ReadAllSamples(MediaReader& reader) {
    SampleConverter converter;
    while (const AVFrame* frame = reader.NextFrame()) converter.Append(*frame);
    AudioSamples samples = converter.Finish();
    if (samples.empty()) throw Error(ErrorKind::Format, "The file holds no sound.");
    return samples;
}

}  // namespace Engine
