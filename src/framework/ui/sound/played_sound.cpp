/*
 * Runs one playback from its limit check to its end. PlaySound tests the limit, picks a clip and
 * hooks OnLateFrame to the manager; from then on that callback steps the fades, starts the next
 * round of a loop or stops the playback. Reset undoes what PlayClip set up, Clean also gives up
 * the place in the count, and Stop adds the completion callback. The counters and start times are
 * shared by the playbacks of an id, so a rise of a counter needs its matching fall.
 */
#include "framework/ui/sound/played_sound.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "framework/animation/delayed.h"
#include "framework/collections/collection_extensions.h"
#include "framework/ui/sound/sound_manager.h"

namespace Norvane {
namespace {

/// What the play limits go by, for each id.
struct PlayHistory {
    std::unordered_map<std::string, int> soundCounter;
    std::unordered_map<std::string, SoundManager::TimeData> soundStartTimes;
};

PlayHistory& History() { return RunLocal<PlayHistory>(); }

}  // namespace

void PlayedSound::Init(Ref<AudioSource> newSource) {
    source = std::move(newSource);
    menuMuted = false;
}

bool PlayedSound::PlaySound(std::shared_ptr<SoundListEntry> entry, float startDelayMin, float startDelayMax, bool loop,
                            float newLoopDelayMin, float newLoopDelayMax, float fadeInTime) {
    if (!entry) return false;
    // This comes before `sound` is replaced, because it lowers the counter under the old id.
    Clean();
    manager = SoundManager::Instance();
    if (!manager || !source) return false;
    sound = std::move(entry);
    currentClip = nullptr;
    looped = loop;
    loopDelayMin = newLoopDelayMin;
    loopDelayMax = newLoopDelayMax;

    const bool isWithinLimit = IsWithinLimit();
    if (!isWithinLimit && manager->limitationPolicy == SoundLimitationPolicy::SKIP_PLAYING) return false;
    countMuted = !isWithinLimit;

    PlayClip(GetNextClip(), fadeInTime, startDelayMin, startDelayMax);
    SetCounted(!countMuted && currentClip);
    // Written after the limit check, which would otherwise measure the time from this very start.
    History().soundStartTimes[sound->id] = manager->time;
    manager->onPaused.AddOnce(Bind(this, &PlayedSound::OnPaused));
    SoundManager::OnSoundStarted()(sound->id);
    return true;
}

void PlayedSound::Stop() {
    if (!isPlaying) return;
    // A completion listener may drop the last owner, so the object is pinned. Cleaning first means
    // that a listener calling Stop again finds nothing playing.
    const auto pin = Pin(this);
    Clean();
    onComplete(*this);
}

void PlayedSound::FadeOut(float time) {
    if (!isPlaying) return;
    fadeTime = std::max(0.0f, time);
    currentFadeInTime = 0;
    // Starts from the present volume, so a fade-out that interrupts a fade-in begins where that
    // one stands.
    fadeStartValue = source ? source->volume : 0;
    fadeEndValue = 0;
    fadeOut = true;
}

void PlayedSound::UpdateAudioVolume() {
    if (!source) return;
    if (countMuted || menuMuted) {
        source->volume = 0;
    } else if (fadeIn || fadeOut) {
        // Halfway through a fade from 0.8 to 0 the volume is 0.4. A fade time of 0 goes straight
        // to the end value instead of dividing by zero.
        source->volume = Lerp(fadeStartValue, fadeEndValue, fadeTime > 0 ? currentFadeInTime / fadeTime : 1);
    } else {
        source->volume = soundVolume;
    }
}

void PlayedSound::Clean() {
    Reset();
    SetCounted(false);
    if (manager) manager->onPaused -= Bind(this, &PlayedSound::OnPaused);
}

bool PlayedSound::IsWithinLimit() const {
    if (manager->limitationPolicy == SoundLimitationPolicy::NONE) return true;
    const float limit = sound->limitationConditionValue;
    switch (sound->limitationCondition) {
        case SoundLimitationCondition::PLAY_TIME: {
            const auto start = History().soundStartTimes.find(sound->id);
            if (limit == 0 || start == History().soundStartTimes.end()) return true;
            const auto clock = isPausable ? &SoundManager::TimeData::pausableRunTime : &SoundManager::TimeData::runTime;
            // With a limit of 0.5 and a last start at 10, a clock of 10.3 fails and 10.6 passes.
            return limit <= manager->time.*clock - start->second.*clock;
        }
        case SoundLimitationCondition::INSTANCE_COUNT:
            return static_cast<float>(History().soundCounter[sound->id]) < limit;
        default: return true;
    }
}

void PlayedSound::SetCounted(bool value) {
    // A repeated value leaves the counter alone, and cleaning before the first sound never reaches
    // the null `sound`.
    if (std::exchange(counted, value) != value) History().soundCounter[sound->id] += value ? 1 : -1;
}

std::shared_ptr<AudioClip> PlayedSound::GetNextClip() const {
    auto others = sound->sounds;
    // Leaves out the clip just played, so two clips alternate; a single clip empties the list and
    // is repeated.
    std::erase(others, currentClip);
    if (others.empty()) return currentClip;
    if (others.size() == 1) return others.front();
    return CollectionExtensions::GetRandom(others);
}

void PlayedSound::PlayClip(std::shared_ptr<AudioClip> clip, float fadeInTime, float delayMin, float delayMax) {
    // Drops the earlier frame callback and delayed start, so a looping playback is not hooked
    // twice.
    Reset();
    currentClip = std::move(clip);
    soundVolume = manager->soundMixer ? manager->soundMixer->GetVolume(currentClip) : SoundVolumeMixer::unlistedVolume;
    fadeTime = fadeInTime;
    currentFadeInTime = 0;
    fadeStartValue = 0;
    fadeEndValue = soundVolume;
    fadeOut = false;
    fadeIn = fadeInTime > 0;

    source->loop = false;
    source->clip = currentClip;
    UpdateAudioVolume();
    isPlaying = true;
    manager->onLateFrame += Bind(this, &PlayedSound::OnLateFrame);

    if (delayMax > 0) {
        delayedStart.SetAction(Delayed::Call(Random::Range(delayMin, delayMax), Bind(this, &PlayedSound::StartSource)));
    } else {
        StartSource();
    }
}

void PlayedSound::StartSource() {
    delayedStart.Cleanup();
    if (source) source->Play();
}

void PlayedSound::Reset() {
    if (source) source->Stop();
    if (manager) manager->onLateFrame -= Bind(this, &PlayedSound::OnLateFrame);
    delayedStart.CancelAction();
    isPaused = false;
    isPlaying = false;
}

void PlayedSound::OnLateFrame() {
    if (!isPlaying) return;
    // An entry without clips ends here, at the first late frame after its start.
    if (!currentClip || !source) return Stop();
    if (countMuted && IsWithinLimit()) {
        countMuted = false;
        SetCounted(true);
        UpdateAudioVolume();
    }
    // The source is silent until the delay is over, and the check below would take that for the
    // end.
    if (delayedStart.IsSet()) return;

    if (fadeIn || fadeOut) StepFade();
    if (isPaused) return;
    if (fadeOut) {
        if (currentFadeInTime >= fadeTime) Stop();
        return;
    }
    if (source->IsPlaying()) return;

    if (looped) {
        PlayClip(GetNextClip(), 0, loopDelayMin, loopDelayMax);
    } else {
        Stop();
    }
}

void PlayedSound::StepFade() {
    currentFadeInTime += Time::DeltaTime();
    UpdateAudioVolume();
    if (currentFadeInTime >= fadeTime) fadeIn = false;
}

void PlayedSound::OnPaused(bool paused) {
    if (!isPausable || !isPlaying || !source || paused == isPaused) return;
    isPaused = paused;
    if (delayedStart.IsActive()) delayedStart.Action()->pause = paused;
    if (paused) {
        source->Pause();
    } else {
        source->UnPause();
    }
}

}  // namespace Norvane
