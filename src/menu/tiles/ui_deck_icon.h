#pragma once

#include "engine/base/date_time.h"
#include "engine/scene/template.h"
#include "menu/tiles/pass_through_tile.h"
#include "product/components_provider.h"
#include "product/product_events.h"

namespace Engine {
class Image;
class Mask;
class RawImage;
class Text;
}  // namespace Engine

namespace Norvane {
class EventDispatcher;
}

namespace Brisko {

class CustomDeckData;
class FreezableScrollRect;
class LocalizationStrings;
class UIDeckIcon;
struct DeckConfig;

/// A tile's place in a layout. It stays when the tile is lifted out.
class UIDeckContainer final : public Component {
public:
    Ref<UIDeckIcon> deckIcon;

    void AssignDeck(const Ref<UIDeckIcon>& icon, bool changeParent);
    void ReleaseDeck() { deckIcon = nullptr; }
};

/// The small box of one deck; a tap asks for its details card. It is drawn at the card's size and scaled down.
class UIDeckIcon final : public PassThroughTile, public IDeckTile {
public:
    /// Only a tile in `COVER` is at rest and takes taps.
    enum class State { COVER, DETAILS, ANIMATING, IN_GAMEPLAY_MODE, CUSTOMIZE_DETAILS, CUSTOMIZE_COVER };

    /// The scale of every tile in this run.
    static float RestingScale();
    /// Whether the deck got new cards within the last two weeks, and after `lastSeen`.
    static bool HasNewCards(const DeckConfig& config, DateTime now, DateTime lastSeen = DateTime::Min());
    /// Makes a tile in the slot, in the given language, and initialises it.
    static Ref<UIDeckIcon> Create(const Template<UIDeckIcon>& prefab, const Ref<UIDeckContainer>& slot,
                                  const std::shared_ptr<DeckData>& deck, Language language,
                                  const Ref<FreezableScrollRect>& scroll, const Ref<LocalizationStrings>& strings);

    void Init(std::shared_ptr<DeckData> deck, const DeckConfig& deckConfig, Language language,
              Ref<FreezableScrollRect> scroll, Ref<LocalizationStrings> strings);
    void ReInit(Language language);
    void FillData(Language language);
    void ShowCover();
    /// Takes up what the player has changed about a deck of their own.
    void RefreshCustomCover();

    void ShowNewCardsSticker(bool value);
    /// Marks the deck as part of an event game. Without a picture it shows nothing.
    void ShowSipSticker(const std::shared_ptr<AnimatedTexture>& deckSticker);
    void DisableInteraction() { isBannerPart = true; }
    void SetScrollList(Ref<FreezableScrollRect> scroll) { freezableScroll = std::move(scroll); }
    void SetContainer(Ref<UIDeckContainer> container) { deckContainer = std::move(container); }

    State CurrentState() const { return currentState; }
    /// Every state but `COVER` keeps low memory from freeing the deck's pictures.
    void SetCurrentState(State state);
    /// Puts it back in its slot, at rest.
    void Reset();
    void ForceToContainer();
    void ForceFinalPosition();
    void CleanCachedData();

    std::shared_ptr<DeckData> Deck() const override { return deckData; }
    void OnPointerClick(PointerEvent& event) override;

    std::shared_ptr<DeckData> deckData;
    std::string DeckArea;  // the shelf, for reports
    bool isPlayable = true;
    bool IsPlayableInLiveShare = false;
    bool isBannerPart = false;
    bool isMyDecks = false;
    Ref<UIDeckContainer> deckContainer;
    Ref<DeckDetailsPopup> DetailsPopup;
    Ref<FreezableScrollRect> freezableScroll;

    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();
    Ref<RawImage> cover;
    Ref<RawImage> coverOverlay;  // the title's lettering
    Ref<Image> newCardsSticker;
    Ref<Image> sipSticker;
    Ref<Mask> coverMask;
    Ref<SceneObject> customCoverBg;
    std::shared_ptr<Texture> buildYourOwnDeckCover;  // the empty slot's, which asks to be made
    std::shared_ptr<Texture> namedOwnDeckCover;      // a deck that has a name but no photo: written cards
    std::shared_ptr<Texture> buildYourOwnDeckEnOverlay;
    std::shared_ptr<Texture> buildYourOwnDeckEsOverlay;
    Ref<SceneObject> coverCustomTitleContainer;
    Ref<SceneObject> coverCustomTitleContainerExtension;  // for a second line
    Ref<Text> coverCustomTitleText;

    /// The sides of the box, which shift as the tile moves away from the middle of the screen.
    Ref<SceneObject> depth;
    Ref<Image> depthTop;
    Ref<Image> depthBottom;
    Vec2 depthVector{0, 1};
    float depthPositionTriggerThreshold = 1;  // canvas units
    float depthMaxPositionChange = 0;

    /// The name on a custom deck's title plate; empty where its cover art or the empty slot's lettering says it.
    static std::string NameOnCover(const CustomDeckData& custom, Language language);

private:
    void Update() override;
    void OnDestroy() override;
    void FillCustomData(const CustomDeckData& custom, Language language);
    /// The art of a deck of one's own that has no picture of its own: named, or still an empty slot.
    void PutOwnCoverArt(const CustomDeckData& custom, Language language);
    bool IsClueGiver() const;

    State currentState = State::COVER;
    Language lastSeenLanguage = Language::NONE;
    Ref<LocalizationStrings> localizationStrings;
    Ref<Norvane::EventDispatcher> eventDispatcher;
    Ref<SceneObject> canvas;
};

}  // namespace Brisko
