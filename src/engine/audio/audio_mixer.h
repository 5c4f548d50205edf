#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A volume control that sources are routed through. It feeds its parent, or the output when it has none.
struct AudioMixerGroup {
    /// At this level and below a group is silent.
    static constexpr float silence = -70;  // decibels

    /// The factor of this group and all above it.
    float Gain() const;

    std::string volumeParameter;
    float volume = 0;  // decibels
    std::shared_ptr<const AudioMixerGroup> parent;
};

/// A tree of groups whose volumes are read and written by name.
class AudioMixer {
public:
    /// The run's mixer: "soundVolume" and "musicVolume" below "masterVolume", all at 0 dB.
    static std::shared_ptr<AudioMixer> Main();

    std::shared_ptr<AudioMixerGroup> AddGroup(std::string volumeParameter,
                                              std::shared_ptr<const AudioMixerGroup> parent = {});
    /// Null for an unknown name.
    std::shared_ptr<AudioMixerGroup> Group(std::string_view volumeParameter) const;

    std::optional<float> GetFloat(std::string_view parameter) const;
    /// False for an unknown name.
    bool SetFloat(std::string_view parameter, float decibels);

private:
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;
};

}  // namespace Engine
