/*
 * Runs the main menu's decorations: a blur tied to deck selection, pictures at the edges, and
 * balloons let loose by a repeating timer. Timer and balloons meet only through the event
 * dispatcher: the timer sends ACTIVATE_PARTICLES and the balloon controller answers with a batch.
 * Balloons pass through two phases, switched by the shared flag allReachedScreenTop: they rise
 * until the last one arrives, then drift off and are destroyed together. The controller learns of
 * both moments through callbacks, and its counting relies on hearing each balloon once.
 */
#include "menu/menu_effects.h"

#include <algorithm>
#include <cmath>

#include "content/config/content_items_config.h"
#include "content/images/animated_texture.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "framework/animation/actions.h"
#include "framework/animation/eases.h"
#include "framework/animation/property_tweens.h"
#include "framework/collections/collection_extensions.h"
#include "product/product_events.h"

namespace Brisko {

namespace {

constexpr float swingDegrees = 15;
// Measured from the waiting place. A balloon of scaled height h waits h / 2 under the top and
// counts as gone more than h above it, so the rise must exceed 1.5 h: 500 serves heights up to
// about 333.
constexpr float leavingRise = 500;
constexpr int leavingDrift = 250;

}  // namespace

// ---- Blur ----

void BlurManager::OnCreate() {
    image = Owner()->Get<Image>();
    if (image) {
        // The image gets its own copy, so animating the blur size leaves other users of the same
        // material alone.
        material = std::make_shared<Material>(image->material ? *image->material : Material(Shader::Blur));
        image->material = material;
    }
    Apply(MIN_VALUE);
    eventDispatcher = componentsProvider->TryGet<EventDispatcher>();
    if (!eventDispatcher) return;
    selectionLock.Watch(*eventDispatcher);
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(DeckEvent::DECK_SELECTED, Bind(this, &BlurManager::OnDeckSelected));
    subscriptions.Listen(DeckEvent::BACK_CARDS, Bind(this, &BlurManager::FadeBlur));
    subscriptions.Listen(DeckEvent::RETURN_DECK, Bind(this, &BlurManager::FadeBlur));
    subscriptions.Listen(DeckEvent::RETURN_DECK_IMMEDIATELY, Bind(this, &BlurManager::FadeBlur));
}

void BlurManager::OnDestroy() {
    anim.CancelAction();
    subscriptions.Clear();
}

void BlurManager::OnDeckSelected() {
    // A selection that the details layer drops opens no card, so nothing may blur behind it.
    if (selectionLock.IsLocked()) return;
    ShowBlur();
}

void BlurManager::ShowBlur() { FadeTo(MAX_VALUE); }
void BlurManager::FadeBlur() { FadeTo(MIN_VALUE); }

void BlurManager::FadeTo(float target) {
    // Two running tweens would both write currentValue, so the old one ends first and the new one
    // starts from the value it reached.
    anim.CancelAction();
    // The time shrinks with the distance left, so a fade turned round midway does not drag: from
    // 87.5 to 0 takes 87.5 / 175 * 0.5 = 0.25 seconds.
    const float seconds = std::abs(target - currentValue) / MAX_VALUE * DURATION;
    auto tween = UpdateValue::Get(currentValue, target, seconds, Bind(this, &BlurManager::Apply));
    anim.StartAction(Sequence::Perform(Owner(), {EaseSinIn::Get(std::move(tween))}), Owner());
}

void BlurManager::Apply(float value) {
    currentValue = value;
    if (material) material->SetFloat(BLUR_VALUE, value);
    // Nothing to draw without blur, and the empty image would still take a layer.
    if (image) image->SetEnabled(value > MIN_VALUE);
}

// ---- Celebrations ----

void MenuCelebrationTimer::OnCreate() {
    eventDispatcher = gameComponents->TryGet<EventDispatcher>();
    if (!eventDispatcher) return;
    subscriptions.Use(eventDispatcher);
    // Bursts are for the menu in sight and free: not behind the results sheet, which the menu comes back under, nor
    // behind a deck's card or the round it starts, where a burst would still be falling when the player comes back,
    // as if leaving had earned it. The menu says once each time that it is free again.
    subscriptions.Listen(UIEvent::MAINMENU_SHOWN, Bind(this, &MenuCelebrationTimer::Start));
    subscriptions.Listen(UIEvent::HIDE_MAINMENU, Bind(this, &MenuCelebrationTimer::Stop));
    subscriptions.Listen(GameplayEvent::SHOW_RESULT_SCREEN, Bind(this, &MenuCelebrationTimer::OnRoundFinished));
    subscriptions.Listen(DeckEvent::DECK_SELECTED, Bind(this, &MenuCelebrationTimer::Stop));
}

void MenuCelebrationTimer::OnDestroy() { subscriptions.Clear(); }

void MenuCelebrationTimer::Start() {
    // A second MAINMENU_SHOWN with no stop between would otherwise leave two timers running.
    Stop();
    // Reads the credit and spends it at once. With the default times, bursts come at 1.5, 31.5 and
    // 61.5 seconds with it, and at 30, 60 and 90 without.
    const float delay = std::exchange(earned, false) ? firstDelay : interval;
    InvokeRepeating(Bind(this, &MenuCelebrationTimer::Celebrate), delay, interval);
}

void MenuCelebrationTimer::Stop() { CancelInvoke(Bind(this, &MenuCelebrationTimer::Celebrate)); }

void MenuCelebrationTimer::OnRoundFinished() {
    earned = true;
    Stop();
}

void MenuCelebrationTimer::Celebrate() { eventDispatcher->Dispatch(UIEvent(UIEvent::ACTIVATE_PARTICLES)); }

// ---- Side borders ----

void UISideBorders::SetBorders(const std::shared_ptr<AnimatedTexture>& left,
                               const std::shared_ptr<AnimatedTexture>& right) {
    for (const auto& [slot, picture] : {std::pair{leftBorder, left}, std::pair{rightBorder, right}}) {
        if (!slot) continue;
        slot->Owner()->SetActive(picture != nullptr);
        if (!picture) continue;
        picture->AttachTo(slot, true);
        slot->Owner()->SetWidth(static_cast<float>(picture->Width()));
    }
}

// ---- Balloons ----

void GlobalEffectsController::Init(std::shared_ptr<ContentItemsConfigItem> item) {
    configItem = std::move(item);
    // Init may be called again to change the item. The handler is registered only when a
    // dispatcher is first found, so one event does not bring two batches.
    if (!eventDispatcher) {
        eventDispatcher = gameComponents->TryGet<EventDispatcher>();
        if (eventDispatcher) {
            eventDispatcher->Register(UIEvent::ACTIVATE_PARTICLES,
                                      Bind(this, &GlobalEffectsController::OnActivateParticles));
        }
    }
    initialized = true;
}

void GlobalEffectsController::OnDestroy() {
    if (eventDispatcher) {
        eventDispatcher->Unregister(UIEvent::ACTIVATE_PARTICLES,
                                    Bind(this, &GlobalEffectsController::OnActivateParticles));
    }
}

void GlobalEffectsController::OnActivateParticles() {
    // The limit is tested before a batch, not for each balloon: with 18 alive, another 9 bring the
    // count to 27, and further events then do nothing until balloons are removed.
    if (initialized && LiveBalloons() < balloonsLimit) SetUpBalloons();
}

std::vector<std::shared_ptr<AnimatedTexture>> GlobalEffectsController::Pictures() const {
    std::vector<std::shared_ptr<AnimatedTexture>> pictures;
    if (!configItem) return pictures;
    // Counting ends at the first absent key, so with "0", "1" and "3" only two are found. A key
    // with a null picture is skipped without ending the count.
    for (int key = 0;; ++key) {
        const auto found = configItem->EffectAssets.find(std::to_string(key));
        if (found == configItem->EffectAssets.end()) break;
        if (found->second) pictures.push_back(found->second);
    }
    return pictures;
}

void GlobalEffectsController::SetUpBalloons() {
    if (!balloonPrefab) return;
    const Rect bounds = Owner()->GetRect();
    const float top = bounds.y + bounds.height;
    const float right = bounds.x + bounds.width;
    // Only the pictures that arrived: a missing or misnumbered one leaves its balloons out.
    const auto pictures = Pictures();
    if (pictures.empty()) return;
    for (int i = 0; i < balloonsNumber; ++i) {
        const auto picture = CollectionExtensions::GetRandom(pictures);
        auto balloon = balloonPrefab.Instantiate(Owner());
        balloon->Init(picture, top, right, liftingSpeed);
        balloon->onReachedScreenTop += Bind(this, &GlobalEffectsController::OnReachedScreenTop);
        balloon->onMovedBeyondScreen += Bind(this, &GlobalEffectsController::OnMovedBeyondScreen);
        balloons.push_back(balloon);
    }
}

void GlobalEffectsController::Update() {
    if (balloons.empty()) return;
    for (const auto& balloon : std::vector(balloons)) {
        if (!balloon) continue;
        if (allReachedScreenTop) {
            balloon->MoveBeyondScreen();
        } else {
            balloon->MoveUp();
        }
        if (balloon) balloon->Rotate();
    }
    if (allReachedScreenTop) CleanUpBalloons();
}

void GlobalEffectsController::OnReachedScreenTop(Balloon& balloon) {
    balloon.onReachedScreenTop -= Bind(this, &GlobalEffectsController::OnReachedScreenTop);
    // One late balloon holds the others at the top. References that have become null count as
    // arrived, so they cannot hold up the rest.
    allReachedScreenTop = std::all_of(balloons.begin(), balloons.end(),
                                      [](const Ref<Balloon>& each) { return !each || each->ReachedScreenTop; });
}

void GlobalEffectsController::OnMovedBeyondScreen(Balloon& balloon) {
    // MoveBeyondScreen reports on each frame past the edge. Dropping the handler at the first
    // report keeps duplicates out of balloonsBeyondScene, whose size CleanUpBalloons compares.
    balloon.onMovedBeyondScreen -= Bind(this, &GlobalEffectsController::OnMovedBeyondScreen);
    balloonsBeyondScene.emplace_back(&balloon);
}

void GlobalEffectsController::CleanUpBalloons() {
    if (balloonsBeyondScene.empty() || balloonsBeyondScene.size() != balloons.size()) return;
    for (const auto& balloon : balloonsBeyondScene) {
        std::erase(balloons, balloon);
        if (balloon) balloon->Owner()->Destroy();
    }
    // Without this reset the next batch would skip its rise and head straight for the exit.
    if (balloons.empty()) allReachedScreenTop = false;
    balloonsBeyondScene.clear();
}

void Balloon::Init(const std::shared_ptr<AnimatedTexture>& texture, float screenHeight, float screenWidth,
                   float liftingSpeed) {
    const Vec2 size = image ? image->Owner()->Size() : Owner()->Size();
    // Starts out of sight. With size.y 100 and screenHeight 400 that is -500, so even at the
    // largest scale, 2, a picture centred on its position reaches up only to -400.
    Owner()->SetLocalPosition({0, -(size.y + screenHeight), 0});
    AttachImage(texture);
    scaleMultiplier = Random::Range(1.2f, 2.0f);
    const Vec3 scale = Owner()->LocalScale();
    Owner()->SetLocalScale({scaleMultiplier, scaleMultiplier, scale.z});
    lifting = liftingSpeed;
    speedMultiplier = Random::Range(0.95f, 1.5f);
    screenMaxHeight = screenHeight;
    const float halfWidth = scaleMultiplier * size.x * 0.5f;
    const float z = Owner()->LocalPosition().z;
    // The half width keeps the balloon between the sides. With screenWidth 300, size.x 100 and
    // scale 1.5 it is 75, so x falls within -225 to 225; with size.y 100 and screenHeight 400, y
    // is 325 and the upper edge touches 400.
    destination = {Random::Range(halfWidth - screenWidth, screenWidth - halfWidth),
                   screenHeight - size.y * scaleMultiplier * 0.5f, z};
    beyondDestination = {destination.x + static_cast<float>(Random::Range(-leavingDrift, leavingDrift)),
                         destination.y + leavingRise, z};
}

void Balloon::AttachImage(const std::shared_ptr<AnimatedTexture>& texture) {
    if (!image) return;
    if (!texture) {
        image->Owner()->SetActive(false);
        return;
    }
    texture->AttachTo(image, true);
}

namespace {

Vec3 Towards(Vec3 from, Vec3 to, float step) {
    const Vec3 delta = to - from;
    const float distance = glm::length(delta);
    // Ends exactly on the target, which lets MoveUp test arrival by plain equality. From 10 away
    // with step 3, the distances left are 7, 4, 1 and 0.
    return distance <= step || distance == 0 ? to : from + delta / distance * step;
}

}  // namespace

void Balloon::MoveUp() {
    if (ReachedScreenTop) return;
    const Vec3 next = Towards(Owner()->LocalPosition(), destination, lifting * Time::DeltaTime() * speedMultiplier);
    Owner()->SetLocalPosition(next);
    if (next != destination) return;
    // Set before the callback, because the controller checks this flag on the reporting balloon
    // too; otherwise the last arrival would not complete the batch.
    ReachedScreenTop = true;
    onReachedScreenTop(*this);
}

void Balloon::Rotate() {
    if (!image) return;
    const double t = Time::GameTime() / scaleMultiplier;
    const double phase = std::fmod(t, 2.0);
    // Folds time into a triangle wave, so the angle runs from -15 to 15 degrees and back. At scale
    // 1.5 and game time 2.25, phase is 1.5, p is 0.5 and the angle is 0. Bigger balloons swing
    // more slowly.
    const auto p = static_cast<float>(phase <= 1 ? phase : 2 - phase);
    image->Owner()->SetLocalEulerAngles({0, 0, -swingDegrees + 2 * swingDegrees * p});
}

void Balloon::MoveBeyondScreen() {
    const Vec3 next =
        Towards(Owner()->LocalPosition(), beyondDestination, lifting * Time::DeltaTime() * speedMultiplier * 0.5f);
    Owner()->SetLocalPosition(next);
    const float height = image ? image->Owner()->Size().y : Owner()->Size().y;
    if (screenMaxHeight < next.y - height * scaleMultiplier) onMovedBeyondScreen(*this);
}

void Balloon::OnDestroy() {
    // The texture is shared with the config item and may outlive this balloon, so the image is
    // taken off it first.
    if (image) AnimatedTexture::Detach(image);
}

}  // namespace Brisko
