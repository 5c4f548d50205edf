#include "analytics/svwre_popup_manager.h"

#include "analytics/promotion_popup.h"
#include "engine/base/log.h"
#include "framework/core/event_dispatcher.h"
#include "product/generic_popups.h"
#include "product/main_menu_status.h"
#include "product/product_events.h"

namespace Brisko {

void SvwrePopupManager::OnCreate() {
    eventDispatcher = componentsProvider->Get<IEventDispatcher>();
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(UIEvent::CHECK_PROMO_POPUP, Bind(this, &SvwrePopupManager::CheckPopupQueue));
    MarketingClient::Shared().onPresent += Bind(this, &SvwrePopupManager::Present);
}

void SvwrePopupManager::OnDestroy() {
    MarketingClient::Shared().onPresent -= Bind(this, &SvwrePopupManager::Present);
    subscriptions.Clear();
}

void SvwrePopupManager::CheckPopupQueue() {
    if (current) return;
    MarketingClient& client = MarketingClient::Shared();
    auto campaigns = client.MessageCenterCampaigns();
    std::erase_if(campaigns, [&](const Campaign& campaign) { return passedOver.contains(campaign.name); });
    if (campaigns.empty()) return;
    subscriptions.StopListening(UIEvent::CHECK_PROMO_POPUP);
    // An answer may have opened a deck, which starts a round in a moment: the next campaign waits for the menu.
    if (!IsMenuFree()) return WaitForMenu();
    current = campaigns.front();
    currentCampaignName = current->name;
    inputBlocker->SetActive(true);
    // Last, because a campaign that cannot be drawn may be passed over inside this call.
    client.ShowCampaign(*current);
}

void SvwrePopupManager::Present(const Campaign& campaign) {
    const auto popup = CreatePopup<PromotionPopup>(componentsProvider->Components(), PopupList::PromotionPopup);
    popup->onChosen =
        Bind(this, [](PromotionPopup&, const std::string& action) { MarketingClient::Shared().Answer(action); });
    popup->onDismissed = Bind(this, [] { MarketingClient::Shared().Answer(""); });
    popup->onAssetsLoaded = Bind(this, &SvwrePopupManager::OnPicturesLoaded);
    popup->Init(campaign);
}

void SvwrePopupManager::OnPicturesLoaded(PromotionPopup& popup) {
    if (!popup.IsReady()) {
        popup.Owner()->Destroy();
        return PassOver();
    }
    if (!IsMenuFree()) {
        waitingPopup = &popup;
        return WaitForMenu();
    }
    Reveal(popup);
}

void SvwrePopupManager::Reveal(PromotionPopup& popup) {
    MarketingClient::Shared().RemoveCampaign(*current);
    eventDispatcher->Dispatch(UIEvent(UIEvent::SWRVE_POPUP_SHOWN, current->name));
    ShowPopup(componentsProvider->Components(), &popup);
}

void SvwrePopupManager::PassOver() {
    passedOver.insert(current->name);
    current.reset();
    currentCampaignName.clear();
    inputBlocker->SetActive(false);
    CheckPopupQueue();
}

bool SvwrePopupManager::IsMenuFree() const {
    const auto menu = componentsProvider->TryGet<IMainMenuStatus>();
    if (!menu) return true;
    // The campaign under way keeps the menu busy itself.
    return menu->IsInFront() && (current || !menu->IsBusy());
}

void SvwrePopupManager::WaitForMenu() {
    if (std::exchange(isWaitingForMenu, true)) return;
    subscriptions.Listen(UIEvent::MAINMENU_SHOWN, Bind(this, &SvwrePopupManager::OnMenuShown));
}

void SvwrePopupManager::OnMenuShown() {
    if (!IsMenuFree()) return;
    isWaitingForMenu = false;
    subscriptions.StopListening(UIEvent::MAINMENU_SHOWN);
    if (!current) return CheckPopupQueue();
    // A rebuild of the menu may have taken the loaded popup with it.
    if (const auto popup = std::exchange(waitingPopup, nullptr)) return Reveal(*popup);
    PassOver();
}

void SvwrePopupManager::OnChosen(const std::string& action) {
    const std::string campaignName = currentCampaignName;
    eventDispatcher->Dispatch(DeepLinkActionEvent(DeepLinkActionEvent::EXECUTE_ACTION, action));
    OnDismissed(campaignName);
}

void SvwrePopupManager::OnDismissed(const std::string& messageName) {
    eventDispatcher->Dispatch(UIEvent(UIEvent::SWRVE_POPUP_OPTION_CHOSEN, messageName));
    inputBlocker->SetActive(false);
    current.reset();
    currentCampaignName.clear();
    CheckPopupQueue();
}

void InAppMessageListener::OnAction(const std::string& customAction) {
    Log::Info("OnAction {0}", customAction);
    if (manager) manager->OnChosen(customAction);
}

void InAppMessageListener::OnShow(const Campaign& message) {
    Log::Info("OnShow {0}", message.name);
    for (const auto& button : message.buttons) Log::Info("OnShow button: {0} {1}", button.name, button.action);
}

void InAppMessageListener::OnDismiss(const Campaign& message) {
    Log::Info("OnDismiss {0}", message.name);
    if (manager) manager->OnDismissed(message.name);
}

}  // namespace Brisko
