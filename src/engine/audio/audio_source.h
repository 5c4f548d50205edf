#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace Engine {

class Voice;

/// Plays clips. It sounds only while it is enabled on an active object; changed fields are heard from the frame's end.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    /// Without one it goes straight to the output.
    std::shared_ptr<AudioMixerGroup> outputGroup;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;

    /// How much the distance to the `AudioListener` counts, from 0 to 1.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    /// The volume from `minDistance` (at 0) to `maxDistance` (at 1).
    AnimationCurve rolloff = AnimationCurve::Linear(0, 1, 1, 0);

    /// These start `clip` anew. It counts as playing during the delay.
    void Play() { Start(0, 0); }
    void PlayDelayed(float seconds) { Start(0, seconds); }
    void PlayFrom(float seconds) { Start(seconds, 0); }
    /// Plays another clip once, on top of whatever is playing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1);

    void Stop();
    void Pause() { SetPaused(true); }
    void UnPause() { SetPaused(false); }
    /// False while paused.
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    friend class AudioOutput;

    struct Playback {
        std::shared_ptr<Voice> voice;
        float volumeScale = 1;
        bool isOneShot = false;
    };

    void Start(float startSeconds, float delaySeconds);
    void Add(Playback playback);
    void SetPaused(bool paused);
    /// False when none is left.
    bool SteerVoices();
    float DistanceGain() const;

    std::vector<Playback> playbacks;
};

/// The ear that positional sources are heard from. Without one it is at the world's origin.
class AudioListener final : public Component {
public:
    static Vec3 Position();

protected:
    void OnEnable() override;
};

}  // namespace Engine
