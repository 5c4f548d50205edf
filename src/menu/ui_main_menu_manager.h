#pragma once

#include <vector>

#include "menu/layout/ui_section.h"
#include "menu/selection_lock.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Norvane {
class SoundList;
}

namespace Brisko {

class ContentItemsConfig;
class GlobalEffectsController;
class OwnedDecksManager;
class UILayoutManager;
class UIMainMenuManagerScrollRect;
class UISideBorders;

/// The main menu as a whole: it has the layout on its object built, knows when the menu is busy, plays its music,
/// answers the back key and switches the timed effects. It works while its object is inactive.
class UIMainMenuManager final : public Component {
public:
    /// Builds the menu, which ends in "MAINMENU_READY". Call it once.
    void Init();
    void ReinitSections();
    /// Undoes a deck's own sounds.
    void RestoreOriginalSoundList();
    /// Whether a message, a details card, the quit question or a footer card is open.
    bool IsBusy() const { return isFlyerActive || isDeckOpen || isPopupOpen || areBottomCardsOpen; }
    const std::vector<Ref<UIDeckIcon>>& DeckIcons() const;

    /// Glides the list to this position, then unlocks the selection.
    void ScrollToDeck(Vec2 position);
    void PlayBGM();
    void StopBGM();
    /// Switches effects off and on by their dates.
    void UpdateLayout();

    /// Set while the main-menu state is active: only then is anyone there to act on "Exit".
    bool offersQuit = false;

    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    Ref<AudioSource> bgmSource;
    Ref<GlobalEffectsController> globalEffectsController;
    Ref<UIMainMenuManagerScrollRect> scrollRect;
    Ref<UISideBorders> sideBorders;
    float scrollSpeed = 0;  // units a second

private:
    using ItemAction = Callback<const ContentItem&>;

    void Update() override;
    void OnDestroy() override;

    void RegisterEvents();
    void CreateDecks();
    void PlaceDecks();
    void AnnounceLiveShare();

    void ShowMainMenu(Event& event);
    void HideMainMenu(Event& event);
    void OnSetOverlayAlpha(MainMenuOverlayEvent& event);
    void OnDeckSelected(DeckEvent& event);
    void OnDeckDeselected();
    void ClearBusyFlag(bool& flag);
    void ReportIfIdle();
    void AutoScroll();
    void AskToQuit();
    void OnQuitAnswered(bool yes);

    std::shared_ptr<ContentItemsConfig> ContentItems() const;
    void ScheduleLayoutUpdate();
    void PrepareContentItemAssets(const ContentItem& config, Callback<> onFetched = {});
    void TryActivateContentItem(const ContentItem& config, const ItemAction& onReady, DateTime now);
    /// True when it has been switched off.
    bool TryDeactivateContentItem(const ContentItem& config, const ItemAction& onDeactivate, DateTime now);
    /// Empty for an item that is never switched that way.
    ItemAction SwitchOn(const ContentItemsConfigItem& config);
    ItemAction SwitchOff(const ContentItemsConfigItem& config);
    void SetCollectionMusicAsBGMusic(const ContentItem& config);
    void SetParticleEffect(const ContentItem& config);
    void HideParticleEffect();
    void ShowScreenBorders(const ContentItem& config);
    void HideScreenBorders();
    void SetGlobalEffect(const ContentItem& config);

    Ref<EventDispatcher> eventDispatcher;
    Ref<OwnedDecksManager> ownedDecksManager;
    Ref<UILayoutManager> layoutManager;
    SelectionLock selectionLock;

    bool isFlyerActive = false;
    bool isDeckOpen = false;
    bool isPopupOpen = false;
    bool areBottomCardsOpen = false;

    bool isAutoScrollActive = false;
    Vec2 scrollTo;

    std::shared_ptr<SoundList> originalSoundList;
    std::shared_ptr<AudioClip> bgmClip;
    bool musicShouldPlay = false;
    std::vector<ContentItem> loadingContentElements;
    std::vector<ContentItem> activatedContentElements;
};

}  // namespace Brisko
