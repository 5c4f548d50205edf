#include "engine/audio/voice.h"

#include "engine/base/numeric.h"

namespace Engine {
namespace {

constexpr float fullScale = 32768;
constexpr float maxPitch = 8;

}  // namespace

Voice::Voice(const AudioClip& clip, double startSeconds, double delaySeconds)
    : samples(clip.Samples()),
      position(std::max(0.0, startSeconds) * audioSampleRate),
      finished(samples->size() < audioChannels),
      delayFrames(SaturateTo<std::size_t>(delaySeconds * audioSampleRate)) {}

void Voice::Steer(float newGain, float newPitch, bool newLoop) {
    gain = std::isfinite(newGain) ? newGain : 0;
    pitch = newPitch > 0 ? std::min(newPitch, maxPitch) : 0;
    loop = newLoop;
    steered = true;
}

void Voice::MixInto(std::span<float> output) {
    if (!steered || paused || finished) return;
    const std::size_t waited = std::min(delayFrames, output.size() / audioChannels);
    delayFrames -= waited;
    output = output.subspan(waited * audioChannels);
    if (output.empty()) return;

    // The gain slides to its new value, because a step would click.
    const float targetGain = gain;
    float level = lastGain.value_or(targetGain);
    const std::size_t outputFrames = output.size() / audioChannels;
    const float slope = (targetGain - level) / static_cast<float>(outputFrames);
    lastGain = targetGain;

    const AudioSamples& clip = *samples;
    const std::size_t frames = clip.size() / audioChannels;
    const auto end = static_cast<double>(frames);
    const bool loops = loop;
    const double step = pitch;
    double at = position;
    for (std::size_t i = 0; i < output.size(); i += audioChannels) {
        if (at >= end && !loops) break;
        if (at >= end) at = std::fmod(at, end);
        const auto before = static_cast<std::size_t>(at);
        const std::size_t after = before + 1 < frames ? before + 1 : loops ? 0 : before;
        const auto blend = static_cast<float>(at - static_cast<double>(before));
        for (std::size_t side = 0; side < audioChannels; ++side) {
            const auto sample =
                LerpUnclamped<float>(clip[before * audioChannels + side], clip[after * audioChannels + side], blend);
            output[i + side] += sample * level / fullScale;
        }
        at += step;
        level += slope;
    }
    position = at;
    if (at >= end && !loops) finished = true;
}

}  // namespace Engine
