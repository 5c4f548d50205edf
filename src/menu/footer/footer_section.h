#pragma once

#include "menu/layout/ui_section.h"

namespace Engine {
class Button;
class LayoutElement;
}  // namespace Engine

namespace Brisko {

class GameData;
class UIBottomCardPanel;
class UIGreyout;

/// The bottom of the menu: credits, legal texts and settings in cards that slide up, and a way back to the top.
class FooterSection final : public UISection {
public:
    static constexpr int TARGET_SCREEN_WIDTH = 720;

    /// The game data is not needed; it may be none.
    void Init(const Ref<ComponentsProvider>& provider, ContentItem item, const std::shared_ptr<GameData>& gameData,
              Ref<SceneObject> animationLayer, Ref<UIGreyout> uiGreyout, Ref<UIScrollRectState> scrollRectState);
    /// Made by the layout from its template: the layer, the veil and the scroll state come from the scene.
    bool Setup(const SectionContext& context) override;
    void GetAssets() override;
    void OnBackToTopButtonClicked() { onBackToTop(); }
    /// The footer has a time window of its own.
    bool IsValid() const override;

    CallbackList<> onBackToTop;

    Ref<LayoutElement> layoutElement;
    Ref<UIBottomCardPanel> uiBottomCardPanel;
    Ref<Image> background;
    Ref<Image> header;
    /// Of the header picture's row, whose height follows its width.
    Ref<LayoutElement> headerElement;
    Ref<Image> topSeparatorImage;
    Ref<Image> backToTopButtonImage;
    Ref<Button> backToTopButton;
    Ref<SceneObject> animationLayer;
    Ref<UIGreyout> uiGreyout;
    Ref<UIScrollRectState> scrollRectState;

private:
    void Update() override { FitHeader(); }
    void FitHeader();

    ContentItem configItem;
    float headerRatio = 0;  // the header picture's height over its width
};

}  // namespace Brisko
