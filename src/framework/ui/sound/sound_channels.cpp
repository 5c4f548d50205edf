/*
 * Plays sounds on pooled sources and music on two fixed ones. A SoundChannel wraps a popped source
 * in a new PlayedSound, and the completion callback gives the source back. A MusicChannel swaps
 * between its two handles, so the old music can fade out while the next fades in.
 */
#include "framework/ui/sound/sound_channels.h"

namespace Norvane {

void SoundChannel::Init(std::shared_ptr<ComponentPool<AudioSource>> pool, std::shared_ptr<AudioMixerGroup> group) {
    audioSourcePool = std::move(pool);
    soundGroup = std::move(group);
}

std::shared_ptr<PlayedSound> SoundChannel::PlaySound(std::shared_ptr<SoundListEntry> sound, bool loop, bool isPausable,
                                                     float startDelayMin, float startDelayMax, float loopDelayMin,
                                                     float loopDelayMax, float fadeInTime) {
    const auto source = audioSourcePool->Pop();
    source->outputGroup = soundGroup;
    auto played = std::make_shared<PlayedSound>(source);
    played->isPausable = isPausable;
    if (played->PlaySound(std::move(sound), startDelayMin, startDelayMax, loop, loopDelayMin, loopDelayMax,
                          fadeInTime)) {
        played->onComplete += Bind(this, &SoundChannel::OnSoundComplete);
        playing.push_back(played);
    } else {
        // A refused sound gives its source back at once; the caller still gets a handle, which is
        // not playing.
        OnSoundComplete(*played);
    }
    return played;
}

void SoundChannel::OnSoundComplete(PlayedSound& played) {
    played.Clean();
    if (played.Source()) audioSourcePool->Push(played.Source());
    // Lets go of the source, which the pool may now lend to another sound. The erase is last
    // because the list may hold the last reference.
    played.Init(nullptr);
    std::erase_if(playing, [&played](const auto& handle) { return handle.get() == &played; });
}

void MusicChannel::Init(const Ref<AudioSource>& source1, const Ref<AudioSource>& source2,
                        const std::shared_ptr<AudioMixerGroup>& group) {
    source1->outputGroup = group;
    source2->outputGroup = group;
    handles = {std::make_shared<PlayedSound>(source1), std::make_shared<PlayedSound>(source2)};
}

void MusicChannel::PlayMusic(std::shared_ptr<SoundListEntry> music, bool skipIfSame, float fadeInTime,
                             float fadeOutTime) {
    if (!music) return;
    if (currentMusic) {
        if (skipIfSame && currentMusic->Sound() && currentMusic->Sound()->id == music->id) return;
        currentMusic->FadeOut(fadeOutTime);
        // Set before a handle is chosen. With handle 0 still fading and handle 1 current, 1
        // becomes the old one and 0 is cut short for the new music.
        oldMusic = currentMusic;
    }
    currentMusic = HandleForNextMusic();
    currentMusic->PlaySound(std::move(music), 0, 0, true, 0, 0, fadeInTime);
}

void MusicChannel::StopMusic(float fade) {
    const auto stopped = std::exchange(currentMusic, nullptr);
    if (!stopped) return;
    // A fade of 0 seconds would end only at a later late frame, so this case stops directly.
    if (fade == 0) return stopped->Stop();
    stopped->FadeOut(fade);
    oldMusic = stopped;
}

std::shared_ptr<PlayedSound> MusicChannel::HandleForNextMusic() const {
    for (const auto& handle : handles) {
        if (!handle->IsPlaying()) return handle;
    }
    return handles[0] == oldMusic ? handles[1] : handles[0];
}

}  // namespace Norvane
