/*
 * Builds the start-up popups with English texts and hands them to `ShowPopup`. Answers arrive
 * later through `onChosen`, so each handler owns whatever callback it will need. The offline popup
 * also leaves a reference in run-local state, which turns away further requests until it is
 * answered.
 */
#include "content/remote/startup_popups.h"

#include "content/remote/game_statics.h"
#include "engine/base/run_local.h"
#include "engine/device/desktop.h"
#include "engine/scene/world.h"
#include "product/generic_popups.h"
#include "product/localization_strings.h"

namespace Brisko::StartupPopups {
namespace {

struct Unanswered {
    Ref<Popup> noInternet;
};

}  // namespace

void ShowNoInternet(GameComponents& gameComponents, Callback<> onRetry) {
    if (RunLocal<Unanswered>().noInternet) return;
    const auto& texts = LocalizationStrings::English();
    const auto popup = CreatePopup<YesNoPopup>(gameComponents, PopupList::NoInternetPopup);
    popup->Init(texts.noInternetTitle, texts.noInternetMessage, texts.noInternetPopupYes, texts.noInternetPopupNo);
    popup->onChosen = Unowned([onRetry = std::move(onRetry)](bool retry) {
        // Cleared before `onRetry` runs: a retry that fails again at once may call
        // `ShowNoInternet` from inside it, and would otherwise be turned away.
        RunLocal<Unanswered>().noInternet = nullptr;
        if (retry) return onRetry();
        World::Current().RequestQuit();
    });
    RunLocal<Unanswered>().noInternet = popup;
    ShowPopup(gameComponents, popup);
}

void ShowForceUpdate(GameComponents& gameComponents) {
    const auto& texts = LocalizationStrings::English();
    const auto popup = CreatePopup<OKPopup>(gameComponents, PopupList::ForceUpdatePopup);
    popup->Init(texts.forceUpdatePopupTitle, texts.forceUpdatePopupMessage, texts.forceUpdatePopupButton);
    popup->closeOnSelect = false;
    // The popup stays up, so the button can be pressed repeatedly. The address is read at each
    // press.
    popup->onChosen = Unowned([] { Desktop::OpenUrl(GameStatics::storePageSetting.Get()); });
    ShowPopup(gameComponents, popup);
}

void ShowPrivacyUpdate(GameComponents& gameComponents, Callback<> onAccepted) {
    const auto& texts = LocalizationStrings::English();
    const auto popup = CreatePopup<YesNoPopup>(gameComponents, PopupList::GDPRUpdatePopup);
    popup->Init("", texts.gdprUpdateMessage, texts.gdprUpdateOK, texts.gdprUpdateView);
    // "View" arrives as `accepted == false`. With the popup still up, the player can read the
    // terms and accept afterwards.
    popup->closeOnNo = false;
    popup->onChosen = Unowned([onAccepted = std::move(onAccepted)](bool accepted) {
        if (accepted) return onAccepted();
        Desktop::OpenUrl(GameStatics::termsOfUseSetting.Get());
    });
    ShowPopup(gameComponents, popup);
}

}  // namespace Brisko::StartupPopups
