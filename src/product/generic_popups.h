#pragma once

#include <string>

#include "engine/ui/text.h"
#include "framework/core/game_components.h"
#include "framework/ui/popup_factory.h"
#include "product/live_share_records.h"
#include "product/popup_list.h"

// A choice is reported before the popup closes, and only once: taps during its way out are ignored.
namespace Brisko {

/// A message with one button.
class OKPopup : public Popup {
public:
    void Init(std::string headerText, std::string messageText, std::string okText);
    /// Says why a live-share round could not start.
    void Init(Ostrel::ResultCode result);
    void OnOK();

    CallbackList<> onChosen;
    bool closeOnSelect = true;
    Ref<Text> header;
    Ref<Text> message;
    Ref<Text> okButtonText;
    bool backKeyAnswers = false;

private:
    void OnEscapeButton() override;
};

/// A question with two buttons.
class YesNoPopup : public Popup {
public:
    void Init(std::string headerText, std::string messageText, std::string yesText, std::string noText);
    /// Keeps the template's header.
    void Init(std::string messageText, std::string yesText, std::string noText);
    void OnYes() { Choose(true); }
    void OnNo() { Choose(false); }

    CallbackList<bool> onChosen;
    bool closeOnYes = true;
    bool closeOnNo = true;
    Ref<Text> header;
    Ref<Text> message;
    Ref<Text> yesButtonText;
    Ref<Text> noButtonText;
    /// Whether the back key means no.
    bool backKeyAnswers = false;

private:
    void OnEscapeButton() override;
    void Choose(bool yes);
};

// The way to the registered popup factory and manager.

template <class T = Popup>
Ref<T> CreatePopup(GameComponents& components, PopupList name) {
    return components.Get<PopupFactory>()->Create<T>(EnumName(name));
}

void ShowPopup(GameComponents& components, const Ref<Popup>& popup);
Ref<OKPopup> ShowOKPopup(GameComponents& components, PopupList name, std::string header, std::string message,
                         std::string okText);
bool IsPopupOpen(GameComponents& components);

}  // namespace Brisko
