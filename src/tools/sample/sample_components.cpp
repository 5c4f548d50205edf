/*
 * Connects the sample's scene objects to its flow. The HUD, the level list and the progress screen
 * put themselves in the registry when created and leave it when destroyed, so the flow can find
 * them while their scene exists. In the other direction, buttons raise dispatcher events, popups
 * run callbacks, and the scene loader reports through callback lists from a routine that spans
 * several frames.
 */
#include "tools/sample/sample_components.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/core/event_dispatcher.h"
#include "tools/sample/sample_records.h"

namespace AppTemplateMini {
namespace {

void RequireProvider(const Ref<ComponentsProvider>& provider) {
    if (!provider) throw Error::NullArgument("componentProvider");
}

template <class T>
void RegisterSelf(const Ref<ComponentsProvider>& provider, T& component) {
    // Registering without a provider is an error, while UnregisterSelf below lets a missing
    // provider or registry pass, so destruction does not throw for that reason.
    RequireProvider(provider);
    provider->Register(Ref<T>(&component), AsTypes<T>());
}

template <class T>
void UnregisterSelf(const Ref<ComponentsProvider>& provider, T& component) {
    if (provider && provider->components) provider->Unregister(Ref<T>(&component));
}

}  // namespace

void GameplayHUD::OnCreate() { RegisterSelf(componentProvider, *this); }
void GameplayHUD::OnDestroy() { UnregisterSelf(componentProvider, *this); }

void GameplayHUD::ShowLevel(int levelIndex) { levelNumber->text = Format("LEVEL {0}", levelIndex + 1); }

void LevelSelectorButton::Init(int index) {
    levelIndex = index;
    levelNumberText->text = std::to_string(index + 1);
}

void LevelSelectorButton::OnClick() {
    RequireProvider(componentProvider);
    // The event lives on the stack and ends with this call, so a listener has to copy the index,
    // as LevelSelectorState does.
    Events::LevelSelectorEvent selected(levelIndex);
    componentProvider->Get<IEventDispatcher>()->Dispatch(selected);
}

void LevelSelectorManager::OnCreate() { RegisterSelf(componentProvider, *this); }
void LevelSelectorManager::OnDestroy() { UnregisterSelf(componentProvider, *this); }

void LevelSelectorManager::CreateButtons() {
    // The flag belongs to this instance: entering the selector again with the same manager adds
    // nothing, while a newly loaded scene's manager fills its own list.
    if (buttonsCreated) return;
    buttonsCreated = true;
    for (int index = 0; index < LEVEL_COUNT; ++index) buttonPrefab.Instantiate(scrollListContent)->Init(index);
}

void LoadingProgressScreen::OnCreate() {
    RegisterSelf(componentProvider, *this);
    SetProgress(0);
}

void LoadingProgressScreen::OnDestroy() { UnregisterSelf(componentProvider, *this); }

void LoadingProgressScreen::SetProgress(float progress) {
    const float shown = std::clamp(progress, 0.0f, 1.0f);
    // Rounding down keeps 100% for a full bar: 0.999 still shows 99%.
    loadingText->text = Format("LOADING...{0}%", static_cast<int>(std::floor(shown * 100)));
    loadingSlider->SetValue(shown);
}

void SampleResultPopup::Init(bool won, int wins, int losses) {
    messageText->text = won ? "YOU WON!" : "YOU LOST!";
    messageText->color = won ? Color::FromRgb(0x08803F) : Color::FromRgb(0xC0152F);
    winsCountText->text = Format("WINS: {0}", wins);
    loosesCountText->text = Format("LOOSES: {0}", losses);
}

void SampleResultPopup::OnFinish() {
    if (ignoreInput) return;
    // Runs before Close, because the flow's callback sets the flag that its onClosed handler
    // reads.
    if (onFinish) onFinish();
    Close();
}

void SampleResultPopup::OnRestart() {
    if (ignoreInput) return;
    if (onRestart) onRestart();
    Close();
}

void LevelInfoPopup::OnCloseClicked() {
    if (!ignoreInput) Close();
}

void LevelInfoPopup::OnPlay() {
    if (ignoreInput) return;
    RequireProvider(componentProvider);
    componentProvider->Get<IEventDispatcher>()->Dispatch(BaseEvents::goToGameplay);
}

void AsyncSceneLoadingComponent::Load(const std::string& sceneName) {
    // The name and the flag serve one load at a time, so a second Load must wait until the first
    // has completed.
    loadingScene = sceneName;
    loaded = false;
    StartRoutine(Loading(sceneName));
}

// The name is taken by value because the routine outlives the call to Load and the string passed
// there.
Routine AsyncSceneLoadingComponent::Loading(std::string sceneName) {
    co_await WaitSeconds(START_DELAY);
    // Attached before the load is requested, so the completion cannot be missed.
    World::Current().onSceneLoaded += Bind(this, &AsyncSceneLoadingComponent::OnSceneLoaded);
    World::Current().LoadScene(sceneName, LoadSceneMode::Additive);
    // The world builds a scene at the start of a frame, so the load shows no steps between nothing and all of it.
    while (!loaded) {
        co_await EndOfFrame();
        onLoadingProgress(0);
    }
    World::Current().onSceneLoaded -= Bind(this, &AsyncSceneLoadingComponent::OnSceneLoaded);
    co_await EndOfFrame();
    // Progress goes first; in the other order the flow's bar would fall back from 0.95 to 0.855.
    onLoadingProgress(LOADED_PART);
    onLoadingComplete();
}

void AsyncSceneLoadingComponent::OnSceneLoaded(const std::string& name) {
    // The world reports other scenes here as well, so only the awaited name ends the loop.
    if (name == loadingScene) loaded = true;
}

}  // namespace AppTemplateMini
