#pragma once

#include "engine/ui/pointer_events.h"
#include "framework/core/event_dispatcher.h"
#include "product/components_provider.h"
#include "product/language.h"

namespace Engine {
class Text;
}

namespace Norvane {
class SoundManager;
}

namespace Brisko {

class GameData;
enum class SoundID;

/// The sliding switch between English and Spanish. A choice takes effect after a moment, so the player can slide
/// back; meanwhile no deck may open.
class UILanguagePanel final : public Component,
                              public IPointerDownHandler,
                              public IDragHandler,
                              public IPointerUpHandler {
public:
    /// Places the knob on the language; needed before the first touch.
    void SetLanguage(Language language);

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    Ref<SceneObject> englishPosition;
    Ref<SceneObject> spanishPosition;
    Ref<SceneObject> languageButton;
    Ref<Text> languageButtonEnglishText;
    Ref<Text> languageButtonSpanishText;
    float correctionSpeed = 1200;   // units a second
    float languageChangeDelay = 1;  // seconds

    Language CurrentLanguage() const { return currentLanguage; }

private:
    /// A card's contents are made when it opens: the switch then starts on the game's language.
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
    void ApplyPendingLanguage();
    void FollowPointer(const PointerEvent& event);
    void PlaceKnob(float x);
    float EnglishX() const;
    float SpanishX() const;
    float MarkOf(Language language) const { return language == Language::SPANISH ? SpanishX() : EnglishX(); }
    void Raise(const char* eventName) const;
    void PlaySound(SoundID sound) const;

    Language currentLanguage = Language::ENGLISH;
    Language pendingLanguage = Language::ENGLISH;
    float destinationPoitionX = 0;
    float delayLeft = 0;
    bool trackDelay = false;
    bool ignorePointerEvents = false;
    /// Between a "LOCK_SELECTION" and the answer that lifts it.
    bool selectionLocked = false;
    Ref<GameData> gameData;
    Ref<EventDispatcher> eventDispatcher;
    Ref<SoundManager> soundManager;
};

}  // namespace Brisko
