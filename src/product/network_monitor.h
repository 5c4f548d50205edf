#pragma once

#include <string>

#include "engine/scene/component.h"
#include "product/components_provider.h"

namespace Brisko {

/// Asks the content host every few seconds whether it can be reached, and announces every change.
class NetworkMonitor final : public Component {
public:
    enum class ConnectionStatus { Unset, Connected, Disconnected };

    /// The last probe's result; it outlives the monitor.
    static ConnectionStatus Status();

    /// Starts probing. `callback` runs once, with the first result.
    void Init(Callback<> callback = {});

    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();
    /// The "network.probe" setting holds over it.
    std::string probeUrl;

private:
    Routine Probe();
    void SetStatus(ConnectionStatus status);

    Callback<> initCallback;
};

}  // namespace Brisko
