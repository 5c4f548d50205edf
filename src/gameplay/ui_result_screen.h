#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/base/setting.h"
#include "engine/ui/pointer_events.h"
#include "gameplay/ui_card_screens.h"

namespace Engine {
class Button;
class Font;
class Image;
class RawImage;
class Sprite;
class Text;
class VideoPlayer;
class ScrollRect;
}  // namespace Engine

namespace Norvane {
class Popup;
class TweenScale;
}  // namespace Norvane

namespace Brisko {

using namespace Engine;
using namespace Norvane;

class AnimatedTexture;
class DeckData;
class UIAskPermissionButton;
class YesNoPopup;

/// Where the players' ideas for the game are mailed.
extern const Setting<std::string> feedbackMailSetting;

/// One word of the result list, in the colour of its answer, with a mark that says which it was.
class UITextResultEntry final : public Component {
public:
    Ref<Text> textField;
    Ref<Image> mark;
    std::shared_ptr<Sprite> correctMark;
    std::shared_ptr<Sprite> passMark;
    Color correctColor;
    Color incorrectColor;

    void Init(const std::string& text, bool isCorrect, std::optional<Color> overrideColor);
    void SetFont(const std::shared_ptr<Font>& font, const std::shared_ptr<DeckData>& deckData);
};

/// The instant replay among the results: the round's video, looping, or a picture while it is being finished. A tap
/// shares it.
class UIReplayPreview final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    CallbackList<> onClick;
    Ref<VideoPlayer> mediaPlayer;
    Ref<TweenScale> clickTween;
    Ref<SceneObject> bg;
    Ref<SceneObject> processingImage;
    Ref<RawImage> processingAnimationImage;
    Ref<SceneObject> defaultProcessingAnimationImage;

    void PlayVideo(const std::string& previewFileUrl);
    void ShowProcessing(const std::shared_ptr<AnimatedTexture>& animation);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

protected:
    void OnCreate() override;
    void Update() override;

private:
    Vec2 touchStartPosition;
    Vec2 touchLastPosition;
    bool touchInProgress = false;
};

/// Opens an address when its button is tapped.
class OpenURLOnClick final : public Component {
public:
    std::string url;
    bool addHttpToUrl = false;
    CallbackList<> onClick;

protected:
    void OnCreate() override;

private:
    void OnClicked();
};

/// The deck's banner among the results, with its link.
class UIResultPromoImage final : public Component {
public:
    Ref<OpenURLOnClick> openUrlOnClick;
    Ref<Image> image;

    void Init(const std::shared_ptr<DeckData>& deckData);
};

/// The name a shared film goes by: the deck's title, cut short, and the minute of `when`, which a file name can hold.
std::string SharedFilmName(const std::string& deckTitle, DateTime when);

/// The list of a round's cards, coloured by answer, with the number of correct ones, the replay or the offer of the
/// camera, and the deck's banner; the restart card waits under it. After a few shared videos it asks, once, how the
/// game is going.
class UIResultScreen final : public UIFullCardScreen {
public:
    using Prefab = std::function<Ref<Component>(const Ref<SceneObject>& list)>;

    std::function<Ref<UITextResultEntry>(const Ref<SceneObject>& list)> resultEntryPrefab;
    std::function<Ref<UIReplayPreview>(const Ref<SceneObject>& list)> videoPreviewPrefab;
    /// The replay of a photo-event round; without one such a round gets the usual replay.
    std::function<Ref<UIReplayPreview>(const Ref<SceneObject>& list)> videoJarnickPreviewPrefab;
    std::function<Ref<UIAskPermissionButton>(const Ref<SceneObject>& list)> askPermissionPrefab;
    std::function<Ref<UIResultPromoImage>(const Ref<SceneObject>& list)> promoUrlPrefab;
    Ref<Text> totalCorrectTextField;
    /// The played deck's name, in the player's language.
    Ref<Text> deckTitle;
    /// Each shows from its number of correct answers up to the next one's: a headline that fits the score, and the
    /// word after the number, which may differ for one.
    std::vector<std::pair<int, Ref<SceneObject>>> headlines;
    std::vector<std::pair<int, Ref<SceneObject>>> countWords;
    /// Over the ends of the list, in the sheet's colour, so that a word there fades instead of being cut.
    std::vector<Ref<Image>> listFades;
    Ref<SceneObject> resultEntryContainer;
    Ref<ScrollRect> scrollRect;
    /// The sheet that carries the list, hung from its top edge. It is as tall as what it holds, up to its full
    /// height, so a short list with no replay under it leaves no empty half of a sheet.
    Ref<SceneObject> sheet;
    float listMargins = 0;     // the sheet's height beside the list: the score above it, the edge below
    float sheetFitSpeed = 14;  // per second, of the height still to go
    Ref<Image> background;
    Ref<Image> scoredOverlay;
    Color defaultColor;
    Color defaultScoredOverlayColor;

    void Init(std::shared_ptr<GameplaySessionResult> result, std::shared_ptr<DeckData> deckData,
              std::shared_ptr<Font> gameFont = nullptr);
    void Show();
    /// Stops the appearance where it is, without telling anyone.
    void AbortAnimation();
    void CheckForReview();
    /// The mail with the version and the device, escaped for a mailto address.
    static std::string FeedbackMailUrl(const std::string& version, const std::string& device);

protected:
    void OnAppearComplete() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowScore(int correct, bool withHeadline);
    void CountRound();
    void BuildRows();
    void AddReplay();
    void AddPermissionOffer();
    void AddBanner();
    /// A fade lies over an end of the list only while there is more of the list beyond it.
    void FollowListEnds();
    /// Scrolls as far as it takes to show the whole replay, once it has its place in the list.
    void RevealReplay();
    /// Brings the sheet's height towards what its list holds; true once it is there.
    bool FitSheet();
    void OfferPermission();
    void ShareVideo();
    void OnShared();
    void OnVideoSaved() { CheckForReview(); }
    /// Raises the answer's next step once the question has closed; `firstAnswer` once it is the second question.
    void AskInTurn(const Ref<YesNoPopup>& popup, std::optional<bool> firstAnswer);
    void OnQuestionChosen(bool yes) { lastAnswer = yes; }
    void OnQuestionClosed(Popup& popup);
    void OnFirstAnswer(bool yes);
    void OnSecondAnswer(bool rate, bool yes);
    void OnPermissionDeclined();

    std::shared_ptr<GameplaySessionResult> gameplayEventSessionResult;
    std::shared_ptr<DeckData> deckData;
    std::shared_ptr<Font> gameFont;
    Ref<UIReplayPreview> replay;
    Ref<UIAskPermissionButton> uIAskPermissionButton;
    Ref<Button> askPermissionButton;
    std::shared_ptr<Sprite> ownBackground;  // the sheet's own face, shown again after a deck's cover
    bool backgroundKept = false;
    int correctAnswersCount = 0;
    std::optional<bool> questionAfter;  // the first answer, while the second question is up
    bool lastAnswer = false;
    bool rateAsked = false;
    bool listeningForVideo = false;
    bool replayToReveal = false;
    float fullSheetHeight = 0;
};

}  // namespace Brisko
