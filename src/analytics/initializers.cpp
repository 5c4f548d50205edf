/*
 * Starts the attribution, audience measurement and crash reporting clients, all reached through
 * their shared instances. Attribution starts at once, measurement waits for the loading event, and
 * crash reporting waits for its dependency check.
 */
#include "analytics/initializers.h"

#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "engine/base/setting.h"
#include "engine/services/reporting_clients.h"
#include "framework/core/event_dispatcher.h"
#include "product/brisko_local_data.h"
#include "product/product_events.h"

namespace Engine {
// Gives EnumName the texts that the failed dependency check below writes to the log.
ENGINE_ENUM_NAMES(CrashClient::DependencyStatus, Available, UnavailableOther)
}

namespace Brisko {
namespace {

const Setting<std::string> publisherIdSetting("measurement.publisher-id");

std::string ConsentLabel(bool allowed) { return allowed ? "1" : "0"; }

}  // namespace

void AdjustInitializer::Initialize() { AttributionClient::Shared().Start(AttributionClient::Environment::Production); }

void ComscoreInitializer::Initialize() {
    const auto events = gameComponentsProvider->Get<IEventDispatcher>();
    // Consent is read when loading starts, not when this handler is registered, so the client
    // starts with the choice as it stands then.
    events->Register(
        LoadingEvent::LOADING_STARTED, Bind(this, [this] {
            const bool allowed = gameComponentsProvider->Get<BriskoLocalData>()->IsSellInfo();
            MeasurementClient::Shared().Start(publisherIdSetting.Get(), {{USER_CONSENT_LABEL, ConsentLabel(allowed)}});
        }));
    // A later change of the choice replaces the label first and then notifies, so the notification
    // comes after the new label is set.
    events->Register(UIEvent::SELL_INFO_STATUS_CHANGED, Bind(this, [](const UIEvent& event) {
                         MeasurementClient::Shared().SetPersistentLabel(USER_CONSENT_LABEL,
                                                                        ConsentLabel(event.ParamAsBool()));
                         MeasurementClient::Shared().NotifyHiddenEvent();
                     }));
}

// Asks the client itself instead of keeping a flag, so it reflects the switch made in Init's
// callback.
bool FirebaseInitializer::IsInitialized() { return CrashClient::Shared().IsCollectionEnabled(); }

void FirebaseInitializer::Init() {
    CrashClient::Shared().CheckDependencies(Bind(this, [](CrashClient::DependencyStatus status) {
        // Any status but Available is logged and leaves collection untouched.
        if (status != CrashClient::DependencyStatus::Available) {
            return Log::Error("Could not resolve all Firebase dependencies: {0}", EnumName(status));
        }
        Log::Info("Firebase Initialized ");
        CrashClient::Shared().SetCollectionEnabled(true);
    }));
}

}  // namespace Brisko
