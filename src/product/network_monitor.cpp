#include "product/network_monitor.h"

#include "engine/base/log.h"
#include "engine/net/http.h"
#include "framework/core/event_dispatcher.h"
#include "product/product_events.h"

namespace Brisko {
namespace {

constexpr float CONNECTION_ON_TEST_TIME = 5;  // seconds
constexpr float CONNECTION_OFF_TEST_TIME = 1;
// Whether an answer came is all the probe asks, so it reads no more of one than this, whatever its length or coding.
constexpr std::size_t probeBytes = std::size_t{4} << 10;

const Setting<std::string> probeSetting("network.probe");

struct LastProbe {
    NetworkMonitor::ConnectionStatus status = NetworkMonitor::ConnectionStatus::Unset;
};

}  // namespace

NetworkMonitor::ConnectionStatus NetworkMonitor::Status() { return RunLocal<LastProbe>().status; }

void NetworkMonitor::Init(Callback<> callback) {
    initCallback = std::move(callback);
    if (probeSetting.IsSet()) probeUrl = probeSetting.Get();
    StopAllRoutines();
    StartRoutine(Probe());
}

Routine NetworkMonitor::Probe() {
    for (;;) {
        Http::Request probe = {.url = probeUrl, .maxBodyBytes = probeBytes, .cutIsAnswer = true};
        const auto reply = co_await Http::Fetch(std::move(probe));
        // A listener's fault must not end the probing.
        Guarded(
            [&] { SetStatus(reply.connectionFailed ? ConnectionStatus::Disconnected : ConnectionStatus::Connected); });
        co_await WaitSeconds(reply.connectionFailed ? CONNECTION_OFF_TEST_TIME : CONNECTION_ON_TEST_TIME);
    }
}

void NetworkMonitor::SetStatus(ConnectionStatus status) {
    if (std::exchange(RunLocal<LastProbe>().status, status) == status) return;
    gameComponents->Get<IEventDispatcher>()->Dispatch(
        status == ConnectionStatus::Connected ? NetworkEvent::NETWORK_CONNECTED : NetworkEvent::NETWORK_DISCONNECTED);
    std::exchange(initCallback, nullptr)();
}

}  // namespace Brisko
