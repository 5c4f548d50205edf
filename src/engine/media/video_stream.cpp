/*
 * Decodes a video one background job at a time and hands its pictures to whoever polls. `Poll`
 * collects what the last job left, then starts another if the requested time calls for a new
 * picture. The `Decoder` changes hands through its `busy` flag instead of a lock, and reads one
 * picture ahead to know how long the current one stands.
 */
#include "engine/media/video_stream.h"

#include <atomic>
#include <utility>

#include "engine/audio/media_reader.h"
#include "engine/base/error.h"
#include "engine/base/numeric.h"
#include "engine/scene/main_thread.h"

namespace Engine {

/// Belongs to the background job while `busy` is set, and to the main thread otherwise.
class VideoStream::Decoder {
public:
    Decoder(std::filesystem::path path, int maxSize) : path(std::move(path)), maxSize(maxSize) {}

    // A job is needed at the start, when time has gone back, or when the next picture's time is
    // reached. If that is 0.04, a poll at 0.03 starts nothing.
    bool IsDue(double seconds) const { return !reader || seconds < shownTime || seconds >= upcomingTime; }

    // Passes over pictures that are already outdated and converts just the last one due. With
    // pictures every 0.04 seconds from 0, a first call for 0.1 takes those at 0, 0.04 and 0.08,
    // and leaves 0.12 upcoming.
    void DecodeUpTo(double seconds) {
        if (!reader || seconds < shownTime) Restart();
        FFmpeg::Owned<AVFrame> due = TakeUpcoming();
        while (upcoming && upcomingTime <= seconds) due = TakeUpcoming();
        shownTime = seconds;
        if (due) arrived = Convert(*due);
    }

    std::atomic<bool> busy = false;
    std::optional<VideoFrame> arrived;
    std::string failure;
    double duration = 0;

private:
    void Restart() {
        if (reader) {
            reader->Rewind();
        } else {
            reader.emplace(path, videoFormats, AVMEDIA_TYPE_VIDEO);
            duration = reader->Duration();
        }
        // Only loads the first picture; the returned one is dropped, being null or left from
        // before the rewind.
        TakeUpcoming();
        if (!upcoming) throw Error(ErrorKind::Format, "The file holds no picture.");
    }

    FFmpeg::Owned<AVFrame> TakeUpcoming() {
        const AVFrame* next = reader->NextFrame();
        // At the end of the file, infinity keeps `IsDue` false until time goes back.
        upcomingTime = next ? reader->TimeOf(*next) : std::numeric_limits<double>::infinity();
        return std::exchange(upcoming, next ? FFmpeg::Own(av_frame_clone(next)) : nullptr);
    }

    VideoFrame Convert(const AVFrame& frame) {
        // Never enlarges: with a `maxSize` of 1280, 1920 by 1080 becomes 1280 by 720, and 640 by
        // 480 stays.
        const double scale = std::min(1.0, static_cast<double>(maxSize) / std::max(frame.width, frame.height));
        VideoFrame picture = {std::max(1, RoundToInt(frame.width * scale)),
                              std::max(1, RoundToInt(frame.height * scale))};
        scaler = FFmpeg::Own(sws_getCachedContext(scaler.release(), frame.width, frame.height,
                                                  static_cast<AVPixelFormat>(frame.format), picture.width,
                                                  picture.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, {}, {}, {}));
        // The scaler writes past the end of a row, so it needs a padded picture of its own making.
        const auto padded = FFmpeg::Own(av_frame_alloc());
        FFmpeg::Check(sws_scale_frame(scaler.get(), padded.get(), &frame), "convert the picture");
        const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
        picture.rgba.resize(rowBytes * static_cast<std::size_t>(picture.height));
        for (int row = 0; row < picture.height; ++row) {
            // Rows in the padded picture lie `linesize` bytes apart, which may be more than
            // `rowBytes`, so they are copied one by one.
            std::copy_n(padded->data[0] + static_cast<std::ptrdiff_t>(row) * padded->linesize[0], rowBytes,
                        &picture.rgba[static_cast<std::size_t>(row) * rowBytes]);
        }
        return picture;
    }

    std::filesystem::path path;
    int maxSize;
    std::optional<MediaReader> reader;
    FFmpeg::Owned<SwsContext> scaler;
    FFmpeg::Owned<AVFrame> upcoming;
    double upcomingTime = 0;
    double shownTime = 0;
};

VideoStream::VideoStream(std::filesystem::path path, int maxSize)
    : decoder(std::make_shared<Decoder>(std::move(path), maxSize)) {}

std::optional<VideoFrame> VideoStream::Poll(double seconds) {
    if (decoder->busy) return std::nullopt;
    // Copies are kept here so that `Duration` and `Failure` can be read while the next job is
    // changing the decoder.
    duration = decoder->duration;
    failure = decoder->failure;
    auto arrived = std::exchange(decoder->arrived, std::nullopt);
    if (failure.empty() && decoder->IsDue(seconds)) {
        decoder->busy = true;
        // The captured pointer keeps the decoder alive if the stream is destroyed during the job.
        MainThread::RunInBackground([decoder = decoder, seconds] {
            try {
                decoder->DecodeUpTo(seconds);
            } catch (const std::exception& error) {
                decoder->failure = error.what();
            }
            // Cleared last, after success and failure alike: whoever then reads false also sees
            // the results written before it.
            decoder->busy = false;
        });
    }
    return arrived;
}

}  // namespace Engine
