/*
 * Turns touches on the switch into a language change that is sent after a countdown. Pointer
 * events set a target for the knob; Update moves the knob there and, once the countdown runs out,
 * applies the choice. `pendingLanguage` is the choice of the last release, `currentLanguage` the
 * one in force on the switch. A release on a new choice locks the deck selection, and it is
 * unlocked when the choice is applied or taken back, or when the panel is destroyed.
 */
#include "menu/footer/ui_language_panel.h"

#include "content/decks/game_data.h"
#include "engine/base/log.h"
#include "engine/base/numeric.h"
#include "engine/base/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/ui/sound/sound_manager.h"
#include "product/product_events.h"
#include "product/sound_id.h"

namespace Brisko {

float UILanguagePanel::EnglishX() const { return englishPosition->LocalPosition().x; }
float UILanguagePanel::SpanishX() const { return spanishPosition->LocalPosition().x; }

void UILanguagePanel::OnCreate() {
    if (!englishPosition || !spanishPosition || !languageButton) return;
    const auto data = componentsProvider->TryGet<GameData>();
    SetLanguage(data && data->language == Language::SPANISH ? Language::SPANISH : Language::ENGLISH);
}

void UILanguagePanel::SetLanguage(Language language) {
    currentLanguage = pendingLanguage = language;
    gameData = componentsProvider->TryGet<GameData>();
    eventDispatcher = componentsProvider->TryGet<EventDispatcher>();
    soundManager = componentsProvider->TryGet<SoundManager>();
    destinationPoitionX = MarkOf(language);
    PlaceKnob(destinationPoitionX);
}

void UILanguagePanel::PlaceKnob(float x) {
    const float english = EnglishX();
    const float spanish = SpanishX();
    // The marks may stand in either order, hence min and max. With English at -60 and Spanish at
    // 60, a knob at 30 gives t = 90 / 120 = 0.75, so the English word is drawn at 0.25 and the
    // Spanish one at 0.75.
    x = std::clamp(x, std::min(english, spanish), std::max(english, spanish));
    Vec3 place = languageButton->LocalPosition();
    place.x = x;
    languageButton->SetLocalPosition(place);
    const float span = std::abs(spanish - english);
    const float t = span > 0 ? std::abs(x - english) / span : 0;
    if (languageButtonEnglishText) languageButtonEnglishText->color.a = 1 - t;
    if (languageButtonSpanishText) languageButtonSpanishText->color.a = t;
}

void UILanguagePanel::FollowPointer(const PointerEvent& event) {
    const auto surface = Owner()->Get<Graphic>();
    const auto local = surface ? surface->ToLocal(event.position) : std::nullopt;
    if (!local) return;
    Log::Info("newPosition: {0}, {1} (screen {2}, {3})", local->x, local->y, event.position.x, event.position.y);
    const float english = EnglishX();
    const float spanish = SpanishX();
    destinationPoitionX = std::clamp(local->x, std::min(english, spanish), std::max(english, spanish));
}

void UILanguagePanel::OnPointerDown(PointerEvent& event) {
    PlaySound(SoundID::ButtonDown);
    FollowPointer(event);
    // A new touch stops the countdown but leaves the selection locked; the release decides whether
    // it stays so.
    trackDelay = false;
    ignorePointerEvents = false;
}

void UILanguagePanel::OnDrag(PointerEvent& event) {
    if (!ignorePointerEvents) FollowPointer(event);
}

void UILanguagePanel::OnPointerUp(PointerEvent& /*event*/) {
    PlaySound(SoundID::ButtonUp);
    if (ignorePointerEvents) return;
    const float knob = destinationPoitionX;
    // Strictly nearer, so a release exactly halfway goes to English. With marks at -60 and 60,
    // letting go at 10 is 50 from Spanish and 70 from English, so Spanish is chosen.
    const bool spanishIsNearer = std::abs(knob - SpanishX()) < std::abs(knob - EnglishX());
    pendingLanguage = spanishIsNearer ? Language::SPANISH : Language::ENGLISH;
    destinationPoitionX = MarkOf(pendingLanguage);
    const Language gameLanguage = gameData ? gameData->language : currentLanguage;
    if (pendingLanguage != currentLanguage && pendingLanguage != gameLanguage) {
        delayLeft = languageChangeDelay;
        trackDelay = true;
        selectionLocked = true;
        Raise(DeckEvent::LOCK_SELECTION);
        return;
    }
    // Back where it was, or already the game's language: nothing will change, so nothing may stay locked.
    selectionLocked = false;
    Raise(DeckEvent::UNLOCK_SELECTION);
}

void UILanguagePanel::Update() {
    const float knob = languageButton->LocalPosition().x;
    if (knob != destinationPoitionX)
        PlaceKnob(MoveTowards(knob, destinationPoitionX, correctionSpeed * Time::DeltaTime()));
    if (!trackDelay) return;
    delayLeft -= Time::DeltaTime();
    if (delayLeft > 0) return;
    ApplyPendingLanguage();
    destinationPoitionX = MarkOf(currentLanguage);
    // Drags and releases count for nothing from here until the next press.
    ignorePointerEvents = true;
}

void UILanguagePanel::ApplyPendingLanguage() {
    trackDelay = false;
    // The fields are settled before the events go out, so a listener that asks for CurrentLanguage
    // gets the new one. The change is sent before the unlock, so listeners hear of the language
    // before the selection is freed.
    currentLanguage = pendingLanguage;
    selectionLocked = false;
    if (eventDispatcher) eventDispatcher->Dispatch(LanguageEvent(LanguageEvent::LANGUAGE_CHANGED, currentLanguage));
    Raise(DeckEvent::UNLOCK_SELECTION);
}

void UILanguagePanel::OnDestroy() {
    // A card closed during the countdown still takes the choice that the switch showed.
    if (trackDelay) return ApplyPendingLanguage();
    // Reached when the panel goes while a touch has stopped the countdown; without this the
    // selection would stay locked.
    if (selectionLocked) Raise(DeckEvent::UNLOCK_SELECTION);
}

void UILanguagePanel::Raise(const char* eventName) const {
    if (eventDispatcher) eventDispatcher->Dispatch(DeckEvent(eventName));
}

void UILanguagePanel::PlaySound(SoundID sound) const {
    // The sound manager may join the registry after the card's contents were made.
    const auto sounds = soundManager ? soundManager : componentsProvider->TryGet<SoundManager>();
    if (sounds) sounds->PlaySound(sound);
}

}  // namespace Brisko
