#include <cmath>

#include "content/decks/disk_commands.h"
#include "content/images/animated_texture.h"
#include "engine/base/text.h"
#include "framework/ui/touch_manipulate_transform.h"
#include "menu/details/deck_details_popup.h"
#include "product/localization_strings.h"
#include "product/product_events.h"

// Customising a deck of the player's own: its title, description, cards and cover photo.
namespace Brisko {

namespace {

constexpr float photoOverscan = 1.17f;

float Wrap360(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

}  // namespace

void DeckDetailsPopup::OnCustomizeClicked() {
    if (currentState == State::ANIMATING || !customDeck) return;
    if (customDeck->hasAdditionalData) {
        SetState(State::CUSTOMIZE_DETAILS);
        OnCustomizeCardsClicked();
        return;
    }
    if (!customizeSwitchTween || !customizeSwitchTween->IsPlaying()) {
        if (normalBackContainer) normalBackContainer->SetActive(true);
        if (customizeBackContainer) customizeBackContainer->Owner()->SetActive(true);
        if (customizeSwitchTween) customizeSwitchTween->StartIn();
        SetState(State::CUSTOMIZE_DETAILS);
    }
    const auto& texts = Strings();
    if (titleInputField) titleInputField->SetText(HasTitle() ? customDeck->customTitle() : texts.BYOTitle);
    typedTitle.reset();
    const std::string description = customDeck->customDescription();
    offeredDescription = description.empty() ? texts.BYODescription : description;
    if (descriptionInputField) descriptionInputField->SetText(offeredDescription);
    Raise(DeckEvent::START_CUSTOM_DECK_CUSTOMIZATION);
}

void DeckDetailsPopup::UpdateCustomizeView() {
    const bool customizing = currentState == State::CUSTOMIZE_DETAILS;
    if (customizing && descriptionInputField) descriptionInputField->interactable = true;
    if (normalBackContainer) normalBackContainer->SetActive(!customizing);
    if (customizeBackContainer) customizeBackContainer->Owner()->SetActive(customizing);
    if (!customizing) RefreshPlayButton();
}

void DeckDetailsPopup::OnTitleChanged(const std::string& title) {
    if (currentState != State::CUSTOMIZE_DETAILS || !customDeck) return;
    typedTitle = title;
    PrepareBackOverlay();
    ShowDetailsTitle();
}

void DeckDetailsPopup::OnDescriptionClicked() {
    if (currentState == State::ANIMATING || !descriptionInputField || !descriptionInputField->interactable) return;
    if (descriptionInputField->GetText() == Strings().BYODescription) descriptionInputField->SetText("");
}

void DeckDetailsPopup::OnCustomizeCardsClicked() {
    if (currentState == State::ANIMATING) return;
    if (!deckData->customCustomizeOverlayIPhonePath.empty() && !deckData->customCustomizeOverlayIPhoneSprite) {
        auto command = std::make_shared<LoadCustomOverlaySpriteCommand>(deckData, true);
        const auto open = Bind(this, [this](BaseCommand&) { Raise(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS, true); });
        command->onSuccess += open;
        command->onFail += open;
        command->Run();
    } else {
        Raise(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS, true);
    }
    if (descriptionInputField) descriptionInputField->interactable = false;
}

void DeckDetailsPopup::StartHideForCustomCards() {
    // The editor may open again while the card is still coming back: it turns round where it is, and has not come
    // back after all.
    if (customizeShowForCardEditionTween) {
        customizeShowForCardEditionTween->onComplete.Clear();
        customizeShowForCardEditionTween->StartIn(true);
    }
    if (customizeBackContainer) customizeBackContainer->interactable = false;
}

void DeckDetailsPopup::StartShowForCustomCards() {
    if (customizeShowForCardEditionTween) {
        customizeShowForCardEditionTween->onComplete = Bind(this, [this] {
            customizeShowForCardEditionTween->onComplete.Clear();
            onCustomizeAnimationComplete();
        });
        // The back key may close the editor while the card is still rising out of its way.
        customizeShowForCardEditionTween->StartOut(true);
    }
    if (customizeBackContainer) customizeBackContainer->interactable = true;
    if (deckData->playInOrder) SetState(State::DETAILS);
    UpdateCustomizeView();
    if (IsCremlo()) Raise(DeckEvent::END_CUSTOM_DECK_CUSTOMIZATION);
}

void DeckDetailsPopup::ReInit() {
    if (localizationStrings) localizationStrings->UpdateLanguage(currentLanguage);
    FillData(currentLanguage);
}

void DeckDetailsPopup::TurnBackToDetails() {
    typedTitle.reset();
    ReInit();
    PrepareBackOverlay();
    ShowDetails();
    if (normalBackContainer) normalBackContainer->SetActive(true);
    if (customizeBackContainer) customizeBackContainer->Owner()->SetActive(true);
    if (customizeSwitchTween) customizeSwitchTween->StartOut();
    SetState(State::DETAILS);
}

void DeckDetailsPopup::OnCustomizeDoneClicked() {
    if (currentState == State::ANIMATING || !customDeck) return;
    if (customizeSwitchTween && customizeSwitchTween->IsPlaying()) return;
    if (descriptionInputField && !descriptionInputField->GetText().empty()) {
        customDeck->SetCustomDescription(descriptionInputField->GetText());
    }
    if (titleInputField && !titleInputField->GetText().empty()) customDeck->SetCustomTitle(titleInputField->GetText());
    TurnBackToDetails();
    customDeck->NotifyChange();
    if (currentIcon) currentIcon->RefreshCustomCover();
    Raise(DeckEvent::END_CUSTOM_DECK_CUSTOMIZATION);
}

bool DeckDetailsPopup::LeaveCustomizing() {
    if (currentState != State::CUSTOMIZE_DETAILS || !customDeck) return true;
    if (customizeSwitchTween && customizeSwitchTween->IsPlaying()) return false;
    // What the player typed is kept, as Done keeps it, and as the card editor keeps its cards when the key closes
    // it: the same Escape may end typing in a field. What the fields offered unasked is not.
    const bool typedName = typedTitle && !Trim(*typedTitle).empty();
    const std::string description = descriptionInputField ? descriptionInputField->GetText() : "";
    const bool typedDescription = !Trim(description).empty() && description != offeredDescription;
    if (typedName || typedDescription) {
        if (!typedName && titleInputField) titleInputField->SetText(customDeck->customTitle());
        if (!typedDescription && descriptionInputField) descriptionInputField->SetText(customDeck->customDescription());
        OnCustomizeDoneClicked();
        return true;
    }
    TurnBackToDetails();
    return true;
}

void DeckDetailsPopup::OnCustomizeCoverClicked() {
    // Halfway through a turn, or while the customising face slides in or out, the button can come under a finger;
    // the picker opening then would leave the card on its cover, or on a face without the buttons that close it.
    if (currentState == State::ANIMATING || (customizeSwitchTween && customizeSwitchTween->IsPlaying())) return;
    // With the card itself: a rebuild of the shelves may have taken the tile that leads to it.
    Raise(DeckEvent::START_COVER_CUSTOMIZATION, true);
}

void DeckDetailsPopup::StartCoverCustomziation() {
    if (!customDeck) return;
    // The cover shows a name: the one typed so far, else the empty slot's.
    if (!HasTitle()) {
        const bool typed = typedTitle && !Trim(*typedTitle).empty();
        customDeck->SetCustomTitle(typed ? *typedTitle : Strings().BYOTitle);
    }
    if (customizeMoveForCoverCustomizationTween) customizeMoveForCoverCustomizationTween->StartIn();
    ReInit();
    StartFlipAnimation();
    SetState(State::ANIMATING);
    isCustomizingCover = true;
}

void DeckDetailsPopup::EndCoverCustomziation() {
    if (!CanEndCoverCustomization()) return;
    isCustomizingCover = false;
    if (customizeMoveForCoverCustomizationTween) customizeMoveForCoverCustomizationTween->StartOut();
    flipTween->onComplete = Bind(this, [this] {
        flipTween->onComplete.Clear();
        SetState(State::CUSTOMIZE_DETAILS);
    });
    StartFlipAnimation();
    SetState(State::ANIMATING);
    if (!customDeck) return;
    auto& stored = customDeck->customDeckSerializedData;
    const bool hasPhoto = stored.customCoverPath && !stored.customCoverPath->empty();
    ShowPhotoFrame(hasPhoto);
    if (!hasPhoto || !cover) return;
    const auto& photo = cover->Owner();
    stored.customCoverPosition = photo->AnchoredPosition();
    const Vec3 angles = photo->LocalEulerAngles();
    stored.customCoverRotation = {Wrap360(angles.x), Wrap360(angles.y), Wrap360(angles.z)};
    stored.customCoverScale = photo->LocalScale();
    customDeck->NotifyChange();
}

void DeckDetailsPopup::EnableCoverManipulation(bool value) {
    SetEnabled(!value);
    if (coverMask) {
        if (const auto touch = coverMask->Owner()->Get<TouchManipulateTransform>()) touch->SetEnabled(value);
    }
    if (customCoverBg) customCoverBg->SetActive(value);
}

void DeckDetailsPopup::RefreshCustomCover() {
    ShowPhotoFrame(true);
    if (!cover || !deckData->cover) return;
    const Vec2 frame = cover->Owner()->Size();
    const auto w = static_cast<float>(deckData->cover->Width());
    const auto h = static_cast<float>(deckData->cover->Height());
    deckData->cover->AttachTo(cover, true);
    cover->Owner()->SetAnchoredPosition({0, 0});
    if (w <= 0 || h <= 0 || frame.x <= 0 || frame.y <= 0) return;
    if (h / w <= 1) {
        cover->Owner()->SetLocalScale({photoOverscan, photoOverscan * (frame.x * h) / (frame.y * w), 0});
    } else {
        cover->Owner()->SetLocalScale({photoOverscan * (frame.y * w) / (frame.x * h), photoOverscan, 0});
    }
}

}  // namespace Brisko
