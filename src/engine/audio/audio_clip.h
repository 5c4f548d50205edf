#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/object.h"

namespace Engine {

/// All sound inside the engine is interleaved stereo at this rate. A frame is one sample of each channel.
inline constexpr int audioSampleRate = 44100;
inline constexpr int audioChannels = 2;

using AudioSamples = std::vector<std::int16_t>;

/// A sound in memory.
class AudioClip final : public Object {
public:
    /// These decode MP3 or WAV at once, on any thread, and throw the format or I/O error. A file's clip is named
    /// after it, without the extension.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> FromBytes(ByteView bytes, std::string name = {});
    /// Decodes the file when it is first needed; one that cannot be read then logs an error and is empty.
    static std::shared_ptr<AudioClip> Deferred(const std::filesystem::path& path);

    AudioClip(std::string name, AudioSamples samples);

    const std::string& Name() const { return name; }
    std::string ToString() const override { return name; }
    /// In seconds.
    float Length() const;
    int FrameCount() const;
    const std::shared_ptr<const AudioSamples>& Samples() const;

private:
    std::string name;
    std::filesystem::path deferredFile;
    mutable std::shared_ptr<const AudioSamples> samples;
};

}  // namespace Engine
