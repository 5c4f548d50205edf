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
    // A deck a link opens while the pictures are on their way is the player's to use; the campaign waits for it.
    subscriptions.Listen(DeckEvent::DECK_SELECTED, Bind(this, [this] {
                             if (current) inputBlocker->SetActive(false);
                         }));
    MarketingClient::Shared().onPresent += Bind(this, &SvwrePopupManager::Present);
}

void SvwrePopupManager::OnDestroy() {
    MarketingClient::Shared().onPresent -= Bind(this, &SvwrePopupManager::Present);
    subscriptions.Clear();
}

void SvwrePopupManager::CheckPopupQueue() {
    if (current) return;
    auto campaigns = MarketingClient::Shared().MessageCenterCampaigns();
    std::erase_if(campaigns, [&](const Campaign& campaign) { return passedOver.contains(campaign.name); });
    if (campaigns.empty()) return;
    subscriptions.StopListening(UIEvent::CHECK_PROMO_POPUP);
    waiting.assign(std::make_move_iterator(campaigns.begin()), std::make_move_iterator(campaigns.end()));
    ShowNext();
}

void SvwrePopupManager::ShowNext() {
    // A campaign passed over while it is being shown leaves the next to the loop below.
    if (isShowingNext) return;
    isShowingNext = true;
    std::size_t nameless = 0;
    std::string firstNameless;
    while (!current && !waiting.empty()) {
        // An answer may have opened a deck, which starts a round in a moment: the next campaign waits for the menu.
        if (!IsMenuFree()) {
            WaitForMenu();
            break;
        }
        Campaign next = std::move(waiting.front());
        waiting.pop_front();
        if (!PromotionPopup::CanHoldPictures(next.name)) {
            if (nameless++ == 0) firstNameless = next.name;
            passedOver.insert(std::move(next.name));
            continue;
        }
        current = std::move(next);
        currentCampaignName = current->name;
        inputBlocker->SetActive(true);
        // Last, because a campaign that cannot be drawn may be passed over inside this call.
        MarketingClient::Shared().ShowCampaign(*current);
    }
    isShowingNext = false;
    if (nameless > 0) {
        Log::Error("{0} campaigns have no name that can hold their pictures, and are passed over; the first is '{1}'.",
                   nameless, firstNameless);
    }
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
        inputBlocker->SetActive(false);
        waitingPopup = &popup;
        return WaitForMenu();
    }
    Reveal(popup);
}

void SvwrePopupManager::Reveal(PromotionPopup& popup) {
    inputBlocker->SetActive(true);
    MarketingClient::Shared().RemoveCampaign(*current);
    eventDispatcher->Dispatch(UIEvent(UIEvent::SWRVE_POPUP_SHOWN, current->name));
    ShowPopup(componentsProvider->Components(), &popup);
}

void SvwrePopupManager::PassOver() {
    passedOver.insert(current->name);
    current.reset();
    currentCampaignName.clear();
    inputBlocker->SetActive(false);
    ShowNext();
}

bool SvwrePopupManager::IsMenuFree() const {
    const auto menu = componentsProvider->TryGet<IMainMenuStatus>();
    if (!menu) return true;
    // A campaign covers the menu only once it is revealed, so one still loading waits as the next one does: a link
    // may have opened a deck meanwhile.
    return menu->IsIdle();
}

void SvwrePopupManager::WaitForMenu() {
    if (std::exchange(isWaitingForMenu, true)) return;
    subscriptions.Listen(UIEvent::MAINMENU_SHOWN, Bind(this, &SvwrePopupManager::OnMenuShown));
}

void SvwrePopupManager::OnMenuShown() {
    if (!IsMenuFree()) return;
    isWaitingForMenu = false;
    subscriptions.StopListening(UIEvent::MAINMENU_SHOWN);
    if (!current) return waiting.empty() ? CheckPopupQueue() : ShowNext();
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
