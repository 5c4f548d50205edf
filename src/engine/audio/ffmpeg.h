#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string_view>

/// Ownership and errors of FFmpeg's objects, for the engine's own source files.
namespace Engine::FFmpeg {

struct Free {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
    void operator()(AVFormatContext* format) const;
    void operator()(AVIOContext* stream) const;
};

template <class T>
using Owned = std::unique_ptr<T, Free>;

/// Failures arrive as exceptions, so the library's own console output is only noise.
void Silence();

/// Throws the format error for a negative result, and returns any other.
int Check(int result, std::string_view attempt);

template <class T>
Owned<T> Own(T* allocated) {
    Check(allocated ? 0 : AVERROR(ENOMEM), "allocate a codec object");
    return Owned<T>(allocated);
}

}  // namespace Engine::FFmpeg
