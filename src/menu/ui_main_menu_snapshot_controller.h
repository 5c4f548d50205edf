#pragma once

#include "engine/scene/component.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"
#include "menu/selection_lock.h"
#include "product/brisko.h"
#include "product/components_provider.h"

namespace Engine {
class RawImage;
class RenderTexture;
}  // namespace Engine

namespace Brisko {

class DeckEvent;

/// Photographs the menu when a deck is picked, so that a still picture can stand behind the round's screens in place
/// of the live menu.
class UIMainMenuSnapshotController final : public Component {
public:
    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    Ref<RawImage> snapshot;
    /// The highest sorting order of the canvases that the picture shows.
    int menuLayer = 0;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void TakePicture(DeckEvent& selected);
    void Show() { Owner()->SetActive(true); }
    void Hide() { Owner()->SetActive(false); }

    Ref<EventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    SelectionLock selectionLock;
    std::shared_ptr<RenderTexture> renderTexture;
};

}  // namespace Brisko
