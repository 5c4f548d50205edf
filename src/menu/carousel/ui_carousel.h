#pragma once

#include <queue>

#include "engine/scene/template.h"
#include "framework/core/event_subscriptions.h"
#include "menu/layout/ui_section.h"
#include "menu/tiles/pass_through_tile.h"

namespace Engine {
class AudioSource;
}

namespace Norvane {
class BaseCommand;
class CommandQueue;
class TweenBase;
}  // namespace Norvane

namespace Brisko {

class CarouselConfigItem;
struct ColorWrapper;
class DeckData;
class DeckDetailsPopup;
class EventConfigItem;
class GameData;
class LocalizationStrings;
class UIBundleCounter;
class UICarouselIcon;
class UICarouselScrollRect;
class UIDeckContainer;
class UIDeckIcon;
class UIMainMenuManagerScrollRect;

using CarouselItem = std::shared_ptr<CarouselConfigItem>;
/// The alternates of one entry, shared by every card that takes its place in turn.
using CarouselAlternates = std::shared_ptr<std::queue<CarouselItem>>;

/// One place in the strip. It keeps its place when its card is replaced by an alternate.
class UICarouselContainer final : public Component {
public:
    void AssignIcon(const Ref<UICarouselIcon>& icon, bool changeParent);
    void ReleaseIcon() { carouselIcon = nullptr; }

    Ref<UICarouselIcon> carouselIcon;
};

/// One featured card: a picture, perhaps a countdown, and what a tap does. An event card holds the event's deck,
/// which rises into view and opens its details card.
class UICarouselIcon final : public PassThroughTile {
public:
    enum class State { COVER = 0, DETAILS = 1, ANIMATING = 2 };

    void Init(CarouselItem details, const Ref<UICarouselScrollRect>& scroll, const Ref<LocalizationStrings>& strings,
              Callback<> timeEndAction);
    /// True when every test of its kind holds; a card of an unknown kind is never valid.
    bool IsValid() const;
    void FillData();
    void UpdateContent();
    void ShowDeck();
    void OnClickSpecialEvent();
    void OnClickAppUrl();
    void SetContainer(const Ref<UICarouselContainer>& container) { carouselContainer = container; }
    /// Hands over once the countdown has run out.
    void CheckIfStillValid();

    void OnBecameVisible();
    void OnPointerClick(PointerEvent& event) override;

    const CarouselItem& CarouselDetails() const { return carouselDetails; }
    bool AreAssetsLoaded() const { return areAssetsLoaded; }
    /// It has been on the screen.
    bool IsShown() const { return isShown; }
    const Ref<UIDeckIcon>& DeckTile() const { return deckTile; }

    CallbackList<const Ref<UICarouselIcon>&> onAssetsLoaded;
    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();
    Ref<Image> cover;
    Template<UIDeckIcon> deckIconPrefab;
    Ref<TweenBase> clickTween;
    Ref<UIBundleCounter> bundleCounterGrid;
    Ref<AudioSource> audioSource;
    Ref<SceneObject> moveContainer;
    Ref<UIDeckContainer> deckContainer;
    Ref<UICarouselContainer> carouselContainer;
    CarouselAlternates alternates;
    /// Where the deck starts its rise, below the screen.
    float deckStartY = -1500;

private:
    void AddDeckTile(const std::shared_ptr<DeckData>& deck, const Ref<UICarouselScrollRect>& scroll,
                     const Ref<LocalizationStrings>& strings);
    void StartShowDeckAnimation();
    void ForceDetailsFinalScale() const;
    void Raise(Event&& event) const;

    CarouselItem carouselDetails;
    std::shared_ptr<EventConfigItem> specialEvent;
    std::vector<std::function<bool()>> validate;
    Ref<UIDeckIcon> deckTile;
    Callback<> onTimeEnd;
    bool areAssetsLoaded = false;
    bool isShown = false;
    State currentState = State::COVER;
};

/// The strip of featured cards near the top of the menu. Cards whose item runs out give their place to the entry's
/// next alternate. The strip shows only once every card has its picture.
class UICarouselManager final : public UISection {
public:
    void Init(std::shared_ptr<GameData> gameData, Ref<LocalizationStrings> strings,
              const Ref<ComponentsProvider>& provider, Ref<UIMainMenuManagerScrollRect> visibilityController,
              ContentItem item);
    /// Made by the layout from its template; it loads its art by itself.
    bool Setup(const SectionContext& context) override;
    std::vector<Ref<UIDeckIcon>> OwnTiles() const override { return DeckTiles(); }
    bool IsValid() const override;
    /// False once a card of the player's collection has run out; the menu is then rebuilt.
    bool HasValidItems() const;

    void UpdateCarousel();
    void CleanIcons();
    void UpdateBackgroundAndSeparator(const ContentItem& item) { SetBackgroundAndSeparator(item); }
    const std::vector<Ref<UICarouselIcon>>& Cards() const { return *carouselIconList; }
    /// The deck tiles that the cards hold, for the menu's list of tiles.
    std::vector<Ref<UIDeckIcon>> DeckTiles() const;

    Template<UICarouselContainer> carouselContainerPrefab;
    Template<UICarouselIcon> carouselIconPrefab;
    Ref<UICarouselScrollRect> carouselScrollRect;
    Ref<SceneObject> carouselList;
    Ref<SceneObject> carouselGO;
    Ref<Image> background;
    Ref<Image> topSeparatorImage;

private:
    void OnDestroy() override;

    void PreloadedItemList();
    void AddCarousel();
    void CreateCarouselIcon(const CarouselItem& details, const CarouselAlternates& alternates,
                            Ref<UICarouselContainer> container, int index);
    void RemoveCarouselElement(const Ref<UICarouselIcon>& icon, int index);
    void ForceRemoveCarouselElement(const Ref<UICarouselIcon>& icon, int index);
    void Unlist(const Ref<UICarouselIcon>& icon, int index, bool tryAlternates);
    void OnIconAssetsLoaded(const Ref<UICarouselIcon>& icon);
    void OnCarouselElementFocused(const Ref<UICarouselIcon>& icon);
    void OnAddCarouselComplete();
    void SetBackgroundAndSeparator(const ContentItem& item);
    void SetConfetti();
    /// Ready, and never from inside `Init`: the layout lists the section only after that returns.
    void ReportLoaded();
    void RetryWhenConnected(BaseCommand& failed, bool refreshAfter);
    void OnNetworkConnected();
    void TakeCustomBackground(const CarouselItem& item);
    void ListenOnce();

    std::shared_ptr<GameData> gameData;
    ContentItem configItem;
    std::shared_ptr<std::vector<Ref<UICarouselIcon>>> carouselIconList =
        std::make_shared<std::vector<Ref<UICarouselIcon>>>();
    Ref<LocalizationStrings> localizationStrings;
    Ref<UIMainMenuManagerScrollRect> visibilityController;
    std::vector<CarouselItem> currentCollection;
    std::shared_ptr<AnimatedTexture> customBackground;
    std::shared_ptr<CommandQueue> preloadQueue;
    std::shared_ptr<CommandQueue> addQueue;
    /// Failed downloads, tried again once at the next connection; with whether the strip must be refreshed after.
    std::vector<std::pair<std::shared_ptr<BaseCommand>, bool>> waitingForNetwork;
    EventSubscriptions subscriptions;
    bool isCarouselCreated = false;
    bool isListening = false;
    bool isInitialising = false;
};

}  // namespace Brisko
