/*
 * Looks up what the round's screens need in the shared components provider at the moment of each
 * call and keeps nothing between calls. A service that is not registered yet gives a fallback
 * instead: English texts, an empty reference or no popup at all.
 */
#include "gameplay/round_services.h"

#include "framework/ui/popup_factory.h"
#include "framework/ui/popup_manager.h"
#include "product/components_provider.h"
#include "product/generic_popups.h"
#include "product/localization_strings.h"
#include "product/popup_list.h"
#include "product/product_events.h"

namespace Brisko::RoundServices {

const CardTextData* CardOf(const GameplayEvent& event) { return event.cardText.get(); }

const ILocalizationStrings& Texts() { return Texts(ComponentsProvider::Shared()->TryGet<LocalizationStrings>()); }

// English steps in at two levels: when there is no component, and when the component has no texts
// loaded yet.
const ILocalizationStrings& Texts(const Ref<LocalizationStrings>& strings) {
    return strings && strings->strings ? *strings->strings : LocalizationStrings::English();
}

Ref<YesNoPopup> AskQuestion(const std::string& message, const std::string& yes, const std::string& no) {
    const auto provider = ComponentsProvider::Shared();
    const auto factory = provider->TryGet<PopupFactory>();
    const auto manager = provider->TryGet<PopupManager>();
    // Checked before anything is created, so the caller must test the returned reference before it
    // hooks up to the answers.
    if (!factory || !manager) return {};
    auto popup = factory->Create<YesNoPopup>(EnumName(PopupList::AskForReviewPopup));
    popup->Init(message, yes, no);
    popup->Show(manager);
    return popup;
}

void ShowPermissionsReminder() {
    const auto provider = ComponentsProvider::Shared();
    const auto factory = provider->TryGet<PopupFactory>();
    const auto manager = provider->TryGet<PopupManager>();
    if (!factory || !manager) return;
    if (const auto popup = factory->Create(EnumName(PopupList::GrantPermissionsReminderPopup))) popup->Show(manager);
}

}  // namespace Brisko::RoundServices
