#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>

#include "engine/scene/component.h"
#include "engine/services/marketing_client.h"
#include "framework/core/event_subscriptions.h"
#include "product/components_provider.h"

namespace Norvane {
class IEventDispatcher;
}

namespace Brisko {

class PromotionPopup;

/// Shows the waiting campaigns over the main menu, one after another, from the first "CHECK_PROMO_POPUP" that finds
/// one. A campaign counts as shown, and is not offered again, only once its pictures are up; none shows while the
/// menu is behind a round or has a card open.
class SvwrePopupManager final : public Component {
public:
    void CheckPopupQueue();
    void OnChosen(const std::string& action);
    void OnDismissed(const std::string& messageName);

    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    /// Covers the menu from a campaign's start, while its pictures load, to its answer.
    Ref<SceneObject> inputBlocker;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Present(const Campaign& campaign);
    void OnPicturesLoaded(PromotionPopup& popup);
    void Reveal(PromotionPopup& popup);
    void PassOver();
    /// Shows the first waiting campaign that can be shown, passing over one after another those that cannot.
    void ShowNext();
    bool IsMenuFree() const;
    void WaitForMenu();
    void OnMenuShown();

    Ref<IEventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    std::string currentCampaignName;
    std::optional<Campaign> current;
    /// Loaded while the menu was not free; it shows when the menu is.
    Ref<PromotionPopup> waitingPopup;
    /// Those whose pictures did not come: they wait for the next run, unseen.
    std::set<std::string> passedOver;
    /// The campaigns not yet tried of the list read last: passing over goes on with them, rather than reading the
    /// whole list again for each.
    std::deque<Campaign> waiting;
    bool isWaitingForMenu = false;
    bool isShowingNext = false;
};

/// Logs what the marketing client tells of its messages, and hands the answers to the manager.
class InAppMessageListener final : public IInAppMessageListener {
public:
    explicit InAppMessageListener(Ref<SvwrePopupManager> manager) : manager(std::move(manager)) {}

    void OnAction(const std::string& customAction) override;
    void OnShow(const Campaign& message) override;
    void OnDismiss(const Campaign& message) override;

private:
    Ref<SvwrePopupManager> manager;
};

}  // namespace Brisko
