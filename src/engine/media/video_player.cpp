/*
 * Runs a playback clock and shows the picture that a `VideoStream` decodes for its time. `Update`
 * moves the clock, polls the stream with it and puts what arrives into one texture; the clock
 * stands still until the first picture has created that texture. The sound is decoded as a whole
 * in a background job of its own, and joins at the clock's position once it is there.
 */
#include "engine/media/video_player.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/media_reader.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/media/video_stream.h"
#include "engine/scene/main_thread.h"
#include "engine/ui/raw_image.h"

namespace Engine {

void VideoPlayer::Open(const std::filesystem::path& path, bool autoPlay) {
    Close();
    stream = std::make_shared<VideoStream>(path, maxSize);
    wantsToPlay = autoPlay;
    if (audioSource) LoadSound(path);
}

void VideoPlayer::Close() {
    if (!stream) return;
    Stop();
    // The display is cleared only if it still shows this video, not a texture that was set since.
    if (display && display->texture == picture) display->texture = nullptr;
    stream = nullptr;
    picture = nullptr;
    sound = nullptr;
    onEvent(VideoEvent::Closing);
}

void VideoPlayer::Play() {
    wantsToPlay = IsOpen();
    if (position >= Duration()) position = 0;
}

void VideoPlayer::Pause() {
    wantsToPlay = false;
    hasStarted = false;
    StopSound();
}

void VideoPlayer::Stop() {
    Pause();
    position = 0;
}

double VideoPlayer::Duration() const { return stream ? stream->Duration() : 0; }

void VideoPlayer::Update() {
    if (IsPlaying()) Advance();
    // A handler of the events sent by `Advance` may have closed the video.
    if (!stream) return;

    auto frame = stream->Poll(position);
    if (!stream->Failure().empty()) {
        Log::Error("The video cannot be played: {0}", stream->Failure());
        Close();
        onEvent(VideoEvent::Error);
    } else if (frame && picture) {
        // The texture object stays the same from picture to picture, so whoever holds it sees the
        // new one.
        picture->SetPixels(frame->width, frame->height, std::move(frame->rgba));
    } else if (frame) {
        picture = std::make_shared<Texture>(frame->width, frame->height, std::move(frame->rgba));
        picture->mipmaps = false;
        if (display) display->texture = picture;
        onEvent(VideoEvent::ReadyToPlay);
    }
}

void VideoPlayer::LoadSound(const std::filesystem::path& path) {
    const auto loaded = std::make_shared<AudioSamples>();
    const auto decode = [path, loaded] {
        try {
            MediaReader reader(path, videoFormats, AVMEDIA_TYPE_AUDIO);
            *loaded = ReadAllSamples(reader);
        } catch (const Error&) {
            // A video may well be silent, and a broken file is reported for its picture.
        }
    };
    // The weak pointer expires once the stream is closed or replaced, so sound that arrives late
    // is not given to another video.
    MainThread::RunInBackground(decode, [self = Ref(this), loadedFor = std::weak_ptr(stream), loaded] {
        if (self && !loadedFor.expired()) self->sound = std::make_shared<AudioClip>("Video", std::move(*loaded));
    });
}

void VideoPlayer::Advance() {
    position += Time::UnscaledDeltaTime();
    if (position >= Duration() && !loop) {
        position = Duration();
        Pause();
        return onEvent(VideoEvent::FinishedPlaying);
    }
    if (position >= Duration()) {
        position = 0;
        // This clears `isSounding`, so the block below starts the sound again from 0.
        StopSound();
    }
    // The flag is exchanged only when clip and source both exist. Sound that loads 2 seconds into
    // the video therefore starts at 2 seconds.
    if (sound && audioSource && !std::exchange(isSounding, true)) {
        audioSource->clip = sound;
        audioSource->PlayFrom(static_cast<float>(position));
    }
    // Looping leaves the flag set; only `Pause`, and `Stop` through it, let `Started` be sent
    // again.
    if (!std::exchange(hasStarted, true)) onEvent(VideoEvent::Started);
}

void VideoPlayer::StopSound() {
    if (std::exchange(isSounding, false) && audioSource) audioSource->Stop();
}

}  // namespace Engine
