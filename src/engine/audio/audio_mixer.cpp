/*
 * Keeps named volumes in decibels and multiplies them into one factor along the chain of parents.
 * Groups are shared, so a source that holds one hears a `SetFloat` the next time it asks for
 * `Gain`.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

#include "engine/base/run_local.h"

namespace Engine {
namespace {

struct MainMixer {
    MainMixer() {
        const auto master = mixer->AddGroup("masterVolume");
        mixer->AddGroup("soundVolume", master);
        mixer->AddGroup("musicVolume", master);
    }

    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
};

}  // namespace

float AudioMixerGroup::Gain() const {
    // Every 20 dB is a factor of ten: -20 gives 0.1, and below a parent at -20 the result is 0.01.
    // From `silence` down it is exactly 0.
    const float own = volume > silence ? std::pow(10.0f, volume / 20) : 0;
    return parent ? own * parent->Gain() : own;
}

std::shared_ptr<AudioMixer> AudioMixer::Main() { return RunLocal<MainMixer>().mixer; }

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string volumeParameter,
                                                      std::shared_ptr<const AudioMixerGroup> parent) {
    return groups.emplace_back(std::make_shared<AudioMixerGroup>(
        AudioMixerGroup{.volumeParameter = std::move(volumeParameter), .parent = std::move(parent)}));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Group(std::string_view volumeParameter) const {
    // When a name was added twice, the earlier group is found.
    for (const auto& group : groups) {
        if (group->volumeParameter == volumeParameter) return group;
    }
    return nullptr;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const auto group = Group(parameter);
    return group ? std::optional(group->volume) : std::nullopt;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto group = Group(parameter);
    if (group) group->volume = decibels;
    return group != nullptr;
}

}  // namespace Engine
