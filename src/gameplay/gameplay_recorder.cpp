/*
 * Films a round by rendering the front camera's picture with a copy of the current card into a
 * texture that is captured to a file. A prepare event picks the plane, canvas and card and makes
 * the texture; Init then finds the camera and follows the round's events. The instruction event
 * starts the capture, and StopRecording ends it, at once or after the event's end card.
 * `isRecording` and `prolongedRecordingInProcess` hold the stage, and `captureNumber` tells a late
 * file from the current one. The functions of StorageManager remember the path of the last video.
 */
#include "gameplay/gameplay_recorder.h"

#include <cmath>

#include "content/config/event_config.h"
#include "content/decks/deck_data.h"
#include "content/decks/event_game_deck_details.h"
#include "content/decks/font_loader.h"
#include "content/images/animated_texture.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/media/movie_capture.h"
#include "engine/media/web_cam_texture.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "framework/animation/delayed.h"
#include "framework/animation/tween_base.h"
#include "gameplay/debug_settings.h"
#include "gameplay/device_orientation_proxy.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/round_services.h"
#include "gameplay/ui_card.h"
#include "product/brisko_local_data.h"
#include "product/builtin_font_lookup.h"
#include "product/components_provider.h"
#include "product/localization_strings.h"
#include "product/product_events.h"

namespace Brisko {
namespace {

constexpr const char* defaultNameFont = "Marker-Felt";

// Kept in one place through RunLocal, so that the path written by one storage function is the one
// another reads.
struct StorageState {
    std::filesystem::path recordingOutputPath;
    std::string lastCreatedVideoPath;
};

using RoundServices::CardOf;
using RoundServices::Texts;

}  // namespace

GameplayRecorder::GameplayRecorder() = default;
GameplayRecorder::~GameplayRecorder() = default;

// Sets up the part that lasts as long as the component. `subscriptions` hears the prepare events
// from here until OnDestroy, while `round` is filled by FollowRound and emptied whenever a
// recording is wound up.
void GameplayRecorder::OnCreate() {
    const auto provider = ComponentsProvider::Shared();
    dispatcher = provider->Get<IEventDispatcher>();
    debugSettings = provider->TryGet<DebugSettings>();
    if (renderCamera) renderCamera->SetEnabled(false);
    gameplayManager = std::make_shared<GameplayManager>();
    if (livePreview) livePreview->Owner()->SetActive(false);
    subscriptions.Use(dispatcher);
    subscriptions.Listen(GameplayEvent::INIT_GAMEPLAY, Bind(this, &GameplayRecorder::OnPrepareRound));
    subscriptions.Listen(GameplayEvent::RESTART_LEVEL, Bind(this, &GameplayRecorder::OnPrepareRound));
}

// Listeners and delayed calls lead back into this object, so they are ended here before it goes
// away, and the camera is not left running.
void GameplayRecorder::OnDestroy() {
    subscriptions.Clear();
    round.Clear();
    prolongedCall.CancelAction();
    instructionCall.CancelAction();
    StopCamera();
}

// The version is tested first, so on a system too old to capture the permissions are not even
// looked up.
bool GameplayRecorder::CheckPermission() const {
    if (!AndroidUtils::IsCameraCaptureCompatible() || forceCheckPermissionFail) return false;
    return AndroidPermissionManager::HasCameraPermissions();
}

// Also true while the end card is shown: the camera has stopped by then, but the video is still
// being made.
bool GameplayRecorder::WillProduceVideo() const {
    if (!CheckPermission() || (debugSettings && debugSettings->doNotRecord)) return false;
    return (isRecording && captureFromTexture && captureFromTexture->IsCapturing()) || prolongedRecordingInProcess;
}

void GameplayRecorder::OnPrepareRound(GameplayEvent& event) {
    if (!event.deckData) return;
    deckData = event.deckData;
    // A developer scene registers its settings after the game's own objects are made, so they are looked for again.
    if (!debugSettings) debugSettings = ComponentsProvider::Shared()->TryGet<DebugSettings>();
    // Everything below reads the event, its settings and the video size from the manager, so they
    // have to be renewed first.
    gameplayManager->Init(deckData, &ComponentsProvider::Shared()->Components());

    if (videoRecorderPlane) videoRecorderPlane->Owner()->SetActive(false);
    if (canvas) canvas->SetActive(false);
    // A round that is prepared anew ends the one before, whatever it was still doing: a late end card or file
    // must not become this round's video.
    if (prolongedRecordingInProcess || isRecording) StopRecording(true);

    const bool photoEvent = deckData->isChristmasSpecial();
    if (photoEvent) {
        videoRecorderPlane = jarnickPlane;
        canvas = jarnickCanvas;
        previewCard = jarnickCard;
        const auto& settings = gameplayManager->settings;
        if (jarnickName) {
            const auto localData = ComponentsProvider::Shared()->TryGet<BriskoLocalData>();
            jarnickName->text = localData ? localData->GetJarnickName() : "";
            jarnickName->color = settings && settings->ExportVideoTextColor.inited
                                     ? settings->ExportVideoTextColor.color
                                     : Color::Black();
            const auto fonts = ComponentsProvider::Shared()->TryGet<BuiltinFontLookup>();
            const std::string fontName = settings ? settings->ExportVideoFont : "";
            if (fonts) jarnickName->font = fonts->GetFont(fontName, defaultNameFont);
        }
        const auto& overlay = gameplayManager->eventDetials ? gameplayManager->eventDetials->VideoOverlay : nullptr;
        if (jarnickOverlay) {
            if (overlay) {
                overlay->AttachTo(jarnickOverlay);
            } else {
                AnimatedTexture::Detach(jarnickOverlay);
            }
        }
        if (jarnickBanner) jarnickBanner->Owner()->SetActive(false);
    } else {
        videoRecorderPlane = regularPlane;
        canvas = regularCanvas;
        previewCard = regularCard;
    }

    const Vec2 size = gameplayManager->videoSize;
    // Made anew for each round, as the video size follows the deck's event. The capture gets the
    // texture here, but the render camera gets it in Init, so Init has to come after the prepare
    // event.
    gameplayRecorderTexture =
        std::make_shared<RenderTexture>(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
    if (videoRecorderPlane) videoRecorderPlane->Owner()->SetActive(true);
    if (canvas) canvas->SetActive(true);
    if (captureFromTexture) captureFromTexture->sourceTexture = gameplayRecorderTexture;

    if (!previewCard) return;
    previewCard->OverrideColors(deckData->cardColorNormal, deckData->cardColorCorrect, deckData->cardColorPass,
                                deckData->cardColorTimeIsUp, deckData->cardColorEvent);
    previewCard->SetGameOverlay(deckData->gameOverlay);
    if (!deckData->cardCopyFontName.empty()) {
        const auto bundles = ComponentsProvider::Shared()->TryGet<AssetBundleManager>();
        // The font may arrive when the round has moved on. The weak pointer does not keep the deck
        // alive for it, and `lock` gives null if the deck is gone; `previewCard` is looked up at
        // that time too.
        const std::weak_ptr<DeckData> deck = deckData;
        FontLoader(bundles).LoadFont(deckData->deckId, deckData->cardCopyFontName, deckData->cardCopyFontFileName,
                                     Bind(this, [this, deck](const std::shared_ptr<Font>& font) {
                                         if (previewCard) previewCard->SetFont(font, deck.lock());
                                     }));
    } else if (deckData->cardTextAttributes) {
        previewCard->SetFont(nullptr, deckData);
    } else {
        previewCard->SetDefaultFont();
    }
}

// Without permission or a front camera it returns before FollowRound, so the recorder hears none
// of the round's events and films nothing. A camera that was found is kept for later rounds.
void GameplayRecorder::Init(const std::shared_ptr<DeckData>& deck) {
    if (!CheckPermission()) return;
    if (!webCamTexture) {
        for (const auto& device : WebCamTexture::Devices()) {
            if (!device.isFrontFacing) continue;
            webCamTexture = std::make_shared<WebCamTexture>(device.name);
            break;
        }
        if (!webCamTexture) {
            Log::Error("No front camera found!");
            return;
        }
    }
    texts = ComponentsProvider::Shared()->TryGet<LocalizationStrings>();
    deckData = deck;
    if (renderCamera) {
        renderCamera->SetTargetTexture(gameplayRecorderTexture);
        renderCamera->SetEnabled(true);
    }
    FollowRound();
}

void GameplayRecorder::FollowRound() {
    // A second Init in the same round must not add each listener twice. StopRecording empties
    // `round`, which lets the next Init subscribe again.
    if (!dispatcher || !round.IsEmpty()) return;
    round.Use(dispatcher);
    round.Listen(GameplayEvent::SHOW_INSTRUCTION, Bind(this, &GameplayRecorder::OnShowInstruction));
    round.Listen(GameplayEvent::SHOW_NEW_CARD, Bind(this, &GameplayRecorder::OnShowNewCard));
    round.Listen(GameplayEvent::UPDATE_CARD_TEXT, Bind(this, &GameplayRecorder::OnUpdateCardText));
    round.Listen(GameplayEvent::UPDATE_TIME, Bind(this, &GameplayRecorder::OnUpdateTime));
    round.Listen(GameplayEvent::PASSWORD_CORRECT, Bind(this, &GameplayRecorder::OnPasswordCorrect));
    round.Listen(GameplayEvent::PASSWORD_PASSED, Bind(this, &GameplayRecorder::OnPasswordPassed));
    round.Listen(GameplayEvent::TIMES_UP, Bind(this, &GameplayRecorder::OnTimesUp));
}

void GameplayRecorder::OnShowInstruction(GameplayEvent& event) {
    if (!webCamTexture) {
        Log::Error("Recording aborted - no webCamTexture found");
    } else {
        isTimesUp = false;
        prolongedRecordingInProcess = false;
        if (previewCard) {
            previewCard->SetNormal();
            previewCard->HideTime();
            previewCard->SetText("");
            previewCard->Owner()->SetActive(true);
        }
        // Sent before the camera plays and whether or not a capture follows, so listeners get the
        // camera's picture even when the debug settings forbid recording.
        dispatcher->Dispatch(RecordingEvent(RecordingEvent::RECORDING_STARTED, webCamTexture));
        if (videoRecorderPlane) videoRecorderPlane->texture = webCamTexture;
        webCamTexture->Play();
        if (debugSettings && debugSettings->doNotRecord) {
            Log::Error("RECORDING TERMINATED BECAUSE OF DebugSettings.doNotRecord OPTION");
        } else if (captureFromTexture && captureFromTexture->StartCapture()) {
            // Counts only captures that really began, so the number always belongs to the latest
            // one.
            ++captureNumber;
            isRecording = true;
        }
    }
    if (previewCard) {
        // The instruction picture takes the place of the word, which is blanked for it; without a
        // picture the event's card text is shown from the start.
        if (gameplayManager->instructionImage) {
            previewCard->SetText("");
            previewCard->SetInstruction(gameplayManager->instructionImage);
        } else if (const auto* card = CardOf(event)) {
            previewCard->SetText(card->text);
        }
    }
    isTimesUp = false;
    // The picture stays for the manager's delay, 1.5 seconds by default, and then
    // OnInstructionOver takes it away. StopRecording cancels the wait.
    instructionCall.SetAction(
        Delayed::Call(gameplayManager->instructionDelay, Bind(this, &GameplayRecorder::OnInstructionOver)));
}

void GameplayRecorder::OnInstructionOver() {
    instructionCall.Cleanup();
    if (previewCard) previewCard->SetInstruction(nullptr);
}

void GameplayRecorder::OnShowNewCard(GameplayEvent& event) {
    const auto* card = CardOf(event);
    if (!previewCard || !card) return;
    previewCard->SetText(card->text);
    // After the time is up a card gets only its text and the closing look. Returning here also
    // leaves one-time decorators in the list.
    if (isTimesUp) {
        previewCard->SetTimesUp();
        return;
    }
    const auto& details = deckData ? deckData->progressGameDetails : nullptr;
    // Either event game films its words as event cards, as long as they are still to come.
    const bool eventWord = details && std::ranges::find(details->EventWords, card->text) != details->EventWords.end();
    if (eventWord) {
        if (const auto picture = details->GetCardTexture(card->text)) previewCard->SetAnimation(picture);
        previewCard->SetEventColor();
    } else {
        previewCard->SetNormal();
    }
    // Comes last, so that decorators work on a card that already has its text and colour and can
    // override what was set above.
    gameplayManager->ApplyDecorators(previewCard);
}

// Changes the word on the card that is already showing, so its colour stays and no decorators run.
void GameplayRecorder::OnUpdateCardText(GameplayEvent& event) {
    const auto* card = CardOf(event);
    if (!previewCard || !card) return;
    previewCard->SetText(card->text);
    previewCard->AnimateText();
}

void GameplayRecorder::OnUpdateTime(GameplayEvent& event) {
    if (previewCard) previewCard->SetTime(event.time);
}

void GameplayRecorder::OnPasswordCorrect() {
    if (!previewCard) return;
    previewCard->SetText(Texts(texts).correctText);
    previewCard->SetCorrect();
}

void GameplayRecorder::OnPasswordPassed() {
    if (!previewCard) return;
    previewCard->SetText(Texts(texts).passText);
    previewCard->SetPassed();
}

// Runs twice when the event has an end card. The first call stops the camera, shows the banner and
// returns with the capture still going, so a duration of 3 adds 3 seconds of banner to the video.
// The delayed second call finds `prolongedRecordingInProcess` set, skips that branch and finishes.
// Another call in between finishes at once, and an abort never shows the end card.
void GameplayRecorder::StopRecording(bool abortRecording) {
    if (abortRecording && prolongedRecordingInProcess) prolongedCall.CancelAction();
    const auto& endCard = gameplayManager->eventDetials ? gameplayManager->eventDetials->ExportVideoEndCard : nullptr;
    if (!abortRecording && !prolongedRecordingInProcess && endCard && webCamTexture && isRecording) {
        StopCamera();
        if (jarnickBanner) {
            jarnickBanner->Owner()->SetActive(true);
            endCard->AttachTo(jarnickBanner);
        }
        if (jarnickBannerTween) jarnickBannerTween->StartIn();
        prolongedRecordingInProcess = true;
        const float seconds = gameplayManager->settings ? gameplayManager->settings->ExportVideoEndCardDuration : 0;
        prolongedCall.SetAction(Delayed::Call(seconds, Bind(this, [this] {
                                                  prolongedCall.Cleanup();
                                                  StopRecording(false);
                                              })));
        return;
    }
    // Saved before the flag is cleared, as it decides below whether there is a capture to finish.
    const bool wasRecording = isRecording;
    isRecording = false;
    prolongedRecordingInProcess = false;
    prolongedCall.CancelAction();
    instructionCall.CancelAction();
    // From here on no card or time event can change the preview, and FollowRound is free to
    // subscribe for the next round.
    round.Clear();
    dispatcher->Dispatch(RecordingEvent::RECORDING_STOPED);
    StopCamera();
    if (livePreview) livePreview->Owner()->SetActive(false);
    if (previewCard) {
        previewCard->SetText("");
        previewCard->Owner()->SetActive(false);
    }
    if (abortRecording) {
        // Dropped so that whoever waited for the aborted video is not called with the file of a
        // later round.
        onRecordingFinished = nullptr;
        if (captureFromTexture) captureFromTexture->CancelCapture();
    } else if (captureFromTexture && wasRecording) {
        // The number and the deck are copied into the callback because the file may come when the
        // members already belong to the next round. If capture 1 is written after capture 2 has
        // begun, 1 differs from 2 and the file is only announced as saved, with its own deck.
        const int number = captureNumber;
        captureFromTexture->StopCapture(Bind(this, [this, number, deck = deckData](const std::string& path) {
            if (number == captureNumber) return OnFileWritten(path);
            // A file that comes after a newer capture has begun belongs to no round that is still on screen, but it
            // is one of the saved videos all the same.
            if (!path.empty()) dispatcher->Dispatch(RecordingEvent(RecordingEvent::VIDEO_SAVED, deck));
        }));
    }
    if (renderCamera) renderCamera->SetEnabled(false);
}

// Stores the path and reads it back, so the callback gets the same path that StorageManager gives
// to later askers. The callback runs before the saved event goes out.
void GameplayRecorder::OnFileWritten(const std::string& path) {
    StorageManager::MoveFileToOutputMediaFolder(path);
    isRecording = false;
    const std::string recorded = StorageManager::GetPathToLastCreatedReplayVideo();
    if (onRecordingFinished) onRecordingFinished(recorded);
    dispatcher->Dispatch(RecordingEvent(RecordingEvent::VIDEO_SAVED, deckData));
}

// Ends what a decorator left running, such as the event's music; the recording itself is not
// touched.
void GameplayRecorder::Clear() { gameplayManager->Clean(); }

// Can be called repeatedly: on the way through an end card StopRecording comes here twice, and the
// second time the camera no longer plays.
void GameplayRecorder::StopCamera() {
    if (webCamTexture && webCamTexture->IsPlaying()) webCamTexture->Stop();
}

namespace StorageManager {

std::filesystem::path GetRecordingOutputFolderPath() {
    auto& state = RunLocal<StorageState>();
    // Composed on the first call and kept for the later ones; the folder is not created here.
    if (state.recordingOutputPath.empty()) state.recordingOutputPath = Application::PersistentDataPath() / "Captures";
    return state.recordingOutputPath;
}

// Only remembers the path, and the file stays where the capture wrote it. An empty path is logged
// and stored too, so GetPathToLastCreatedReplayVideo then returns an empty string, not the video
// before.
void MoveFileToOutputMediaFolder(const std::string& sourceFilePath) {
    if (sourceFilePath.empty()) Log::Error("[Storage] Error, received source path is empty");
    RunLocal<StorageState>().lastCreatedVideoPath = sourceFilePath;
}

std::string GetPathToLastCreatedReplayVideo() { return RunLocal<StorageState>().lastCreatedVideoPath; }

}  // namespace StorageManager

}  // namespace Brisko
