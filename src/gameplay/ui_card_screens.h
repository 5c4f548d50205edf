#pragma once

#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "framework/core/game_components.h"
#include "gameplay/gameplay_records.h"

namespace Engine {
class Button;
class Image;
class InputField;
class RawImage;
class Sprite;
class Text;
class VideoPlayer;
}  // namespace Engine

namespace Norvane {
class SoundManager;
class TweenAnchoredPosition;
}  // namespace Norvane

namespace Brisko {

using namespace Engine;
using namespace Norvane;

class BriskoLocalData;
class DeckData;
class GameplayManager;

/// What the three full-card screens share: they come in, half hide while the restart card is dragged, and leave.
class UIFullCardScreen : public Component, public ICardScreen {
public:
    CallbackList<> onAnimationComplete;
    /// The frame picture, which a deck may replace with its own.
    Ref<Image> overlay;
    Color defaultOverlayColor;
    Ref<TweenAnchoredPosition> appearTween;
    Ref<TweenAnchoredPosition> halfHideTween;
    Ref<TweenAnchoredPosition> disappearTween;

    void SetActive(bool active) override { Owner()->SetActive(active); }
    bool IsHalfHidden() const override { return isHalfHidden; }
    void SetHalfHidden(bool halfHidden) override { isHalfHidden = halfHidden; }
    void StartHalfHideAnimation() override;
    void StartHalfShowAnimation() override;
    void Hide() override;

    /// The deck's own frame in place of the screen's, tinted by the deck.
    void SetFrame(const std::shared_ptr<DeckData>& deckData, const std::shared_ptr<Sprite>& customOverlay);

protected:
    void Appear();
    /// After the listeners of `onAnimationComplete`.
    virtual void OnAppearComplete() {}
    virtual void OnDisappeared() { SetActive(false); }

private:
    void OnAppeared();

    std::shared_ptr<Sprite> ownFrame;
    bool frameKept = false;
    bool isHalfHidden = false;
};

/// Offers the camera before a round, with a short film of what the replay gives; the restart card under it plays
/// without.
class UICameraPermissionsScreen final : public UIFullCardScreen {
public:
    CallbackList<> onRightsGranted;
    CallbackList<> onRightsDeclined;
    Ref<VideoPlayer> videoPlayer;
    /// The instruction film, within the packaged assets.
    std::string videoMedia;
    Ref<Image> background;
    Color defaultColor;

    void Init(std::shared_ptr<DeckData> deck, Ref<SoundManager> sounds);
    void Show();
    void AskForPermission();
    void CheckPermissions();

protected:
    void OnFocus(bool hasFocus) override;
    void OnDisappeared() override;

private:
    Routine WaitForAnswer();

    std::shared_ptr<DeckData> deckData;
    Ref<SoundManager> soundManager;
};

/// The camera offer among the results of a round that was not filmed.
class UIAskPermissionButton final : public Component {
public:
    CallbackList<> onRightsDeclined;
    void AskForPermission();

private:
    Routine WaitForAnswer();
};

/// Takes the player's name before a photo-event round; it is written on the video's end card.
class UIJarnickScreen final : public UIFullCardScreen {
public:
    static constexpr const char* ENTER_NAME = "Enter Name";

    Ref<Image> background;
    Color defaultColor;
    Ref<RawImage> preview;
    Ref<Image> hitbox;
    Ref<InputField> name;
    Ref<Text> nameText;
    Ref<Button> namechangeButton;

    void Init(const std::shared_ptr<DeckData>& deckData, Ref<GameComponents> gameComponents,
              const Ref<GameplayManager>& gameplayManager);
    void Show();
    void SetFocusOnName();
    void OnEndEditName(const std::string& value);

private:
    void SetEditable(bool editable);
    void ShowName(const std::string& stored);

    Ref<GameComponents> gameComponents;
    Ref<BriskoLocalData> localData;
};

}  // namespace Brisko
