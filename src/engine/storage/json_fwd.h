#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Engine {

/// Keeps members in file order and 64-bit integers exact.
using Json = nlohmann::ordered_json;

}  // namespace Engine
