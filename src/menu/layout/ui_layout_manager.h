#pragma once

#include <functional>
#include <map>
#include <vector>

#include "content/decks/deck_data.h"
#include "engine/scene/template.h"
#include "framework/core/event_subscriptions.h"
#include "menu/layout/ui_section.h"

namespace Engine {
class ParticleSystem;
}

namespace Brisko {

class BriskoLocalData;
class DecksSection;
class DeepLinkActionEvent;
class EventBannerSection;
class EventGameManager;
class FooterSection;
class UIGreyout;
class UIScrollRectState;
class GameData;
class LanguageEvent;
class LocalizationStrings;
class LiveShareDecksSection;
class LiveShareEvent;
class MyDecksSection;
class MyDecksSectionBase;
class ProgressGameEvent;
class ProgressGameSection;
class UIDeckContainer;
class UIDeckIcon;
class UIEvent;
class UIMainMenuManagerScrollRect;
enum class MenuContentType;

/// Builds the menu's vertical list of sections from the content items, fills the shelves with deck tiles, keeps timed
/// sections current, reports how far the menu has come, and answers the links that open or scroll to a deck.
class UILayoutManager final : public Component {
public:
    using DeckList = std::vector<std::shared_ptr<DeckData>>;
    using Tiles = std::vector<Ref<UIDeckIcon>>;

    static constexpr const char* HIDDEN_SECTION_NAME = "hidden-section";
    static constexpr const char* EVERYTHING_ELSE_SECTION_NAME = "deck-section-everything-else";

    /// Builds the sections; they load their art one frame later.
    void Init(const Ref<ComponentsProvider>& provider);
    /// Puts a tile for every deck on the shelves that show it.
    void InitDecks(const DeckList& ownedDecks, const DeckList& sharedDecks, const DeckList& hiddenDecks);
    /// Throws every section away and builds them again; the tiles follow with `InitDecks`.
    void ReinitSections();
    /// Stops the periodic check of the timed sections.
    void StopValidityCheck();

    const Tiles& DeckIcons() const { return deckIcons; }
    /// Asks for the card of the deck of this short id.
    void OpenDeck(const std::string& deckShortID);
    void CheckMyDecksIsValid();
    void RefreshSections();
    const std::vector<Ref<UISection>>& Sections() const { return sectionContainers; }
    /// The footer, when the menu has one.
    Ref<FooterSection> GetFooter() const { return footerSection; }
    /// The tile, of the one whose deck id is this short id or, failing that, ends with ".id".
    Ref<UIDeckIcon> FindTile(const std::string& deckShortID) const;

    /// Glides the menu to a position of its list.
    std::function<void(Vec2)> ScrollToDeckAction;
    /// The tile whose card is open.
    Ref<UIDeckIcon> CurrentlySelectedDeck;

    // From the scene.
    Ref<ParticleSystem> confetti;
    Ref<SceneObject> layout;
    Ref<Image> topImage;
    Template<DecksSection> deckSectionPrefab;
    Template<MyDecksSection> myDecksSectionPrefab;
    Template<LiveShareDecksSection> liveShareDecksSectionPrefab;
    Template<EventBannerSection> eventBannerPrefab;
    Template<ProgressGameSection> progressGameSectionPrefab;
    Template<FooterSection> footerSectionPrefab;
    Template<UIDeckContainer> deckContainerPrefab;
    Template<UIDeckIcon> deckIconPrefab;
    /// Handed to the footer, for its cards.
    Ref<SceneObject> footerAnimationLayer;
    Ref<UIGreyout> uiGreyout;
    Ref<UIScrollRectState> scrollRectState;
    /// The kinds that are made from a template alone and set up through `UISection::Setup`: the carousel and the
    /// saved videos. Each is made once and reused.
    std::map<MenuContentType, Template<UISection>> sectionPrefabs;

private:
    void OnDestroy() override;

    void CreateLayout();
    Ref<UISection> CreateSection(const ContentEntry& entry, bool mainMenuReady);
    Ref<UISection> CreateOfType(const ContentItem& detail, bool mainMenuReady);
    Ref<UISection> CreateDeckSection(const ContentItem& item, bool mainMenuReady);
    Ref<UISection> CreateMyDecks(const ContentItem& item);
    Ref<UISection> CreateLiveShareDecks(const ContentItem& item);
    Ref<UISection> CreateProgressGame(const ContentItem& item);
    Ref<UISection> CreateEventBanner(const ContentItem& item);
    Ref<UISection> CreateFooter(const ContentItem& item);
    Ref<UISection> CreateByTemplate(MenuContentType type, const ContentItem& item, bool mainMenuReady);
    void MoveLiveShareDecksToTop();
    void ShowForceUpdatePopup();
    /// Asks for the art after the whole layout stands; a section rebuilt before then is skipped.
    void DeferLoad(const Ref<UISection>& section);

    void FillOwnShelf(MyDecksSectionBase& shelf, const DeckList& decks, DateTime now);
    std::optional<DeckList> AddDecks(DecksSection& shelf, const DeckList& decks);
    void AddDecksToHiddenSection(const DeckList& used, const DeckList& all);
    Ref<MyDecksSectionBase> CurrentMyDecks() const;

    void OnSectionReady();
    void CheckCompletion();
    void NotifyLayoutProgress();
    void OnShowMainMenu();
    void OnHideMainMenu();
    void ClearConfetti();
    void OnActivateParticles();
    void OnDeactivateParticles();
    void OnSetParticles(UIEvent& ui);
    void OnLanguageChanged(LanguageEvent& change);
    Routine ReTextTiles(Language language);
    void OnOpenDeck(DeepLinkActionEvent& link);
    void OnScrollToDeck(DeepLinkActionEvent& link);
    void OnPlayEventDeck(ProgressGameEvent& play);
    void OnUpdateDecks(LiveShareEvent& update);
    void PlayConfetti();
    void SetUpProgressGameParticipants();
    void RestartBoardSpacing();

    Ref<ComponentsProvider> componentsProvider;
    Ref<EventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    Ref<GameData> gameData;
    Ref<BriskoLocalData> localData;
    Ref<LocalizationStrings> localizationStrings;
    Ref<UIMainMenuManagerScrollRect> visibilityController;

    std::vector<Ref<UISection>> sectionContainers;
    Tiles deckIcons;
    Ref<MyDecksSection> myDecksSection;
    Ref<LiveShareDecksSection> liveShareDecksSection;
    Ref<ProgressGameSection> progressGameSection;
    Ref<FooterSection> footerSection;
    std::map<MenuContentType, Ref<UISection>> templateSections;
    std::shared_ptr<EventGameManager> eventGameManager;

    bool isMainMenuVisible = false;
    bool globalParticlesEnabled = false;
    /// While the layout is built a ready section is only counted; completion is looked at once it stands.
    bool isBuilding = false;
    bool isComplete = false;
    float loadedSections = 0;
    Ref<RunningRoutine> languageRoutine;
};

}  // namespace Brisko
