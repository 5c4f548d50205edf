#pragma once

#include "engine/services/reporting_clients.h"
#include "product/brisko.h"

/// The traces of start-up, and the client that times them.
namespace Brisko::FirebasePerformanceLogger {

inline constexpr const char* CONFIGS_LOAD = "configs_load";
inline constexpr const char* INIT_COMMANDS_PROCESSING = "init_commands_processing";
inline constexpr const char* ATTRIBUTE_FIRST_RUN = "is_first_run";

inline TraceClient& Instance() { return TraceClient::Shared(); }

/// Starts a trace and marks whether this is the first launch.
inline void Start(const std::string& key, bool isFirstLaunch) {
    Instance().SetStart(key);
    Instance().SetAttribute(key, ATTRIBUTE_FIRST_RUN, isFirstLaunch ? "yes" : "no");
}

}  // namespace Brisko::FirebasePerformanceLogger
