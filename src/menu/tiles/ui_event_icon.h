#pragma once

#include "engine/scene/template.h"
#include "framework/core/event_dispatcher.h"
#include "menu/tiles/pass_through_tile.h"
#include "product/components_provider.h"
#include "product/language.h"

namespace Engine {
class Image;
}

namespace Norvane {
class LayoutElementSizeController;
}

namespace Brisko {

class DeckEvent;
class EventConfigItem;
class FreezableScrollRect;
class LocalizationStrings;
class UIDeckContainer;
class UIDeckIcon;
class UIEventContainer;

/// The banner of a special event. A tap follows the event's link or, when the event has a deck, slides the deck's
/// tile up and opens it.
class UIEventIcon final : public PassThroughTile {
public:
    enum class State { COVER, DETAILS, ANIMATING, IN_GAMEPLAY_MODE };

    /// The move container starts from here, below the screen, when the deck slides in.
    static constexpr float DECK_START_HEIGHT = -1500;

    void Init(std::shared_ptr<EventConfigItem> eventDetails, bool isShopSectionIcon, Language language,
              Ref<FreezableScrollRect> freezableScroll, Ref<LocalizationStrings> localizationStrings);
    void StartShowDeckAnimation();
    void Reset();
    void OnPointerClick(PointerEvent& event) override;

    const std::shared_ptr<EventConfigItem>& eventDetials() const { return eventDetails; }
    /// The tile of the event's deck, if it has one.
    Ref<UIDeckIcon> DeckTile() const;
    State CurrentState() const { return currentState; }

    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();
    Ref<Image> banner;
    Ref<Image> customHeader;
    Ref<SceneObject> moveContainer;
    Ref<UIDeckContainer> deckContainer;
    Template<UIDeckIcon> deckIconPrefab;
    Ref<UIEventContainer> eventContainer;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnDeckDeselected(DeckEvent& deselected);
    void FillData(bool isShopSectionIcon);

    std::shared_ptr<EventConfigItem> eventDetails;
    Ref<EventDispatcher> eventDispatcher;
    State currentState = State::COVER;
    Language currentLanguage = Language::ENGLISH;
};

/// The place of an event's banner in a layout, as tall as the banner.
class UIEventContainer final : public Component {
public:
    void AssignEvent(const Ref<UIEventIcon>& icon, bool changeParent);
    void ReleaseDeck() { eventIcon = nullptr; }

    Ref<UIEventIcon> eventIcon;
    Ref<LayoutElementSizeController> sizeController;
};

}  // namespace Brisko
