/*
 * Turns sound and music ids into entries of the sound list and hands them to a sound channel and a
 * music channel, both fed from one pool of audio sources. `Init` must come first, since it readies
 * the pool, the channels and the list. Each late update then runs the `onLateFrame` callbacks and
 * moves the clocks on. Volumes are held in decibels, and the 0 to 1 values are worked out from
 * them.
 */
#include "framework/ui/sound/sound_manager.h"

#include "engine/base/log.h"
#include "engine/base/time.h"

namespace Norvane {
namespace {

constexpr int initialSources = 10;
constexpr float musicFadeInSeconds = 3;
constexpr float musicFadeOutSeconds = 1;
constexpr double scaleSteps = 100;  // the normalized scale is logarithmic from 1 to 1 plus this

struct StartListeners : CallbackList<const std::string&> {};

}  // namespace

CallbackList<const std::string&>& SoundManager::OnSoundStarted() { return RunLocal<StartListeners>(); }

void SoundManager::Init() {
    ComponentSingleton::Init();
    audioSourcePool->Init(Owner(), initialSources);
    // Music takes two sources, so that one piece can fade in while the other fades out.
    const auto firstMusicSource = audioSourcePool->Pop();
    musicChannel.Init(firstMusicSource, audioSourcePool->Pop(), musicGroup);
    soundChannel.Init(audioSourcePool, soundGroup);

    if (!soundList) {
        soundList = std::make_shared<SoundList>();
    } else if (workOnSoundListCopy) {
        // Patching the copy leaves the assigned list as it was.
        soundList = soundList->Copy();
    }
    // Unlike `Init`, an empty patch starts from an empty lookup, so a copy's ids are not taken for duplicates.
    soundList->PatchSoundList({});

    masterVolume = masterMixer->GetFloat("masterVolume").value_or(0);
    soundVolume = masterMixer->GetFloat("soundVolume").value_or(0);
    musicVolume = masterMixer->GetFloat("musicVolume").value_or(0);
    Owner()->KeepAcrossScenes();
}

void SoundManager::LateUpdate() {
    const CallbackList<> steps = onLateFrame;
    for (const auto& step : steps.Entries()) Guarded(step, "a sound");
    // The clocks move after the callbacks, so a callback reads the time as the previous frame left
    // it.
    time.runTime += Time::DeltaTime();
    if (!isPaused) time.pausableRunTime += Time::DeltaTime();
}

std::shared_ptr<PlayedSound> SoundManager::PlaySound(const std::string& soundId, bool loop, bool isPausable,
                                                     float startDelayMin, float startDelayMax, float loopDelayMin,
                                                     float loopDelayMax, float fadeInTime) {
    if (!soundList) return std::make_shared<PlayedSound>(nullptr);
    return soundChannel.PlaySound(soundList->GetSounds(soundId), loop, isPausable, startDelayMin, startDelayMax,
                                  loopDelayMin, loopDelayMax, fadeInTime);
}

void SoundManager::PLayMusic(const std::string& musicId, bool skipIfSame) {
    if (!soundList) return;
    musicChannel.PlayMusic(soundList->GetSounds(musicId), skipIfSame, musicFadeInSeconds, musicFadeOutSeconds);
}

void SoundManager::Pause(bool value) {
    // Set before the callbacks, so that one asking `IsPaused` gets the new state.
    isPaused = value;
    onPaused(value);
}

void SoundManager::SetMasterVolume(float decibels) {
    masterVolume = decibels;
    masterMixer->SetFloat("masterVolume", decibels);
    onMasterVolumeChanged(decibels);
}

void SoundManager::SetSoundVolume(float decibels) {
    soundVolume = decibels;
    masterMixer->SetFloat("soundVolume", decibels);
    onSoundVolumeChanged(decibels);
}

void SoundManager::SetMusicVolume(float decibels) {
    musicVolume = decibels;
    masterMixer->SetFloat("musicVolume", decibels);
    onMusicVolumeChanged(decibels);
}

// The base that gives 101 when raised to the whole decibel range: for -70 to 2 it is 101^(1/72),
// about 1.066.
float SoundManager::LogBase() const {
    return static_cast<float>(std::pow(scaleSteps + 1, 1.0 / (volumeMaxLevel - volumeMinLevel)));
}

// Inverse of `ToDecibels`. In the default range the middle, -34 dB, gives (101^0.5 - 1) / 100,
// about 0.09. Levels outside the range are not clamped.
float SoundManager::Normalize(float decibels) const {
    if (decibels == volumeMinLevel) return 0;
    if (decibels == volumeMaxLevel) return 1;
    return static_cast<float>((std::pow(LogBase(), decibels - volumeMinLevel) - 1) / scaleSteps);
}

float SoundManager::ToDecibels(float normalized) const {
    if (normalized == 1) return volumeMaxLevel;
    // For 0 the share is 0, which gives the minimum; 0.5 gives ln 51 / ln 101, about 0.85, or -8.7
    // dB in the default range.
    const double share = std::log(scaleSteps * normalized + 1) / std::log(scaleSteps + 1);
    return static_cast<float>(volumeMinLevel + (volumeMaxLevel - volumeMinLevel) * share);
}

}  // namespace Norvane
