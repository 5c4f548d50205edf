#pragma once

#include <optional>

namespace Engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// The best kind of network interface that is up and has an address. It says nothing of what lies beyond it.
NetworkReachability InternetReachability();
/// Makes that the answer for the rest of the run, or with nothing asks the system again.
void SimulateReachability(std::optional<NetworkReachability> reachability);

}  // namespace Engine
