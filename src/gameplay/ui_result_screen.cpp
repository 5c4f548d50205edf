/*
 * Fills the score sheet once a round is over and runs what follows from it. Init empties the sheet
 * and starts listening for the saved video. When the sheet has come in, OnAppearComplete counts
 * the round and adds the rows, then the replay or the permission offer, then the banner. From
 * there Update, frame by frame, fits the sheet to its list and scrolls to the replay once the
 * sheet has stopped growing. A tap on the replay shares the film, and a finished share can lead to
 * two questions, the second chosen by the answer to the first. The dispatcher, the player's data
 * and the sounds are looked up at the moment of use, and a step is skipped where its service is
 * absent.
 */
#include "gameplay/ui_result_screen.h"

#include <cmath>
#include <limits>

#include "content/config/event_config.h"
#include "content/decks/deck_data.h"
#include "content/images/animated_texture.h"
#include "content/remote/game_statics.h"
#include "engine/base/application.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/device/desktop.h"
#include "engine/device/device.h"
#include "engine/media/video_player.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/animation/tweens.h"
#include "framework/core/event_dispatcher.h"
#include "framework/data/io_utils.h"
#include "framework/ui/popup_factory.h"
#include "framework/ui/popup_manager.h"
#include "framework/ui/sound/sound_manager.h"
#include "gameplay/debug_settings.h"
#include "gameplay/device_orientation_proxy.h"
#include "gameplay/round_services.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/custom_adjust_event.h"
#include "product/generic_popups.h"
#include "product/localization_strings.h"
#include "product/popup_list.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {

const Setting<std::string> feedbackMailSetting("feedback.mail", "ideas@brisko.app");

namespace {

constexpr float rowMargin = 30;
constexpr float bannerPadding = 20;
// On a screen 1000 high this makes 10: a finger that slid 9 has tapped, one that slid 12 has
// scrolled.
constexpr float tapSlop = 0.01f;  // of the screen's height
constexpr const char* mailSubject = "Brisko!";

Ref<IEventDispatcher> Dispatcher() { return ComponentsProvider::Shared()->TryGet<IEventDispatcher>(); }
Ref<BriskoLocalData> LocalData() { return ComponentsProvider::Shared()->TryGet<BriskoLocalData>(); }
Ref<SoundManager> Sounds() { return ComponentsProvider::Shared()->TryGet<SoundManager>(); }

Language PlayerLanguage() {
    const auto localData = LocalData();
    return localData ? localData->GetLanguage() : Language::ENGLISH;
}

// The tables are built on the first call and live until the program ends, so the returned
// reference can be kept. Any language but Spanish reads the English one.
const ILocalizationStrings& TextsIn(Language language) {
    static const LocalizationStringsEs spanish;
    static const LocalizationStringsEng english;
    return language == Language::SPANISH ? static_cast<const ILocalizationStrings&>(spanish)
                                         : static_cast<const ILocalizationStrings&>(english);
}

/// Shows the one entry whose range holds `count`.
void ShowTier(const std::vector<std::pair<int, Ref<SceneObject>>>& tiers, std::optional<int> count) {
    // The number in an entry is the lower end of its range, and the next higher number ends it.
    // With entries at 0, 5 and 10, a count of 7 picks the 5. The entries may stand in any order;
    // of two with the same number the first wins. Without a count, or with one below the lowest
    // number, nothing is chosen and all are hidden.
    const std::pair<int, Ref<SceneObject>>* chosen = nullptr;
    for (const auto& tier : tiers) {
        if (count && tier.first <= *count && (!chosen || tier.first > chosen->first)) chosen = &tier;
    }
    // The choice is compared by address, so both loops have to go over the entries by reference; a
    // copy would not match.
    for (const auto& tier : tiers) {
        if (tier.second) tier.second->SetActive(&tier == chosen);
    }
}

}  // namespace

std::string SharedFilmName(const std::string& deckTitle, DateTime when) {
    constexpr std::size_t longestTitle = 40;  // characters, so that the time is never cut off
    // Cut as UTF-32, so that the limit counts characters and does not split one that takes several
    // bytes in UTF-8.
    std::u32string title = ToUtf32(deckTitle);
    if (title.size() > longestTitle) title.resize(longestTitle);
    const std::string time = when.ToString("yyyy-MM-dd HH-mm");
    // Trimmed after the cut, which may have left a blank at the end. A title of blanks alone
    // counts as empty and gives way to the product's name.
    const std::string named = Trim(ToUtf8(title));
    return (named.empty() ? std::string(Application::productName) : named) + " " + time;
}

// ---- rows

void UITextResultEntry::Init(const std::string& text, bool isCorrect, std::optional<Color> overrideColor) {
    if (textField) {
        // A row grows with its word; a deck's word of any length still leaves room for the rest of the list.
        constexpr std::size_t longestWord = 60;  // characters, as many as an own card may have
        std::u32string letters = ToUtf32(text);
        // A word of 60 characters stays whole; one of 61 keeps its first 60 and gets the ellipsis.
        // The untouched text is used where nothing was cut.
        const bool cut = letters.size() > longestWord;
        if (cut) letters.resize(longestWord);
        textField->text = cut ? ToUtf8(letters) + "…" : text;
        // The override colours the word alone; the mark below keeps the row's own two colours.
        textField->color = overrideColor.value_or(isCorrect ? correctColor : incorrectColor);
    }
    if (mark) {
        mark->sprite = isCorrect ? correctMark : passMark;
        mark->color = isCorrect ? correctColor : incorrectColor;
    }
    // The width is taken from the parent, so the row has to be in its container by now. A
    // container 600 wide gives a row of 570.
    if (const auto parent = Owner()->Parent()) {
        Owner()->SetWidth(parent->Size().x - rowMargin);
    }
}

// To be called after Init, which sets the text colour: a foreground colour among the deck's
// attributes replaces it here, and in the other order it would be lost.
void UITextResultEntry::SetFont(const std::shared_ptr<Font>& font, const std::shared_ptr<DeckData>& deckData) {
    if (!textField) return;
    if (font) textField->font = font;
    // The conditional yields an optional of its own, which the const reference keeps alive to the
    // end of the function.
    const auto& attributes = deckData ? deckData->scoreCardWordLabelTextAttributesCorrect : std::nullopt;
    if (!attributes) return;
    if (attributes->foregroundColor.inited) textField->color = attributes->foregroundColor.color;
    if (attributes->strokeColor.inited) {
        textField->outlineColor = attributes->strokeColor.color;
        textField->outlineWidth = static_cast<float>(attributes->strokeWidth);
    }
}

// ---- replay

void UIReplayPreview::OnCreate() {
    if (mediaPlayer) mediaPlayer->loop = true;
    // Everything that stands for waiting starts hidden; PlayVideo or ShowProcessing then decides
    // what is seen.
    for (const auto& picture : {processingImage, defaultProcessingAnimationImage}) {
        if (picture) picture->SetActive(false);
    }
    if (processingAnimationImage) processingAnimationImage->Owner()->SetActive(false);
}

// Also the way out of the waiting state: it undoes whatever ShowProcessing put up, so it can
// follow that call or come without it.
void UIReplayPreview::PlayVideo(const std::string& previewFileUrl) {
    if (processingImage) processingImage->SetActive(false);
    if (defaultProcessingAnimationImage) defaultProcessingAnimationImage->SetActive(false);
    if (processingAnimationImage) {
        AnimatedTexture::Detach(processingAnimationImage);
        processingAnimationImage->Owner()->SetActive(false);
    }
    if (bg) bg->SetActive(true);
    if (mediaPlayer) mediaPlayer->Open(std::filesystem::absolute(previewFileUrl), true);
}

void UIReplayPreview::ShowProcessing(const std::shared_ptr<AnimatedTexture>& animation) {
    if (processingImage) processingImage->SetActive(true);
    if (bg) bg->SetActive(false);
    if (processingAnimationImage) {
        // The deck's animation and the default one are switched by opposite tests, so that only
        // one of them shows. A null animation is allowed and means the default.
        processingAnimationImage->Owner()->SetActive(animation != nullptr);
        if (animation) animation->AttachTo(processingAnimationImage);
    }
    if (defaultProcessingAnimationImage) defaultProcessingAnimationImage->SetActive(animation == nullptr);
}

void UIReplayPreview::OnPointerDown(PointerEvent& event) {
    touchStartPosition = touchLastPosition = event.position;
    touchInProgress = true;
}

void UIReplayPreview::OnPointerUp(PointerEvent& event) {
    touchLastPosition = event.position;
    // Heard at any release, even one that ends a scroll; the sound further down belongs to a real
    // tap.
    if (const auto sounds = Sounds()) sounds->PlaySound(SoundID::ButtonUp);
    // A release whose press was not seen here is no tap. The flag falls before the distance is
    // checked, so a scroll ends the touch as well.
    if (!touchInProgress) return;
    touchInProgress = false;
    // A finger that slid further was scrolling the list.
    if (glm::distance(touchStartPosition, touchLastPosition) >= tapSlop * static_cast<float>(Screen::Height())) return;
    if (const auto sounds = Sounds()) sounds->PlaySound(SoundID::ButtonDown);
    if (clickTween && !clickTween->IsPlaying()) clickTween->StartIn();
    // Called through a copy, so that a listener may change onClick while the call is under way.
    const auto listeners = onClick;
    listeners();
}

void UIReplayPreview::Update() {
    if (!touchInProgress) return;
    if (Input::TouchCount() > 0) touchLastPosition = Input::Touches().front().position;
}

// ---- banner

void OpenURLOnClick::OnCreate() {
    if (const auto button = Owner()->Get<Button>()) button->onClick += Bind(this, &OpenURLOnClick::OnClicked);
}

void OpenURLOnClick::OnClicked() {
    // The address is put together before the listeners run, so that nothing they do to this
    // component changes what is opened afterwards.
    const std::string address = addHttpToUrl ? "http://" + url : url;
    const auto listeners = onClick;
    listeners();
    Desktop::OpenUrl(address);
}

void UIResultPromoImage::Init(const std::shared_ptr<DeckData>& deckData) {
    if (!deckData || !deckData->banner || !image) return;
    const auto parent = Owner()->Parent();
    // Without a parent this falls below zero, and the test further down then leaves the sizes as
    // they are.
    const float available = (parent ? parent->Size().x : 0) - rowMargin;
    deckData->banner->AttachTo(image, true);
    const Vec2 native = deckData->banner->Size();
    if (native.x > 0 && available > 0) {
        // Banners are only ever shrunk. With 600 available, one of 1200 by 400 has a scale of 0.5
        // and becomes 600 by 200, in a block 220 high; one 300 wide would have a scale of 2 and
        // keeps its own size.
        const float scale = available / native.x;
        const Vec2 size = scale > 1 ? native : Vec2(available, scale * native.y);
        image->Owner()->SetSizeDelta(size);
        Owner()->SetHeight(size.y + bannerPadding);
    }
    if (openUrlOnClick) {
        openUrlOnClick->url = deckData->promotionURL;
        // Set rather than added, so that a second Init does not report a click twice. The listener
        // holds the deck itself, which therefore lives as long as the listener does.
        openUrlOnClick->onClick = Bind(this, [deckData] {
            if (const auto dispatcher = Dispatcher()) {
                dispatcher->Dispatch(DeckEvent(DeckEvent::PROMO_URL_CLICKED, deckData));
            }
        });
    }
}

// ---- the screen

void UIResultScreen::Init(std::shared_ptr<GameplaySessionResult> result, std::shared_ptr<DeckData> deck,
                          std::shared_ptr<Font> font) {
    gameplayEventSessionResult = std::move(result);
    deckData = std::move(deck);
    gameFont = std::move(font);
    // BuildRows adds to this count, so a new round has to start it from zero.
    correctAnswersCount = 0;
    if (background) {
        // The sprite is remembered once only: by a later round the background may be wearing a
        // deck's cover.
        if (!backgroundKept) {
            ownBackground = background->sprite;
            backgroundKept = true;
        }
        const Color color = deckData ? deckData->scoreCardBackgroundColor.Or(defaultColor) : defaultColor;
        // A deck that asks for no colour at all has its cover shown on white.
        const bool showCover = color == Color{0, 0, 0, 0} && deckData && deckData->cover;
        // The order matters: the cover of an earlier round is let go, the screen's own sprite
        // comes back, and only then may this deck's cover take its place.
        AnimatedTexture::Detach(background);
        background->sprite = ownBackground;
        if (showCover) deckData->cover->AttachTo(background, true);
        // Four zeroes include a zero alpha, which would make the background invisible. White
        // leaves the picture's own colours as they are, with a cover or without.
        background->color = color == Color{0, 0, 0, 0} ? Color::White() : color;
    }
    if (scoredOverlay) {
        scoredOverlay->color =
            deckData ? deckData->scoreCardHeaderTintColor.Or(defaultScoredOverlayColor) : defaultScoredOverlayColor;
        if (totalCorrectTextField) totalCorrectTextField->color = scoredOverlay->color;
    }
    if (resultEntryContainer) {
        for (const auto& child : resultEntryContainer->Children()) child->Destroy();
        // Back to the top, or the new list would open where the last one had been scrolled to.
        resultEntryContainer->SetAnchoredPosition({resultEntryContainer->AnchoredPosition().x, 0});
    }
    if (deckTitle) {
        const Language language = PlayerLanguage();
        std::string title = deckData ? deckData->GetTitle(language, TextsIn(language)) : "";
        // A deck with no title in the player's language shows its English one.
        if (title.empty() && deckData) title = deckData->GetTitle(Language::ENGLISH, TextsIn(Language::ENGLISH));
        deckTitle->text = title;
    }
    // Done after the background has its final colour, since the fades have to melt into it.
    for (const auto& fade : listFades) {
        if (fade && background) fade->color = background->color;
    }
    ShowScore(0, false);
    if (sheet) {
        // Measured before the height is first changed; in a later round the sheet would give the
        // height it was last fitted to, not its full one.
        if (fullSheetHeight <= 0) fullSheetHeight = sheet->Size().y;
        // The list has just been emptied: the sheet comes in with the score alone and unfolds to hold the rows.
        sheet->SetHeight(std::min(listMargins, fullSheetHeight));
    }
    // The blocks these pointed to went with the container's children above. OfferPermission runs
    // from Update and relies on the null to do nothing until a new offer is made.
    replay = nullptr;
    replayToReveal = false;
    uIAskPermissionButton = nullptr;
    askPermissionButton = nullptr;
    const auto localData = LocalData();
    rateAsked = localData && localData->WasAskForReviewAsked();
    // Init may run again with no OnDisable in between; the flag keeps the handler from being
    // registered twice.
    if (const auto dispatcher = Dispatcher(); dispatcher && !listeningForVideo) {
        listeningForVideo = true;
        dispatcher->Register(RecordingEvent::VIDEO_SAVED, Bind(this, &UIResultScreen::OnVideoSaved));
    }
}

void UIResultScreen::OnDisable() {
    if (uIAskPermissionButton) {
        uIAskPermissionButton->onRightsDeclined -= Bind(this, &UIResultScreen::OnPermissionDeclined);
    }
    uIAskPermissionButton = nullptr;
    askPermissionButton = nullptr;
    if (const auto dispatcher = Dispatcher(); dispatcher && listeningForVideo) {
        // The handler is bound afresh here, so removal depends on two bindings of the same object
        // and method comparing equal.
        dispatcher->Unregister(RecordingEvent::VIDEO_SAVED, Bind(this, &UIResultScreen::OnVideoSaved));
    }
    listeningForVideo = false;
}

void UIResultScreen::OnAppearComplete() {
    CountRound();
    BuildRows();
    // A round with a replay gets no permission offer, even if AddReplay then finds no video to
    // wait for and adds nothing.
    if (gameplayEventSessionResult && gameplayEventSessionResult->hasReplay) {
        AddReplay();
    } else {
        AddPermissionOffer();
    }
    AddBanner();
}

void UIResultScreen::CountRound() {
    const auto localData = LocalData();
    if (!localData) return;
    // Raised before it is read, so that the round just played is included. The milestones are
    // matched by equality: the tenth round is tracked, the eleventh is not.
    localData->IncreaseRoundCompleteCount();
    switch (localData->GetRoundCompleteCount()) {
        case 1: CustomAdjustEvent::Track(CustomAdjustEvent::ONE_ROUND_COMPLETE); break;
        case 10: CustomAdjustEvent::Track(CustomAdjustEvent::TEN_ROUNDS_COMPLETE); break;
        case 50: CustomAdjustEvent::Track(CustomAdjustEvent::FIFTY_ROUNDS_COMPLETE); break;
        default: break;
    }
}

void UIResultScreen::BuildRows() {
    if (!gameplayEventSessionResult || !resultEntryContainer || !resultEntryPrefab) return;
    for (const auto& result : gameplayEventSessionResult->results) {
        const auto row = resultEntryPrefab(resultEntryContainer);
        // A result whose row could not be made is left out of the count too, so the score agrees
        // with the rows on show.
        if (!row) continue;
        // Left empty when the deck names no colour, and the row then uses its own.
        std::optional<Color> colour;
        if (deckData) {
            const auto& wanted = result->isCorrect ? deckData->scoreCardWordLabelTextColorCorrect
                                                   : deckData->scoreCardWordLabelTextColorPass;
            if (wanted.inited) colour = wanted.color;
        }
        row->Init(result->password, result->isCorrect, colour);
        row->SetFont(gameFont, deckData);
        if (result->isCorrect) ++correctAnswersCount;
    }
    ShowScore(correctAnswersCount, true);
}

void UIResultScreen::ShowScore(int correct, bool withHeadline) {
    if (totalCorrectTextField) totalCorrectTextField->text = std::to_string(correct);
    ShowTier(countWords, correct);
    // Until the rows are counted the number reads 0, which is no reason to commiserate.
    ShowTier(headlines, withHeadline ? std::optional(correct) : std::nullopt);
}

void UIResultScreen::Show() {
    if (const auto sounds = Sounds()) sounds->PlaySound(SoundID::ScoreCardCorrect);
    Appear();
}

void UIResultScreen::AddReplay() {
    // A device that may film but did not (no camera, filming switched off, a failed capture) has no video coming.
    if (!gameplayEventSessionResult->videoExpected && !gameplayEventSessionResult->IsVideoReady()) return;
    // The special preview needs its prefab as well as the right deck; otherwise the ordinary one
    // is used.
    const bool photoEvent = deckData && deckData->isChristmasSpecial() && videoJarnickPreviewPrefab;
    const auto& prefab = photoEvent ? videoJarnickPreviewPrefab : videoPreviewPrefab;
    if (!prefab || !resultEntryContainer) return;
    replay = prefab(resultEntryContainer);
    if (!replay) return;
    const auto result = gameplayEventSessionResult;
    if (result->IsVideoReady()) {
        replay->PlayVideo(result->PreviewFileUrl());
    } else {
        // The callback keeps its own block, because the member is cleared by the next Init and may
        // by then stand for another round's replay. The result is held weakly: it owns the
        // callback, and a strong pointer back to it would keep both alive for good.
        const Ref<UIReplayPreview> block = replay;
        result->onVideoReady = Bind(this, [block, weak = std::weak_ptr(result)] {
            const auto owner = weak.lock();
            if (!block || !owner) return;
            // A capture that could not be written leaves no video to wait for.
            if (owner->IsVideoReady()) {
                block->PlayVideo(owner->PreviewFileUrl());
            } else {
                block->Owner()->Destroy();
            }
        });
        const auto& event = deckData ? deckData->eventDetails : nullptr;
        replay->ShowProcessing(event ? event->ExportProgressAnimation : nullptr);
    }
    // Subscribed while the film may still be processing; ShareVideo ignores a tap that comes
    // before the video is ready.
    replay->onClick += Bind(this, &UIResultScreen::ShareVideo);
    replayToReveal = true;
}

void UIResultScreen::AddPermissionOffer() {
    if (!AndroidUtils::IsCameraCaptureCompatible() || !askPermissionPrefab || !resultEntryContainer) return;
    uIAskPermissionButton = askPermissionPrefab(resultEntryContainer);
    if (!uIAskPermissionButton) return;
    // Kept apart from its block because OfferPermission switches this button on and off. If the
    // block has no button, that method does nothing.
    askPermissionButton = uIAskPermissionButton->Owner()->GetInChildren<Button>();
    uIAskPermissionButton->Owner()->SetWidth(resultEntryContainer->Size().x);
    uIAskPermissionButton->onRightsDeclined += Bind(this, &UIResultScreen::OnPermissionDeclined);
}

void UIResultScreen::OnPermissionDeclined() { RoundServices::ShowPermissionsReminder(); }

bool UIResultScreen::FitSheet() {
    if (!sheet || !resultEntryContainer || fullSheetHeight <= 0) return true;
    // With margins of 300 and a full height of 700, a list of 200 asks for 500, and one of 600
    // gets 700 and has to scroll. Worked out anew at each call, so the sheet also follows a list
    // that changes later.
    const float wanted = std::min(listMargins + resultEntryContainer->Size().y, fullSheetHeight);
    const float now = sheet->Size().y;
    constexpr float closeEnough = 0.5f;  // canvas units
    // The approach below slows down as it nears its goal, so the last half unit is taken in one
    // step; without it the sheet would be slow to count as fitted and the replay would be revealed
    // late.
    if (std::abs(wanted - now) <= closeEnough) {
        if (now != wanted) sheet->SetHeight(wanted);
        return true;
    }
    // The share covered depends on the time passed, not on the number of frames. At a speed of 10,
    // a frame of 0.1 seconds covers about 63 percent of the way: from 300 towards 700, to about
    // 553.
    sheet->SetHeight(now + (wanted - now) * (1 - std::exp(-sheetFitSpeed * Time::DeltaTime())));
    return false;
}

void UIResultScreen::Update() {
    const bool fitted = FitSheet();
    // The flag is only taken down once the sheet fits, so the wish to show the replay outlasts the
    // unfolding and is then met once. Scrolling sooner would measure against a view that is still
    // growing.
    if (fitted && std::exchange(replayToReveal, false)) RevealReplay();
    FollowListEnds();
    OfferPermission();
}

void UIResultScreen::FollowListEnds() {
    if (!scrollRect || !scrollRect->content || listFades.size() != 2) return;
    constexpr float slack = 1;  // world units
    // The list keeps room beyond its first and last entries; only an entry out of sight calls for a fade.
    float top = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    // An empty list leaves both limits infinite, and both tests below then fail, so neither fade
    // shows.
    for (const auto& entry : scrollRect->content->ChildView()) {
        if (!entry->IsActiveSelf()) continue;
        const Rect bounds = entry->WorldBounds();
        top = std::max(top, bounds.Max().y);
        bottom = std::min(bottom, bounds.Min().y);
    }
    const Rect view = scrollRect->Owner()->WorldBounds();
    // For a view from 100 to 500, an entry reaching up to 520 brings the upper fade, while one
    // reaching down to 99.5 is within the slack and brings none.
    const bool moreAbove = top > view.Max().y + slack;
    const bool moreBelow = bottom < view.Min().y - slack;
    if (listFades[0]) listFades[0]->Owner()->SetActive(moreAbove);
    if (listFades[1]) listFades[1]->Owner()->SetActive(moreBelow);
}

void UIResultScreen::RevealReplay() {
    if (!replay || !scrollRect || !scrollRect->content) return;
    const Rect view = scrollRect->Owner()->WorldBounds();
    const Rect block = replay->Owner()->WorldBounds();
    const Rect list = scrollRect->content->WorldBounds();
    // Nothing to do when the replay's lower edge is already in sight. A list without height has to
    // stop here as well, since it is divided by further down.
    if (block.Min().y >= view.Min().y || list.height <= 0) return;
    // Up until the list's end is in sight, but never so far that the replay's upper edge goes out of it.
    const float rise = std::min(view.Min().y - list.Min().y, std::max(view.Max().y - block.Max().y, 0.0f));
    // Take a view from 0 to 400, a replay whose top is at -50 and a list ending at -300: the end
    // asks for 300, the replay's top would allow 450, so the list rises by 300. A top already at
    // or above the view's gives zero, and the list stays put.
    if (rise <= 0) return;
    // The rise was measured in the world, but the position is set in the content's own units. A
    // content 1200 high that measures 600 in the world moves 2 units for each one.
    const float unitsPerWorld = scrollRect->content->Size().y / list.height;
    const Vec2 at = scrollRect->content->AnchoredPosition();
    // A list still coasting from a swipe would drift off the place set next.
    scrollRect->StopMovement();
    scrollRect->content->SetAnchoredPosition(scrollRect->ClampedPosition({at.x, at.y + rise * unitsPerWorld}));
}

void UIResultScreen::OfferPermission() {
    if (!askPermissionButton) return;
    const auto debug = ComponentsProvider::Shared()->TryGet<DebugSettings>();
    if (debug && debug->emulateMissingCameraPermissions) return;
    if (!AndroidPermissionManager::HasCameraPermissions()) {
        askPermissionButton->interactable = true;
        return;
    }
    // The button's state doubles as memory: it is cleared on the first frame that finds the
    // permission granted, so the event goes out once and not on every frame after.
    const bool wasOffered = askPermissionButton->interactable;
    askPermissionButton->interactable = false;
    if (!wasOffered) return;
    if (const auto dispatcher = Dispatcher()) dispatcher->Dispatch(GameplayEvent::CAMERA_PERMISSION_GRANTED);
}

void UIResultScreen::AddBanner() {
    if (!deckData || !deckData->banner || !promoUrlPrefab || !resultEntryContainer) return;
    if (const auto banner = promoUrlPrefab(resultEntryContainer)) banner->Init(deckData);
}

void UIResultScreen::ShareVideo() {
    if (!gameplayEventSessionResult || !gameplayEventSessionResult->IsVideoReady()) return;
    // Tracked as soon as sharing is asked for; the player's own count waits for OnShared.
    CustomAdjustEvent::Track(CustomAdjustEvent::SAVE_SHARE_VIDEO);
    const Language language = PlayerLanguage();
    const auto& texts = TextsIn(language);
    const std::string title = deckData ? deckData->GetTitle(language, texts) : "";
    // Where there is no mail to carry the deck in its subject, the copy's name does: the deck and when it was played.
    Desktop::Share(gameplayEventSessionResult->PreviewFileUrl(), SharedFilmName(title, DateTime::Now()),
                   Bind(this, &UIResultScreen::OnShared));
}

void UIResultScreen::OnShared() {
    // Raised before CheckForReview reads it, so that the share just finished counts towards the
    // two it asks for.
    if (const auto localData = LocalData()) localData->IncreaseSaveAndShareCount();
    if (const auto dispatcher = Dispatcher())
        dispatcher->Dispatch(RecordingEvent(RecordingEvent::VIDEO_SHARED, deckData));
    CheckForReview();
}

void UIResultScreen::CheckForReview() {
    const auto localData = LocalData();
    if (!localData || localData->GetSaveAndShareCount() < 2 || rateAsked) return;
    // Noted here and in the player's data before the question is put, so that closing it without
    // an answer also counts as having been asked.
    rateAsked = true;
    localData->SetAskForReviewAsked(true);
    const auto& texts = RoundServices::Texts();
    AskInTurn(RoundServices::AskQuestion(texts.TemperatureCheckPopupDescription, texts.TemperatureCheckPopupYes,
                                         texts.TemperatureCheckPopupNo),
              std::nullopt);
}

void UIResultScreen::AskInTurn(const Ref<YesNoPopup>& popup, std::optional<bool> firstAnswer) {
    if (!popup) return;
    // The next question may be the same pooled popup, so it is asked once this one has closed; the answer is kept
    // until then.
    questionAfter = firstAnswer;
    // Stays "no" unless a choice is reported, so a popup closed without one counts as declined.
    lastAnswer = false;
    popup->onChosen += Bind(this, &UIResultScreen::OnQuestionChosen);
    popup->onClosed += Bind(this, &UIResultScreen::OnQuestionClosed);
}

void UIResultScreen::OnQuestionClosed(Popup& popup) {
    // Both handlers come off before the next question is asked: that may be the same popup, and
    // removing them later would take away the new question's handlers.
    if (auto* question = dynamic_cast<YesNoPopup*>(&popup))
        question->onChosen -= Bind(this, &UIResultScreen::OnQuestionChosen);
    popup.onClosed -= Bind(this, &UIResultScreen::OnQuestionClosed);
    // Emptied as it is read, because OnFirstAnswer fills it again for the second question. After a
    // first "yes" it is empty here and leads to OnFirstAnswer; when the second popup closes it
    // holds that "yes" and leads to OnSecondAnswer.
    if (const auto first = std::exchange(questionAfter, std::nullopt)) {
        OnSecondAnswer(*first, lastAnswer);
    } else {
        OnFirstAnswer(lastAnswer);
    }
}

void UIResultScreen::OnFirstAnswer(bool yes) {
    const auto& texts = RoundServices::Texts();
    AskInTurn(
        yes ? RoundServices::AskQuestion(texts.rateUsPopupDescription, texts.rateUsPopupYes, texts.rateUsPopupNo)
            : RoundServices::AskQuestion(texts.feedbackPopupDescription, texts.feedbackPopupYes, texts.feedbackPopupNo),
        yes);
}

void UIResultScreen::OnSecondAnswer(bool rate, bool yes) {
    // Names the path through both questions: a "yes" followed by a "no" gives ".Yes.No_Thanks". It
    // is sent before the early return, so refusals are reported too.
    const char* answer = rate ? (yes ? ".Yes.Rate_App" : ".Yes.No_Thanks") : (yes ? ".No.Open_Email" : ".No.No_Thanks");
    if (const auto dispatcher = Dispatcher()) dispatcher->Dispatch(UIEvent(UIEvent::RATE_POPUP_SHOWN, answer));
    if (!yes) return;
    if (rate) {
        // A desktop seldom has a store program; its web page then stands in.
        const std::string storeApp = "market://details?id=" + std::string(Application::identifier);
        Desktop::OpenUrl(Desktop::CanOpen(storeApp) ? storeApp : GameStatics::storePageSetting.Get());
        return;
    }
    Desktop::OpenUrl(
        FeedbackMailUrl(std::string(Application::version), Device::Model() + " - " + Device::OperatingSystem()));
}

std::string UIResultScreen::FeedbackMailUrl(const std::string& version, const std::string& device) {
    const std::string body =
        "Here's what I'd love to see in Brisko!: \r\n\n\n\nVersion: " + version + "\nModel: " + device;
    // Only the body is escaped, for its blanks and line breaks. The subject goes in as it stands,
    // so it has to remain a text that needs no escaping.
    return "mailto:" + feedbackMailSetting.Get() + "?subject=" + mailSubject + "&body=" + IOUtils::EscapeForMail(body);
}

void UIResultScreen::AbortAnimation() {
    if (appearTween) appearTween->Stop(false, false);
}

}  // namespace Brisko
