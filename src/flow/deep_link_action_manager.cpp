/*
 * Carries a link from the device to the menu or to an outside page. A link is parked in a single
 * slot until the main menu has been shown and is idle; then it goes out as an `EXECUTE_ACTION`
 * event, which this class also listens to and routes by prefix. Going through the event lets other
 * code trigger the same actions without a link. The two menu listeners are registered by hand
 * because each removes itself when it fires, while the lasting ones belong to `subscriptions`.
 */
#include "flow/deep_link_action_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/device/desktop.h"
#include "engine/device/device.h"
#include "product/main_menu_status.h"
#include "product/product_events.h"

namespace Brisko {
namespace {

constexpr std::string_view OPEN_DECK = "brisko://action/open-deck/";
constexpr std::string_view SCROLL_TO_DECK = "brisko://action/scroll-to-deck/";
constexpr std::string_view SCROLL_TO_STORE = "brisko://action/scroll-to-store";
constexpr std::string_view OPEN_STORE_SECTION = "brisko://action/open-store-section/";
constexpr std::string_view OPEN_EXTERNAL_URL = "brisko://action/open-external-url/";
constexpr std::string_view OPEN_SECURE_EXTERNAL_URL = "brisko://action/open-secure-external-url/";

// The caller must have matched the prefix first: `substr` throws when the text is shorter than it.
std::string Rest(const std::string& action, std::string_view prefix) { return action.substr(prefix.size()); }

}  // namespace

DeepLinkActionManager::DeepLinkActionManager(Ref<IEventDispatcher> dispatcher, Ref<GameComponents> components)
    : gameComponents(std::move(components)) {
    const std::string& launchLink = Device::Attached().launchLink;
    // The link that started the game came before this object could listen, so it is picked up here
    // and waits like any other.
    if (!launchLink.empty()) ParkLink(launchLink);
    Device::Attached().onLink += Bind(this, &DeepLinkActionManager::HandleLink);
    if (!dispatcher) return;
    eventDispatcher = std::move(dispatcher);
    eventDispatcher->Register(UIEvent::SHOW_MAINMENU, Bind(this, &DeepLinkActionManager::OnShowMainMenu));
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(DeepLinkActionEvent::EXECUTE_ACTION, Bind(this, &DeepLinkActionManager::OnExecuteAction));
    subscriptions.Listen(DeckEvent::LOCK_SELECTION, Bind(this, &DeepLinkActionManager::OnLockSelection));
    subscriptions.Listen(DeckEvent::UNLOCK_SELECTION, Bind(this, &DeepLinkActionManager::OnUnlockSelection));
}

DeepLinkActionManager::~DeepLinkActionManager() {
    // The device's list holds a callback bound to this object, which must not outlive it.
    Device::Attached().onLink -= Bind(this, &DeepLinkActionManager::HandleLink);
}

// Ends the action and selection listeners. Links from the device are still received until the
// destructor runs.
void DeepLinkActionManager::Clean() { subscriptions.Clear(); }

void DeepLinkActionManager::OnShowMainMenu() {
    startupFinished = true;
    eventDispatcher->Unregister(UIEvent::SHOW_MAINMENU, Bind(this, &DeepLinkActionManager::OnShowMainMenu));
    // The slot is emptied before the replay, since `HandleLink` may fill it again when the menu is
    // not idle.
    if (auto link = std::exchange(parkedLink, std::nullopt)) HandleLink(*link);
}

void DeepLinkActionManager::HandleLink(const std::string& url) {
    // Before the menu is first shown every link waits, and only the last one counts.
    if (!startupFinished) return ParkLink(url);
    if (!mainMenuManager) mainMenuManager = gameComponents->Get<IMainMenuStatus>();
    // Behind another screen a deck would open for nobody, and stay open.
    if (!mainMenuManager->IsIdle()) {
        ParkLink(url);
        // Several links may arrive while the menu is busy. The flag keeps the listener registered
        // once, and each new link just replaces the parked one.
        if (!std::exchange(waitingForMenu, true) && eventDispatcher) {
            eventDispatcher->Register(UIEvent::MAINMENU_SHOWN, Bind(this, &DeepLinkActionManager::OnMainMenuShown));
        }
        return;
    }
    std::string action = url;
    std::ranges::replace(action, '?', '/');
    if (eventDispatcher) eventDispatcher->Dispatch(DeepLinkActionEvent(DeepLinkActionEvent::EXECUTE_ACTION, action));
}

void DeepLinkActionManager::OnMainMenuShown() {
    // Taken out before the replay, which may park it again and listen anew.
    waitingForMenu = false;
    eventDispatcher->Unregister(UIEvent::MAINMENU_SHOWN, Bind(this, &DeepLinkActionManager::OnMainMenuShown));
    if (auto link = std::exchange(parkedLink, std::nullopt)) HandleLink(*link);
}

void DeepLinkActionManager::OnExecuteAction(DeepLinkActionEvent& deepLink) {
    const std::string action = deepLink.parameter;
    Log::Info("deep link active with: {0}", action);
    // An action that arrives while the selection is locked is dropped after being logged; it is
    // not parked for later.
    if (selectionLocked) return;
    Route(action);
}

void DeepLinkActionManager::Route(const std::string& action) {
    const auto dispatch = [this](const char* name, std::string parameter = {}) {
        eventDispatcher->Dispatch(DeepLinkActionEvent(name, std::move(parameter)));
    };
    if (action.starts_with(OPEN_DECK)) return dispatch(DeepLinkActionEvent::OPEN_DECK, Rest(action, OPEN_DECK));
    if (action.starts_with(SCROLL_TO_DECK)) {
        return dispatch(DeepLinkActionEvent::SCROLL_TO_DECK, Rest(action, SCROLL_TO_DECK));
    }
    // This prefix has no closing slash because the action takes no parameter; whatever follows it
    // is ignored.
    if (action.starts_with(SCROLL_TO_STORE)) return dispatch(DeepLinkActionEvent::SCROLL_TO_STORE);
    if (action.starts_with(OPEN_STORE_SECTION)) {
        return dispatch(DeepLinkActionEvent::SCROLL_TO_SECTION, Rest(action, OPEN_STORE_SECTION));
    }
    // The link names the page without its scheme, and the choice of action decides which one is
    // put in front.
    if (action.starts_with(OPEN_EXTERNAL_URL)) return Desktop::OpenUrl(URL_PREFIX + Rest(action, OPEN_EXTERNAL_URL));
    if (action.starts_with(OPEN_SECURE_EXTERNAL_URL)) {
        return Desktop::OpenUrl(SECURE_URL_PREFIX + Rest(action, OPEN_SECURE_EXTERNAL_URL));
    }
    Log::Error("Unknown promo action");
}

}  // namespace Brisko
