/*
 * Keeps the voices of one component and passes its volume, pitch and loop on to them. `Add` gives
 * each voice both to `playbacks` and to the output, which mixes it and calls `SteerVoices` until
 * that returns false. Those calls also remove finished playbacks.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_output.h"
#include "engine/audio/voice.h"
#include "engine/base/run_local.h"

namespace Engine {

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (shot && IsActiveAndEnabled()) Add({std::make_shared<Voice>(*shot, 0, 0), volumeScale, true});
}

void AudioSource::Stop() {
    for (const Playback& playback : std::exchange(playbacks, {})) playback.voice->Stop();
}

bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(playbacks, [](const Playback& playback) {
        // Finished voices stay in the list until the next `SteerVoices`, so a filled list alone
        // does not mean sound.
        return !playback.voice->IsFinished() && !playback.voice->IsPaused();
    });
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::Start(float startSeconds, float delaySeconds) {
    for (const Playback& playback : playbacks) {
        // One-shots play on. The previous run of the clip ends even when nothing new can start
        // below.
        if (!playback.isOneShot) playback.voice->Stop();
    }
    if (clip && IsActiveAndEnabled()) Add({std::make_shared<Voice>(*clip, startSeconds, delaySeconds)});
}

void AudioSource::Add(Playback playback) {
    AudioOutput::Current().Start(this, playback.voice);
    playbacks.push_back(std::move(playback));
}

void AudioSource::SetPaused(bool paused) {
    for (const Playback& playback : playbacks) playback.voice->SetPaused(paused);
}

bool AudioSource::SteerVoices() {
    std::erase_if(playbacks, [](const Playback& playback) { return playback.voice->IsFinished(); });
    // A volume of 0.5 through a group at -20 dB gives 0.05, and a one-shot scaled by 0.5 then
    // plays at 0.025.
    const float gain = Clamp01(volume) * (outputGroup ? outputGroup->Gain() : 1) * DistanceGain();
    for (const Playback& playback : playbacks) {
        playback.voice->Steer(gain * playback.volumeScale, pitch, loop && !playback.isOneShot);
    }
    return !playbacks.empty();
}

float AudioSource::DistanceGain() const {
    if (spatialBlend <= 0) return 1;
    const float distance = glm::distance(Owner()->Position(), AudioListener::Position());
    // With the default distances and rolloff, 250.5 units is halfway and evaluates to 0.5. A
    // `spatialBlend` of 0.5 softens that to 0.75.
    return Lerp(1.0f, rolloff.Evaluate(InverseLerp(minDistance, maxDistance, distance)), spatialBlend);
}

Vec3 AudioListener::Position() {
    const auto& listener = RunLocal<Ref<AudioListener>>();
    return listener && listener->IsActiveAndEnabled() ? listener->Owner()->Position() : Vec3();
}

// The listener enabled last takes over.
void AudioListener::OnEnable() { RunLocal<Ref<AudioListener>>() = this; }

}  // namespace Engine
