#pragma once

#include <array>
#include <map>

#include "engine/scene/template.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"
#include "product/components_provider.h"
#include "product/sound_id.h"

namespace Engine {
class Image;
}

namespace Brisko {

class DeckDetailsPopup;
class DeckEvent;
class UIDeckIcon;

/// The layer above the menu's shelves that holds the open deck's card: it makes the card when a tile is picked, keeps
/// the menu behind it from taking taps, moves the card through a round's poses and throws it away once it is home.
class DeckDetailsAnimationManager final : public Component {
public:
    /// Seconds of a full fade of the guesser's dimmer.
    static constexpr float OVERLAY_FADE_SECONDS = 0.3f;

    void OnClickBlockerClicked();
    const Ref<DeckDetailsPopup>& DetailsPopup() const { return detailsPopup; }

    Ref<ComponentsProvider> components = ComponentsProvider::Shared();
    Ref<Image> clickBlocker;
    Ref<Image> guesserBgOverlay;
    Template<DeckDetailsPopup> deckDetailsPopupPrefab;
    /// For each sound of the menu, the file of a deck's own version of it.
    std::map<SoundID, std::string> menuSoundNames;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void SetAllowClicks(bool value);
    void ShowOverlay(bool show);
    void OnDeckSelected(DeckEvent& selected);
    void OnDeckDeselected();
    void OnDeckDragStarted(DeckEvent& lifted);
    void OnDeckDragFinished();
    void OnLockSelection() { selectionLocked = true; }
    void OnUnlockSelection() { selectionLocked = false; }
    void OnHideCurrentDeck();
    void OnHideCardsHintStart();
    void OnHideCardsHintEnd();
    void OnHideCards();
    void OnReturnDeck();
    void OnReturnDeckImmediately();
    void OnShowForResultScreen();
    void OnHideForResultScreen();
    void OnResultPoseReached();
    void OnStartCoverCustomization();
    void OnEndCoverCustomization();
    void OnRestartLevel();
    void OnEnterGameplay();
    void ZoomIn();

    using Handler = void (DeckDetailsAnimationManager::*)();
    std::vector<std::pair<const char*, Handler>> Handlers() const;
    /// Those that lift a tile above the shelves.
    static std::array<const char*, 2> TileLiftingEvents();

    Ref<EventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    Ref<DeckDetailsPopup> detailsPopup;
    Ref<UIDeckIcon> currentDeck;
    bool selectionLocked = false;
    float overlayTarget = 0;
    bool isFading = false;
};

}  // namespace Brisko
