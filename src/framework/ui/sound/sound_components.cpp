/*
 * Turns scene events into sounds. SoundSource plays on its own pool of sources and keeps a handle
 * for each playback until it is released; button, animator and movement components pass ids on to
 * it or to the SoundManager. A completion callback erases its handle from the list, so code that
 * stops sounds must not go on walking that list. The volume switches hold no level of their own
 * and read it from the manager.
 */
#include "framework/ui/sound/sound_components.h"

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/data/scene_object_extensions.h"
#include "framework/ui/sound/sound_manager.h"

namespace Norvane {
namespace {

bool NamesASound(const std::string& id) { return !id.empty() && id != SFXUtils::noSound; }

void Erase(std::vector<std::shared_ptr<PlayedSound>>& list, const PlayedSound& played) {
    std::erase_if(list, [&played](const auto& handle) { return handle.get() == &played; });
}

/// Its first entry for clicks, added when it has none.
EventTrigger::Entry& ClickEntry(EventTrigger& trigger) {
    const auto isClick = [](const EventTrigger::Entry& entry) {
        return entry.eventID == EventTriggerType::PointerClick;
    };
    if (const auto found = std::ranges::find_if(trigger.triggers, isClick); found != trigger.triggers.end()) {
        return *found;
    }
    return trigger.triggers.emplace_back();
}

}  // namespace

void SoundSource::Init() {
    // Reached again with every sound, but the pool and the pause callback must be set up once.
    if (std::exchange(inited, true)) return;
    audioSourcePool.Init(Owner(), startAudioSources);
    if (const auto manager = SoundManager::Instance()) manager->onPaused += Bind(this, &SoundSource::OnPaused);
}

void SoundSource::PlaySound(const std::string& id, float startDelayMin, float startDelayMax, bool skipIfIsPlayed) {
    Play(id, startDelayMin, startDelayMax, false, 0, 0, skipIfIsPlayed);
}

void SoundSource::PlayLoopedSound(const std::string& id, float startDelayMin, float startDelayMax, float loopDelayMin,
                                  float loopDelayMax, bool skipIfIsPlayed) {
    Play(id, startDelayMin, startDelayMax, true, loopDelayMin, loopDelayMax, skipIfIsPlayed);
}

void SoundSource::Play(const std::string& id, float startDelayMin, float startDelayMax, bool loop, float loopDelayMin,
                       float loopDelayMax, bool skipIfIsPlayed) {
    if (skipIfIsPlayed && IsPlayed(id)) return;
    const auto manager = SoundManager::Instance();
    const auto entry = manager && manager->soundList ? manager->soundList->GetSounds(id) : nullptr;
    // Leaves before a source is taken, so an unknown id or an empty entry has nothing to give
    // back.
    if (!entry || entry->sounds.empty()) return;
    const auto played = PreapeareSound();
    if (!played->PlaySound(entry, startDelayMin, startDelayMax, loop, loopDelayMin, loopDelayMax, 0)) {
        // The handle is already listed and holds a source, and a refused sound raises no
        // completion that would free them.
        Release(*played);
    }
}

std::shared_ptr<PlayedSound> SoundSource::PreapeareSound() {
    Init();
    const auto source = audioSourcePool.Pop();
    if (const auto manager = SoundManager::Instance()) source->outputGroup = manager->soundGroup;
    source->spatialBlend = 1;
    // Set for each sound, so changed distances or a new curve apply from the next one on.
    source->minDistance = fullVolumeDistance;
    source->maxDistance = noVolumeDistance;
    source->rolloff = volumeCurve;
    source->playOnEnable = false;

    // A copy, as a reference into the list would not outlast a change to it.
    auto played = playedSounds.emplace_back(std::make_shared<PlayedSound>(source));
    played->isPausable = true;
    played->onComplete += Bind(this, &SoundSource::OnSoundComplete);
    return played;
}

void SoundSource::Release(PlayedSound& played) {
    // Erasing from the list may drop the last owner while `played` is still in use.
    const auto pin = Pin(&played);
    played.onComplete -= Bind(this, &SoundSource::OnSoundComplete);
    // The source must be stopped while the handle still has it, before it goes back to the pool.
    played.Clean();
    if (played.Source()) audioSourcePool.Push(played.Source());
    played.Init(nullptr);
    Erase(playedSounds, played);
}

void SoundSource::OnSoundComplete(PlayedSound& played) { Release(played); }

void SoundSource::StopSound(const std::string& id) {
    for (const auto& played : playedSounds) {
        // Stop leads to Release, which erases this element from the list. The copy keeps the
        // handle alive, and returning at once leaves the broken iteration; so one playback is
        // stopped per call, the first with this id.
        if (played->Sound() && played->Sound()->id == id) return std::shared_ptr(played)->Stop();
    }
}

bool SoundSource::IsPlayed(const std::string& id) const {
    return std::ranges::any_of(playedSounds, [&id](const auto& played) {
        return played->IsPlaying() && played->Sound() && played->Sound()->id == id;
    });
}

void SoundSource::OnPaused(bool paused) {  // NOLINT(bugprone-virtual-near-miss)
    for (const auto& played : playedSounds) {
        // Mutes instead of ending, so the volume can return when the pause is over.
        played->menuMuted = paused;
        played->UpdateAudioVolume();
    }
}

void SoundSource::OnDestroy() {
    // Clean raises no completion, so nothing comes back to Release while the component goes away.
    for (const auto& played : std::exchange(playedSounds, {})) played->Clean();
    // A manager that is gone is not made again for this.
    if (const auto manager = SoundManager::TryInstance()) manager->onPaused -= Bind(this, &SoundSource::OnPaused);
}

void SoundSourceStartSound::OnFirstFrame() {
    const auto source = Owner()->Get<SoundSource>();
    if (!source || !NamesASound(sound)) return;
    if (loop) return source->PlayLoopedSound(sound, true);
    source->PlaySound(sound, true);
}

void ButtonSounds::OnCreate() {
    if (manualConnect) return;
    // The first component found wins: an object with both a Button and a Toggle sounds for the
    // Button alone.
    if (const auto button = Owner()->Get<Button>()) {
        button->onClick += Bind(this, &ButtonSounds::PlaySound);
    } else if (const auto toggle = Owner()->Get<Toggle>()) {
        toggle->onValueChanged += Bind(this, &ButtonSounds::OnToggle);
    } else if (const auto trigger = Owner()->Get<EventTrigger>()) {
        ClickEntry(*trigger).callback += Bind(this, &ButtonSounds::OnClick);
    } else {
        Log::Error("This game object has none of Button or Toggle component. Destroying \"{0}\" .",
                   SceneObjectExtensions::GetNamePathWithComponentName(this));
        Destroy();
    }
}

void ButtonSounds::PlaySound() { Play(clickSound); }

void ButtonSounds::OnClick(PointerEvent& /*event*/) { PlaySound(); }

void ButtonSounds::OnPointerDown(PointerEvent& /*event*/) { Play(pressSound); }

void ButtonSounds::OnToggle(bool isOn) {
    // Turning off is silent, so when one toggle goes off as another goes on, one click is heard.
    if (isOn) PlaySound();
}

void ButtonSounds::Play(const std::string& id) {
    // A button in a scene without sound makes no manager of its own.
    const auto manager = SoundManager::TryInstance();
    if (manager && NamesASound(id)) manager->PlaySound(id);
}

void SoundToggleButton::OnFirstFrame() {
    button = Owner()->Get<Button>();
    if (button) button->onClick += Bind(this, &SoundToggleButton::Toggle);
    // Another switch of the same channel, or a slider, may change it too.
    if (const auto manager = SoundManager::TryInstance()) {
        const auto refresh = Bind(this, &SoundToggleButton::OnLevelChanged);
        switch (channel) {
            case Channel::MASTER: manager->onMasterVolumeChanged += refresh; break;
            case Channel::MUSIC: manager->onMusicVolumeChanged += refresh; break;
            case Channel::SOUNDS: manager->onSoundVolumeChanged += refresh; break;
        }
    }
    RefreshFace();
}

void SoundToggleButton::OnLevelChanged(float /*decibels*/) { RefreshFace(); }

void SoundToggleButton::Toggle() {
    const auto manager = SoundManager::TryInstance();
    if (!manager) return;
    // The earlier level is not kept: a volume of 0.4 goes to 0, and the next press makes it 1.
    const float level = IsOn() ? 0 : 1;
    switch (channel) {
        case Channel::MASTER: manager->SetMasterVolumeNormalized(level); break;
        case Channel::MUSIC: manager->SetMusicVolumeNormalized(level); break;
        case Channel::SOUNDS: manager->SetSoundVolumeNormalized(level); break;
    }
    RefreshFace();
}

bool SoundToggleButton::IsOn() const {
    const auto manager = SoundManager::TryInstance();
    if (!manager) return false;
    switch (channel) {
        case Channel::MASTER: return manager->MasterVolumeNormalized() > 0;
        case Channel::MUSIC: return manager->MusicVolumeNormalized() > 0;
        case Channel::SOUNDS: return manager->SoundVolumeNormalized() > 0;
    }
    return false;
}

void SoundToggleButton::RefreshFace() {
    const bool on = IsOn();
    if (imageTarget) imageTarget->sprite = on ? onSprite : offSprite;
    if (textTarget) textTarget->text = on ? onText : offText;
}

void AnimatorPlaySoundState::OnStateEnter(const Ref<SceneObject>& animated) {
    // Entering again starts the time window over, so the same sounds can play once more.
    lastFrame = 0;
    animator = animated;
    soundSource = nullptr;
    if (!sound3d) return;
    soundSource = animated ? animated->Get<SoundSource>() : nullptr;
    if (!soundSource) {
        Log::Error("Sound Source not found for state {0} on animator for{1}", name, animated ? animated->Name() : "");
    }
}

void AnimatorPlaySoundState::OnStateUpdate(float normalizedTime) {
    if (sound3d && !soundSource) return;
    for (const SoundSettings& settings : sounds) {
        // Plays what falls between the last update and this one: from 0.20 to 0.25, a play time of
        // 0.22 sounds and 0.30 waits.
        if (settings.playTime < lastFrame || settings.playTime > normalizedTime) continue;
        if (sound3d) {
            if (settings.looped) {
                soundSource->PlayLoopedSound(settings.soundId, true);
            } else {
                soundSource->PlaySound(settings.soundId, false);
            }
            continue;
        }
        const auto manager = SoundManager::Instance();
        if (!manager) continue;
        const auto played = manager->PlaySound(settings.soundId, settings.looped);
        // A refused sound will raise no completion, so it would stay in the list.
        if (!played->IsPlaying()) continue;
        played->onComplete += Bind(this, &AnimatorPlaySoundState::OnPlayedComplete);
        playedSounds.push_back(played);
    }
    lastFrame = normalizedTime;
}

void AnimatorPlaySoundState::OnStateExit() { StopSounds(); }

void AnimatorPlaySoundState::OnSoundAnimatorEvent(const Ref<SceneObject>& animated) {
    if (animated && animated == animator) StopSounds();
}

void AnimatorPlaySoundState::StopSounds() {
    if (sound3d) {
        if (!soundSource) return;
        for (auto settings = sounds.rbegin(); settings != sounds.rend(); ++settings) {
            // No handles were kept for 3D sounds, so they are stopped by their ids.
            soundSource->StopSound(settings->soundId);
        }
        return;
    }
    // The list is emptied first, because Stop can call OnPlayedComplete, which erases from it.
    for (const auto& played : std::exchange(playedSounds, {})) played->Stop();
}

void AnimatorPlaySoundState::OnPlayedComplete(PlayedSound& played) { Erase(playedSounds, played); }

void MoveSoundGenerator::OnFirstFrame() {
    // Without this the first step would be measured from the field's starting value and could set
    // off the sound.
    lastPosition = Owner()->Position();
    source = Owner()->Get<SoundSource>();
}

void MoveSoundGenerator::FixedUpdate() {
    const Vec3 position = Owner()->Position();
    const float distance = glm::distance(position, lastPosition);
    lastPosition = position;
    if (!source) return;
    // Distances are per fixed step. With a start of 0.10 and a stop of 0.05, a step of 0.07
    // changes nothing, so the sound doesn't flicker around one threshold.
    if (distance > startDistance && !isPlaying) {
        source->PlayLoopedSound(sound, true);
        isPlaying = true;
    } else if (distance <= stopDistance && isPlaying) {
        source->StopSound(sound);
        isPlaying = false;
    }
}

void MoveSoundGenerator::OnCollision(const std::vector<Contact>& contacts) {
    constexpr float floorNormal = 0.9f;
    constexpr float falling = -0.6f;
    constexpr float still = 0.00001f;
    if (!velocity || !NamesASound(collisionSound) || !source) return;
    // Normalizing a zero vector would give NaN, so near rest the direction is zero.
    const Vec3 direction = glm::length(*velocity) < still ? Vec3(0) : glm::normalize(*velocity);
    for (const Contact& contact : contacts) {
        // Skips floor contacts unless the fall is steep. A velocity of (3, -4, 0) has direction y
        // -0.8 and sounds on a floor; (4, -2, 0) has about -0.45 and does not. A wall with normal
        // (1, 0, 0) sounds either way.
        if (contact.normal.y >= floorNormal && direction.y > falling) continue;
        source->PlaySound(collisionSound, true);
    }
}

}  // namespace Norvane
