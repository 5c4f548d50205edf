/*
 * Encodes pictures and interleaved float sound into an MP4 through FFmpeg. The constructor opens
 * both encoders, gives each a stream and writes the header, so packets can follow from then on.
 * Pictures are scaled to the encoder's size and pixel format, sound is cut into blocks of the
 * encoder's frame size, and both pass through `Encode` into the one container. `Finish` has to
 * come last, because it drains both encoders before the trailer closes the file.
 */
#include "engine/media/movie_writer.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/base/error.h"

namespace Engine {
namespace {

using FFmpeg::Check;
using FFmpeg::Own;

constexpr int audioBitsPerSecond = 128'000;
constexpr int secondsBetweenKeyFrames = 2;
constexpr int encoderThreads = 2;  // the game goes on beside them

FFmpeg::Owned<AVCodecContext> NewEncoder(AVCodecID id) {
    const AVCodec* codec = avcodec_find_encoder(id);
    Check(codec ? 0 : AVERROR_ENCODER_NOT_FOUND, "encode the movie");
    return Own(avcodec_alloc_context3(codec));
}

FFmpeg::Owned<AVCodecContext> VideoEncoder(MovieFormat movie) {
    auto encoder = NewEncoder(AV_CODEC_ID_H264);
    // Colour is stored for blocks of two by two pixels.
    encoder->width = std::max(2, movie.width & ~1);
    // Clearing the lowest bit rounds down to an even number: 1081 becomes 1080, while 0 and 1 end
    // up as 2.
    encoder->height = std::max(2, movie.height & ~1);
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->colorspace = AVCOL_SPC_SMPTE170M;  // what the scaler converts to
    // One tick is one picture, so a picture's index serves as its timestamp: at 30 a second, index
    // 45 stands at 1.5 seconds.
    encoder->time_base = {1, movie.frameRate};
    encoder->framerate = {movie.frameRate, 1};
    encoder->gop_size = movie.frameRate * secondsBetweenKeyFrames;
    // Without B-frames, packets leave the encoder in the order in which the pictures are shown.
    encoder->max_b_frames = 0;
    encoder->thread_count = encoderThreads;
    av_opt_set(encoder.get(), "preset", "superfast", AV_OPT_SEARCH_CHILDREN);
    return encoder;
}

FFmpeg::Owned<AVCodecContext> AudioEncoder() {
    auto encoder = NewEncoder(AV_CODEC_ID_AAC);
    // Planar floats, one plane for each channel, which is why `EncodeSound` has to take the
    // interleaved samples apart.
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = audioSampleRate;
    av_channel_layout_default(&encoder->ch_layout, audioChannels);
    encoder->time_base = {1, audioSampleRate};
    encoder->bit_rate = audioBitsPerSecond;
    av_opt_set(encoder.get(), "aac_coder", "fast", AV_OPT_SEARCH_CHILDREN);
    return encoder;
}

}  // namespace

MovieWriter::MovieWriter(const std::filesystem::path& path, MovieFormat movie) {
    FFmpeg::Silence();
    // With the protocol spelled out, a colon in the path is not taken for the end of a protocol
    // name.
    const std::string url = "file:" + path.string();
    AVFormatContext* made = nullptr;
    Check(avformat_alloc_output_context2(&made, nullptr, "mp4", url.c_str()), "create the movie");
    file.reset(made);
    video = AddTrack(VideoEncoder(movie));
    audio = AddTrack(AudioEncoder());
    // With its index first, a shared movie plays while it is still downloading.
    av_opt_set(made, "movflags", "faststart", AV_OPT_SEARCH_CHILDREN);
    // The header describes the tracks and takes in the muxer's options, so both must be in place
    // before it is written, and the output must be open.
    Check(avio_open(&made->pb, url.c_str(), AVIO_FLAG_WRITE), "create the movie");
    Check(avformat_write_header(made, nullptr), "write the movie");
}

MovieWriter::Track MovieWriter::AddTrack(FFmpeg::Owned<AVCodecContext> encoder) {
    // MP4 keeps the codec's setup data in its header instead of in the packets. The flag counts
    // only when it is set before the encoder is opened.
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(encoder.get(), nullptr, nullptr), "encode the movie");
    AVStream* stream = avformat_new_stream(file.get(), nullptr);
    // Opening the encoder fills in its setup data, so the parameters can be copied only
    // afterwards.
    Check(stream ? avcodec_parameters_from_context(stream->codecpar, encoder.get()) : AVERROR(ENOMEM), "add a track");
    stream->time_base = encoder->time_base;
    return {std::move(encoder), stream->index};
}

void MovieWriter::AddPicture(const VideoFrame& picture, std::int64_t index) {
    const auto frame = Own(av_frame_alloc());
    frame->format = video.encoder->pix_fmt;
    frame->width = video.encoder->width;
    frame->height = video.encoder->height;
    frame->pts = index;
    Check(av_frame_get_buffer(frame.get(), 0), "encode a picture");

    // The old context is handed over and comes back unless a size or format has changed; otherwise
    // it is freed and a new one returned. Releasing it first keeps it from being freed twice.
    scaler = Own(sws_getCachedContext(scaler.release(), picture.width, picture.height, AV_PIX_FMT_RGBA, frame->width,
                                      frame->height, video.encoder->pix_fmt, SWS_BILINEAR, {}, {}, {}));
    const std::uint8_t* planes[4] = {picture.rgba.data()};
    const int strides[4] = {picture.width * 4};
    Check(sws_scale(scaler.get(), planes, strides, 0, picture.height, frame->data, frame->linesize),
          "convert a picture");
    Encode(video, frame.get());
    hasPicture = true;
}

// Encodes whole blocks and keeps the remainder for the next call. With a frame size of 1024 and
// two channels a block is 2048 floats, so 5000 waiting floats give two blocks and leave 904.
void MovieWriter::AddSound(std::span<const float> samples) {
    pendingSound.insert(pendingSound.end(), samples.begin(), samples.end());
    const std::size_t block = static_cast<std::size_t>(audio.encoder->frame_size) * audioChannels;
    std::span<const float> rest = pendingSound;
    for (; rest.size() >= block; rest = rest.subspan(block)) EncodeSound(rest.first(block));
    // `rest` points into `pendingSound`, so the remainder is copied into a new vector before the
    // old one is replaced.
    pendingSound = std::vector(rest.begin(), rest.end());
}

void MovieWriter::EncodeSound(std::span<const float> samples) {
    const auto frame = Own(av_frame_alloc());
    frame->format = audio.encoder->sample_fmt;
    frame->ch_layout = audio.encoder->ch_layout;
    frame->nb_samples = static_cast<int>(samples.size() / audioChannels);
    // The timestamp is the number of sample frames encoded before this block, so blocks follow
    // each other without a gap.
    frame->pts = std::exchange(soundFrames, soundFrames + frame->nb_samples);
    Check(av_frame_get_buffer(frame.get(), 0), "encode the sound");
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // With two channels, sample 5 goes to plane 1 at position 2.
        reinterpret_cast<float*>(frame->data[i % audioChannels])[i / audioChannels] = samples[i];
    }
    Encode(audio, frame.get());
}

void MovieWriter::Finish() {
    if (!hasPicture) throw Error::InvalidOperation("The movie has no picture.");
    // The remainder is shorter than a block, which the encoder accepts only as its last frame, so
    // it goes in just before the draining.
    if (!pendingSound.empty()) EncodeSound(pendingSound);
    Encode(video, nullptr);
    Encode(audio, nullptr);
    Check(av_write_trailer(file.get()), "finish the movie");
    Check(avio_closep(&file->pb), "finish the movie");
}

// A frame may yield no packet, one or several. The loop ends when the encoder wants more input or,
// after a null frame, has nothing left.
void MovieWriter::Encode(const Track& track, const AVFrame* frame) {
    Check(avcodec_send_frame(track.encoder.get(), frame), "encode the movie");
    const auto packet = Own(av_packet_alloc());
    for (;;) {
        const int result = avcodec_receive_packet(track.encoder.get(), packet.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
        Check(result, "encode the movie");
        packet->stream_index = track.streamIndex;
        packet->duration = std::max<std::int64_t>(packet->duration, 1);  // or the last picture would be cut off
        // Writing the header may have given the stream another time base than the encoder's. With
        // 1/30 and 1/15360, timestamp 45 becomes 23040.
        av_packet_rescale_ts(packet.get(), track.encoder->time_base, file->streams[track.streamIndex]->time_base);
        // This takes over the packet's data and leaves it blank, so the same packet can be filled
        // again in the next round.
        Check(av_interleaved_write_frame(file.get(), packet.get()), "write the movie");
    }
}

}  // namespace Engine
