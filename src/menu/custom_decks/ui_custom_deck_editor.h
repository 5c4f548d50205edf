#pragma once

#include "engine/base/color.h"
#include "engine/scene/template.h"
#include "engine/ui/pointer_events.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"
#include "product/components_provider.h"

namespace Engine {
class Image;
class InputField;
class Sprite;
class Text;
}  // namespace Engine

namespace Norvane {
class TweenAnchoredPosition;
class TweenBase;
}  // namespace Norvane

namespace Brisko {

class CustomDeckData;
class DeckDetailsPopup;
class DeckEvent;
struct CustomCard;
class UICustomCardPreview;
class UICustomCardPreviewContainer;

/// What the sheet and the writing cards share: a height that follows a vertical drag and glides to a resting place.
class UIVerticalGlide : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    bool IsGliding() const { return isPositionCorrection; }
    float Height() const;

    float minDragToChangeState = 120;  // units
    float correctionSpeed = 3000;      // units a second

protected:
    void SetHeight(float y);
    void GlideTo(float y);
    /// The pointer's vertical step in canvas units.
    float UnitsOf(const PointerEvent& event) const;
    /// One frame of the glide; true on arrival.
    bool StepGlide();

    bool isPositionCorrection = false;
    float totalDrag = 0;
    float direction = 1;
    float targetY = 0;
};

/// The large sheet on which the written cards are listed. It slides up over the menu and is closed by dragging it
/// down, or with the back key.
class UIBuildYouOwnDeckCard final : public UIVerticalGlide {
public:
    void Show();
    void Hide();
    void SetAllowDragging(bool value) { dragEnabled = value; }
    void SetColors(Color background, Color overlay, Color messageColor);
    /// None puts back the sheet's own picture.
    void SwapOverlay(std::shared_ptr<Sprite> sprite);

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    CallbackList<> onAnimationComplete;
    CallbackList<> onCloseStarted;
    CallbackList<> onCloseFinished;

    Ref<TweenAnchoredPosition> showTween;
    Ref<Image> background;
    Ref<Image> overlay;
    Ref<Text> overlayText;

private:
    void OnCreate() override;
    void Update() override;
    void StartClose();

    bool dragEnabled = false;
    float startYPosition = 0;  // closed
    float endYPosition = 0;    // open
    float fullDragProgress = 1;
};

/// The blank card on which the next card is written: pulled up it takes the keyboard, pushed back it hands in its
/// text. Two of them take turns.
class UINewCustomCard final : public UIVerticalGlide {
public:
    void Show();
    void Hide();
    void OnTextChanged(const std::string& input);
    /// Hands in what either card holds and puts both away.
    void OnEndEdit();
    void SetColors(Color background, Color normalWordColor, Color messagesColor);
    bool IsShown() const { return isShown; }
    std::string Text() const;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    CallbackList<const std::string&> onTextSubmit;
    Ref<UINewCustomCard> sibling;

    float endYPosition = 0;  // pulled out
    Ref<TweenAnchoredPosition> tweenAnchoredPosition;
    Ref<Engine::Text> pullOutTextTween;
    Ref<Engine::Text> pullInTextTween;
    float maxAlpha = 1;
    Ref<InputField> inputField;
    Ref<Image> background;
    /// How much of the field's limit the card has taken, once it comes near it: a field that stops taking characters
    /// says so.
    Ref<Engine::Text> lengthCounter;
    int lengthWarning = 15;  // characters before the limit

private:
    void OnCreate() override;
    void Update() override;
    void OnHidden();
    void ShowLength();
    void OnArrived();
    void SendBack();
    void Submit();
    void ClearText();
    void SetHints(float pullOut, float pullIn);
    void SetInteractable(bool value);
    bool AnyGliding() const { return IsGliding() || (sibling && sibling->IsGliding()); }

    float startYPosition = 0;  // waiting
    float fullDragProgress = 1;
    bool isShown = false;
    bool isClearing = false;
};

/// Writes the cards of a custom deck: the player adds, strikes out and, for a deck played in order, reorders them.
/// The deck is saved once, when the editor has closed, and only when something changed.
class UIBuildYourOwnDeckManager final : public Component {
public:
    bool IsOpen() const { return isOpen; }
    const std::vector<Ref<UICustomCardPreview>>& Rows() const { return customCardPreviews; }
    void CloseEditMode();

    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    Template<UICustomCardPreviewContainer> uiCustomCardPreviewContainerPrefab;
    Template<UICustomCardPreview> uiCustomCardPreviewPrefab;
    Ref<UIBuildYouOwnDeckCard> buildYourOwnDeckCard;
    Ref<UINewCustomCard> newCustomCard;
    Ref<SceneObject> mask;
    Ref<TweenBase> maskRectTween;
    Ref<SceneObject> cardPreviewContainer;
    Ref<Text> totalCards;
    Ref<Image> swipeText;
    Ref<Image> swipeReorderText;
    Color defaultColor = Color::FromRgb(0xFFFFFF);
    Color defaultOverlayColor = Color::FromRgb(0x2D1B69);
    Color defaultScoredOverlayColor = Color::FromRgb(0x2D1B69);
    Color defaultNormalWordColor = Color::FromRgb(0x1C1240);
    Color defaultEraseWordColor = Color::FromRgb(0xD8343A);

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnStartBuildCards(DeckEvent& event);
    void OnEndBuildCards();
    void ApplyColors();
    void RebuildList();
    void AddCustomCardDisplay(const CustomCard& card);
    void UpdateTotalCards();
    void OnTextSubmit(const std::string& text);
    void OnErase(const Ref<UICustomCardPreview>& row);
    void OnRowDragStarted(const Ref<UICustomCardPreview>& row);
    void OnRowDrag(const Ref<UICustomCardPreview>& row);
    void OnRowDragEnded(const Ref<UICustomCardPreview>& row);
    void OnSheetShown();
    bool OnBack();
    void OnCloseStarted();
    void OnDetailsBack();
    void UpdateCardOrder();

    Ref<EventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    Ref<DeckDetailsPopup> deckDetailsPopup;
    std::shared_ptr<CustomDeckData> customDeckData;
    std::vector<Ref<UICustomCardPreview>> customCardPreviews;
    std::vector<Ref<UICustomCardPreviewContainer>> customCardContainers;
    Ref<UINewCustomCard> newCustomCardCopy;
    Color normalWordColor;
    Color eraseWordColor;
    Ref<UICustomCardPreviewContainer> freeContainer;
    Ref<UICustomCardPreviewContainer> startFreeContainer;
    Ref<UICustomCardPreview> liftedRow;
    bool isDataChanged = false;
    bool isOpen = false;
};

}  // namespace Brisko
