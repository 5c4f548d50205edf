/*
 * Frees the FFmpeg objects that need more than one call, and turns negative result codes into
 * exceptions.
 */
#include "engine/audio/ffmpeg.h"

#include <array>
#include <mutex>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace Engine::FFmpeg {

void Free::operator()(AVFormatContext* format) const {
    // An opened input has `iformat`. Any other context closes its own stream first, as freeing the
    // context would not.
    if (format->iformat) return avformat_close_input(&format);
    avio_closep(&format->pb);
    avformat_free_context(format);
}

void Free::operator()(AVIOContext* stream) const {
    // The context does not free its buffer, and FFmpeg may have replaced the one it was given.
    av_freep(&stream->buffer);
    avio_context_free(&stream);
}

void Silence() {
    static std::once_flag once;
    std::call_once(once, av_log_set_level, AV_LOG_QUIET);
}

int Check(int result, std::string_view attempt) {
    if (result >= 0) return result;
    std::array<char, AV_ERROR_MAX_STRING_SIZE> reason = {};
    av_strerror(result, reason.data(), reason.size());
    throw Error(ErrorKind::Format, Format("Cannot {0}: {1}", attempt, reason.data()));
}

}  // namespace Engine::FFmpeg
