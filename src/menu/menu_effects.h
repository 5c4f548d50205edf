#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "framework/animation/action_holder.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"
#include "menu/selection_lock.h"
#include "product/components_provider.h"

namespace Engine {
class Image;
class Material;
}  // namespace Engine

namespace Brisko {

class AnimatedTexture;
class ContentItemsConfigItem;

/// Blurs the menu behind an open deck card: it fades in when a deck is picked and out when the card goes back.
class BlurManager final : public Component {
public:
    static constexpr float MIN_VALUE = 0;
    static constexpr float MAX_VALUE = 175;
    static constexpr float DURATION = 0.5f;  // seconds for the whole range
    static constexpr const char* BLUR_VALUE = "_Size";

    void ShowBlur();
    void FadeBlur();
    float CurrentValue() const { return currentValue; }

    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnDeckSelected();
    void FadeTo(float target);
    void Apply(float value);

    Ref<Image> image;
    std::shared_ptr<Material> material;
    Ref<EventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    ActionHolder anim;
    SelectionLock selectionLock;
    float currentValue = 0;
};

/// Two pictures along the screen's edges while a timed item asks for them.
class UISideBorders final : public Component {
public:
    /// A missing picture leaves that edge bare.
    void SetBorders(const std::shared_ptr<AnimatedTexture>& left, const std::shared_ptr<AnimatedTexture>& right);

    Ref<Image> leftBorder;
    Ref<Image> rightBorder;
};

/// Sets off the menu's celebrations, confetti and balloons, a moment after the menu is in sight and free for the first
/// time or after a round's results, and then now and again while it stays. Other returns to the menu (a closed
/// question, a new language, a card closed) have earned no burst: for them it waits a whole interval.
class MenuCelebrationTimer final : public Component {
public:
    float firstDelay = 1.5f;  // seconds after the menu appears
    float interval = 30;      // seconds between celebrations

    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Start();
    void Stop();
    void Celebrate();
    void OnRoundFinished();

    Ref<EventDispatcher> eventDispatcher;
    bool earned = true;  // the first sight of the menu is a welcome
    EventSubscriptions subscriptions;
};

class Balloon;

/// Lets batches of balloons rise from below the menu, wait under its top edge swinging, and float off together.
class GlobalEffectsController final : public Component {
public:
    void Init(std::shared_ptr<ContentItemsConfigItem> configItem);
    void SetUpBalloons();
    int LiveBalloons() const { return static_cast<int>(balloons.size()); }

    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();
    Template<Balloon> balloonPrefab;
    int balloonsNumber = 9;
    float liftingSpeed = 350;  // units a second
    int balloonsLimit = 27;

private:
    void Update() override;
    void OnDestroy() override;
    void OnActivateParticles();
    void OnReachedScreenTop(Balloon& balloon);
    void OnMovedBeyondScreen(Balloon& balloon);
    void CleanUpBalloons();
    /// The pictures named "0", "1" ... that are there.
    std::vector<std::shared_ptr<AnimatedTexture>> Pictures() const;

    Ref<EventDispatcher> eventDispatcher;
    std::shared_ptr<ContentItemsConfigItem> configItem;
    std::vector<Ref<Balloon>> balloons;
    std::vector<Ref<Balloon>> balloonsBeyondScene;
    bool initialized = false;
    bool allReachedScreenTop = false;
};

/// One balloon of the effect.
class Balloon final : public Component {
public:
    void Init(const std::shared_ptr<AnimatedTexture>& texture, float screenHeight, float screenWidth,
              float liftingSpeed);
    void AttachImage(const std::shared_ptr<AnimatedTexture>& texture);
    void MoveUp();
    void Rotate();
    void MoveBeyondScreen();

    CallbackList<Balloon&> onReachedScreenTop;
    CallbackList<Balloon&> onMovedBeyondScreen;
    bool ReachedScreenTop = false;
    Ref<Image> image;

private:
    void OnDestroy() override;

    Vec3 destination;
    Vec3 beyondDestination;
    float lifting = 0;
    float speedMultiplier = 1;
    float scaleMultiplier = 1;
    float screenMaxHeight = 0;
};

}  // namespace Brisko
