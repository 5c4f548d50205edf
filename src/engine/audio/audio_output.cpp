/*
 * Mixes all voices into blocks of stereo floats, in the speakers' callback or, without a device,
 * at the start of a frame. Sources set the gain and pitch of their voices at each draw and frame
 * start; finished voices are dropped at frame start. `soundingSources` stays outside the lock,
 * while `voices`, `tapped` and `isTapped` are shared with the mixing thread.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio.h"
#include "engine/audio/voice.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/base/time.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

constexpr float longestMix = 10;  // seconds; a frame after a suspend may claim hours

}  // namespace

AudioOutput& AudioOutput::Current() { return RunLocal<AudioOutput>(); }

AudioOutput::AudioOutput() {
    World::Current().onFrameBegin += Bind(this, &AudioOutput::OnFrameBegin);
    World::Current().onDraw += Bind(this, &AudioOutput::SteerVoices);
}

// This body runs before the members are destroyed, so the device closes while the mutex and voices
// its callback uses still exist.
AudioOutput::~AudioOutput() { SdlAudio::Close(speakers); }

bool AudioOutput::OpenSpeakers() {
    if (HasSpeakers()) return true;
    const auto fill = [](void* output, Uint8* buffer, int bytes) {
        const std::span block(reinterpret_cast<float*>(buffer), static_cast<std::size_t>(bytes) / sizeof(float));
        static_cast<AudioOutput*>(output)->Mix(block);
    };
    speakers = SdlAudio::Open(SdlAudio::Direction::Playback, fill, this);
    if (!HasSpeakers()) Log::Info("Playing without sound: {0}", SDL_GetError());
    return HasSpeakers();
}

void AudioOutput::Start(const Ref<AudioSource>& source, std::shared_ptr<Voice> voice) {
    if (std::ranges::find(soundingSources, source) == soundingSources.end()) soundingSources.push_back(source);
    const std::scoped_lock lock(mutex);
    voices.push_back(std::move(voice));
}

void AudioOutput::SteerVoices() {
    // A source with no voices left drops out here, and `Start` enters it again.
    std::erase_if(soundingSources, [](const Ref<AudioSource>& source) { return !source || !source->SteerVoices(); });
}

void AudioOutput::OnFrameBegin() {
    SteerVoices();
    {
        const std::scoped_lock lock(mutex);
        // Copied under the lock so that `Mix`, which may run on the speakers' thread, need not
        // touch `onMixed` itself.
        isTapped = static_cast<bool>(onMixed);
        std::erase_if(voices, [](const auto& voice) { return voice->IsFinished(); });
    }
    if (!HasSpeakers() && (isTapped || !voices.empty())) {
        // A frame of 1/144 s is worth 306.25 sample frames: 306 are mixed and 0.25 is carried, so
        // every fourth frame mixes 307.
        frameDebt += static_cast<double>(std::min(Time::UnscaledDeltaTime(), longestMix)) * audioSampleRate;
        const auto frames = static_cast<std::size_t>(frameDebt);
        frameDebt -= static_cast<double>(frames);
        std::vector<float> block(frames * audioChannels);
        Mix(block);
    }

    std::unique_lock lock(mutex);
    const std::vector<float> heard = std::exchange(tapped, {});
    // Released before the handlers run, because one that starts a sound takes the same mutex in
    // `Start`.
    lock.unlock();
    if (!heard.empty()) onMixed(heard);
}

void AudioOutput::Mix(std::span<float> output) {
    std::ranges::fill(output, 0.0f);
    const std::scoped_lock lock(mutex);
    for (const auto& voice : voices) voice->MixInto(output);
    // Clamped only after the sum, so loud voices can still cancel each other out.
    for (float& sample : output) sample = Clamp(sample, -1, 1);
    if (isTapped) tapped.insert(tapped.end(), output.begin(), output.end());
}

}  // namespace Engine
