#pragma once

#include <filesystem>
#include <optional>

#include "engine/scene/template.h"
#include "framework/core/event_subscriptions.h"
#include "menu/layout/ui_section.h"
#include "product/language.h"

namespace Engine {
class Button;
class HorizontalLayoutGroup;
class RawImage;
class Text;
class VideoPlayer;
enum class VideoEvent;
}  // namespace Engine

namespace Norvane {
class CommandQueue;
class TweenAnchoredPosition;
class TweenScale;
}  // namespace Norvane

namespace Brisko {

class UIEvent;
class UIVideoMemoriesContainer;
enum class SoundID;

/// The folder in which rounds keep their videos.
std::filesystem::path SavedVideosFolder();

/// One saved video in the strip: it plays in a loop while on screen, shows its date, shares on a tap and can be
/// deleted. Without a file it is the preview that explains the shelf with a sample video.
class UIVideoMemoriesIcon final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void Init(std::optional<std::filesystem::path> file);
    void PlayVideo();
    void PauseVideo();
    /// Pauses, closes the video and shows the waiting picture.
    void UnloadVideo();
    /// Asks first; the section deletes on the answer.
    void OnDeleteButtonClicked();
    /// False when there was nothing to delete or it could not be deleted.
    bool DeleteFile();
    void AnimateExpand(Vec3 endPosition, Vec3 endScale);
    void AnimateDecrese(Vec3 endPosition, Vec3 endScale);
    static std::string FormatDate(std::filesystem::file_time_type time, Language language);

    bool IsPreview() const { return isPreviewIcon; }
    bool IsVisible() const { return wasVisible; }
    const std::filesystem::path& VideoPath() const { return videoPath; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

    CallbackList<const Ref<UIVideoMemoriesIcon>&> onDeleteButtonClick;
    CallbackList<const Ref<UIVideoMemoriesIcon>&> onIconClick;

    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    Ref<VideoPlayer> mediaPlayer;
    Ref<RawImage> displayUGUI;
    Ref<SceneObject> processingImage;
    Ref<Text> dateText;
    Ref<Button> deleteButton;
    Ref<TweenScale> scaleTween;
    Ref<TweenAnchoredPosition> anchoredPosition;
    /// The sample of the preview.
    std::filesystem::path videoReference;
    Ref<UIVideoMemoriesContainer> container;

private:
    void Update() override;
    void UpdateVisibility();
    void TrackTap();
    void OnMediaEvent(VideoEvent event);
    void PlaySound(SoundID sound) const;

    std::filesystem::path videoPath;
    bool isInitialised = false;
    bool firstFrameSkipped = false;
    bool wasVisible = false;
    bool touchInProgress = false;
    bool isPreviewIcon = false;
    Vec2 touchStartPosition;
    Vec2 touchLastPosition;
};

/// One place in the strip; it holds a tile only while the strip is near it.
class UIVideoMemoriesContainer final : public Component {
public:
    void CreateIcon(const std::filesystem::path& file, Callback<const Ref<UIVideoMemoriesIcon>&> onDelete,
                    Callback<const Ref<UIVideoMemoriesIcon>&> onClick);
    void CreatePreviewIcon();
    void CreateFakeIcon();
    void AssignIcon(const Ref<UIVideoMemoriesIcon>& tile, bool changeParent);
    void ReleaseIcon();
    const Ref<UIVideoMemoriesIcon>& Icon() const { return icon; }

    Template<UIVideoMemoriesIcon> iconPrefab;
    Template<> emptyIconPrefab;

private:
    Ref<UIVideoMemoriesIcon> icon;
};

/// The shelf of the player's saved round videos. Only the slots around the strip's position hold tiles, so a long
/// list keeps few players alive.
class UIVideoMemoriesManager final : public UISection {
public:
    void Init(ContentItem item, Ref<EventDispatcher> dispatcher);
    bool Setup(const SectionContext& context) override;
    void GetAssets() override;
    void OnLoaded() override;

    void CheckSavedVideos();
    void UpdateVideoMemories();
    void ScrollRectMoved(Vec2 position);
    void OnShareVideoSelected(const Ref<UIVideoMemoriesIcon>& icon);
    void OnDeleteButtonClicked(const Ref<UIVideoMemoriesIcon>& icon);

    const std::vector<std::filesystem::path>& Videos() const { return mp4FileInfo; }
    const std::vector<Ref<UIVideoMemoriesContainer>>& Slots() const { return containers; }

    Template<UIVideoMemoriesContainer> containerPrefab;
    Ref<SceneObject> carouselList;
    Ref<Image> headerImage;
    Ref<Image> background;
    Ref<Image> topSeparatorImage;
    Ref<ScrollRect> scrollRect;
    Ref<HorizontalLayoutGroup> contentLayoutGroup;
    /// Where the videos are looked for; the rounds' folder unless set.
    std::filesystem::path captureFolder;
    /// One tile and the gap after it.
    int listItemWidth = 0;

private:
    void OnDestroy() override;
    void CreateIconContainers();
    void SetUpFirstIcons();
    void CreateFakeIcon();
    void ClearSlots();
    void UpdateIcons(int index);
    void EnsureIcon(int index);
    void FollowScroll(bool follow);
    void OnVideoSaved();
    void OnLanguageChanged();

    ContentItem configItem;
    EventSubscriptions subscriptions;
    std::vector<std::filesystem::path> mp4FileInfo;
    std::vector<Ref<UIVideoMemoriesContainer>> containers;
    std::shared_ptr<CommandQueue> imageQueue;
    bool isFollowingScroll = false;
    bool showingPreview = false;
};

/// Lifts a tile out of the strip while its video is being shared, and puts it back afterwards.
class UIVideoMemoriesExpandManager final : public Component {
public:
    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();
    Ref<SceneObject> container;
    Vec3 expandedScale{1.25f, 1.25f, 1};

    const Ref<UIVideoMemoriesIcon>& Enlarged() const { return icon; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSelected(UIEvent& event);
    void OnDeselected();

    Ref<EventDispatcher> dispatcher;
    EventSubscriptions subscriptions;
    Ref<UIVideoMemoriesIcon> icon;
    Ref<UIVideoMemoriesContainer> iconScrollContainer;
};

}  // namespace Brisko
