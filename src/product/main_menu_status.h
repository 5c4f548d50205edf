#pragma once

#include "product/brisko.h"

namespace Brisko {

/// What the flow may ask of the main menu without knowing it: whether a message, a card or a question is open on it.
class IMainMenuStatus {
public:
    virtual ~IMainMenuStatus() = default;
    virtual bool IsBusy() const = 0;
    /// Whether the flow stands at the menu itself, and not at a screen of its own over it, such as the lobby.
    virtual bool IsInFront() const = 0;
    /// Whether the player sees the menu itself, free: shown, in front and with nothing open on it. What waits for the
    /// menu asks this, and hears the menu's MAINMENU_SHOWN when it becomes true.
    virtual bool IsIdle() const = 0;
};

}  // namespace Brisko
