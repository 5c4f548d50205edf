/*
 * Drives the full-width event banner and the board of the event game. Both take their pictures
 * from a content item that already holds them, so their `GetAssets` goes straight to `OnLoaded`.
 * The board makes no game decisions: it raises callbacks when loaded, clicked or destroyed, and
 * lets the game set its pictures.
 */
#include "menu/layout/event_sections.h"

#include "content/config/content_items_config.h"
#include "content/images/animated_texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"

namespace Brisko {

void EventBannerSection::Init(const Ref<ComponentsProvider>& provider, ContentItem item) {
    UISection::Init(provider);
    configItem = std::move(item);
}

void EventBannerSection::OnLoaded() {
    AttachImage(backgroundImage, configItem->BgImage);
    if (eventBannerImage) {
        eventBannerImage->Owner()->SetActive(configItem->HeaderImage != nullptr);
        if (configItem->HeaderImage) configItem->HeaderImage->AttachTo(eventBannerImage);
    }
    SetPreferredHeight();
    UISection::OnLoaded();
}

void EventBannerSection::SetPreferredHeight() {
    if (!eventBannerImage || !layoutElement) return;
    const auto& picture = eventBannerImage->texture;
    // Multiplies before dividing, since this is whole-number arithmetic: 600 x 720 / 1440 gives
    // 300, while 600 / 1440 would give 0.
    const int naturalHeight = picture ? picture->Height() * TARGET_SCREEN_WIDTH / picture->Width() : 0;
    const bool hasOwnHeight = configItem->SectionHeight > 0;
    layoutElement->preferredHeight = hasOwnHeight ? configItem->SectionHeight : static_cast<float>(naturalHeight);
    if (!hasOwnHeight) return;

    // With a height of its own the section no longer follows the picture, so the banner is pinned
    // to one corner at natural size. An item height of 200 reserves 200 while the picture stays
    // 300 high.
    SceneObject& banner = *eventBannerImage->Owner();
    banner.SetAnchors({0, 0}, {0, 0});
    banner.SetPivot({0, 0});
    banner.SetAnchoredPosition({0, 0});
    banner.SetSizeDelta({TARGET_SCREEN_WIDTH, naturalHeight});
}

void ProgressGameSection::Init(const Ref<ComponentsProvider>& provider, ContentItem item) {
    UISection::Init(provider);
    configItem = std::move(item);
    // `Init` can run again on the same section, and a click must still count once.
    eventButton->onClick.AddOnce(Bind(this, &ProgressGameSection::OnEventButtonClicked));
}

void ProgressGameSection::OnLoaded() {
    AttachImage(backgroungImage, configItem->BgImage);
    AttachImage(topSeparatorImage, configItem->TopSeparatorImage);
    // The empty board stands until the game has another to show.
    UpdateEventBoardImage(configItem->ProgressImages ? configItem->ProgressImages->Image0 : nullptr);
    UpdateButtonImage(configItem->PlayButtonImage);
    ShowLegend();
    UISection::OnLoaded();
    // Raised after the section is marked as loaded, with the default board and button already in
    // place for a listener to replace.
    onAssetsLoaded();
}

void ProgressGameSection::ShowLegend() {
    // This flag also decides which game manager the layout manager creates, so legend and game
    // agree.
    const bool treasureHunt = configItem->RemoveEventWordsAfterSuccessfulGuess;
    if (treasureHuntLegend) treasureHuntLegend->SetActive(treasureHunt);
    if (progressGameLegend) progressGameLegend->SetActive(!treasureHunt);
    const auto& stickers = configItem->EventStickerImage;
    AttachImage(legendSticker, stickers.empty() ? nullptr : stickers.front(), /*createBorder=*/false);
}

void ProgressGameSection::UpdateEventBoardImage(const std::shared_ptr<AnimatedTexture>& boardImage) {
    AttachImage(eventBoardImage, boardImage, /*createBorder=*/false);
}

void ProgressGameSection::UpdateButtonImage(const std::shared_ptr<AnimatedTexture>& buttonImage) {
    AttachImage(eventButtonImage, buttonImage, /*createBorder=*/false);
}

void ProgressGameSection::CalculateImageSpacing() {
    // A routine is started only on an active section; the layout manager asks again when the menu
    // is shown.
    if (IsActiveAndEnabled()) StartRoutine(SetSpacing());
}

Routine ProgressGameSection::SetSpacing() {
    co_await EndOfFrame();
    // Negative spacing pulls the next element back over the board: a board 400 high gives -400.
    if (verticalLayoutGroup && eventBoardImage) verticalLayoutGroup->spacing = -eventBoardImage->Owner()->Size().y;
}

void ProgressGameSection::OnDestroy() {
    // Cleared before listeners hear of the end, so no click reaches them afterwards.
    if (eventButton) eventButton->onClick.Clear();
    onDestroy();
}

}  // namespace Brisko
