#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/animation/action_holder.h"
#include "framework/core/event_subscriptions.h"
#include "menu/layout/ui_section.h"
#include "menu/selection_lock.h"
#include "product/main_menu_status.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Norvane {
class PopupManager;
class SoundList;
class SoundManager;
}  // namespace Norvane

namespace Ostrel {
class ILiveShareSession;
}

namespace Brisko {

class ContentItemsConfig;
class DeckEvent;
class GlobalEffectsController;
class MainMenuOverlayEvent;
class OwnedDecksManager;
class UILayoutManager;
class UIMainMenuManagerScrollRect;
class UISideBorders;
class YesNoPopup;

/// The main menu as a whole: it has the layout on its object built, knows when the menu is busy, plays its music,
/// answers the back key and switches the timed effects. It works while its object is inactive.
class UIMainMenuManager final : public Component, public IMainMenuStatus {
public:
    /// Builds the menu, which ends in "MAINMENU_READY". Later calls do nothing.
    void Init();
    bool IsAutoScrollActive() const { return isAutoScrollActive; }
    void ReinitSections();
    /// Undoes a deck's own sounds.
    void RestoreOriginalSoundList();
    /// What can cover the menu and keep it busy.
    enum class Cover { Message, Card, QuitQuestion, FooterCard, Popup };

    /// Whether a message, a details card, the quit question, a footer card or any other popup is open.
    bool IsBusy() const override { return !covers.empty(); }
    /// What keeps it busy, by name, in the order it came, for a report.
    std::string BusyWith() const;
    bool IsInFront() const override { return inFront; }
    /// Shown, in front and covered by nothing: what "MAINMENU_SHOWN" announces, once each time it comes about.
    bool IsIdle() const override { return shown && inFront && covers.empty(); }
    const std::vector<Ref<UIDeckIcon>>& DeckIcons() const;

    /// Glides the list to this position, then unlocks the selection.
    void ScrollToDeck(Vec2 position);
    void PlayBGM();
    void StopBGM();
    /// Switches effects off and on by their dates.
    void UpdateLayout();

    /// From the end of entering the main-menu state until it is left: only then is anyone there to act on "Exit",
    /// and only then can the menu be idle. A screen that takes over from the menu, such as a shared round, closes
    /// the quit question with it. Coming back in front, a menu that is shown and not covered says so, for whatever
    /// waited behind the screen that had its place, such as a link followed in the lobby.
    void SetInFront(bool value);

    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    Ref<AudioSource> bgmSource;
    Ref<GlobalEffectsController> globalEffectsController;
    Ref<UIMainMenuManagerScrollRect> scrollRect;
    Ref<UISideBorders> sideBorders;
    float scrollSpeed = 0;  // units a second

private:
    using ItemAction = void (UIMainMenuManager::*)(const ContentItem&);

    void Update() override;
    void OnDestroy() override;

    void RegisterEvents();
    void CreateDecks();
    void AnnounceLiveShare();

    void ShowMainMenu(Event& event);
    void HideMainMenu(Event& event);
    void OnSetOverlayAlpha(MainMenuOverlayEvent& overlay);
    void OnDeckSelected(DeckEvent& event);
    void OnDeckDeselected();
    void OnDeckClosed();
    void OnFlyerShown() { SetCovered(Cover::Message, true); }
    void OnFlyerClosed() { SetCovered(Cover::Message, false); }
    void OnBottomCardsShown() { SetCovered(Cover::FooterCard, true); }
    void OnBottomCardsClosed() { SetCovered(Cover::FooterCard, false); }
    /// Popups that others open over the menu, such as the live-share ones, cover it as its own do.
    void FollowPopups();
    void OnPopupsOpenChange();
    /// The one way the menu's covers change.
    void SetCovered(Cover cover, bool covered);
    /// The one place "MAINMENU_SHOWN" is raised: when the menu has just become idle.
    void UpdateIdle();
    void AutoScroll();
    /// Last of the back key's takers: it asks to quit when nothing covers the menu.
    bool OnBackKey();
    void AskToQuit();
    void OnQuitAnswered(bool yes);

    std::shared_ptr<ContentItemsConfig> ContentItems() const;
    void ScheduleLayoutUpdate();
    void PrepareContentItemAssets(const ContentItem& config);
    void TryActivateContentItem(const ContentItem& config, ItemAction onReady, DateTime now);
    /// True when it has been switched off.
    bool TryDeactivateContentItem(const ContentItem& config, ItemAction onDeactivate, DateTime now);
    void Fetch(const ContentItem& config, ItemAction onReady);
    void SetCollectionMusicAsBGMusic(const ContentItem& config);
    void StopCollectionMusic(const ContentItem& config);
    void SetParticleEffect(const ContentItem& config);
    void HideParticleEffect(const ContentItem& config);
    void ShowScreenBorders(const ContentItem& config);
    void HideScreenBorders(const ContentItem& config);
    void SetGlobalEffect(const ContentItem& config);

    Ref<EventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    Ref<SoundManager> soundManager;
    Ref<OwnedDecksManager> ownedDecksManager;
    Ref<Ostrel::ILiveShareSession> liveShareGame;
    Ref<UILayoutManager> layoutManager;
    SelectionLock selectionLock;
    ActionHolder musicDelay;
    /// Work that answers this manager lapses with it.
    std::shared_ptr<Object> lifetime = std::make_shared<Object>();

    /// What covers the menu, in the order it came.
    std::vector<Cover> covers;
    Ref<PopupManager> popupManager;
    /// Between "SHOW_MAINMENU" and "HIDE_MAINMENU".
    bool shown = false;
    bool inFront = false;
    bool idle = false;
    Ref<YesNoPopup> quitQuestion;
    bool isInitialized = false;

    bool isAutoScrollActive = false;
    Vec2 scrollTo;

    std::shared_ptr<SoundList> originalSoundList;
    std::shared_ptr<AudioClip> bgmClip;
    bool musicShouldPlay = false;
    std::vector<ContentItem> loadingContentElements;
    std::vector<ContentItem> activatedContentElements;
};

}  // namespace Brisko
