#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "framework/animation/action_holder.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"

namespace Engine {
class Image;
class MovieCapture;
class OffscreenCamera;
class RawImage;
class RenderTexture;
class Text;
class WebCamTexture;
}  // namespace Engine

namespace Norvane {
class TweenBase;
}

namespace Brisko {

using namespace Engine;
using namespace Norvane;

class DebugSettings;
class DeckData;
class GameplayEvent;
class GameplayManager;
class LocalizationStrings;
class UICard;

/// Films a round: the front camera's picture with a small copy of the card over it, drawn off screen and handed to
/// the movie capture. A photo-event round gets its branded layout, with the player's name, and ends on the event's
/// card.
class GameplayRecorder final : public Component {
public:
    GameplayRecorder();
    ~GameplayRecorder() override;

    /// Whether this device may film: capture compatible, not held back for testing, with every permission.
    bool CheckPermission() const;
    /// Whether the round that is prepared will really leave a file: permitted, with a camera, not held back.
    bool WillProduceVideo() const;
    void Init(const std::shared_ptr<DeckData>& deckData);
    void StopRecording(bool abortRecording);
    void Clear();

    std::function<void(const std::string&)> onRecordingFinished;
    bool forceCheckPermissionFail = false;

    // Scene references.
    Ref<MovieCapture> captureFromTexture;
    Ref<OffscreenCamera> renderCamera;
    Ref<RawImage> livePreview;
    Ref<UICard> regularCard;
    Ref<UICard> jarnickCard;
    Ref<SceneObject> regularCanvas;
    Ref<SceneObject> jarnickCanvas;
    Ref<RawImage> regularPlane;
    Ref<RawImage> jarnickPlane;
    Ref<Text> jarnickName;
    Ref<RawImage> jarnickOverlay;
    Ref<RawImage> jarnickBanner;
    Ref<TweenBase> jarnickBannerTween;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnPrepareRound(GameplayEvent& event);
    void OnShowInstruction(GameplayEvent& event);
    void OnShowNewCard(GameplayEvent& event);
    void OnUpdateCardText(GameplayEvent& event);
    void OnUpdateTime(GameplayEvent& event);
    void OnPasswordCorrect();
    void OnPasswordPassed();
    void OnTimesUp() { isTimesUp = true; }
    void OnInstructionOver();
    void OnFileWritten(const std::string& path);
    void FollowRound();
    void StopCamera();

    Ref<IEventDispatcher> dispatcher;
    EventSubscriptions subscriptions;
    /// The round's card and time listeners, held only while a recording follows the round.
    EventSubscriptions round;
    Ref<DebugSettings> debugSettings;
    Ref<LocalizationStrings> texts;
    std::shared_ptr<GameplayManager> gameplayManager;
    std::shared_ptr<DeckData> deckData;
    std::shared_ptr<WebCamTexture> webCamTexture;
    std::shared_ptr<RenderTexture> gameplayRecorderTexture;
    Ref<RawImage> videoRecorderPlane;
    Ref<SceneObject> canvas;
    Ref<UICard> previewCard;
    ActionHolder instructionCall;
    ActionHolder prolongedCall;
    /// Counts captures, so that a late file goes only to the round that made it.
    int captureNumber = 0;
    bool isTimesUp = false;
    bool isRecording = false;
    bool prolongedRecordingInProcess = false;
};

/// The folder of the round videos, and the last one written.
namespace StorageManager {
std::filesystem::path GetRecordingOutputFolderPath();
void MoveFileToOutputMediaFolder(const std::string& sourceFilePath);
std::string GetPathToLastCreatedReplayVideo();
}  // namespace StorageManager

}  // namespace Brisko
