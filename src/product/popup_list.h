/*
 * Numbers the game's popups and makes their names available as text, which CreatePopup passes to
 * the popup factory.
 */
#pragma once

#include "engine/base/enum_names.h"
#include "product/brisko.h"

namespace Brisko {

/// The popups of the game; the popup factory knows each by its name.
enum class PopupList {
    PushNotificationsPopup = 0,
    PromotionPopup = 1,
    NoInternetPopup = 2,
    // The values are written out and skip 3 and 10, so a new entry doesn't shift the others.
    AskForReviewPopup = 4,
    ForceUpdatePopup = 5,
    GDPRUpdatePopup = 6,
    GrantPermissionsReminderPopup = 7,
    CloseGamePopup = 8,
    NotEnoughDiskSpacePopup = 9,
    GenericInfoPopup = 11,
    LiveShareForceUpdatePopup = 12,
    LiveShareFTUEPopup = 13,
    LiveShareInternetConnectionLost = 14,
    LiveShareDisconnectPopup = 15,
    LiveShareTooManyPlayersPopup = 16,
    DeleteVideoPopup = 17,
};
// Repeats the enumerators by name; a renamed popup has to be renamed here and where the factory
// knows it.
ENGINE_ENUM_NAMES(PopupList, PushNotificationsPopup, PromotionPopup, NoInternetPopup, AskForReviewPopup,
                  ForceUpdatePopup, GDPRUpdatePopup, GrantPermissionsReminderPopup, CloseGamePopup,
                  NotEnoughDiskSpacePopup, GenericInfoPopup, LiveShareForceUpdatePopup, LiveShareFTUEPopup,
                  LiveShareInternetConnectionLost, LiveShareDisconnectPopup, LiveShareTooManyPlayersPopup,
                  DeleteVideoPopup)

}  // namespace Brisko
