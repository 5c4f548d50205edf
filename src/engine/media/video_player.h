#pragma once

#include <filesystem>
#include <memory>

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"

namespace Engine {

class AudioClip;
class AudioSource;
class RawImage;
class Texture;
class VideoStream;

enum class VideoEvent { ReadyToPlay, Started, FinishedPlaying, Closing, Error };
ENGINE_ENUM_NAMES(VideoEvent, ReadyToPlay, Started, FinishedPlaying, Closing, Error)

/// Plays a video file into a texture, decoding in the background. It stands still while it is disabled.
class VideoPlayer final : public Component {
public:
    /// Gets the picture while there is one.
    Ref<RawImage> display;
    /// With one, the video's sound is heard.
    Ref<AudioSource> audioSource;
    bool loop = true;
    /// Larger pictures are scaled down to this many pixels on their longer side.
    int maxSize = 1280;
    CallbackList<VideoEvent> onEvent;

    /// `ReadyToPlay` follows with the first picture, or else `Error`, which closes it again.
    void Open(const std::filesystem::path& path, bool autoPlay = true);
    void Close();
    /// Before it is ready, it starts as soon as it is.
    void Play();
    void Pause();
    /// Pauses and goes back to the start.
    void Stop();

    bool IsOpen() const { return stream != nullptr; }
    bool IsPlaying() const { return wantsToPlay && picture; }
    /// In seconds; 0 until it is ready.
    double Duration() const;
    double Position() const { return position; }
    const std::shared_ptr<Texture>& Picture() const { return picture; }

protected:
    void Update() override;
    void OnDisable() override { StopSound(); }

private:
    void LoadSound(const std::filesystem::path& path);
    void Advance();
    void StopSound();

    std::shared_ptr<VideoStream> stream;
    std::shared_ptr<Texture> picture;
    std::shared_ptr<AudioClip> sound;
    double position = 0;
    bool wantsToPlay = false;
    bool hasStarted = false;
    bool isSounding = false;
};

}  // namespace Engine
