#pragma once

#include "engine/scene/component.h"
#include "framework/core/event_dispatcher.h"
#include "product/components_provider.h"

namespace Engine {
class Image;
}

namespace Norvane {
class SoundManager;
}

namespace Brisko {

class BriskoLocalData;

/// The switch with which a player in the United States forbids the sale of their information. Elsewhere it shows
/// nothing. A toggle is stored only once the knob has rested a moment, so a double tap changes nothing.
class UISellInformationPanel final : public Component {
public:
    void ToggleButton();
    /// Stores the choice, tells the game and switches the attribution service to match.
    void SetSellInfo(bool value);

    Ref<SceneObject> content;
    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    Ref<SceneObject> button;
    Ref<SceneObject> slider;
    Ref<Image> activeBackground;
    float correctionSpeed = 400;  // units a second
    float changeDelay = 0.1f;     // seconds

private:
    void OnCreate() override;
    void Update() override;
    void PlaceKnob(float x);
    float PositionOf(bool sell) const { return sell ? sellPosition.x : dontSellPosition.x; }

    Vec2 sellPosition;
    Vec2 dontSellPosition;
    float destinationPoitionX = 0;
    float delayLeft = 0;
    bool trackDelay = false;
    bool pendingState = true;
    bool applies = false;
    Ref<BriskoLocalData> localData;
    Ref<SoundManager> soundManager;
    Ref<EventDispatcher> eventDispatcher;
};

}  // namespace Brisko
