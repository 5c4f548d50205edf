/*
 * Carries out what the debug buttons do: request permissions, reset the current card index, log
 * the deck's cards in order, and raise test crash reports. RoundDebugButton ties its Button to the
 * events of a round: a countdown stores the deck and enables it, and either kind of round end
 * disables it. ShowDeckSortDebugButton builds on that, taking the deck id from the stored deck and
 * the cards from GameplayPasswordProvider.
 */
#include "tools/debug/debug_buttons.h"

#include <stdexcept>

#include "content/decks/deck_data.h"
#include "engine/base/log.h"
#include "engine/device/permissions.h"
#include "engine/services/reporting_clients.h"
#include "engine/ui/button.h"
#include "framework/core/event_dispatcher.h"
#include "gameplay/device_orientation_proxy.h"
#include "gameplay/gameplay_password_provider.h"
#include "product/brisko_local_data.h"
#include "product/product_events.h"

namespace Brisko {
namespace {

/// From this Android version on, pictures and videos have permissions of their own.
constexpr int MEDIA_PERMISSIONS_VERSION = 33;
constexpr const char* PERMISSIONS_TAG = "[Permissions Debug Button] ";
constexpr const char* SORT_TAG = "[Card_Sort] ";
constexpr const char* SORT_RULE = "///////////////////////////";

}  // namespace

void GenericDebugButton::OnPermissionsTest() {
    std::vector<std::string_view> names = {Permissions::camera, Permissions::recordAudio};
    // Version 33 asks for camera, audio, images and video; version 32 asks for camera, audio and
    // external storage, a permission that no longer has any effect from 33 on.
    if (AndroidPermissionManager::GetNativeOSVersion() >= MEDIA_PERMISSIONS_VERSION) {
        names.insert(names.end(), {Permissions::readMediaImages, Permissions::readMediaVideo});
    } else {
        names.emplace_back(Permissions::writeExternalStorage);
    }
    std::vector<std::string> candidates;
    for (const std::string_view name : names) {
        // Granted names are left out, so a press after a partial grant asks just for the rest.
        if (!Permissions::IsGranted(std::string(name))) candidates.emplace_back(name);
    }
    // Returns here so that a request is not made with an empty list.
    if (candidates.empty()) {
        Log::Info("{0}All permissions already granted", PERMISSIONS_TAG);
        return;
    }
    Log::Info("{0}Request Permissions: ", PERMISSIONS_TAG);
    for (const auto& name : candidates) Log::Info("{0}Permission: {1}", PERMISSIONS_TAG, name);
    Permissions::Request(candidates, {Bind(this, &GenericDebugButton::OnPermissionGranted),
                                      Bind(this, &GenericDebugButton::OnPermissionDenied),
                                      Bind(this, &GenericDebugButton::OnPermissionDeniedAndDontAskAgain)});
}

void GenericDebugButton::OnPermissionGranted(const std::string& name) {
    Log::Error("Permission granted for: {0}", name);
}

void GenericDebugButton::OnPermissionDenied(const std::string& name) { Log::Error("Permission denied for: {0}", name); }

void GenericDebugButton::OnPermissionDeniedAndDontAskAgain(const std::string& name) {
    Log::Error("Permission denied and don't ask again for: {0}", name);
}

void RoundDebugButton::OnCreate() {
    _button = Owner()->Get<Button>();
    // Switched off before the early returns below, so a button that finds no provider or
    // dispatcher stays off.
    if (_button) _button->interactable = false;
    if (!componentProvider) return;
    _eventDispatcher = componentProvider->TryGet<IEventDispatcher>();
    if (!_eventDispatcher) return;
    _subscriptions.Use(_eventDispatcher);
    _subscriptions.Listen(GameplayEvent::START_COUNTDOWN, Bind(this, &RoundDebugButton::OnStartCountdown));
    _subscriptions.Listen(GameplayEvent::GAMEPLAY_TIME_END, Bind(this, &RoundDebugButton::OnRoundOver));
    // Both ways for a round to end share one handler; if both events arrive, the second changes
    // nothing.
    _subscriptions.Listen(GameplayEvent::END_GAMEPLAY_EARLY, Bind(this, &RoundDebugButton::OnRoundOver));
}

// The handlers are bound to this object, so they must not stay subscribed once it is gone.
void RoundDebugButton::OnDestroy() { _subscriptions.Clear(); }

void RoundDebugButton::OnStartCountdown(GameplayEvent& round) {
    // Stored before the button is enabled, so a press finds the deck of this round. It is kept
    // after the round, until the next countdown replaces it.
    _deckData = round.deckData;
    if (_button) _button->interactable = true;
}

void RoundDebugButton::OnRoundOver(Event& /*event*/) {
    if (_button) _button->interactable = false;
}

void ResetDeckCardIndexDebugButton::ResetDeckCurrentIndex() {
    const auto provider = componentProvider->Get<GameplayPasswordProvider>();
    provider->ResetCurrentCardIndex();
    // With no deck stored yet, the id is logged as empty text.
    Log::Info("Current Deck Index Reset: {0}", _deckData ? _deckData->deckId : std::string());
}

void ShowDeckSortDebugButton::OnCreate() {
    RoundDebugButton::OnCreate();
    // The provider is tested again because the base method returns early without one, and that
    // does not stop this method.
    if (componentProvider) _localData = componentProvider->TryGet<BriskoLocalData>();
}

void ShowDeckSortDebugButton::ShowCurrentDeckSorting() {
    const auto provider = componentProvider->Get<GameplayPasswordProvider>();
    const std::string deckId = _deckData ? _deckData->deckId : std::string();
    Log::Info("{0}{1}\nCurrent Deck Sort: {2}", SORT_TAG, SORT_RULE, deckId);
    // Cards are logged in the order the provider holds them, which is the sorting to be shown.
    for (const auto& card : provider->passwords) {
        // Without local data the last column stays empty and the card is still listed.
        const std::string seen = _localData ? _localData->GetLastCardSeenDateTime(deckId, card->id).ToString() : "";
        Log::Info("{0}{1} | {2} | {3}", SORT_TAG, card->id, card->text, seen);
    }
    Log::Info("{0}{1}", SORT_TAG, SORT_RULE);
}

void FirebaseDebugButton::OnCrashlyticsTest() {
    auto& crashes = CrashClient::Shared();
    Log::Info("IsCrashlyticsCollectionEnabled {0}", crashes.IsCollectionEnabled() ? "True" : "False");
    // This exception is handed over without being thrown, so the method goes on to the next line.
    // The order matters: after the throw below, nothing more here would run and "TEST 1" would go
    // unreported.
    crashes.ReportException(std::make_exception_ptr(std::runtime_error("TEST 1")));
    throw std::runtime_error("TEST 2");
}

}  // namespace Brisko
