#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "framework/animation/action_holder.h"
#include "framework/ui/sound/sound_list.h"

namespace Norvane {

class SoundManager;

/// One playback of a sound on one audio source: its delays, loops, fades and play limit.
class PlayedSound final : public Object {
public:
    explicit PlayedSound(Ref<AudioSource> source) { Init(std::move(source)); }
    void Init(Ref<AudioSource> newSource);

    /// Raised once when it has ended by itself or been stopped.
    CallbackList<PlayedSound&> onComplete;
    bool isPausable = false;
    /// Set by its emitter while the manager is paused.
    bool menuMuted = false;

    /// False when there is no entry or its play limit refuses.
    bool PlaySound(std::shared_ptr<SoundListEntry> entry, float startDelayMin, float startDelayMax, bool loop,
                   float loopDelayMin, float loopDelayMax, float fadeInTime);
    /// Does nothing once it has ended.
    void Stop();
    /// Fades to silence, and then stops.
    void FadeOut(float time);
    void UpdateAudioVolume();
    /// Ends it without `onComplete`.
    void Clean();

    /// Also while it waits for a delayed start, and while it is paused.
    bool IsPlaying() const { return isPlaying; }
    const std::shared_ptr<SoundListEntry>& Sound() const { return sound; }
    const std::shared_ptr<AudioClip>& CurrentClip() const { return currentClip; }
    /// In seconds; 0 when nothing could be started.
    float ClipLength() const { return currentClip ? currentClip->Length() : 0; }
    /// Empty once the source has gone back to its pool.
    const Ref<AudioSource>& Source() const { return source; }

private:
    bool IsWithinLimit() const;
    void SetCounted(bool value);
    std::shared_ptr<AudioClip> GetNextClip() const;
    void PlayClip(std::shared_ptr<AudioClip> clip, float fadeInTime, float delayMin, float delayMax);
    void StartSource();
    void Reset();
    void OnLateFrame();
    void StepFade();
    void OnPaused(bool paused);

    Ref<SoundManager> manager;
    Ref<AudioSource> source;
    std::shared_ptr<SoundListEntry> sound;
    std::shared_ptr<AudioClip> currentClip;
    ActionHolder delayedStart;
    float loopDelayMin = 0;
    float loopDelayMax = 0;
    float soundVolume = 0;
    float fadeTime = 0;
    float currentFadeInTime = 0;
    float fadeStartValue = 0;
    float fadeEndValue = 0;
    bool looped = false;
    bool fadeIn = false;
    bool fadeOut = false;
    bool isPlaying = false;
    bool isPaused = false;
    bool countMuted = false;  // silent until its play limit is met
    bool counted = false;     // among the sounding playbacks of its id
};

}  // namespace Norvane
