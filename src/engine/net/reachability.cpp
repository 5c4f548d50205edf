/*
 * Judges the connection by the system's list of network interfaces, unless a simulated answer has
 * been set for the run.
 */
#include "engine/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <memory>
#include <string_view>

#include "engine/base/run_local.h"

namespace Engine {
namespace {

struct Simulation {
    std::optional<NetworkReachability> reachability;
};

bool IsConnected(const ifaddrs& interface) {
    // An entry may come without an address. The mask keeps both flags, so the comparison demands
    // that running is set and loopback is not.
    if (!interface.ifa_addr || (interface.ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) != IFF_RUNNING) return false;
    return interface.ifa_addr->sa_family == AF_INET || interface.ifa_addr->sa_family == AF_INET6;
}

bool IsModem(std::string_view name) {
    return name.starts_with("ww") || name.starts_with("rmnet") || name.starts_with("ccmni");
}

}  // namespace

NetworkReachability InternetReachability() {
    if (const auto simulated = RunLocal<Simulation>().reachability) return *simulated;
    auto best = NetworkReachability::NotReachable;
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return best;
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, &freeifaddrs);
    for (const ifaddrs* interface = first; interface; interface = interface->ifa_next) {
        if (!IsConnected(*interface)) continue;
        // Nothing ranks above a local network, so the search can stop here. A modem is only noted,
        // since a better interface may follow: "rmnet0" before "wlan0" still gives the local
        // network.
        if (!IsModem(interface->ifa_name)) return NetworkReachability::ViaLocalAreaNetwork;
        best = NetworkReachability::ViaCarrierDataNetwork;
    }
    return best;
}

void SimulateReachability(std::optional<NetworkReachability> reachability) {
    RunLocal<Simulation>().reachability = reachability;
}

}  // namespace Engine
