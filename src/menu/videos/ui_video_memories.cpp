/*
 * Shows the .mp4 files of the capture folder, newest first, as a strip of tiles that play while on
 * screen. The section makes one slot per file but fills only those near the scroll position; the
 * slots create and destroy their tiles. A saved video, a deletion or a language change empties the
 * slots and rebuilds the strip from the folder, and with no files a preview and a placeholder
 * stand in. A tap sends an event that lends the tile to the expand manager, and the end of sharing
 * sends another that returns it to its slot.
 */
#include "menu/videos/ui_video_memories.h"

#include <algorithm>

#include "content/assets/assets_hashes.h"
#include "content/assets/get_asset_commands.h"
#include "content/config/content_items_config.h"
#include "content/decks/game_data.h"
#include "content/images/animated_texture.h"
#include "content/remote/game_statics.h"
#include "engine/base/application.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/device/desktop.h"
#include "engine/media/video_player.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "framework/animation/tweens.h"
#include "framework/core/command_queue.h"
#include "framework/ui/sound/sound_manager.h"
#include "product/generic_popups.h"
#include "product/localization_strings.h"
#include "product/popup_list.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {
namespace fs = std::filesystem;
namespace {

constexpr int tilesBehind = 2;
constexpr int tilesAhead = 3;
constexpr int releaseBehind = 3;
constexpr int releaseAhead = 5;
constexpr int firstTiles = 4;
// On a screen 1920 high this allows 19.2 units of movement between press and release.
constexpr float tapTolerance = 0.01f;  // of the screen's height
constexpr const char* cacheFolder = "videoMemories";

// Missing game data and any language other than Spanish both come out as English.
Language CurrentLanguage() {
    const auto data = ComponentsProvider::Shared()->TryGet<GameData>();
    return data && data->language == Language::SPANISH ? Language::SPANISH : Language::ENGLISH;
}

}  // namespace

fs::path SavedVideosFolder() { return Application::PersistentDataPath() / "Captures"; }

// ---- tile

void UIVideoMemoriesIcon::Init(std::optional<fs::path> file) {
    // A tile without a file is the preview: it plays videoReference, has no delete button and
    // shows a description in place of a date.
    isPreviewIcon = !file;
    if (file) {
        videoPath = fs::absolute(*file);
        std::error_code failed;
        // With the error code a file that has just vanished leaves the date text as it was instead
        // of throwing.
        const auto written = fs::last_write_time(videoPath, failed);
        if (dateText && !failed) dateText->text = FormatDate(written, CurrentLanguage());
    } else {
        if (deleteButton) deleteButton->Owner()->SetActive(false);
        const auto strings = componentsProvider->TryGet<LocalizationStrings>();
        if (dateText && strings && strings->strings) dateText->text = strings->strings->videoMemoriesPreviewDescription;
    }
    if (deleteButton) deleteButton->onClick += Bind(this, &UIVideoMemoriesIcon::OnDeleteButtonClicked);
    if (mediaPlayer) {
        mediaPlayer->onEvent += Bind(this, &UIVideoMemoriesIcon::OnMediaEvent);
        mediaPlayer->loop = true;
    }
    if (processingImage) processingImage->SetActive(true);
    isInitialised = true;
}

// Goes from the file clock to the system clock, then counts whole seconds from the Unix epoch:
// 86400 seconds is January 02, 1970 in UTC. The result is shown in local time, so the day can
// differ by one. The pattern stays month first in Spanish too; only the month's name changes.
std::string UIVideoMemoriesIcon::FormatDate(fs::file_time_type time, Language language) {
    const auto sinceEpoch = std::chrono::file_clock::to_sys(time).time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
    const DateTime written = DateTime::UnixEpoch() + TimeSpan::FromSeconds(static_cast<double>(seconds));
    const Culture culture = Culture::Named(language == Language::SPANISH ? "es-ES" : "en-US");
    return written.ToLocalTime().ToString("MMMM dd, yyyy", culture);
}

void UIVideoMemoriesIcon::OnMediaEvent(VideoEvent event) {
    Log::Info("MediaPlayer {0} generated event: {1}", Owner()->Name(), EnumName(event));
    if (event == VideoEvent::ReadyToPlay) {
        if (processingImage) processingImage->SetActive(false);
        mediaPlayer->Play();
    }
}

// A video still open just resumes. Otherwise it is opened without autoplay, and playback starts in
// OnMediaEvent once the player reports ReadyToPlay, which is also when the processing image goes
// away.
void UIVideoMemoriesIcon::PlayVideo() {
    if (!mediaPlayer) return;
    if (mediaPlayer->IsOpen()) return mediaPlayer->Play();
    const fs::path& source = isPreviewIcon ? videoReference : videoPath;
    if (source.empty()) return;
    mediaPlayer->Open(source, /*autoPlay=*/false);
}

void UIVideoMemoriesIcon::PauseVideo() {
    if (mediaPlayer) mediaPlayer->Pause();
}

void UIVideoMemoriesIcon::UnloadVideo() {
    if (!mediaPlayer) return;
    mediaPlayer->Pause();
    mediaPlayer->Close();
    // The video must be opened afresh next time, so the processing image comes back to cover that
    // wait.
    if (processingImage) processingImage->SetActive(true);
}

// Only asks. On yes the section does the deleting through onDeleteButtonClick, because the strip
// has to be rebuilt afterwards.
void UIVideoMemoriesIcon::OnDeleteButtonClicked() {
    auto& components = componentsProvider->Components();
    const auto popup = CreatePopup<YesNoPopup>(components, PopupList::DeleteVideoPopup);
    if (!popup) return;
    const bool spanish = CurrentLanguage() == Language::SPANISH;
    popup->Init(spanish ? "¿Borrar el vídeo?" : "Delete Video?", spanish ? "Borrar" : "Delete",
                spanish ? "Cancelar" : "Cancel");
    popup->onChosen += Bind(this, [this](bool yes) {
        // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the binding skips the call once this icon is gone
        if (yes) onDeleteButtonClick(this);
    });
    ShowPopup(components, popup);
}

bool UIVideoMemoriesIcon::DeleteFile() {
    std::error_code failed;
    const bool exists = fs::exists(videoPath, failed);
    Log::Info("UIVideoMemoriesIcon.DeleteFile: {0} file exists: {1}", videoPath.filename().string(),
              exists ? "True" : "False");
    if (!exists) return false;
    // The player lets go of the file first, since some systems, Windows among them, refuse to
    // delete a file that is open.
    UnloadVideo();
    if (fs::remove(videoPath, failed) && !failed) return true;
    Log::Error("UIVideoMemoriesIcon.DeleteFile exception: {0}", failed.message());
    return false;
}

// Start values are read from the tile as it stands, so a shrink that interrupts an expansion sets
// out from the place and size reached so far. They are set before StartIn, and Stop ends a run
// still going.
void UIVideoMemoriesIcon::AnimateExpand(Vec3 endPosition, Vec3 endScale) {
    if (anchoredPosition) {
        anchoredPosition->startPosition = Vec3(Owner()->AnchoredPosition(), 0);
        anchoredPosition->endPosition = endPosition;
        anchoredPosition->Stop();
        anchoredPosition->StartIn();
    }
    if (scaleTween) {
        scaleTween->startScale = Owner()->LocalScale();
        scaleTween->endScale = endScale;
        scaleTween->Stop();
        scaleTween->StartIn();
    }
}

void UIVideoMemoriesIcon::AnimateDecrese(Vec3 endPosition, Vec3 endScale) { AnimateExpand(endPosition, endScale); }

void UIVideoMemoriesIcon::Update() {
    if (!isInitialised) return;
    // The exchange returns the old value, so the first update after Init does nothing and the
    // tile's place is judged a frame later.
    if (!std::exchange(firstFrameSkipped, true)) return;
    UpdateVisibility();
    TrackTap();
}

void UIVideoMemoriesIcon::UpdateVisibility() {
    const Rect bounds = Owner()->WorldBounds();
    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const bool visible = bounds.x + bounds.width >= 0 && bounds.y + bounds.height >= 0 && bounds.x <= screen.x &&
                         bounds.y <= screen.y && Owner()->IsActiveInHierarchy();
    // Acts only when visibility changes, so the player is not told to play or pause every frame.
    if (visible == wasVisible) return;
    wasVisible = visible;
    if (visible) {
        // The player is enabled before it is told to play, and below it is disabled only after it
        // has been paused or closed.
        if (mediaPlayer) mediaPlayer->SetEnabled(true);
        if (displayUGUI) displayUGUI->SetEnabled(true);
        return PlayVideo();
    }
    const float centre = bounds.Center().y;
    // Scrolled away with the menu it will soon be back; scrolled out of the strip it lets its video go.
    if (centre < 0 || centre > screen.y) {
        PauseVideo();
    } else {
        UnloadVideo();
    }
    if (mediaPlayer) mediaPlayer->SetEnabled(false);
    if (displayUGUI) displayUGUI->SetEnabled(false);
}

void UIVideoMemoriesIcon::OnPointerDown(PointerEvent& event) {
    // The tile takes the press itself, so it is passed up by hand; a list above that stops its
    // glide on a press still hears of it.
    PointerEvents::Bubble(Owner()->Parent(), &IPointerDownHandler::OnPointerDown, event);
    // A second finger does not restart a tap in progress, while pointer 0 always begins a new one.
    if (event.pointerId != 0 && touchInProgress) return;
    touchStartPosition = touchLastPosition = event.position;
    touchInProgress = true;
}

void UIVideoMemoriesIcon::OnPointerUp(PointerEvent& event) {
    PointerEvents::Bubble(Owner()->Parent(), &IPointerUpHandler::OnPointerUp, event);
    PlaySound(SoundID::ButtonUp);
}

// Judges the tap by polling the touches, not by OnPointerUp, which only passes the event on and
// plays a sound. The tap ends when the first touch is over or no touch is left; in the latter case
// the position of the last frame that had one counts. With a height of 1920, a shift of 15 is a
// click and one of 25 is not.
void UIVideoMemoriesIcon::TrackTap() {
    if (!touchInProgress) return;
    const auto touches = Input::Touches();
    if (!touches.empty() && !touches.front().IsOver()) {
        touchLastPosition = touches.front().position;
        return;
    }
    if (!touches.empty()) touchLastPosition = touches.front().position;
    touchInProgress = false;
    if (glm::length(touchLastPosition - touchStartPosition) >= tapTolerance * static_cast<float>(Screen::Height())) {
        return;
    }
    PlaySound(SoundID::ButtonDown);
    onIconClick(this);
}

void UIVideoMemoriesIcon::PlaySound(SoundID sound) const {
    if (const auto sounds = componentsProvider->TryGet<SoundManager>()) sounds->PlaySound(sound);
}

// ---- slot

void UIVideoMemoriesContainer::CreateIcon(const fs::path& file, Callback<const Ref<UIVideoMemoriesIcon>&> onDelete,
                                          Callback<const Ref<UIVideoMemoriesIcon>&> onClick) {
    // A slot that already has a tile keeps it, so scrolling can ask for the same slot again and
    // again at no cost. To show another file the slot must be released first.
    if (icon || !iconPrefab) return;
    AssignIcon(iconPrefab.Instantiate(Owner()), true);
    icon->onDeleteButtonClick += std::move(onDelete);
    icon->onIconClick += std::move(onClick);
    icon->Init(file);
}

void UIVideoMemoriesContainer::CreatePreviewIcon() {
    if (icon || !iconPrefab) return;
    AssignIcon(iconPrefab.Instantiate(Owner()), true);
    // Neither callback is attached here, so a tap on the preview does not reach the section's
    // sharing.
    icon->Init(std::nullopt);
}

void UIVideoMemoriesContainer::CreateFakeIcon() {
    // The placeholder is not kept in icon, so ReleaseIcon passes it by; it stays until its slot is
    // destroyed.
    if (emptyIconPrefab) emptyIconPrefab.Instantiate(Owner());
}

void UIVideoMemoriesContainer::AssignIcon(const Ref<UIVideoMemoriesIcon>& tile, bool changeParent) {
    icon = tile;
    if (!changeParent || !tile) return;
    tile->Owner()->SetParent(Owner());
    // The way back: the expand manager reads this to return the tile to its slot.
    tile->container = this;
}

void UIVideoMemoriesContainer::ReleaseIcon() {
    if (!icon) return;
    icon->UnloadVideo();
    // The slot is emptied before the tile is destroyed, so CreateIcon can fill it again at once.
    std::exchange(icon, nullptr)->Owner()->Destroy();
}

// ---- section

void UIVideoMemoriesManager::Init(ContentItem item, Ref<EventDispatcher> dispatcher) {
    configItem = std::move(item);
    eventDispatcher = dispatcher;
    if (captureFolder.empty()) captureFolder = SavedVideosFolder();
    // Once for the section's life, however often the menu is rebuilt.
    if (subscriptions.Dispatcher()) return;
    subscriptions.Use(std::move(dispatcher));
    subscriptions.Listen(RecordingEvent::VIDEO_SAVED, Bind(this, &UIVideoMemoriesManager::OnVideoSaved));
    // Dates and the preview's words are written in the player's language.
    subscriptions.Listen(LanguageEvent::LANGUAGE_CHANGED, Bind(this, &UIVideoMemoriesManager::OnLanguageChanged));
}

// A tile writes its words only in Init, so a new language means rebuilding the strip, just as a
// saved video does.
void UIVideoMemoriesManager::OnLanguageChanged() {
    // After the texts have taken the new language, which happens on the same news.
    Invoke(Bind(this, &UIVideoMemoriesManager::OnVideoSaved), 0);
}

bool UIVideoMemoriesManager::Setup(const SectionContext& context) {
    Init(context.item, context.provider->Get<EventDispatcher>());
    Owner()->SetName("VideoMemoriesSection");
    return true;
}

void UIVideoMemoriesManager::OnDestroy() {
    if (imageQueue) imageQueue->Clear();
    subscriptions.Clear();
}

void UIVideoMemoriesManager::GetAssets() {
    const std::string base = GameStatics::ContentItemsAssetsUrl();
    const bool upToDate = AssetsHashesManager::AreAssetsUpToDate(GameStatics::GetAssetCategoryName(base));
    const std::string cache = (fs::path("assets") / cacheFolder).string();
    imageQueue = std::make_shared<CommandQueue>();
    ContentItemsConfigItem& item = *configItem;
    // The callback keeps a reference to a field of the config item, so that item must outlive the
    // queue. An empty address loads nothing, and OnLoaded then finds a null picture.
    const auto load = [&](const std::string& address, std::shared_ptr<AnimatedTexture>& into) {
        if (address.empty()) return;
        imageQueue->PushCommand(std::make_shared<GetAnimatedTextureCommand>(
            base + address, cache, upToDate,
            Bind(this, [&into](std::shared_ptr<AnimatedTexture> picture) { into = std::move(picture); })));
    };
    load(item.BgImageURL, item.BgImage);
    load(item.TopSeparatorImageURL, item.TopSeparatorImage);
    load(item.HeaderImageURL, item.HeaderImage);
    // Attached before the queue starts, so that completion cannot come ahead of its listener.
    imageQueue->onComplete += Bind(this, &UIVideoMemoriesManager::OnLoaded);
    imageQueue->StartProcessing();
}

void UIVideoMemoriesManager::OnLoaded() {
    const ContentItemsConfigItem& item = *configItem;
    if (background && item.BgImage) item.BgImage->AttachTo(background, false);
    if (headerImage && item.HeaderImage) item.HeaderImage->AttachTo(headerImage, true);
    if (topSeparatorImage) {
        if (item.TopSeparatorImage) item.TopSeparatorImage->AttachTo(topSeparatorImage, true);
        topSeparatorImage->Owner()->SetActive(item.TopSeparatorImage != nullptr);
    }
    UpdateVideoMemories();
    if (const auto prototype = containerPrefab ? containerPrefab.Prototype() : nullptr) {
        const float spacing = contentLayoutGroup ? contentLayoutGroup->spacing : 0;
        // The step from one slot to the next: a prototype 300 wide with spacing 20 gives 320. Any
        // fraction is dropped.
        listItemWidth = static_cast<int>(prototype->Owner()->SizeDelta().x + spacing);
    }
    UISection::OnLoaded();
}

void UIVideoMemoriesManager::CheckSavedVideos() {
    try {
        if (!fs::is_directory(captureFolder)) {
            mp4FileInfo.clear();
            return;
        }
        // Files are gathered apart from mp4FileInfo, so an error halfway through the scan leaves
        // the previous list whole. A missing folder is no error and gives an empty list.
        std::vector<std::pair<fs::file_time_type, fs::path>> found;
        for (const auto& entry : fs::directory_iterator(captureFolder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".mp4") {
                found.emplace_back(entry.last_write_time(), entry.path());
            }
        }
        // The newest first.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
        mp4FileInfo.clear();
        for (auto& [time, path] : found) mp4FileInfo.push_back(std::move(path));
    } catch (const std::exception& error) {
        Log::Error("UIVideoMemoriesManager.CheckSavedVideos error: {0}", error.what());
    }
}

void UIVideoMemoriesManager::UpdateVideoMemories() {
    // All tiles go first, because slots are reused by position and a filled slot refuses a new
    // tile. With files A, B and C, deleting A makes slot 0 stand for B; without the release it
    // would still show A.
    for (const auto& slot : containers) {
        if (slot) slot->ReleaseIcon();
    }
    CheckSavedVideos();
    if (mp4FileInfo.empty()) {
        FollowScroll(false);
        return CreateFakeIcon();
    }
    CreateIconContainers();
    SetUpFirstIcons();
    FollowScroll(true);
}

// Brings the slots to one per file, adding or removing at the end: 5 slots and 3 files lose the
// last 2.
void UIVideoMemoriesManager::CreateIconContainers() {
    // The preview and its placeholder stand in no video's place.
    if (std::exchange(showingPreview, false)) ClearSlots();
    const std::size_t wanted = mp4FileInfo.size();
    while (containers.size() > wanted) {
        if (containers.back()) containers.back()->Owner()->Destroy();
        containers.pop_back();
    }
    while (containers.size() < wanted) containers.push_back(containerPrefab.Instantiate(carouselList));
}

void UIVideoMemoriesManager::SetUpFirstIcons() {
    const int count = std::min({firstTiles, static_cast<int>(mp4FileInfo.size()), static_cast<int>(containers.size())});
    for (int i = 0; i < count; ++i) EnsureIcon(i);
}

void UIVideoMemoriesManager::EnsureIcon(int index) {
    // Indices beyond either end are ignored, so UpdateIcons can run its window past the edges.
    if (index < 0 || index >= static_cast<int>(containers.size()) || index >= static_cast<int>(mp4FileInfo.size())) {
        return;
    }
    containers[static_cast<std::size_t>(index)]->CreateIcon(mp4FileInfo[static_cast<std::size_t>(index)],
                                                            Bind(this, &UIVideoMemoriesManager::OnDeleteButtonClicked),
                                                            Bind(this, &UIVideoMemoriesManager::OnShareVideoSelected));
}

void UIVideoMemoriesManager::ClearSlots() {
    for (const auto& slot : containers) {
        if (slot) slot->Owner()->Destroy();
    }
    containers.clear();
}

void UIVideoMemoriesManager::CreateFakeIcon() {
    ClearSlots();
    showingPreview = true;
    for (int i = 0; i < 2; ++i) containers.push_back(containerPrefab.Instantiate(carouselList));
    containers[0]->CreatePreviewIcon();
    containers[1]->CreateFakeIcon();
}

// The flag keeps the listener from being attached twice over repeated rebuilds. Detaching relies
// on two bindings of the same object and method comparing equal.
void UIVideoMemoriesManager::FollowScroll(bool follow) {
    if (!scrollRect || follow == isFollowingScroll) return;
    isFollowingScroll = follow;
    const auto listener = Bind(this, &UIVideoMemoriesManager::ScrollRectMoved);
    if (follow) {
        scrollRect->onValueChanged += listener;
    } else {
        scrollRect->onValueChanged -= listener;
    }
}

void UIVideoMemoriesManager::ScrollRectMoved(Vec2 position) {
    // With at least one file there is at least one slot, which keeps the upper bound of the clamp
    // below from falling under 0.
    if (mp4FileInfo.empty()) return;
    const int count = static_cast<int>(containers.size());
    // With 10 slots, 0.37 gives 3.7 and so slot 3. The far end, 1.0, gives 10 and is held to 9,
    // and an overshoot to -0.1 is held to 0.
    const int index = std::clamp(static_cast<int>(std::floor(position.x * static_cast<float>(count))), 0, count - 1);
    UpdateIcons(index);
}

// At index 10, slots 7 and 15 are emptied and 8 to 13 are filled. Slot 14 is left as it is, so a
// small move back and forth does not destroy and create the same tile.
void UIVideoMemoriesManager::UpdateIcons(int index) {
    const int count = static_cast<int>(containers.size());
    for (const int release : {index - releaseBehind, index + releaseAhead}) {
        if (release >= 0 && release < count) containers[static_cast<std::size_t>(release)]->ReleaseIcon();
    }
    for (int i = index - tilesBehind; i <= index + tilesAhead; ++i) EnsureIcon(i);
}

void UIVideoMemoriesManager::OnShareVideoSelected(const Ref<UIVideoMemoriesIcon>& icon) {
    std::error_code failed;
    // Checked again at the tap, since the file can have gone after the folder was listed.
    if (!icon || icon->VideoPath().empty() || !fs::exists(icon->VideoPath(), failed)) return;
    eventDispatcher->Dispatch(UIEvent(UIEvent::VIDEO_MEMORY_SELECTED, icon));
    // The enlarged tile waits for this answer even when the shelf has been rebuilt meanwhile.
    const Ref<EventDispatcher> dispatcher = eventDispatcher;
    Desktop::Share(icon->VideoPath(), "", Bind(dispatcher, [dispatcher, icon] {
                       dispatcher->Dispatch(UIEvent(UIEvent::VIDEO_MEMORY_DESELECTED, icon));
                   }));
}

void UIVideoMemoriesManager::OnDeleteButtonClicked(const Ref<UIVideoMemoriesIcon>& icon) {
    if (!icon) return;
    // Unhooked first, so this tile cannot ask for its deletion twice. The result of DeleteFile is
    // not needed: the rebuild reads the folder again, and a file that could not be removed simply
    // reappears.
    icon->onDeleteButtonClick -= Bind(this, &UIVideoMemoriesManager::OnDeleteButtonClicked);
    icon->DeleteFile();
    UpdateVideoMemories();
}

void UIVideoMemoriesManager::OnVideoSaved() {
    if (configItem) UpdateVideoMemories();
}

// ---- enlarging

void UIVideoMemoriesExpandManager::OnCreate() {
    dispatcher = gameComponents->Get<EventDispatcher>();
    subscriptions.Use(dispatcher);
    subscriptions.Listen(UIEvent::VIDEO_MEMORY_SELECTED, Bind(this, &UIVideoMemoriesExpandManager::OnSelected));
    subscriptions.Listen(UIEvent::VIDEO_MEMORY_DESELECTED, Bind(this, &UIVideoMemoriesExpandManager::OnDeselected));
}

void UIVideoMemoriesExpandManager::OnDestroy() { subscriptions.Clear(); }

void UIVideoMemoriesExpandManager::OnSelected(UIEvent& event) {
    const auto& selected = event.videoMemoryIcon;
    if (!selected || !container) return;
    icon = selected;
    iconScrollContainer = selected->container;
    // The tile changes parent before the animation, whose target of 0 is meant relative to the new
    // container.
    icon->Owner()->SetParent(container);
    icon->AnimateExpand(Vec3(0), expandedScale);
}

void UIVideoMemoriesExpandManager::OnDeselected() {
    // The strip may have been rebuilt meanwhile; a tile without its slot simply goes.
    const auto tile = std::exchange(icon, nullptr);
    const auto slot = std::exchange(iconScrollContainer, nullptr);
    if (!tile) return;
    if (!slot) return tile->Owner()->Destroy();
    tile->Owner()->SetParent(slot->Owner());
    tile->AnimateDecrese(Vec3(0), Vec3(1));
}

}  // namespace Brisko
