#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/collections/component_pool.h"
#include "framework/ui/sound/played_sound.h"

namespace Norvane {

/// Plays any number of sounds at once, each on a source from a pool.
class SoundChannel final : public Object {
public:
    void Init(std::shared_ptr<ComponentPool<AudioSource>> pool, std::shared_ptr<AudioMixerGroup> group);

    std::shared_ptr<PlayedSound> PlaySound(std::shared_ptr<SoundListEntry> sound, bool loop, bool isPausable,
                                           float startDelayMin, float startDelayMax, float loopDelayMin,
                                           float loopDelayMax, float fadeInTime);
    /// Takes the handle's source back.
    void OnSoundComplete(PlayedSound& played);

private:
    std::shared_ptr<ComponentPool<AudioSource>> audioSourcePool;
    std::shared_ptr<AudioMixerGroup> soundGroup;
    std::vector<std::shared_ptr<PlayedSound>> playing;
};

/// Plays one looping piece of music at a time, on two sources so that one can fade out under the next.
class MusicChannel {
public:
    void Init(const Ref<AudioSource>& source1, const Ref<AudioSource>& source2,
              const std::shared_ptr<AudioMixerGroup>& group);

    void PlayMusic(std::shared_ptr<SoundListEntry> music, bool skipIfSame, float fadeInTime, float fadeOutTime);
    /// At once when `fade` is 0.
    void StopMusic(float fade);

private:
    std::shared_ptr<PlayedSound> HandleForNextMusic() const;

    std::array<std::shared_ptr<PlayedSound>, 2> handles;
    std::shared_ptr<PlayedSound> currentMusic;
    std::shared_ptr<PlayedSound> oldMusic;  // the one that began to fade out last
};

}  // namespace Norvane
