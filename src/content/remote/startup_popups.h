#pragma once

#include "framework/core/game_components.h"
#include "product/brisko.h"

/// The popups that hold start-up. Each waits its turn behind whatever popup is open, and speaks English.
namespace Brisko::StartupPopups {

/// "Retry!" calls back and "No thanks" quits. Does nothing while an unanswered one is on screen.
void ShowNoInternet(GameComponents& gameComponents, Callback<> onRetry);
/// Leads to the store page, and never closes.
void ShowForceUpdate(GameComponents& gameComponents);
/// "View" opens the terms and leaves the popup up.
void ShowPrivacyUpdate(GameComponents& gameComponents, Callback<> onAccepted);

}  // namespace Brisko::StartupPopups
