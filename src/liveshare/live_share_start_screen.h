#pragma once

#include "engine/ui/button.h"
#include "framework/core/event_subscriptions.h"
#include "product/components_provider.h"

namespace Norvane {
class IEventDispatcher;
}  // namespace Norvane

namespace Brisko {

/// The lobby's screen. It shows what the lobby's events ask for, and turns its two buttons into events.
class LiveShareStartScreen final : public Component {
public:
    /// Back to the loading look.
    void Reset() { ShowOnly(loading); }

    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();
    Ref<SceneObject> title;
    Ref<SceneObject> loading;
    Ref<Button> playButton;
    Ref<Button> playInfoButton;
    /// What explains the party; the play-info button lies in it.
    Ref<SceneObject> playInfo;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnReadyToStart() { ShowOnly(playButton->Owner()); }
    void OnShowPlayInfo() { ShowOnly(playInfo); }
    void OnPlayClicked();
    void OnPlayInfoClicked();
    void ShowOnly(const Ref<SceneObject>& part);

    Ref<IEventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
};

}  // namespace Brisko
