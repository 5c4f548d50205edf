#pragma once

#include "menu/layout/ui_section.h"

namespace Engine {
class Button;
class LayoutElement;
class RawImage;
class VerticalLayoutGroup;
}  // namespace Engine

namespace Brisko {

/// A picture across the whole menu.
class EventBannerSection final : public UISection {
public:
    static constexpr int TARGET_SCREEN_WIDTH = 720;

    void Init(const Ref<ComponentsProvider>& provider, ContentItem item);
    void GetAssets() override { OnLoaded(); }
    void OnLoaded() override;
    /// The item's height or, when it gives none, that of the picture at the menu's width.
    void SetPreferredHeight();

    Ref<Image> backgroundImage;
    Ref<RawImage> eventBannerImage;
    Ref<LayoutElement> layoutElement;

private:
    ContentItem configItem;
};

/// The board of the event game, which chooses its pictures and answers its button.
class ProgressGameSection final : public UISection {
public:
    void Init(const Ref<ComponentsProvider>& provider, ContentItem item);
    void GetAssets() override { OnLoaded(); }
    void OnLoaded() override;

    /// Lays the board over its background at the end of the frame, when its height is known.
    void CalculateImageSpacing();
    void UpdateEventBoardImage(const std::shared_ptr<AnimatedTexture>& boardImage);
    void UpdateButtonImage(const std::shared_ptr<AnimatedTexture>& buttonImage);
    void DisableEventButton() { UpdateButtonImage(nullptr); }
    void OnEventButtonClicked() { onPlayButtonClicked(); }

    CallbackList<> onAssetsLoaded;
    CallbackList<> onPlayButtonClicked;
    CallbackList<> onDestroy;

    Ref<Image> backgroungImage;
    Ref<Image> topSeparatorImage;
    Ref<Image> eventBoardImage;
    Ref<Image> eventButtonImage;
    Ref<Button> eventButton;
    Ref<VerticalLayoutGroup> verticalLayoutGroup;
    /// The board's title and the line that tells what the sticker on the game's decks means, one for each kind of
    /// event game; only the one of this game shows.
    Ref<SceneObject> treasureHuntLegend;
    Ref<SceneObject> progressGameLegend;
    /// The decks' sticker, beside that line.
    Ref<Image> legendSticker;

private:
    void OnDestroy() override;
    Routine SetSpacing();
    void ShowLegend();

    ContentItem configItem;
};

}  // namespace Brisko
