/*
 * Fills in the one-button and two-button popups, carries the player's choice to their listeners,
 * and shows popups through the registered manager. A button or the back key ends in OnOK or
 * Choose, which drops the input while ignoreInput is set, then calls onChosen and only then
 * closes.
 */
#include "product/generic_popups.h"

#include "framework/ui/popup_manager.h"
#include "product/localization_strings.h"

namespace Brisko {
namespace {

/// A popup without a header gives the room to its message.
void SetHeader(Text& header, std::string text) {
    // Has to come before the move, which may leave text empty.
    header.Owner()->SetActive(!text.empty());
    header.text = std::move(text);
}

}  // namespace

void OKPopup::Init(std::string headerText, std::string messageText, std::string okText) {
    SetHeader(*header, std::move(headerText));
    message->text = std::move(messageText);
    okButtonText->text = std::move(okText);
}

void OKPopup::Init(Ostrel::ResultCode result) {
    const ILocalizationStrings& texts = LocalizationStrings::English();
    // The general failure text goes in first and stays for each code not named below.
    Init("", texts.liveShareSomethingWentWrongMessage, texts.liveShareDisconnectedOk);
    if (result == Ostrel::ResultCode::NOT_ENOUGH_PLAYERS) message->text = texts.liveShareNotEnoughPlayersMessage;
    if (result == Ostrel::ResultCode::NOT_CONNECTED) {
        message->text = texts.liveShareNoConnectedMessage;
        // This text holds a numbered list, so its lines start at the left.
        message->alignment = TextAnchor::MiddleLeft;
    }
}

void OKPopup::OnOK() {
    if (ignoreInput) return;
    onChosen();
    // Read after the listeners have run, so one of them can still keep the popup open.
    if (closeOnSelect) Close();
}

void OKPopup::OnEscapeButton() {
    if (backKeyAnswers) OnOK();
}

void YesNoPopup::OnEscapeButton() {
    if (backKeyAnswers) OnNo();
}

void YesNoPopup::Init(std::string headerText, std::string messageText, std::string yesText, std::string noText) {
    SetHeader(*header, std::move(headerText));
    Init(std::move(messageText), std::move(yesText), std::move(noText));
}

void YesNoPopup::Init(std::string messageText, std::string yesText, std::string noText) {
    message->text = std::move(messageText);
    yesButtonText->text = std::move(yesText);
    noButtonText->text = std::move(noText);
}

void YesNoPopup::Choose(bool yes) {
    if (ignoreInput) return;
    onChosen(yes);
    // With closeOnYes false and closeOnNo true, yes reports and stays open, while no reports and
    // closes.
    if (yes ? closeOnYes : closeOnNo) Close();
}

void ShowPopup(GameComponents& components, const Ref<Popup>& popup) { popup->Show(components.Get<PopupManager>()); }

Ref<OKPopup> ShowOKPopup(GameComponents& components, PopupList name, std::string header, std::string message,
                         std::string okText) {
    auto popup = CreatePopup<OKPopup>(components, name);
    popup->Init(std::move(header), std::move(message), std::move(okText));
    ShowPopup(components, popup);
    // The popup is already shown here; the caller adds its listeners to onChosen on the returned
    // reference.
    return popup;
}

bool IsPopupOpen(GameComponents& components) { return components.Get<PopupManager>()->AnyPopupIsShowed(); }

}  // namespace Brisko
