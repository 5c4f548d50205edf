/*
 * Runs the editor for a deck's own cards: a sheet that slides up, two writing cards that take
 * turns on it, and the list of rows. The manager opens on an event, fills the list from the deck
 * and shows the first writing card once the sheet is up. A writing card hands in its text when it
 * has glided back or when its sibling has been pulled out in its place, and OnTextSubmit adds it
 * to deck and list. Closing by drag, back key or event meets in CloseEditMode; the deck's
 * listeners are notified after that, in OnDetailsBack, and just when something changed.
 */
#include "menu/custom_decks/ui_custom_deck_editor.h"

#include <fmt/format.h>

#include "content/decks/custom_deck_data.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/animation/tweens.h"
#include "framework/core/back_key_router.h"
#include "framework/ui/sound/sound_manager.h"
#include "menu/custom_decks/custom_card_rows.h"
#include "menu/details/deck_details_popup.h"
#include "product/back_key_layers.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {
namespace {

constexpr float overshootShare = 0.1f;  // of the sheet's travel, above open
constexpr float sameColourDistance = 1e-10f;

void SetAlpha(const Ref<Text>& text, float alpha) {
    if (text) text->color.a = alpha;
}

}  // namespace

// ---- glide

float UIVerticalGlide::Height() const { return Owner()->AnchoredPosition().y; }

void UIVerticalGlide::SetHeight(float y) { Owner()->SetAnchoredPosition({Owner()->AnchoredPosition().x, y}); }

// The direction is settled once, from the height at the start. A target equal to the present
// height gives +1, and the next StepGlide arrives at once.
void UIVerticalGlide::GlideTo(float y) {
    targetY = y;
    direction = y - Height() < 0 ? -1.0f : 1.0f;
    isPositionCorrection = true;
}

// Turns the pointer's pixels into canvas units: 96 pixels on a screen 2400 high with a reference
// height of 1200 are 48 units.
float UIVerticalGlide::UnitsOf(const PointerEvent& event) const {
    const auto scaler = Owner()->GetInParent<CanvasScaler>();
    const auto screen = static_cast<float>(Screen::Height());
    const float reference = scaler ? scaler->referenceResolution.y : screen;
    return event.delta.y / screen * reference;
}

// True just in the frame of arrival, so a caller can act on it once. The height is set to the
// target itself, not to the step that passed it.
bool UIVerticalGlide::StepGlide() {
    if (!isPositionCorrection) return false;
    const float next = Height() + direction * Time::DeltaTime() * correctionSpeed;
    const bool arrived = direction > 0 ? next >= targetY : next <= targetY;
    SetHeight(arrived ? targetY : next);
    if (!arrived) return false;
    isPositionCorrection = false;
    totalDrag = 0;
    return true;
}

// ---- sheet

void UIBuildYouOwnDeckCard::OnCreate() {
    // The lambda looks up onAnimationComplete when the tween ends, so the manager can set or clear
    // it at any time after creation.
    showTween->onComplete += Bind(this, [this] { onAnimationComplete(); });
    startYPosition = showTween->startPosition.y;
    endYPosition = showTween->endPosition.y;
    // Drags are divided by this travel, so it is kept at 1 or more even if both ends coincide.
    fullDragProgress = std::max(std::abs(endYPosition - startYPosition), 1.0f);
}

void UIBuildYouOwnDeckCard::Show() {
    Owner()->SetActive(true);
    isPositionCorrection = false;
    showTween->StartIn();
}

void UIBuildYouOwnDeckCard::Hide() {
    dragEnabled = false;
    // The tween and the glide move the same sheet, so the tween has to stop before the glide
    // begins.
    showTween->Stop();
    GlideTo(startYPosition);
    onCloseStarted();
}

void UIBuildYouOwnDeckCard::StartClose() {
    dragEnabled = false;
    onCloseStarted();
}

void UIBuildYouOwnDeckCard::OnBeginDrag(PointerEvent& /*event*/) {
    if (dragEnabled && !isPositionCorrection) totalDrag = 0;
}

void UIBuildYouOwnDeckCard::OnDrag(PointerEvent& event) {
    if (!dragEnabled || isPositionCorrection) return;
    totalDrag += UnitsOf(event);
    // Progress is the share of the way down. With a travel of 1000, a total of -250 gives 0.25 and
    // puts the sheet 250 below open; a total of 300 gives -0.3 and is held at 100 above open.
    const float progress = -totalDrag / fullDragProgress;
    if (progress < -overshootShare) return SetHeight(endYPosition + fullDragProgress * overshootShare);
    if (progress < 1) return SetHeight(endYPosition - fullDragProgress * progress);
    SetHeight(endYPosition - fullDragProgress);
    // This also switches dragging off, so the OnEndDrag that follows returns early and does not
    // announce the close again.
    StartClose();
    onCloseFinished();
}

void UIBuildYouOwnDeckCard::OnEndDrag(PointerEvent& /*event*/) {
    if (!dragEnabled) return;
    Log::Info("Sheet dragged {0} of {1}", totalDrag, minDragToChangeState);
    if (totalDrag < -minDragToChangeState) {
        GlideTo(startYPosition);
        return StartClose();
    }
    GlideTo(endYPosition);
}

void UIBuildYouOwnDeckCard::Update() { StepGlide(); }

void UIBuildYouOwnDeckCard::SetColors(Color backgroundColor, Color overlayColor, Color messageColor) {
    if (background) background->color = backgroundColor;
    if (overlay) overlay->color = overlayColor;
    if (overlayText) overlayText->color = messageColor;
}

void UIBuildYouOwnDeckCard::SwapOverlay(std::shared_ptr<Sprite> sprite) {
    if (overlay) overlay->overrideSprite = std::move(sprite);
}

// ---- writing card

void UINewCustomCard::OnCreate() {
    SetInteractable(false);
    // The entry tween ends where the card rests while it waits, so the tween's end is the start of
    // the pull. endYPosition is the height of the pulled-out card.
    startYPosition = tweenAnchoredPosition->endPosition.y;
    fullDragProgress = std::max(std::abs(endYPosition - startYPosition), 1.0f);
    if (inputField) inputField->onValueChanged += Bind(this, &UINewCustomCard::OnTextChanged);
}

std::string UINewCustomCard::Text() const { return inputField ? inputField->GetText() : std::string(); }

void UINewCustomCard::SetInteractable(bool value) {
    if (!inputField) return;
    inputField->interactable = value;
    if (!value && inputField->IsFocused()) inputField->DeactivateInputField();
}

void UINewCustomCard::SetHints(float pullOut, float pullIn) {
    SetAlpha(pullOutTextTween, pullOut);
    SetAlpha(pullInTextTween, pullIn);
}

void UINewCustomCard::Show() {
    Owner()->SetActive(true);
    isShown = false;
    isPositionCorrection = false;
    // Assigned, not added: this replaces the OnHidden left by a Hide that is still running, which
    // would otherwise switch the card off after it came back.
    tweenAnchoredPosition->onComplete = Bind(this, [this] { SetInteractable(true); });
    Owner()->SetAsLastSibling();
    ClearText();
    tweenAnchoredPosition->Stop();
    tweenAnchoredPosition->StartIn();
    SetHints(maxAlpha, 0);
}

// Drops the text without handing it in. Callers that want to keep it call Submit first.
void UINewCustomCard::Hide() {
    SetInteractable(false);
    isPositionCorrection = false;
    tweenAnchoredPosition->onComplete = Bind(this, &UINewCustomCard::OnHidden);
    tweenAnchoredPosition->Stop();
    tweenAnchoredPosition->StartOut();
    isShown = false;
    ClearText();
    SetHints(0, 0);
}

void UINewCustomCard::OnHidden() {
    tweenAnchoredPosition->onComplete.Clear();
    Owner()->SetActive(false);
    // While this card was sliding out it was still active, so typing on the sibling did not call
    // Show. That is made up for here, and the card returns as the next one to write on.
    if (sibling && sibling->isShown && !sibling->Text().empty()) Show();
}

void UINewCustomCard::ShowLength() {
    if (!lengthCounter || !inputField) return;
    const int limit = inputField->characterLimit;
    // Counts code points, not bytes, so an accented letter stored in two bytes is not counted
    // double. With a limit of 80 and a warning of 10 the counter appears from 70 on; without a
    // limit it stays hidden.
    const int length = static_cast<int>(ToUtf32(Text()).size());
    const bool near = limit > 0 && length >= limit - lengthWarning;
    lengthCounter->Owner()->SetActive(near);
    if (near) lengthCounter->text = fmt::format("{}/{}", length, limit);
}

void UINewCustomCard::OnTextChanged(const std::string& input) {
    ShowLength();
    // The pulled-out card brings in its sibling with the first text and sends it off when it is
    // emptied. A waiting card must not do so, nor one whose field is being cleared by code.
    if (!isShown || !sibling || isClearing) return;
    const bool siblingActive = sibling->Owner()->IsActiveSelf();
    if (!siblingActive && !input.empty()) sibling->Show();
    if (input.empty() && siblingActive) sibling->Hide();
}

void UINewCustomCard::OnBeginDrag(PointerEvent& /*event*/) {
    if (!AnyGliding()) totalDrag = 0;
}

void UINewCustomCard::OnDrag(PointerEvent& event) {
    if (AnyGliding()) return;
    totalDrag += UnitsOf(event);
    if (isShown) {
        // With a travel of 400, a total of -100 gives 0.25: the card is 100 below its upper place,
        // the pull-out hint has a quarter of maxAlpha and the pull-in hint three quarters. The
        // branch below mirrors this from the lower place.
        const float p = std::clamp(-totalDrag / fullDragProgress, 0.0f, 1.0f);
        SetHeight(endYPosition - fullDragProgress * p);
        return SetHints(p * maxAlpha, (1 - p) * maxAlpha);
    }
    const float p = std::clamp(totalDrag / fullDragProgress, 0.0f, 1.0f);
    SetHeight(startYPosition + fullDragProgress * p);
    SetHints((1 - p) * maxAlpha, p * maxAlpha);
}

void UINewCustomCard::OnEndDrag(PointerEvent& /*event*/) {
    if (AnyGliding()) return;
    if (isShown) {
        if (totalDrag < -minDragToChangeState) {
            // The text is not handed in yet; OnArrived does that when the card has landed.
            SendBack();
            if (sibling) sibling->Hide();
        } else {
            GlideTo(endYPosition);
        }
        return;
    }
    if (totalDrag > 0 && totalDrag < minDragToChangeState) {
        GlideTo(startYPosition);
        return SetInteractable(false);
    }
    GlideTo(endYPosition);
    // Set as the glide begins, not when it ends. OnArrived reads the flag to learn which way the
    // card was travelling, and SendBack clears it early for the same reason.
    isShown = true;
    SetInteractable(true);
    if (inputField) inputField->ActivateInputField();
}

void UINewCustomCard::SendBack() {
    isShown = false;
    GlideTo(startYPosition);
    SetInteractable(false);
}

void UINewCustomCard::Update() {
    if (isShown && !isPositionCorrection && Input::WasKeyPressed(Key::Return)) return SendBack();
    if (!isPositionCorrection) return;
    const bool arrived = StepGlide();
    // Taken from the real height, 0 at the lower place and 1 at the upper, so the hints fade along
    // with the glide and carry on from where the drag left them.
    const float a = (Height() - startYPosition) / fullDragProgress;
    SetHints((1 - a) * maxAlpha, a * maxAlpha);
    if (arrived) OnArrived();
}

void UINewCustomCard::ClearText() {
    // Emptied by the card itself, not by the player: the other card must not answer it.
    if (!inputField) return;
    isClearing = true;
    inputField->SetText("");
    isClearing = false;
    ShowLength();
}

void UINewCustomCard::Submit() {
    // Read before ClearText, which would leave nothing to hand over. Blank text may be passed on
    // too; the manager drops it.
    const std::string text = Text();
    ClearText();
    onTextSubmit(text);
}

// A card that landed below hands in its own text. One that landed above while the sibling was
// still out takes over from it: the sibling's text is handed in and the sibling leaves. Otherwise
// text that was already there brings in the sibling, since OnTextChanged ignores input on a card
// that is not shown.
void UINewCustomCard::OnArrived() {
    if (!isShown) {
        if (sibling && !sibling->isShown && sibling->Owner()->IsActiveSelf()) sibling->Hide();
        return Submit();
    }
    if (sibling && sibling->isShown) {
        sibling->Submit();
        return sibling->Hide();
    }
    if (sibling && !Text().empty() && !sibling->Owner()->IsActiveSelf()) sibling->Show();
}

void UINewCustomCard::OnEndEdit() {
    // A card on its way back still holds what the player wrote; it is handed in here, not lost.
    for (const auto& card : {Ref<UINewCustomCard>(this), sibling}) {
        if (!card || !card->Owner()->IsActiveSelf()) continue;
        const bool goingBack = !card->isShown && card->isPositionCorrection;
        // Submit has to come before Hide, which clears the field. A card that is merely waiting is
        // hidden without handing anything in.
        if (card->isShown || goingBack) card->Submit();
        card->Hide();
    }
}

void UINewCustomCard::SetColors(Color backgroundColor, Color normalWordColor, Color messagesColor) {
    if (background) background->color = backgroundColor;
    if (inputField && inputField->textComponent) inputField->textComponent->color = normalWordColor;
    for (const auto& hint : {pullOutTextTween, pullInTextTween, lengthCounter}) {
        // The hints keep their own alpha, because SetHints uses it to fade them during a pull.
        if (hint) hint->color = Color{messagesColor.r, messagesColor.g, messagesColor.b, hint->color.a};
    }
}

// ---- editor

void UIBuildYourOwnDeckManager::OnCreate() {
    eventDispatcher = componentsProvider->Get<EventDispatcher>();
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS,
                         Bind(this, &UIBuildYourOwnDeckManager::OnStartBuildCards));
    subscriptions.Listen(DeckEvent::END_CUSTOM_DECK_BUILD_CARDS,
                         Bind(this, &UIBuildYourOwnDeckManager::OnEndBuildCards));
    buildYourOwnDeckCard->Owner()->SetActive(false);
    newCustomCard->Owner()->SetActive(false);
    // Copied before the sibling links and the submit handler are set, so both cards get theirs
    // explicitly below, pointing at one another.
    newCustomCardCopy =
        Template<UINewCustomCard>::Of(*newCustomCard->Owner()).Instantiate(newCustomCard->Owner()->Parent());
    newCustomCardCopy->Owner()->SetActive(false);
    newCustomCard->sibling = newCustomCardCopy;
    newCustomCardCopy->sibling = newCustomCard;
    for (const auto& card : {newCustomCard, newCustomCardCopy}) {
        card->onTextSubmit += Bind(this, &UIBuildYourOwnDeckManager::OnTextSubmit);
    }
    buildYourOwnDeckCard->onCloseStarted += Bind(this, &UIBuildYourOwnDeckManager::OnCloseStarted);
}

void UIBuildYourOwnDeckManager::OnDestroy() {
    subscriptions.Clear();
    BackKeyRouter::Instance().Release(Bind(this, &UIBuildYourOwnDeckManager::OnBack));
    // Torn down while open: what was written is kept all the same.
    if (isOpen && customDeckData) {
        // This may hand in a last text, and OnTextSubmit then sets isDataChanged. The flag is
        // therefore tested afterwards.
        newCustomCard->OnEndEdit();
        if (isDataChanged) {
            UpdateCardOrder();
            customDeckData->NotifyChange();
        }
    }
}

void UIBuildYourOwnDeckManager::OnStartBuildCards(DeckEvent& event) {
    // After a rebuild of the menu the card names its deck itself: its tile is gone.
    const auto deck = std::dynamic_pointer_cast<CustomDeckData>(event.Deck());
    if (isOpen || !deck) return;
    isOpen = true;
    mask->SetActive(true);
    if (maskRectTween) maskRectTween->StartOut();
    isDataChanged = false;
    deckDetailsPopup = event.DeckPopup;
    customDeckData = deck;
    // Comes before RebuildList, since new rows take their normal and erase colours from the fields
    // set in here.
    ApplyColors();
    if (swipeText) swipeText->Owner()->SetActive(!customDeckData->playInOrder);
    if (swipeReorderText) swipeReorderText->Owner()->SetActive(customDeckData->playInOrder);
    RebuildList();
    buildYourOwnDeckCard->onAnimationComplete = Bind(this, &UIBuildYourOwnDeckManager::OnSheetShown);
    buildYourOwnDeckCard->Show();
    if (deckDetailsPopup) deckDetailsPopup->StartHideForCustomCards();
    BackKeyRouter::Instance().Take(BackKeyLayer::cardPanel, Bind(this, &UIBuildYourOwnDeckManager::OnBack));
}

void UIBuildYourOwnDeckManager::ApplyColors() {
    const CustomDeckData& deck = *customDeckData;
    const Color background = deck.scoreCardBackgroundColor.Or(defaultColor);
    Color overlay = deck.scoreCardAssetTintColor.Or(defaultOverlayColor);
    const Color message = deck.scoreCardHeaderTintColor.Or(defaultScoredOverlayColor);
    normalWordColor = deck.scoreCardWordLabelTextColorCorrect.Or(defaultNormalWordColor);
    eraseWordColor = deck.scoreCardWordLabelTextColorPass.Or(defaultEraseWordColor);

    buildYourOwnDeckCard->SwapOverlay(deck.customCustomizeOverlayIPhoneSprite);
    // The squared distance over the four channels. A single channel off by 1/255 already gives
    // about 1.5e-5, far above the limit, so such a tint counts as the deck's own and is kept.
    const Vec4 gap = Vec4(overlay.r, overlay.g, overlay.b, overlay.a) -
                     Vec4(defaultOverlayColor.r, defaultOverlayColor.g, defaultOverlayColor.b, defaultOverlayColor.a);
    // A deck's own overlay picture carries its colours; the default tint would only muddy it.
    if (deck.customCustomizeOverlayIPhoneSprite && glm::dot(gap, gap) < sameColourDistance) overlay = Color::White();

    buildYourOwnDeckCard->SetColors(background, overlay, message);
    for (const auto& card : {newCustomCard, newCustomCardCopy}) card->SetColors(background, normalWordColor, message);
    if (totalCards) totalCards->color = message;
}

void UIBuildYourOwnDeckManager::RebuildList() {
    for (const auto& slot : customCardContainers) {
        if (slot) slot->Owner()->Destroy();
    }
    customCardContainers.clear();
    customCardPreviews.clear();
    for (const CustomCard& card : customDeckData->customDeckSerializedData.cards) AddCustomCardDisplay(card);
    UpdateTotalCards();
}

void UIBuildYourOwnDeckManager::AddCustomCardDisplay(const CustomCard& card) {
    const auto slot = uiCustomCardPreviewContainerPrefab.Instantiate(cardPreviewContainer);
    const auto row = uiCustomCardPreviewPrefab.Instantiate(slot->Owner());
    // The row was created under the slot already, so its parent need not change.
    slot->SetPreview(row, false);
    // playInOrder becomes the row's allowDragging: in other decks a long press does not lift a
    // row.
    row->Init(card, normalWordColor, eraseWordColor, customDeckData->playInOrder);
    row->onErase += Bind(this, &UIBuildYourOwnDeckManager::OnErase);
    row->onDrag += Bind(this, &UIBuildYourOwnDeckManager::OnRowDrag);
    row->onDragStarted += Bind(this, &UIBuildYourOwnDeckManager::OnRowDragStarted);
    row->onDragEnded += Bind(this, &UIBuildYourOwnDeckManager::OnRowDragEnded);
    customCardPreviews.push_back(row);
    customCardContainers.push_back(slot);
}

void UIBuildYourOwnDeckManager::UpdateTotalCards() {
    if (totalCards) totalCards->text = std::to_string(customDeckData->customDeckSerializedData.cards.size());
}

void UIBuildYourOwnDeckManager::OnTextSubmit(const std::string& text) {
    // "  cat " is stored as "cat", and a text of blanks adds nothing. The writing cards can
    // therefore submit without looking at what they hold.
    const std::string card = Trim(text);
    if (card.empty() || !customDeckData) return;
    customDeckData->customDeckSerializedData.cards.emplace_back(card);
    AddCustomCardDisplay(customDeckData->customDeckSerializedData.cards.back());
    UpdateTotalCards();
    // Just a mark: the deck's listeners hear of the new card when the editor closes, not at each
    // card.
    isDataChanged = true;
    if (const auto sounds = SoundManager::TryInstance()) sounds->PlaySound(SoundID::CardNew);
}

void UIBuildYourOwnDeckManager::OnErase(const Ref<UICustomCardPreview>& row) {
    const auto found = std::find(customCardPreviews.begin(), customCardPreviews.end(), row);
    if (found == customCardPreviews.end()) return;
    const auto index = found - customCardPreviews.begin();
    customCardPreviews.erase(found);
    auto& cards = customDeckData->customDeckSerializedData.cards;
    // Of several equal cards the first match is taken out.
    if (const auto card = std::find(cards.begin(), cards.end(), row->Card()); card != cards.end()) cards.erase(card);
    const auto slot = customCardContainers[static_cast<std::size_t>(index)];
    customCardContainers.erase(customCardContainers.begin() + index);
    slot->Owner()->Destroy();
    UpdateTotalCards();
    isDataChanged = true;
}

void UIBuildYourOwnDeckManager::OnRowDragStarted(const Ref<UICustomCardPreview>& row) {
    liftedRow = row;
    // freeContainer is the empty slot the row would drop into; it wanders through the list as
    // other rows give way.
    freeContainer = startFreeContainer = row->container;
    if (freeContainer) freeContainer->Free();
    // It hangs from the list at the size it had in its slot, which it filled.
    const Vec2 size = row->Owner()->Size();
    row->Owner()->SetParent(cardPreviewContainer);
    // New anchors would move the row on the screen, so its place is noted before and put back
    // after. With both anchors in one point the size delta is the size itself.
    const Vec3 place = row->Owner()->Position();
    row->Owner()->SetAnchors({0.5f, 1}, {0.5f, 1});
    row->Owner()->SetSizeDelta(size);
    row->Owner()->SetPosition(place);
}

void UIBuildYourOwnDeckManager::OnRowDrag(const Ref<UICustomCardPreview>& row) {
    if (!freeContainer) return;
    // The lifted row and the slots hang from the same parent, so their local heights can be
    // compared directly.
    const float rowY = row->Owner()->LocalPosition().y;
    for (const auto& slot : customCardContainers) {
        if (!slot || slot == freeContainer || !slot->Child()) continue;
        const float gap = std::abs(rowY - slot->Owner()->LocalPosition().y);
        // A slot counts as reached within half its height. For a slot 100 high at -300, a row at
        // -260 is 40 away and pushes the slot's row out.
        if (gap > slot->Owner()->Size().y * 0.5f) continue;
        const Ref<UICustomCardPreview> pushed = slot->Child();
        slot->Free();
        // The slots stay where they are and the rows change places: the pushed row moves to the
        // empty slot, whose Update glides it home, and its old slot becomes the empty one.
        freeContainer->SetPreview(pushed, true);
        freeContainer = slot;
    }
}

void UIBuildYourOwnDeckManager::OnRowDragEnded(const Ref<UICustomCardPreview>& row) {
    liftedRow = nullptr;
    if (!freeContainer) return;
    // The anchors go back to the middle for the slot while the place on the screen is kept, so the
    // row glides home from where it was let go instead of jumping.
    const Vec3 place = row->Owner()->Position();
    row->Owner()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    row->Owner()->SetPosition(place);
    freeContainer->SetPreview(row, true);
    isDataChanged = true;
    freeContainer = nullptr;
}

void UIBuildYourOwnDeckManager::OnSheetShown() {
    // Cleared so that it runs once for each opening. Dragging is allowed from here on, so the
    // entry tween and a finger do not both move the sheet.
    buildYourOwnDeckCard->onAnimationComplete.Clear();
    buildYourOwnDeckCard->SetAllowDragging(true);
    newCustomCard->Show();
}

void UIBuildYourOwnDeckManager::OnEndBuildCards() { CloseEditMode(); }

bool UIBuildYourOwnDeckManager::OnBack() {
    BackKeyRouter::Instance().Release(Bind(this, &UIBuildYourOwnDeckManager::OnBack));
    buildYourOwnDeckCard->SetAllowDragging(false);
    // Hide calls onCloseStarted, which leads through OnCloseStarted to CloseEditMode; no separate
    // call is needed here.
    buildYourOwnDeckCard->Hide();
    return true;
}

void UIBuildYourOwnDeckManager::OnCloseStarted() {
    buildYourOwnDeckCard->SetAllowDragging(false);
    CloseEditMode();
}

void UIBuildYourOwnDeckManager::CloseEditMode() {
    // Several ways of closing can meet, such as the sheet's own close and the end event. The first
    // one does the work and later ones return here.
    if (!isOpen) return;
    isOpen = false;
    BackKeyRouter::Instance().Release(Bind(this, &UIBuildYourOwnDeckManager::OnBack));
    // A row still in the air goes home first, or its slot would be read empty.
    if (liftedRow) liftedRow->EndDrag();
    newCustomCard->OnEndEdit();
    if (maskRectTween) maskRectTween->StartIn();
    // Without a popup there is no animation to wait for, so the editor finishes at once.
    if (!deckDetailsPopup) return OnDetailsBack();
    // Once only: an editor opened again while the card came back left the first one waiting.
    deckDetailsPopup->onCustomizeAnimationComplete.AddOnce(Bind(this, &UIBuildYourOwnDeckManager::OnDetailsBack));
    deckDetailsPopup->StartShowForCustomCards();
}

void UIBuildYourOwnDeckManager::OnDetailsBack() {
    if (deckDetailsPopup) {
        deckDetailsPopup->onCustomizeAnimationComplete -= Bind(this, &UIBuildYourOwnDeckManager::OnDetailsBack);
    }
    buildYourOwnDeckCard->Owner()->SetActive(false);
    mask->SetActive(false);
    if (!isDataChanged || !customDeckData) return;
    // The order is written before listeners are told, so they find the final list. The flag is
    // lowered first, so a call made during the notice does not save again.
    UpdateCardOrder();
    isDataChanged = false;
    customDeckData->NotifyChange();
}

// Dragging moves rows between slots and leaves the deck's data as it was. Here the cards are
// written anew in the order of the slots; an empty slot adds nothing, which is why CloseEditMode
// drops a lifted row first.
void UIBuildYourOwnDeckManager::UpdateCardOrder() {
    auto& cards = customDeckData->customDeckSerializedData.cards;
    cards.clear();
    for (const auto& slot : customCardContainers) {
        if (slot && slot->Child()) cards.push_back(slot->Child()->Card());
    }
}

}  // namespace Brisko
