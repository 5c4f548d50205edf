/*
 * Turns encoded sound into shared, immutable sample buffers. Loading at once ends in `FromBytes`,
 * and a deferred clip takes the same path on the first call to `Samples`. Length and frame count
 * go through `Samples` too, so asking for either already decodes a deferred file.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/media_reader.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path) {
    return FromBytes(ReadFile(path), path.stem().string());
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(ByteView bytes, std::string name) {
    MediaReader reader(bytes, "mp3,wav", AVMEDIA_TYPE_AUDIO);
    return std::make_shared<AudioClip>(std::move(name), ReadAllSamples(reader));
}

std::shared_ptr<AudioClip> AudioClip::Deferred(const std::filesystem::path& path) {
    auto clip = std::make_shared<AudioClip>(path.stem().string(), AudioSamples());
    clip->deferredFile = path;
    // The constructor has just stored an empty buffer; null is what marks the clip as not yet
    // decoded.
    clip->samples = nullptr;
    return clip;
}

AudioClip::AudioClip(std::string name, AudioSamples samples)
    : name(std::move(name)), samples(std::make_shared<const AudioSamples>(std::move(samples))) {}

float AudioClip::Length() const { return static_cast<float>(FrameCount()) / audioSampleRate; }

int AudioClip::FrameCount() const { return static_cast<int>(Samples()->size() / audioChannels); }

const std::shared_ptr<const AudioSamples>& AudioClip::Samples() const {
    if (samples) return samples;
    try {
        samples = FromFile(deferredFile)->samples;
    } catch (const Error& error) {
        Log::Error("The sound {0} cannot be played: {1}", deferredFile.string(), error.Message());
        // An empty buffer rather than null, so that the failed file is not read and logged again
        // on each call.
        samples = std::make_shared<const AudioSamples>();
    }
    return samples;
}

}  // namespace Engine
