/*
 * Stores the debug record of registered listeners and turns it into a text for spotting those that
 * were never removed.
 */
#include "framework/core/ev_int.h"

#include "engine/base/run_local.h"

// Each list sits behind a pointer, so references handed out by ListOf survive growth of this
// vector.
std::vector<std::pair<std::uint64_t, std::unique_ptr<EvIntDebug::Listeners>>>& EvIntDebug::Records() {
    return Engine::RunLocal<std::vector<std::pair<std::uint64_t, std::unique_ptr<Listeners>>>>();
}

std::string EvIntDebug::listenersAlive() {
    std::string text = "EvIntListeners Alive:\n";
    for (const auto& [key, listeners] : Records()) {
        // Unregistering leaves an emptied list in the record, so it is passed over here.
        if (listeners->Count() == 0) continue;
        text += std::to_string(key) + " = " + std::to_string(listeners->Count()) + "\n";
    }
    return text;
}
