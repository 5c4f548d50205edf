#include "analytics/svwre_popup_manager.h"

#include "analytics/promotion_popup.h"
#include "app/common/generic_popups.h"
#include "app/common/product_events.h"
#include "engine/base/log.h"
#include "framework/core/event_dispatcher.h"

namespace Brisko {

void SvwrePopupManager::OnCreate() {
    eventDispatcher = componentsProvider->Get<IEventDispatcher>();
    eventDispatcher->Register(UIEvent::CHECK_PROMO_POPUP, Bind(this, &SvwrePopupManager::CheckPopupQueue));
    MarketingClient::Shared().onPresent += Bind(this, &SvwrePopupManager::Present);
}

void SvwrePopupManager::OnDestroy() {
    MarketingClient::Shared().onPresent -= Bind(this, &SvwrePopupManager::Present);
    if (eventDispatcher) {
        eventDispatcher->Unregister(UIEvent::CHECK_PROMO_POPUP, Bind(this, &SvwrePopupManager::CheckPopupQueue));
    }
}

void SvwrePopupManager::CheckPopupQueue() {
    MarketingClient& client = MarketingClient::Shared();
    const auto campaigns = client.MessageCenterCampaigns();
    if (campaigns.empty()) return;
    const Campaign& campaign = campaigns.front();
    client.RemoveCampaign(campaign);
    eventDispatcher->Dispatch(UIEvent(UIEvent::SWRVE_POPUP_SHOWN, campaign.name));
    eventDispatcher->Unregister(UIEvent::CHECK_PROMO_POPUP, Bind(this, &SvwrePopupManager::CheckPopupQueue));
    inputBlocker->SetActive(true);
    currentCampaignName = campaign.name;
    // Last, because a campaign that cannot be drawn may be answered inside this call.
    client.ShowCampaign(campaign);
}

void SvwrePopupManager::Present(const Campaign& campaign) {
    const auto popup = CreatePopup<PromotionPopup>(componentsProvider->Components(), PopupList::PromotionPopup);
    popup->onChosen =
        Bind(this, [](PromotionPopup&, const std::string& action) { MarketingClient::Shared().Answer(action); });
    popup->onDismissed = Bind(this, [] { MarketingClient::Shared().Answer(""); });
    popup->onAssetsLoaded = Bind(this, [this](PromotionPopup& loaded) {
        if (loaded.IsReady()) return ShowPopup(componentsProvider->Components(), &loaded);
        loaded.Owner()->Destroy();
        MarketingClient::Shared().Answer("");
    });
    popup->Init(campaign);
}

void SvwrePopupManager::OnChosen(const std::string& action) {
    const std::string campaignName = currentCampaignName;
    eventDispatcher->Dispatch(DeepLinkActionEvent(DeepLinkActionEvent::EXECUTE_ACTION, action));
    OnDismissed(campaignName);
}

void SvwrePopupManager::OnDismissed(const std::string& messageName) {
    eventDispatcher->Dispatch(UIEvent(UIEvent::SWRVE_POPUP_OPTION_CHOSEN, messageName));
    inputBlocker->SetActive(false);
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
