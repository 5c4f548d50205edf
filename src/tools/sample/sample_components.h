#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "framework/ui/popup.h"
#include "product/components_provider.h"

namespace Engine {
class Button;
class Slider;
class Text;
}  // namespace Engine

// The scene components of the sample multi-scene game. Those that the flow looks for register themselves in the
// registry under their own type while they exist.
namespace AppTemplateMini {

/// Shows which level is being played.
class GameplayHUD final : public Component {
public:
    Ref<ComponentsProvider> componentProvider = ComponentsProvider::Shared();
    Ref<Text> levelNumber;

    /// "LEVEL 1" for the index 0.
    void ShowLevel(int levelIndex);

private:
    void OnCreate() override;
    void OnDestroy() override;
};

/// One button of the level selector; a press raises "LEVEL_SELECTED" with its index.
class LevelSelectorButton final : public Component {
public:
    Ref<ComponentsProvider> componentProvider = ComponentsProvider::Shared();
    int levelIndex = 0;
    Ref<Text> levelNumberText;
    Ref<Button> button;

    void Init(int index);
    void OnClick();
};

/// Fills the level list with its buttons, once.
class LevelSelectorManager final : public Component {
public:
    static constexpr int LEVEL_COUNT = 20;

    Ref<ComponentsProvider> componentProvider = ComponentsProvider::Shared();
    Template<LevelSelectorButton> buttonPrefab;
    Ref<SceneObject> scrollListContent;

    void CreateButtons();

private:
    void OnCreate() override;
    void OnDestroy() override;

    bool buttonsCreated = false;
};

/// The bar and percentage of the loading scene.
class LoadingProgressScreen final : public Component {
public:
    Ref<ComponentsProvider> componentProvider = ComponentsProvider::Shared();
    Ref<Text> loadingText;
    Ref<Slider> loadingSlider;

    /// "LOADING...42%"; a fraction beyond 1 shows as 100 %.
    void SetProgress(float progress);

private:
    void OnCreate() override;
    void OnDestroy() override;
};

/// Tells how a level ended, with the counts of wins and losses so far.
class SampleResultPopup final : public Popup {
public:
    Ref<Button> finishButton;
    Ref<Button> restartButton;
    Ref<Text> messageText;
    Ref<Text> winsCountText;
    Ref<Text> loosesCountText;
    Callback<> onFinish;
    Callback<> onRestart;

    void Init(bool won, int wins, int losses);
    /// Both run their callback, then close the popup; a second tap while it moves answers nothing.
    void OnFinish();
    void OnRestart();
};

/// A level's details with a way to play it. The sample shows how such a popup is written; nothing opens it.
class LevelInfoPopup final : public Popup {
public:
    Ref<ComponentsProvider> componentProvider = ComponentsProvider::Shared();
    Ref<Button> closeButton;
    Ref<Button> playButton;

    void OnCloseClicked();
    void OnPlay();
};

/// Loads a scene beside the open ones, reporting its progress at the end of every frame and its completion once.
class AsyncSceneLoadingComponent final : public Component {
public:
    static constexpr float START_DELAY = 0.1f;  // seconds
    /// The part of the progress that the loading itself reports; activation makes up the rest.
    static constexpr float LOADED_PART = 0.9f;

    CallbackList<float> onLoadingProgress;
    CallbackList<> onLoadingComplete;

    void Load(const std::string& sceneName);

private:
    Routine Loading(std::string sceneName);
    void OnSceneLoaded(const std::string& name);

    std::string loadingScene;
    bool loaded = false;
};

}  // namespace AppTemplateMini
