#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <span>

#include "engine/audio/audio_clip.h"

namespace Engine {

/// One playing of a clip. The main thread steers it while the speakers' thread may be mixing it.
class Voice {
public:
    Voice(const AudioClip& clip, double startSeconds, double delaySeconds);

    /// It waits for the first call, so that it never starts at a volume that its source was about to change.
    void Steer(float newGain, float newPitch, bool newLoop);
    void SetPaused(bool value) { paused = value; }
    void Stop() { finished = true; }

    bool IsPaused() const { return paused; }
    bool IsFinished() const { return finished; }
    /// Seconds into the clip.
    double Time() const { return position / audioSampleRate; }

    /// Adds the next stretch of the clip to `output`.
    void MixInto(std::span<float> output);

private:
    std::shared_ptr<const AudioSamples> samples;
    std::atomic<double> position;  // frames
    std::atomic<float> gain = 0;
    std::atomic<float> pitch = 1;
    std::atomic<bool> loop = false;
    std::atomic<bool> steered = false;
    std::atomic<bool> paused = false;
    std::atomic<bool> finished = false;

    // Only the mixing thread touches these.
    std::size_t delayFrames;
    std::optional<float> lastGain;
};

}  // namespace Engine
