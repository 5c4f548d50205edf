/*
 * Fills the two faces of a deck's card and turns taps on it into events. Init ties the card to a
 * tile and its deck, fills the data and shows the cover. During a turn Update swaps cover and
 * details when the card is edge-on, and the details are prepared beforehand. Taps do not move the
 * card themselves: they raise events, and the listeners call the animations. A null customDeck
 * marks a deck that is not the player's own, and nearly all the branches here depend on it or on
 * which textures are loaded.
 */
#include "menu/details/deck_details_popup.h"

#include <cmath>

#include "content/decks/disk_commands.h"
#include "content/decks/font_loader.h"
#include "content/decks/game_data.h"
#include "content/images/animated_texture.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/ui/text.h"
#include "framework/ui/sound/sound_manager.h"
#include "framework/ui/touch_manipulate_transform.h"
#include "menu/shown.h"
#include "product/live_share_session.h"
#include "product/localization_strings.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {

namespace {

constexpr float dimmedPlayAlpha = 0.2f;
constexpr int descriptionFontExtra = 5;
constexpr float edgeOnDegrees = 270;      // the card's face changes while it shows only its edge
constexpr float turnedOverTolerance = 2;  // degrees

// A missing texture leaves the slot's present picture in place, unlike PutSprite, which also
// writes a null sprite and so empties the slot.
void Attach(const Ref<Image>& slot, const std::shared_ptr<AnimatedTexture>& texture) {
    if (slot && texture) texture->AttachTo(slot, true);
}

void PutSprite(const Ref<Image>& slot, const std::shared_ptr<Sprite>& sprite) {
    if (slot) slot->sprite = sprite;
}

bool HasPicture(const Ref<Image>& slot) { return slot && slot->sprite != nullptr; }

}  // namespace

// ---- Life ----

void DeckDetailsPopup::OnCreate() {
    // Init looks again, in case the provider had no dispatcher at this point.
    if (!eventDispatcher) eventDispatcher = gameComponents->TryGet<EventDispatcher>();
    lastRotation = Owner()->LocalEulerAngles();
    // Both back faces are switched on while the customising face slides; when the slide ends, this
    // turns off the one not in use.
    if (customizeSwitchTween) customizeSwitchTween->onComplete += Bind(this, &DeckDetailsPopup::UpdateCustomizeView);
    // Kept so that ApplyDescriptionFont can measure the margin from the untouched layout.
    if (textArea) descriptionOriginalY = textArea->Owner()->LocalPosition().y;
    WireButtons(true);
}

void DeckDetailsPopup::OnDestroy() {
    TakeBackKey(false);
    timer.CancelAction();
    WireButtons(false);
    if (eventDispatcher) {
        eventDispatcher->Unregister(ApplicationEvent::LOW_MEMORY_DETECTED,
                                    Bind(this, &DeckDetailsPopup::OnLowMemoryDetected));
    }
}

// Adding and removing share one table, so a button added here is also unhooked. Removal binds the
// same object and method anew, which means the button fields must still hold the same buttons as
// when they were wired.
void DeckDetailsPopup::WireButtons(bool wire) {
    const std::pair<Ref<Button>, void (DeckDetailsPopup::*)()> buttons[] = {
        {playButton, &DeckDetailsPopup::OnPlayButtonClicked},
        {backButton, &DeckDetailsPopup::OnBackClicked},
        {customizeButton, &DeckDetailsPopup::OnCustomizeClicked},
        {editCardsButton, &DeckDetailsPopup::OnCustomizeCardsClicked},
        {doneButton, &DeckDetailsPopup::OnCustomizeDoneClicked},
        {photoButton, &DeckDetailsPopup::OnCustomizeCoverClicked},
    };
    for (const auto& [button, handler] : buttons) {
        if (!button) continue;
        if (wire) {
            button->onClick += Bind(this, handler);
        } else {
            button->onClick -= Bind(this, handler);
        }
    }
}

// Must run before the card is used, since most methods read deckData without a check. The strings
// are fetched before FillData, which may need the default texts, and ShowCover follows FillData
// because it looks at the pictures that FillData put in the slots.
void DeckDetailsPopup::Init(const Ref<UIDeckIcon>& tile) {
    currentIcon = tile;
    tile->DetailsPopup = this;
    Owner()->SetPosition(tile->Owner()->Position());
    deckData = tile->Deck();
    // Stays null for a deck of another type.
    customDeck = std::dynamic_pointer_cast<CustomDeckData>(deckData);
    localizationStrings = gameComponents->TryGet<LocalizationStrings>();
    if (textArea && deckData->deckTextColor.inited) textArea->color = deckData->deckTextColor.color;

    const auto gameData = gameComponents->TryGet<GameData>();
    FillData(gameData ? gameData->language : Language::ENGLISH);
    SetShown(playButton, true);
    SetShown(customizeButton, deckData->isCustomDeck);
    RefreshPlayButton();
    UpdateCustomizeView();
    ShowCover();
    // The small end of the zoom, so the card begins at the scale from which scaleTween grows.
    if (scaleTween) Owner()->SetLocalScale(scaleTween->startScale);

    if (!eventDispatcher) eventDispatcher = gameComponents->TryGet<EventDispatcher>();
    if (eventDispatcher) {
        eventDispatcher->Register(ApplicationEvent::LOW_MEMORY_DETECTED,
                                  Bind(this, &DeckDetailsPopup::OnLowMemoryDetected));
    }
    // The card covers the menu from now until it hands over to a round or is home again.
    TakeBackKey(true);
}

// A player's deck without cards cannot be played: its button stops reacting and fades to 0.2.
// Other decks are left as they are.
void DeckDetailsPopup::RefreshPlayButton() {
    if (!customDeck) return;
    const bool hasCards = !customDeck->customDeckSerializedData.cards.empty();
    if (playButton) playButton->interactable = hasCards;
    if (playButtonCanvas) playButtonCanvas->alpha = hasCards ? 1 : dimmedPlayAlpha;
}

// The deck's clean-cache lock follows the state and is off only for COVER. Writing currentState
// directly would leave the two out of step.
void DeckDetailsPopup::SetState(State state) {
    currentState = state;
    if (deckData) deckData->SetCleanCacheLock(state != State::COVER);
}

// Without a dispatcher the event is dropped silently. Pass withCard when the listener must work
// with the card or its deck rather than just the tile.
void DeckDetailsPopup::Raise(const char* eventName, bool withCard) {
    if (!eventDispatcher) return;
    // A tile destroyed by a rebuild of the menu leaves an empty handle: the news still goes out, and with the card the
    // deck that it shows, which a round is started from.
    if (withCard) {
        DeckEvent event(eventName, currentIcon, Ref<DeckDetailsPopup>(this));
        if (!currentIcon) event.deckData = deckData;
        eventDispatcher->Dispatch(event);
    } else {
        eventDispatcher->Dispatch(DeckEvent(eventName, currentIcon));
    }
}

void DeckDetailsPopup::PlaySound(SoundID sound) const {
    if (const auto sounds = SoundManager::Instance()) sounds->PlaySound(sound);
}

// Falls back to the English texts, so callers can use the result without a check.
const ILocalizationStrings& DeckDetailsPopup::Strings() const {
    if (localizationStrings && localizationStrings->strings) return *localizationStrings->strings;
    return LocalizationStrings::English();
}

void DeckDetailsPopup::OnLowMemoryDetected() {
    if (deckData) deckData->CleanCachedData();
    // The back may be in view in other states, so its pictures are detached only on the cover.
    // PrepareDetails runs again before the next turn to the details.
    if (currentState != State::COVER) return;
    if (back) AnimatedTexture::Detach(back);
    if (backOverlay) AnimatedTexture::Detach(backOverlay);
}

// ---- Faces ----

void DeckDetailsPopup::FillData(Language language) {
    currentLanguage = language;
    fallbackLocalizedData = deckData->GetLocalizedData(Language::ENGLISH);
    // Any language but Spanish is shown in English. If the Spanish data is missing the English
    // data stands in, and if both are missing localizedData is null, which the code below allows
    // for.
    const auto shown =
        deckData->GetLocalizedData(language == Language::SPANISH ? Language::SPANISH : Language::ENGLISH);
    localizedData = shown ? shown : fallbackLocalizedData;
    if (localizedData) {
        // Chosen apart from the texts: Spanish data without a cover overlay of its own still gets
        // the English one.
        const auto& overlay = localizedData->coverOverlay
                                  ? localizedData->coverOverlay
                                  : (fallbackLocalizedData ? fallbackLocalizedData->coverOverlay : nullptr);
        Attach(coverOverlay, overlay);
    }
    if (coverMask) {
        // The photo can be moved by touch only while EnableCoverManipulation allows it.
        if (const auto touch = coverMask->Owner()->Get<TouchManipulateTransform>()) touch->SetEnabled(false);
    }
    if (textArea) textArea->text.clear();
    if (customDeck) {
        FillCustomData();
    } else {
        ShowPhotoFrame(false);
    }
    // When no cover is loaded this does nothing, and the art that FillCustomData may have put
    // there remains.
    Attach(cover, deckData->cover);
}

void DeckDetailsPopup::ShowPhotoFrame(bool visible) {
    SetShown(coverMask, visible);
    SetShown(customCoverBg, visible);
}

void DeckDetailsPopup::FillCustomData() {
    const auto& stored = customDeck->customDeckSerializedData;
    const bool hasPhoto = stored.customCoverPath && !stored.customCoverPath->empty();
    ShowPhotoFrame(hasPhoto);
    if (!hasPhoto) {
        PutOwnCoverArt();
    } else if (cover) {
        // Restores the placement that EndCoverCustomziation stored when the player finished
        // arranging the photo.
        cover->Owner()->SetAnchoredPosition(stored.customCoverPosition);
        cover->Owner()->SetLocalEulerAngles(stored.customCoverRotation);
        cover->Owner()->SetLocalScale(stored.customCoverScale);
    }
    // A name is written as text and takes the place of the overlay picture. Without one, the
    // build-your-own picture is used, except where IsCremlo holds, which leaves the overlay empty.
    if (const std::string name = NameOnCover(); !name.empty()) {
        if (coverOverlay) AnimatedTexture::Detach(coverOverlay);
        if (coverCustomTitleText) coverCustomTitleText->text = name;
    } else if (IsCremlo()) {
        if (coverOverlay) AnimatedTexture::Detach(coverOverlay);
    } else {
        PutSprite(coverOverlay,
                  currentLanguage == Language::ENGLISH ? buildYourOwnDeckEnOverlay : buildYourOwnDeckEsOverlay);
    }
    const std::string description = customDeck->customDescription();
    if (textArea) textArea->text = description.empty() ? Strings().customDeckDescription : description;
}

void DeckDetailsPopup::PutOwnCoverArt() {
    if (!customDeck || customDeck->cover) return;
    const auto& path = customDeck->customDeckSerializedData.customCoverPath;
    if (path && !path->empty()) return;
    PutSprite(cover, !NameOnCover().empty() && namedOwnDeckCover ? namedOwnDeckCover : buildYourOwnDeckCover);
}

// Runs at each return to the cover, so it reads the name again; it may have been edited on the
// other side.
void DeckDetailsPopup::ShowCover() {
    SetShown(coverElementsContainer, true);
    PutOwnCoverArt();
    SetShown(coverOverlay, HasPicture(coverOverlay));
    const std::string name = NameOnCover();
    const bool titled = !name.empty();
    SetShown(coverCustomTitleContainer, titled);
    if (titled) {
        if (coverCustomTitleText) coverCustomTitleText->text = name;
        // The text has to be set first, because the line count decides whether the taller title
        // box is needed.
        SetShown(coverCustomTitleContainerExtension, coverCustomTitleText && coverCustomTitleText->LineCount() > 1);
    }
    SetShown(backElementsContainer, false);
}

void DeckDetailsPopup::ShowDetails() {
    if (deckData->back) {
        Attach(back, deckData->back);
    } else if (customDeck) {
        PutSprite(back, buildYourOwnDeckBack);
    }
    if (localizedData && textArea) textArea->text = localizedData->deckDescription;
    // Comes after the localized text on purpose: for a player's deck, the player's description or
    // the default one replaces it.
    if (customDeck && textArea) {
        const std::string description = customDeck->customDescription();
        textArea->text = description.empty() ? Strings().customDeckDescription : description;
    }
    SetShown(coverElementsContainer, false);
    SetShown(backElementsContainer, true);
    SetShown(backButton, true);
    ShowDetailsTitle();
}

// The title is either text or an overlay picture, never both. OnTitleChanged also calls this as
// the player types, so emptying the field can bring the picture back.
void DeckDetailsPopup::ShowDetailsTitle() {
    const std::string name = DetailsTitle();
    if (!name.empty()) {
        if (backOverlay) AnimatedTexture::Detach(backOverlay);
        if (detailsCustomTitleText) detailsCustomTitleText->text = name;
    }
    SetShown(backOverlay, name.empty() && HasPicture(backOverlay));
    SetShown(detailsCustomTitleContainer, !name.empty());
}

// Uses the tile's own rule, so the card and its tile agree on the name.
std::string DeckDetailsPopup::NameOnCover() const {
    return customDeck ? UIDeckIcon::NameOnCover(*customDeck, currentLanguage) : "";
}

// What is being typed wins over the stored title, and a title of blanks counts as none. With "  "
// typed and "Party" stored the result is "Party"; a typed " Fun " is returned with its spaces.
std::string DeckDetailsPopup::DetailsTitle() const {
    if (!customDeck) return "";
    if (typedTitle && !Trim(*typedTitle).empty()) return *typedTitle;
    return Trim(customDeck->customTitle()).empty() ? "" : customDeck->customTitle();
}

// Called before the turn to the details, so that pictures are requested before that face comes
// into view. A missing back is an error only for decks that are not the player's own, as those
// have a default back.
void DeckDetailsPopup::PrepareDetails() {
    if (!deckData->back) {
        if (!deckData->backTexturePath.empty()) {
            std::make_shared<LoadBackTextureCommand>(deckData)->Run();
        } else if (!customDeck) {
            Log::Error("Back missing for deck {0}", deckData->deckId);
        }
    }
    PrepareBackOverlay();
    PrepareDescriptionFont();
}

void DeckDetailsPopup::PrepareBackOverlay() {
    if (localizedData) {
        const std::string path = !localizedData->backOverlayTexturePath.empty()
                                     ? localizedData->backOverlayTexturePath
                                     : (fallbackLocalizedData ? fallbackLocalizedData->backOverlayTexturePath : "");
        const bool loaded = localizedData->backOverlay || (fallbackLocalizedData && fallbackLocalizedData->backOverlay);
        if (!path.empty() && !loaded) std::make_shared<LoadBackOverlayTextureCommand>(localizedData, path)->Run();
        const auto& overlay = localizedData->backOverlay
                                  ? localizedData->backOverlay
                                  : (fallbackLocalizedData ? fallbackLocalizedData->backOverlay : nullptr);
        Attach(backOverlay, overlay);
        return;
    }
    // From here on there is no localized data, so a player's deck shows either the build-your-own
    // picture or its title as text.
    if (!customDeck) return;
    if (DetailsTitle().empty()) {
        PutSprite(backOverlay,
                  currentLanguage == Language::SPANISH ? buildYourOwnDeckEsBackOverlay : buildYourOwnDeckEnBackOverlay);
        return;
    }
    if (backOverlay) AnimatedTexture::Detach(backOverlay);
    if (detailsCustomTitleText) detailsCustomTitleText->text = DetailsTitle();
}

void DeckDetailsPopup::PrepareDescriptionFont() {
    if (textArea) {
        // Cleared first because ApplyDescriptionFont sets a shadow or outline only when the deck
        // defines one; an earlier one would otherwise remain.
        textArea->shadowColor = Color::Clear();
        textArea->outlineColor = Color::Clear();
    }
    if (deckData->descriptionCopyFontFileName.empty()) return;
    const auto bundles = gameComponents->TryGet<AssetBundleManager>();
    if (!bundles) return;
    FontLoader(bundles).LoadFont(deckData->deckId, deckData->descriptionCopyFontName,
                                 deckData->descriptionCopyFontFileName,
                                 Bind(this, &DeckDetailsPopup::ApplyDescriptionFont));
}

void DeckDetailsPopup::ApplyDescriptionFont(std::shared_ptr<Font> font) {
    // Run as the font loader's callback. Without a font the text keeps its present look.
    if (!textArea || !font) return;
    textArea->font = std::move(font);
    textArea->fontSize = static_cast<float>(deckData->descriptionCopyFontSizePad + descriptionFontExtra);
    const auto& attributes = deckData->descriptionTextAttributes;
    if (!attributes) return;
    Vec3 position = textArea->Owner()->LocalPosition();
    // Counted from the original height, so applying the font twice does not shift the text twice:
    // an original y of 100 and a margin of -12 give 88 both times.
    position.y = descriptionOriginalY + static_cast<float>(deckData->descriptionTopMarginPad);
    textArea->Owner()->SetLocalPosition(position);
    if (attributes->foregroundColor.inited) textArea->color = attributes->foregroundColor.color;
    if (attributes->shadowColor.inited) {
        textArea->shadowColor = attributes->shadowColor.color;
        // The blur radius serves as the offset, to the right and down: a radius of 2 gives (2,
        // -2).
        textArea->shadowOffset = {attributes->shadowBlurRadius, -attributes->shadowBlurRadius};
    }
    if (attributes->strokeColor.inited) {
        textArea->outlineColor = attributes->strokeColor.color;
        textArea->outlineWidth = attributes->strokeWidth;
    }
}

// Angles are brought into 0 to 360 and compared without sign. If the tween ends at -180, a reading
// of -179 becomes 181, one degree off, and counts as turned over, while 0 does not.
bool DeckDetailsPopup::IsTurnedOver() const {
    if (!flipTween) return false;
    const float y = std::fmod(Owner()->LocalEulerAngles().y + 360.0f, 360.0f);
    return std::abs(std::abs(y) - std::abs(flipTween->endRotation.y)) < turnedOverTolerance;
}

// The turn to the details runs down from 360: passing from 280 to 265 shows the details, and from
// 265 back to 275 shows the cover. A drop from 355 to 0 is just the card coming to rest, which y >
// 1 filters out. Likewise last != 0 ignores the first step of a turn, from 0 to 350.
void DeckDetailsPopup::Update() {
    if (currentState != State::ANIMATING) return;
    const Vec3 rotation = Owner()->LocalEulerAngles();
    const float y = std::fmod(rotation.y + 360.0f, 360.0f);
    const float last = std::fmod(lastRotation.y + 360.0f, 360.0f);
    if (last > edgeOnDegrees && y <= edgeOnDegrees && y > 1) {
        ShowDetails();
    } else if (last <= edgeOnDegrees && y >= edgeOnDegrees && last != 0) {
        ShowCover();
    }
    lastRotation = rotation;
}

// ---- Taps and play ----

bool DeckDetailsPopup::IsClueGiver() const {
    const auto session = gameComponents->TryGet<Ostrel::ILiveShareSession>();
    return session && session->GetLiveShareMeetingStatus() != 0 && !session->GetLiveShareStatus().isGuesser;
}

void DeckDetailsPopup::OnPointerClick(PointerEvent& /*event*/) {
    if (IsClueGiver() || isPositionChanging) return;
    if (currentState != State::COVER) return;
    Raise(DeckEvent::DECK_SELECTED);
    PlaySound(SoundID::DeckSelect);
}

// Reached from the button and from the automatic play timer. Cancelling the timer keeps a tap
// within the delay from being followed by a second PLAY_DECK.
void DeckDetailsPopup::OnPlayButtonClicked() {
    // Flying home the card has no round to hand over to any more.
    if (currentState == State::ANIMATING || isPositionChanging) return;
    timer.CancelAction();
    Raise(DeckEvent::PLAY_DECK, true);
}

void DeckDetailsPopup::StartPlayAnimation() {
    // The round has the key from here on; the card only follows it.
    TakeBackKey(false);
    SetState(State::IN_GAMEPLAY_MODE);
    onPlayAnimationComplete(*this);
    // Set after the listeners have run, so they see IN_GAMEPLAY_MODE, and a state set by one of
    // them is replaced here. From now on Update watches the card's turns, and taps on the card or
    // its play button do nothing.
    SetState(State::ANIMATING);
}

}  // namespace Brisko
