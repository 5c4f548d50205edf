#pragma once

#include <optional>
#include <vector>

#include "content/decks/deck_data.h"
#include "engine/base/curve.h"
#include "engine/base/date_time.h"
#include "engine/scene/template.h"
#include "framework/animation/action_holder.h"
#include "menu/layout/ui_section.h"
#include "product/live_share_records.h"

namespace Engine {
class AudioSource;
class GridLayoutGroup;
}  // namespace Engine

namespace Ostrel {
class ILiveShareSession;
}

namespace Brisko {

class BriskoLocalData;
class DeckEvent;
class FreezableScrollRect;
class GameData;
class LocalizationStrings;
class UIBundleCounter;
class UIDeckContainer;
class UIDeckIcon;
class UIMainMenuManagerScrollRect;

/// One horizontal row of deck tiles.
class DeckScrollList final : public Component {
public:
    Ref<FreezableScrollRect> scroll;
    Ref<GridLayoutGroup> container;
};

/// The grid's cells and gaps, for the tile size of this run.
void ApplyTileGrid(GridLayoutGroup& grid);

/// A shelf of decks under a heading, in one row or in three rows that take the tiles in turn.
class DecksSection final : public UISection {
public:
    static constexpr const char* HIDDEN_SECTION_NAME = "hidden-section";
    static constexpr int MAX_ROWS = 3;

    void Init(const Ref<ComponentsProvider>& provider, ContentItem configItem,
              const Ref<UIMainMenuManagerScrollRect>& visibilityController, bool mainMenuReady);
    void OnLoaded() override;

    /// Makes a tile for each deck, each also appended to `iconList`.
    void AddDecks(const std::vector<std::shared_ptr<DeckData>>& decks, std::vector<Ref<UIDeckIcon>>& iconList);
    void AddDeck(const std::shared_ptr<DeckData>& deckData, DateTime now, std::vector<Ref<UIDeckIcon>>& iconList);
    /// Hides the rows whose every tile is hidden.
    void UpdateLinesVisibility();
    void ShowSection();
    int DecksAmount() const { return static_cast<int>(deckIcons.size()); }
    const ContentItem& ConfigItem() const { return configItem; }

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    Template<UIDeckContainer> deckContainerPrefab;
    Template<UIDeckIcon> deckIconPrefab;
    Template<DeckScrollList> deckScrollListPrefab;
    Ref<SceneObject> deckListContainer;
    Ref<Image> headerImage;
    Ref<Image> backgroundImage;
    Ref<Image> bgTopLeftOverlay;
    Ref<Image> bgTopRightOverlay;
    Ref<Image> bgOverlayHorizontalTileImage;
    Ref<Image> topSeparatorImage;
    Ref<UIBundleCounter> bundleCounterGrid;
    Ref<AudioSource> audioSource;

private:
    void OnDestroy() override;
    void OnBeforeMainMenuShown();
    Ref<DeckScrollList> RowFor();

    ContentItem configItem;
    std::vector<Ref<UIDeckIcon>> deckIcons;
    std::vector<Ref<DeckScrollList>> rows;
    Ref<GameData> gameData;
    Ref<BriskoLocalData> localData;
    Ref<LocalizationStrings> localizationStrings;
    int currentRow = 0;
    bool isShown = false;
    bool mainmenuReady = false;
};

/// A shelf of the player's own decks in one row, the deck last played first.
class MyDecksSectionBase : public UISection {
public:
    virtual void Init(ContentItem item, Ref<Image> topImage, Ref<UIMainMenuManagerScrollRect> visibilityController) = 0;
    void GetAssets() override;
    void OnLoaded() override;

    const ContentItem& ConfigItem() const { return configItem; }
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    /// Those of its row.
    std::vector<Ref<UIDeckIcon>> Tiles() const;

    Ref<Image> backgroundImage;
    Ref<Image> topBackground;
    Ref<Image> headerImage;
    Ref<Image> topSeparatorImage;
    Ref<DeckScrollList> deckScrollList;
    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();

protected:
    /// The folder of its cached pictures, and the last picture it loads besides those of every shelf.
    virtual const char* CacheFolder() const = 0;
    virtual std::pair<std::string, std::shared_ptr<AnimatedTexture> ContentItemsConfigItem::*> LastImage() const = 0;
    void Keep(ContentItem item, Ref<Image> topImage, Ref<UIMainMenuManagerScrollRect> visibilityController);
    void OnDeckPlay(DeckEvent& deckEvent);
    void OnInitGameplay();
    void OnDestroy() override;
    void Unsubscribe();

    ContentItem configItem;
    Ref<UIMainMenuManagerScrollRect> visibilityController;
    bool areAssetsRequested = false;

private:
    /// The tile whose deck is about to be played, until the round begins.
    Ref<UIDeckIcon> playedTile;
    bool awaitsGameplay = false;
    std::shared_ptr<Object> loadToken;
};

class MyDecksSection final : public MyDecksSectionBase {
public:
    void Init(ContentItem item, Ref<Image> topImage, Ref<UIMainMenuManagerScrollRect> visibilityController) override;
    bool IsValid() const override;
    void OnLoaded() override;
    void AddDeckIcon(const Ref<UIDeckIcon>& icon);
    /// Between a scrolling row and a grid of every deck.
    void OnToggleSwap(bool extended);

    Ref<Image> headerExpandedImage;
    Ref<GridLayoutGroup> decksGrid;
    AnimationCurve srollEaseAnimation;
    float scrollToStartDuration = 0.4f;  // seconds

private:
    const char* CacheFolder() const override { return "myDecks"; }
    std::pair<std::string, std::shared_ptr<AnimatedTexture> ContentItemsConfigItem::*> LastImage() const override;
    void OnShowMainMenu();
    void SaveScrollPosition(DeckEvent& deckEvent);
    void OnDestroy() override;

    std::vector<Ref<UIDeckIcon>> uiDeckIconCollection;
    /// Kept apart from the shelf's common listeners, which move on their own.
    EventSubscriptions shelfSubscriptions;
    float scrollPosition = 0;
    ActionHolder glide;
};

/// The decks that the phones of a meeting can play, in the look of this player's role.
class LiveShareDecksSection final : public MyDecksSectionBase {
public:
    void Init(ContentItem item, Ref<Image> topImage, Ref<UIMainMenuManagerScrollRect> visibilityController) override;
    /// Only while there is a meeting.
    bool IsValid() const override;
    void OnLoaded() override;
    void UpdatePlayerRole(bool force);
    void SetPlayerRole(bool isGuesser);
    bool IsGuesser() const { return isGuesser; }

    std::shared_ptr<Sprite> guesserBackground;
    std::shared_ptr<Sprite> clueGiverBackground;
    std::shared_ptr<Sprite> guesserDefaultHeader;
    std::shared_ptr<Sprite> clueGiverDefaultHeader;

private:
    const char* CacheFolder() const override { return "liveShare"; }
    std::pair<std::string, std::shared_ptr<AnimatedTexture> ContentItemsConfigItem::*> LastImage() const override;
    void OnDestroy() override;
    void OnNewGame(bool isGuesser, const Ostrel::TextList& deckIds, bool guesserExited);
    void OnPulse(const Ostrel::GuesserPulse& pulse);
    void RefreshRole();

    Ref<Ostrel::ILiveShareSession> liveShareGame;
    /// The session whose messages it hears, which a later `Init` may have replaced.
    Ref<Ostrel::ILiveShareSession> listenedSession;
    bool isGuesser = false;
    bool isListening = false;
};

}  // namespace Brisko
