#pragma once

#include <optional>
#include <string>

#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"
#include "framework/core/game_components.h"

namespace Brisko {

using namespace Norvane;

class DeepLinkActionEvent;
class IMainMenuStatus;

/// Follows the game's own links: it holds them back until the menu is up and idle, and turns every action into a menu
/// event or an outside page.
class DeepLinkActionManager final : public Object {
public:
    static constexpr const char* URL_PREFIX = "http://";
    static constexpr const char* SECURE_URL_PREFIX = "https://";

    DeepLinkActionManager(Ref<IEventDispatcher> eventDispatcher, Ref<GameComponents> gameComponents);
    ~DeepLinkActionManager() override;

    void Clean();

private:
    void ParkLink(const std::string& url) { parkedLink = url; }
    void HandleLink(const std::string& url);
    void OnShowMainMenu();
    void OnMainMenuShown();
    void OnExecuteAction(DeepLinkActionEvent& deepLink);
    void OnLockSelection() { selectionLocked = true; }
    void OnUnlockSelection() { selectionLocked = false; }
    void Route(const std::string& action);

    Ref<IEventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    Ref<GameComponents> gameComponents;
    Ref<IMainMenuStatus> mainMenuManager;
    bool selectionLocked = false;
    bool startupFinished = false;
    bool waitingForMenu = false;
    std::optional<std::string> parkedLink;
};

}  // namespace Brisko
