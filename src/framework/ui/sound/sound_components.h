#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/curve.h"
#include "engine/ui/pointer_events.h"
#include "framework/collections/component_pool.h"
#include "framework/ui/sound/played_sound.h"
#include "framework/ui/sound/sfx_utils.h"

namespace Engine {
class Button;
class EventTrigger;
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace Engine

// Components that play sounds without code: an emitter in the world, the sounds of buttons, a volume switch, and the
// sounds that go with an animation or with a moving body.
namespace Norvane {

/// Plays sounds from its own place in the world, on a small pool of its own audio sources, louder the nearer the
/// listener is. Its sounds fall silent while the sound manager is paused.
class SoundSource final : public Component {
public:
    int startAudioSources = 1;
    float fullVolumeDistance = 5;  // world units
    float noVolumeDistance = 25;
    /// From full volume at 0 to silence at 1, between the two distances.
    AnimationCurve volumeCurve = AnimationCurve::EaseInOut(0, 1, 1, 0);

    /// Once; the first play does it too.
    void Init();

    /// With `skipIfIsPlayed`, nothing happens while a sound of that id plays here.
    void PlaySound(const std::string& id, bool skipIfIsPlayed = false) { PlaySound(id, 0, 0, skipIfIsPlayed); }
    void PlaySound(const std::string& id, float startDelay, bool skipIfIsPlayed) {
        PlaySound(id, startDelay, startDelay, skipIfIsPlayed);
    }
    void PlaySound(const std::string& id, float startDelayMin, float startDelayMax, bool skipIfIsPlayed);
    void PlayLoopedSound(const std::string& id, bool skipIfIsPlayed = false) {
        PlayLoopedSound(id, 0, 0, 0, 0, skipIfIsPlayed);
    }
    void PlayLoopedSound(const std::string& id, float startDelayMin, float startDelayMax, float loopDelayMin,
                         float loopDelayMax, bool skipIfIsPlayed);
    /// Stops the oldest playback of that id; later ones go on.
    void StopSound(const std::string& id);
    /// Also while it waits for a delayed start.
    bool IsPlayed(const std::string& id) const;

    template <NamedEnum T, class... Options>
    void PlaySound(T id, Options... options) {
        PlaySound(SFXUtils::EnumToString(id), options...);
    }
    template <NamedEnum T, class... Options>
    void PlayLoopedSound(T id, Options... options) {
        PlayLoopedSound(SFXUtils::EnumToString(id), options...);
    }
    template <NamedEnum T>
    void StopSound(T id) {
        StopSound(SFXUtils::EnumToString(id));
    }
    template <NamedEnum T>
    bool IsPlayed(T id) const {
        return IsPlayed(SFXUtils::EnumToString(id));
    }

protected:
    void OnDestroy() override;

private:
    void Play(const std::string& id, float startDelayMin, float startDelayMax, bool loop, float loopDelayMin,
              float loopDelayMax, bool skipIfIsPlayed);
    std::shared_ptr<PlayedSound> PreapeareSound();
    void Release(PlayedSound& played);
    void OnSoundComplete(PlayedSound& played);
    void OnPaused(bool paused);  // NOLINT(bugprone-virtual-near-miss): the sound manager's pause, not the app's

    ComponentPool<AudioSource> audioSourcePool;
    std::vector<std::shared_ptr<PlayedSound>> playedSounds;
    bool inited = false;
};

/// Starts one sound of the object's `SoundSource` when the object starts.
class SoundSourceStartSound final : public Component {
public:
    std::string sound;
    bool loop = false;

protected:
    void OnFirstFrame() override;
};

/// The sounds of the object's button, toggle or event trigger: one for a click (a toggle only when it turns on), one
/// for the press.
class ButtonSounds final : public Component, public IPointerDownHandler {
public:
    std::string clickSound{SFXUtils::noSound};
    std::string pressSound{SFXUtils::noSound};
    /// When set, whoever wants the click sound calls `PlaySound` itself.
    bool manualConnect = false;

    void PlaySound();
    void OnPointerDown(PointerEvent& event) override;

protected:
    void OnCreate() override;

private:
    static void Play(const std::string& id);
    void OnClick(PointerEvent& event);
    void OnToggle(bool isOn);
};

/// A button that turns one volume channel off, and back on to full, and shows which it is, however it was changed.
class SoundToggleButton final : public Component {
public:
    enum class Channel { MASTER, MUSIC, SOUNDS };

    Channel channel = Channel::MASTER;
    Ref<Image> imageTarget;
    std::shared_ptr<Sprite> onSprite;
    std::shared_ptr<Sprite> offSprite;
    Ref<Text> textTarget;
    std::string onText;
    std::string offText;

    /// Switches the channel over, and shows it.
    void Toggle();
    /// Whether the channel sounds; an unknown channel counts as silent.
    bool IsOn() const;
    /// Shows the channel's state, in words that may have changed.
    void RefreshFace();

protected:
    void OnFirstFrame() override;

private:
    void OnLevelChanged(float decibels);

    Ref<Button> button;
};

/// Sounds that go with one state of an animation: each starts once per entry into the state, when the state's
/// normalized time (0 at its start, 1 at its first end) passes the sound's `playTime`. Whatever plays the animation
/// tells it of the state's entry, its updates and its exit.
class AnimatorPlaySoundState final : public Object {
public:
    struct SoundSettings {
        std::string soundId;
        float playTime = 0;
        bool looped = false;
    };

    std::string name;
    std::vector<SoundSettings> sounds;
    /// Through the `SoundSource` of the animated object rather than the sound manager.
    bool sound3d = false;

    void OnStateEnter(const Ref<SceneObject>& animated);
    void OnStateUpdate(float normalizedTime);
    void OnStateExit();
    /// Stops the state's sounds when it comes from the animation that entered the state.
    void OnSoundAnimatorEvent(const Ref<SceneObject>& animated);

private:
    void StopSounds();
    void OnPlayedComplete(PlayedSound& played);

    float lastFrame = 0;
    Ref<SceneObject> animator;
    Ref<SoundSource> soundSource;
    std::vector<std::shared_ptr<PlayedSound>> playedSounds;
};

/// A loop while its object moves, and a knock when it hits something, through the object's `SoundSource`. A knock on
/// a floor is heard only when the body was falling onto it.
class MoveSoundGenerator final : public Component {
public:
    /// One place where the body touches another.
    struct Contact {
        Vec3 normal;
    };

    std::string sound;
    std::string collisionSound{SFXUtils::noSound};
    /// The body's velocity; whoever moves it keeps this up to date. Without one, collisions are silent.
    std::optional<Vec3> velocity;

    void OnCollision(const std::vector<Contact>& contacts);
    bool IsPlaying() const { return isPlaying; }

protected:
    void OnFirstFrame() override;
    void FixedUpdate() override;

private:
    static constexpr float startDistance = 0.003f;  // world units a physics step
    static constexpr float stopDistance = 0.001f;

    Vec3 lastPosition;
    Ref<SoundSource> source;
    bool isPlaying = false;
};

}  // namespace Norvane
