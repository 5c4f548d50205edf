#pragma once

#include <memory>
#include <string>

#include "framework/core/component_singleton.h"
#include "framework/ui/sound/sfx_utils.h"
#include "framework/ui/sound/sound_channels.h"

namespace Norvane {

/// What becomes of a playback whose play limit is not met.
enum class SoundLimitationPolicy { NONE = 0, SKIP_PLAYING = 1, PLAY_MUTED = 2 };

/// Plays every sound and piece of music by its id, and holds the volumes.
class SoundManager final : public ComponentSingleton<SoundManager> {
public:
    /// Seconds since the manager started; the second clock stands still while it is paused.
    struct TimeData {
        float runTime = 0;
        float pausableRunTime = 0;
    };

    float volumeMinLevel = -70;  // decibels
    float volumeMaxLevel = 2;
    std::shared_ptr<AudioMixer> masterMixer = AudioMixer::Main();
    std::shared_ptr<AudioMixerGroup> soundGroup = masterMixer->Group("soundVolume");
    std::shared_ptr<AudioMixerGroup> musicGroup = masterMixer->Group("musicVolume");
    /// May be replaced at any time; running playbacks keep their entries.
    std::shared_ptr<SoundList> soundList;
    std::shared_ptr<SoundVolumeMixer> soundMixer;
    SoundLimitationPolicy limitationPolicy = SoundLimitationPolicy::NONE;
    bool workOnSoundListCopy = false;
    TimeData time;

    CallbackList<> onLateFrame;
    CallbackList<bool> onPaused;
    /// With the new level in decibels.
    CallbackList<float> onMasterVolumeChanged;
    CallbackList<float> onSoundVolumeChanged;
    CallbackList<float> onMusicVolumeChanged;
    /// Told the id of every playback that starts. It can be listened to before there is a manager.
    static CallbackList<const std::string&>& OnSoundStarted();

    /// Never null: when nothing could start, the handle is simply not playing.
    std::shared_ptr<PlayedSound> PlaySound(const std::string& soundId, bool loop = false, bool isPausable = false,
                                           float startDelayMin = 0, float startDelayMax = 0, float loopDelayMin = 0,
                                           float loopDelayMax = 0, float fadeInTime = 0);
    template <NamedEnum T, class... Options>
    std::shared_ptr<PlayedSound> PlaySound(T soundId, Options... options) {
        return PlaySound(SFXUtils::EnumToString(soundId), options...);
    }

    /// Fades it in while the previous music fades out.
    void PLayMusic(const std::string& musicId, bool skipIfSame = true);
    template <NamedEnum T>
    void PlayMusic(T musicId, bool skipIfSame = true) {
        PLayMusic(SFXUtils::EnumToString(musicId), skipIfSame);
    }
    void StopMusic(float fade) { musicChannel.StopMusic(fade); }

    /// Pauses or resumes the playbacks that are pausable.
    void Pause(bool value);
    bool IsPaused() const { return isPaused; }

    /// In decibels.
    float MasterVolume() const { return masterVolume; }
    float SoundVolume() const { return soundVolume; }
    float MusicVolume() const { return musicVolume; }
    void SetMasterVolume(float decibels);
    void SetSoundVolume(float decibels);
    void SetMusicVolume(float decibels);

    /// From 0 to 1, on a scale that suits a slider.
    float MasterVolumeNormalized() const { return Normalize(masterVolume); }
    float SoundVolumeNormalized() const { return Normalize(soundVolume); }
    float MusicVolumeNormalized() const { return Normalize(musicVolume); }
    void SetMasterVolumeNormalized(float value) { SetMasterVolume(ToDecibels(value)); }
    void SetSoundVolumeNormalized(float value) { SetSoundVolume(ToDecibels(value)); }
    void SetMusicVolumeNormalized(float value) { SetMusicVolume(ToDecibels(value)); }
    float LogBase() const;

protected:
    void Init() override;
    void LateUpdate() override;

private:
    float Normalize(float decibels) const;
    float ToDecibels(float normalized) const;

    std::shared_ptr<ComponentPool<AudioSource>> audioSourcePool = std::make_shared<ComponentPool<AudioSource>>();
    SoundChannel soundChannel;
    MusicChannel musicChannel;
    float masterVolume = 0;
    float soundVolume = 0;
    float musicVolume = 0;
    bool isPaused = false;
};

}  // namespace Norvane
