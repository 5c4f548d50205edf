/*
 * Builds a deck's tile, dresses it for a language and turns a tap into a DECK_SELECTED event.
 * Create places the tile under its slot, Init binds the deck, and then two steps follow in fixed
 * order: FillData loads pictures and lettering, and ShowCover decides which of them are visible.
 * The deck must be set before either runs. The tile's state gates taps and also locks the deck's
 * picture cache, while Update shifts the box sides as the tile scrolls.
 */
#include "menu/tiles/ui_deck_icon.h"

#include "content/decks/custom_deck_data.h"
#include "content/decks/deck_data.h"
#include "content/images/apng_utils.h"
#include "content/remote/deck_config.h"
#include "content/remote/game_statics.h"
#include "engine/base/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "framework/core/event_dispatcher.h"
#include "framework/ui/sound/sound_manager.h"
#include "framework/ui/touch_manipulate_transform.h"
#include "menu/shown.h"
#include "menu/tiles/freezable_scroll_rect.h"
#include "product/brisko_local_data.h"
#include "product/live_share_session.h"
#include "product/localization_strings.h"
#include "product/sound_id.h"

namespace Brisko {

namespace {

constexpr float normalScale = 0.34f;
constexpr float bigDecksScale = 0.442f;
constexpr const char* cremloSuffix = "Cremlo";

void Put(const Ref<RawImage>& slot, const std::shared_ptr<AnimatedTexture>& texture) {
    if (slot && texture) texture->AttachTo(slot);
}

// Unlike Put, this writes a null texture too, which clears whatever the slot held.
void PutTexture(const Ref<RawImage>& slot, const std::shared_ptr<Texture>& texture) {
    if (slot) slot->texture = texture;
}

}  // namespace

void UIDeckContainer::AssignDeck(const Ref<UIDeckIcon>& icon, bool changeParent) {
    deckIcon = icon;
    // Without changeParent only the slot's own record changes. With it the tile also moves under
    // the slot and remembers it, which Reset needs to find the way back.
    if (!changeParent || !icon) return;
    icon->Owner()->SetParent(Owner(), true);
    icon->SetContainer(this);
}

float UIDeckIcon::RestingScale() {
    return GameStatics::GetSwrveTestConfigs().isUsingBigDecks ? bigDecksScale : normalScale;
}

bool UIDeckIcon::HasNewCards(const DeckConfig& config, DateTime now, DateTime lastSeen) {
    const DateTime begin = config.showNewCardsStickerBeginDate;
    if (!(begin < now)) return false;
    if ((now - begin).Days() > GameStatics::daysAfterWhichItemIsNoLongerNew) return false;
    // New cards stop counting as new once seen. If they began 10 days ago, within the limit, a
    // last visit 12 days ago gives true and one 5 days ago gives false. The default lastSeen
    // stands for no visit.
    return lastSeen < begin;
}

Ref<UIDeckIcon> UIDeckIcon::Create(const Template<UIDeckIcon>& prefab, const Ref<UIDeckContainer>& slot,
                                   const std::shared_ptr<DeckData>& deck, Language language,
                                   const Ref<FreezableScrollRect>& scroll, const Ref<LocalizationStrings>& strings) {
    auto tile = prefab.Instantiate(slot->Owner());
    // Lives until the function ends because config may refer to it. When the config's deckId is
    // empty, Init names the tile after the deck's own id.
    const DeckConfig fallback;
    const DeckConfig& config = deck->parentConfig ? *deck->parentConfig : fallback;
    tile->Init(deck, config, language, scroll, strings);
    slot->AssignDeck(tile, true);
    return tile;
}

void UIDeckIcon::Init(std::shared_ptr<DeckData> deck, const DeckConfig& deckConfig, Language language,
                      Ref<FreezableScrollRect> scroll, Ref<LocalizationStrings> strings) {
    deckData = std::move(deck);
    freezableScroll = std::move(scroll);
    localizationStrings = std::move(strings);
    Owner()->SetName(deckConfig.deckId.empty() ? deckData->deckId : deckConfig.deckId);

    if (depthTop && deckData->deckGridPerspectiveTopTintColor.inited) {
        depthTop->color = deckData->deckGridPerspectiveTopTintColor.color;
    }
    if (depthBottom && deckData->deckGridPerspectiveBottomTintColor.inited) {
        depthBottom->color = deckData->deckGridPerspectiveBottomTintColor.color;
    }
    // Must precede ShowCover, which reads the overlay texture and the language stored here.
    FillData(language);
    ShowCover();
    Owner()->SetLocalScale(Vec3(RestingScale()));

    if (!eventDispatcher) {
        eventDispatcher = gameComponents->TryGet<EventDispatcher>();
        if (eventDispatcher) {
            eventDispatcher->Register(ApplicationEvent::LOW_MEMORY_DETECTED, Bind(this, &UIDeckIcon::CleanCachedData));
        }
    }
    // The walk goes on to the root and keeps the last match, so the outermost canvas wins over
    // nested ones. With no canvas it stays null and Update does nothing.
    canvas = nullptr;
    for (auto ancestor = Owner()->Parent(); ancestor; ancestor = ancestor->Parent()) {
        if (ancestor->Get<Canvas>()) canvas = ancestor;
    }
}

void UIDeckIcon::OnDestroy() {
    if (eventDispatcher) {
        eventDispatcher->Unregister(ApplicationEvent::LOW_MEMORY_DETECTED, Bind(this, &UIDeckIcon::CleanCachedData));
    }
}

void UIDeckIcon::ReInit(Language language) {
    if (localizationStrings) localizationStrings->UpdateLanguage(language);
    FillData(language);
    ShowCover();
}

void UIDeckIcon::FillData(Language language) {
    lastSeenLanguage = language;
    const auto english = deckData->GetLocalizedData(Language::ENGLISH);
    // Languages other than Spanish use the English texts, and Spanish falls back to them when it
    // has none. A Spanish entry without an overlay still borrows the English one.
    const auto shown =
        deckData->GetLocalizedData(language == Language::SPANISH ? Language::SPANISH : Language::ENGLISH);
    const auto texts = shown ? shown : english;
    // Cleared first because Put ignores a null texture; otherwise the lettering of the previous
    // language would remain.
    if (coverOverlay) coverOverlay->texture = nullptr;
    if (texts) {
        const auto& overlay = texts->coverOverlay ? texts->coverOverlay : (english ? english->coverOverlay : nullptr);
        Put(coverOverlay, overlay);
    }
    if (coverMask) {
        if (const auto touch = coverMask->Owner()->Get<TouchManipulateTransform>()) touch->SetEnabled(false);
    }

    const auto custom = std::dynamic_pointer_cast<CustomDeckData>(deckData);
    if (custom) {
        FillCustomData(*custom, language);
    } else {
        SetShown(coverMask, false);
        SetShown(customCoverBg, false);
    }
    // When the deck has no cover, Put leaves what FillCustomData has just placed there.
    Put(cover, deckData->cover);
}

std::string UIDeckIcon::NameOnCover(const CustomDeckData& custom, Language language) {
    // Cremlo's cover art carries its name already, unless the player gave it another.
    if (custom.deckId.ends_with(cremloSuffix) && Trim(custom.customTitle()).empty()) return "";
    return custom.Name(language);
}

void UIDeckIcon::FillCustomData(const CustomDeckData& custom, Language language) {
    const auto& deck = custom.customDeckSerializedData;
    const bool hasPhoto = deck.customCoverPath && !deck.customCoverPath->empty();
    SetShown(coverMask, hasPhoto);
    SetShown(customCoverBg, hasPhoto);
    if (!hasPhoto) {
        PutOwnCoverArt(custom, language);
    } else if (cover) {
        // If the photo yields no texture, the slot keeps its present picture, but the player's
        // saved position, rotation and scale are still applied below.
        if (const auto photo = APNGUtils::CreateAnimatedTexture(std::filesystem::path(*deck.customCoverPath))) {
            photo->AttachTo(cover);
        }
        cover->Owner()->SetAnchoredPosition(deck.customCoverPosition);
        cover->Owner()->SetLocalEulerAngles(deck.customCoverRotation);
        cover->Owner()->SetLocalScale(deck.customCoverScale);
    }
    if (const std::string name = NameOnCover(custom, language); !name.empty()) {
        SetShown(coverOverlay, false);
        if (coverCustomTitleText) coverCustomTitleText->text = name;
    } else if (custom.deckId.ends_with(cremloSuffix)) {
        SetShown(coverOverlay, false);
    } else {
        PutTexture(coverOverlay, language == Language::ENGLISH ? buildYourOwnDeckEnOverlay : buildYourOwnDeckEsOverlay);
    }
}

void UIDeckIcon::PutOwnCoverArt(const CustomDeckData& custom, Language language) {
    const auto& path = custom.customDeckSerializedData.customCoverPath;
    if (custom.cover || (path && !path->empty())) return;
    // Only the empty slot shows the "+": once the deck has a name it is a deck, and looks like one.
    const bool named = !NameOnCover(custom, language).empty() && namedOwnDeckCover;
    PutTexture(cover, named ? namedOwnDeckCover : buildYourOwnDeckCover);
}

void UIDeckIcon::ShowCover() {
    const auto custom = std::dynamic_pointer_cast<CustomDeckData>(deckData);
    const std::string name = custom ? NameOnCover(*custom, lastSeenLanguage) : "";
    // Chosen again here because the name may have changed since FillData, for instance when
    // RefreshCustomCover comes straight to this method.
    if (custom) PutOwnCoverArt(*custom, lastSeenLanguage);
    if (!name.empty()) {
        SetShown(coverOverlay, false);
        if (coverCustomTitleText) coverCustomTitleText->text = name;
        SetShown(coverCustomTitleContainer, true);
        // Asked after the text is assigned, so that the line count belongs to the new name.
        SetShown(coverCustomTitleContainerExtension, coverCustomTitleText && coverCustomTitleText->LineCount() > 1);
    } else {
        SetShown(coverCustomTitleContainer, false);
        SetShown(coverOverlay, coverOverlay && coverOverlay->texture != nullptr);
    }
    SetShown(depth, true);
}

void UIDeckIcon::RefreshCustomCover() {
    if (!deckData || !deckData->isCustomDeck) return;
    if (deckData->cover) {
        Put(cover, deckData->cover);
        FillData(lastSeenLanguage);
    }
    ShowCover();
}

void UIDeckIcon::ShowNewCardsSticker(bool value) { SetShown(newCardsSticker, value); }

void UIDeckIcon::ShowSipSticker(const std::shared_ptr<AnimatedTexture>& deckSticker) {
    if (!sipSticker || !deckSticker) return;
    deckSticker->AttachTo(sipSticker, true);
    SetShown(sipSticker, true);
}

void UIDeckIcon::SetCurrentState(State state) {
    currentState = state;
    if (deckData) deckData->SetCleanCacheLock(state != State::COVER);
}

void UIDeckIcon::Reset() {
    // The parent comes first: the anchored position is relative to it, so zeroing before the move
    // would place the tile within its old parent. The state comes last, so taps are taken only
    // once the tile is back.
    ForceToContainer();
    ForceFinalPosition();
    SetCurrentState(State::COVER);
}

void UIDeckIcon::ForceToContainer() {
    if (deckContainer) Owner()->SetParent(deckContainer->Owner(), true);
}

void UIDeckIcon::ForceFinalPosition() { Owner()->SetAnchoredPosition({0, 0}); }

void UIDeckIcon::CleanCachedData() {
    if (deckData) deckData->CleanCachedData();
}

bool UIDeckIcon::IsClueGiver() const {
    const auto session = gameComponents->TryGet<Ostrel::ILiveShareSession>();
    return session && session->GetLiveShareMeetingStatus() != 0 && !session->GetLiveShareStatus().isGuesser;
}

void UIDeckIcon::OnPointerClick(PointerEvent& /*event*/) {
    if (isBannerPart) return;
    // During a live share meeting only the guesser may open playable decks; tiles that are not
    // playable stay open to both roles.
    if (isPlayable && IsClueGiver()) return;
    // The state is not changed here. Whoever handles the event must move the tile out of COVER, or
    // a second tap sends the event again.
    if (currentState != State::COVER) return;
    if (const auto dispatcher = gameComponents->TryGet<EventDispatcher>()) {
        dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, Ref<UIDeckIcon>(this)));
    }
    if (const auto sounds = SoundManager::Instance()) sounds->PlaySound(SoundID::DeckSelect);
}

void UIDeckIcon::Update() {
    if (!depth || !depth->IsActiveInHierarchy() || !freezableScroll || freezableScroll->isFreezed || !canvas) return;
    // The threshold is the divisor below, so zero switches the effect off.
    if (depthPositionTriggerThreshold == 0) return;
    // Runs from -1 to 1 with the distance from the canvas's position. With the canvas at y 5, the
    // tile at 4 and a threshold of 2, t is 0.5; a depthVector of (0, 1) and a maximum of 10 then
    // shift the sides by (0, 5). Farther than the threshold, the shift stays at its maximum.
    const float t =
        std::clamp((canvas->Position().y - Owner()->Position().y) / depthPositionTriggerThreshold, -1.0f, 1.0f);
    depth->SetAnchoredPosition(depthVector * depthMaxPositionChange * t);
}

}  // namespace Brisko
