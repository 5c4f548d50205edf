#pragma once

#include "content/decks/custom_deck_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "framework/animation/action_holder.h"
#include "framework/animation/tweens.h"
#include "framework/core/event_dispatcher.h"
#include "menu/tiles/ui_deck_icon.h"
#include "product/components_provider.h"

namespace Brisko {

enum class SoundID;

/// The enlarged box of the selected deck. An ordinary deck's card zooms in and starts its round; a custom deck's
/// turns to its details face, from which it is played or customised. The card stays through the round, and flies back
/// to its tile afterwards. The tile may be destroyed at any time before that.
///
/// Its faces, its movements and its customising each have a source file of their own.
class DeckDetailsPopup final : public PassThroughTile {
public:
    using State = UIDeckIcon::State;

    void Init(const Ref<UIDeckIcon>& tile);
    State CurrentState() const { return currentState; }
    /// Whether it is on its way back to the tile.
    bool IsPositionChanging() const { return isPositionChanging; }

    /// Hands over to the round: the state is `IN_GAMEPLAY_MODE` only while `onPlayAnimationComplete` runs.
    void StartPlayAnimation();
    void OnPlayButtonClicked();
    /// The close button, and the back key while the card covers the menu: the details face closes the card, the
    /// customising face goes back to the details face.
    void OnBackClicked() { OnBackKey(); }
    void OnPointerClick(PointerEvent& event) override;

    // Between the tile and the player.
    void StartShowDetailsAnimation();
    void ForceFinalScale() { scaleTween->FastForwardIn(); }
    /// To whichever face is not showing.
    void StartFlipAnimation();
    void ForceInitRotation();
    /// Turns to the cover and flies home; only in `DETAILS`.
    void StartHideDetailsAnimation();
    /// Without `instant` it waits for `hideDeckDelay` first.
    void StartBackToContainerAnimation(bool instant);
    void FastForwardBackToContainerAnimation();

    // The poses of a round.
    void StartSlideOutAnimation();
    void StartHideCardsAnimation();
    void StartHideCardsHintInAnimation();
    void StartHideCardsHintOutAnimation();
    /// Works out the poses behind a full-card screen of this size.
    void StretchToFullScreen(float width, float screenHeight);
    void FinishFullScreen() { isFullScreen = false; }
    void StartShowForResultScreenAnimation();
    void StartHideForResultScreenAnimation();

    // Customising.
    void OnCustomizeClicked();
    void OnDescriptionClicked();
    void OnCustomizeCardsClicked();
    void OnCustomizeCoverClicked();
    void OnCustomizeDoneClicked();
    /// Back from the customising face to the details face, keeping what the player typed there; false while the
    /// face still slides.
    bool LeaveCustomizing();
    /// The header follows the name as it is typed, before Done keeps it.
    void OnTitleChanged(const std::string& title);
    /// Makes way for the card editor, and comes back.
    void StartHideForCustomCards();
    void StartShowForCustomCards();
    void StartCoverCustomziation();
    /// Not before the cover has turned to the front: the turn cannot be reversed.
    bool CanEndCoverCustomization() const { return isCustomizingCover && !flipTween->IsPlaying(); }
    /// Stores where the player has put the photo.
    void EndCoverCustomziation();
    void EnableCoverManipulation(bool value);
    /// Fits the deck's new photo into the cover.
    void RefreshCustomCover();

    std::shared_ptr<DeckData> deckData;
    float hideDeckDelay = 0.5f;  // seconds
    CallbackList<DeckDetailsPopup&> onPlayAnimationComplete;
    CallbackList<Ref<UIDeckIcon>> onSlideOutAnimationComplete;
    CallbackList<> onCustomizeAnimationComplete;
    CallbackList<> onShowForResultComplete;

    // From the template.
    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();
    Ref<CanvasGroup> canvasGroup;

    Ref<TweenTransformPosition> depthTween;
    Ref<TweenScale> scaleTween;
    /// About the vertical axis, from 360 degrees down to 180.
    Ref<TweenRotation> flipTween;
    Ref<TweenAnchoredPosition> slideOutTween;
    Ref<TweenAnchoredPosition> hideCardsTween;
    Ref<TweenAnchoredPosition> hideCardsHintTween;
    Ref<TweenAnchoredPosition> hideCardsFullScreenTween;
    Ref<TweenAnchoredPosition> hideCardsHintFullScreenTween;
    Ref<TweenScale> hideCardsScaleHintTween;
    Ref<TweenAnchoredPosition> showForResultScreenTween;
    Ref<TweenAnchoredPosition> goBackToContainerTween;
    Ref<TweenGroup> customizeSwitchTween;
    Ref<TweenAnchoredPosition> customizeShowForCardEditionTween;
    Ref<TweenAnchoredPosition> customizeMoveForCoverCustomizationTween;

    Ref<SceneObject> coverElementsContainer;
    Ref<Image> cover;
    Ref<Image> coverOverlay;
    /// Its object also has an image and a `TouchManipulateTransform`.
    Ref<Mask> coverMask;
    Ref<SceneObject> customCoverBg;
    Ref<SceneObject> coverCustomTitleContainer;
    Ref<SceneObject> coverCustomTitleContainerExtension;  // for a second line
    Ref<Text> coverCustomTitleText;

    Ref<SceneObject> backElementsContainer;
    Ref<Image> back;
    Ref<Image> backOverlay;
    Ref<SceneObject> detailsCustomTitleContainer;
    Ref<Text> detailsCustomTitleText;
    Ref<SceneObject> normalBackContainer;
    Ref<Text> textArea;
    Ref<Button> playButton;
    Ref<CanvasGroup> playButtonCanvas;
    Ref<Button> backButton;
    Ref<Button> customizeButton;
    Ref<Button> editCardsButton;
    Ref<Button> doneButton;
    Ref<Button> photoButton;
    Ref<CanvasGroup> customizeBackContainer;
    Ref<InputField> titleInputField;
    Ref<InputField> descriptionInputField;

    // For a custom deck without a photo, a title or a back of its own.
    std::shared_ptr<Sprite> buildYourOwnDeckCover;
    std::shared_ptr<Sprite> namedOwnDeckCover;  // once it has a name
    std::shared_ptr<Sprite> buildYourOwnDeckEnOverlay;
    std::shared_ptr<Sprite> buildYourOwnDeckEsOverlay;
    std::shared_ptr<Sprite> buildYourOwnDeckBack;
    std::shared_ptr<Sprite> buildYourOwnDeckEnBackOverlay;
    std::shared_ptr<Sprite> buildYourOwnDeckEsBackOverlay;

private:
    /// The customising face slides away and the details face, filled afresh, takes its place.
    void TurnBackToDetails();
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetState(State state);
    void Raise(const char* eventName, bool withCard = false);
    void PlaySound(SoundID sound) const;
    const ILocalizationStrings& Strings() const;
    void OnLowMemoryDetected();

    void FillData(Language language);
    void FillCustomData();
    void ShowPhotoFrame(bool visible);
    /// The empty slot's "+" art, or a named deck's written cards, where there is no picture of its own.
    void PutOwnCoverArt();
    void ShowCover();
    void ShowDetails();
    void PrepareDetails();
    void PrepareBackOverlay();
    void PrepareDescriptionFont();
    void ApplyDescriptionFont(std::shared_ptr<Font> font);
    bool HasTitle() const { return customDeck && !customDeck->customTitle().empty(); }
    std::string NameOnCover() const;
    /// The name on the details face's plate: the one being typed, else the player's title; empty without either.
    std::string DetailsTitle() const;
    void ShowDetailsTitle();
    /// The one custom deck whose cover art has its own lettering.
    bool IsCremlo() const { return deckData->deckId.ends_with("Cremlo"); }

    void TakeBackKey(bool take);
    /// False while the card cannot answer yet: the key waits.
    bool OnBackKey();

    bool IsTurnedOver() const;
    void OnZoomedIn();
    void BeginReturn();
    void AimAtSlot();
    void FinishHideDetails();

    void UpdateCustomizeView();
    void ReInit();

    bool IsClueGiver() const;
    void WireButtons(bool wire);
    void RefreshPlayButton();

    Ref<UIDeckIcon> currentIcon;
    Ref<EventDispatcher> eventDispatcher;
    Ref<LocalizationStrings> localizationStrings;
    Vec3 lastRotation;
    std::shared_ptr<CustomDeckData> customDeck;  // `deckData`, if it is one
    std::shared_ptr<LocalizedDeckData> localizedData;
    std::shared_ptr<LocalizedDeckData> fallbackLocalizedData;
    Language currentLanguage = Language::ENGLISH;
    State currentState = State::COVER;
    ActionHolder timer;  // of the automatic play, or of the flight home
    float descriptionOriginalY = 0;
    bool isFullScreen = false;
    bool isPositionChanging = false;
    bool isCustomizingCover = false;
    /// What the title field holds while the player edits it, once they have changed it.
    std::optional<std::string> typedTitle;
    /// What the description field began with on the customising face.
    std::string offeredDescription;
};

}  // namespace Brisko
